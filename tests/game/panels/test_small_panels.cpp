// The small panels: settings (sound switches that persist, tutorial replay), about, the
// refused upgrade, the tips before a battle and the end-of-battle notice; and the press
// feedback every button gives.
#include "PanelFixture.h"
#include "battle/GameBZView.h"
#include "battle/JieshuView.h"
#include "engine/Actions.h"
#include "engine/LabelAtlas.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "hub/AboutView.h"
#include "hub/TileNoUpNotify.h"
#include "hub/setViewUI.h"

using namespace engine;
using namespace panels_test;

namespace {

// Compares with the frame held in the cache. A missing sprite or an unknown frame name gives false
// instead of a crash.
bool shows(Sprite* s, const char* frame) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    return s && f && s->isFrameDisplayed(f);
}

class SmallPanels : public PanelFixture {
  protected:
    // Returns after the opening has run. The result can be null, so callers assert it before use.
    setViewUI* openSettings(PropsMenu* hub) {
        hub->initSetView();
        game.advance(0.5);
        return hub->pSetViewUI;
    }
    // Reads the file anew through a second Settings object, so the answer comes from disk and not
    // from the values the running game holds. The fallback is true, so a missing key cannot pass
    // for a stored "off".
    bool storedSwitch(const char* key) {
        Settings reread(game.dir / "UserDefault.json");
        EXPECT_TRUE(reread.has(key)) << key;
        return reread.getBool(key, true);
    }
};

TEST_F(SmallPanels, SoundSwitchesStopAndRestartTheSoundAndAreStored) {
    PropsMenu* hub = toHub();
    UserContent* uc = UserContent::usercontent();
    // The test goes from on to off and back, so it only makes sense if the music starts switched
    // on.
    ASSERT_TRUE(uc->musicOn);
    uc->initBackVideo(0);
    setViewUI* set = openSettings(hub);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(setViewUI::setViewUIInstance, set);
    EXPECT_TRUE(shows(set->pBackgroundM.get(), "Set4.png"));
    EXPECT_TRUE(shows(set->pSound.get(), "Set2.png"));

    tap(set->pBackgroundM.get());
    EXPECT_FALSE(uc->musicOn);
    // Switching off leaves no current track at all, instead of a paused one. Switching on must
    // therefore name the track again, and it must be playing.
    EXPECT_EQ(game.audio.currentMusic(), "");
    EXPECT_FALSE(storedSwitch("isOpenBackgroundMusic"));
    EXPECT_TRUE(shows(set->pBackgroundM.get(), "Set5.png"));
    tap(set->pBackgroundM.get());
    EXPECT_TRUE(uc->musicOn);
    EXPECT_EQ(game.audio.currentMusic(), "sound_effect_playBack.mp3");
    EXPECT_FALSE(game.audio.isMusicPaused());
    EXPECT_TRUE(storedSwitch("isOpenBackgroundMusic"));
    EXPECT_TRUE(shows(set->pBackgroundM.get(), "Set4.png"));

    // Earlier taps may have clicked already, so the checks below look only at the difference from
    // this count.
    const int clicks = played("sound_effect_button.mp3");
    tap(set->pSound.get());
    EXPECT_FALSE(uc->effectsOn);
    EXPECT_TRUE(game.audio.effectsPaused());
    EXPECT_FALSE(storedSwitch("isOpenEffectMusic"));
    EXPECT_TRUE(shows(set->pSound.get(), "Set3.png"));
    EXPECT_EQ(played("sound_effect_button.mp3"), clicks) << "turning effects off is silent";
    tap(set->pSound.get());
    EXPECT_TRUE(uc->effectsOn);
    EXPECT_FALSE(game.audio.effectsPaused());
    EXPECT_TRUE(storedSwitch("isOpenEffectMusic"));
    EXPECT_EQ(played("sound_effect_button.mp3"), clicks + 1) << "turning them on clicks";
}

