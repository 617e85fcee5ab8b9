// The one way every host scene opens and closes its panels: a kind opens once, a close runs
// once, an open panel is modal, and a panel's layout members of the wrong kind stay null.
#include "PanelFixture.h"
#include "app/PanelHost.h"
#include "battle/GameBZView.h"
#include "battle/JieshuView.h"
#include "engine/LabelTTF.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "hub/AboutView.h"
#include "online/LinkNewwork.h"
#include "ui/TishiNotify.h"

using namespace engine;
using namespace panels_test;

namespace {

// A panel of the diamond-shop shape for the host tests: it keeps where it was opened from.
class StandInShop : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(StandInShop)
    int touchPriority() const override { return -11; }
    // Null until bindMembers() has met the layer in the layout. The shop test below reads the same
    // layer to see that opening dims it.
    Node* backdrop() const override { return pPauseBack.get(); }
    // Runs from the callback given to open(), which is how the tests hand over the place the shop
    // was opened from.
    void initView(int from) { origin = from; }
    bool bindMembers(const std::string& name, Node* node) override {
        return bindLayoutMember(name, "pPauseBack", node, pPauseBack);
    }
    // Stays -1 if initView() never ran, which the tests can tell from the 1 they pass.
    int origin = -1;
    RefPtr<LayerColor> pPauseBack;
};

// The root's class is the className that the slots below ask for. The backdrop starts at opacity
// 0, so the 180 expected later can only come from opening the panel.
constexpr const char* kShopLayout = R"({"format": "zorb-layout", "version": 1, "root": {
  "class": "ShopZuanshiUI", "children": [
    {"class": "LayerColor", "name": "pPauseBack", "memberOf": "root",
     "properties": {"color": [0, 0, 0], "opacity": 0}}]}})";

class PanelHost : public PanelFixture {
  protected:
    void SetUp() override {
        PanelFixture::SetUp();
        addLayout("TestShop.ccbi", kShopLayout);
    }
    /// A layout that comes before the game's own.
    void addLayout(const std::string& name, const std::string& text) {
        extra.write(name, text);
        // The extra directory comes first in the list, so a file written there is found before one
        // of the same name in the game's resources. The UIguanyu.ccbi test depends on that order.
        game.files.setResourceRoots({extra.path(), ZORB_RESOURCE_DIR});
    }
    TempDir extra;
};

// Asks again while the panel is still coming in and once more when it has arrived. Both times the
// first object must stay, and as the only one under the hub.
TEST_F(PanelHost, AKindThatIsOpenIsNotOpenedAgain) {
    PropsMenu* hub = toHub();
    ASSERT_NE(hub, nullptr);
    hub->initTishiNotify();
    TishiNotify* first = hub->pTishiNotify;
    ASSERT_NE(first, nullptr);
    game.advance(0.1);  // half-way in
    hub->initTishiNotify();
    game.advance(0.5);
    hub->initTishiNotify();
    EXPECT_EQ(hub->pTishiNotify, first);
    EXPECT_EQ(count(hub, "TishiNotify"), 1);
    // The report lists panels by the layout file their root remembers.
    EXPECT_EQ(first->getLayoutFile(), "UITishiNotify.ccbi");

    GameLayer* battle = toBattle();
    ASSERT_NE(battle, nullptr);
    // Two requests with no frame between them, and of different kinds, so the kind that is left
    // tells which one won.
    battle->TishiUI(1);
    battle->TishiUI(0);
    EXPECT_EQ(count(battle, "JieshuView"), 1);
    EXPECT_EQ(battle->pJieshuView->kind, 1) << "the second notice did not replace the first";
    // Kind 0 has this sound as its own, so a count of zero shows that the refused call did not get
    // as far as playing it.
    EXPECT_EQ(played("sound_effect_GameoverProps.mp3"), 0);
}

