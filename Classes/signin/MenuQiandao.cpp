/*
 * Draws the sign-in calendar from the stored day flags and carries out the two claims, today's
 * reward and the priced make-up of missed days. initView is the redraw: it decorates the cells
 * once, then sets tints, price, stamps, the player's face and today's ring from UserContent. A
 * claim goes through SignIn first; when that is done, a box shows what was given, initView runs
 * again and onGranted is called last. Buttons act on release, while an unclaimed day previews its
 * rewards as soon as it is touched.
 */
#include "signin/MenuQiandao.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "signin/QDPropsView.h"
#include "signin/SignIn.h"
#include "ui/Widgets.h"

using namespace engine;

namespace {

// decorateCells gives the parts these tags and initView finds them again by tag to grey or hide
// them.
constexpr int kPrizeTag = 301;  // the prize icon and amount a cell shows until it is claimed
constexpr int kAmountTag = 302;
constexpr Color3B kMissed{180, 180, 180};
constexpr Color3B kWhite{255, 255, 255};

// The reward a cell shows: the rarest the day gives (the pet, element power, stamina, the
// brush, carrot coins).
int headlineType(const SignInRules::Rewards& rewards) {
    int best = 0;
    for (const SignInRules::Reward& r : rewards) best = std::max(best, r.type);
    return best;
}

int carrotsOf(const SignInRules::Rewards& rewards) {
    for (const SignInRules::Reward& r : rewards)
        if (r.type == SignInRules::kCarrots) return r.amount;
    return 0;
}

void fitInto(Node* n, float side) {
    const Size s = n->getContentSize();
    const float longest = std::max(s.width, s.height);
    if (longest > 0) n->setScale(side / longest);
}

}  // namespace

bool MenuQiandao::bindMembers(const std::string& name, Node* node) {
    for (int i = 0; i < SignInRules::kDays; ++i) {
        // The layout counts from 1 and the array from 0: "pbutton1" goes to index 0.
        const std::string expected = "pbutton" + std::to_string(i + 1);
        if (bindLayoutMember(name, expected.c_str(), node, pbutton[static_cast<size_t>(i)]))
            return true;
    }
    return false;
}

void MenuQiandao::decorateCells() {
    // initView runs again after each claim; without this guard every cell would collect a second
    // set of labels and icons.
    if (decorated_) return;
    decorated_ = true;
    for (int i = 0; i < SignInRules::kDays; ++i) {
        Sprite* cell = pbutton[static_cast<size_t>(i)].get();
        if (!cell) continue;
        const Size cs = cell->getContentSize();
        char label[16];
        std::snprintf(label, sizeof label, "第%d天", i + 1);
        if (LabelTTF* day = LabelTTF::create(label, "Arial-BoldMT", 8)) {
            day->setColor(Color3B(122, 74, 42));
            day->setPosition(cs.width / 2, cs.height - 6);
            cell->addChild(day, 3);
        }
        const SignInRules::Rewards rewards = SignInRules::rewardsOf(i);
        if (Sprite* icon = Sprite::create(QDPropsView::iconFor(headlineType(rewards)))) {
            fitInto(icon, 20);
            icon->setPosition(cs.width / 2, cs.height / 2);
            cell->addChild(icon, 2, kPrizeTag);
        }
        if (LabelAtlas* amount = LabelAtlas::create(std::to_string(carrotsOf(rewards)),
                                                    "Numberxiaozi.png", 8, 9, '0')) {
            amount->setAnchorPoint(Vec2(0.5f, 0));
            amount->setPosition(cs.width / 2, 2);
            cell->addChild(amount, 2, kAmountTag);
        }
    }
    // The "0" is only a start value: initView writes the price at every redraw.
    priceLabel = ui::digitsInPlaceOf(pbuqianNumber.get(), "Numbermoney.png", 12, 15, "0");
}

