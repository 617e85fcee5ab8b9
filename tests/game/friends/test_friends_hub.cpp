// The friends in the running hub: what the start panel shows online and offline, the rows'
// gift buttons with the requests they send and the replies they take, the waits, the account
// panel, the add-friend panel and the community menu.
#include <gtest/gtest.h>

#include "../hub/HubFixture.h"
#include "app/PanelHost.h"
#include "engine/EditBox.h"
#include "engine/JsonText.h"
#include "friends/BBSMenuUI.h"
#include "friends/FriendList.h"
#include "friends/HeadSelectView.h"
#include "friends/PersonView.h"
#include "friends/UIAddFriend.h"
#include "friends/UIhaoyouTiao.h"
#include "online/LinkNewwork.h"
#include "signin/MenuQiandao.h"

namespace {

using engine::EditBox;
using hubtest::hub;
using hubtest::startPanel;

// Runs the hub against a made-up server and checks the friend features from the tap to the screen.
// entry and initReply build the reply to the init request, and enter saves a finished tutorial,
// launches, answers the inits and stops at the start panel with the notices closed. From there a
// test taps a button, looks at the waiting request through sent or lastUrl, hands a reply to
// answer and reads the rows, the notices and UserContent. UserContent keeps the friends by list
// index, while table rows are one higher because row 0 is the action row.
Json::Value entry(int uid, const std::string& name, int score, int tlStatus, int waitLeft = 0,
                  const std::string& games = "g01") {
    Json::Value e;
    e["uid"] = uid;
    e["username"] = name;
    e["headimg"] = "3";
    e["sex"] = "f";
    e["scroe"] = score;
    e["ht_time"] = Json::Int64(0);
    // With 30 seconds left this is (10800 - 30) * 1000 = 10770000; with none left it is the full
    // three hours, so no wait remains.
    e["tl_time"] = (10800 - waitLeft) * 1000;  // milliseconds since the ask
    // Sent as text, unlike the uid: 0 is a friend still waiting, 1 one who can be given a gift, 2
    // one who can be asked.
    e["tl_status"] = std::to_string(tlStatus);
    e["usergame"] = games;
    return e;
}

// Player 7 ("me") with ann (can give), bob (can ask), cid (30 s of wait left) and zed, who
// plays another game.
std::string initReply() {
    Json::Value r;
    r["switch"] = "1";
    // The order of these entries fixes the indexes used below: ann 0, the player 1, bob 2, cid 3,
    // zed 4. Their table rows are 1 to 5.
    r["fsort"].append(entry(8, "ann", 900, 1));
    r["fsort"].append(entry(7, "me", 500, 1));
    r["fsort"].append(entry(9, "bob", 300, 2));
    r["fsort"].append(entry(6, "cid", 200, 0, 30));
    r["fsort"].append(entry(5, "zed", 100, 1, 0, "g02"));
    r["fr_apply_num"] = 0;
    r["msg_num"] = 2;
    r["user"]["uid"] = 7;
    r["user"]["username"] = "me";
    r["user"]["yaoqing"] = "4321";
    r["user"]["sex"] = "m";
    r["user"]["headimg"] = "5";
    r["user"]["passwd"] = Json::Value();
    r["ug"]["id"] = 70;
    r["ug"]["newbag"] = 0;
    r["ug"]["json"] = "";
    return engine::compactJson(r);
}

class FriendsHub : public ::testing::Test {
  protected:
    void SetUp() override { LinkNewwork::link()->reset(); }

