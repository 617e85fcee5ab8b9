// The finger on the board: starting, extending, stepping back and releasing a link, tapping a
// special, the idle hint and the repair of a board without moves.
#include <cmath>

#include "app/GameServices.h"
#include "battle/GameLayer.h"
#include "battle/LinkTrail.h"
#include "board/GameBox.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/Services.h"

using namespace engine;

namespace {

constexpr int kLinkSound0 = 17;      // "sound_effect_Lianjie0.mp3" .. "Lianjie6" are 17 .. 23
constexpr int kBombSound = 14;       // "sound_effect_Bomb.mp3"
constexpr int kSuperBombSound = 26;  // "sound_effect_SupBomb.mp3"
constexpr int kHintPulseTag = 4101;
constexpr int kMostPicks = 200;  // a search gives up on the pick after this many

void playEffect(int id) { UserContent::usercontent()->ShowKaVideo(id); }

}  // namespace

// ---- Finger down --------------------------------------------------------------------------

bool GameLayer::onTouchBegan(Touch* touch) {
    UserContent* uc = UserContent::usercontent();
    if (gameState != 5) return false;
    if (isTeachBattle() && uc->teachStep == 7 && !teachTouchAllowed()) return false;
    // The capture lesson is taught on the first monster: a link could fell it first.
    if (teachAtCaptureStep() || leaving) return false;
    if (!touching) {
        touching = true;
        idleSeconds = 0;
        stopHintTimer();
    }
    const bool claimed = fingerDown(convertToNodeSpace(touch->getLocation()));
    if (!claimed) {
        // No end event follows a refused touch, so the idle spell starts over here.
        touching = false;
        if (!isTeachBattle()) startHintTimer();
    }
    return claimed;
}

bool GameLayer::fingerDown(const Vec2& p) {
    if (!gameBox || gameBox->isLocked()) return false;
    removeHint();
    if (!boardRect.containsPoint(p)) return true;
    // Truncation toward zero: a touch left of or below the grid still lands in column or row 0.
    const int x = static_cast<int>((p.x - 10) / 50);
    const int y = static_cast<int>((p.y - 11) / 50);
    if (x < 0 || x > 5 || y < 0 || y > 5) return false;
    if (isTeachBattle() && !teachAcceptsStart(x, y)) return false;

    GameTile* tile = GameBox::objectAtXandY(x, y);
    if (tile->busy || !gameBox->readyToRemoveTiles.empty()) return false;
    if (TileKind::isCarried(tile->value) || tile->isIced()) return false;

    if (TileKind::isSpecial(tile->value)) {
        specialTapped = true;
        const int value = tile->value;
        const Vec2 at = tile->sprite ? tile->sprite->getPosition() : tile->pixPosition();
        tile->busy = true;
        if (value == TileKind::LineBomb)
            playEffect(kBombSound);
        else if (value == TileKind::SuperBomb)
            playEffect(kSuperBombSound);
        gameBox->setLock(true);
        gameBox->SetPropsTile(true);
        gameBox->addRemoveTile(tile);
        GameBox::afterOneShineTrun(tile->sprite.get());
        gameBox->addPropsEffect(value, x, y);
        if (value != TileKind::Element) setShowFenshu(at);
        return false;  // a tap fires; there is nothing to drag
    }

    if (!tile->sprite || tile->value == TileKind::Empty) return true;
    selectedTile = tile;
    gameBox->addRemoveTile(tile);
    GameBox::afterOneShineTrun(tile->sprite.get());
    playEffect(kLinkSound0);
    for (Sprite* marker : {startMarker, fingerMarker}) {
        marker->setPosition(tile->pixPosition());
        marker->setVisible(true);
    }
    return true;
}

// ---- Finger move --------------------------------------------------------------------------

