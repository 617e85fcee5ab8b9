// The battle's heads-up display on both screens: with a team of three fighting, a long score,
// a combo and the low-life warning all showing, no two of its pieces cover each other and all
// stay on the screen; score popups over the edge columns stay on it too, and a tumbling
// fighter's bar stays level.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "autoplay/DevTeam.h"
#include "battle/GameLayer.h"
#include "battle/GameLayerMenuUI.h"
#include "battle/GamePet.h"
#include "battle/LevelNode.h"
#include "battle/ShengmingbuZu.h"
#include "board/GameBox.h"
#include "data/SaveLoader.h"
#include "engine/LabelAtlas.h"

using namespace engine;

namespace {

struct Screen {
    int width, height;
};

std::string screenName(const ::testing::TestParamInfo<Screen>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// A single hidden ancestor is enough for false. Null gives true, which is why add tests the
// pointer before it asks.
bool shown(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

Rect worldBox(const Node* n) {
    const Size& s = n->getContentSize();
    return rectApplyTransform({0, 0, s.width, s.height}, n->nodeToWorldTransform());
}

Rect unite(const Rect& a, const Rect& b) {
    // A box that is still empty must not count, or the union would be stretched to the origin. For
    // two real boxes, (0,0 10x10) and (5,5 10x10) give (0,0 15x15).
    if (a.size.width <= 0 && a.size.height <= 0) return b;
    const float x0 = std::min(a.origin.x, b.origin.x), y0 = std::min(a.origin.y, b.origin.y);
    const float x1 = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float y1 = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The comparisons are strict, so boxes that merely touch do not overlap: x from 0 to 10 against 10
// to 20 fails at 10 < 10.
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

// The bar, level and marks a fighter carries, where they are drawn.
Rect barBox(const GamePet& f) {
    const Node* hanging = f.hpBack ? f.hpBack->getParent() : nullptr;
    auto* level = dynamic_cast<const LevelNode*>(hanging);
    // Without a LevelNode as the bar's parent the result is an empty box, which the width check in
    // the overlap test reports as a failure.
    if (!level) return {};
    // The bar's parts are placed by levelTransform, fed with the body's world transform, and that
    // is what keeps their box level while the body turns.
    const AffineTransform toScreen = level->levelTransform(f.body->nodeToWorldTransform());
    Rect box;
    for (const Node* n :
         {static_cast<const Node*>(f.hpBack.get()), static_cast<const Node*>(f.hpFill.get()),
          static_cast<const Node*>(f.lvLabel.get())}) {
        // Missing or hidden parts add nothing, so the box covers what is drawn; with none of the
        // three shown it stays empty.
        if (!n || !n->isVisible()) continue;
        const Size& s = n->getContentSize();
        box = unite(box, rectApplyTransform({0, 0, s.width, s.height},
                                            n->nodeToParentTransform().concat(toScreen)));
    }
    return box;
}

class HudLayout : public ::testing::TestWithParam<Screen> {
  protected:
    // A fatal assertion in here ends SetUp, and gtest then skips the test body, so the tests can
    // use layer, hud and both fighters without checking them again.
    void SetUp() override {
        // A save whose team is three pets, so all three heads and the front pet show.
        UserContent* uc = UserContent::usercontent();
        ASSERT_TRUE(SaveLoader::firstRunSetup());
        uc->setMyDate("Teaching", 7);
        uc->resetProfile();
        DevTeam::request({1, 2, 3});
        ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::Loaded);
        ASSERT_TRUE(DevTeam::applyWhenLoaded());
        uc->resetProfile();

        // The frame size is set before the launch, so that the battle lays itself out for this
        // screen.
        Director::getInstance()->setFrameSize(static_cast<float>(GetParam().width),
                                              static_cast<float>(GetParam().height));
        GameLayer::requestDevBattle();
        game.launch();
        game.advance(3.5);
        layer = GameLayer::GameLayerInstance;
        ASSERT_NE(layer, nullptr);
        ASSERT_EQ(layer->gameState, 5) << "the countdown is over";
        hud = layer->pGameMenuUI;
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(layer->frontFighter(), nullptr);
        ASSERT_NE(layer->currentMonster(), nullptr);
        screen = Director::getInstance()->getWinSize();
    }

    GameHarness game;
    GameLayer* layer = nullptr;
    GameLayerMenuUI* hud = nullptr;
    Size screen;
};

TEST_P(HudLayout, NoTwoPiecesOverlapAndAllStayOnTheScreen) {
    // The widest numbers a battle shows, the combo sign and the low-life warning at their peak.
    hud->scoreLabel->setString("8888888");
    hud->goldLabel->setString("888");
    hud->energyLabel->setString("100");
    hud->pBuzhuo->setVisible(true);  // as for a monster met in an earlier battle
    layer->setLianjiNumber(88);
    layer->initPethpPrompt();
    // Lets the combo sign and the warning play in. No frame runs after this, so the boxes below
    // are taken at the same moment.
    game.advance(0.4);

    std::vector<std::pair<std::string, Rect>> pieces;
    // An ASSERT in the lambda returns from the lambda only: a missing or hidden piece fails the
    // test and is left out of the list, while the other pieces are still compared.
    auto add = [&](const std::string& name, const Node* n) {
        ASSERT_NE(n, nullptr) << name;
        ASSERT_TRUE(shown(n)) << name << " is hidden";
        pieces.emplace_back(name, worldBox(n));
    };
    add("pause button", hud->mPauseButton.get());
    add("carrot icon", hud->mGoldImage.get());
    add("carrot count", hud->goldLabel);
    add("score", hud->scoreLabel);
    add("energy bar", hud->pColor.get());
    add("energy number", hud->energyLabel);
    add("capture button", hud->pBuzhuo.get());
    for (int i = 0; i < 3; ++i) add("team head " + std::to_string(i), hud->teamHead(i));
    add("front pet", layer->frontFighter()->body.get());
    // The bar is a union of several nodes, so it bypasses add and its visibility check; a hidden
    // bar shows up below as a box of width 0.
    pieces.emplace_back("front pet's bar", barBox(*layer->frontFighter()));
    add("monster", layer->currentMonster()->body.get());
    pieces.emplace_back("monster's bar", barBox(*layer->currentMonster()));
    add("combo sign", layer->combo().comboImage());
    add("combo count", layer->combo().comboLabel());
    ShengmingbuZu* warning = nullptr;
    for (Node* n : layer->getChildren())
        if (auto* w = dynamic_cast<ShengmingbuZu*>(n)) warning = w;
    ASSERT_NE(warning, nullptr) << "the low-life warning is up";
    add("low-life icon", warning->getChildByName("icon"));
    add("low-life text", warning->getChildByName("text"));

    // The combo count is written into its sign; a fighter's level hangs just over its head.
    const std::vector<std::pair<std::string, std::string>> together = {
        {"combo sign", "combo count"},
        {"front pet", "front pet's bar"},
        {"monster", "monster's bar"}};
    // The lookup ignores order, because which of the two names comes first depends on the order in
    // which the pieces were added.
    auto belongTogether = [&](const std::string& a, const std::string& b) {
        for (const auto& [x, y] : together)
            if ((x == a && y == b) || (x == b && y == a)) return true;
        return false;
    };
    // j starts at i + 1, so each pair is met once: 18 pieces make 153 pairs, and the three in the
    // table are excused, which leaves 150.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto& [name, box] = pieces[i];
        EXPECT_GT(box.size.width, 0) << name;
        EXPECT_TRUE(box.origin.x >= 0 && box.origin.y >= 0 &&
                    box.origin.x + box.size.width <= screen.width &&
                    box.origin.y + box.size.height <= screen.height)
            << name << " " << show(box) << " leaves the screen";
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            if (belongTogether(name, pieces[j].first)) continue;
            EXPECT_FALSE(overlap(box, pieces[j].second))
                << name << " " << show(box) << " covers " << pieces[j].first << " "
                << show(pieces[j].second);
        }
    }
}

TEST_P(HudLayout, ScorePopupsOverTheEdgeColumnsStayOnTheScreen) {
    layer->scorePopup().score(88888);
    for (auto [x, y] : {std::pair{0, 0}, {5, 0}, {0, 5}, {5, 5}}) {
        layer->ShowScores(GameBox::objectAtXandY(x, y));
        // The popup gets 0.3 s to grow before it is measured, and its label is asked for anew for
        // each corner rather than kept.
        game.advance(0.3);
        const Rect box = worldBox(layer->scorePopup().label());
        EXPECT_TRUE(box.origin.x >= 0 && box.origin.x + box.size.width <= screen.width &&
                    box.origin.y >= 0 && box.origin.y + box.size.height <= screen.height)
            << "popup over cell " << x << "," << y << " at " << show(box);
    }
    // A special's score grows to a larger scale where it is banked.
    layer->setShowFenshu(Vec2(screen.width - 2, screen.height - 2));
    game.advance(0.35);
    const Rect box = worldBox(layer->scorePopup().label());
    // The popup is placed 2 units inside the top right corner, so the right and top edges are the
    // ones at stake; 0.01 absorbs float rounding.
    EXPECT_LE(box.origin.x + box.size.width, screen.width + 0.01f) << show(box);
    EXPECT_LE(box.origin.y + box.size.height, screen.height + 0.01f) << show(box);
}

TEST_P(HudLayout, ATumblingFightersBarStaysLevelWhereItStood) {
    for (GamePet* f : {layer->frontFighter(), layer->currentMonster()}) {
        Sprite* body = f->body.get();
        // With the body's actions stopped and no frame run in this loop, the rotation and position
        // set here are the only changes between two measurements.
        body->stopAllActions();
        body->setRotation(0);
        const Rect upright = barBox(*f);
        // None of these angles is a quarter turn, so a bar that turned along with the body would
        // show it in the size of its box.
        for (float turn : {45.f, 135.f, 300.f}) {
            body->setRotation(turn);
            const Rect turned = barBox(*f);
            EXPECT_NEAR(turned.origin.x, upright.origin.x, 0.01f) << turn;
            EXPECT_NEAR(turned.origin.y, upright.origin.y, 0.01f) << turn;
            EXPECT_NEAR(turned.size.width, upright.size.width, 0.01f) << turn;
            EXPECT_NEAR(turned.size.height, upright.size.height, 0.01f) << turn;
        }
        // It still follows the body along and in size.
        body->setRotation(0);
        // The bar has to move by the same 10 and 4, one for one: levelling may drop the body's
        // rotation but not its translation.
        body->setPosition(body->getPosition() + Vec2(10, 4));
        const Rect moved = barBox(*f);
        EXPECT_NEAR(moved.origin.x, upright.origin.x + 10, 0.01f);
        EXPECT_NEAR(moved.origin.y, upright.origin.y + 4, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(BothScreens, HudLayout,
                         ::testing::Values(Screen{640, 960}, Screen{640, 1136}), screenName);

}  // namespace
