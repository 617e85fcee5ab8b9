// The free-diamonds panel ("UICZmianfei.ccbi"): three offer walls run by the host, in which
// the player earns diamonds that the host reports back later, and the way out, which asks the
// host for what was earned.
#pragma once

#include "app/LayoutPanel.h"

class UIFreeJifenqiang : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(UIFreeJifenqiang)
    int touchPriority() const override { return -12; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }
    engine::Node* closeButton() const override { return m_exit.get(); }

    /// The buttons' resting tags (1..4) and the tags that mark the one pressed (111..444).
    static constexpr int kRestTags[4] = {1, 2, 3, 4};
    static constexpr int kMarkTags[4] = {111, 222, 333, 444};

    void initView();
    /// The three walls: the host takes the screen.
    void free1();
    void free2();
    void free3();
    /// Closes the panel and asks both walls for the points earned.
    void exit();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    LAYOUT_MEMBER(engine::Node, m_free1);
    LAYOUT_MEMBER(engine::Node, m_free2);
    LAYOUT_MEMBER(engine::Node, m_free3);
    LAYOUT_MEMBER(engine::Node, m_exit);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);

  private:
    void openWall(const char* method);
};
ENGINE_LOADER(UIFreeJifenqiang);
