// The multiplier wheel ("UIZHUANPAN.ccbi") at the end of the task game: the carrots collected
// plus a level bonus are the stake; a free spin multiplies it, and one more spin for diamonds
// multiplies the result again. Every result is paid into the carrot coins at once.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "app/LayoutPanel.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "taskgame/TaskGameRules.h"

namespace engine {
class LabelAtlas;

}  // namespace engine

class TaskZPView : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(TaskZPView)
    int touchPriority() const override { return -11; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    /// The first view for `carrots` collected: the level bonus and the stake.
    void initView(int carrots);
    /// Redraws after a result (or the first time): labels, texts, and the stake multiplied by
    /// the result.
    void refreshView();
    /// "GoRandom": a spin, free or for diamonds.
    void spin();
    /// Draws the result and turns the wheel onto it.
    void runPan();
    /// The wheel has stopped: the result is paid.
    void jieshudonghua();
    /// One step of the lamps while the wheel turns.
    void upShowDeng();
    /// "GoMenuButton": back to the hub, paying the stake when nothing was spun.
    void goBack();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    std::array<int, TaskGameRules::kSegments> multipliers = TaskGameRules::kMultipliers;
    std::array<int, TaskGameRules::kSegments> edges = TaskGameRules::kEdges;
    int base = 0;        // carrots collected
    int levelBonus = 0;  // L
    int wheelStake = 0;
    bool freeSpin = true;
    int spinCost = TaskGameRules::kSpinCost;
    int spins = 0;
    std::optional<int> lastResult;  // the multiplier just won
    int lastSegment = -1;
    int lastTarget = 0;  // where the wheel stopped, degrees
    bool spinning = false;
    bool leaving = false;
    int lampPhase = 0;
    float tickInterval = TaskGameRules::kFirstTickInterval;

    /// Asked before a paid spin: true when the diamonds were taken (else the host opened the
    /// shop). Unset: no paid spin.
    std::function<bool(int cost)> payForSpin;
    /// The wheel is done: the host leaves for the hub.
    std::function<void()> onLeave;

    LAYOUT_MEMBER(engine::Sprite, m_Zhuanpan);
    std::array<engine::RefPtr<engine::LabelTTF>, TaskGameRules::kSegments> m_ZNumber;
    std::array<engine::RefPtr<engine::Sprite>, TaskGameRules::kSegments> m_pdeng;
    LAYOUT_MEMBER(engine::LabelTTF, pMNumber);
    LAYOUT_MEMBER(engine::LabelTTF, pMNumber1);
    LAYOUT_MEMBER(engine::Node, pMNumber2);
    LAYOUT_MEMBER(engine::LabelTTF, p_dengjijiangli);
    LAYOUT_MEMBER(engine::Node, pMoneyImage);
    LAYOUT_MEMBER(engine::Node, pMoneyNumber);
    LAYOUT_MEMBER(engine::Node, pRandomNumberImage);
    LAYOUT_MEMBER(engine::LabelTTF, pRandomMaxNumber);
    LAYOUT_MEMBER(engine::Node, GoMenuButton);
    LAYOUT_MEMBER(engine::Node, GoRandom);
    LAYOUT_MEMBER(engine::Node, GoRandomMenu);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);

    engine::LabelAtlas *baseLabel = nullptr, *amountLabel = nullptr, *resultLabel = nullptr;

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;

  private:
    void tick();
    void blinkWinner();
    void lampsAlternate(int phase);
};
ENGINE_LOADER(TaskZPView);
