/*
 * Runs the props shop before a battle. Each pick copies the profile into a cart, lets `HubRules`
 * change the copy and writes it back in memory, so until the start the profile itself holds the
 * provisional counts and flags. Closing undoes these picks, while `pressStart` checks team and
 * stamina and passes to `setMyDate`, which stores the result. `setTiliAction` plays the departure
 * and ends in `onLeave`. `startPressed` divides the two phases: once it is up, touches are
 * swallowed and closing is refused.
 */
#include "hub/PropsMainMenuUI.h"

#include <cstdio>

#include "app/LayoutEffect.h"
#include "data/StaminaClock.h"
#include "data/StaminaTick.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "fusion/HetiView.h"
#include "roster/PetTeam.h"
#include "tasks/DailyTasks.h"
#include "ui/TiiActionUI.h"

using namespace engine;

namespace {

constexpr int kPulseTag = 81;

std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// Gives a pointer into the live profile, so a write through it counts at once; `kind` is not
// checked and must be 0 to 7.
int* propsField(int kind) { return &UserContent::usercontent()->field(kPropsFields[kind]); }

struct PropText {
    const char* name;
    const char* line1;
    const char* line2;
};
// What each kind does in the battle, as the battle's own offer panel words it.
constexpr PropText kPropTexts[HubRules::kPropKinds] = {
    {"超级炸弹", "在开局时获得一个超级炸弹！", "使用可以造成大范围的爆炸!"},
    {"彩色炸弹", "在开局时获得一个彩色炸弹！", "使用可以随机消除一种颜色!"},
    {"加血", "宠物血量低于50%时会出现该道具!", "使用后恢复宠物的生命值50%!"},
    {"神之庇佑", "前六次消除会出现神之庇佑!", "使用后可帮助宠物抵挡一次攻击!"},
    {"冲刺", "游戏开始前，宠物获得冲刺！", "秒杀若干怪物!"},
    {"超值礼包", "超级炸弹、彩色炸弹、加血和冲刺", "四种道具一起带入战斗!"},
    {"元素之力", "前六次消除会出现元素之力!", "10秒内提升方块攻击力!"},
    {"刷子", "在开局时使用一个刷子道具！", "刷子能统一每一列方块的颜色！"},
};

}  // namespace

bool PropsMainMenuUI::bindMembers(const std::string& name, Node* node) {
    for (int k = 0; k < HubRules::kPropKinds; ++k) {
        const auto i = static_cast<size_t>(k);
        if (panels::bindLayoutButton(name, numbered("pItem%d", k).c_str(), node, pItem[i]) ||
            bindLayoutMember(name, numbered("pNumber%d", k).c_str(), node, pNumber[i]) ||
            bindLayoutMember(name, numbered("pCarrot%d", k).c_str(), node, pCarrot[i]))
            return true;
    }
    return false;
}

HubRules::PropsCart PropsMainMenuUI::cartFromProfile() {
    const UserContent* uc = UserContent::usercontent();
    HubRules::PropsCart cart;
    for (int k = 0; k < HubRules::kPropKinds; ++k) {
        const auto i = static_cast<size_t>(k);
        cart.counts[i] = *propsField(k);
        cart.selected[i] = uc->battleProps[i];
    }
    cart.carrots = uc->GameGold;
    return cart;
}

// Changes the profile in memory only, with no store call. A bought prop stands at -1 here until it
// is dropped again or `setMyDate` settles it.
void PropsMainMenuUI::cartToProfile(const HubRules::PropsCart& cart) {
    UserContent* uc = UserContent::usercontent();
    for (int k = 0; k < HubRules::kPropKinds; ++k) {
        const auto i = static_cast<size_t>(k);
        *propsField(k) = cart.counts[i];
        uc->battleProps[i] = cart.selected[i];
    }
    uc->GameGold = cart.carrots;
}

void PropsMainMenuUI::initView() {
    UserContent* uc = UserContent::usercontent();
    if (uc->Props7 <= 0 && uc->Teaching <= 6) {
        // The tutorial always has one brush to show what props do.
        uc->Props7 = 1;
        uc->store(&UserContent::Props7);
    }
    pulseStart();
    for (int k = 0; k < HubRules::kPropKinds; ++k) {
        const auto i = static_cast<size_t>(k);
        numbers[i] = ui::digitsInPlaceOf(pNumber[i].get(), "Numberjiesuan.png", 11, 13, "0");
    }
    stamina.attach(pTiliNumber.get(), pTiliTime.get());
    showInfo(-1);
    setPropsNumber();
    setTiliImage();
}

