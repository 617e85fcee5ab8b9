/*
 * Shows one entry of the profile's fusionList as a table row, or a blank frame when the index lies
 * past the list. Filling a row also raises the friend's kept best score and marks the scores as
 * changed, leaving the saving to the panel. initView has to run before setSelected, which refuses
 * a row without an entry.
 */
#include "fusion/UIHetiTiao.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "ui/Widgets.h"

using namespace engine;

namespace {

void setShown(Node* n, bool shown) {
    if (n) n->setVisible(shown);
}

std::string percent(int n) { return std::to_string(n) + "%"; }

}  // namespace

void UIHetiTiao::initView(int row) {
    UserContent* uc = UserContent::usercontent();
    // Everything is hidden first, so a filler row shows just its plain back. The casts give the
    // braced list a single element type.
    for (Node* n :
         {static_cast<Node*>(pFName.get()), pNumber.get(),
          static_cast<Node*>(pAddedLifeValue.get()), static_cast<Node*>(pAddedATKValue.get()),
          static_cast<Node*>(pHeadImage.get()), pSelectedBack.get(), pYellowBack.get(),
          pGreenBack.get(), pMianfei.get(), pLuobo.get(), pZuanshi.get()})
        setShown(n, false);
    if (priceLabel) priceLabel->setVisible(false);
    setShown(pBack.get(), true);
    selected = false;
    // Reset before the range check, so setSelected does nothing for a filler row.
    entryRow = -1;
    if (row < 0 || row >= static_cast<int>(uc->fusionList.size())) return;

    entryRow = row;
    const UserContent::FusionEntry& e = uc->fusionList[static_cast<size_t>(row)];
    // The flag is set and not cleared here, because one unchanged row must not hide another row's
    // new score.
    if (FusionRules::raiseBest(uc->friendBestScores, e.uid, e.best)) uc->friendScoresChanged = true;
    kind = e.kind;
    offer = FusionRules::offerFor(FusionRules::bestOf(uc->friendBestScores, e.uid, e.best));

    if (pFName) {
        pFName->setString(e.name);
        pFName->setColor({195, 54, 25});
        pFName->setVisible(true);
    }
    if (pHeadImage) {
        // The longest name needs 10 + 11 + 4 characters and the closing zero, 26 in all, so 32 is
        // enough for any int.
        char head[32];
        std::snprintf(head, sizeof head, "FHandImage%d.png", e.head);
        if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(head))
            pHeadImage->setDisplayFrame(f);
        else
            log("fusion row: no picture %s", head);
        // Without a matching frame the picture from the layout stays and is shown.
        pHeadImage->setVisible(true);
    }
    if (pAddedLifeValue) {
        pAddedLifeValue->setString(percent(offer.lifeBonus));
        pAddedLifeValue->setVisible(true);
    }
    if (pAddedATKValue) {
        pAddedATKValue->setString(percent(offer.atkBonus));
        pAddedATKValue->setVisible(true);
    }
    const bool free = kind == FusionRules::kFree;
    setShown(pGreenBack.get(), free);
    setShown(pMianfei.get(), free);
    setShown(pYellowBack.get(), !free);
    setShown(pLuobo.get(), kind == FusionRules::kPayCarrots);
    setShown(pZuanshi.get(), kind == FusionRules::kPayDiamonds);
    if (!free) {
        // The label is made the first time a price is needed and reused after that; pNumber just
        // marks its place and stays hidden.
        if (!priceLabel)
            priceLabel = ui::digitsInPlaceOf(pNumber.get(), "Numbermoney.png", 12, 15, "0");
        ui::setNumber(priceLabel, FusionRules::priceOf(offer, kind));
        if (priceLabel) priceLabel->setVisible(true);
    }
}

void UIHetiTiao::setSelected(bool on) {
    // Exactly one of the two backs is asked to show, whichever way this goes.
    selected = on && entryRow >= 0;
    setShown(pSelectedBack.get(), selected);
    setShown(pBack.get(), !selected);
}
