// The friend-fusion panel ("UIhaoyouheti.ccbi"; "UIhaoyouheti  wuhaoyou.ccbi" without friends):
// the friends to fuse into the next battle with what each adds and costs, the day's free
// ones, the stamina, and the ways to more friends. It only prepares the choice: its start
// button leads on to the battle-preparation panel, which starts the battle.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "fusion/FusionRules.h"
#include "ui/Widgets.h"

class UIHetiTiao;

class HetiView : public LayoutPanel,
                 public engine::TableViewDataSource,
                 public engine::TableViewDelegate {
  public:
    ENGINE_CREATE_FUNC(HetiView)
    /// Before the start panel's friend rows (-6), which see a touch without swallowing it: a
    /// tap on this panel must not also press a gift button of the list under it.
    int touchPriority() const override { return -7; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }
    engine::Node* closeButton() const override { return pExitView.get(); }
    static constexpr float kRowHeight = 53;
    static constexpr int kRowTag = 999;
    static constexpr int kTableTouchPriority = -8;
    /// The layout for the friend count.
    static const char* layoutFor(int friendCount);

    /// Remembers the balances, builds the list and its table, starts the pulse and shows the
    /// stamina.
    void initView();
    /// `fusionList`, `friendBestScores` and the day's free friends from the friend list.
    static void initHetiFriends();
    /// Writes `friendBestScores` back to "FriendInfo".
    static void saveFScore();
    /// A battle is committed: a free friend fused in has used up the slot.
    static void useFreeFriend();

    /// Stamina display only: the start panel counts the clock.
    void setTiliImage();
    void getTimeNumber(float dt = 0);

    /// Touching the row of entry `row`: choose, change or drop that friend (a shop when the
    /// balance is short).
    void touchFriendRow(int row);
    /// "pExitView": gives the choice's price back and closes.
    void exitView();
    /// "pShopStart": the choice goes to the profile and the battle preparation opens.
    void startPreparation();
    /// The row showing entry `row`, or null while it is not built.
    UIHetiTiao* rowAt(int row) const;
    engine::TableView* table() const { return table_; }

    // What the panel asks of its host.
    std::function<void()> toCarrotShop, toDiamondShop, toStaminaShop, toAddFriend;
    std::function<void()> toPreparation;
    std::function<void()> onBalancesChanged;

    int selectedFusionRow = -1;
    int openingDiamonds = 0, openingCarrots = 0;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override;
    int numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    LAYOUT_BUTTON(engine::Node, pExitView);
    LAYOUT_BUTTON(engine::Node, pHaoyouButton);
    LAYOUT_MEMBER(engine::Node, pTimeNumber);
    LAYOUT_BUTTON(engine::Node, pTiliButton);
    LAYOUT_MEMBER(engine::Node, pTiliNumber);
    LAYOUT_MEMBER(engine::Node, pTilijiahao);
    LAYOUT_BUTTON(engine::Node, pShopStart);
    LAYOUT_BUTTON(engine::Node, pShequ);
    LAYOUT_BUTTON(engine::Node, pWeixin);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);

    ui::StaminaIndicator stamina;

  private:
    void pulseStart();
    void showSelection();
    void buildTable();
    engine::TableView* table_ = nullptr;  // child
    FusionRules::Choice choice_;
    FusionRules::Offer chosenOffer_;
};
ENGINE_LOADER(HetiView);