void MenuQiandao::initView(int n) {
    const UserContent* uc = UserContent::usercontent();
    decorateCells();
    // The clamp keeps today a valid index for the cells and day flags below.
    today = std::clamp(n, 0, SignInRules::kDays - 1);
    todayRewards = SignInRules::rewardsOf(today);

    // Whitens every cell first, so a day no longer missed loses its grey; the loop further down
    // greys only those still missed.
    for (auto& cell : pbutton)
        if (cell) cell->setColor(kWhite);

    const SignInRules::MakeUp m = SignInRules::makeUp(today, uc->day);
    missedDays = m.missed;
    // A make-up done keeps its group, faded, with the price it cost.
    if (!makeUpDone) {
        makeUpPrice = m.price;
        makeUpBundle = m.bundle;
    }
    for (int d : missedDays) {
        Sprite* cell = pbutton[static_cast<size_t>(d)].get();
        if (!cell) continue;
        cell->setColor(kMissed);
        for (int tag : {kPrizeTag, kAmountTag})
            if (Node* part = cell->getChildByTag(tag)) part->setColor(kMissed);
    }

    if (pDayinfo) {
        char info[64];
        // Today counts as a remaining day: index 0 shows the full kDays and the last day shows 1.
        std::snprintf(info, sizeof info, "%d天后清空签到信息！", SignInRules::kDays - today);
        pDayinfo->setString(info);
    }
    ui::setNumber(priceLabel, makeUpPrice);

    Node* lastClaimed = nullptr;
    // Runs in day order, so lastClaimed ends as the latest claimed day, where the player's face is
    // placed.
    for (int i = 0; i < SignInRules::kDays; ++i) {
        Sprite* cell = pbutton[static_cast<size_t>(i)].get();
        if (!cell || !uc->day[static_cast<size_t>(i)]) continue;
        cell->setDisplayFrameWithName(i == 2 || i == 4 ? "QDhuang.png" : "QDhuangyuan.png");
        // The stamp says it: a claimed day shows no prize any more.
        for (int tag : {kPrizeTag, kAmountTag})
            if (Node* part = cell->getChildByTag(tag)) part->setVisible(false);
        lastClaimed = cell;
    }
    if (auto* face = dynamic_cast<Sprite*>(puserFace.get()))
        face->setDisplayFrameWithName("FHandImage" + std::to_string(uc->headImg) + ".png");
    if (puserFace) {
        puserFace->setVisible(lastClaimed != nullptr);
        // Positions are relative to the parent, so the cell's position is only copied when both
        // nodes share one.
        if (lastClaimed && lastClaimed->getParent() == puserFace->getParent())
            puserFace->setPosition(lastClaimed->getPosition() + Vec2(14, -12));
    }

    // Today's cell wears a ring while it can still be claimed.
    const bool claimable = !uc->isQD && !uc->day[static_cast<size_t>(today)];
    Sprite* todayCell = pbutton[static_cast<size_t>(today)].get();
    // The ring is created once and moved on later redraws. It joins the cell's parent, so the
    // cell's position can be used for it unchanged.
    if (!todayRing_ && todayCell && todayCell->getParent()) {
        if (Sprite* ring = Sprite::create("UITYxuanzhong.png")) {
            fitInto(ring, 48);
            // ScaleTo takes absolute scales, so the pulse must start from the fitted one: a 96
            // wide ring gets 0.5 and swings between 0.54 and 0.5.
            const float s = ring->getScaleX();
            ring->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.5f, s * 1.08f), ScaleTo::create(0.5f, s))));
            todayCell->getParent()->addChild(ring, todayCell->getLocalZOrder() + 1);
            todayRing_ = ring;
        }
    }
    if (todayRing_ && todayCell) {
        todayRing_->setPosition(todayCell->getPosition());
        todayRing_->setVisible(claimable);
    }

    if (pOKButton) pOKButton->setVisible(claimable);
    if (pLingqu) pLingqu->setVisible(claimable);
    // Still true after a make-up, because the price paid is kept; the faded group therefore stays
    // in view.
    const bool group = makeUpPrice > 0;
    for (Node* n : {pbuqianButton.get(), pBuqian.get(), pZhuanshi.get(), buqianHint.get()})
        if (n) n->setVisible(group);
    if (priceLabel) priceLabel->setVisible(group);
}

