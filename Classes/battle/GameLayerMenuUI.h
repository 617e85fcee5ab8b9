// The battle's heads-up display ("ZDxinxi.ccbi"): pause and capture buttons, the carrot count,
// the score, the energy bar, the capture price, the best score, the team's heads, and the
// anchor points the pets and the monster stand on. It counts the battle's score, carrots and
// energy and rolls its numbers toward them over six frames.
#pragma once

#include <array>
#include <functional>

#include "app/LayoutPanel.h"

namespace engine {
class LabelAtlas;
class Sprite;
}  // namespace engine

class GameLayerMenuUI : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(GameLayerMenuUI)
    int touchPriority() const override { return -1; }

    /// Counter types of `addNumber` and `getTypeNumber`.
    static constexpr int kScore = 0, kCarrots = 1, kEnergy = 2;

    /// The number labels in the place of the layout's labels and a head for every filled
    /// team slot (`team` holds pet numbers, -1 for empty).
    void initView(const std::array<int, 3>& team);
    /// Adds `n` to counter `type`: the score is mirrored into the profile's battle score, the
    /// carrots are also added to the battle's carrot gain. Starts the number roll.
    void addNumber(int type, int n);
    /// The counter's total (not the value shown while the numbers roll).
    int getTypeNumber(int type) const;
    /// Sets the energy total and its number at once.
    void setColorNumber(int n);
    /// Scales the energy bar's fill to `fraction` of its length over 0.3 s.
    void setColorNumberImage(float fraction);
    /// One frame of the number roll.
    void upDateNumber(float dt = 0);
    /// Whether the number roll is under way.
    bool isRolling() const;

    /// Team slot `slot` leads the fight: full size colour, rocking.
    void setHeadLeading(int slot);
    /// Team slot `slot` waits its turn (or has fallen): small and faded, still.
    void setHeadWaiting(int slot);
    /// The pedestal of a team slot with the pet's head on it (null for an empty slot).
    engine::Sprite* teamHead(int slot) const;

    /// Touch-down on the pause button asks the battle; true when it paused (the button then
    /// gives its press feedback).
    std::function<bool()> onPause;
    /// Touch-down on the capture button.
    std::function<void()> onCapture;
    /// After every score addition (the friend display follows the score).
    std::function<void(int total)> onScoreChanged;

    bool onTouchBegan(engine::Touch* touch) override;

    int scoreTotal = 0, carrotTotal = 0, energyTotal = 0;
    int shownScore = 0, shownCarrots = 0, shownEnergy = 0;
    int rollFrame = 0;
    float fillFraction = 0;  // the energy bar's fill, as last asked for

    LAYOUT_BUTTON(engine::Node, mPauseButton);
    LAYOUT_MEMBER(engine::Node, mGoldImage);
    LAYOUT_MEMBER(engine::Node, mGoldNumber);
    LAYOUT_MEMBER(engine::Node, mFractionNumber);
    LAYOUT_MEMBER(engine::Node, pColor);
    LAYOUT_MEMBER(engine::Node, pColorNumberImage);
    LAYOUT_MEMBER(engine::Node, mColorNumber);
    LAYOUT_BUTTON(engine::Node, pBuzhuo);
    LAYOUT_MEMBER(engine::Node, pBuzhuoNumber);
    LAYOUT_MEMBER(engine::Node, pMyPet);
    LAYOUT_MEMBER(engine::Node, pEPet);
    LAYOUT_MEMBER(engine::Node, pMyPetT0);
    LAYOUT_MEMBER(engine::Node, pMyPetT1);
    LAYOUT_MEMBER(engine::Node, pMyPetT2);
    LAYOUT_MEMBER(engine::Node, pMypetHpbuzu);
    LAYOUT_MEMBER(engine::Node, pMaxNumber);
    LAYOUT_MEMBER(engine::Node, pLianji);  // where the combo sign stands

    engine::LabelAtlas* goldLabel = nullptr;
    engine::LabelAtlas* scoreLabel = nullptr;
    engine::LabelAtlas* energyLabel = nullptr;
    engine::LabelAtlas* priceLabel = nullptr;
    engine::LabelAtlas* bestLabel = nullptr;
    std::array<engine::Sprite*, 3> heads{};

  private:
    void pop(engine::Node* label);
};
ENGINE_LOADER(GameLayerMenuUI);

namespace battleui {
/// A digit label from `atlas` (glyphs `w` x `h` points, first glyph '0') showing `text`, at the
/// place, anchor and z-order of `placeholder`, which is hidden; scaled by `scale`. Null when
/// the placeholder or the picture is missing.
engine::LabelAtlas* digitsInPlaceOf(engine::Node* placeholder, const char* atlas, float w, float h,
                                    const std::string& text, float scale = 1);
/// The number a digit label shows (0 for a null or empty label).
int shownNumber(const engine::LabelAtlas* label);
}  // namespace battleui