    /// The hub with the server's reply `reply` to both inits (offline when empty).
    void enter(const std::string& reply) {
        // The server has to be set before launch, because the first init is answered right after
        // it. Without a server the hub comes up offline.
        if (!reply.empty()) game.setServer("game.test");
        ASSERT_TRUE(SaveLoader::firstRunSetup());
        UserContent* uc = UserContent::usercontent();
        uc->setMyDate("Teaching", 7);
        uc->setMyDateL("Time", UserContent::currentTimeNow());
        game.launch();
        answer("0", reply);
        game.advance(0.3);
        game.tap(ui::worldCentre(MainMenuUI::MainMenuUIinstance->startButton));
        game.advance(0.6);
        // A failed ASSERT_ in a helper leaves only the helper, not the test that called it, so the
        // first failure reported is the one to look at.
        ASSERT_EQ(game.sceneName(), "PropsMenu");
        answer("0", reply);
        closeNotices();
    }
    // An empty body is delivered as a failed request, which is how a test plays an unreachable
    // server. When no request of this tag is waiting, the clock does not move.
    void answer(const std::string& tag, const std::string& body) {
        if (game.http.answer(tag, !body.empty(), body)) game.advance(0.05);
    }
    /// Closes the message panel (today's task, a notice) and the calendar when they are up.
    void closeNotices() {
        hub()->pMenuQiandao.remove();
        hub()->pTaskViewUI.remove();
        game.advance(0.1);
    }
    /// Requests of `tag` sent and not answered yet.
    size_t sent(const std::string& tag) const {
        // Answered requests leave the list, so a second ask later in the same test counts as 1
        // again and not as 2.
        size_t n = 0;
        for (const auto& r : game.http.requests) n += r.tag == tag;
        return n;
    }
    // Each match overwrites the one before, so the newest waiting request wins; an empty string
    // means that none is waiting.
    std::string lastUrl(const std::string& tag) const {
        std::string url;
        for (const auto& r : game.http.requests)
            if (r.tag == tag) url = r.url;
        return url;
    }
    UIhaoyouTiao* row(int i) const {
        UIhaoyouTiao* r = startPanel()->friendList->rowAt(i);
        // EXPECT_ because ASSERT_ cannot be used in a function that returns a value; the null
        // pointer still reaches the caller.
        EXPECT_NE(r, nullptr) << "row " << i << " is not in the list's window";
        return r;
    }
    /// A row as the table would build it, for rows scrolled out of the list's window.
    UIhaoyouTiao* builtRow(int i) {
        auto* r = dynamic_cast<UIhaoyouTiao*>(panels::loadPanel(
            hub(), "UIHaoyouTiao.ccbi", "UIhaoyouTiao", engine::loaderFor<UIhaoyouTiao>()));
        if (!r) return nullptr;
        // The row has to be in the running scene before it is used, since the tests tap its button
        // and let its countdown run.
        hub()->addChild(r);
        r->initView(i);
        return r;
    }
    // A node that was never created counts as hidden, so one check covers both cases.
    static bool shown(const engine::Node* n) { return n && n->isVisible(); }
    // handleTextInput is static and takes no box: the text goes to the field being edited. The tap
    // must therefore have given this box the keyboard first.
    void type(EditBox* box, const std::string& text) {
        ASSERT_NE(box, nullptr);
        game.tap(ui::worldCentre(box));
        ASSERT_TRUE(box->isEditing()) << "a tap on the field gives it the keyboard";
        EditBox::handleTextInput(text);
    }

