/*
 * Builds the list of friends who can be fused into the next battle and lets the player hold one of
 * them at a price. initView fills the profile's fusionList first, and the table rows then read it
 * by index. A touch sends copies of the balances through FusionRules::touchRow and writes the
 * result back to the profile, so the price is gone from the balance while the choice stands.
 * Leaving gives that price back, while the start button keeps it and copies the offer into the
 * profile's fusion fields. fusionOn is set there and nowhere else here, and useFreeFriend depends
 * on it.
 */
#include "fusion/HetiView.h"

#include <algorithm>
#include <string>

#include "app/GameServices.h"
#include "app/PanelHost.h"
#include "data/SettingKeys.h"
#include "data/StaminaClock.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "friends/BBSMenuUI.h"
#include "friends/UIhaoyouTiao.h"
#include "fusion/UIHetiTiao.h"
#include "online/LinkNewwork.h"
#include "online/ime.h"

using namespace engine;

namespace {

// Marks the start button's pulse so that pulseStart can tell it is already running.
constexpr int kPulseTag = 82;
constexpr int kRowSound = 8;
constexpr float kTableX = 25, kTableY = 88.5f, kTallRaise = 44;
constexpr float kTableWidth = 270, kTableHeight = 275;
// A short list is filled up to this many rows; the extra ones have no entry behind them and ignore
// touches.
constexpr int kLeastRows = 6;

// Slot i of freeFriends is kept under key i, so reading, drawing and using up must go through both
// in the same order.
const char* const kFreeKeys[3] = {settingkeys::FreeFriend1, settingkeys::FreeFriend2,
                                  settingkeys::FreeFriend3};

bool tallScreen() { return Director::getInstance()->getWinSize().height > 500; }

}  // namespace

// The count takes in the player's own entry, which initHetiFriends skips, so a count of 1 still
// means no friend to fuse.
const char* HetiView::layoutFor(int friendCount) {
    return friendCount < 2 ? "UIhaoyouheti  wuhaoyou.ccbi" : "UIhaoyouheti.ccbi";
}

// ---- The list ----

void HetiView::initHetiFriends() {
    UserContent* uc = UserContent::usercontent();
    const LinkNewwork* net = LinkNewwork::link();
    Settings* s = services().settings;
    // The saved slots are read before the loop because kindFor compares each uid with them.
    // Without settings all three are 0, the value of an empty slot.
    for (size_t i = 0; i < 3; ++i) uc->freeFriends[i] = s ? s->getInt(kFreeKeys[i], 0) : 0;

    uc->fusionList.clear();
    for (int i = 0; i < net->friendCount; ++i) {
        const int uid = net->getFriendUid(i);
        // The player's own entry is left out; numberOfCellsInTableView takes one off the count for
        // the same reason.
        if (uid == net->uid) continue;
        UserContent::FusionEntry e;
        e.name = net->getFriendName(i);
        e.uid = uid;
        e.best = net->getFriendHscroe(i);
        e.head = net->getFriendHeadID(i);
        e.htTime = net->getFriendReTime(i);
        e.kind = FusionRules::kindFor(e.htTime, uid, uc->freeFriends);
        uc->fusionList.push_back(e);
    }
    // Without settings the list still stands with the kinds from kindFor, but no scores are read
    // and no draw is made.
    if (!s) return;

    const std::string info = s->getString(settingkeys::FriendInfo, "");
    if (!info.empty()) {
        uc->friendBestScores = FusionRules::parseFriendInfo(info);
        uc->friendScoresChanged = false;
    } else {
        // Nothing stored yet: the present scores become the first record, and reading the same
        // text back gives the map the form later openings will see.
        const std::string first = FusionRules::initialFriendInfo(uc->fusionList);
        s->setString(settingkeys::FriendInfo, first);
        uc->friendBestScores = FusionRules::parseFriendInfo(first);
    }

    const int64_t now = UserContent::currentTimeNow();
    // The time of the draw and the three slots it fills are written before the one flush below, so
    // they belong together. A change that stores one without the other would leave old free
    // friends under a new time.
    if (FusionRules::drawDue(s->getString(settingkeys::Random_LastTime, ""), now)) {
        s->setString(settingkeys::Random_LastTime, std::to_string(now));
        int candidates = 0;
        // Each comparison adds 0 or 1, so this counts the friends whose htTime is -1, those not
        // fused today. The number must agree with the entries applyTokens hands tokens to.
        for (const auto& e : uc->fusionList) candidates += e.htTime == -1;
        const std::vector<bool> tokens =
            FusionRules::drawTokens(candidates, GameServices::random());
        // Besides returning the slots, this rewrites the kinds set in the loop above, so it has to
        // run before any row is built from the list.
        uc->freeFriends = FusionRules::applyTokens(uc->fusionList, tokens);
        // All three keys are written, zeros too, so that a friend from the draw before does not
        // stay free.
        for (size_t i = 0; i < 3; ++i) s->setInt(kFreeKeys[i], uc->freeFriends[i]);
    }
    s->flush();
}

