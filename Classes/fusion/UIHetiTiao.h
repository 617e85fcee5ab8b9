// One row of the fusion panel's table ("UIhaoyouhetitiao.ccbi"): a friend's head and name, the
// life and attack the fusion adds, and what it costs (free, carrot coins or diamonds).
#pragma once

#include "app/LayoutPanel.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "fusion/FusionRules.h"

class UIHetiTiao : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(UIHetiTiao)

    /// Fills the row for entry `row` of the profile's `fusionList` (a row past it stays
    /// empty); a best score above the one kept in `friendBestScores` replaces it there.
    void initView(int row);
    /// The selected look (`pSelectedBack` instead of `pBack`).
    void setSelected(bool selected);

    int entryRow = -1;
    /// The entry's kind and what it offers (valid when `entryRow` >= 0).
    int kind = FusionRules::kFree;
    FusionRules::Offer offer;
    bool selected = false;

    LAYOUT_MEMBER(engine::LabelTTF, pFName);
    LAYOUT_MEMBER(engine::Node, pNumber);
    LAYOUT_MEMBER(engine::LabelTTF, pAddedLifeValue);
    LAYOUT_MEMBER(engine::LabelTTF, pAddedATKValue);
    LAYOUT_MEMBER(engine::Sprite, pHeadImage);
    LAYOUT_MEMBER(engine::Node, pBack);
    LAYOUT_MEMBER(engine::Node, pSelectedBack);
    LAYOUT_MEMBER(engine::Node, pYellowBack);
    LAYOUT_MEMBER(engine::Node, pGreenBack);
    LAYOUT_MEMBER(engine::Node, pMianfei);
    LAYOUT_MEMBER(engine::Node, pLuobo);
    LAYOUT_MEMBER(engine::Node, pZuanshi);

    engine::LabelAtlas* priceLabel = nullptr;
};
ENGINE_LOADER(UIHetiTiao);
