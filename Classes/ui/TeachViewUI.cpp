/*
 * Looks up the lesson's line by tutorial mode and step, and drives the hand that points at things.
 * `initView` reads both numbers from the profile and ends with the hand hidden, so a hand
 * animation has to be started after it. `ShouAction` and `ShouPath` each call `hideShou` first, so
 * one replaces the other instead of running beside it. A touch on the bubble is handed to the
 * host's callback, whose answer decides whether it is kept.
 */
#include "ui/TeachViewUI.h"

#include <array>

#include "data/UserContent.h"
#include "engine/Actions.h"
#include "ui/RenWuView.h"

using namespace engine;

namespace {

// Shared by both hand animations, so `hideShou` can stop whichever one runs without knowing which
// it is.
constexpr int kHandActionTag = 0x7e01;

// One list per tutorial mode, indexed by step.
const std::vector<std::string> kBattleTexts = {
    "30秒就会学会的超简单教程哦~",
    "连接3块颜色相同的星星会消除",
    "3块以上会获得萝卜哦，消除7块会出现一颗炸弹！",
    "请点击这个炸弹！",
    "酷！消除更多星星会有更多的惊喜哦~",
    "怪物会随机使星星改变颜色,要小心应对哦！",
    "糟糕，它改变了你的星星,你要重新考虑一下如何对付它了！",
    "通过消除星星可以填充右上角的能量条哦~，蓄满时你会获得一个彩色炸弹",
    "哈！怪物被打败了！不过新的怪物又来了，先回去准备一下再对付他吧。",
};
const std::vector<std::string> kTileAttackTexts = {"点击这里能够提升星星的攻击力哦~", ""};
// A line's position is its step number: adding or removing one in the middle moves each later text
// to another step.
const std::vector<std::string> kPetTexts = {
    "这里能够召集宠物，宠物能够大大的提升战斗力哦！",
    "超级宠物都在这里等待它的主人哦！到底谁能够获得它们呢？",
    "",
    "把新的宠物更换上吧！",
    "",
    "宠物是你的好帮手,但宠物如果战败，游戏就结束了,所以快把宠物变得更加强大吧~",
    "抽到原有宠物就可以升级哦~",
    "现在我们再次进行对战，会有很大不同哦！",
};
const std::vector<std::string> kPropsTexts = {
    "请点击这里开始新的游戏！",
    "这里是道具商店，点击即可购买道具哦~",
    "去游戏中看看道具的作用吧！",
    "每个怪物都可以捉来当宠物哦~",
    "捕捉来的宠物同样可以在宠物商店中进行升级",
    "",
    "OYEAH~,捕捉成功！！",
    "等战斗结束就去看看你新捕捉的宠物吧！",
};
const std::vector<std::string> kCapturedPetTexts = {
    "在宠物商店可查看捕捉的宠物哦~，也能像普通宠物一样召唤升级",
    "换上新捕捉的宠物，从而提升战斗力~",
    "点击它看看会出现什么呢？",
    "",
    "",
    "快带着你的宠物们去战斗吧！",
};

}  // namespace

// The mode picks the list and the step indexes it: mode 5, step 1 gives the props shop line. Mode
// 2 has no list.
std::string TeachViewUI::textFor(int mode, int step) {
    const std::vector<std::string>* list = nullptr;
    switch (mode) {
        case 1:
            list = &kBattleTexts;
            break;
        case 3:
            list = &kTileAttackTexts;
            break;
        case 4:
            list = &kPetTexts;
            break;
        case 5:
            list = &kPropsTexts;
            break;
        case 6:
            list = &kCapturedPetTexts;
            break;
        default:
            return {};
    }
    // Checked while still signed, since a negative step would turn into a huge index in the cast
    // below.
    if (step < 0 || step >= static_cast<int>(list->size())) return {};
    return (*list)[static_cast<size_t>(step)];
}

void TeachViewUI::initView() {
    const UserContent* uc = UserContent::usercontent();
    if (pTTF) pTTF->setString(textFor(uc->teachMode, uc->teachStep));
    // Later calls change only the text and keep the character. If loading failed, `renwu` is still
    // null and the next call tries again.
    if (!renwu && renwuPoint) {
        renwu = LayoutEffect::load<RenWuView>("JIAOXUEDONGHUA.ccbi", "RenWuView");
        if (renwu) {
            renwu->setPosition(Vec2(0, 0));
            renwuPoint->addChild(renwu, 1);
        }
    }
    hideShou();
}

void TeachViewUI::hideShou() {
    if (pShouzhi) {
        pShouzhi->stopActionByTag(kHandActionTag);
        pShouzhi->setVisible(false);
    }
    if (pTouch) pTouch->setVisible(false);
}

void TeachViewUI::ShouAction(const Vec2& point) {
    hideShou();
    if (!pShouzhi) return;
    pShouzhi->setPosition(point);
    pShouzhi->setVisible(true);
    // The two moves are relative and cancel out (-10, then +10), so the hand does not drift
    // however often the cycle repeats.
    Action* tap = RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(0, -10)), DelayTime::create(0.2f),
                         MoveBy::create(0.2f, Vec2(0, 10)), DelayTime::create(0.2f)));
    tap->setTag(kHandActionTag);
    pShouzhi->runAction(tap);
}

void TeachViewUI::ShouPath(const std::vector<Vec2>& points) {
    hideShou();
    if (!pShouzhi || points.empty()) return;
    pShouzhi->setPosition(points.front());
    pShouzhi->setVisible(true);
    // The callbacks below hold this counted reference, so the hint node outlives the action that
    // toggles it.
    RefPtr<Node> hint = pTouch;
    auto showHint = [hint](bool on) {
        return CallFunc::create([hint, on] {
            if (hint) hint->setVisible(on);
        });
    };
    std::vector<FiniteTimeAction*> cycle = {DelayTime::create(0.5f), showHint(true)};
    // Starts at 1 because the hand already stands on the first point. Three points make two
    // slides, so a cycle lasts 0.5 + 2 x 0.72 = 1.94 s.
    for (size_t i = 1; i < points.size(); ++i) cycle.push_back(MoveTo::create(0.72f, points[i]));
    cycle.push_back(showHint(false));
    cycle.push_back(Place::create(points.front()));
    Action* draw = RepeatForever::create(Sequence::create(cycle));
    draw->setTag(kHandActionTag);
    pShouzhi->runAction(draw);
}

bool TeachViewUI::onTouchBegan(Touch* touch) {
    if (isClosing() || !onTouched || !hit(pBackImage.get(), touch)) return false;
    return onTouched();
}