// Writes the whole map, not just the raised scores, and clears the flag that exitView and
// startPreparation test before saving.
void HetiView::saveFScore() {
    UserContent* uc = UserContent::usercontent();
    if (Settings* s = services().settings) {
        s->setString(settingkeys::FriendInfo, FusionRules::writeFriendInfo(uc->friendBestScores));
        s->flush();
    }
    uc->friendScoresChanged = false;
}

void HetiView::useFreeFriend() {
    UserContent* uc = UserContent::usercontent();
    // A uid of 0 stands for no friend and also for an empty slot, so it is turned away before the
    // comparison. A friend who was paid for matches no slot and changes nothing.
    if (!uc->fusionOn || uc->fusionFriendUid == 0) return;
    Settings* s = services().settings;
    for (size_t i = 0; i < 3; ++i) {
        if (uc->freeFriends[i] != uc->fusionFriendUid) continue;
        uc->freeFriends[i] = 0;
        if (s) s->setInt(kFreeKeys[i], 0);
    }
    if (s) s->flush();
}

// ---- The panel ----

void HetiView::initView() {
    UserContent* uc = UserContent::usercontent();
    // Taken before any choice can lower the balances.
    openingDiamonds = uc->Diamond;
    openingCarrots = uc->GameGold;
    selectedFusionRow = -1;
    choice_ = {};
    initHetiFriends();
    pulseStart();
    stamina.attach(pTiliNumber.get(), pTimeNumber.get());
    setTiliImage();
    // With no friend there is no table and table_ stays null, which rowAt and showSelection allow
    // for.
    if (LinkNewwork::link()->friendCount >= 2) buildTable();
}

void HetiView::pulseStart() {
    if (!pShopStart || pShopStart->getActionByTag(kPulseTag)) return;
    // One round lasts 0.9 seconds: 0.4 to stretch and 0.5 to return to normal size.
    Action* pulse = RepeatForever::create(
        Sequence::create(ScaleTo::create(0.4f, 1.05f, 0.95f), ScaleTo::create(0.5f, 1.0f)));
    pulse->setTag(kPulseTag);
    pShopStart->runAction(pulse);
}

void HetiView::setTiliImage() {
    // The start panel under this one counts the clock; this display follows it.
    stamina.showAndFollow(this, [this] { getTimeNumber(); });
}

void HetiView::getTimeNumber(float) {
    const UserContent* uc = UserContent::usercontent();
    // With no time left to count, or stamina at the refill cap, the whole display is refreshed;
    // otherwise just the countdown changes.
    if (uc->tiliTime <= 0 || uc->Life >= StaminaClock::kRefillCap)
        setTiliImage();
    else
        stamina.showCountdown(uc->tiliTime);
}