// Runs the four closing styles through the slot directly, each in a new battle, and then repeats
// the check with a real panel and its button.
TEST_F(PanelHost, ASecondCloseInQuickSuccessionIsIgnored) {
    struct Case {
        panels::CloseStyle style;
        const char* name;
    };
    for (const Case& c :
         {Case{panels::CloseStyle::Hub, "hub"}, Case{panels::CloseStyle::SlideOut, "slide out"},
          Case{panels::CloseStyle::RiseThenDrop, "rise then drop"},
          Case{panels::CloseStyle::AtOnce, "at once"}}) {
        SCOPED_TRACE(c.name);
        GameLayer* battle = toBattle();
        panels::PanelSlot<StandInShop> shop{battle,
                                            {.file = "TestShop.ccbi",
                                             .className = "ShopZuanshiUI",
                                             .zOrder = 21,
                                             .close = c.style}};
        shop.open([](StandInShop* p) { p->initView(1); });
        ASSERT_NE(shop.get(), nullptr);
        game.advance(0.5);
        int removals = 0;
        // Counts the runs and takes the panel away through remove(). The captured references hold
        // because shop and removals both live to the end of this pass.
        shop.closed = [&removals, &shop] {
            ++removals;
            shop.remove();
        };
        shop.close();
        // One frame goes by between the two calls, so for a style that moves the panel out the
        // second close comes in the middle of the motion.
        game.frame();
        shop.close();
        // Long enough for each style to finish, and for a wrongly started second close to show up
        // in the count.
        game.advance(1.0);
        EXPECT_EQ(removals, 1);
        EXPECT_EQ(shop.get(), nullptr);
        EXPECT_EQ(count(battle, "StandInShop"), 0);
    }

    // The real close button, pressed twice before a frame passes.
    PropsMenu* hub = toHub();
    hub->initAboutView();
    game.advance(0.5);
    ASSERT_NE(hub->pAboutView, nullptr);
    doubleTap(hub->pAboutView->pExitView.get());
    EXPECT_EQ(played("sound_effect_button.mp3"), 1) << "the closing panel ignores the second press";
    game.advance(0.5);
    EXPECT_EQ(hub->pAboutView, nullptr);
    EXPECT_EQ(count(hub, "AboutView"), 0);
    hub->initAboutView();
    EXPECT_NE(hub->pAboutView, nullptr) << "a closed kind opens again";
}

// The close comes 0.05 s after opening, while the panel is on its way in. The wait of 0.6 s leaves
// time for both motions, so an opening that carried on regardless would leave a panel behind.
TEST_F(PanelHost, ACloseDuringTheSlideInWins) {
    GameLayer* battle = toBattle();
    battle->TishiUI(0);
    game.advance(0.05);
    battle->removeActionTishi();
    game.advance(0.6);
    EXPECT_EQ(battle->pJieshuView, nullptr);
    EXPECT_EQ(count(battle, "JieshuView"), 0);
}

TEST_F(PanelHost, AnOpenPanelTakesEveryTouchFromTheLayersBelow) {
    // Stand-ins for the hub's main panel and the battle board, at their priorities -5 and -1.
    PropsMenu* hub = toHub();
    // Takes the hub's real main panel away, so that the counter answers in its place.
    hub->removeStartMenuUI();
    TouchCounter* mainPanel = TouchCounter::create(-5);
    hub->addChild(mainPanel, 1);
    game.frame();
    const Vec2 spot(60, 60);  // off every button
    game.tap(spot);
    // Proves first that a tap on this spot reaches the counter. Without that, an unchanged count
    // further down would say nothing about the panel.
    ASSERT_EQ(mainPanel->touches, 1);
    hub->initTishiNotify();
    game.advance(0.5);
    game.tap(spot);
    // A second point, 200 above the middle of the close button, so that the tap misses the button
    // and the panel stays open.
    game.tap(centreOf(hub->pTishiNotify->pExitView.get()) + Vec2(0, 200));
    EXPECT_EQ(mainPanel->touches, 1);
    hub->removeActionTishiNotifyUI();
    game.advance(0.3);
    game.tap(spot);
    // One touch from before the notice and one from after it closed make 2; the two taps in
    // between must not have counted.
    EXPECT_EQ(mainPanel->touches, 2) << "the main panel takes touches again";

    GameLayer* battle = toBattle();
    TouchCounter* board = TouchCounter::create(-1);
    battle->addChild(board, 1);
    game.frame();
    battle->TishiUI(1);
    // The panel has to hold touches back from the moment it opens, not only once it has come to
    // rest.
    game.advance(0.1);  // still rising
    game.tap(Vec2(160, 160));
    game.advance(0.5);
    game.tap(Vec2(160, 160));
    EXPECT_EQ(board->touches, 0);
    battle->removeActionTishi();
    game.advance(0.5);
    game.tap(Vec2(160, 160));
    EXPECT_EQ(board->touches, 1);
}

TEST_F(PanelHost, TheDiamondShopOfTheBattleSitsAboveItsDialogs) {
    GameLayer* battle = toBattle();
    TouchCounter* board = TouchCounter::create(-1);
    battle->addChild(board, 1);
    // Order 21 puts the shop one above the tips and the end-of-battle notice, which open at 20.
    panels::PanelSlot<StandInShop> shop{battle,
                                        {.file = "TestShop.ccbi",
                                         .className = "ShopZuanshiUI",
                                         .zOrder = 21,
                                         .tag = 21,
                                         .close = panels::CloseStyle::SlideOut}};
    shop.open([](StandInShop* p) { p->initView(1); });
    ASSERT_NE(shop.get(), nullptr);
    EXPECT_EQ(shop->getParent(), battle);
    EXPECT_EQ(shop->getLocalZOrder(), 21);
    EXPECT_EQ(shop->getTag(), 21);
    // The tag makes the panel reachable from its parent as well as through the slot, and both must
    // give the same object.
    EXPECT_EQ(battle->getChildByTag(21), shop);
    EXPECT_EQ(shop->origin, 1);
    EXPECT_LT(shop->getPositionY(), 0) << "it starts below the screen";
    game.advance(0.5);
    EXPECT_EQ(shop->getPosition(), Vec2(0, 0));
    // The layout starts this layer at 0, so 180 is what the opening has faded it to.
    EXPECT_EQ(shop->pPauseBack->getOpacity(), 180);
    game.tap(Vec2(160, 200));
    EXPECT_EQ(board->touches, 0);

    shop->requestClose();  // the panel's own close button
    // Caught 0.1 s into the slide: still held by the slot, but already below its resting place at
    // (0, 0). By 0.4 s it must be gone.
    game.advance(0.1);
    ASSERT_NE(shop.get(), nullptr) << "it slides out before it goes";
    EXPECT_LT(shop->getPositionY(), 0);
    game.advance(0.3);
    EXPECT_EQ(shop.get(), nullptr);
    game.tap(Vec2(160, 200));
    EXPECT_EQ(board->touches, 1) << "control is back with the battle";
}

