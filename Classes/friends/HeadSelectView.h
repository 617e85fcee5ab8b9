// The head chooser over the account panel ("UIgerenxinxitanchu.ccbi"): 18 faces, the current
// one marked; touching a face takes it and closes the chooser.
#pragma once

#include <array>
#include <functional>

#include "app/LayoutPanel.h"
#include "engine/Sprite.h"

class HeadSelectView : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(HeadSelectView)
    int touchPriority() const override { return -512; }

    /// Shows the faces with `current` marked (outside 0..17: 4).
    void initView(int current);
    /// Moves the marks to face `index`.
    void mark(int index);
    /// A face was chosen.
    std::function<void(int head)> onChosen;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    std::array<engine::RefPtr<engine::Node>, 18> frames;
    std::array<engine::Sprite*, 18> faces{};
    LAYOUT_MEMBER(engine::Node, selectFrame);
    LAYOUT_MEMBER(engine::Node, selectMark);

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;

  private:
    int pressed_ = -1;
};
ENGINE_LOADER(HeadSelectView);