// Places a reward box next to a node, in one of two forms. With leftOf it is the claim box, which
// removes itself after a second; otherwise it is a preview below the node, which stays until the
// next preview replaces it.
void MenuQiandao::showBox(const SignInRules::Rewards& rewards, const std::string& heading,
                          const Node* beside, bool leftOf) {
    if (!beside || !beside->getParent()) return;
    const int kind = leftOf ? 2 : SignInRules::previewKind(today);
    QDPropsView* box = QDPropsView::make(this, kind, rewards, heading);
    if (!box) return;
    // All placing is done in world coordinates and converted to the panel's own space at the end.
    // The height comes from boxHeight, not from the content size.
    const Rect at = ui::worldBox(beside);
    const Size win = Director::getInstance()->getWinSize();
    const Size s(box->getContentSize().width, box->boxHeight);
    Vec2 p = leftOf ? Vec2(at.getMinX() - s.width - 4, at.getMidY() - s.height / 2)
                    : Vec2(at.getMidX() - s.width / 2, at.getMinY() - s.height - 2);
    // Kept on screen: above the cell when there is no room below it.
    if (p.y < 2) p.y = at.getMaxY() + 2;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. A box 330 wide in a window of 320 would give -12, so 2 is used and the box starts
    // at the left edge.
    p.x = std::clamp(p.x, 2.0f, std::max(2.0f, win.width - s.width - 2));
    p.y = std::clamp(p.y, 2.0f, std::max(2.0f, win.height - s.height - 2));
    box->setPosition(convertToNodeSpace(p));
    if (leftOf) {
        box->runAction(Sequence::create(DelayTime::create(1.0f),
                                        CallFunc::create([box] { box->removeFromParent(true); })));
    } else {
        if (preview) preview->removeFromParent(true);
        preview = box;
    }
}

void MenuQiandao::previewDay(int day) {
    if (day < 0 || day >= SignInRules::kDays) return;
    const Sprite* cell = pbutton[static_cast<size_t>(day)].get();
    if (!cell) return;
    const int keep = today;
    today = day;  // the box's kind follows the day it shows
    showBox(SignInRules::rewardsOf(day), QDPropsView::previewHeading(day), cell, false);
    // Put back at once, since claimToday and makeUpMissed act on today.
    today = keep;
}

void MenuQiandao::claimToday() {
    // Any result but Done leaves the panel as it was.
    if (SignIn::claim(today) != SignIn::Result::Done) return;
    showBox(todayRewards, QDPropsView::kClaimHeading, pOKButton.get(), true);
    initView(today);
    // Taken: the claim button and its line fade away rather than vanish.
    for (Node* n : {pOKButton.get(), pLingqu.get()}) {
        if (!n) continue;
        // The redraw above hides both nodes once the day is claimed, so they must be shown again
        // for the fade to be seen; Hide then ends it.
        n->setVisible(true);
        n->runAction(Sequence::create(FadeTo::create(0.2f, 0), Hide::create()));
    }
    if (onGranted) onGranted();
}

void MenuQiandao::makeUpMissed() {
    // Stops a second make-up as well as one with nothing missed or no price.
    if (makeUpDone || missedDays.empty() || makeUpPrice <= 0) return;
    switch (SignIn::makeUp(today)) {
        case SignIn::Result::ShortOfDiamonds:
            // Too few diamonds leads to the shop, if a handler is set. makeUpDone stays false, so
            // the player can come back and try again.
            if (toDiamondShop) toDiamondShop();
            return;
        case SignIn::Result::Done:
            break;
        default:
            return;
    }
    // Must be set before initView: otherwise the redraw would replace the price and bundle with
    // values worked out from the new day flags.
    makeUpDone = true;
    showBox(makeUpBundle, QDPropsView::kClaimHeading, pbuqianButton.get(), true);
    initView(today);
    // Fades to 30 of 255 and not to 0, so the group remains faintly readable. The cast gives the
    // list a single element type.
    for (Node* n : {pbuqianButton.get(), pBuqian.get(), pZhuanshi.get(), buqianHint.get(),
                    static_cast<Node*>(priceLabel)})
        if (n) n->runAction(FadeTo::create(0.5f, 30));
    if (onGranted) onGranted();
}

bool MenuQiandao::onTouchBegan(Touch* touch) {
    if (isClosing()) return true;
    // The buttons come before the cells, so a touch that lands on a button never opens a preview.
    if (pressFirst({pExitButton.get(), pOKButton.get(), pbuqianButton.get()}, touch)) return true;
    const UserContent* uc = UserContent::usercontent();
    for (int i = 0; i < SignInRules::kDays; ++i) {
        Sprite* cell = pbutton[static_cast<size_t>(i)].get();
        // Claimed days are passed over: their prize is hidden and they have no preview.
        if (!cell || uc->day[static_cast<size_t>(i)] || !hit(cell, touch)) continue;
        UserContent::usercontent()->setSpriteImage2(cell);
        previewDay(i);
        break;
    }
    return true;
}

void MenuQiandao::onTouchEnded(Touch* touch) {
    // Previews need nothing here, as they were opened when the touch began.
    Node* button = releasedButton(touch);
    if (!button) return;
    if (button == pExitButton.get())
        requestClose();
    else if (button == pOKButton.get())
        claimToday();
    else if (button == pbuqianButton.get())
        makeUpMissed();
}
