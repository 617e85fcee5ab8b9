// The game-server client through the real start scene and hub: what each reply changes (and,
// for malformed replies, what it must leave alone), the score-sync resend, the new-player
// gift, the restore of a server profile, the upload and the friend operations.
#include <gtest/gtest.h>

#include "../hub/HubFixture.h"
#include "data/SettingKeys.h"
#include "engine/JsonText.h"
#include "engine/Url.h"
#include "online/MD5.h"
#include "online/OnlineScript.h"
#include "online/ime.h"
#include "ui/TaskViewUI.h"

namespace {

using engine::HttpRequest;
namespace keys = settingkeys;

// A friend as the server sends it. The status travels as a string while the other numbers are
// plain, and "scroe" is the key as the protocol spells it, so correcting it here would hide the
// score from the client.
Json::Value entry(int uid, const std::string& name, int score, int tlStatus = 1) {
    Json::Value e;
    e["uid"] = uid;
    e["username"] = name;
    e["headimg"] = "3";
    e["sex"] = "f";
    e["scroe"] = score;
    e["ht_time"] = Json::Int64(0);
    e["tl_time"] = 0;
    e["tl_status"] = std::to_string(tlStatus);
    e["usergame"] = "g01";
    return e;
}

// An ordinary init reply for player 7 with friends 8 and 9.
Json::Value initReply() {
    // The base that most cases copy and then change in one or two members. The player's own entry
    // stands in the list too, which is why the friend count is 3. The grants are all 0 and the
    // gift is not waiting, so this reply alone credits nothing.
    Json::Value r;
    r["switch"] = "1";
    r["fsort"].append(entry(8, "ann", 900));
    r["fsort"].append(entry(7, "me", 500));
    r["fsort"].append(entry(9, "bob", 100, 2));
    r["fr_apply_num"] = 2;
    r["msg_num"] = 3;
    r["user"]["uid"] = 7;
    r["user"]["username"] = "me";
    r["user"]["yaoqing"] = "ab";
    r["user"]["sex"] = "m";
    r["user"]["headimg"] = "5";
    r["user"]["passwd"] = "";
    r["ug"]["id"] = 70;
    r["ug"]["power"] = 0;
    r["ug"]["gold"] = 0;
    r["ug"]["exp"] = 0;
    r["ug"]["newbag"] = 0;
    r["ug"]["pinglun"] = 0;
    r["ug"]["json"] = "";
    r["gsw"]["pinglun"] = true;
    r["gsw"]["limei"] = false;
    r["gsw"]["addfriend"] = true;
    return r;
}

std::string text(const Json::Value& v) { return engine::compactJson(v); }

class Online : public ::testing::Test {
  protected:
    // The server address is set before anything is launched, so that the start scene already has
    // somewhere to send its init.
    void SetUp() override { game.setServer("game.test"); }

