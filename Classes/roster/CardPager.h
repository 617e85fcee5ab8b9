// A wall of cards in pages side by side, clipped to one page: a drag moves the pages with the
// finger, a release past the turn distance turns to the next or previous page, a shorter one
// springs back, and a touch that hardly moved is a tap on the card under it. The panel that
// holds it hands it the touches, so the wall never takes a touch the panel did not want.
#pragma once

#include <functional>
#include <vector>

#include "engine/Layer.h"

class CardPager : public engine::Layer {
  public:
    /// A view of `view` points showing pages `pageWidth` points apart (once per pager).
    bool initPager(const engine::Size& view, float pageWidth);
    /// Adds card number `index` at `at` (container space: page 0 starts at x = 0).
    void addCard(engine::Node* card, const engine::Vec2& at, int index);
    /// Forgets every card.
    void clearCards();
    /// Sets how many pages there are (at least one).
    void setPageCount(int pages);
    int pageCount() const { return pages_; }
    int page() const { return page_; }
    /// Shows page `p` (clamped), gliding over 0.2 s unless `at once`.
    void showPage(int p, bool animated = true);

    /// Touch began: true when it is inside the view, which then follows the finger.
    bool touchBegan(const engine::Touch* touch);
    void touchMoved(const engine::Touch* touch);
    /// Touch ended: the index of the card tapped (`everyEndTaps` counts any release as a tap),
    /// or -1 for a drag, a touch that began outside, or a tap beside every card.
    int touchEnded(const engine::Touch* touch, bool everyEndTaps = false);
    /// Runs after a page turn.
    std::function<void(int page)> onPageChanged;

    engine::Node* container() const { return container_; }
    /// The card of `index`, null when there is none.
    engine::Node* card(int index) const;

  private:
    struct Card {
        engine::Node* node;
        int index;
    };
    int cardAt(const engine::Vec2& world) const;
    engine::Node* container_ = nullptr;
    std::vector<Card> cards_;
    float pageWidth_ = 0;
    int pages_ = 1;
    int page_ = 0;
    bool tracking_ = false;
    engine::Vec2 start_;
    float startX_ = 0;
};
