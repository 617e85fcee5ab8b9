// The fusion animation at the start of a battle with a friend's pet ("TXhetidonghua.ccbi"):
// the two players meet, the team's pets gather light and come out in their fused form.
#pragma once

#include <array>

#include "app/LayoutEffect.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class HetiActionLayer : public LayoutEffect {
  public:
    ENGINE_CREATE_FUNC(HetiActionLayer)
    static constexpr int kSlots = 3, kEffectsPerSlot = 7;

    engine::RefPtr<engine::LabelTTF> pSelfName, pFriendName;
    engine::RefPtr<engine::Sprite> pSelfPros, pFriendPros;  // the two players' heads
    std::array<engine::RefPtr<engine::Sprite>, kSlots> prePet, afterPet;
    // pet<slot>_effect<n>: the light of each pet slot.
    std::array<std::array<engine::RefPtr<engine::Node>, kEffectsPerSlot>, kSlots> petEffect;

    /// Loads the animation ("TXhetidonghua.ccbi"); null, logged, when it cannot be read.
    static HetiActionLayer* getHetiAction();
    /// Shows the two players and the line-up's pets (`pet1`..`pet3`, -1 for an empty slot)
    /// before and after: three pets take slots 1 to 3, two slots 1 and 3, one slot 2; an unused
    /// slot goes behind the backdrop.
    void initPetInfo(int pet1, int pet2, int pet3);
    /// The layout slot (0..2) of each line-up place for `pets` pets, -1 when unused.
    static std::array<int, kSlots> slotsFor(int pets);

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;
};
ENGINE_LOADER(HetiActionLayer);