    GameHarness game;
};

TEST_F(FriendsHub, OfflineTheHubShowsNoneOfTheFriends) {
    enter("");
    StartMenuUI* start = startPanel();
    EXPECT_EQ(start->friendList, nullptr);
    EXPECT_EQ(start->bbsMenu, nullptr);
    EXPECT_FALSE(shown(start->pAddFriend.get()));
    // Called directly, past the buttons: offline both calls have to leave their panel uncreated.
    hub()->initUIAddFriend();
    hub()->initPersonInfoView(0);
    EXPECT_EQ(hub()->pUIAddFriend.get(), nullptr);
    EXPECT_EQ(hub()->pPersonView.get(), nullptr);
}

TEST_F(FriendsHub, TheListHasTheActionRowThenEveryFriendInItsCase) {
    enter(initReply());
    StartMenuUI* start = startPanel();
    ASSERT_NE(start->friendList, nullptr);
    EXPECT_NE(start->bbsMenu, nullptr);
    EXPECT_TRUE(shown(start->pAddFriend.get()));
    EXPECT_EQ(start->friendList->table()->numberOfCells(), 6) << "five friends and the action row";

    UIhaoyouTiao* action = row(0);
    ASSERT_NE(action, nullptr);
    // The row states in these tests are -3 for the action row, -2 for a friend who does not play
    // this game, -1 for the player, 0 for waiting, 1 for can give and 2 for can ask.
    EXPECT_EQ(action->rowState, -3);
    EXPECT_TRUE(shown(action->addfriend.get()));
    EXPECT_FALSE(shown(action->pFName.get()));

    UIhaoyouTiao* ann = row(1);
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->rowState, 1);
    EXPECT_EQ(ann->pFName->getString(), "ann");
    EXPECT_TRUE(shown(ann->pGive.get()) && shown(ann->pTili.get()) && !shown(ann->pGet.get()));
    EXPECT_NE(ann->rankMark, nullptr) << "the best friend wears the gold crown";

    UIhaoyouTiao* me = row(2);
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->pFName->getString(), "我（me）");
    // The reply gave the player tl_status 1 like ann, but being the player's own row wins over the
    // stored state.
    EXPECT_EQ(me->rowState, -1);
    EXPECT_FALSE(shown(me->pMail.get())) << "no gift to oneself";

    // Row 5 lies outside the list's window, so rowAt cannot supply it and it is built by hand. Its
    // tl_status is 1 too, yet playing only g02 makes it -2.
    UIhaoyouTiao* zed = builtRow(5);
    ASSERT_NE(zed, nullptr);
    EXPECT_EQ(zed->rowState, -2);
    EXPECT_TRUE(shown(zed->pYaoqing.get()));
    EXPECT_FALSE(shown(zed->pMail.get()));
    EXPECT_EQ(zed->pNumber->getString(), "5") << "from the fourth on, the place in the ranking";
}

TEST_F(FriendsHub, GiveThenAskThroughARowThenTheWaitStarts) {
    enter(initReply());
    StartMenuUI* start = startPanel();
    game.tap(ui::worldCentre(row(1)->pMail.get()));
    ASSERT_EQ(sent("3"), 1u);
    // The path names the player, the game and then the friend: 7, g01 and 8.
    EXPECT_EQ(lastUrl("3"), "http://game.test/give_power/7/g01/8");
    EXPECT_TRUE(start->listBusy);
    EXPECT_EQ(start->selectedRow, 1);
    // listBusy holds back the whole list until the reply arrives, so this tap must not queue a
    // second gift.
    game.tap(ui::worldCentre(row(1)->pMail.get()));
    EXPECT_EQ(sent("3"), 1u) << "one request at a time";

    answer("3", R"({"success":"1"})");
    EXPECT_FALSE(start->listBusy);
    EXPECT_EQ(row(1)->rowState, 2);
    EXPECT_TRUE(shown(row(1)->pGet.get()));
    EXPECT_EQ(UserContent::usercontent()->friendState[0], 2);
    closeNotices();

    // The same button now asks instead of giving, because the gift moved ann from state 1 to 2. A
    // successful ask moves her on to 0 and starts the full wait of 10800 seconds.
    game.tap(ui::worldCentre(row(1)->pMail.get()));
    ASSERT_EQ(sent("4"), 1u);
    answer("4", R"({"success":"1"})");
    closeNotices();
    EXPECT_EQ(row(1)->rowState, 0);
    EXPECT_EQ(UserContent::usercontent()->friendCooldown[0], 10800);
    EXPECT_TRUE(shown(row(1)->pTiliWait.get()));
    game.advance(1.0);
    EXPECT_EQ(row(1)->pWaitTime->getString(), "02:59:59");

    // A failed ask leaves the friend as it was and frees the list.
    UIhaoyouTiao* bob = builtRow(3);
    ASSERT_NE(bob, nullptr);
    game.tap(ui::worldCentre(bob->pMail.get()));
    ASSERT_EQ(sent("4"), 1u);
    answer("4", R"({"success":"0"})");
    // Index 2 is bob, who sits in row 3. His state stays 2, so the ask can be tried again.
    EXPECT_EQ(UserContent::usercontent()->friendState[2], 2);
    EXPECT_FALSE(start->listBusy);
    EXPECT_EQ(LinkNewwork::link()->notices.back(), 203);
}