TEST(SmallPanelsRestart, SwitchesOffStayOffAfterARestart) {
    // Declared outside both runs, so the stored settings outlast the first game and are there for
    // the second.
    TempDir keep;
    {
        GameHarness first;
        // The directory is chosen before launch(), so that the game starts with the settings kept
        // there.
        first.useDataDir(keep.path());
        first.launch();
        first.advance(0.1);
        Director::getInstance()->replaceScene(PropsMenu::scene());
        first.frame();
        PropsMenu* hub = PropsMenu::propsInstance;
        ASSERT_NE(hub, nullptr);
        hub->initSetView();
        first.advance(0.5);
        // This test does not use the fixture and works out the tap itself. The bounding box is in
        // the parent's space, so its middle is converted through the parent.
        for (Sprite* s : {hub->pSetViewUI->pBackgroundM.get(), hub->pSetViewUI->pSound.get()}) {
            const Rect b = s->getBoundingBox();
            first.tap(s->getParent()->convertToWorldSpace(Vec2(b.getMidX(), b.getMidY())));
        }
        // Makes sure the tap took effect in this run, so that a failure after the restart points
        // at storing or loading.
        ASSERT_FALSE(UserContent::usercontent()->musicOn);
    }
    // The first harness was destroyed at the end of the block above, so the two games never run at
    // the same time.
    GameHarness second;
    second.useDataDir(keep.path());
    second.launch();
    second.advance(0.1);
    UserContent* uc = UserContent::usercontent();
    EXPECT_FALSE(uc->musicOn);
    EXPECT_FALSE(uc->effectsOn);
    EXPECT_EQ(second.audio.currentMusic(), "") << "the start scene keeps the music off";
    EXPECT_TRUE(second.audio.effectsPaused());
}

TEST_F(SmallPanels, TheTutorialButtonReplaysTheTutorialBattle) {
    PropsMenu* hub = toHub();
    UserContent* uc = UserContent::usercontent();
    // Start values that differ from those expected after the tap, so 0 and 1 below show a real
    // change, while the 7 must come through untouched.
    uc->teachStep = 9;
    uc->teachMode = 0;
    uc->Teaching = 7;
    setViewUI* set = openSettings(hub);
    ASSERT_NE(set, nullptr);
    tap(set->pStudy.get());
    // The new scene takes over with the next frame, so the scene name is read after it.
    game.frame();
    EXPECT_EQ(game.sceneName(), "GameLayer");
    EXPECT_EQ(uc->teachStep, 0);
    EXPECT_EQ(uc->teachMode, 1);
    EXPECT_TRUE(uc->teachReplay);
    EXPECT_EQ(uc->Teaching, 7) << "a replay keeps the tutorial progress";
}

TEST_F(SmallPanels, SettingsLeadToAboutAndClose) {
    PropsMenu* hub = toHub();
    setViewUI* set = openSettings(hub);
    ASSERT_NE(set, nullptr);
    EXPECT_FALSE(set->pHelp->isVisible()) << "the profile entry is for online play";
    EXPECT_FALSE(set->pChangeWords->isVisible());
    // Taps where the hidden entries lie; the box must neither react nor close.
    tap(set->pHelp.get());  // hidden: nothing happens
    tap(set->pBBS.get());
    game.advance(0.3);
    EXPECT_EQ(hub->pSetViewUI, set);
    tap(set->pAbout.get());
    ASSERT_NE(hub->pAboutView, nullptr);
    // About opens over the settings, which stay open beneath it and are closed separately
    // afterwards.
    EXPECT_GT(hub->pAboutView->getLocalZOrder(), set->getLocalZOrder());
    game.advance(0.5);
    tap(hub->pAboutView->pExitView.get());
    game.advance(0.3);
    EXPECT_EQ(hub->pAboutView, nullptr);
    tap(set->pExitView.get());
    game.advance(0.3);
    EXPECT_EQ(hub->pSetViewUI, nullptr);
    // The static pointer must be cleared along with the panel, or later users would reach a panel
    // that is gone.
    EXPECT_EQ(setViewUI::setViewUIInstance, nullptr);
}

TEST_F(SmallPanels, AboutShowsTheBestScoreWhereTheLayoutPutsIt) {
    // Set before the box opens, because the number is made while it opens.
    UserContent::usercontent()->GameBigNumber = 40925;
    PropsMenu* hub = toHub();
    hub->initAboutView();
    AboutView* about = hub->pAboutView;
    ASSERT_NE(about, nullptr);
    ASSERT_NE(about->bestScore, nullptr);
    EXPECT_EQ(about->bestScore->getString(), "40925");
    EXPECT_EQ(about->bestScore->getParent(), about);
    EXPECT_FALSE(about->pNumber->isVisible());
    // Converts through each node's own parent, so the positions can be compared even if the two
    // parents differ.
    auto onScreen = [](const Node* n) {
        return n->getParent()->convertToWorldSpace(n->getPosition());
    };
    EXPECT_EQ(onScreen(about->bestScore), onScreen(about->pNumber.get()));
    // Equal positions alone are not enough: with another anchor the digits would spread from the
    // same point in another direction.
    EXPECT_EQ(about->bestScore->getAnchorPoint(), about->pNumber->getAnchorPoint());
    // Level digits are 12 x 14 points.
    EXPECT_EQ(about->bestScore->getContentSize(), Size(60, 14));
}

