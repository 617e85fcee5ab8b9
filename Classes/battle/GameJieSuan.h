// The settlement ("UIjiesuan.ccbi"): the best score, the battle's score, level bonus,
// experience and carrots, the final score counting up, the defeated monsters' strip, the
// daily task line and the stamina indicator. OK stores a new best and leaves for the hub.
#pragma once

#include <functional>
#include <vector>

#include "app/LayoutPanel.h"
#include "ui/Widgets.h"

namespace engine {
class LabelAtlas;
}

class GameOverJSScrollView;

class GameJieSuan : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(GameJieSuan)
    GameJieSuan();
    ~GameJieSuan() override;
    int touchPriority() const override { return -5; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    static int& lVP;         // level bonus of the last settlement
    static int& EMaxNumber;  // monster bonus of the last settlement

    /// Level bonus of a battle score at the profile's level (as `GameLayer::jiesuanLvp`).
    static int getLvExp(int battleScore);

    /// Builds the labels, the light, the stamina indicator (after its catch-up) and the host ad.
    void initView(int battleScore, int experience, int carrots);
    /// The daily task's progress line.
    void showTaskContent();
    /// The final score counts from the battle score up to `battleScore + lVP + EMaxNumber`.
    void countFinalScore(int monsterBonus);
    int finalTarget() const;
    /// The strip's defeated monsters show their clearing bonuses.
    void showStripRewards(const std::vector<int>& clearBonuses, int defeated);

    /// Stamina indicator refresh and its one-second tick.
    void setTiliImage();
    void getTimeNumber(float dt);

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    /// Stores `finalTarget()` as the best score when it beats it.
    void storeBest();

    std::function<void()> onOK;  // the OK button; the host stores the best score
    // Set before `initView`: while unset their buttons are not shown.
    std::function<void()> onEnemyCache;  // the handbook button
    std::function<void()> onTaskButton;  // the daily-task help

    int battleScore = 0;
    int finalShown = 0;
    bool counting = false;
    engine::LabelAtlas *bestLabel = nullptr, *finalLabel = nullptr;
    ui::StaminaIndicator stamina;
    GameOverJSScrollView* strip = nullptr;

    LAYOUT_BUTTON(engine::Node, pEnemyCache);
    LAYOUT_BUTTON(engine::Node, pTaskButton);
    LAYOUT_BUTTON(engine::Node, pOKButton);
    LAYOUT_MEMBER(engine::Node, pPrtSBack);
    LAYOUT_MEMBER(engine::Node, pMaxNumber);
    LAYOUT_MEMBER(engine::Node, pNowNumber);
    LAYOUT_MEMBER(engine::Node, pGameNumber);
    LAYOUT_MEMBER(engine::Node, pLvNumber);
    LAYOUT_MEMBER(engine::Node, pExp);
    LAYOUT_MEMBER(engine::Node, pLuobo);
    LAYOUT_MEMBER(engine::Node, pTaskContent);
    LAYOUT_MEMBER(engine::Node, pTaskScheduleImage);
    LAYOUT_MEMBER(engine::Node, pTimeNumber);
    LAYOUT_MEMBER(engine::Node, pTiliNumber);
    LAYOUT_MEMBER(engine::Node, pTilijiahao);
    LAYOUT_MEMBER(engine::Node, pTiliButton);
    LAYOUT_MEMBER(engine::Node, pLight);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);

  private:
};
ENGINE_LOADER(GameJieSuan);