void PropsMainMenuUI::pulseStart() {
    // The tag marks a running pulse, so a second call cannot stack another one on the button.
    if (!pStart || pStart->getActionByTag(kPulseTag)) return;
    Action* pulse = RepeatForever::create(
        Sequence::create(ScaleTo::create(0.4f, 1.05f, 0.95f), ScaleTo::create(0.5f, 1.0f)));
    pulse->setTag(kPulseTag);
    pStart->runAction(pulse);
}

void PropsMainMenuUI::setPropsNumber() {
    const UserContent* uc = UserContent::usercontent();
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    for (int k = 0; k < HubRules::kPropKinds; ++k) {
        const auto i = static_cast<size_t>(k);
        const int count = *propsField(k);
        // Kinds 0 to 5 show their price once none is left, which includes the -1 of a bought one:
        // kind 0 at -1 reads 2000. Kinds 6 and 7 are not sold here and show the count.
        const bool showPrice = k < 6 && count <= 0;
        ui::setNumber(numbers[i], showPrice ? HubRules::propPrice(k) : count);
        if (pCarrot[i]) pCarrot[i]->setVisible(showPrice);
        if (pItem[i]) {
            if (SpriteFrame* f = frames->getSpriteFrameByName(uc->battleProps[i] ? "DJshop1.png"
                                                                                 : "DJshop2.png"))
                pItem[i]->setDisplayFrame(f);
        }
    }
}

void PropsMainMenuUI::showInfo(int kind) {
    const bool known = kind >= 0 && kind < HubRules::kPropKinds;
    const PropText& t =
        known ? kPropTexts[kind] : PropText{"选择道具", "点击道具即可带入战斗", "再次点击可以取消"};
    if (pInfoName) pInfoName->setString(t.name);
    if (pInfoLine1) pInfoLine1->setString(t.line1);
    if (pInfoLine2) pInfoLine2->setString(t.line2);
}

void PropsMainMenuUI::setTiliImage() {
    // Only the hub's main panel counts the clock; this one follows it.
    stamina.showAndFollow(this, [this] { getTimeNumber(); });
}

void PropsMainMenuUI::getTimeNumber(float) {
    const UserContent* uc = UserContent::usercontent();
    if (uc->tiliTime <= 0 || uc->Life >= StaminaClock::kRefillCap)
        setTiliImage();
    else
        stamina.showCountdown(uc->tiliTime);
}

// The rules work on a copy, so a refused touch leaves the profile as it was. With 2500 carrots and
// no super bomb, a first touch on kind 0 leaves 500 carrots and count -1, and a second brings back
// 2500 and 0.
void PropsMainMenuUI::touchItem(int kind) {
    if (kind < 0 || kind >= HubRules::kPropKinds) return;
    selectedItem = kind;
    showInfo(kind);
    HubRules::PropsCart cart = cartFromProfile();
    const int before = cart.carrots;
    switch (HubRules::touchProp(cart, kind)) {
        case HubRules::Touch::Selected:
        case HubRules::Touch::Deselected:
            cartToProfile(cart);
            // The argument tells a gain from a loss. Swapping bought kinds 0 and 4 for the bundle
            // refunds 2000 + 3000 against a price of 5000, so the carrots stay equal and no call
            // is made.
            if (onCarrotsChanged && cart.carrots != before) onCarrotsChanged(cart.carrots > before);
            setPropsNumber();
            break;
        case HubRules::Touch::NeedCarrots:
            if (onNeedCarrots) onNeedCarrots();
            break;
        case HubRules::Touch::NeedOwned:
            if (onNeedOwned) onNeedOwned();
            break;
        case HubRules::Touch::Ignored:
            break;
    }
}

void PropsMainMenuUI::undoSelections() {
    HubRules::PropsCart cart = cartFromProfile();
    const int before = cart.carrots;
    HubRules::undoAll(cart);
    cartToProfile(cart);
    UserContent::usercontent()->battleProps.fill(false);
    if (onCarrotsChanged && cart.carrots != before) onCarrotsChanged(cart.carrots > before);
    setPropsNumber();
}

void PropsMainMenuUI::closeShop() {
    // After the start a bought prop stands at 0 with its flag still up; undoing then would raise
    // it to 1 and give the prop away.
    if (startPressed || isClosing()) return;
    undoSelections();
    requestClose();
}

// The team check comes before stamina, and `teachMode` 1 skips only the first. A refusal leaves
// `startPressed` down, so the player can put the cause right and press again.
void PropsMainMenuUI::pressStart() {
    if (startPressed) return;
    UserContent* uc = UserContent::usercontent();
    uc->updateJson();
    // A battle with no pet is not fought: it takes nothing, and the player hears why. The
    // tutorial's battle is fought without pets.
    const RosterRules::Slots team = PetTeam::shown();
    if (HubRules::teamIsEmpty(team[0], team[1], team[2]) && uc->teachMode != 1) {
        if (onEmptyTeam) onEmptyTeam();
        return;
    }
    if (!StaminaTick::canStartBattle(uc->Life, uc->Teaching)) {
        if (onNeedStamina) onNeedStamina();
        return;
    }
    startPressed = true;
    setMyDate();
}