void GameLayer::onTouchMoved(Touch* touch) {
    if (!selectedTile || !gameBox) return;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!boardRect.containsPoint(p)) return;

    // Within 2.5 points of a cell border the finger still counts as on the tile it came from,
    // so a finger sliding along a border never flickers between two cells.
    const float cx = (p.x - 10) / 50, cy = (p.y - 11) / 50;
    const int ix = static_cast<int>(cx), iy = static_cast<int>(cy);
    const float fx = cx - ix, fy = cy - iy;
    GameTile* candidate = fx > 0.05f && fx < 0.95f && fy > 0.05f && fy < 0.95f
                              ? GameBox::objectAtXandY(ix, iy)
                              : selectedTile.get();
    fingerMarker->setPosition(p);
    if (candidate == selectedTile.get()) return;
    if (!selectedTile->nearTile(candidate) || candidate->value != selectedTile->value ||
        candidate->isIced())
        return;

    UserContent* uc = UserContent::usercontent();
    const bool scripted = isTeachBattle() && (uc->teachStep == 1 || uc->teachStep == 2);
    auto& list = gameBox->readyToRemoveTiles;
    if (gameBox->isHaveTile(candidate)) {
        if (!gameBox->tilsIsNumberTwo(candidate)) return;  // only the previous tile undoes a step
        const int length = static_cast<int>(list.size());
        playEffect(kLinkSound0 + length % 7);
        if (!lineSprites.empty()) {
            lineSprites.back()->removeFromParent(true);
            lineSprites.pop_back();
        }
        if (!dotSprites.empty()) {
            dotSprites.back()->removeFromParent(true);
            dotSprites.pop_back();
        }
        if (length > 3) popup_.dropLastCarrot();
        if (teachCorrectCells > 0) --teachCorrectCells;
        GameBox::afterTwoShineTrun(selectedTile->sprite.get());
        gameBox->RemoveTile(selectedTile.get());
        if (list.size() < 3) {
            hideScorePopup();
            selectedTile = candidate;
            return;
        }
    } else {
        if (candidate->busy) return;
        if (scripted && !teachAcceptsNext(candidate->x, candidate->y)) return;
        addLineSprite(selectedTile.get(), candidate);
        const int length = static_cast<int>(list.size());
        playEffect(kLinkSound0 + length % 7);
        if (length > 2) addRewardSprite(candidate);
        gameBox->addRemoveTile(candidate);
        GameBox::afterOneShineTrun(candidate->sprite.get());
        if (scripted) ++teachCorrectCells;
        if (list.size() < 3) {
            selectedTile = candidate;
            return;
        }
    }
    popup_.score(setScores());
    ShowScores(candidate);
    selectedTile = candidate;
}

void GameLayer::addLineSprite(GameTile* from, GameTile* to) {
    if (!from || !to) return;
    Sprite* piece = LinkTrail::piece(to->x - from->x, to->y - from->y);
    piece->setPosition(from->pixPosition());
    addChild(piece, 1);
    lineSprites.push_back(piece);
    Sprite* dot = LinkTrail::dot();
    dot->setPosition(to->pixPosition());
    addChild(dot, 1);
    dotSprites.push_back(dot);
}

// ---- Finger up ----------------------------------------------------------------------------

void GameLayer::onTouchEnded(Touch*) {
    UserContent* uc = UserContent::usercontent();
    if (selectedTile && gameBox) {
        if (isTeachBattle()) {
            if ((uc->teachStep == 1 && teachCorrectCells != 3) ||
                (uc->teachStep == 2 && teachCorrectCells != 7))
                gameBox->linkRejected = true;
        }
        teachCorrectCells = 0;
        startMarker->setVisible(false);
        fingerMarker->setVisible(false);
        gameBox->setLock(true);
        clearLink(gameBox->check() != 0);
    }
    touching = false;
    if (!isTeachBattle()) startHintTimer();
}

void GameLayer::clearLink(bool accepted) {
    UserContent* uc = UserContent::usercontent();
    const bool popupShowsScore = popup_.showsScore();
    if (accepted && isTeachBattle() && (uc->teachStep == 1 || uc->teachStep == 2)) teachAdvance();
    popup_.endCarrots(accepted, carrotTarget);
    if (popupShowsScore) {
        if (accepted)
            bankLinkPopup();
        else
            hideScorePopup();
    }
    for (Sprite* s : lineSprites) s->removeFromParent(true);
    for (Sprite* s : dotSprites) s->removeFromParent(true);
    lineSprites.clear();
    dotSprites.clear();
    selectedTile = nullptr;
}

// ---- Hint ---------------------------------------------------------------------------------

void GameLayer::startHintTimer() {
    // Fires once after a second. TishiTile starts it again while the idle count is 5 or less, so
    // the search begins on the sixth tick.
    scheduleOnce([this](float) { TishiTile(); }, 1.0f, "TishiTile");
}

void GameLayer::stopHintTimer() { unschedule("TishiTile"); }

void GameLayer::TishiTile() {
    stopHintTimer();
    if (!gameBox) return;
    // A group too small to show is dropped and the next idle second is tried at once.
    for (;;) {
        ++idleSeconds;
        if (idleSeconds > 50) {
            idleSeconds = 0;
            return;
        }
        if (idleSeconds <= 5) {
            startHintTimer();
            return;
        }
        removeHint();
        GameTile* seed = nullptr;
        for (hintPicks = 0;;) {
            const int x = GameServices::roll(6), y = GameServices::roll(6);
            GameTile* t = GameBox::objectAtXandY(x, y);
            if (TileKind::isColour(t->value) && !t->isIced()) {
                seed = t;
                break;
            }
            if (++hintPicks > kMostPicks) return;  // no colour to be seen: no hint this spell
        }
        seed->hintMark = true;
        hintTiles.emplace_back(seed);
        getTile(seed->x, seed->y, seed->value);
        if (hintTiles.size() >= 3) {
            TileSetColor();
            idleSeconds = 0;
            return;
        }
        for (auto& t : hintTiles) t->hintMark = false;
        hintTiles.clear();
    }
}