    /// The start scene, its init answered with `reply` (failed when empty), nothing more.
    void launch(const std::string& reply = {}) {
        game.launch();
        // An empty reply is delivered as a failed request and not as an empty body.
        answer("0", !reply.empty(), reply);
    }
    /// A save past the tutorial, the start scene's init answered, then the hub; the hub's own
    /// init is answered with `hubReply` when given.
    void enterHub(const std::string& startReply = {}, const std::string& hubReply = {}) {
        // An ASSERT in a helper leaves the helper alone and the calling case goes on, so a case
        // may see further failures after this one.
        ASSERT_TRUE(SaveLoader::firstRunSetup());
        UserContent* uc = UserContent::usercontent();
        // Stored before the launch so that the start button leads to the hub and not into the
        // tutorial, whose last stage is below 7.
        uc->setMyDate("Teaching", 7);
        uc->setMyDateL("Time", UserContent::currentTimeNow());
        launch(startReply);
        game.tap(ui::worldCentre(MainMenuUI::MainMenuUIinstance->startButton));
        game.advance(0.6);
        ASSERT_EQ(game.sceneName(), "PropsMenu");
        // Without a hub reply the hub's own init stays waiting, and the case can answer it later
        // with whatever it wants to test.
        if (!hubReply.empty()) answer("0", true, hubReply);
    }
    /// Answers the oldest request of `tag` and lets the reply land.
    bool answer(const std::string& tag, bool ok, const std::string& body = {}) {
        // Returns false when no request of the tag is waiting, which the cases use to prove that
        // one was sent. The tags seen here are 0 for init, 1 for the score sync, 2 and 21 for
        // register and log-in, 3 and 4 for giving and asking, 6 and 8 for adding and inviting a
        // friend, 7 for the gift's confirmation and 11 for the upload.
        const bool found = game.http.answer(tag, ok, body);
        game.advance(0.05);
        return found;
    }
    /// Requests of `tag` still waiting.
    std::vector<HttpRequest> waiting(const std::string& tag) const {
        // Hands out copies, so a request can still be examined after it has been answered and has
        // left the queue.
        std::vector<HttpRequest> out;
        for (const auto& r : game.http.requests)
            if (r.tag == tag) out.push_back(r);
        return out;
    }
    engine::Settings& settings() { return game.settings; }
    LinkNewwork* net() { return LinkNewwork::link(); }
    UserContent* uc() { return UserContent::usercontent(); }

