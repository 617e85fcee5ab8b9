// The tutorial's hub stages through the real panels: every step's window over the control it
// is meant for (both layouts), every transition of the stages in order with the progress it
// saves, touches outside the window, the newbie pack, the capture's progress and resuming.
#include "GuideFixture.h"
#include "hub/TileYesUpNotify.h"
#include "roster/PetTeam.h"

namespace {

using namespace guidetest;

struct Expected {
    int stage, step;
    // What the window's middle must meet: the start of "Panel.member" (a card's or a slot's
    // parts all do); "" for the steps whose window is the whole screen.
    const char* control;
    int saved;  // `Teaching` in the save when the step's touch is made
};

// The tour in the order a player makes it.
const Expected kTour[] = {
    {3, 0, "StartMenuUI.pUpButton", 3},
    {3, 1, "TileYesUpNotify.pExitView", 3},
    {4, 0, "StartMenuUI.pPetShop", 4},
    {4, 1, "PrtShopMenuUI.pPrtNewlb", 4},
    {4, 2, "PrtZHUI.pButtonjixue", 4},
    {4, 3, "PrtShopMenuUI.pPrt0Button", 4},
    {4, 4, "PrtGHKaUI", 4},
    {4, 5, "", 4},
    {4, 6, "", 5},
    {4, 7, "PrtShopMenuUI.pExitView", 5},
    {5, 0, "StartMenuUI.pStart", 5},
    {5, 1, "PropsMainMenuUI.pItem7", 5},
    {5, 2, "PropsMainMenuUI.pStart", 5},
    {5, 3, "", 5},
    {5, 4, "", 5},
    {5, 5, "GameLayerMenuUI.pBuzhuo", 5},
    {5, 6, "BuzhuoTishi.pQView", 6},  // the capture saved it
    {5, 7, "", 6},
    {6, 0, "StartMenuUI.pPetShop", 6},
    {6, 1, "", 6},
    {6, 2, "PrtKaUI", 6},
    {6, 3, "PrtShopMenuCallSubUI.pPrtGH", 6},
    {6, 4, "PrtCWGH.pPet0", 6},
    {6, 5, "", 6},
};

class HubStages : public ::testing::TestWithParam<int> {};

TEST_P(HubStages, EachWindowFramesItsControlAndTheTourEndsWithBothPetsPlaced) {
    GameHarness game;
    engine::Director::getInstance()->setFrameSize(640, GetParam());
    enterAfterTutorialBattle(game);
    claimPack(game);
    const std::vector<Touched> touched = walk(game);

    std::string seen;
    for (const Touched& t : touched)
        seen += std::to_string(t.stage) + "," + std::to_string(t.step) + " " + t.control + "\n";
    ASSERT_EQ(touched.size(), std::size(kTour)) << seen;
    for (size_t i = 0; i < touched.size(); ++i) {
        SCOPED_TRACE("stage " + std::to_string(kTour[i].stage) + " step " +
                     std::to_string(kTour[i].step));
        EXPECT_EQ(touched[i].stage, kTour[i].stage);
        EXPECT_EQ(touched[i].step, kTour[i].step);
        EXPECT_EQ(touched[i].saved, kTour[i].saved);
        // The speech bubble leaves the control it talks about and the open panel's title
        // in sight.
        const float titleLine =
            engine::Director::getInstance()->getWinSize().height - GuideRules::kTitleBand;
        if (touched[i].bubble) {
            const engine::Rect& b = *touched[i].bubble;
            EXPECT_LE(b.getMaxY(), titleLine + 0.5f);
            EXPECT_GE(b.getMinY(), -0.5f);
            if (!GuideRules::wholeScreen(touched[i].stage, touched[i].step)) {
                EXPECT_FALSE(b.intersectsRect(touched[i].window))
                    << "bubble y " << b.getMinY() << ".." << b.getMaxY() << ", window y "
                    << touched[i].window.getMinY() << ".." << touched[i].window.getMaxY();
            }
        }
        const std::string want = kTour[i].control;
        if (!want.empty()) {
            EXPECT_EQ(touched[i].control.rfind(want, 0), 0u) << touched[i].control;
            EXPECT_EQ(touched[i].control.find("(edge)"), std::string::npos) << touched[i].control;
        }
    }
    const UserContent* uc = UserContent::usercontent();
    EXPECT_EQ(saved(game, "Teaching"), 7);
    EXPECT_EQ(uc->Teaching, 7);
    EXPECT_EQ(PlayerGuide::shown(), nullptr);
    const RosterRules::Slots team = PetTeam::shown();
    ASSERT_FALSE(uc->petList.empty());
    EXPECT_EQ(team[0], uc->petList.back()->id) << "the captured pet leads the team";
    EXPECT_TRUE(uc->petList.back()->isShow);
    EXPECT_TRUE(uc->petList.front()->isShow) << "the summoned pet is kept";
    EXPECT_EQ(saved(game, "Bullet"), 2) << "one tile-attack upgrade";
}

INSTANTIATE_TEST_SUITE_P(Layouts, HubStages, ::testing::Values(960, 1136));

}  // namespace