void HetiView::buildTable() {
    table_ = TableView::create(this, Size(kTableWidth, kTableHeight));
    if (!table_) return;
    table_->setDirection(ScrollView::Direction::Vertical);
    table_->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    table_->setDelegate(this);
    // On a tall screen the table sits at 88.5 + 44 = 132.5.
    table_->setPosition(kTableX, kTableY + (tallScreen() ? kTallRaise : 0));
    // Lower numbers are asked first, so the table at -8 gets a touch before the panel at -7.
    table_->setTouchPriority(kTableTouchPriority);
    addChild(table_, 2);
    table_->reloadData();
}

Size HetiView::cellSizeForTable(TableView*) { return {kTableWidth, kRowHeight}; }

int HetiView::numberOfCellsInTableView(TableView*) {
    // A count of 3 means two friends and still gives six rows, four of them blank; a count of 10
    // gives nine.
    return std::max(kLeastRows, LinkNewwork::link()->friendCount - 1);
}

TableViewCell* HetiView::tableCellAtIndex(TableView* table, int idx) {
    TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = TableViewCell::create();
    // A reused cell still holds the row of its former index. It has to go, or rowAt could find it
    // under the same tag.
    if (Node* old = cell->getChildByTag(kRowTag)) old->removeFromParent(true);
    LayoutPanel* loaded =
        panels::loadPanel(this, "UIhaoyouhetitiao.ccbi", "UIHetiTiao", loaderFor<UIHetiTiao>());
    if (auto* row = dynamic_cast<UIHetiTiao*>(loaded)) {
        // The order matters: initView clears the selection and sets entryRow, which setSelected
        // needs.
        row->initView(idx);
        // A recycled cell shows the choice only on the row that holds it.
        row->setSelected(idx == selectedFusionRow);
        cell->addChild(row, 0, kRowTag);
    } else if (loaded) {
        panels::logNotAPanel("UIhaoyouhetitiao.ccbi", "UIHetiTiao");
    }
    // Every row raises the kept scores while it is filled, so building the last one is taken as
    // the moment to save them.
    if (idx == numberOfCellsInTableView(table) - 1) saveFScore();
    return cell;
}

UIHetiTiao* HetiView::rowAt(int row) const {
    if (!table_) return nullptr;
    TableViewCell* cell = table_->cellAtIndex(row);
    return cell ? dynamic_cast<UIHetiTiao*>(cell->getChildByTag(kRowTag)) : nullptr;
}

void HetiView::tableCellTouched(TableView*, TableViewCell* cell) {
    if (cell && !isClosing()) touchFriendRow(cell->getIdx());
}

void HetiView::showSelection() {
    if (!table_) return;
    // Rows without a cell are passed over; they get their look from tableCellAtIndex when they are
    // built.
    for (int i = 0; i < numberOfCellsInTableView(table_); ++i)
        if (UIHetiTiao* r = rowAt(i)) r->setSelected(i == selectedFusionRow);
}

void HetiView::touchFriendRow(int row) {
    UserContent* uc = UserContent::usercontent();
    // Blank filler rows end here, before the sound.
    if (row < 0 || row >= static_cast<int>(uc->fusionList.size())) return;
    uc->ShowKaVideo(kRowSound);
    const UserContent::FusionEntry& e = uc->fusionList[static_cast<size_t>(row)];
    // Worked out from the same scores as the row's own label, so the price taken is the price
    // shown.
    const FusionRules::Offer offer =
        FusionRules::offerFor(FusionRules::bestOf(uc->friendBestScores, e.uid, e.best));
    // A copy: the two shop cases return before it is written back, so a balance that is too short
    // stays as it was. With 30 diamonds, choosing a row at 10 leaves 20, and touching it again
    // brings back 30.
    FusionRules::Wallet wallet{uc->GameGold, uc->Diamond};
    switch (
        FusionRules::touchRow(wallet, choice_, row, e.kind, FusionRules::priceOf(offer, e.kind))) {
        case FusionRules::Touch::NeedCarrots:
            if (toCarrotShop) toCarrotShop();
            return;
        case FusionRules::Touch::NeedDiamonds:
            if (toDiamondShop) toDiamondShop();
            return;
        // chosenOffer_ keeps its old values here; startPreparation ignores them while no row is
        // chosen.
        case FusionRules::Touch::Dropped:
            uc->fusionFriendUid = 0;
            uc->fusionFriendName.clear();
            uc->fusionFriendHead = 0;
            break;
        case FusionRules::Touch::Chosen:
        case FusionRules::Touch::Changed:
            uc->fusionFriendUid = e.uid;
            uc->fusionFriendName = e.name;
            uc->fusionFriendHead = e.head;
            chosenOffer_ = offer;
            break;
    }
    // A changed choice is fused in only once the start button confirms it again.
    uc->fusionOn = false;
    uc->GameGold = wallet.carrots;
    uc->Diamond = wallet.diamonds;
    selectedFusionRow = choice_.row;
    showSelection();
    if (onBalancesChanged) onBalancesChanged();
}