TEST_F(FriendsHub, TheEleventhGiftOfADayIsRefusedUntilTheDayChanges) {
    enter(initReply());
    UserContent* uc = UserContent::usercontent();
    // Ten gifts are the day's limit, so the next tap is refused before any request is made.
    uc->giftsSentToday = 10;
    game.tap(ui::worldCentre(row(1)->pMail.get()));
    EXPECT_EQ(sent("3"), 0u);
    EXPECT_EQ(LinkNewwork::link()->notices.back(), 601);
    ASSERT_NE(hub()->pTaskViewUI.get(), nullptr);
    EXPECT_EQ(hub()->pTaskViewUI->code(), 601);
    // A refusal must not leave the list busy, or the tap on the next day would be ignored as well.
    EXPECT_FALSE(startPanel()->listBusy);
    closeNotices();

    // 24 hours later it is another date whatever time the test started at, and updateLocalCount
    // then sets the count back to 0.
    game.clock.advance(24 * 3600);
    uc->updateLocalCount();
    EXPECT_EQ(uc->giftsSentToday, 0);
    game.tap(ui::worldCentre(row(1)->pMail.get()));
    EXPECT_EQ(sent("3"), 1u);
}

TEST_F(FriendsHub, AWaitOfThirtySecondsEndsGiveableInTheRowAndTheList) {
    enter(initReply());
    UIhaoyouTiao* cid = builtRow(4);
    ASSERT_NE(cid, nullptr);
    EXPECT_EQ(cid->rowState, 0);
    EXPECT_EQ(cid->pWaitTime->getString(), "00:30");
    // 28 whole seconds have been counted, leaving 30 - 28 = 2. The two seconds that follow carry
    // the wait past its end.
    game.advance(28.5);
    EXPECT_EQ(cid->rowState, 0);
    EXPECT_EQ(cid->pWaitTime->getString(), "00:02");
    // The row and the stored list each hold the state, so both are checked before and after the
    // wait ends.
    EXPECT_EQ(UserContent::usercontent()->friendState[3], 0);
    game.advance(2.0);
    EXPECT_EQ(cid->rowState, 1);
    EXPECT_TRUE(shown(cid->pGive.get()));
    EXPECT_EQ(UserContent::usercontent()->friendState[3], 1);
}

TEST_F(FriendsHub, TheAccountPanelChecksTheInputAndRegisters) {
    enter(initReply());
    UserContent* uc = UserContent::usercontent();
    // Read before registering, so the reward can be checked as a difference whatever the starting
    // balance is.
    const int diamonds = uc->Diamond;
    hub()->initPersonInfoView(0);
    game.advance(0.5);
    PersonView* p = hub()->pPersonView.get();
    ASSERT_NE(p, nullptr);
    game.tap(ui::worldCentre(p->pQView.get()));
    EXPECT_EQ(LinkNewwork::link()->notices.back(), 99) << "no nickname";
    closeNotices();

    // Sixteen characters are typed and twelve stay: the two Chinese ones and the ten letters a to
    // j. The limit counts characters, not bytes, as each Chinese one takes three bytes in UTF-8.
    type(p->nameField, "小明abcdefghijklmn");
    EXPECT_EQ(p->nameField->getText(), "小明abcdefghij") << "twelve characters at most";
    game.tap(ui::worldCentre(p->pQView.get()));
    EXPECT_EQ(LinkNewwork::link()->notices.back(), 100) << "no password";
    closeNotices();
    type(p->passwordField, "secret");
    EXPECT_EQ(p->passwordField->getDisplayText(), "••••••");
    game.tap(ui::worldCentre(p->pBoy.get()));
    EXPECT_EQ(p->sex, "m");
    p->setHead(11);
    game.tap(ui::worldCentre(p->pQView.get()));
    ASSERT_EQ(sent("2"), 1u);
    const std::string url = lastUrl("2");
    // The nickname travels as percent-encoded UTF-8, three bytes for each Chinese character, with
    // the hex digits in lower case.
    EXPECT_NE(url.find("%e5%b0%8f%e6%98%8eabcdefghij"), std::string::npos) << url;
    EXPECT_NE(url.find("secret"), std::string::npos);
    EXPECT_EQ(PersonView::str_headimg, "11");

    answer("2", "OK");
    game.advance(0.5);
    EXPECT_EQ(hub()->pPersonView.get(), nullptr) << "the panel closes once the server took it";
    EXPECT_EQ(uc->Diamond, diamonds + 10) << "the first registration's reward";
    // The default of 1 makes a missing setting fail the check: the registration must really have
    // stored 0.
    EXPECT_EQ(game.settings.getInt("userInfo", 1), 0);
}

