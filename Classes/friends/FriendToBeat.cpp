/*
 * Runs the chase display as a child node of the battle board. startBattle picks a friend index and
 * hooks the menu's score callback; countdownEnded brings in the first card. From then on each
 * score goes through onScore and advance to showFriendInfo, which either swaps the card or counts
 * the shown gap down. The index moves towards 0 as friends are passed, and -1 means there is
 * nobody to chase.
 */
#include "friends/FriendToBeat.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "battle/BattleRules.h"
#include "battle/GameBoxLayerUI.h"
#include "battle/GameLayer.h"
#include "battle/GameLayerMenuUI.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "friends/FriendRules.h"
#include "online/LinkNewwork.h"

using namespace engine;

namespace {

constexpr const char* kRetryKey = "nextBetterFriend";
constexpr const char* kCountKey = "friendGapCount";
constexpr float kRetrySeconds = 0.5f;
constexpr float kCountSeconds = 0.02f;
constexpr int kDigitsTag = 1, kPointsTag = 2;

// Takes font, size and colour from the layout's label; an item that is not an LabelTTF gives null,
// which place then ignores.
LabelTTF* copyLabel(const Node* item, const std::string& text) {
    const auto* l = dynamic_cast<const LabelTTF*>(item);
    if (!l) return nullptr;
    LabelTTF* c = LabelTTF::create(text, l->getFontName(), l->getFontSize());
    if (!c) return nullptr;
    c->setColor(l->getColor());
    return c;
}

// Repeats the layout item's anchor, position and scale, so a card at (0, 0) puts its copies
// exactly where the board has the originals.
void place(Node* copy, const Node* item, Node* card) {
    if (!copy || !item) return;
    copy->setAnchorPoint(item->getAnchorPoint());
    copy->setPosition(item->getPosition());
    copy->setScale(item->getScaleX(), item->getScaleY());
    card->addChild(copy, item->getLocalZOrder());
}

}  // namespace

FriendToBeat* FriendToBeat::of(const GameLayer* layer) {
    if (!layer || !layer->pBoxLayer) return nullptr;
    return dynamic_cast<FriendToBeat*>(layer->pBoxLayer->getChildByTag(kTag));
}

void FriendToBeat::startBattle(GameLayer* layer) {
    // A second call for the same battle changes nothing, as the tag finds the node already there.
    if (!layer || !layer->pBoxLayer || of(layer)) return;
    FriendToBeat* f = FriendToBeat::create();
    f->board_ = layer->pBoxLayer;
    layer->pBoxLayer->addChild(f, 20, kTag);
    const LinkNewwork* net = LinkNewwork::link();
    std::vector<int> scores;
    scores.reserve(static_cast<size_t>(std::max(0, net->friendCount)));
    for (int i = 0; i < net->friendCount; ++i) scores.push_back(net->getFriendHscroe(i));
    // When switched off the index is -1, so countdownEnded never shows a card and onScore stops at
    // shown.
    f->friendToBeat = net->switchOn ? BattleRules::friendToBeatAtStart(scores) : -1;
    if (GameLayerMenuUI* menu = layer->pGameMenuUI)
        menu->onScoreChanged = [layer](int total) {
            if (FriendToBeat* ftb = of(layer)) ftb->onScore(total);
        };
}

void FriendToBeat::countdownEnded(GameLayer* layer) {
    FriendToBeat* f = of(layer);
    if (f && f->friendToBeat != -1 && f->following()) f->setShowFriend();
}

// Checked again on every score, so if switchOn or initReceived drops during a battle, onScore
// stops updating the card.
bool FriendToBeat::following() const {
    const UserContent* uc = UserContent::usercontent();
    const LinkNewwork* net = LinkNewwork::link();
    return uc->Teaching > 6 && !uc->teachReplay && uc->teachMode != 1 && net->switchOn &&
           net->initReceived;
}

void FriendToBeat::setShowFriend() {
    if (friendToBeat < 0) return;
    shown = true;
    showFriendInfo(score_, true);
}

void FriendToBeat::onScore(int total) {
    // Stored even while nothing is shown, because setShowFriend starts from this score.
    score_ = total;
    if (!shown || !following()) return;
    advance();
}

void FriendToBeat::advance() {
    if (friendToBeat < 0) return;
    const LinkNewwork* net = LinkNewwork::link();
    const int before = friendToBeat;
    // One friend at most is passed per call, and a tie does not count: against 500 points, a score
    // of 500 leaves a gap of 0 and 501 moves on.
    if (net->getFriendHscroe(friendToBeat) < score_) friendToBeat -= 1;
    if (friendToBeat >= 0)
        showFriendInfo(score_, friendToBeat != before);
    else
        closeFriendInfo();
}

void FriendToBeat::showFriendInfo(int total, bool changed) {
    const int gap = LinkNewwork::link()->getFriendHscroe(friendToBeat) - total;
    if (changed || !card_) {
        preFriendExit();
        nextFriendEnter(gap);
    } else if (gap < targetGap || gap < shownGap) {
        // The step is taken from the gap on screen, so a score arriving in mid-count sets a new
        // pace. From 8000 to 2000 the drop is 6000, the step 120, and 50 ticks of 0.02 s take
        // about a second.
        step_ = FriendRules::countdownStep(shownGap - gap);
        targetGap = gap;
        if (!isScheduled(kCountKey))
            schedule([this](float) { countTowardsTarget(); }, kCountKey, kCountSeconds);
    }
    // Passed already: the next better friend is tried shortly, so each one is seen.
    if (gap < 0) scheduleOnce([this](float) { advance(); }, kRetrySeconds, kRetryKey);
}

