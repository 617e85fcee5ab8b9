/*
 * Shows cards on pages one `pageWidth_` apart by moving a single container inside a clipping
 * frame. The owner calls `initPager` before adding cards, and passes a touch through `touchBegan`,
 * `touchMoved` and `touchEnded` in that order. `page_` is the page at rest or the one being glided
 * to, so drags and snaps are worked out from it, not from the container's momentary position.
 */
#include "roster/CardPager.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Touch.h"
#include "roster/RosterRules.h"

using namespace engine;

namespace {
constexpr int kGlideTag = 0x7a6e;
}

bool CardPager::initPager(const Size& view, float pageWidth) {
    if (container_) return false;  // built once
    setContentSize(view);
    setClippingToBounds(true);
    pageWidth_ = pageWidth > 0 ? pageWidth : view.width;
    container_ = Node::create();
    addChild(container_);
    return true;
}

void CardPager::addCard(Node* card, const Vec2& at, int index) {
    if (!card) return;
    card->setPosition(at);
    container_->addChild(card);
    cards_.push_back({card, index});
}

void CardPager::clearCards() {
    for (const Card& c : cards_) c.node->removeFromParent(true);
    cards_.clear();
}

void CardPager::setPageCount(int pages) {
    pages_ = std::max(1, pages);
    // When the list shrinks, the pager jumps to the new last page so that it does not rest on an
    // empty one.
    if (page_ >= pages_) showPage(pages_ - 1, false);
}

Node* CardPager::card(int index) const {
    for (const Card& c : cards_)
        if (c.index == index) return c.node;
    return nullptr;
}

void CardPager::showPage(int p, bool animated) {
    const int before = page_;
    page_ = std::clamp(p, 0, pages_ - 1);
    // Page 2 with a page width of 300 rests at x = -600.
    const Vec2 to(-static_cast<float>(page_) * pageWidth_, 0);
    container_->stopActionByTag(kGlideTag);
    if (animated) {
        Action* glide = EaseSineOut::create(MoveTo::create(0.2f, to));
        glide->setTag(kGlideTag);
        container_->runAction(glide);
    } else {
        container_->setPosition(to);
    }
    // Called last, so the handler already sees the new page; a turn stopped by the clamp at either
    // end does not call it.
    if (page_ != before && onPageChanged) onPageChanged(page_);
}

bool CardPager::touchBegan(const Touch* touch) {
    tracking_ = false;
    if (!isVisible() || !getParent()) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const Size s = getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > s.width || local.y > s.height) return false;
    tracking_ = true;
    start_ = touch->getLocation();
    container_->stopActionByTag(kGlideTag);
    // A glide may have been cut short just above. `page_` already holds its goal, so the container
    // jumps there and the drag starts from that position.
    startX_ = -static_cast<float>(page_) * pageWidth_;
    container_->setPosition(startX_, 0);
    return true;
}

void CardPager::touchMoved(const Touch* touch) {
    if (!tracking_) return;
    container_->setPosition(startX_ + (touch->getLocation().x - start_.x), 0);
}

int CardPager::touchEnded(const Touch* touch, bool everyEndTaps) {
    if (!tracking_) return -1;
    tracking_ = false;
    const Vec2 moved = touch->getLocation() - start_;
    const bool tap =
        std::fabs(moved.x) < RosterRules::kTapSlop && std::fabs(moved.y) < RosterRules::kTapSlop;
    if (tap || everyEndTaps) {
        // The container returns to rest before the hit test, because `cardAt` uses its current
        // position. `start_` belongs to that same rest position, so after a drag it finds the card
        // first touched.
        showPage(page_, false);
        return cardAt(tap ? touch->getLocation() : start_);
    }
    if (moved.x < -RosterRules::kPageTurn)
        showPage(page_ + 1);
    else if (moved.x > RosterRules::kPageTurn)
        showPage(page_ - 1);
    else
        showPage(page_);
    return -1;
}

int CardPager::cardAt(const Vec2& world) const {
    for (const Card& c : cards_) {
        if (!c.node->isVisible() || !c.node->getParent()) continue;
        // A bounding box is in the parent's coordinates, so the point is converted to the parent's
        // space, not the card's.
        const Vec2 p = c.node->getParent()->convertToNodeSpace(world);
        if (c.node->getBoundingBox().containsPoint(p)) return c.index;
    }
    return -1;
}
