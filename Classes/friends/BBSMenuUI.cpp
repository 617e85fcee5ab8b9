/*
 * Loads the community menu, puts the player's head and two badges on it, and turns touches into
 * page openings. createMenu drives the setup: the layout reader hands over the animation manager
 * during loading, then initView adds the sprites. After that open_ decides what a touch can reach,
 * and pressed_ carries the node from touch begin to touch end. Badge visibility follows the
 * counters in LinkNewwork, read again at each setBadges call.
 */
#include "friends/BBSMenuUI.h"

#include <cstdio>

#include "app/GameState.h"
#include "app/PanelHost.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "online/LinkNewwork.h"
#include "online/ime.h"
#include "ui/Widgets.h"

using namespace engine;

BBSMenuUI* BBSMenuUI::createMenu() {
    LayoutPanel* loaded =
        panels::loadPanel(nullptr, "HYgongneng.ccbi", "BBSMenuUI", loaderFor<BBSMenuUI>());
    auto* menu = dynamic_cast<BBSMenuUI*>(loaded);
    // A layout whose root is another class is logged here; a failed load arrives as null and
    // returns without a second log.
    if (!menu) {
        if (loaded) panels::logNotAPanel("HYgongneng.ccbi", "BBSMenuUI");
        return nullptr;
    }
    menu->initView();
    return menu;
}

std::vector<std::string>& BBSMenuUI::pagesOpened() { return GameState::current.pagesOpened; }

void BBSMenuUI::onNodeLoaded(Node*, LayoutReader* reader) {
    animation_ = reader->getAnimationManager();
}

// The position in this array is the page number given to getUrl, so reordering it changes what
// each button opens: pXXButton at index 2 asks for page 2.
std::array<Node*, 7> BBSMenuUI::buttons() const {
    return {pGRZYButton.get(), pHYButton.get(),  pXXButton.get(), pPHButton.get(),
            pGDYXButton.get(), pDHMButton.get(), pHTButton.get()};
}

void BBSMenuUI::initView() {
    if (pBBSPoint) {
        char head[32];
        std::snprintf(head, sizeof head, "FHandImage%d.png", UserContent::usercontent()->headImg);
        if (Sprite* face = Sprite::createWithSpriteFrameName(head)) {
            const Size s = pBBSPoint->getContentSize();
            face->setPosition(s.width / 2, s.height / 2);
            face->setScale(0.7f);
            pBBSPoint->addChild(face, 1);
        }
    }
    auto badge = [](Node* on, float x, float y) -> Sprite* {
        if (!on) return nullptr;
        Sprite* b = Sprite::createWithSpriteFrameName("new0.png");
        if (!b) return nullptr;
        b->setPosition(x, y);
        b->setVisible(false);
        on->addChild(b, 5);
        return b;
    };
    // Either pointer may stay null when its node or the sprite frame is missing, so later uses
    // test it.
    handleBadge = badge(pBBSPoint.get(), 38, 38);
    messageBadge = badge(pXXButton.get(), 37, 37);
    setBadges();
}

// With no messages and two friend requests, only the handle's badge shows.
void BBSMenuUI::setBadges() {
    const LinkNewwork* net = LinkNewwork::link();
    if (handleBadge) handleBadge->setVisible(net->msgCount > 0 || net->applyCount > 0);
    if (messageBadge) messageBadge->setVisible(net->msgCount > 0);
}

void BBSMenuUI::fadeBadges(bool in) {
    for (Sprite* b : {handleBadge, messageBadge}) {
        if (!b || !b->isVisible()) continue;
        // Stopping the running fade keeps a quick open and close from having two fades work on the
        // same opacity.
        b->stopAllActions();
        b->runAction(in ? static_cast<Action*>(FadeIn::create(0.3f))
                        : static_cast<Action*>(FadeOut::create(0.3f)));
    }
}

void BBSMenuUI::open() {
    if (open_) return;
    open_ = true;
    if (animation_) animation_->runAnimationsForSequenceNamed("tanchu");
    fadeBadges(true);
}

void BBSMenuUI::close() {
    if (!open_) return;
    open_ = false;
    // "shouhui" hands over to the idle "putong" by itself (chained in the layout).
    if (animation_) animation_->runAnimationsForSequenceNamed("shouhui");
    fadeBadges(false);
}

bool BBSMenuUI::onTouchBegan(Touch* touch) {
    pressed_ = nullptr;
    if (!isVisible()) return false;
    if (hit(pBBSPoint.get(), touch)) {
        pressed_ = pBBSPoint.get();
        ui::squash(pressed_, ui::kPress);
        return true;
    }
    if (!open_) return false;  // closed, the menu is only its handle
    for (Node* b : buttons())
        if (hit(b, touch)) {
            pressed_ = b;
            ui::squash(b, ui::kPress);
            return true;
        }
    // A touch beside the buttons folds the menu; pressed_ is still null, so the matching
    // onTouchEnded does nothing.
    close();
    return true;
}

void BBSMenuUI::onTouchEnded(Touch* touch) {
    Node* b = pressed_;
    pressed_ = nullptr;
    // Releasing away from the pressed node cancels the press.
    if (!b || !hit(b, touch)) return;
    if (b == pBBSPoint.get()) {
        open_ ? close() : open();
        return;
    }
    const auto all = buttons();
    for (size_t page = 0; page < all.size(); ++page) {
        if (all[page] != b) continue;
        const std::string url = ime::newIme()->getUrl(static_cast<int>(page));
        // Without an address nothing is recorded and the menu stays open.
        if (url.empty()) return;
        pagesOpened().push_back(url);
        ime::showWebView(url);
        close();
        return;
    }
}
