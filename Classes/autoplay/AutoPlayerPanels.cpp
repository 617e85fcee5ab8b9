// What the bot answers on each panel: it finds the open panel that takes touches, waits until
// it stands still, and presses the button a careful player would.
#include <cmath>

#include "app/LayoutPanel.h"
#include "app/MainMenuUI.h"
#include "autoplay/AutoPlayer.h"
#include "battle/GameLayer.h"
#include "battle/GamePropsNotify.h"
#include "data/UserContent.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "hub/HubRules.h"
#include "hub/PropsMainMenuUI.h"
#include "hub/StartMenuUI.h"
#include "roster/PetTeam.h"

using namespace engine;

namespace {

// Panels that are part of a screen rather than a question to answer: the battle's display and
// board frame, the hub's top bar, the tutorial bubble (the board goes first, see
// AutoPlayerBattle.cpp) and its guide.
constexpr const char* kNotDialogs[] = {"GameLayerMenuUI", "GameBoxLayerUI", "GameBackgroundUI",
                                       "PropsMenuUI",     "TeachViewUI",    "RenWuView",
                                       "GameTaskMenuUI"};
// Panels that hold the screen for a while and go by themselves: nothing to press, and nothing
// under them to play either.
constexpr const char* kPassingPanels[] = {"LoadDataUI", "LinkDataUI", "GameOverMenuUI",
                                          "JieshuView", "GameQiuUI",  "HetiActionLayer"};

// The one button that moves each plain panel on: close, OK, collect.
struct PlainAnswer {
    const char* panel;
    const char* button;
};
constexpr PlainAnswer kPlainAnswers[] = {
    {"GameBZView", "pToShopZuanshi"},
    {"NewPacksUI", "pExitPrtOpen"},
    {"GameJieSuan", "pOKButton"},
    {"GameUserLvUp", "pLingquButton"},
    {"GameDefeatNewEnemyUI", "pOKButton"},
    {"GameMaxNumber", "pOKButton"},
    {"ShareViewUI", "pExitButton"},  // after its share (AutoPlayerShare.cpp)
    {"BuzhuoTishi", "pQView"},       // a caught pet's notice shows only its OK
    {"UIPropsShopNotify", "pExitPrtOpen"},
    {"TileNoUpNotify", "pExitView"},
    {"TileYesUpNotify", "pExitView"},
    {"TishiNotify", "pExitView"},
    {"AboutView", "pExitView"},
    {"HelpView", "pExitView"},
    {"setViewUI", "pExitView"},
    {"TaskViewUI", "pTaskButton"},
};
// A panel the bot was not taught about gets the first of these it shows.
constexpr const char* kUsualButtons[] = {"pOKButton",     "pOkButton", "POKButton",
                                         "pLingquButton", "pExitView", "pExitPrtOpen",
                                         "pCloseButton"};
// An offer before the battle is taken only when it costs at most this many diamonds.
constexpr int kCheapOffer = 10;

bool listed(const std::string& name, const auto& list) {
    for (const char* n : list)
        if (name == n) return true;
    return false;
}

Node* usualButton(LayoutPanel* panel) {
    for (const char* name : kUsualButtons)
        if (Node* b = AutoPlayer::findNamed(panel, name)) return b;
    return nullptr;
}

const char* plainButton(const std::string& cls) {
    for (const PlainAnswer& a : kPlainAnswers)
        if (cls == a.panel) return a.button;
    return nullptr;
}

bool knownPanel(const std::string& cls) {
    return cls == "MainMenuUI" || cls == "StartMenuUI" || cls == "PropsMainMenuUI" ||
           cls == "TilibuzhuNotify" || cls == "GamePropsNotify" || cls == "GameOverTime" ||
           cls == "GamePause" || cls == "MenuQiandao" || cls == "BQPetView" || plainButton(cls) ||
           listed(cls, kPassingPanels) || AutoPlayer::isTaskGamePanel(cls);
}

void collectDialogs(Node* node, std::vector<LayoutPanel*>& out) {
    if (!node->isVisible()) return;
    if (auto* panel = dynamic_cast<LayoutPanel*>(node);
        panel && !panel->isClosing() && !listed(panel->getClassName(), kNotDialogs) &&
        (knownPanel(panel->getClassName()) || usualButton(panel)))
        out.push_back(panel);
    for (Node* child : node->getChildren()) collectDialogs(child, out);
}

int* propCount(UserContent* uc, int kind) {
    int* fields[] = {&uc->Props0, &uc->Props1, &uc->Props2, &uc->Props3,
                     &uc->Props4, &uc->Props5, &uc->Props6, &uc->Props7};
    return kind >= 0 && kind < HubRules::kPropKinds ? fields[kind] : nullptr;
}

// The shop's item the bot takes next: what it owns first, then the cheapest it can buy with
// half its carrot coins; at most two, and never one whose choice would drop another. -1: none.
int nextProp() {
    UserContent* uc = UserContent::usercontent();
    HubRules::PropsCart cart;
    int chosen = 0;
    for (int k = 0; k < HubRules::kPropKinds; ++k) {
        const auto i = static_cast<std::size_t>(k);
        cart.counts[i] = *propCount(uc, k);
        cart.selected[i] = uc->battleProps[i];
        chosen += cart.selected[i];
    }
    cart.carrots = uc->GameGold;
    if (chosen >= 2) return -1;
    int best = -1, bestPrice = 0;
    for (int k = 0; k < HubRules::kPropKinds; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (cart.selected[i]) continue;
        const bool owned = cart.counts[i] > 0;
        const int price = owned ? 0 : HubRules::propPrice(k);
        if (!owned && price * 2 > cart.carrots) continue;
        HubRules::PropsCart trial = cart;
        if (HubRules::touchProp(trial, k) != HubRules::Touch::Selected) continue;
        bool keepsOthers = true;
        for (std::size_t j = 0; j < trial.selected.size(); ++j)
            if (cart.selected[j] && !trial.selected[j]) keepsOthers = false;
        if (!keepsOthers) continue;
        if (best < 0 || price < bestPrice) {
            best = k;
            bestPrice = price;
        }
    }
    return best;
}

}  // namespace