// Covers both kinds with both ways out, each in a new hub, so nothing is carried over from one
// case to the next.
TEST_F(SmallPanels, RefusedUpgradeClosesFromBothButtonsAndShowsTheShopsOnlyWithAShop) {
    SpriteFrame* notice = SpriteFrameCache::getInstance()->getSpriteFrameByName("UITYtishi.png");
    ASSERT_NE(notice, nullptr);
    for (int kind : {0, 1}) {
        for (bool toShop : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << (toShop ? ", shop" : ", close"));
            PropsMenu* hub = toHub();
            int shops = 0;
            hub->initTileUpNo(kind);
            TileNoUpNotify* panel = hub->pTileNoUpNotify;
            ASSERT_NE(panel, nullptr);
            EXPECT_FALSE(panel->pToShopLuobo->isVisible()) << "no carrot shop, no way there";
            if (toShop) {
                panel->toCarrotShop = [&shops] { ++shops; };
                // The shop callback arrives after the panel was set up, so initView() has to run
                // again before the button shows.
                panel->initView(kind);
                EXPECT_TRUE(panel->pToShopLuobo->isVisible());
            }
            EXPECT_EQ(panel->getTag(), 10);
            // Kind 1 swaps the title for the notice picture and hides the lettering on it; kind 0
            // keeps the title with its lettering.
            EXPECT_EQ(panel->pTitle->isFrameDisplayed(notice), kind == 1);
            // Without children the loop below would pass with nothing checked.
            ASSERT_FALSE(panel->pTitle->getChildren().empty());
            for (const Node* lettering : panel->pTitle->getChildren())
                EXPECT_EQ(lettering->isVisible(), kind != 1);
            game.advance(0.5);
            tap(toShop ? panel->pToShopLuobo.get() : panel->pExitView.get());
            game.advance(0.3);
            EXPECT_EQ(hub->pTileNoUpNotify, nullptr);
            // Both buttons close the panel, but only the shop button may call the shop, and only
            // once.
            EXPECT_EQ(shops, toShop ? 1 : 0);
        }
    }
}

// Follows one press through its stages: wide and flat at 0.1 s, narrow and tall at 0.2 s, back to
// normal size and colour by 0.35 s.
TEST_F(SmallPanels, PressFeedbackSquashesTintsAndClicks) {
    PropsMenu* hub = toHub();
    Sprite* button = Sprite::create("UITYguanbi.png");
    ASSERT_NE(button, nullptr);
    hub->addChild(button);
    UserContent* uc = UserContent::usercontent();
    uc->setSpriteImage(button);
    EXPECT_EQ(button->getColor(), Color3B(200, 200, 200));
    EXPECT_EQ(played("sound_effect_button.mp3"), 1);
    game.advance(0.1);
    // The tolerance allows for frames that do not fall exactly on the peak of the motion.
    EXPECT_NEAR(button->getScaleX(), 1.1f, 0.02f);
    EXPECT_NEAR(button->getScaleY(), 0.9f, 0.02f);
    game.advance(0.1);
    EXPECT_NEAR(button->getScaleX(), 0.9f, 0.02f);
    EXPECT_NEAR(button->getScaleY(), 1.1f, 0.02f);
    game.advance(0.15);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 1.0f);
    EXPECT_EQ(button->getColor(), Color3B(255, 255, 255));

    uc->setSpriteImage2(button);
    EXPECT_EQ(button->getColor(), Color3B(255, 255, 255)) << "the second kind does not tint";
    EXPECT_EQ(played("sound_effect_button.mp3"), 2);
    game.advance(0.05);
    // The second press finds the button already out of shape. It must still end at scale 1 and
    // untinted, not at the size it had when pressed.
    uc->setSpriteImage(button);  // pressed again half-way
    game.advance(0.35);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    EXPECT_EQ(button->getColor(), Color3B(255, 255, 255));
}

class Tips : public SmallPanels {
  protected:
    // Writes the counts in the order of kTips, each under the tip's own name as the key. The list
    // must not be longer than kTips.
    void setShown(std::initializer_list<int> counts) {
        int i = 0;
        for (int c : counts) game.settings.setInt(GameBZView::kTips[i++], c);
    }
};

