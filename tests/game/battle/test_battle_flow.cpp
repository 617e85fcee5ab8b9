// The battle's flow through the real scene: countdown, display counters and carrots, combo
// timeout, combo strip and super mode, pause and resume, the defeat and the settlement.
#include <set>

#include "FlowFixture.h"
#include "battle/GameBoxLayerUI.h"
#include "battle/GameJieSuan.h"
#include "battle/GameMaxNumber.h"
#include "battle/GameOverTime.h"
#include "battle/GamePause.h"
#include "battle/JieshuView.h"
#include "battle/MoLayer.h"
#include "data/SettingKeys.h"
#include "engine/Controls.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

namespace {

// A null sprite or a frame name the cache does not know gives false instead of a crash, so a
// positive check also proves that the frame was loaded.
bool shows(Sprite* s, const char* frame) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    return s && f && s->isFrameDisplayed(f);
}

// True only when all six cells of the row show the lit picture. A false result therefore means
// that at least one cell is not lit, not that the whole row is dark. Row 0 is the bottom one, as
// in the cell coordinates.
bool rowLit(GameLayer* layer, int y) {
    for (int x = 0; x < 6; ++x)
        if (!shows(layer->pBoxLayer->pTile[x][y].get(), "ZDkuai1.png")) return false;
    return true;
}

constexpr const char* kBattleMusic = "sound_effect_gamePlay.mp3";
constexpr const char* kSuperMusic = "sound_effect_gameSupPlay.mp3";

}  // namespace

// The fixture's SetUp is empty, so each test calls launchBattle itself and picks its starting
// point: held at the countdown with `false`, or already in play.
class BattleFlow : public FlowFixture {
  protected:
    /// Eight clearings in a row fill the strip and start super mode of kind 0.
    void startChainSuperMode() {
        game.advance(1.0);  // the initial fill's strip count has run out by now
        // The count of eight holds only from -1. The first clearing then lights no row, the second
        // to seventh light rows one to six, and the eighth starts super mode. A strip left
        // part-way by the initial fill would get there sooner.
        ASSERT_EQ(layer->combo().strip().chainStep, -1);
        // The calls come with no frame between them, so super mode starts at this very moment and
        // the callers can measure its seconds from here.
        for (int i = 0; i < 8; ++i) layer->setBoxUI();
        ASSERT_TRUE(layer->combo().superFromChain());
    }
};

TEST_F(BattleFlow, CountdownShowsFourPicturesWithTheirSoundsAndRefusesLinksUntilTheEnd) {
    launchBattle(false);
    struct Step {
        double at;  // seconds since the battle began
        int state;
        const char* picture;
        const char* sound;
    };
    // The times count from the start of the battle and must ascend, because the loop advances by
    // the difference: 0.3 s, then 0.7 s three times. Each sample falls inside a different picture.
    const Step steps[] = {{0.3, 1, "donghua3.png", "sound_effect_Time.mp3"},
                          {1.0, 2, "donghua4.png", "sound_effect_Time1.mp3"},
                          {1.7, 3, "donghua5.png", "sound_effect_Time2.mp3"},
                          {2.4, 4, "donghua6.png", "sound_effect_Time3.mp3"}};
    double now = 0;
    for (const Step& s : steps) {
        game.advance(s.at - now);
        now = s.at;
        EXPECT_EQ(layer->gameState, s.state) << s.at;
        EXPECT_TRUE(shows(layer->countdownSprite, s.picture)) << s.picture;
        EXPECT_EQ(played(s.sound), 1) << s.sound;
    }
    EXPECT_EQ(played("sound_effect_Time3.mp3"), 1);

    // The last picture is still fading: a finger on the board starts nothing.
    touch.location = touch.previous = touch.start = GameTile::cellCentre(2, 2);
    // The touch goes through the dispatcher, as a real finger's would, and is lifted again before
    // the countdown ends. The same touch sent later is then a new one and not a finger held over
    // from the refused attempt.
    dispatcher()->touchBegan(touch);
    game.frame();
    EXPECT_TRUE(box->readyToRemoveTiles.empty());
    dispatcher()->touchEnded(touch);

    // About 2.8 s have now passed since the start. The state moves from 4 to 5 and the picture is
    // gone, and only then does the same touch on the same cell enter the list.
    game.advance(0.4);
    EXPECT_EQ(layer->gameState, 5);
    EXPECT_EQ(layer->countdownSprite, nullptr);
    dispatcher()->touchBegan(touch);
    game.frame();
    EXPECT_EQ(box->readyToRemoveTiles.size(), 1u) << "play has begun";
    dispatcher()->touchEnded(touch);
    game.frame();
}