Node* AutoPlayer::findNamed(Node* root, const char* name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->getName() == name) return root;
    for (Node* child : root->getChildren())
        if (Node* n = findNamed(child, name)) return n;
    return nullptr;
}

LayoutPanel* AutoPlayer::topPanel() const {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    std::vector<LayoutPanel*> open;
    collectDialogs(scene, open);
    LayoutPanel* top = nullptr;
    // Lower priorities take the touch first; among equals the later one (drawn over) does. A
    // passing panel counts only when nothing else asks: the game-over menu stays up under
    // the settlement's panels.
    auto passing = [](const LayoutPanel* p) { return listed(p->getClassName(), kPassingPanels); };
    for (LayoutPanel* p : open) {
        const bool better =
            !top || (passing(top) && !passing(p)) ||
            (passing(top) == passing(p) && p->touchPriority() <= top->touchPriority());
        if (better) top = p;
    }
    return top;
}

bool AutoPlayer::panelSettled(LayoutPanel* panel) {
    const Vec2 at = panel->convertToWorldSpace(Vec2(0, 0));
    if (panel != settling_) {
        settling_ = panel;
        settlingAt_ = at;
        settledFrames_ = 0;
        return false;
    }
    // Sliding in or out: wait until it stands where it stopped one decision ago.
    const bool still =
        std::abs(at.x - settlingAt_.x) < 0.5f && std::abs(at.y - settlingAt_.y) < 0.5f;
    settlingAt_ = at;
    settledFrames_ = still ? settledFrames_ + 1 : 0;
    return settledFrames_ >= 1;
}

bool AutoPlayer::pressButton(Node* button) {
    if (!button || !button->isVisible() || !button->getParent()) return false;
    const Rect box = button->getBoundingBox();
    if (box.size.width <= 0 || box.size.height <= 0) return false;
    const Vec2 centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    tap(button->getParent()->convertToWorldSpace(centre));
    return true;
}

bool AutoPlayer::answerPanel(LayoutPanel* panel) {
    if (!panelSettled(panel)) return true;
    if (const std::optional<bool> wheel = answerLuckyWheel(panel)) return *wheel;
    const std::string cls = panel->getClassName();
    UserContent* uc = UserContent::usercontent();

    if (cls == "MainMenuUI") {
        auto* menu = static_cast<MainMenuUI*>(panel);
        return !menu->startPressed && pressButton(menu->startButton);
    }
    if (cls == "StartMenuUI") {
        auto* start = static_cast<StartMenuUI*>(panel);
        if (!start->touchReady || static_cast<int>(records_.size()) >= wanted_) return false;
        return pressButton(start->pStart.get());
    }
    if (cls == "PropsMainMenuUI") return answerPropsShop(panel);
    if (cls == "HetiView") return answerFusion(panel);
    if (cls == "MenuQiandao" || cls == "BQPetView") return answerSignIn(panel);
    if (cls == "TilibuzhuNotify") {
        // No stamina for another battle: close the notice and stop playing.
        log("autoplay: no stamina left for a battle");
        outOfStamina_ = true;
        return pressButton(findNamed(panel, "pExitView"));
    }
    const RosterRules::Slots team = PetTeam::shown();
    if (cls == "TishiNotify" && HubRules::teamIsEmpty(team[0], team[1], team[2]) &&
        panel->getParent() && panel->getParent()->getClassName() == "PropsMenu") {
        // The props shop refused to start: no pet to fight with. Close the notice and stop.
        log("autoplay: no pet in the team for a battle");
        noTeam_ = true;
        return pressButton(findNamed(panel, "pExitView"));
    }
    if (cls == "GamePropsNotify") {
        const int price = static_cast<GamePropsNotify*>(panel)->price;
        const bool take = price <= kCheapOffer && uc->Diamond >= price;
        return pressButton(findNamed(panel, take ? "pOKButton" : "pExitView"));
    }
    if (cls == "GameOverTime") {
        const bool revive = uc->Diamond >= GameLayer::kRevivePrice;
        return pressButton(findNamed(panel, revive ? "pOkButton" : "pExitView"));
    }
    if (answerTaskGamePanel(panel)) return true;
    if (cls == "GamePause")
        return pressButton(findNamed(panel, leaving_ ? "pGoMenu" : "POKButton"));
    if (cls == "GameMaxNumber" || cls == "ShareViewUI") return answerShare(panel);
    if (listed(cls, kPassingPanels)) return true;
    if (const char* name = plainButton(cls)) return pressButton(findNamed(panel, name));
    return pressButton(usualButton(panel));
}

bool AutoPlayer::answerPropsShop(LayoutPanel* panel) {
    auto* shop = static_cast<PropsMainMenuUI*>(panel);
    if (shop->startPressed) return false;
    if (shopVisit_ != panel) {
        shopVisit_ = panel;
        shopTaps_ = 0;
    }
    // A few taps at most, so a choice the shop keeps refusing cannot hold the bot here.
    if (shopTaps_ < 4) {
        const int kind = nextProp();
        if (kind >= 0) {
            ++shopTaps_;
            return pressButton(shop->pItem[static_cast<std::size_t>(kind)].get());
        }
    }
    return pressButton(shop->pStart.get());
}