TEST_F(Tips, AUsedUpTipFallsThroughToTheNextAndNoneLeftStartsAtOnce) {
    GameLayer* battle = toBattle();
    int started = 0;
    // Three showings use a tip up, so only the last one, at 2, has a showing left.
    setShown({3, 3, 3, 3, 2});
    battle->initGameBZ([&started] { ++started; });
    ASSERT_NE(battle->pGameBZView, nullptr) << "every pick falls through to the last tip";
    EXPECT_EQ(battle->pGameBZView->getLayoutFile(), "UIBZzidanshengji.ccbi");
    EXPECT_EQ(battle->pGameBZView->getLocalZOrder(), 20);
    // Opening the tip counts as a showing and is stored at once: 2 becomes 3.
    EXPECT_EQ(game.settings.getInt("UIBZzidanshengji"), 3);
    EXPECT_EQ(started, 0);
    game.advance(0.5);
    // Two presses in a row must start the battle once, not twice.
    doubleTap(battle->pGameBZView->pToShopZuanshi.get());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(battle->pGameBZView, nullptr);

    // All five tips now stand at 3, so no view opens and the callback runs inside this call,
    // taking started from 1 to 2.
    battle->initGameBZ([&started] { ++started; });
    EXPECT_EQ(battle->pGameBZView, nullptr);
    EXPECT_EQ(started, 2) << "with every tip used up the battle starts at once";
}

TEST_F(Tips, EachTipIsShownAtMostThreeTimes) {
    std::map<std::string, int> shown;
    // Fifteen battles equal five tips at three showings each, so a tip that came up too often
    // would have room to show it.
    for (int i = 0; i < 15; ++i) {
        GameLayer* battle = toBattle();
        battle->initGameBZ();
        // No view means no tip was given for this battle, so nothing is counted.
        if (battle->pGameBZView) ++shown[battle->pGameBZView->getLayoutFile()];
    }
    int total = 0;
    for (const char* tip : GameBZView::kTips) {
        // A tip that never came up is not in the map yet; operator[] adds it with 0, which matches
        // its stored count.
        const int n = shown[std::string(tip) + ".ccbi"];
        EXPECT_LE(n, 3) << tip;
        EXPECT_EQ(game.settings.getInt(tip), n) << tip;
        total += n;
    }
    // The upper limits alone would also pass if no tip had ever been shown.
    EXPECT_GE(total, 3);
}

TEST_F(SmallPanels, EndOfBattleNoticePlaysItsSoundInBothGames) {
    struct Case {
        int kind;
        const char* file;
        const char* sound;
    };
    for (const Case& c : {Case{1, "UIChongwuZhanbai.ccbi", "sound_effect_Gameover.mp3"},
                          Case{0, "UIDaojuJiangli.ccbi", "sound_effect_GameoverProps.mp3"}}) {
        SCOPED_TRACE(c.file);
        GameLayer* battle = toBattle();
        // Counted before each case, so only the sound of this notice is measured.
        const int before = played(c.sound);
        battle->TishiUI(c.kind);
        ASSERT_NE(battle->pJieshuView, nullptr);
        EXPECT_EQ(battle->pJieshuView->getLayoutFile(), c.file);
        EXPECT_EQ(battle->pJieshuView->getLocalZOrder(), 20);
        EXPECT_EQ(played(c.sound), before + 1);
        game.advance(0.5);
        EXPECT_EQ(battle->pJieshuView->pPauseBack->getOpacity(), 180);
        // Removes the notice on the spot, so the checks follow with no time passing, unlike the
        // sliding close at the end of this test.
        battle->removeTishi();
        EXPECT_EQ(battle->pJieshuView, nullptr);
        EXPECT_EQ(count(battle, "JieshuView"), 0);
    }
    TaskGameView* task = toTaskGame();
    // The task game takes no kind and shows the same layout as kind 0 of the battle.
    task->TishiUI();
    ASSERT_NE(task->pJieshuView, nullptr);
    EXPECT_EQ(task->pJieshuView->getLayoutFile(), "UIDaojuJiangli.ccbi");
    game.advance(0.5);
    task->removeActionTishi();
    // At 0.1 s the notice is still there and already below its place; 0.2 s later it must be gone.
    game.advance(0.1);
    EXPECT_LT(task->pJieshuView->getPositionY(), 0) << "the task game slides it out";
    game.advance(0.2);
    EXPECT_EQ(task->pJieshuView, nullptr);
}

}  // namespace
