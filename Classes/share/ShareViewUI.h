// The share panel ("UIfenxiangjiemian.ccbi") over the new-best panel (the score) or the
// new-monster panel (the monster's picture): to the microblog through the share service with
// a picture of the screen, or to WeChat through the host as a text.
#pragma once

#include <string>

#include "app/LayoutPanel.h"

namespace engine {
class LabelAtlas;
}

class ShareViewUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(ShareViewUI)
    // Below the panels it opens over (-10): on equal numbers only the order they registered
    // in would decide which one a finger reaches.
    int touchPriority() const override { return -11; }
    engine::Node* closeButton() const override { return pExitButton.get(); }

    /// Mode 0 shows `score`; mode 1 the monster `petId`'s picture.
    void initView(int mode, int petId, int score);
    /// Renders the running scene into a window-sized texture and saves it as "ap.jpg" in the
    /// writable directory; false (logged) when there is nothing to draw with or the file
    /// cannot be written.
    bool screenShot();
    /// Where `screenShot` writes.
    static std::string picturePath();

    /// The microblog button: the screenshot, then the share service's editor.
    void shareToWeibo();
    /// The WeChat button: the host takes the screen with the text of this mode.
    void shareToWeixin();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    int mode = 0;
    int score = 0;
    engine::LabelAtlas* scoreLabel = nullptr;

    LAYOUT_MEMBER(engine::Node, pPetImage);
    LAYOUT_MEMBER(engine::Node, pdizuo);
    LAYOUT_MEMBER(engine::Node, pnumberback);
    LAYOUT_MEMBER(engine::Node, phuangguan);
    LAYOUT_MEMBER(engine::Node, pren);
    LAYOUT_MEMBER(engine::Node, pweixinButton);
    LAYOUT_MEMBER(engine::Node, pweibobutton);
    LAYOUT_MEMBER(engine::Node, pExitButton);
    LAYOUT_MEMBER(engine::Node, pfenshu);
};
ENGINE_LOADER(ShareViewUI);
