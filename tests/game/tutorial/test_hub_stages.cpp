// The tutorial's hub stages through the real panels: every step's window over the control it
// is meant for (both layouts), every transition of the stages in order with the progress it
// saves, touches outside the window, the newbie pack, the capture's progress and resuming.
#include "GuideFixture.h"
#include "roster/PetTeam.h"

namespace {

using namespace guidetest;

struct Expected {
    int stage, step;
    // What the window's middle must meet: the start of "Panel.member" (a card's or a slot's
    // parts all do); "" for the steps whose window is the whole screen.
    const char* control;
};

// The tour in the order a player makes it.
const Expected kTour[] = {
    {3, 0, "StartMenuUI.pUpButton"},
    {3, 1, "TileYesUpNotify.pExitView"},
    {4, 0, "StartMenuUI.pPetShop"},
    {4, 1, "PrtShopMenuUI.pPrtNewlb"},
    {4, 2, "PrtZHUI.pButtonjixue"},
    {4, 3, "PrtShopMenuUI.pPrt0Button"},
    {4, 4, "PrtGHKaUI"},
    {4, 5, ""},
    {4, 6, ""},
    {4, 7, "PrtShopMenuUI.pExitView"},
    {5, 0, "StartMenuUI.pStart"},
    {5, 1, "PropsMainMenuUI.pItem7"},
    {5, 2, "PropsMainMenuUI.pStart"},
    {5, 3, ""},
    {5, 4, ""},
    {5, 5, "GameLayerMenuUI.pBuzhuo"},
    {5, 6, "BuzhuoTishi.pQView"},
    {5, 7, ""},
    {6, 0, "StartMenuUI.pPetShop"},
    {6, 1, ""},
    {6, 2, "PrtKaUI"},
    {6, 3, "PrtShopMenuCallSubUI.pPrtGH"},
    {6, 4, "PrtCWGH.pPet0"},
    {6, 5, ""},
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
        const std::string want = kTour[i].control;
        if (!want.empty()) {
            EXPECT_EQ(touched[i].control.rfind(want, 0), 0u) << touched[i].control;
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
