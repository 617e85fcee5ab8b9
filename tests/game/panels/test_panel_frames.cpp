// The end-of-battle panels and the first-run loading box, opened by the game itself with the
// longest texts and numbers they show: every piece lies inside the panel's frame, no two
// texts cover each other, and the new monster stands clear of its name.
#include <string>
#include <utility>
#include <vector>

#include "PanelFixture.h"
#include "app/LoadDataUI.h"
#include "app/MainMenu.h"
#include "battle/BuzhuoTishi.h"
#include "battle/GameDefeatNewEnemyUI.h"
#include "battle/GameJieSuan.h"
#include "battle/GameMaxNumber.h"
#include "data/UserContent.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/ScrollView.h"
#include "hub/PropsMenu.h"
#include "roster/PrtZHUI.h"

using namespace engine;
using panels_test::PanelFixture;

namespace {

// Measures a node in world space. The box runs from (0,0) to the node's size and goes through
// nodeToWorldTransform(), so scaling and the parents' offsets count, and nodes with different
// parents can be compared.
Rect worldBox(const Node* n) {
    // A scroll view shows only its window of the longer strip it holds.
    const auto* view = dynamic_cast<const ScrollView*>(n);
    const Size& s = view ? view->getViewSize() : n->getContentSize();
    return rectApplyTransform({0, 0, s.width, s.height}, n->nodeToWorldTransform());
}

bool inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.01f;
    return inner.origin.x >= outer.origin.x - kSlack && inner.origin.y >= outer.origin.y - kSlack &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + kSlack &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + kSlack;
}

// Strict comparisons let two boxes share an edge: 0 to 10 beside 10 to 20 is no overlap, because
// 10 < 10 is false.
bool overlap(const Rect& a, const Rect& b) {
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

std::string show(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f,%.1f %.1fx%.1f)", r.origin.x, r.origin.y, r.size.width,
                  r.size.height);
    return buf;
}

// Picks the most telling label for a failure message: the node's own name, then its text, then its
// digits, and the class name when nothing else is there.
std::string nameOf(const Node* n) {
    if (!n->getName().empty()) return n->getName();
    if (auto* l = dynamic_cast<const LabelTTF*>(n)) return "\"" + l->getString() + "\"";
    if (auto* l = dynamic_cast<const LabelAtlas*>(n)) return "number " + l->getString();
    return n->getClassName();
}

// Searches depth first and counts the root itself. Where a name occurs twice, the first in child
// order wins; null means no node has it.
Node* named(Node* root, const std::string& name) {
    if (root->getName() == name) return root;
    for (Node* c : root->getChildren())
        if (Node* hit = named(c, name)) return hit;
    return nullptr;
}

bool isText(const Node* n) {
    return dynamic_cast<const LabelTTF*>(n) || dynamic_cast<const LabelAtlas*>(n);
}

// Borrowed pointers, good only while the panel's tree stands. Each entry of texts is also in all.
struct Pieces {
    std::vector<const Node*> all, texts;
};

// What the panel shows: drawn nodes under the root, except the frame, the dimming backdrop and
// the glow behind; a clipping node (the monster strip) counts as one piece.
void collect(const Node* n, const std::vector<std::string>& skip, Pieces& out) {
    // A hidden node ends the walk here, so its children are left out even if they are marked
    // visible themselves.
    if (!n->isVisible()) return;
    // A skipped name takes its whole subtree with it, not just the node.
    for (const std::string& s : skip)
        if (n->getName() == s) return;
    // A plain node that only groups others is no piece of its own, but the walk still goes on to
    // its children.
    const bool drawn =
        n->getContentSize().width > 0 && n->getContentSize().height > 0 &&
        (n->hasContent() || dynamic_cast<const LayerColor*>(n) || n->isClippingToBounds());
    // Zero opacity drops this node alone; its children are still looked at below.
    if (drawn && n->getOpacity() > 0) {
        out.all.push_back(n);
        if (isText(n)) out.texts.push_back(n);
    }
    // Children of a clipping node may reach past its window without being seen there, so the
    // window already recorded above stands for them.
    if (n->isClippingToBounds()) return;
    for (const Node* c : n->getChildren()) collect(c, skip, out);
}

