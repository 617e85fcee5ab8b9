/*
 * Helpers for digit labels, button feedback and hit boxes, plus the stamina display built on them.
 * `attach` swaps two layout labels for digit labels; `show` draws a profile on them.
 * `showAndFollow` also keeps a one-second schedule on the owner node, whose tick is expected to
 * reach `countSecond`. The refill state itself lives in the profile, not in the indicator, so
 * redrawing changes no count.
 */
#include "ui/Widgets.h"

#include <algorithm>
#include <cstdlib>

#include "data/StaminaClock.h"
#include "data/StaminaTick.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/Node.h"

using namespace engine;

namespace ui {

namespace {
// Marks a running squash, so that `squash` can find it on the node at the next press.
constexpr int kSquashTag = 0x5a5a;
// Scheduling, the check for it and both ways of stopping must use this same key, or the tick would
// run on.
constexpr const char* kStaminaTickKey = "getTimeNumber";
}  // namespace

LabelAtlas* digitsInPlaceOf(Node* placeholder, const std::string& atlas, float w, float h,
                            const std::string& text) {
    if (!placeholder || !placeholder->getParent()) return nullptr;
    LabelAtlas* label = LabelAtlas::create(text, atlas, w, h, '0');
    if (!label) return nullptr;
    // Hidden only once the new label exists, so a failure above leaves the layout's own label
    // showing.
    placeholder->setVisible(false);
    label->setPosition(placeholder->getPosition());
    label->setAnchorPoint(placeholder->getAnchorPoint());
    placeholder->getParent()->addChild(label, placeholder->getLocalZOrder());
    return label;
}

void setNumber(LabelAtlas* label, int n) {
    if (label) label->setString(std::to_string(std::max(0, n)));
}

int shownNumber(const LabelAtlas* label) {
    if (!label || label->getString().empty()) return 0;
    // `atoi` stops at the first character that is not a digit, so a countdown of "12:34" would
    // read as 12.
    return std::atoi(label->getString().c_str());
}

void squash(Node* node, const Squash& how, std::function<void()> then) {
    UserContent::usercontent()->ShowKaVideo(8);
    // A second press while one squash plays lets it finish rather than squashing the squash.
    if (!node || node->getActionByTag(kSquashTag)) {
        // With no animation to wait for, `then` runs at once, ahead of any callback still queued
        // in the running squash.
        if (then) then();
        return;
    }
    // Relative to the node's own scale: a button may be drawn smaller than its picture.
    const float bx = node->getScaleX(), by = node->getScaleY();
    std::vector<FiniteTimeAction*> steps;
    if (how.tint) steps.push_back(TintTo::create(0, 200, 200, 200));
    // With `kPress` on a node at scale 0.5, the steps are (0.55, 0.45), (0.45, 0.55) and back to
    // (0.5, 0.5), 0.3 s in all.
    steps.push_back(ScaleTo::create(how.t1, bx * how.sx1, by * how.sy1));
    steps.push_back(ScaleTo::create(how.t2, bx * how.sx2, by * how.sy2));
    steps.push_back(ScaleTo::create(how.t3, bx, by));
    if (how.tint) steps.push_back(TintTo::create(0, 255, 255, 255));
    // Queued last, so `then` finds the scale and tint already restored.
    if (then) steps.push_back(CallFunc::create(std::move(then)));
    Action* a = Sequence::create(steps);
    a->setTag(kSquashTag);
    node->runAction(a);
}

// Either label stays null when its place is missing; the methods that draw them accept that.
void StaminaIndicator::attach(Node* numberPlace, Node* countdownPlace) {
    number = digitsInPlaceOf(numberPlace, "Numbermoney.png", 12, 15, "0");
    countdown = digitsInPlaceOf(countdownPlace, "Numbermoney.png", 12, 15, "00:00");
}

void StaminaIndicator::show(const UserContent& p) {
    setNumber(number, p.Life);
    const bool running = p.Life < StaminaClock::kRefillCap;
    if (countdown) countdown->setVisible(running);
    if (running) showCountdown(p.tiliTime);
}

void StaminaIndicator::showCountdown(int seconds) {
    if (countdown) countdown->setString(StaminaTick::countdownText(seconds));
}

void StaminaIndicator::showAndFollow(Node* owner, std::function<void()> tick) {
    const UserContent* uc = UserContent::usercontent();
    show(*uc);
    // Below 30 the countdown needs its second; a redraw never counts one itself, or every
    // grant would take a second off the clock.
    if (uc->Life < StaminaClock::kRefillCap) {
        // A schedule already running is kept along with its first `tick`; replacing it at each
        // redraw would restart the second in progress.
        if (!owner->isScheduled(kStaminaTickKey))
            owner->schedule([tick = std::move(tick)](float) { tick(); }, kStaminaTickKey, 1.0f);
    } else {
        owner->unschedule(kStaminaTickKey);
    }
}

StaminaTick::Step StaminaIndicator::countSecond(Node* owner) {
    UserContent* uc = UserContent::usercontent();
    const StaminaTick::Step r = StaminaTick::countOnProfile(*uc);
    if (!r.running) owner->unschedule(kStaminaTickKey);
    // When a point was earned, neither label is redrawn here; the returned step tells the caller
    // to do it.
    if (r.running && !r.earned) showCountdown(uc->tiliTime);
    return r;
}

bool touches(const Node* node, const Vec2& p) {
    if (!node) return false;
    // Visibility is checked on the node and up through its ancestors, because a child's own flag
    // stays set when a parent is hidden.
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return worldBox(node).containsPoint(p);
}

// Takes the extremes of all four corners, because rotation or a negative scale can put any of them
// outermost. A 100 x 40 node turned by 90 degrees gives a 40 x 100 box.
Rect worldBox(const Node* node) {
    if (!node) return {};
    const Size s = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace({0, 0});
    const Vec2 b = node->convertToWorldSpace({s.width, s.height});
    const Vec2 c = node->convertToWorldSpace({0, s.height});
    const Vec2 d = node->convertToWorldSpace({s.width, 0});
    const float minX = std::min({a.x, b.x, c.x, d.x}), maxX = std::max({a.x, b.x, c.x, d.x});
    const float minY = std::min({a.y, b.y, c.y, d.y}), maxY = std::max({a.y, b.y, c.y, d.y});
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// A rotated node's box is larger than the node, but both share the same middle.
Vec2 worldCentre(const Node* node) {
    const Rect r = worldBox(node);
    return {r.getMidX(), r.getMidY()};
}

}  // namespace ui
