// The community menu of the hub's start panel ("HYgongneng.ccbi"): a handle with the player's
// head that fans out seven buttons, each opening one community page full screen, with badges
// for unread messages and friend requests.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/LayoutPanel.h"
#include "engine/LayoutAnimation.h"
#include "engine/Sprite.h"

class BBSMenuUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(BBSMenuUI)
    /// Loads the menu (null, logged, when the layout cannot be read).
    static BBSMenuUI* createMenu();
    int touchPriority() const override { return -5; }

    /// Shows the player's head on the handle and the badges.
    void initView();
    /// Puts the badges up for unread messages and friend requests (after every init reply).
    void setBadges();
    void open();
    void close();
    bool isOpen() const { return open_; }

    /// Every page address opened, in order (for the report).
    static std::vector<std::string>& pagesOpened();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onNodeLoaded(engine::Node* node, engine::LayoutReader* reader) override;

    LAYOUT_BUTTON(engine::Sprite, pBBSPoint);
    LAYOUT_BUTTON(engine::Node, pGRZYButton);
    LAYOUT_BUTTON(engine::Node, pHYButton);
    LAYOUT_BUTTON(engine::Node, pXXButton);
    LAYOUT_BUTTON(engine::Node, pPHButton);
    LAYOUT_BUTTON(engine::Node, pGDYXButton);
    LAYOUT_BUTTON(engine::Node, pDHMButton);
    LAYOUT_BUTTON(engine::Node, pHTButton);

    engine::Sprite* handleBadge = nullptr;
    engine::Sprite* messageBadge = nullptr;

  private:
    /// The buttons in the order of the community pages.
    std::array<engine::Node*, 7> buttons() const;
    void fadeBadges(bool in);
    engine::RefPtr<engine::LayoutAnimationManager> animation_;
    engine::Node* pressed_ = nullptr;
    bool open_ = false;
};
ENGINE_LOADER(BBSMenuUI);