// Gathers the visible pieces of the panel and checks them against the frame, then against each
// other. The ASSERT lines leave only this helper: a test that calls it goes on after a missing
// panel, so it must check the pointer itself before using it further.
void expectFramed(Node* panel, const std::vector<std::string>& skip,
                  const std::string& frameName = "frame") {
    ASSERT_NE(panel, nullptr);
    const Node* frame = named(panel, frameName);
    ASSERT_NE(frame, nullptr) << panel->getLayoutFile() << " has no frame";
    const Rect box = worldBox(frame);
    Pieces pieces;
    std::vector<std::string> skipped = skip;
    // The frame is the measure and not a piece. Since skipping drops a subtree, nodes placed under
    // the frame are not checked either.
    skipped.push_back(frameName);
    // Starts at the children, so the panel's own box is never held against the frame.
    for (const Node* c : panel->getChildren()) collect(c, skipped, pieces);
    // With no texts the pair loop below would have nothing to compare and would pass without
    // proving anything.
    EXPECT_FALSE(pieces.texts.empty());
    for (const Node* n : pieces.all)
        EXPECT_TRUE(inside(worldBox(n), box))
            << panel->getLayoutFile() << ": " << nameOf(n) << " " << show(worldBox(n))
            << " is outside the frame " << show(box);
    // Starting j at i + 1 compares each pair once and no text with itself: three texts give (0,1),
    // (0,2) and (1,2).
    for (std::size_t i = 0; i < pieces.texts.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.texts.size(); ++j)
            EXPECT_FALSE(overlap(worldBox(pieces.texts[i]), worldBox(pieces.texts[j])))
                << panel->getLayoutFile() << ": " << nameOf(pieces.texts[i]) << " "
                << show(worldBox(pieces.texts[i])) << " covers " << nameOf(pieces.texts[j]) << " "
                << show(worldBox(pieces.texts[j]));
}

// Puts the long values in place before it opens the battle that the tests then use.
class PanelFrames : public PanelFixture {
  protected:
    void SetUp() override {
        PanelFixture::SetUp();
        UserContent* uc = UserContent::usercontent();
        // Far into the line (the strip is long, the new monster one of the biggest), with
        // the widest numbers a settlement shows.
        uc->tujian = 19;
        uc->getEnemyContent();
        uc->GameBigNumber = 8888888;
        uc->battleScore = 8888888;
        uc->battleCarrots = 888;
        uc->Diamond = 0;
        battle = toBattle();
        // A fatal failure in SetUp keeps googletest from running the test body, which is why the
        // tests use battle without checking it again.
        ASSERT_NE(battle, nullptr);
    }
    GameLayer* battle = nullptr;
};

TEST_F(PanelFrames, SettlementHoldsItsStripStaminaTaskAndButtons) {
    battle->initJiesuanView();
    // Half a second passes before measuring, so that pieces are not caught in the middle of the
    // opening motion.
    game.advance(0.5);
    expectFramed(battle->settlement().pGameJieSuan, {"pPauseBack", "pLight"});
}

TEST_F(PanelFrames, NewBestScoreHasAFrameAroundItsNumberAndButtons) {
    // This score is a static of GameLayer, apart from the battleScore that SetUp fills, and has to
    // be set before the view opens.
    GameLayer::scoreAll = 8888888;
    battle->initMaxNumberView();
    game.advance(0.5);
    expectFramed(battle->pGameMaxNumber, {"pPauseBack", "pUpback"});
}

