/*
 * Plays battles unattended through touches and keeps a record of each. Every step first updates
 * the record of the battle on stage, then tests whether the run is over and whether the screen has
 * stalled. After that it either sends the next queued touch or, once the wait has run out, decides
 * anew: guide first, then the top panel, then the board or the task game. No decision is made
 * while gesture_ holds touches. Finished records feed the end test, the next battle's seed and the
 * report.
 */
#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <memory>

#include "app/LayoutPanel.h"
#include "battle/BattleRules.h"
#include "battle/GameLayer.h"
#include "board/GameBox.h"
#include "data/UserContent.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Report.h"
#include "engine/Touch.h"

using namespace engine;

namespace {

// Registering and unregistering must use the same name, or the report would keep a callback into a
// destroyed player.
constexpr const char* kReportSection = "autoplay";

uint64_t battleSeed(uint64_t seed, std::size_t index) {
    // splitmix64 of the pair, so neighbouring battles get unrelated streams.
    uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (index + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

AutoPlayer::TouchSink dispatcherSink() {
    // The three callbacks share one Touch, so the start point set on down is still there on move
    // and up, and each event's previous point is the last one sent.
    auto t = std::make_shared<Touch>();
    auto td = [] { return Director::getInstance()->getTouchDispatcher(); };
    AutoPlayer::TouchSink s;
    s.down = [t, td](Vec2 p) {
        t->id = 0;
        t->location = t->previous = t->start = p;
        td()->touchBegan(*t);
    };
    s.move = [t, td](Vec2 p) {
        t->previous = t->location;
        t->location = p;
        td()->touchMoved(*t);
    };
    s.up = [t, td](Vec2 p) {
        t->previous = t->location;
        t->location = p;
        td()->touchEnded(*t);
    };
    return s;
}

// The battle on stage, null when the running scene is not one.
GameLayer* battleOnStage() {
    GameLayer* l = GameLayer::GameLayerInstance;
    // The instance can exist while its scene is not running; such a battle must not be recorded or
    // played.
    return l && l->isRunning() ? l : nullptr;
}

Json::Value recordJson(const AutoPlayer::BattleRecord& r) {
    Json::Value b(Json::objectValue);
    b["seed"] = Json::UInt64(r.seed);
    b["score"] = r.score;
    b["monstersFelled"] = r.monstersFelled;
    b["carrots"] = r.carrots;
    b["gameSeconds"] = r.gameSeconds;
    b["tutorial"] = r.tutorial;
    b["revived"] = r.revived;
    b["outcome"] = r.outcome;
    return b;
}

}  // namespace

// A negative count becomes 0, which is done at once unless a battle is on stage.
AutoPlayer::AutoPlayer(int battles, uint64_t seed)
    : wanted_(std::max(0, battles)), seed_(seed), choices_(seed), sink_(dispatcherSink()) {
    registerReportSection(kReportSection, [this] { return report(); });
    // Starts the stall clock now, so game time that passed before this player existed does not
    // count as a stall.
    lastProgress_ = Director::getInstance()->getGameSeconds();
}

AutoPlayer::~AutoPlayer() { unregisterReportSection(kReportSection); }

bool AutoPlayer::done() const {
    if (gaveUp_) return true;
    // The notice that said so is closed first.
    if (outOfStamina_ || noTeam_) return gesture_.empty();
    // Records are added when a battle leaves the stage. A battle still on stage keeps the run
    // going even when the count is already reached.
    return static_cast<int>(records_.size()) >= wanted_ && !battle_;
}

void AutoPlayer::step() {
    // This comes before the end test because it may add the last record.
    followBattle();
    if (done()) {
        // A finger left down at the end would leave the game in an unfinished drag.
        if (fingerDown_) touch({TouchEvent::Kind::Up, {0, 0}, 0});
        gesture_.clear();
        return;
    }
    // Runs even while touches are queued, so a gesture that changes nothing is caught as well. An
    // escape replaces the queue, and its first touch is handled in this same step.
    watch();
    if (!gesture_.empty()) {
        runGesture();
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    // Set before deciding, so whichever answer is taken is followed by the full pause; only a busy
    // board shortens it.
    waitFrames_ = kDecisionFrames;
    if (answerGuide()) return;
    if (LayoutPanel* panel = topPanel()) {
        answerPanel(panel);
        return;
    }
    if (GameLayer* layer = battleOnStage()) {
        // While the board is busy, look again soon: a player's eye is on it.
        if (!playBoard(layer) && !answerTeachView()) waitFrames_ = kGestureFrames;
    } else {
        playTaskGame();
    }
}

// ---- Touches ------------------------------------------------------------------------------

void AutoPlayer::touch(const TouchEvent& e) {
    switch (e.kind) {
        case TouchEvent::Kind::Down:
            if (sink_.down) sink_.down(e.at);
            fingerDown_ = true;
            break;
        case TouchEvent::Kind::Move:
            if (sink_.move) sink_.move(e.at);
            break;
        case TouchEvent::Kind::Up:
            if (sink_.up) sink_.up(e.at);
            fingerDown_ = false;
            break;
        case TouchEvent::Kind::Back:
            if (sink_.back)
                sink_.back();
            else
                Director::getInstance()->dispatchBackKey();
            break;
    }
}

void AutoPlayer::runGesture() {
    TouchEvent& e = gesture_.front();
    // The wait is counted down in place at the front of the queue: with 3, three calls pass and
    // the fourth sends the touch.
    if (e.waitFrames > 0) {
        --e.waitFrames;
        return;
    }
    // Copied because the reference dies with pop_front.
    const TouchEvent now = e;
    gesture_.pop_front();
    touch(now);
    if (!now.checkLinkStarted) return;
    GameLayer* layer = battleOnStage();
    GameBox* box = layer ? layer->box() : nullptr;
    // A tile in the list means the link took its first cell, so the rest of the gesture can go on.
    if (box && !box->readyToRemoveTiles.empty()) return;
    // The first cell did not take (the tutorial wants the other end, or the tile moved): let
    // go and try the link the other way round next time.
    gesture_.clear();
    gesture_.push_back({TouchEvent::Kind::Up, now.at, kGestureFrames});
    reverseNext_ = !reverseNext_;
}

void AutoPlayer::tap(Vec2 at) {
    // The press goes out at the next turn of the queue, and the lift waits kGestureFrames more
    // calls.
    gesture_.push_back({TouchEvent::Kind::Down, at, 0});
    gesture_.push_back({TouchEvent::Kind::Up, at, kGestureFrames});
}

// ---- The record of each battle ------------------------------------------------------------

void AutoPlayer::followBattle() {
    GameLayer* layer = battleOnStage();
    // The old pointer is only compared, not followed, since its battle may be destroyed. When
    // another battle has taken its place, the old record is closed and a new one begins in this
    // same call.
    if (battle_ && layer != battle_) {
        // The battle's scene has gone (or another replaced it): only what was read while it
        // was on stage counts.
        closeBattle();
    }
    if (!layer) return;
    const UserContent* uc = UserContent::usercontent();
    if (!battle_) {
        battle_ = layer;
        current_ = BattleRecord{};
        // The seed depends only on the run's seed and the number of finished battles, so the
        // choices in one battle do not shift the random stream of the next.
        current_.seed = battleSeed(seed_, records_.size());
        current_.tutorial = layer->isTeachBattle();
        choices_.setSeed(current_.seed);
        battleStart_ = Director::getInstance()->getGameSeconds();
        sawPlay_ = sawWin_ = sawLoss_ = false;
        leaving_ = false;
        reverseNext_ = false;
    }
    // The counters go back to 0 on the way out, so each keeps the most it showed.
    current_.score = std::max(current_.score, uc->battleScore);
    current_.carrots = std::max(current_.carrots, uc->battleCarrots);
    current_.monstersFelled = std::max(current_.monstersFelled, layer->fight().monstersDefeated());
    // These flags stay set once seen, because the battle can no longer be asked after it has left
    // the stage.
    sawPlay_ = sawPlay_ || layer->gameState == 5;
    sawWin_ = sawWin_ || layer->fight().lineFallen();
    sawLoss_ = sawLoss_ || layer->fight().defeatHandled();
    current_.revived = current_.revived || layer->revivedOnce;
    current_.gameSeconds = Director::getInstance()->getGameSeconds() - battleStart_;
}

void AutoPlayer::closeBattle() {
    // The order decides when several flags are set: a battle lost, revived and then won counts as
    // won, while one lost, revived and then left by the back key counts as lost.
    current_.outcome = sawWin_    ? "won"
                       : sawLoss_ ? "lost"
                       : leaving_ ? "left"
                       : sawPlay_ ? "ended"
                                  : "no fight";
    current_.gameSeconds = Director::getInstance()->getGameSeconds() - battleStart_;
    records_.push_back(current_);
    log("autoplay: battle %zu %s, score %d, %d monsters, %d carrots, %.1f s", records_.size(),
        current_.outcome.c_str(), current_.score, current_.monstersFelled, current_.carrots,
        current_.gameSeconds);
    battle_ = nullptr;
    leaving_ = false;
    gesture_.clear();
    // Clearing the queue also dropped any lift waiting in it, so the finger is raised directly.
    if (fingerDown_) touch({TouchEvent::Kind::Up, {0, 0}, 0});
}

// ---- Watchdog -----------------------------------------------------------------------------

std::string AutoPlayer::progressSignature() const {
    // Puts everything that counts as progress into one string; watch only compares it with the
    // last one, so any difference will do. Something that changes on screen but is not included
    // here looks like a stall.
    std::string s;
    if (const Scene* scene = Director::getInstance()->getRunningScene())
        for (const Node* child : scene->getChildren()) s += child->getClassName() + ",";
    if (const LayoutPanel* panel = topPanel()) s += "|" + panel->getClassName();
    const UserContent* uc = UserContent::usercontent();
    s += "|" + std::to_string(uc->battleScore) + "," + std::to_string(uc->GameGold) + "," +
         std::to_string(uc->Life) + "," + std::to_string(records_.size());
    if (GameLayer* layer = battleOnStage()) {
        s += "|" + std::to_string(layer->gameState) + "," +
             std::to_string(layer->fight().monstersDefeated());
        // Each tile adds one letter, value -1 giving 'A' and 0 giving 'B', so a moved, removed or
        // new tile changes the string.
        if (layer->box())
            for (int y = 0; y < GameBox::kRows; ++y)
                for (int x = 0; x < GameBox::kColumns; ++x)
                    s += static_cast<char>('A' + GameBox::objectAtXandY(x, y)->value + 1);
    }
    return s;
}

void AutoPlayer::watch() {
    const double now = Director::getInstance()->getGameSeconds();
    std::string sig = progressSignature();
    if (sig != lastSignature_) {
        lastSignature_ = std::move(sig);
        lastProgress_ = now;
        // Any progress gives back the full number of escapes; only stalls in a row lead to giving
        // up.
        escapesInARow_ = 0;
        return;
    }
    if (now - lastProgress_ < kStallSeconds) return;
    // Restarting the clock gives each escape its own kStallSeconds to take effect.
    lastProgress_ = now;
    ++stuck_;
    // kMostEscapes back keys are tried in a row, and the next stall gives up. That last stall is
    // counted in stuck_ too.
    if (++escapesInARow_ > kMostEscapes) {
        log("autoplay: nothing moves on screen any more; giving up");
        gaveUp_ = true;
        return;
    }
    log("autoplay: nothing moved for %.0f s; trying the back key", kStallSeconds);
    escape();
}

void AutoPlayer::escape() {
    gesture_.clear();
    // The dropped gesture may have held the lift for a finger already down, so one is queued ahead
    // of the back key.
    if (fingerDown_) gesture_.push_back({TouchEvent::Kind::Up, {0, 0}, 0});
    gesture_.push_back({TouchEvent::Kind::Back, {0, 0}, kGestureFrames});
    // In a battle the back key pauses; the pause panel's way out is then taken.
    if (battleOnStage()) leaving_ = true;
}

// ---- Report -------------------------------------------------------------------------------

AutoPlayer::BattleRecord AutoPlayer::totalOf(const std::vector<BattleRecord>& records) {
    BattleRecord total;
    for (const BattleRecord& b : records) {
        // Saturating, like the game's own score: a long soak must not wrap its totals.
        total.score = BattleRules::addScore(total.score, b.score);
        total.monstersFelled = BattleRules::addScore(total.monstersFelled, b.monstersFelled);
        total.carrots = BattleRules::addScore(total.carrots, b.carrots);
        total.gameSeconds += b.gameSeconds;
    }
    return total;
}

Json::Value AutoPlayer::report() const {
    Json::Value r(Json::objectValue);
    r["wanted"] = wanted_;
    r["seed"] = Json::UInt64(seed_);
    r["battles"] = Json::Value(Json::arrayValue);
    const BattleRecord total = totalOf(records_);
    int won = 0, lost = 0;
    for (const BattleRecord& b : records_) {
        r["battles"].append(recordJson(b));
        // The comparison adds 1 or 0. Battles that were left, ended or had no fight are in neither
        // count, so won and lost need not add up to the number of battles.
        won += b.outcome == "won";
        lost += b.outcome == "lost";
    }
    // This battle appears only under its own key; the totals cover closed records alone.
    if (battle_) {
        // A run that ended in the middle of a battle still shows how far it got.
        BattleRecord open = current_;
        open.outcome = "unfinished";
        r["unfinished"] = recordJson(open);
    }
    Json::Value t(Json::objectValue);
    t["battles"] = static_cast<int>(records_.size());
    t["score"] = total.score;
    t["monstersFelled"] = total.monstersFelled;
    t["carrots"] = total.carrots;
    t["gameSeconds"] = total.gameSeconds;
    t["won"] = won;
    t["lost"] = lost;
    r["totals"] = t;
    r["stuck"] = stuck_;
    // Giving up is named ahead of the other reasons when several hold.
    r["stopped"] = gaveUp_ ? "stuck" : outOfStamina_ ? "no stamina" : noTeam_ ? "no team" : "";
    return r;
}
