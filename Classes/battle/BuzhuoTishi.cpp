/*
 * Fills the capture notice and hands its two buttons over to the host. initView sets the picture
 * and name and, for a kind other than caught, the title and texts. A press is only noted; the
 * release picks onOK or onClose, and an unset callback does nothing.
 */
#include "battle/BuzhuoTishi.h"

#include "data/UserContent.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
void setText(Node* node, const char* text) {
    if (auto* label = dynamic_cast<LabelTTF*>(node)) label->setString(text);
}
}  // namespace

void BuzhuoTishi::initView(int noticeKind, int id) {
    kind = noticeKind;
    monsterId = id;
    if (id > 0) {
        if (auto* pic = dynamic_cast<Sprite*>(pTaskImage.get())) {
            pic->setSpriteFrame("PetIDNumber" + std::to_string(id) + ".png");
            // Taken from the Y scale instead of negating X, so a second call keeps the picture
            // mirrored: Y 1.5 gives X -1.5 each time.
            pic->setScaleX(-pic->getScaleY());  // facing the player, as on the field
        }
        for (const auto& e : UserContent::usercontent()->enemyList) {
            if (!e || e->id != id) continue;
            if (auto* label = dynamic_cast<LabelTTF*>(pPetName.get())) label->setString(e->name);
            break;
        }
    }
    if (kind == kCaught) {
        // The caught notice keeps the layout's own title and texts and drops the close button.
        if (pExitPrtOpen) pExitPrtOpen->setVisible(false);
        return;
    }
    if (pTaskImage) pTaskImage->setVisible(true);
    if (pPetName) pPetName->setVisible(true);
    if (auto* title = dynamic_cast<Sprite*>(pTitle.get())) title->setSpriteFrame("UITYtishi.png");
    setText(pString0.get(), "钻石不足！需要300个钻石！");
    setText(pString1.get(), "(点击确定，获得钻石)");
}

void BuzhuoTishi::hideOK() {
    if (pQView) pQView->setVisible(false);
}

bool BuzhuoTishi::onTouchBegan(Touch* touch) {
    pressFirst({pQView.get(), pExitPrtOpen.get()}, touch);
    return true;
}

void BuzhuoTishi::onTouchEnded(Touch* touch) {
    Node* button = releasedButton(touch);
    if (!button) return;
    // Copied: the host may close the notice, and clear these, from inside the call.
    std::function<void()> action = button == pQView.get() ? onOK : onClose;
    if (action) action();
}