void GameLayer::getTile(int x, int y, int value) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            GameTile* t = GameBox::objectAtXandY(x + dx, y + dy);
            if (t == GameBox::OutBorderTile.get() || t->hintMark || t->value != value ||
                t->isIced())
                continue;
            t->hintMark = true;
            hintTiles.emplace_back(t);
            getTile(t->x, t->y, value);
        }
}

void GameLayer::TileSetColor() {
    if (touching) return;
    for (auto& t : hintTiles) {
        if (!t->sprite) continue;
        Action* pulse = RepeatForever::create(Sequence::create(
            TintTo::create(0.6f, 150, 150, 150), TintTo::create(0.6f, 255, 255, 255)));
        pulse->setTag(kHintPulseTag);
        t->sprite->runAction(pulse);
        hintSprites.push_back(t->sprite);
    }
}

void GameLayer::removeHint() {
    for (auto& t : hintTiles) t->hintMark = false;
    hintTiles.clear();
    // Only the pulse stops: a hinted sprite may be falling by now, and its fall must go on.
    for (auto& s : hintSprites) {
        s->stopActionByTag(kHintPulseTag);
        // The pulse can stop halfway through its grey tint, so the colour is put back to white by
        // hand.
        s->setColor(Color3B(255, 255, 255));
    }
    hintSprites.clear();
}

// ---- Dead board ---------------------------------------------------------------------------

void GameLayer::update(float dt) {
    // GamePauseFunction clears this flag and GameReFunction sets it, so a held battle starts no
    // new check from here.
    if (!deadCheckOn) return;
    deadCheckClock += dt;
    if (deadCheckClock >= 1.0f && !deadResolving) {
        deadCheckClock = 0;
        recoverDeadGame();
    }
}

void GameLayer::recoverDeadGame() {
    unschedule("recoverDeadGame");
    if (!gameBox) return;
    auto again = [this] {
        scheduleOnce([this](float) { recoverDeadGame(); }, 1.0f, "recoverDeadGame");
    };
    if (gameBox->isLocked()) {
        // While a repair is under way the per-frame check stands aside, so it keeps itself going.
        if (deadResolving) again();
        return;
    }
    if (CouldConnectTiles()) {
        deadResolving = false;
        return;
    }
    deadResolving = true;
    resetTile();
    again();
}

// Returns 1 as soon as it finds a bomb without ice or a group of three linked colours, otherwise
// 0. It uses floodMark rather than hintMark, so a hint on show is left alone.
int GameLayer::CouldConnectTiles() {
    for (int x = 0; x < GameBox::kColumns; ++x)
        for (int y = 0; y < GameBox::kRows; ++y) {
            GameTile* t = GameBox::objectAtXandY(x, y);
            if (t->isIced()) continue;
            // A bomb can always be tapped; an element tile only starts super mode, which is no
            // way out of a board without links.
            if (t->value == TileKind::LineBomb || t->value == TileKind::SuperBomb ||
                t->value == TileKind::ColourBomb)
                return 1;
            if (!TileKind::isColour(t->value)) continue;
            // Marks left from an earlier count would make getNearbyTiles skip tiles and count too
            // few, so the whole grid is cleared for each start.
            for (auto& row : GameBox::content)
                for (auto& cell : row) cell->floodMark = false;
            t->floodMark = true;
            // The start tile is already marked and counted here, so two more tiles make a playable
            // group.
            floodCount = 1;
            getNearbyTiles(x, y, t->value);
            if (floodCount >= 3) return 1;
        }
    return 0;
}

void GameLayer::getNearbyTiles(int x, int y, int value) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            GameTile* t = GameBox::objectAtXandY(x + dx, y + dy);
            if (t == GameBox::OutBorderTile.get() || t->floodMark || t->value != value ||
                t->isIced())
                continue;
            t->floodMark = true;
            ++floodCount;
            getNearbyTiles(t->x, t->y, value);
        }
}

void GameLayer::resetTile() {
    for (int pick = 0; pick <= kMostPicks; ++pick) {
        const int x = GameServices::roll(6), y = GameServices::roll(6);
        GameTile* t = GameBox::objectAtXandY(x, y);
        // A tile in a link or in a fall keeps its colour: the link is of one colour throughout.
        if (!TileKind::isColour(t->value) || t->isIced() || t->busy) continue;
        t->setKind((t->value + 1 + GameServices::roll(4)) % TileKind::ColourCount);
        return;
    }
}
