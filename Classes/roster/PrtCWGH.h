// The team editor ("UICWshopgh.ccbi"), opened from a pet's detail card: the three slots, and
// a tap on one puts the pet there (a slot it already held takes the tapped slot's pet). A
// locked slot offers its opening instead.
#pragma once

#include <array>
#include <functional>

#include "app/LayoutPanel.h"
#include "engine/Sprite.h"

class PrtCWGH : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(PrtCWGH)
    int touchPriority() const override { return -7; }
    engine::Node* backdrop() const override { return pPrtGHBack.get(); }
    engine::Node* closeButton() const override { return pCWGHExit.get(); }

    /// For pet `index` of the pet list.
    void initView(int index);
    /// Redraws the three slots from the profile.
    void setPetImage();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    std::function<void()> onTeamChanged;        // slots were stored
    std::function<void(int slot)> onOfferSlot;  // a locked slot that can be opened

    int index = -1;
    int prtId = 0;

    LAYOUT_BUTTON(engine::Node, pCWGHExit);
    LAYOUT_MEMBER(engine::LayerColor, pPrtGHBack);
    std::array<engine::RefPtr<engine::Sprite>, 3> pPetButton, pPetPoint;

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;

  private:
    void slotTapped(int k);
    /// The tutorial's step that puts the new pet into the first slot.
    static bool tutorialPlacing();
};
ENGINE_LOADER(PrtCWGH);
