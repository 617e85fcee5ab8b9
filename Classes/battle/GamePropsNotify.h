// The offer before a battle: one start-of-battle prop for diamonds ("UIkaishidaoju.ccbi"), or
// the free introduction of the sprint ("UIchongcidaoju.ccbi", kind 5). Buying or closing lets
// the battle start; too few diamonds sends the player to the diamond shop first.
#pragma once

#include <functional>

#include "app/LayoutPanel.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

namespace engine {
class LabelAtlas;
}

class GamePropsNotify : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(GamePropsNotify)
    int touchPriority() const override { return -10; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }

    /// Layout file of an offer kind.
    static const char* fileForKind(int kind);
    /// Name, two lines, picture and price of prop kind `kind` (5: the sprint introduction).
    void initView(int kind);
    /// The buy button: takes the price and chooses the prop, or asks for the diamond shop.
    void buy();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    int kind = 0;
    int price = 0;
    /// The prop was bought or the offer refused: the battle starts (runs once).
    std::function<void()> onDone;
    /// Too few diamonds for the price.
    std::function<void(int price)> onNeedDiamonds;

    LAYOUT_BUTTON(engine::Node, pOKButton);
    LAYOUT_BUTTON(engine::Node, pExitView);
    LAYOUT_MEMBER(engine::Node, pNumber);
    LAYOUT_MEMBER(engine::Sprite, pImage);
    LAYOUT_MEMBER(engine::LabelTTF, pName);
    LAYOUT_MEMBER(engine::LabelTTF, pText1);
    LAYOUT_MEMBER(engine::LabelTTF, pText2);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);
    engine::LabelAtlas* priceLabel = nullptr;

  private:
    void finish();
};
ENGINE_LOADER(GamePropsNotify);