TEST_F(FriendsHub, TheEndOfTheTutorialOffersTheAccountToAPlayerWithoutOne) {
    enter(initReply());
    UserContent* uc = UserContent::usercontent();
    for (const bool hasPassword : {true, false}) {
        SCOPED_TRACE(hasPassword ? "with a password" : "without one");
        // Both rounds share one hub, so the panel and the tutorial step are put back before
        // goingGonggao is called again.
        hub()->pPersonView.remove();
        uc->Teaching = 6;
        uc->teachMode = 0;
        uc->noPassword = !hasPassword;
        hub()->goingGonggao();
        EXPECT_EQ(uc->Teaching, 7);
        ASSERT_EQ(hub()->pPersonView.get() != nullptr, !hasPassword);
        if (!hasPassword) {
            EXPECT_EQ(hub()->pPersonView->mode, 0);
        }
    }
}

TEST_F(FriendsHub, EditingTheProfileRefusesEmptyFieldsWithItsOwnNotices) {
    enter(initReply());
    hub()->initPersonInfoView(1);
    game.advance(0.5);
    PersonView* p = hub()->pPersonView.get();
    ASSERT_NE(p, nullptr);
    // Name and head come from the user part of the init reply, where they are "me" and 5.
    EXPECT_EQ(p->nameField->getText(), "me") << "the profile's name to start from";
    EXPECT_EQ(p->head, 5);
    EXPECT_FALSE(shown(p->pDenglu.get())) << "no log-in tab when editing";
    // The name is already filled in, so 98 is the notice for the empty password. Once the name is
    // emptied too, 97 comes instead, which shows that the name is checked first.
    game.tap(ui::worldCentre(p->pQView.get()));
    EXPECT_EQ(LinkNewwork::link()->notices.back(), 98);
    closeNotices();
    p->nameField->setText("");
    game.tap(ui::worldCentre(p->pQView.get()));
    EXPECT_EQ(LinkNewwork::link()->notices.back(), 97);
}

TEST_F(FriendsHub, TheLogInTabSendsTheLogInAndHidesHeadAndSex) {
    enter(initReply());
    hub()->initPersonInfoView(0);
    game.advance(0.5);
    PersonView* p = hub()->pPersonView.get();
    ASSERT_NE(p, nullptr);
    game.tap(ui::worldCentre(p->pDenglu.get()));
    EXPECT_EQ(p->tab, 1);
    EXPECT_FALSE(shown(p->pHead.get()));
    EXPECT_FALSE(shown(p->pBoySelect.get()) || shown(p->pGirlSelect.get()));
    type(p->nameField, "ann");
    type(p->passwordField, "pw");
    game.tap(ui::worldCentre(p->pQView.get()));
    // Logging in has its own request, tag 21; the same button sends tag 2 from the registration
    // tab.
    EXPECT_EQ(sent("21"), 1u);
    EXPECT_EQ(sent("2"), 0u);
}