TEST_F(BattleFlow, ALinkBanksItsScoreAndCarrotsOnTheDisplayAndTheProfile) {
    launchBattle();
    GameLayerMenuUI* hud = layer->pGameMenuUI;
    ASSERT_NE(hud, nullptr);
    UserContent* uc = UserContent::usercontent();
    // Twelve in the bottom two rows: tiles 4 to 9 bring a carrot, tiles 10 to 12 ten each.
    paint({"......", "......", "......", "......", "444444", "444444"});
    // The path runs right along the bottom row, steps up at column 5 and comes back left, so each
    // cell is a neighbour of the one before. The first three tiles bring no carrot, the next six
    // one each and the last three ten each: 6 + 30 = 36.
    link({{0, 0},
          {1, 0},
          {2, 0},
          {3, 0},
          {4, 0},
          {5, 0},
          {5, 1},
          {4, 1},
          {3, 1},
          {2, 1},
          {1, 1},
          {0, 1}});
    // The wait covers both the popup, which banks after 0.3 s, and the rolling digits. The counter
    // and the profile hold the banked value, while the labels are read separately because they
    // take time to roll up to it.
    game.advance(0.6);
    EXPECT_EQ(hud->getTypeNumber(GameLayerMenuUI::kCarrots), 36);
    EXPECT_EQ(uc->battleCarrots, 36);
    EXPECT_EQ(hud->getTypeNumber(GameLayerMenuUI::kScore), 4421);
    EXPECT_EQ(uc->battleScore, 4421);
    EXPECT_EQ(battleui::shownNumber(hud->scoreLabel), 4421) << "the roll has landed";
    EXPECT_EQ(battleui::shownNumber(hud->goldLabel), 36);

    // A link of three as the second clearing of the combo: 148 points and no carrot.
    untilSettled();
    // The board has to be at rest before it is painted again, since tiles from the refill may
    // still be falling. The combo must not have run out either: a link of three scores 148 as the
    // second clearing but 135 as the first.
    paint({"......", "......", "......", "......", "......", "333..."});
    link({{0, 0}, {1, 0}, {2, 0}});
    game.advance(0.6);
    EXPECT_EQ(uc->battleCarrots, 36);
    EXPECT_EQ(hud->getTypeNumber(GameLayerMenuUI::kScore), 4421 + 148);
}