TEST_F(PanelHost, MembersOfTheWrongKindStayNullAndThePanelStillWorks) {
    // The close button is a colour layer and the backdrop a plain node in this copy of the file.
    addLayout("UIguanyu.ccbi", R"({"format": "zorb-layout", "version": 1, "root": {
      "class": "AboutView", "children": [
        {"class": "Node", "name": "pPauseBack", "memberOf": "root"},
        {"class": "LayerColor", "name": "pExitView", "memberOf": "root",
         "properties": {"position": [280, 420], "size": [40, 40]}},
        {"class": "LabelTTF", "name": "pNumber", "memberOf": "root",
         "properties": {"text": "0", "position": [200, 228]}}]}})");
    PropsMenu* hub = toHub();
    // Capturing has to begin before the panel opens, because the complaint is logged while its
    // members are being bound.
    LogCapture log;
    hub->initAboutView();
    AboutView* about = hub->pAboutView;
    ASSERT_NE(about, nullptr);
    // Both nodes exist under the right names, but a node of the wrong class must not be stored in
    // a typed member.
    EXPECT_EQ(about->pExitView, nullptr);
    EXPECT_EQ(about->pPauseBack, nullptr);
    EXPECT_NE(about->pNumber, nullptr);
    EXPECT_NE(about->bestScore, nullptr) << "the members that fit are used";
    EXPECT_TRUE(log.contains("assertion failed: layout member \"pExitView\""));
    EXPECT_TRUE(log.contains("AboutView.h")) << "the log names where the member is declared";
    game.advance(0.5);
    // The middle of the colour layer that took the button's place: 280 + 20 and 420 + 20.
    game.tap(Vec2(300, 440));
    game.advance(0.5);
    EXPECT_EQ(hub->pAboutView, about) << "without its button the box stays";
    // Closing from the hub does not go through the button, so the panel can still be taken away.
    hub->removeActionAboutViewUI();
    game.advance(0.3);
    EXPECT_EQ(hub->pAboutView, nullptr);
}

// A panel of the few that hold their touch handler exactly while they are on stage, and that
// take the screen from the network-wait overlay.
class OnStagePanel : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(OnStagePanel)
    int touchPriority() const override { return -512; }
    // Both answers follow the one flag, so the same class can play a self-registering panel and a
    // plain one.
    bool registersOnStage() const override { return onStage; }
    bool dismissesWaitOverlay() const override { return onStage; }
    // Has to be changed before addChild(), since the panel is asked about it when it enters the
    // stage.
    bool onStage = true;
};

TEST_F(PanelHost, SelfRegisteringPanelsComeBackWithTheirHandlerAndClearTheWait) {
    PropsMenu* hub = toHub();
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    for (bool onStage : {true, false}) {
        SCOPED_TRACE(onStage ? "registers on stage" : "plain panel");
        OnStagePanel* p = OnStagePanel::create();
        p->onStage = onStage;
        // Keeps the panel alive between the two addChild() calls, when it has no parent to hold
        // it.
        RefPtr<OnStagePanel> keep(p);
        hub->addChild(p, 12);
        // The first time on stage both kinds have a handler; they differ only when they come back.
        EXPECT_TRUE(touches->hasDelegate(p));
        p->removeFromParent(false);
        game.frame();
        EXPECT_FALSE(touches->hasDelegate(p));
        hub->addChild(p, 12);
        game.frame();
        // Only the self-registering kind gets its handler again on its return. The plain one is on
        // stage but takes no touches.
        EXPECT_EQ(touches->hasDelegate(p), onStage);
        p->removeFromParent(true);
    }

    LinkNewwork::link()->initLoad(hub);
    ASSERT_NE(LinkNewwork::link()->waitOverlay, nullptr);
    // A new panel has onStage set, so adding it is enough to clear the overlay; no frame has to
    // pass first.
    hub->addChild(OnStagePanel::create(), 12);
    EXPECT_EQ(LinkNewwork::link()->waitOverlay, nullptr);
}

}  // namespace