void HetiView::exitView() {
    // Keeps a second press during closing from running the refund again.
    if (isClosing()) return;
    UserContent* uc = UserContent::usercontent();
    // Only the choice's price goes back: what a shop opened from here sold stays sold.
    FusionRules::Wallet wallet{uc->GameGold, uc->Diamond};
    // Touching the chosen row once more drops it, and the refund comes from the price held in
    // choice_. The zeros describe a free touch, which no balance is too short for.
    if (choice_.row >= 0) FusionRules::touchRow(wallet, choice_, choice_.row, 0, 0);
    uc->GameGold = wallet.carrots;
    uc->Diamond = wallet.diamonds;
    selectedFusionRow = -1;
    // The friend's uid and name stay in the profile; clearing this flag is what makes
    // useFreeFriend pass them by.
    uc->fusionOn = false;
    if (uc->friendScoresChanged) saveFScore();
    if (onBalancesChanged) onBalancesChanged();
    requestClose();
}

void HetiView::startPreparation() {
    if (isClosing()) return;
    UserContent* uc = UserContent::usercontent();
    // With no row chosen every field is set to zero, so the bonuses of an earlier battle do not
    // carry over. The price is just recorded here, since touchFriendRow has already taken it.
    const bool chosen = choice_.row >= 0;
    uc->fusionAtkBonus = chosen ? chosenOffer_.atkBonus : 0;
    uc->fusionLifeBonus = chosen ? chosenOffer_.lifeBonus : 0;
    uc->fusionPrice = chosen ? choice_.price : 0;
    uc->fusionPriceKind = chosen ? choice_.kind : FusionRules::kFree;
    uc->fusionLevel = chosen ? chosenOffer_.level : 0;
    uc->fusionExp = chosen ? chosenOffer_.exp : 0;
    uc->fusionOn = chosen;
    if (uc->friendScoresChanged) saveFScore();
    if (toPreparation) toPreparation();
}

bool HetiView::onTouchBegan(Touch* touch) {
    if (isClosing()) return true;
    // The stamina button acts on the press and is not remembered for the release, so onTouchEnded
    // has no case for it.
    if (pTiliButton && toStaminaShop && ui::touches(pTiliButton.get(), touch->getLocation())) {
        ui::squash(pTiliButton.get(), ui::kStaminaPlus, toStaminaShop);
        return true;
    }
    pressFirst(
        {pExitView.get(), pShopStart.get(), pHaoyouButton.get(), pWeixin.get(), pShequ.get()},
        touch);
    return true;
}

void HetiView::onTouchEnded(Touch* touch) {
    Node* b = releasedButton(touch);
    if (!b) return;
    if (b == pExitView.get()) {
        exitView();
    } else if (b == pShopStart.get()) {
        startPreparation();
    } else if (b == pHaoyouButton.get()) {
        if (toAddFriend) toAddFriend();
    } else if (b == pWeixin.get()) {
        UIhaoyouTiao::addWeixinFriend();
    } else if (b == pShequ.get()) {
        const std::string url = ime::newIme()->getUrl(ime::FriendSearch);
        // Without an address no page is recorded as opened.
        if (url.empty()) return;
        BBSMenuUI::pagesOpened().push_back(url);
        ime::showWebView(url);
    }
}
