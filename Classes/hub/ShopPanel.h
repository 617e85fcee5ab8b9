// What the three shops share: a close button and a row of offers, each answered the same way
// (press feedback on the button touched, its action when the touch ends on it).
#pragma once

#include <span>
#include <vector>

#include "app/LayoutPanel.h"

class ShopPanel : public LayoutPanel {
  public:
    /// Touch began: the press feedback on the close button, an offer or one of the others.
    bool onTouchBegan(engine::Touch* touch) override;
    /// Touch ended on the button it began on: the close button closes, offer k is touched.
    void onTouchEnded(engine::Touch* touch) override;
    engine::Node* closeButton() const override { return exitButton(); }

  protected:
    virtual engine::Node* exitButton() const = 0;
    /// The offers in the order of their index.
    virtual std::span<const engine::RefPtr<engine::Node>> offerButtons() const = 0;
    virtual void offerTouched(int k) = 0;
    /// Buttons besides the close button and the offers, pressed after them.
    virtual std::vector<engine::Node*> otherButtons() const { return {}; }
    virtual void otherTouched(engine::Node* button) {}
};