TEST_F(PanelFrames, NewMonsterStandsBetweenTitleAndName) {
    battle->initNewEnemyView(1);
    game.advance(0.5);
    GameDefeatNewEnemyUI* panel = battle->settlement().pGameDefeatNewEnemy;
    ASSERT_NE(panel, nullptr);
    expectFramed(panel, {"pPauseBack", "pLight"}, "pEnemyBack");
    // The picture is found by its traits: a visible child other than pEnemyImage, at the same
    // position, with a vertical scale above 1. The loop has no break, so the last match would win.
    const Node* creature = nullptr;
    for (const Node* c : panel->getChildren())
        if (c != panel->pEnemyImage.get() && c->isVisible() &&
            c->getPosition() == panel->pEnemyImage->getPosition() && c->getScaleY() > 1)
            creature = c;
    ASSERT_NE(creature, nullptr) << "the monster's picture is shown";
    // Goes through the panel's direct children only; a text nested deeper is not compared with the
    // creature.
    for (const Node* c : panel->getChildren()) {
        if (!isText(c) || !c->isVisible()) continue;
        EXPECT_FALSE(overlap(worldBox(creature), worldBox(c)))
            << "the creature " << show(worldBox(creature)) << " covers " << nameOf(c) << " "
            << show(worldBox(c));
    }
}

TEST_F(PanelFrames, CaptureNoticeKeepsItsLongestTextsInItsBox) {
    battle->initbuzhuoNotify(1, 30);  // too few diamonds: the longest lines
    game.advance(0.5);
    BuzhuoTishi* panel = battle->pBuzhuoTishi;
    expectFramed(panel, {"pPrtGHBack"});
    // A tighter limit than the frame: both lines must also stay within the text box drawn for
    // them.
    const Node* textBox = named(panel, "textBox");
    ASSERT_NE(textBox, nullptr);
    for (const Node* text : {panel->pString0.get(), panel->pString1.get()})
        EXPECT_TRUE(inside(worldBox(text), worldBox(textBox)))
            << nameOf(text) << " " << show(worldBox(text)) << " runs out of "
            << show(worldBox(textBox));
}

TEST(LoadingBox, FirstRunProgressIsAFramedCard) {
    GameHarness game;
    game.launch();
    game.advance(0.1);
    ASSERT_NE(MainMenu::maininstance, nullptr);
    MainMenu::maininstance->initLoad();
    game.advance(0.4);  // in, before the set-up replaces the scene
    expectFramed(MainMenu::maininstance->pLoadDataUI, {"pLoadBack"});
}

// A caption over the wrong button sends the player into a second summon when they meant to
// go on (the tutorial's guide points at "go on").
TEST(SummonPanel, EachCaptionSitsOnItsOwnButton) {
    GameHarness game;
    game.launch();
    game.advance(0.1);
    Director::getInstance()->replaceScene(PropsMenu::scene());
    game.frame();
    auto* hub = dynamic_cast<PropsMenu*>(game.sceneLayer());
    ASSERT_NE(hub, nullptr);
    UserContent::usercontent()->GameGold = 20000;
    hub->initPrtzhaohuan(0);
    PrtZHUI* panel = hub->pPrtZHUI.get();
    ASSERT_NE(panel, nullptr);
    // Waits for the summon animation, but for 300 frames at most. The assertion after it turns an
    // animation that never ends into a failure instead of a hang.
    for (int i = 0; i < 300 && panel->animating; ++i) game.frame();
    ASSERT_FALSE(panel->animating);
    const std::pair<const char*, const Node*> captions[] = {{"再召唤一次", panel->pOKButton.get()},
                                                            {"继续", panel->pButtonjixue.get()}};
    for (const auto& [text, button] : captions) {
        // The caption is looked up by its exact text among the visible texts, afresh for each
        // button. Nothing is skipped here, since no frame is involved.
        const Node* caption = nullptr;
        Pieces pieces;
        collect(panel, {}, pieces);
        for (const Node* t : pieces.texts)
            if (auto* l = dynamic_cast<const LabelTTF*>(t); l && l->getString() == text)
                caption = t;
        ASSERT_NE(caption, nullptr) << text;
        ASSERT_NE(button, nullptr);
        // World boxes are compared, so the caption need not be a child of its button.
        EXPECT_TRUE(inside(worldBox(caption), worldBox(button)))
            << text << " " << show(worldBox(caption)) << " is not on its button "
            << show(worldBox(button));
    }
}

}  // namespace
