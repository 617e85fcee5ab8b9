// The calendar in the running hub: the entry opens it once a day by the server's clock,
// before today's task; its buttons claim, make up and preview; the last day offers the pet.
#include <string>
#include <utility>
#include <vector>

#include "../hub/HubFixture.h"
#include "engine/LabelAtlas.h"
#include "hub/ShopZuanshiUI.h"
#include "signin/BQPetView.h"
#include "signin/MenuQiandao.h"
#include "signin/QDPropsView.h"

using namespace hubtest;

namespace {

// Runs the calendar inside the launched hub against a scripted server. enterWithServerClock writes
// the save first, launches the game, answers its requests frame by frame until the server time is
// known, and then taps through to the hub, where the calendar may open. The tests tap its buttons
// and compare three places: the panel objects, the numbers on screen and the save file, which
// qdSaved reads through its own connection. The server's time stays fixed, so a test picks its
// calendar day by how long ago the calendar started.
constexpr int kServerNow = static_cast<int>(GameHarness::kDefaultEpoch);
constexpr int kDay = 86400;
using Row = std::vector<std::pair<std::string, int>>;

// Answers what the game asks the server: init fails (no online features), the time is
// `kServerNow`; then one frame.
void serverFrame(GameHarness& game) {
    // Repeats until there is no such request left to answer, so several requests queued in one
    // frame are all dealt with before the frame runs.
    while (game.http.answer("0", false)) {
    }
    // The server speaks milliseconds. The seconds are widened to 64 bits before the
    // multiplication, since the product does not fit an int.
    while (game.http.answer("100", true, std::to_string(int64_t{kServerNow} * 1000))) {
    }
    game.frame();
}

// The hub with the server's clock at `kServerNow`, a calendar started `daysAgo` days before
// and the sign-in columns of `row`.
void enterWithServerClock(GameHarness& game, int daysAgo, const Row& row = {},
                          Columns columns = {}) {
    UserContent* uc = UserContent::usercontent();
    game.setServer("zorb.test:8080");
    ASSERT_TRUE(SaveLoader::firstRunSetup());
    uc->setMyDate("Teaching", 7);
    uc->setMyDateL("Time", UserContent::currentTimeNow());
    // The columns are written after the first-run setup and before the launch, so the game starts
    // up with them in place. With `daysAgo` 7 the start lies 604800 seconds before the server's
    // time.
    uc->setMyQDDate("TimeDate", kServerNow - daysAgo * kDay);
    for (const auto& [column, value] : row) uc->setMyQDDate(column, value);
    // `row` goes to the sign-in table and `columns` to the main one; a column passed in the wrong
    // list would be written to the wrong table.
    for (const auto& [column, value] : columns) uc->setMyDate(column, static_cast<int>(value));
    game.launch();
    // The server has to be answered in these frames: without a valid server time the hub does not
    // open the calendar at all.
    for (int i = 0; i < 20; ++i) serverFrame(game);
    ASSERT_TRUE(uc->serverTimeValid);
    game.tap(ui::worldCentre(MainMenuUI::MainMenuUIinstance->startButton));
    // Requests made while the scene changes are still answered, so the clock stays available on
    // the way into the hub.
    for (int i = 0; i < 36; ++i) serverFrame(game);
    ASSERT_EQ(game.sceneName(), "PropsMenu");
}

// Looked up anew on each call, because the hub's pointer becomes null when the panel closes and a
// kept copy would dangle.
MenuQiandao* calendar() { return hub()->pMenuQiandao; }

// Reads the file on disk, not the profile in memory. The column text goes into the query as it
// stands, so callers can pass an expression such as "day3+day4". A failed open, a bad query or an
// empty table gives -1, which cannot be mistaken for an unclaimed day's 0.
int qdSaved(GameHarness& game, const std::string& column) {
    sqlite3* db = nullptr;
    int v = -1;
    if (sqlite3_open_v2((game.dir / "MyZorb.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const std::string sql = "select " + column + " from MyQDDate";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    // SQLite usually hands out a connection even when opening fails, so it is closed on both
    // paths.
    sqlite3_close(db);
    return v;
}

bool grey(const engine::Node* cell) { return cell->getColor() == engine::Color3B(180, 180, 180); }

TEST(SignInHub, TheFirstEntryOfADayOpensTheCalendarThenTodaysTask) {
    GameHarness game;
    enterWithServerClock(game, 0);
    ASSERT_NE(calendar(), nullptr);
    EXPECT_EQ(hub()->pTaskViewUI, nullptr) << "the calendar comes first";
    EXPECT_EQ(calendar()->today, 0);
    EXPECT_EQ(calendar()->getLocalZOrder(), 8);
    // The countdown is 21 minus the day index: 21 on day 0, and 18 in the test that starts three
    // days in.
    EXPECT_EQ(static_cast<engine::LabelTTF*>(calendar()->pDayinfo.get())->getString(),
              "21天后清空签到信息！");
    EXPECT_FALSE(calendar()->pbuqianButton->isVisible()) << "nothing to make up";
    ASSERT_NE(calendar()->buqianHint.get(), nullptr);
    EXPECT_FALSE(calendar()->buqianHint->isVisible()) << "nor a word about it";

    const int gold = UserContent::usercontent()->GameGold;
    game.tap(ui::worldCentre(calendar()->pOKButton.get()));
    // Comes before the half second has passed, so the claim has to refuse it by its own state
    // rather than rely on the button being gone.
    game.tap(ui::worldCentre(calendar()->pOKButton.get()));  // a quick second tap
    game.advance(0.5);
    EXPECT_EQ(qdSaved(game, "day0"), 1);
    EXPECT_EQ(saved(game, "GameGold"), gold + 300) << "granted once";
    EXPECT_FALSE(calendar()->pOKButton->isVisible());
    EXPECT_TRUE(calendar()->puserFace->isVisible()) << "the face on the claimed day";
    // The hub behind the calendar must show the new amount too, not just the save.
    EXPECT_EQ(ui::shownNumber(hub()->pPropsMenuUI->carrots), gold + 300);
    game.advance(1.0);

    tapNode(game, calendar()->pExitButton.get(), 0.6);
    EXPECT_EQ(calendar(), nullptr);
    EXPECT_NE(hub()->pTaskViewUI, nullptr) << "closing the calendar leads to today's task";
    tapNode(game, hub()->pTaskViewUI->pTaskButton.get(), 0.2);

    // A later run on the same server day: no calendar, only the task.
    UserContent::usercontent()->taskPanelShown = false;
    // Builds a new hub in the same process. The claimed day keeps the calendar shut, and the flag
    // cleared above lets the task panel open again.
    engine::Director::getInstance()->replaceScene(PropsMenu::scene());
    game.advance(0.6);
    EXPECT_EQ(calendar(), nullptr);
    EXPECT_NE(hub()->pTaskViewUI, nullptr);
}

TEST(SignInHub, WithoutTheServerClockTheCalendarNeverOpens) {
    GameHarness game;
    // Enters by the ordinary route, which does not script a server time.
    enterHub(game, {}, true);
    EXPECT_FALSE(UserContent::usercontent()->serverTimeValid);
    EXPECT_EQ(calendar(), nullptr);
    EXPECT_NE(hub()->pTaskViewUI, nullptr);
}

TEST(SignInHub, ThreeDaysOnTheFirstDaysMissedAreGreyAndFree) {
    GameHarness game;
    enterWithServerClock(game, 3, {{"day0", 1}});
    ASSERT_NE(calendar(), nullptr);
    EXPECT_EQ(calendar()->today, 3);
    EXPECT_FALSE(grey(calendar()->pbutton[0].get()));
    EXPECT_TRUE(grey(calendar()->pbutton[1].get()));
    EXPECT_TRUE(grey(calendar()->pbutton[2].get()));
    EXPECT_FALSE(grey(calendar()->pbutton[3].get())) << "today is not missed";
    // Days 1 and 2 are missed, but both cost nothing. A price of 0 means there is nothing to
    // offer, so the button and the price label stay hidden although grey cells are shown.
    EXPECT_EQ(calendar()->makeUpPrice, 0);
    EXPECT_FALSE(calendar()->pbuqianButton->isVisible());
    EXPECT_FALSE(calendar()->priceLabel->isVisible());
    EXPECT_EQ(static_cast<engine::LabelTTF*>(calendar()->pDayinfo.get())->getString(),
              "18天后清空签到信息！");
}

TEST(SignInHub, MakeUpShortOfDiamondsOpensTheShopThenPaysAndFades) {
    GameHarness game;
    // Days 0 to 2 are claimed and today is day 7, so days 3 to 6 are missed: 20 + 30 + 30 + 30 =
    // 110, ten more than the diamonds at hand.
    enterWithServerClock(game, 7, {{"day0", 1}, {"day1", 1}, {"day2", 1}}, {{"Diamond", 100}});
    ASSERT_NE(calendar(), nullptr);
    EXPECT_EQ(calendar()->makeUpPrice, 110);
    EXPECT_EQ(ui::shownNumber(calendar()->priceLabel), 110);
    EXPECT_TRUE(calendar()->buqianHint->isVisible()) << "the make-up is explained";
    tapNode(game, calendar()->pbuqianButton.get());
    EXPECT_NE(hub()->pShopZuanshiUI, nullptr) << "too few diamonds: the shop";
    EXPECT_EQ(qdSaved(game, "day3"), 0);
    EXPECT_EQ(saved(game, "Diamond"), 100);
    hub()->removeShopZuanshi();

    UserContent* uc = UserContent::usercontent();
    // Changed in the profile and then stored, so that the running game and the save agree before
    // the second try.
    uc->Diamond = 150;
    uc->store(&UserContent::Diamond);
    tapNode(game, calendar()->pbuqianButton.get(), 0.6);
    EXPECT_EQ(saved(game, "Diamond"), 40);
    // The four flags are added up in the query, so 4 means that each of the missed days is now
    // claimed.
    EXPECT_EQ(qdSaved(game, "day3+day4+day5+day6"), 4);
    EXPECT_EQ(calendar()->pbuqianButton->getOpacity(), 30) << "done: the group fades";
    // The faded button is still there to be tapped, so the refusal has to come from the calendar:
    // 150 - 110 = 40 must stay 40.
    tapNode(game, calendar()->pbuqianButton.get(), 0.6);
    EXPECT_EQ(saved(game, "Diamond"), 40) << "once";
}

TEST(SignInHub, ADayCellPreviewsItsRewardsInOneBox) {
    GameHarness game;
    enterWithServerClock(game, 0);
    ASSERT_NE(calendar(), nullptr);
    // Collects the preview boxes among the calendar's direct children, afresh on each call, since
    // a new preview destroys the old box.
    auto boxes = [] {
        std::vector<QDPropsView*> out;
        for (engine::Node* n : calendar()->getChildren())
            if (auto* b = dynamic_cast<QDPropsView*>(n)) out.push_back(b);
        return out;
    };
    game.tap(ui::worldCentre(calendar()->pbutton[5].get()));
    game.advance(0.1);
    ASSERT_EQ(boxes().size(), 1u);
    QDPropsView* box = boxes().front();
    // Cells are indexed from 0 and titles count from 1, so cell 5 reads as the sixth day.
    EXPECT_EQ(box->pTitle->getString(), "签到第6天,可获得:");
    EXPECT_EQ(box->entries, 2);
    game.tap(ui::worldCentre(calendar()->pbutton[20].get()));
    game.advance(0.1);
    ASSERT_EQ(boxes().size(), 1u) << "the new preview replaces the old";
    EXPECT_EQ(boxes().front()->entries, 5);
    const engine::Rect r = ui::worldBox(boxes().front());
    EXPECT_GE(r.getMinX(), 0);
    EXPECT_LE(r.getMaxX(), 320) << "kept on screen";
}

TEST(SignInHub, TheLastDayMissedOffersThePetAndAnAnswerClosesBoth) {
    GameHarness game;
    // The calendar's days run from 0 to 20, so a start 21 days ago is one day past the end, with
    // day 20 never claimed. That is the day on which the pet is offered.
    enterWithServerClock(game, 21, {}, {{"Diamond", 10}});
    ASSERT_NE(calendar(), nullptr);
    EXPECT_EQ(calendar()->today, 0);
    BQPetView* offer = hub()->pBQPetView;
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(ui::shownNumber(offer->priceLabel), 30);
    // 10 diamonds against a price of 30: the shop opens on top and the offer must survive, so the
    // player can come back to it.
    tapNode(game, offer->plingyangButton.get());
    EXPECT_NE(hub()->pShopZuanshiUI, nullptr) << "too few diamonds";
    EXPECT_NE(hub()->pBQPetView, nullptr) << "the offer stays";
    hub()->removeShopZuanshi();

    tapNode(game, offer->pjujueButton.get(), 0.6);
    EXPECT_EQ(hub()->pBQPetView, nullptr);
    EXPECT_EQ(calendar(), nullptr);
    // Declining is an answer too: it marks the last day and today as done, without charging
    // anything, so the offer does not come back.
    EXPECT_EQ(qdSaved(game, "day20"), 1);
    EXPECT_EQ(qdSaved(game, "isQD"), 1);
    EXPECT_EQ(saved(game, "Diamond"), 10);
    EXPECT_NE(hub()->pTaskViewUI, nullptr) << "the entry goes on";
}

}  // namespace