namespace {

using namespace guidetest;

TEST(HubStages, OutsideTheWindowAndWhileNoneIsSetATouchDoesNothing) {
    GameHarness game;
    enterHub(game, {{"Teaching", 3}, {"GameGold", 1000}});
    UserContent* uc = UserContent::usercontent();
    ASSERT_TRUE(untilWindow(game, 2));
    ASSERT_EQ(uc->teachMode, 3);
    for (const engine::Node* outside :
         {startPanel()->pPetShop.get(), startPanel()->pStart.get(), startPanel()->pSet.get()}) {
        tapNode(game, outside);
        EXPECT_EQ(uc->teachStep, 0) << outside->getName();
        EXPECT_EQ(hub()->pPrtShopMenuUI.get(), nullptr);
        EXPECT_EQ(hub()->pPropsMainMenuUI.get(), nullptr);
        EXPECT_EQ(hub()->pSetViewUI.get(), nullptr);
    }
    // Inside: the upgrade opens its confirmation, and until it has moved in there is no
    // window, so even its own close button does not react yet.
    game.tap(ui::worldCentre(startPanel()->pUpButton.get()));
    EXPECT_EQ(uc->teachStep, 1);
    ASSERT_NE(hub()->pTileUpYes.get(), nullptr);
    EXPECT_FALSE(PlayerGuide::shown()->window());
    game.tap(ui::worldCentre(hub()->pTileUpYes->pExitView.get()));
    EXPECT_NE(hub()->pTileUpYes.get(), nullptr);
    EXPECT_EQ(uc->Teaching, 3);
    ASSERT_TRUE(untilWindow(game, 2)) << "the confirmation's arrival points the guide at it";
    engine::Director::getInstance()->dispatchBackKey();
    game.advance(0.5);
    EXPECT_NE(hub()->pTileUpYes.get(), nullptr) << "nor does the back key close it";
    tapNode(game, hub()->pTileUpYes->pExitView.get());
    EXPECT_EQ(uc->Teaching, 4);
    EXPECT_EQ(saved(game, "Teaching"), 4);
}

TEST(HubStages, TheTallLayoutsWindowsSitHigherByTheListedAmounts) {
    struct Raise {
        int stage, step, dy;
    };
    const Raise raises[] = {{3, 0, 44}, {3, 1, 44}, {4, 0, 44}, {4, 1, 30}, {4, 2, 44}, {4, 3, 44},
                            {4, 4, 44}, {4, 7, 44}, {5, 0, 20}, {5, 1, 20}, {5, 2, 0},  {5, 5, 92},
                            {5, 6, 20}, {6, 0, 44}, {6, 2, 44}, {6, 3, 44}, {6, 4, 44}};
    auto windowsOf = [&](int frameHeight) {
        GameHarness game;
        engine::Director::getInstance()->setFrameSize(640, frameHeight);
        game.launch();
        game.advance(0.2);
        std::vector<engine::Rect> out;
        for (const Raise& r : raises)
            out.push_back(GuideRules::window(r.stage, r.step, {320, 480}).value());
        return out;
    };
    const std::vector<engine::Rect> shortOnes = windowsOf(960), tallOnes = windowsOf(1136);
    for (size_t i = 0; i < std::size(raises); ++i) {
        SCOPED_TRACE(::testing::Message() << raises[i].stage << "," << raises[i].step);
        EXPECT_EQ(tallOnes[i].getMinY() - shortOnes[i].getMinY(), raises[i].dy);
        EXPECT_EQ(tallOnes[i].getMinX(), shortOnes[i].getMinX());
        EXPECT_EQ(tallOnes[i].size.height, shortOnes[i].size.height);
    }
}

TEST(HubStages, TheNewbiePackClaimedTwiceAtOnceGrantsOnce) {
    GameHarness game;
    enterAfterTutorialBattle(game);
    game.advance(0.5);
    NewPacksUI* pack = hub()->pNewPacksUI.get();
    ASSERT_NE(pack, nullptr);
    const UserContent* uc = UserContent::usercontent();
    const int gold = uc->GameGold, diamonds = uc->Diamond, props0 = uc->Props0;
    pack->claim();
    pack->claim();
    EXPECT_FALSE(NewPacksUI::grant()) << "nor once more from anywhere else";
    EXPECT_EQ(uc->GameGold, gold + NewPacksUI::kCarrots);
    EXPECT_EQ(saved(game, "GameGold"), gold + NewPacksUI::kCarrots);
    EXPECT_EQ(saved(game, "Diamond"), diamonds + NewPacksUI::kDiamonds);
    EXPECT_EQ(saved(game, "Props0"), props0 + 1);
    EXPECT_EQ(saved(game, "Props4"), 1);
    EXPECT_EQ(saved(game, "Teaching"), 3);
    game.advance(0.6);
    EXPECT_EQ(hub()->pNewPacksUI.get(), nullptr);
    EXPECT_EQ(uc->teachMode, 3) << "its close starts the tile-attack stage";
}

TEST(HubStages, QuittingMidStageRestartsItAtStepZeroAndGrantsNothingTwice) {
    TempDir keep;
    int diamonds = 0;
    {
        GameHarness game;
        game.useDataDir(keep.path());
        enterAfterTutorialBattle(game);
        claimPack(game);
        walk(game, 4, 3);  // summoned, the team not yet chosen
        const UserContent* uc = UserContent::usercontent();
        ASSERT_EQ(uc->teachStep, 3);
        ASSERT_TRUE(uc->petList.front()->isShow);
        diamonds = uc->Diamond;
    }
    GameHarness again;
    again.useDataDir(keep.path());
    again.launch();
    again.advance(0.3);
    again.tap(ui::worldCentre(MainMenuUI::MainMenuUIinstance->startButton));
    again.advance(0.6);
    ASSERT_EQ(again.sceneName(), "PropsMenu");
    UserContent* uc = UserContent::usercontent();
    EXPECT_EQ(hub()->pNewPacksUI.get(), nullptr) << "the pack is not offered again";
    EXPECT_EQ(uc->Diamond, diamonds);
    ASSERT_TRUE(untilWindow(again, 2));
    EXPECT_EQ(uc->teachMode, 4);
    EXPECT_EQ(uc->teachStep, 0);

    walk(again);
    EXPECT_EQ(saved(again, "Teaching"), 7);
    EXPECT_EQ(uc->petList.front()->lv, 1) << "the second summon of the stage levels nothing";
    int owned = 0;
    for (const auto& p : uc->petList) owned += p->isShow ? 1 : 0;
    EXPECT_EQ(owned, 2) << "the summoned pet and the captured one";
}

}  // namespace