    GameHarness game;
};

TEST_F(Online, AnInitReplyFillsTheClientTheFriendListAndTheWaitingGrants) {
    Json::Value r = initReply();
    // The first friend gets three unusual values. Picture 25 falls back to 0, the time of 3600000
    // milliseconds is read as 3600 seconds, and status 5 is brought down to 2.
    r["fsort"][0]["headimg"] = "25";  // no such picture
    r["fsort"][0]["tl_time"] = 3600000;
    r["fsort"][0]["tl_status"] = "5";
    r["ug"]["power"] = 3;
    r["ug"]["gold"] = 4;
    // The negative grant must be dropped and not subtracted from the player's experience later.
    r["ug"]["exp"] = -5;
    launch(text(r));

    EXPECT_TRUE(net()->switchOn);
    EXPECT_EQ(net()->waitOverlay, nullptr);
    EXPECT_EQ(net()->uid, 7);
    EXPECT_EQ(net()->inviteCode, "ab");
    EXPECT_EQ(net()->userSex, "m");
    EXPECT_EQ(uc()->headImg, 5);
    EXPECT_EQ(net()->friendCount, 3);
    EXPECT_EQ(net()->applyCount, 2);
    EXPECT_EQ(net()->msgCount, 3);
    EXPECT_TRUE(net()->rateSwitch);
    EXPECT_FALSE(net()->adSwitch);
    EXPECT_EQ(net()->ratedMark, 0);
    EXPECT_EQ(LinkNewwork::TempLife, 3);
    EXPECT_EQ(LinkNewwork::TempJinb, 4);
    EXPECT_EQ(LinkNewwork::TempExp, 0) << "only grants above 0 count";
    EXPECT_TRUE(uc()->noPassword);
    EXPECT_EQ(net()->ugid, 70);
    EXPECT_EQ(settings().getInt(keys::ugid, 0), 70);

    EXPECT_EQ(net()->getFriendUid(0), 8);
    EXPECT_EQ(net()->getFriendName(2), "bob");
    EXPECT_EQ(net()->getFriendHeadID(0), 0);
    EXPECT_EQ(net()->getFriendHscroe(0), 900);
    EXPECT_EQ(net()->getFriendTLTime(0), 3600);
    EXPECT_TRUE(net()->isGame(1));
    // The cooldown is what remains of 10800 seconds: the first friend has used 3600 and has 7200
    // left, the others have used none.
    EXPECT_EQ(uc()->friendCooldown, (std::vector<int>{7200, 10800, 10800}));
    EXPECT_EQ(uc()->friendState, (std::vector<int>{2, 1, 2}));
    // With three friends, 3 is the first index past the end. Each getter answers such an index
    // with a neutral value instead of reading outside the list.
    for (int beyond : {3, -1, 1000000}) {
        EXPECT_EQ(net()->getFriendUid(beyond), 0);
        EXPECT_EQ(net()->getFriendName(beyond), "index 越界");
        EXPECT_EQ(net()->getFriendHscroe(beyond), 0);
        EXPECT_FALSE(net()->isGame(beyond));
    }
}

TEST_F(Online, TheSwitchDecidesHowMuchOfTheReplyIsTaken) {
    const struct {
        const char* what;
        // With "-1" the reply still gives the uid, but name and friends are ignored and the client
        // stays switched off. Without the member not even the uid is taken.
        Json::Value sw;
        bool on;
        int uid;
        std::string name;
    } cases[] = {
        {"missing", Json::Value(), false, 0, ""},
        {"only the ids", Json::Value("-1"), false, 7, ""},
        {"normal, as a number too", Json::Value(1), true, 7, "me"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness one;
        one.setServer("game.test");
        Json::Value r = initReply();
        // A null value in the table stands for "leave the member out"; storing the null would test
        // a member that is present but empty.
        if (c.sw.isNull())
            r.removeMember("switch");
        else
            r["switch"] = c.sw;
        one.launch();
        one.http.answer("0", true, text(r));
        one.advance(0.05);
        EXPECT_EQ(net()->switchOn, c.on);
        EXPECT_EQ(net()->uid, c.uid);
        EXPECT_EQ(net()->userName, c.name);
        EXPECT_EQ(net()->waitOverlay, nullptr);
        EXPECT_EQ(net()->friendCount, c.on ? 3 : 0);
    }
}

TEST_F(Online, MalformedRepliesNeverCrashNorTouchTheProfile) {
    Json::Value huge = initReply();
    // Together with the three ordinary friends the list has 5003 entries, of which the client
    // keeps 1000.
    for (int i = 0; i < 5000; ++i) huge["fsort"].append(entry(100 + i, "x", 1));
    Json::Value wrongTypes = initReply();
    // A string, an array and a number stand where objects are expected. JsonCpp does not allow
    // looking up a member by name in such values, so the client has to check the type before it
    // reads on.
    wrongTypes["user"] = "x";
    wrongTypes["ug"] = Json::Value(Json::arrayValue);
    wrongTypes["gsw"] = 5;
    wrongTypes["fr_apply_num"] = "many";
    Json::Value badEntries = initReply();
    badEntries["fsort"] = Json::Value(Json::arrayValue);
    // None of these entries is an object, yet they still count as three friends; their fields have
    // to come from defaults.
    badEntries["fsort"].append(5);
    badEntries["fsort"].append("x");
    badEntries["fsort"].append(Json::Value(Json::nullValue));
    Json::Value fsortObject = initReply();
    fsortObject["fsort"] = Json::Value(Json::objectValue);
    fsortObject["fsort"]["uid"] = 1;
    Json::Value badNumbers = initReply();
    // Text that merely begins with a digit, a number far beyond the range of an int and a negative
    // status. The grant that does not fit must become 0, as the check on TempLife shows, and the
    // status has to end up between 0 and 2.
    badNumbers["user"]["uid"] = "7x";
    badNumbers["ug"]["power"] = 1e300;
    badNumbers["ug"]["id"] = "70";
    badNumbers["fsort"][0]["tl_status"] = "-4";
    const struct {
        const char* what;
        Json::Value reply;
        int friends;
    } cases[] = {{"a huge list", huge, 1000},
                 {"members of the wrong type", wrongTypes, 3},
                 {"entries that are no objects", badEntries, 3},
                 {"a list that is an object", fsortObject, 0},
                 {"numbers that are not ints", badNumbers, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness one;
        one.setServer("game.test");
        ASSERT_TRUE(SaveLoader::firstRunSetup());
        // Stored before the launch, so a bad reply that overwrote the profile would show as
        // something other than 55.
        uc()->Diamond = 55;
        uc()->store(&UserContent::Diamond);
        one.launch();
        one.http.answer("0", true, text(c.reply));
        one.advance(0.05);
        EXPECT_TRUE(net()->switchOn);
        EXPECT_EQ(net()->friendCount, c.friends);
        EXPECT_EQ(uc()->friendState.size(), static_cast<size_t>(c.friends));
        for (int s : uc()->friendState) EXPECT_TRUE(s >= 0 && s <= 2) << s;
        EXPECT_EQ(LinkNewwork::TempLife, 0);
        EXPECT_EQ(uc()->Diamond, 55);
        // Reads one index before the list and one after it as well. The names do not matter, just
        // that no call fails.
        for (int i = -1; i <= c.friends; ++i) (void)net()->getFriendName(i);
    }
}

TEST_F(Online, TheHubCreditsWhatTheServerHolds) {
    Json::Value r = initReply();
    r["ug"]["power"] = 2;
    r["ug"]["gold"] = 6;
    r["ug"]["exp"] = 9;
    // The start scene gets a reply without grants and the hub's init is left waiting, so the
    // values noted below are those before any credit.
    enterHub(text(initReply()));
    const int life = uc()->Life, diamonds = uc()->Diamond, exp = uc()->EXP;
    ASSERT_TRUE(answer("0", true, text(r)));
    EXPECT_EQ(uc()->Life, life + 2);
    EXPECT_EQ(uc()->Diamond, diamonds + 6);
    EXPECT_EQ(uc()->EXP, exp + 9);
    EXPECT_EQ(hubtest::saved(game, "Diamond"), diamonds + 6);
    EXPECT_EQ(LinkNewwork::TempLife + LinkNewwork::TempJinb + LinkNewwork::TempExp, 0);
    // Asks for a new init by hand. The client keeps no memory of grants already credited, so the
    // same reply adds its 6 diamonds a second time; it is up to the server to stop sending them.
    net()->isSys();
    ASSERT_TRUE(answer("0", true, text(r)));
    EXPECT_EQ(uc()->Diamond, diamonds + 12) << "a grant the server sends again is credited again";
}

TEST_F(Online, AFailedScoreSyncWaitsAndTheNextInitSendsItAgain) {
    enterHub(text(initReply()), text(initReply()));
    // The -1 arguments are left out of the address, which therefore names just the record and the
    // score.
    net()->setContent(5000, -1, -1, -1, -1, -1, -1, 0);
    ASSERT_EQ(waiting("1").size(), 1u);
    EXPECT_EQ(waiting("1")[0].url, "http://game.test/syncusergame?ug.id=70&ug.scroe=5000");
    EXPECT_EQ(settings().getString(keys::url_sys, ""), waiting("1")[0].url);
    // The resend is built from these stored values and not from the stored address: the second
    // request carries fid=8 and exp=40, which the first one did not have.
    settings().setInt(keys::uploading_score, 5000);  // as the battle's end stores it
    settings().setInt(keys::uploading_friendUid, 8);
    settings().setInt(keys::uploading_exp, 40);
    // The failure just marks the sync as outstanding. Nothing is sent again until an init has been
    // answered.
    ASSERT_TRUE(answer("1", false));
    EXPECT_EQ(settings().getInt(keys::linkTrue, 0), 1);
    EXPECT_TRUE(waiting("1").empty());

    net()->isSys();  // the next init, later in this run or in the next
    ASSERT_TRUE(answer("0", true, text(initReply())));
    ASSERT_EQ(waiting("1").size(), 1u);
    EXPECT_EQ(waiting("1")[0].url,
              "http://game.test/syncusergame?ug.id=70&ug.scroe=5000&fid=8&exp=40");
    ASSERT_TRUE(answer("1", true));
    // The fallback values passed here differ from the expected ones, so a key that was removed
    // instead of reset would fail the check. No friend is stored as -1, since 0 is used for an
    // empty score and experience.
    EXPECT_EQ(settings().getInt(keys::linkTrue, 1), 0);
    EXPECT_EQ(settings().getInt(keys::uploading_score, -1), 0);
    EXPECT_EQ(settings().getInt(keys::uploading_friendUid, 0), -1);
    EXPECT_EQ(settings().getInt(keys::uploading_exp, -1), 0);
}

TEST_F(Online, AServerThatRefusesEverySyncIsNotAskedForEver) {
    enterHub(text(initReply()), text(initReply()));
    // A sync left over from an earlier run is faked through the settings alone, without a battle.
    settings().setInt(keys::linkTrue, 1);
    settings().setInt(keys::uploading_score, 700);
    net()->isSys();
    int syncs = 0;
    // The failed resend makes the client ask for a new init by itself, which drives the next
    // round. Ten is just a cap: the loop ends as soon as there is no init or no sync left to
    // answer, and that has to happen after three refusals.
    for (int round = 0; round < 10; ++round) {
        if (!answer("0", true, text(initReply()))) break;
        if (!answer("1", false)) break;
        ++syncs;
    }
    EXPECT_EQ(syncs, 3);
    EXPECT_EQ(settings().getInt(keys::linkTrue, 0), 1) << "kept for a later run";
    EXPECT_EQ(settings().getInt(keys::uploading_score, 0), 700);
}

TEST_F(Online, TheNewPlayerGiftIsGrantedOncePerDeviceAndConfirmedEachTime) {
    Json::Value r = initReply();
    // With newbag at 1 the gift is waiting for the player; the client reports it as taken by
    // sending 2.
    r["ug"]["newbag"] = 1;
    enterHub(text(initReply()));
    const int gold = uc()->GameGold, diamonds = uc()->Diamond, props7 = uc()->Props7;
    ASSERT_TRUE(answer("0", true, text(r)));
    EXPECT_EQ(uc()->GameGold, gold + 888);
    EXPECT_EQ(uc()->Diamond, diamonds + 20);
    EXPECT_EQ(uc()->Props7, props7 + 1);
    EXPECT_EQ(hubtest::saved(game, "GameGold"), gold + 888);
    // This device setting, and not the server's value, blocks a second grant. It goes to false
    // with the first one.
    EXPECT_FALSE(settings().getBool(keys::NoReceiveGift, true));
    ASSERT_EQ(waiting("7").size(), 1u);
    EXPECT_EQ(waiting("7")[0].url, "http://game.test/syncusergame2?ug.id=70&ug.newbag=2");
    ASSERT_TRUE(answer("7", true, "OK"));

    net()->isSys();
    ASSERT_TRUE(answer("0", true, text(r)));
    EXPECT_EQ(uc()->GameGold, gold + 888) << "not twice on one device";
    // The first confirmation was answered above and is gone from the queue, so the one counted
    // here is new. Without it, a server that missed the first would keep offering the gift.
    EXPECT_EQ(waiting("7").size(), 1u) << "but the server hears again that it was taken";
}

TEST_F(Online, ASecondStartRestoresTheServersProfileOnceTheSaveIsRead) {
    Json::Value server;
    server["GemNumber"] = 321;
    server["GamecurrencyNumber"] = 4567;
    server["userLv"] = 5;
    server["userExp"] = 8;
    server["Life"] = 12;
    server["Prt0ID"] = 3;
    Json::Value r = initReply();
    r["ug"]["json"] = text(server);
    r["user"]["uid"] = 9;
    // A stored record id makes this a second start. The account's uid 9 is not yet the stored one,
    // which is what lets the server's profile replace the local values.
    settings().setInt(keys::ugid, 70);  // stored by the first start's init
    enterHub(text(r));
    EXPECT_EQ(settings().getInt(keys::uid, 0), 9);
    EXPECT_EQ(uc()->Diamond, 321);
    EXPECT_EQ(uc()->GameGold, 4567);
    // The profile says 12, but stamina is not carried over from it and stands at 30.
    EXPECT_EQ(uc()->Life, 30);
    EXPECT_EQ(hubtest::saved(game, "Diamond"), 321);
    EXPECT_EQ(UserContent::jsonType, 0) << "no upload while the restored profile settles";

    // The same account again: nothing restored, uploads allowed again.
    uc()->add(&UserContent::Diamond, 1);
    ASSERT_TRUE(answer("0", true, text(r)));
    EXPECT_EQ(uc()->Diamond, 322);
    EXPECT_EQ(UserContent::jsonType, 1);
}

TEST_F(Online, AShortServerProfileOnlyStoresTheUid) {
    Json::Value r = initReply();
    // One member is not enough to count as a whole profile, so none of it is taken over. The uid
    // is stored all the same, and uploads stay allowed.
    r["ug"]["json"] = R"({"GemNumber":1})";
    r["user"]["uid"] = 9;
    settings().setInt(keys::ugid, 70);
    enterHub(text(r));
    EXPECT_EQ(settings().getInt(keys::uid, 0), 9);
    EXPECT_NE(uc()->Diamond, 1);
    EXPECT_EQ(UserContent::jsonType, 1);
    uc()->add(&UserContent::Diamond, 1);
    EXPECT_TRUE(uc()->updateJson()) << "the local snapshot is still whole, so it still uploads";
}

TEST_F(Online, TheUploadGoesOnlyWhenChangedAndAgainAfterAFailure) {
    enterHub(text(initReply()), text(initReply()));
    while (!waiting("11").empty()) answer("11", true);
    // Uploads sent on the way into the hub were answered above, so the client now takes the
    // current profile as uploaded.
    EXPECT_FALSE(uc()->updateJson()) << "nothing changed since the last upload";

    uc()->add(&UserContent::Diamond, 5);
    ASSERT_TRUE(uc()->updateJson());
    ASSERT_EQ(waiting("11").size(), 1u);
    const HttpRequest up = waiting("11")[0];
    const std::string prefix = "http://game.test/updateJson/7/g01/";
    // rfind with position 0 matches at the start of the address only, so this checks the prefix:
    // the player's uid, then the game's id. The rest is the profile as percent-encoded JSON.
    ASSERT_EQ(up.url.rfind(prefix, 0), 0u) << up.url;
    Json::Value sent;
    ASSERT_TRUE(engine::parseJson(engine::percentDecode(up.url.substr(prefix.size())), sent));
    EXPECT_EQ(sent["GemNumber"].asInt(), uc()->Diamond);
    // The signature covers the path without the host, followed by the time in seconds and the
    // salt. No game time passes between the sending and this reading of the clock, or the two
    // hashes would differ.
    const std::string path = up.url.substr(std::string("http://game.test").size());
    const std::string ts = std::to_string(game.clock.nowSeconds());
    EXPECT_EQ(up.headers.at(0), "x-auth:" + getMD5(path + ts + "zorb-salt"));

    // After a failure the same unchanged profile must be sent again, so it may be marked as
    // uploaded just when the answer is good.
    ASSERT_TRUE(answer("11", false));
    EXPECT_TRUE(uc()->updateJson()) << "a failed upload is sent again";
    ASSERT_TRUE(answer("11", true));
    EXPECT_FALSE(uc()->updateJson());
}

TEST_F(Online, FriendOperationsTellTheOutcome) {
    enterHub(text(initReply()), text(initReply()));
    // Adding and inviting tell three outcomes apart: no connection ends in 1, success in 2 and
    // refusal in 3. Giving and asking know just two, so a failed request and a refusal both give
    // 201, and a reply that is not JSON counts as a refusal with 203.
    const struct {
        const char* action;
        const char* tag;
        bool ok;
        const char* body;
        int notice;
    } cases[] = {
        {"give 8", "3", true, R"({"success":"1"})", 202},
        {"give 8", "3", true, R"({"success":"0"})", 201},
        {"give 8", "3", false, "", 201},
        {"ask 9", "4", true, R"({"success":"1"})", 204},
        {"ask 9", "4", true, "<html>", 203},
        {"addfriend 9cd", "6", true, R"({"success":"1"})", 302},
        {"addfriend 9cd", "6", true, R"({"success":"0"})", 303},
        {"addfriend 9cd", "6", false, "", 301},
        {"invite 9", "8", true, R"({"success":"1"})", 502},
        {"invite 9", "8", true, "{}", 503},
        {"invite 9", "8", false, "", 501},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.body);
        std::vector<std::string> words;
        std::istringstream in(c.action);
        for (std::string w; in >> w;) words.push_back(w);
        ASSERT_TRUE(OnlineScript::run(words));
        // Cleared after the request went out and before its answer, so that what remains was
        // caused by the reply.
        net()->notices.clear();
        ASSERT_TRUE(answer(c.tag, c.ok, c.body));
        EXPECT_EQ(net()->notices, std::vector<int>{c.notice});
        EXPECT_EQ(net()->waitOverlay, nullptr) << "also with another message open";
        while (!waiting("0").empty()) answer("0", true, text(initReply()));
    }
}

TEST_F(Online, AGiftMovesTheFriendOnAndTheTenthIsTheLastOfTheDay) {
    enterHub(text(initReply()), text(initReply()));
    // Noted before any friend operation, as the reward of 3 for adding a friend is measured
    // against it at the end.
    const int diamonds = uc()->Diamond;
    hubtest::hub()->removeTaskView();  // the day's task, offered on entry
    OnlineScript::run({"give", "8"});
    ASSERT_EQ(waiting("3").size(), 1u);
    EXPECT_EQ(waiting("3")[0].url, "http://game.test/give_power/7/g01/8");
    EXPECT_EQ(waiting("3")[0].headers.size(), 2u) << "a gift is signed";
    EXPECT_NE(net()->waitOverlay, nullptr) << "the hub waits for the answer";
    ASSERT_TRUE(answer("3", true, R"({"success":"1"})"));
    game.advance(0.3);
    EXPECT_EQ(net()->waitOverlay, nullptr);
    TaskViewUI* notice = hubtest::hub()->pTaskViewUI.get();
    ASSERT_NE(notice, nullptr) << "the outcome is told in the message panel";
    EXPECT_EQ(notice->code(), 202);
    hubtest::hub()->removeTaskView();
    EXPECT_EQ(uc()->giftsSentToday, 1);
    EXPECT_EQ(settings().getInt(keys::local_day_givetile_count, 0), 1);
    // Friend 8 moves from state 1 to 2 by the gift. The accepted request below then sets the state
    // to 0 and starts the full wait of 10800 seconds.
    EXPECT_EQ(uc()->friendState[0], 2);

    OnlineScript::run({"ask", "8"});
    ASSERT_TRUE(answer("4", true, R"({"success":"1"})"));
    EXPECT_EQ(uc()->friendState[0], 0);
    EXPECT_EQ(uc()->friendCooldown[0], 10800);

    // Sets the day's count directly instead of sending ten gifts. The limit is checked on the
    // device, so notice 601 appears without any request.
    uc()->giftsSentToday = 10;
    net()->notices.clear();
    OnlineScript::run({"give", "9"});
    EXPECT_TRUE(waiting("3").empty()) << "the eleventh gift is refused before it is sent";
    EXPECT_EQ(net()->notices, std::vector<int>{601});

    OnlineScript::run({"addfriend", "9cd"});
    EXPECT_EQ(waiting("6")[0].url, "http://game.test/addFriend/7/9cd/g01");
    ASSERT_TRUE(answer("6", true, R"({"success":"1"})"));
    EXPECT_EQ(uc()->Diamond, diamonds + 3);
    EXPECT_EQ(waiting("0").size(), 1u) << "a new friend brings a new init";
}

TEST_F(Online, UserInfoRepliesByPanelModeAndTab) {
    // Mode 0 and 1 with tab 0 send the user's data, tab 1 logs in. A lost connection stores 1 in
    // both modes, while a "-1" from the server stores it in mode 0 alone. Success stores 0 for a
    // registration and leaves the setting alone for a log-in.
    const struct {
        int mode, tab;
        bool ok;
        const char* body;
        std::vector<int> notices;
        int userInfo;   // stored afterwards (-1: untouched)
        bool initSent;  // a log-in loads the account, a register its saved name, by a new init
    } cases[] = {
        {0, 0, false, "", {103}, 1, false},   {1, 0, false, "", {103}, 1, false},
        {0, 0, true, "-1", {101}, 1, false},  {0, 1, true, "-1", {109}, -1, false},
        {1, 0, true, "-1", {102}, -1, false}, {0, 0, true, "7", {}, 0, true},
        {0, 1, true, "ok", {}, -1, true},
    };
    enterHub(text(initReply()), text(initReply()));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.tab) + " " + c.body);
        // Reset before each case, so that -1 afterwards really means the reply did not touch it.
        settings().setInt(keys::userInfo, -1);
        net()->notices.clear();
        net()->personMode = c.mode;
        net()->personTab = c.tab;
        if (c.tab == 0)
            net()->sendUserInfo("a b/c", 6, "p&w", "m");
        else
            net()->sendLogin("a b/c", "p&w");
        // The two calls use different tags, and the answer is routed by the tag, so a log-in reply
        // cannot be taken for a registration.
        const std::string tag = c.tab == 0 ? "2" : "21";
        ASSERT_EQ(waiting(tag).size(), 1u);
        EXPECT_EQ(waiting(tag)[0].headers.empty(), c.tab == 1) << "log-in is not signed";
        ASSERT_TRUE(answer(tag, c.ok, c.body));
        EXPECT_EQ(net()->notices, c.notices);
        EXPECT_EQ(settings().getInt(keys::userInfo, -1), c.userInfo);
        EXPECT_EQ(!waiting("0").empty(), c.initSent);
        while (!waiting("0").empty()) answer("0", true, text(initReply()));
    }
    // The cases sent "a b/c", but the init that followed said "me", and the server's name wins.
    EXPECT_EQ(net()->userName, "me") << "the registered name came back with the init";
}

