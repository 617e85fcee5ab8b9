// One fighter of a battle, a team pet or a monster: its battle state and the pieces it is drawn
// with. The fighter itself is never on stage; its `body` is, with the hit-point bar, the level
// and (pets only) the attack and shield marks hanging on it.
#pragma once

#include <string>

#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class Enemy;

class GamePet : public engine::Sprite {
  public:
    ENGINE_CREATE_FUNC(GamePet)

    /// A team pet from its pet record; `fused` makes it a fusion pet (stronger by
    /// `fusionLevel`, drawn with its "SuperPet" picture).
    static GamePet* createPet(const Enemy& record, bool fused, int fusionLevel);
    /// A monster of the line from its monster record.
    static GamePet* createMonster(const Enemy& record);

    /// Builds the body from the sheet frame `picture` (an empty 80-point body when the frame is
    /// missing), its bar 10 points above its top and the "LV" label under the bar; team pets
    /// are mirrored and get their two marks. The body is not added to anything.
    void buildBody(const std::string& picture);
    /// Moves the bar's fill to `ratio` (0..1) in 0.2 s, replacing a running bar move.
    void setHP(float ratio);
    /// The bar for the current hit points.
    void refreshBar();
    /// Shows or hides the bar and the level label.
    void showBars(bool on);
    /// Shows the attack-buff mark ("daoju6.png") or blanks it.
    void setAttackMark(bool on);
    /// Shows the shield mark ("daoju5.png") or blanks it.
    void setShieldMark(bool on);
    /// The fill's horizontal scale for `ratio` (negative for mirrored team pets).
    float fillScaleFor(float ratio) const;
    /// Hit points as a share of the maximum (0 without a maximum).
    float hpRatio() const {
        return maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.f;
    }

    static constexpr int kBarActionTag = 7001;

    engine::RefPtr<engine::Sprite> body;
    engine::RefPtr<engine::Sprite> hpFill, hpBack;
    engine::RefPtr<engine::Sprite> attackMark, shieldMark;
    engine::RefPtr<engine::LabelTTF> lvLabel;
    int countdown = 0;
    int id = 0;
    int hp = 0, maxHp = 0;
    int lv = 0;
    int attack = 0;
    int attackInterval = 0;
    int special = 0;  // pets: the talent; monsters: the skill kind
    int buffSeconds = 0;
    int killScore = 0;
    int clearBonus = 0;
    bool isMine = false;
    bool attackBuff = false;
    bool shield = false;
};