void PropsMainMenuUI::setMyDate() {
    UserContent* uc = UserContent::usercontent();
    const HubRules::PropsCart cart = cartFromProfile();
    for (int k = 0; k < HubRules::kPropKinds; ++k) {
        // A kind picked and dropped again is back at its old count, so only chosen ones need
        // storing. An owned stock of 3 is saved as 2, a bought one at -1 as 0.
        if (!cart.selected[static_cast<size_t>(k)]) continue;
        // A bought one leaves the stock at 0; the battle takes it from the flag.
        *propsField(k) = HubRules::countToStore(cart, k);
        uc->store(kPropsFields[k]);
    }
    HetiView::useFreeFriend();
    uc->store(&UserContent::GameGold);
    uc->store(&UserContent::Diamond);
    uc->add(&UserContent::round, 1);
    DailyTasks::count(DailyTasks::kBattles);
    StaminaTick::spendOnProfile(*uc);
    if (onPaid) onPaid(pStart ? ui::worldCentre(pStart.get()) : Vec2(160, 40));
}

void PropsMainMenuUI::setTiliAction(const Vec2& target) {
    Sprite* icon = Sprite::create("UITY7.png");
    if (icon) {
        const Vec2 from = pTiliIcon ? ui::worldCentre(pTiliIcon.get()) : Vec2(60, 300);
        // Both ends of the flight are world positions and the icon is a child of this panel, so
        // each is converted to the panel's space.
        icon->setPosition(convertToNodeSpace(from));
        addChild(icon, 30);
        icon->runAction(
            Sequence::create(Spawn::create(MoveTo::create(1.0f, convertToNodeSpace(target)),
                                           RotateBy::create(1.0f, 360)),
                             ScaleTo::create(0.2f, 0.0f)));
    }
    // Holds the icon until the callback at 2.2 s, so it still exists there even if something else
    // detached it. The sequence runs without a picture too: the burst at 1.2 s, when the icon has
    // shrunk away, `leaveStep` 1 at 2.2 s and `onLeave` at 2.3 s.
    RefPtr<Sprite> flying(icon);
    runAction(Sequence::create(DelayTime::create(1.2f), CallFunc::create([this] {
                                   // The burst of spent stamina over the start button; it takes
                                   // itself away.
                                   if (!pStart || !pStart->getParent()) return;
                                   if (TiiActionUI* burst = LayoutEffect::load<TiiActionUI>(
                                           "UIpilaodonghua.ccbi", "TiiActionUI")) {
                                       // The burst joins the start button's own parent, so the
                                       // button's position can be used unconverted.
                                       burst->setPosition(pStart->getPosition());
                                       pStart->getParent()->addChild(burst, 11);
                                   }
                               }),
                               DelayTime::create(1.0f), CallFunc::create([this, flying] {
                                   if (flying) flying->removeFromParent(true);
                                   leaveStep = 1;
                               }),
                               DelayTime::create(0.1f), CallFunc::create([this] {
                                   leaveStep = 2;
                                   if (onLeave) onLeave();
                               })));
}

// Start and items act on the press, the exit button only on the release. Every branch returns
// true, so touches that hit nothing are claimed as well.
bool PropsMainMenuUI::onTouchBegan(Touch* touch) {
    pressedButton_ = nullptr;
    if (startPressed) return true;
    const Vec2 p = touch->getLocation();
    if (ui::touches(pStart.get(), p)) {
        // The pulse gives way to the press; it comes back when the battle did not start.
        pStart->stopActionByTag(kPulseTag);
        // Stopping the pulse midway can leave the button stretched, so its scale is reset before
        // the squash.
        pStart->setScale(1.0f);
        ui::squash(pStart.get(), ui::kPress, [this] {
            if (!startPressed) pulseStart();
        });
        pressStart();
        return true;
    }
    if (ui::touches(pExitView.get(), p)) {
        ui::squash(pExitView.get(), ui::kPress);
        pressedButton_ = pExitView.get();
        return true;
    }
    for (int k = 0; k < HubRules::kPropKinds; ++k) {
        Sprite* item = pItem[static_cast<size_t>(k)].get();
        if (!ui::touches(item, p)) continue;
        ui::squash(item, ui::kItem);
        touchItem(k);
        break;
    }
    return true;
}

void PropsMainMenuUI::onTouchEnded(Touch* touch) {
    Node* pressed = pressedButton_;
    pressedButton_ = nullptr;
    // The finger must lift on the same button, so sliding off it cancels the close.
    if (pressed && pressed == pExitView.get() && ui::touches(pressed, touch->getLocation()))
        closeShop();
}