TEST_F(FriendsHub, TheHeadChooserMarksAndTakesAFace) {
    enter(initReply());
    hub()->initPersonInfoView(0);
    game.advance(0.5);
    PersonView* p = hub()->pPersonView.get();
    ASSERT_NE(p, nullptr);
    game.tap(ui::worldCentre(p->pHead.get()));
    ASSERT_NE(p->headSelect, nullptr);
    // The index of a frame is the head number it stands for, so tapping frame 13 must set head 13.
    game.tap(ui::worldCentre(p->headSelect->frames[13].get()));
    game.advance(0.1);
    EXPECT_EQ(p->head, 13);
    EXPECT_EQ(p->headSelect, nullptr) << "the chooser closes with the choice";
}

TEST_F(FriendsHub, TheAddFriendPanelShowsTheNumberAndSendsTheTypedOne) {
    enter(initReply());
    game.tap(ui::worldCentre(startPanel()->pAddFriend.get()));
    game.advance(0.5);
    UIAddFriend* p = hub()->pUIAddFriend.get();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->myNumber, nullptr);
    // The number to pass on is the player's uid 7 followed by the yaoqing value 4321 from the init
    // reply.
    EXPECT_EQ(p->myNumber->getString(), "74321");
    game.tap(ui::worldCentre(p->pAddFriend.get()));
    EXPECT_EQ(sent("6"), 0u) << "nothing typed, nothing sent";
    type(p->numberField, "9a8x1");
    EXPECT_EQ(p->numberField->getText(), "981") << "a number field takes digits";
    game.tap(ui::worldCentre(p->pAddFriend.get()));
    EXPECT_EQ(lastUrl("6"), "http://game.test/addFriend/7/981/g01");

    // Refused (no such player, or the server unreachable): the number stays to be corrected.
    for (const char* reply : {R"({"success":"0"})", ""}) {
        answer("6", reply);
        EXPECT_EQ(p->numberField->getText(), "981") << reply;
        ASSERT_NE(hub()->pTaskViewUI.get(), nullptr) << "the refusal is told";
        game.advance(0.5);
        game.tap(ui::worldCentre(hub()->pTaskViewUI->pTaskButton.get()));
        game.advance(0.6);
        // Sending again leaves a request waiting for the next reply of the loop and, after the
        // last round, for the success below.
        game.tap(ui::worldCentre(p->pAddFriend.get()));
        ASSERT_EQ(sent("6"), 1u) << "sent again as it stands";
    }
    // Added: the field is empty for the next number.
    answer("6", R"({"success":"1"})");
    // Success empties the field but keeps the panel open, so several friends can be added one
    // after another.
    EXPECT_EQ(hub()->pUIAddFriend.get(), p);
    EXPECT_EQ(p->numberField->getText(), "");
}

TEST_F(FriendsHub, TheCommunityMenuOpensItsPagesFullScreen) {
    enter(initReply());
    BBSMenuUI* menu = startPanel()->bbsMenu;
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(shown(menu->handleBadge)) << "two unread messages";
    EXPECT_TRUE(shown(menu->messageBadge));
    game.tap(ui::worldCentre(menu->pBBSPoint.get()));
    EXPECT_TRUE(menu->isOpen());
    game.advance(0.5);
    game.tap(ui::worldCentre(menu->pPHButton.get()));
    ASSERT_EQ(BBSMenuUI::pagesOpened().size(), 1u);
    const std::string& url = BBSMenuUI::pagesOpened()[0];
    // rfind with position 0 can only match at the very start, which makes this a prefix check that
    // ignores the rest of the address.
    EXPECT_EQ(url.rfind("http://game.test/rank/", 0), 0u) << url;
    EXPECT_FALSE(menu->isOpen()) << "a page opened closes the menu";
    // Closed, the menu leaves the rest of the panel alone.
    game.tap({20, 20});
    EXPECT_FALSE(menu->isOpen());
}

}  // namespace