TEST_F(Online, APasswordOnTheAccountMeansTheTutorialIsDone) {
    Json::Value r = initReply();
    r["user"]["passwd"] = "secret";
    // Launched without the set-up that enterHub does, so this is a true first run with no save
    // behind it.
    launch(text(r));
    EXPECT_FALSE(uc()->noPassword);
    game.tap(ui::worldCentre(MainMenuUI::MainMenuUIinstance->startButton));
    game.advance(2.5);  // a first run: the set-up, then the scene it leads to
    // The password in the reply arrived before the save existed, so it has to be remembered and
    // applied once the set-up has written the save.
    EXPECT_EQ(uc()->Teaching, 7);
    EXPECT_EQ(game.sceneName(), "PropsMenu") << "no tutorial battle for a known account";
    EXPECT_EQ(hubtest::saved(game, "Teaching"), 7);
}

}  // namespace

namespace {

TEST_F(Online, CommunityPagesNameThisPlayerAndDevice) {
    launch(text(initReply()));
    ime* pages = ime::newIme();
    // The space and the slash must come out as %20 and %2f. An unescaped slash would split the
    // device's name into two parts of the path.
    pages->jni_getUUid("dev 1/x");
    EXPECT_EQ(pages->getUrl(ime::Person), "http://game.test/person/dev%201%2fx/g01/1.0.0");
    // This page goes by the account's uid alone, the talk page by device and uid, and the search
    // by the device.
    EXPECT_EQ(pages->getUrl(ime::Redeem), "http://game.test/redeem/7/g01");
    EXPECT_EQ(pages->getUrl(ime::Talk), "http://game.test/talk/dev%201%2fx/7/g01");
    EXPECT_EQ(pages->getUrl(ime::FriendSearch), "http://game.test/fr_srch/dev%201%2fx/g01");
    // An unknown page number gives an empty address instead of falling back to some other page.
    EXPECT_EQ(pages->getUrl(99), "");
    // The server is taken away while the same object stays in use, so the address has to be built
    // at each call and not kept from before.
    game.setServer("");
    EXPECT_EQ(pages->getUrl(ime::Ranking), "") << "offline there is no page to show";
}

}  // namespace