void FriendToBeat::countTowardsTarget() {
    // The last step lands on the target instead of going past it: from 300 to 100 by 111, the
    // display shows 189 and then 100.
    if (shownGap - step_ <= targetGap) {
        unschedule(kCountKey);
        setGapText(targetGap);
        return;
    }
    setGapText(shownGap - step_);
}

void FriendToBeat::setGapText(int gap) {
    shownGap = gap;
    if (!card_) return;
    auto* digits = dynamic_cast<LabelAtlas*>(card_->getChildByTag(kDigitsTag));
    if (!digits) return;
    // A passed friend reads 0 on screen, while shownGap keeps the negative value.
    digits->setString(std::to_string(gap < 0 ? 0 : gap));
    // "分" follows the number, however many digits it has.
    if (Node* points = card_->getChildByTag(kPointsTag)) {
        const float gapRight = digits->getBoundingBox().getMaxX();
        // Adding the anchor's share of the width puts the left edge 2 points after the digits.
        // With digits ending at 80 and a centred label 12 wide, the position is 88 and the edge
        // 82.
        points->setPositionX(gapRight + 2 +
                             points->getAnchorPoint().x * points->getContentSize().width *
                                 points->getScaleX());
    }
}

void FriendToBeat::closeFriendInfo() {
    preFriendExit();
    unschedule(kCountKey);
    // A retry still pending would otherwise call advance after the display has closed.
    unschedule(kRetryKey);
    shown = false;
}

void FriendToBeat::preFriendExit() {
    Node* old = card_;
    // Cleared first, so that gap updates no longer reach the leaving card. That card stays on the
    // board during its one-second flight, beside its successor, and removes itself at the end.
    card_ = nullptr;
    unschedule(kCountKey);
    if (!old) return;
    // The fade runs on the card alone; cascading carries it to the items inside.
    old->setCascadeOpacityEnabled(true);
    old->runAction(
        Sequence::create(Spawn::create(MoveBy::create(1.0f, Vec2(100, 200)),
                                       ScaleTo::create(1.0f, 0.5f), FadeOut::create(1.0f)),
                         CallFuncN::create([](Node* n) { n->removeFromParent(true); })));
}

void FriendToBeat::nextFriendEnter(int gap) {
    if (!board_ || friendToBeat < 0) return;
    const LinkNewwork* net = LinkNewwork::link();
    Node* card = Node::create();
    char head[32];
    std::snprintf(head, sizeof head, "FHandImage%d.png", net->getFriendHeadID(friendToBeat));
    place(Sprite::createWithSpriteFrameName(head), board_->pHeadImage.get(), card);
    if (Node* item = board_->pJijiangchaoyue.get()) place(copyLabel(item, "即将超越"), item, card);
    if (Node* item = board_->pFName.get()) {
        LabelTTF* name = copyLabel(item, net->getFriendName(friendToBeat));
        place(name, item, card);
        // Nicknames run to twelve characters: a long one would reach past the screen.
        const float width = name ? name->getContentSize().width * name->getScaleX() : 0;
        // A name 90 wide at scale 1 ends at scale 2/3, which makes it 60 wide.
        if (width > kNameWidth) name->setScale(name->getScaleX() * kNameWidth / width);
    }
    if (Node* item = board_->pFen.get()) {
        LabelTTF* points = copyLabel(item, "分");
        place(points, item, card);
        if (points) points->setTag(kPointsTag);
    }
    if (Node* item = board_->pFFenshu.get()) {
        LabelAtlas* digits = LabelAtlas::create("0", "Numbermoney.png", 12, 15, '0');
        place(digits, item, card);
        if (digits) digits->setTag(kDigitsTag);
    }
    board_->addChild(card, 20);
    // setGapText finds the labels through card_ and their tags, so both must be set before it
    // runs. The digits must also be final before the width is measured below.
    card_ = card;
    targetGap = gap;
    setGapText(gap);
    // The gap only shrinks while this friend is shown: what fits now keeps fitting.
    float right = 0;
    // Measured while the card is still at the origin and already on the board, so the result is
    // the right edge at rest, before any shift.
    for (const Node* item : card->getChildren())
        right = std::max(right, card->convertToWorldSpace({item->getBoundingBox().getMaxX(), 0}).x);
    const float room = Director::getInstance()->getWinSize().width - kEdgeMargin;
    const float shift = std::max(0.0f, right - room);
    // The moves add up to -100, so the card comes to rest at -shift: one reaching 7 points past
    // the margin settles at -7, and one that fits settles at 0.
    card->setPosition(100 - shift, 0);
    card->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(-110, 0)),
                                     MoveBy::create(0.2f, Vec2(15, 0)),
                                     MoveBy::create(0.1f, Vec2(-5, 0))));
}