// A second clearing may start while the first one's popup is still waiting to bank. The test sets
// up just that overlap and checks that both scores arrive, each of them once.
TEST_F(BattleFlow, EveryClearingBanksItsScoreOnceHoweverSoonTheNextLinkComes) {
    launchBattle();
    UserContent* uc = UserContent::usercontent();
    struct Case {
        const char* name;
        bool bombFirst;  // a line bomb in the top-left corner, else a link of three on the top row
    } cases[] = {{"a link of three, then another as soon as the board is free", false},
                 {"a line bomb, then a link as soon as the board is free", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in the same battle, so the second one must wait for the board to settle
        // and the combo to end. Otherwise its first clearing would not count as the first of a
        // combo.
        untilSettled();
        game.advance(3.5);  // the combo of the case before has run out
        paint(
            {c.bombFirst ? "5....." : "444...", "......", "......", "......", "......", "...444"});
        // The profile's score carries over from one case to the next, so the checks compare
        // against this starting value and not against zero.
        const int before = uc->battleScore;
        if (c.bombFirst) {
            tapCell(0, 5);
        } else {
            link({{0, 5}, {1, 5}, {2, 5}});
        }
        // The score is read right after the first clearing, because the next link puts its own
        // value in the same popup.
        const int first = layer->scorePopup().linkScore();
        ASSERT_GT(first, 0);
        // The next link starts on the first frame its tiles are free again.
        auto free = [this] {
            return !box->isLocked() && listSize() == 0 && !at(3, 0)->busy && !at(4, 0)->busy &&
                   !at(5, 0)->busy;
        };
        for (int i = 0; i < 60 && !free(); ++i) game.frame();
        // This guards the test itself: had the first score been banked already, the two clearings
        // would not overlap and the checks below would prove nothing about it.
        ASSERT_EQ(uc->battleScore, before) << "the first popup has not banked yet";
        link({{3, 0}, {4, 0}, {5, 0}});
        const int second = layer->scorePopup().linkScore();
        EXPECT_EQ(second, BattleRules::linkScore(3, 1)) << "the second clearing of a combo";
        // For two links the sum is fixed, 135 + 148 = 283. The bomb's own score is only required
        // to be above zero.
        if (!c.bombFirst) {
            EXPECT_EQ(first + second, 283);
        }

        // The link's popup grows for 0.3 s and banks, then rises and fades before it goes.
        game.advance(0.3);
        EXPECT_EQ(uc->battleScore, before + first + second);
        ASSERT_TRUE(layer->scorePopup().label()->isVisible());
        const float bankedAt = layer->scorePopup().label()->getPositionY();
        game.advance(0.25);
        EXPECT_TRUE(layer->scorePopup().label()->isVisible());
        EXPECT_GT(layer->scorePopup().label()->getPositionY(), bankedAt);
        EXPECT_LT(layer->scorePopup().label()->getOpacity(), 255);
        game.advance(0.35);
        EXPECT_FALSE(layer->scorePopup().label()->isVisible());
        EXPECT_EQ(uc->battleScore, before + first + second) << "nothing is banked twice";
    }
}

TEST_F(BattleFlow, ADefeatWhilePausedClosesThePausePanelAndTheSettlementCanBeLeft) {
    launchBattle();
    UserContent* uc = UserContent::usercontent();
    uc->Diamond = 0;  // the revive offer can only be refused
    // With a stored best of 0 the 900 points are a new record, which puts the new-best panel
    // between the revive offer and the settlement.
    uc->GameBigNumber = 0;
    paint();  // no special left to fire
    layer->pGameMenuUI->addNumber(GameLayerMenuUI::kScore, 900);
    ASSERT_TRUE(layer->pressPause());
    game.advance(0.5);
    ASSERT_NE(layer->pGamePause, nullptr);
    // The button's place on screen is worked out while the panel is open. The defeat closes the
    // panel, and the test then taps the same spot to see whether a leftover button still reacts.
    const Vec2 leave = layer->pGamePause->pGoMenu->getParent()->convertToWorldSpace(
        layer->pGamePause->pGoMenu->getPosition());

    layer->setGameOverDate();  // a monster's charge begun before the pause felled the last pet
    game.advance(0.5);
    EXPECT_EQ(layer->pGamePause, nullptr);
    EXPECT_FALSE(uc->battlePaused);
    game.tap(leave);
    game.frame();
    EXPECT_EQ(game.sceneName(), "GameLayer") << "nothing hidden takes the touch";

    // The team's fall notice stays up for about 2.5 s before the revive offer replaces it. From
    // there each panel is left by its own button, in order: offer, new best, settlement, hub.
    game.advance(2.5);
    ASSERT_NE(layer->revive().pGameOverTime, nullptr) << "the revive offer";
    tapNode(layer->revive().pGameOverTime->pExitView.get());
    game.advance(1.5);
    ASSERT_NE(layer->pGameMaxNumber, nullptr) << "a new best";
    tapNode(layer->pGameMaxNumber->pOKButton.get());
    game.advance(1.0);
    ASSERT_NE(layer->settlement().pGameJieSuan, nullptr);
    tapNode(layer->settlement().pGameJieSuan->pOKButton.get());
    game.advance(0.1);
    EXPECT_EQ(game.sceneName(), "PropsMenu");
    // The value is read from the database file and not from the profile in memory, so it shows
    // that the settlement really saved. It may exceed 900 because the settlement adds bonuses to
    // the score.
    EXPECT_GE(stored("GameBigNumber"), 900);
}

TEST_F(BattleFlow, TheColourBombOfAFullEnergyBarEmptiesTheBarOnTheDisplay) {
    launchBattle();
    UserContent* uc = UserContent::usercontent();
    GameLayerMenuUI* hud = layer->pGameMenuUI;
    // The counter and the drawn bar are set by separate calls, so both are filled here. That is
    // also why the end of the test checks the counter, the label, the fill fraction and the
    // picture's scale one by one.
    layer->addEnergyNumber(100);  // full
    layer->setEnergyImage(1.0f);
    paint({"......", "......", "......", "......", "......", "444..."});
    link({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_TRUE(uc->energyBombPending) << "a clearing on a full bar asks for the bomb";
    // Asking for the bomb does not spend the energy. The bar stays at 100 while the request is
    // pending and empties once the refill has made the bomb.
    EXPECT_EQ(hud->getTypeNumber(GameLayerMenuUI::kEnergy), 100);
    untilSettled();
    ASSERT_FALSE(uc->energyBombPending) << "the refill made the bomb";
    game.advance(0.5);
    EXPECT_EQ(hud->getTypeNumber(GameLayerMenuUI::kEnergy), 0);
    EXPECT_EQ(battleui::shownNumber(hud->energyLabel), 0);
    EXPECT_EQ(hud->fillFraction, 0.0f);
    EXPECT_FLOAT_EQ(hud->pColorNumberImage->getScaleX(), 0.0f);
}

TEST_F(BattleFlow, TheComboShowsAtOnceAndGoesThreeSecondsAfterTheLastClearing) {
    launchBattle();
    UserContent* uc = UserContent::usercontent();
    EXPECT_EQ(uc->comboCount, 0) << "the initial fill counted from -1 to 0 and showed nothing";
    EXPECT_FALSE(layer->combo().comboImage()->isVisible());
    paint({"......", "......", "......", "......", "......", "333..."});
    link({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(uc->comboCount, 1);
    EXPECT_TRUE(layer->combo().comboImage()->isVisible());
    EXPECT_EQ(layer->combo().comboLabel()->getString(), "1");
    // The two waits, 2.8 s and then 0.3 s, lie on either side of the three-second limit, so a
    // timeout that comes too early fails as surely as one that comes too late.
    game.advance(2.8);
    EXPECT_TRUE(layer->combo().comboImage()->isVisible());
    EXPECT_EQ(uc->comboCount, 1);
    game.advance(0.3);
    EXPECT_FALSE(layer->combo().comboImage()->isVisible());
    EXPECT_FALSE(layer->combo().comboLabel()->isVisible());
    EXPECT_EQ(uc->comboCount, 0);
    EXPECT_EQ(layer->combo().comboLabel()->getString(), "0");
}

TEST_F(BattleFlow, EightQuickClearingsLightTheRowsThenStartSuperModeForNineSeconds) {
    launchBattle();
    game.advance(1.0);
    ASSERT_EQ(layer->combo().strip().chainStep, -1);
    for (int i = 1; i <= 7; ++i) {
        layer->setBoxUI();
        // Seven waits of 2.5 s make 17.5 s in all, far beyond 3 s, so the chain survives only
        // because each clearing starts the strip's timeout afresh.
        game.advance(2.5);  // each clearing within 3 s of the one before
        for (int row = 1; row <= 6; ++row)
            EXPECT_EQ(rowLit(layer, row - 1), row <= i - 1) << "clearing " << i << ", row " << row;
    }
    // All six rows are lit after the seventh clearing, yet a full strip alone does not start super
    // mode; it takes one more clearing.
    EXPECT_FALSE(layer->isSuperMode());
    layer->setBoxUI();
    EXPECT_TRUE(layer->combo().superFromChain());
    EXPECT_FALSE(layer->combo().superFromElement());
    ASSERT_NE(layer->combo().overlay(), nullptr);
    EXPECT_EQ(layer->combo().overlay()->kind, 0);
    EXPECT_EQ(game.audio.currentMusic(), kSuperMusic);
    EXPECT_GT(layer->pBoxLayer->pTile[0][0]->getNumberOfRunningActions(), 0) << "the cells blink";

    // Samples at 8.9 s and 9.1 s enclose the end of the nine seconds. Afterwards the strip is back
    // at -1, so a new chain needs all eight clearings again, and the blinking cells must be fully
    // opaque.
    game.advance(8.9);
    EXPECT_TRUE(layer->combo().superFromChain());
    game.advance(0.2);
    EXPECT_FALSE(layer->isSuperMode());
    EXPECT_EQ(layer->combo().overlay(), nullptr);
    EXPECT_EQ(game.audio.currentMusic(), kBattleMusic);
    EXPECT_EQ(layer->combo().strip().chainStep, -1);
    for (int row = 0; row < 6; ++row) EXPECT_FALSE(rowLit(layer, row));
    EXPECT_EQ(layer->pBoxLayer->pTile[3][3]->getOpacity(), 255);
}

TEST_F(BattleFlow, TheStripGoesDarkOnTheThirdQuietTick) {
    launchBattle();
    game.advance(1.0);
    // Two clearings are the fewest that light a row: the first only takes the strip from -1 to its
    // start, and the second lights row 0.
    layer->setBoxUI();
    layer->setBoxUI();
    ASSERT_TRUE(rowLit(layer, 0));
    game.advance(2.9);
    EXPECT_TRUE(rowLit(layer, 0));
    game.advance(0.2);
    EXPECT_FALSE(rowLit(layer, 0));
    EXPECT_EQ(layer->combo().strip().chainStep, -1);
}

TEST_F(BattleFlow, AnElementTileDuringKindZeroRestartsAsKindOneForTenTicks) {
    launchBattle();
    startChainSuperMode();
    game.advance(3.0);
    // Kind 0 has about 6 s left at this point. Lasting another 9.9 s therefore shows that the
    // clock was restarted, at tick 1, and that the old end time no longer counts.
    layer->addMoLayerUI(1);
    EXPECT_FALSE(layer->combo().superFromChain());
    EXPECT_TRUE(layer->combo().superFromElement());
    EXPECT_EQ(layer->combo().superClock().ticks, 1);
    ASSERT_NE(layer->combo().overlay(), nullptr);
    EXPECT_EQ(layer->combo().overlay()->kind, 1) << "the overlay of kind 0 made way";
    game.advance(9.9);
    EXPECT_TRUE(layer->combo().superFromElement());
    game.advance(0.2);
    EXPECT_FALSE(layer->isSuperMode());
}

TEST_F(BattleFlow, PauseFreezesSuperModeAndTheComboAndResumeGoesOnWhereTheyStood) {
    launchBattle();
    UserContent* uc = UserContent::usercontent();
    startChainSuperMode();
    paint({"......", "......", "......", "......", "......", "333..."});
    link({{0, 0}, {1, 0}, {2, 0}});
    // The pause comes with about half a second left on the combo and more than six on super mode.
    // The 20 s wait below outlasts both, so either would end if its clock kept running.
    game.advance(2.4);

    tapNode(layer->pGameMenuUI->mPauseButton.get());
    ASSERT_NE(layer->pGamePause, nullptr);
    EXPECT_TRUE(uc->battlePaused);
    EXPECT_FALSE(layer->deadCheckOn);
    EXPECT_FALSE(layer->isScheduled("AttackEToPet")) << "the fight waits";
    EXPECT_FALSE(layer->isScheduled("AttackMToPet"));
    EXPECT_TRUE(layer->combo().overlay()->stars.empty()) << "the overlay stands still";
    const int ticks = layer->combo().superClock().ticks;
    game.advance(20.0);
    EXPECT_TRUE(layer->combo().superFromChain());
    EXPECT_EQ(layer->combo().superClock().ticks, ticks);
    EXPECT_TRUE(layer->combo().comboImage()->isVisible()) << "the combo's timeout waits too";
    // The count comes from the link alone; the eight setBoxUI calls filled the strip without
    // adding to the combo.
    EXPECT_EQ(uc->comboCount, 1);

    tapNode(layer->pGamePause->POKButton.get());
    EXPECT_FALSE(uc->battlePaused);
    EXPECT_TRUE(layer->deadCheckOn);
    EXPECT_TRUE(layer->isScheduled("AttackEToPet"));
    EXPECT_TRUE(layer->isScheduled("AttackMToPet"));
    EXPECT_EQ(layer->combo().overlay()->stars.size(), static_cast<std::size_t>(MoLayer::kStars));
    game.advance(0.4);
    EXPECT_EQ(layer->pGamePause, nullptr) << "the panel has slid away";
    // About 2.5 of super mode's 9 seconds were played before the pause.
    game.advance(6.0);
    // 2.5 s before the pause, 0.4 s for the panel and 6.0 s more make about 8.9 s of play, just
    // short of nine. The next 0.3 s crosses the limit.
    EXPECT_TRUE(layer->combo().superFromChain());
    game.advance(0.3);
    EXPECT_FALSE(layer->isSuperMode());
}

TEST_F(BattleFlow, TheControlsOnScreenAreTheButtonsNotThePicturesBesideThem) {
    launchBattle();
    // The list is built anew from the running scene at every call, so the second call sees the
    // pause panel's buttons as well. Each entry reads as panel and member name, such as
    // "GamePause/POKButton".
    auto names = [] {
        std::set<std::string> out;
        for (const Control& c : listControls(Director::getInstance()->getRunningScene()))
            out.insert(c.panel + "/" + c.name);
        return out;
    };
    std::set<std::string> shown = names();
    EXPECT_TRUE(shown.count("GameLayerMenuUI/mPauseButton"));
    EXPECT_TRUE(shown.count("GameLayerMenuUI/pBuzhuo"));
    for (const char* picture : {"GameLayerMenuUI/mGoldImage", "GameLayerMenuUI/pMyPet",
                                "GameLayerMenuUI/pColor", "GameLayerMenuUI/mGoldNumber"})
        EXPECT_FALSE(shown.count(picture)) << picture;

    tapNode(layer->pGameMenuUI->mPauseButton.get());
    shown = names();
    EXPECT_TRUE(shown.count("GamePause/POKButton"));
    EXPECT_TRUE(shown.count("GamePause/pGoMenu"));
    EXPECT_FALSE(shown.count("GamePause/pPauseBack")) << "its backdrop";
}

TEST_F(BattleFlow, ThePauseButtonWorksOnlyInPlayAndOutsideTheTutorial) {
    launchBattle(false);
    game.advance(0.5);
    tapNode(layer->pGameMenuUI->mPauseButton.get());
    EXPECT_EQ(layer->pGamePause, nullptr) << "refused during the countdown";
    EXPECT_FALSE(UserContent::usercontent()->battlePaused);

    // That makes 3.5 s since the start, past the 2.8 s countdown, so the refusal that follows can
    // only come from the tutorial mode. The mode is set back to 0 before the back key is tried.
    game.advance(3.0);
    UserContent::usercontent()->teachMode = 1;
    EXPECT_FALSE(layer->pressPause()) << "refused in a tutorial battle";
    UserContent::usercontent()->teachMode = 0;

    layer->keyBackClicked();
    ASSERT_NE(layer->pGamePause, nullptr) << "the back key pauses like the button";
    EXPECT_TRUE(UserContent::usercontent()->battlePaused);
    // Opening the panel a second time must not stack another one on top, so the layer's children
    // are counted by class name.
    layer->initGamePauseUI();
    int open = 0;
    for (Node* child : layer->getChildren()) open += child->getClassName() == "GamePause";
    EXPECT_EQ(open, 1) << "the pause panel opens once";
}

TEST_F(BattleFlow, LeavingFromThePausePanelGoesToTheHubAndDropsTheCarrots) {
    launchBattle();
    UserContent* uc = UserContent::usercontent();
    layer->pGameMenuUI->addNumber(GameLayerMenuUI::kCarrots, 12);
    tapNode(layer->pGameMenuUI->mPauseButton.get());
    game.advance(0.3);
    ASSERT_NE(layer->pGamePause, nullptr);
    tapNode(layer->pGamePause->pGoMenu.get());
    game.advance(0.1);
    EXPECT_EQ(game.sceneName(), "PropsMenu");
    EXPECT_FALSE(uc->battlePaused);
    // After leaving, the checks use the profile and the static instance instead of `layer`, whose
    // battle has ended.
    EXPECT_EQ(uc->battleCarrots, 0);
    EXPECT_EQ(GameLayer::GameLayerInstance, nullptr);
}

TEST_F(BattleFlow, ANewBestOpensTheNewBestPanelBeforeTheSettlement) {
    launchBattle();
    UserContent* uc = UserContent::usercontent();
    uc->GameBigNumber = 1000;
    layer->pGameMenuUI->addNumber(GameLayerMenuUI::kScore, 1500);
    // The expected total is worked out before jiesuanF, which removes the display that holds the
    // score. It is the 1500 points plus the two settlement bonuses, and the same sum must appear
    // as the final score, the pending upload and the panel's number.
    const int total = 1500 + layer->jiesuanEmax() + layer->jiesuanLvp();
    layer->jiesuanF();
    EXPECT_EQ(layer->pGameMenuUI, nullptr) << "the display goes";
    EXPECT_NE(layer->settlement().pGameOverMenu, nullptr);
    EXPECT_EQ(GameLayer::scoreAll, total);
    EXPECT_EQ(game.settings.getInt(settingkeys::uploading_score, 0), total);
    EXPECT_EQ(game.settings.getInt(settingkeys::uploading_friendUid, 0), -1);
    ASSERT_NE(layer->pGameMaxNumber, nullptr);
    EXPECT_EQ(layer->settlement().pGameJieSuan, nullptr);
    EXPECT_EQ(layer->pGameMaxNumber->scoreLabel->getString(), std::to_string(total));
    game.advance(0.5);
    EXPECT_EQ(played("sound_effect_MaxNumber.mp3"), 1) << "once the backdrop is in";
    tapNode(layer->pGameMaxNumber->pOKButton.get());
    // The settlement is there as soon as the button is tapped, while the new-best panel needs up
    // to 0.4 s more to go, so for a moment both exist.
    EXPECT_NE(layer->settlement().pGameJieSuan, nullptr);
    game.advance(0.4);
    EXPECT_EQ(layer->pGameMaxNumber, nullptr);
}

TEST_F(BattleFlow, NoNewBestGoesStraightToTheSettlementAndKeepsAHigherPendingUpload) {
    launchBattle();
    UserContent* uc = UserContent::usercontent();
    uc->GameBigNumber = 5000;
    // An upload still pending from an earlier battle is replaced only by a higher score. The 2000
    // points with their bonuses stay below 3000, so the stored value must survive.
    game.settings.setInt(settingkeys::uploading_score, 3000);
    layer->pGameMenuUI->addNumber(GameLayerMenuUI::kScore, 2000);
    layer->jiesuanF();
    EXPECT_NE(layer->settlement().pGameJieSuan, nullptr);
    EXPECT_EQ(layer->pGameMaxNumber, nullptr);
    EXPECT_EQ(game.settings.getInt(settingkeys::uploading_score, 0), 3000);
}

TEST_F(BattleFlow, TheTeamsFallShowsTheNoticeOffersOneReviveThenSettles) {
    launchBattle();
    paint({"......", "......", "......", "......", "......", "......"});
    UserContent* uc = UserContent::usercontent();
    startChainSuperMode();

    // The flag is set by hand to stand for a special in mid-fire. The call made meanwhile leaves
    // the battle in state 5, and the defeat takes hold only when it is called again with the flag
    // cleared.
    layer->specialTapped = true;
    layer->setGameOverDate();
    EXPECT_EQ(layer->gameState, 5) << "a special still firing defers the defeat";
    layer->specialTapped = false;

    layer->setGameOverDate();
    EXPECT_EQ(layer->gameState, 0);
    EXPECT_FALSE(layer->isSuperMode()) << "super mode ends at once";
    ASSERT_NE(layer->pJieshuView, nullptr);
    EXPECT_EQ(layer->pJieshuView->getLayoutFile(), "UIChongwuZhanbai.ccbi");
    EXPECT_EQ(played("sound_effect_Gameover.mp3"), 1);
    // The offer is still absent after 2.3 s and present after 2.5 s, which pins the length of the
    // notice.
    game.advance(2.3);
    EXPECT_EQ(layer->revive().pGameOverTime, nullptr);
    game.advance(0.2);
    EXPECT_EQ(layer->pJieshuView, nullptr);
    ASSERT_NE(layer->revive().pGameOverTime, nullptr) << "the revive offer";

    // The revive: a new countdown, and at its end the battle runs again.
    layer->removeGameOverUI();
    // The revive is driven directly, without pressing the offer's button: first the defeat panels
    // are removed, then the countdown starts. It takes the same 2.8 s as the one at the start of a
    // battle.
    layer->GameTime();
    game.advance(2.8);
    EXPECT_EQ(layer->gameState, 5);
    EXPECT_TRUE(layer->revivedOnce);
    EXPECT_FALSE(uc->battleHalted);
    EXPECT_TRUE(layer->deadCheckOn);

    layer->setGameOverDate();
    game.advance(2.5);
    EXPECT_EQ(layer->revive().pGameOverTime, nullptr) << "no second revive";
    EXPECT_EQ(played("sound_effect_GameoverProps.mp3"), 0) << "no special left, no prop notice";
    EXPECT_EQ(layer->settlement().pGameJieSuan, nullptr);
    // With neither an offer nor a special to fire, the settlement follows the notice after a short
    // gap: not yet there at 2.5 s, open by 3.1 s.
    game.advance(0.6);
    EXPECT_NE(layer->settlement().pGameJieSuan, nullptr);
    EXPECT_EQ(layer->pGameMenuUI, nullptr);
}

TEST_F(BattleFlow, ADeclinedReviveWithAColourBombLeftFiresItBeforeTheSettlement) {
    launchBattle();
    paint({"......", "......", "......", "......", "......", "7....."});
    // The bomb's clearing banks a score; a best score above it keeps the new-best panel away.
    UserContent::usercontent()->GameBigNumber = 1000000000;
    layer->revivedOnce = true;  // no revive is offered: on to the end at once
    layer->setGameOverDate();
    // The first notice has run its 2.5 s, and a second one with another layout takes its place
    // because a special is still on the board. After another 2.5 s the board starts to set the
    // special off by itself.
    game.advance(2.5);
    ASSERT_NE(layer->pJieshuView, nullptr);
    EXPECT_EQ(layer->pJieshuView->getLayoutFile(), "UIDaojuJiangli.ccbi");
    EXPECT_EQ(played("sound_effect_GameoverProps.mp3"), 1);
    game.advance(2.5);
    EXPECT_TRUE(box->autoDetonate);
    EXPECT_EQ(layer->settlement().pGameJieSuan, nullptr) << "the bomb goes first";
    // The wait is generous because the settlement opens only after the bomb has fired and no
    // special is left on the board.
    game.advance(8.0);
    EXPECT_FALSE(box->isHaveProps());
    EXPECT_NE(layer->settlement().pGameJieSuan, nullptr);
}