namespace {

TEST(GuideRules, AWindowIsItsEntryAboutTheMiddleOfItsLowerEdgeOrTheWholeScreen) {
    GameState::reset();  // the short layout's table
    const engine::Size screen{320, 480};
    struct Case {
        int stage, step;
        std::optional<engine::Rect> window;
    };
    const Case cases[] = {
        {4, 1, engine::Rect(27, 16, 115, 47)},  // 84 - 115 / 2 in whole numbers
        {3, 1, engine::Rect(101, 149, 122, 54)},
        {4, 5, engine::Rect(0, 0, 320, 480)},  // any touch moves it on
        {6, 5, engine::Rect(0, 0, 320, 480)},
        {4, 8, std::nullopt},  // past the stage's last step
        {2, 0, std::nullopt},  // not a hub stage
        {7, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stage << "," << c.step);
        const std::optional<engine::Rect> w = GuideRules::window(c.stage, c.step, screen);
        ASSERT_EQ(w.has_value(), c.window.has_value());
        if (!w) continue;
        EXPECT_EQ(w->origin.x, c.window->origin.x);
        EXPECT_EQ(w->origin.y, c.window->origin.y);
        EXPECT_EQ(w->size.width, c.window->size.width);
        EXPECT_EQ(w->size.height, c.window->size.height);
    }
    EXPECT_FALSE(GuideRules::transition(7, 0)) << "a finished tutorial has nothing to advance";
}

}  // namespace

namespace {

// The text panel spans 352..482 at rest on the short screen (character and bubble).
TEST(GuideRules, TheTextStandsClearOfTheWindowAndTheTitleOrCoversTheLeast) {
    constexpr float kBottom = 352, kTop = 482, kH = 480;
    const float under = kH - GuideRules::kTitleBand - kTop;
    struct Case {
        std::optional<engine::Rect> window;
        float lift;
    };
    const Case cases[] = {
        {std::nullopt, under},                             // any touch: just under the title
        {engine::Rect(160, 60, 60, 60), under},            // a low window leaves the top free
        {engine::Rect(160, 300, 60, 40), 300 - 4 - kTop},  // under a high window
        {engine::Rect(160, 250, 60, 40), 250 - 4 - kTop},  // a middle one that meets it
        // A window as tall as the screen: where the text covers the least of it.
        {engine::Rect(0, 10, 320, 400), -kBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window ? c.window->getMinY() : -1);
        EXPECT_FLOAT_EQ(GuideRules::textLift(c.window, kH, kBottom, kTop), c.lift);
    }
}

}  // namespace
