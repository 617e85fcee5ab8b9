// The friend to beat in a running battle: who is chased at the start, the gap counting down,
// and a score passing several friends at once.
#include <gtest/gtest.h>

#include "../board/BattleFixture.h"
#include "battle/GameLayerMenuUI.h"
#include "engine/Director.h"
#include "engine/JsonText.h"
#include "friends/FriendToBeat.h"
#include "online/LinkNewwork.h"

namespace {

// Plays a real battle against a made-up online friend list and checks which friend is chased and
// what gap is shown. battleWith fills the reply that LinkNewwork keeps, score adds points through
// the battle's menu, and the tests then advance the clock and read friendToBeat, shownGap and
// shown from the display. friendToBeat is an index into the list, best score first, so it falls as
// friends are passed and is -1 when nobody is left to chase.
class FriendToBeatBattle : public BattleFixture {
  protected:
    // Empty so that no battle starts here: each test picks its friends first and starts the battle
    // through battleWith.
    void SetUp() override {}

    /// A battle past the countdown, online with friends of these best scores.
    void battleWith(const std::vector<int>& scores, int teaching = 7) {
        // The link is shared by all tests, so friends appended by an earlier battle would
        // otherwise still be in the reply.
        LinkNewwork::link()->reset();
        game.setServer("game.test");  // requests wait unanswered: the list stays as set
        startBattle([&](UserContent& uc) {
            uc.Teaching = teaching;
            LinkNewwork* net = LinkNewwork::link();
            net->switchOn = true;
            net->initReceived = true;
            net->friendCount = static_cast<int>(scores.size());
            for (size_t i = 0; i < scores.size(); ++i) {
                Json::Value e;
                e["uid"] = static_cast<int>(100 + i);
                e["username"] = "f" + std::to_string(i);
                e["headimg"] = "2";
                e["scroe"] = scores[i];
                net->initReply["fsort"].append(e);
            }
        });
    }
    FriendToBeat* display() const { return FriendToBeat::of(layer); }
    // Adds to the running score rather than setting it: 6000 followed by 4000 makes 10000.
    void score(int n) { layer->pGameMenuUI->addNumber(GameLayerMenuUI::kScore, n); }
};

TEST_F(FriendToBeatBattle, TheLowestScoredFriendIsChasedFirstAndTheGapCountsDown) {
    battleWith({9000, 5000, 3000, 0, 700});
    FriendToBeat* f = display();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->friendToBeat, 2) << "the run of scores stops at the first 0";
    EXPECT_TRUE(f->shown) << "the countdown brought the display in";
    EXPECT_EQ(f->shownGap, 3000);

    // The new gap is 3000 - 1000 = 2000. A drop of 1000 is counted in steps of 111.
    score(1000);
    EXPECT_EQ(f->friendToBeat, 2);
    game.advance(0.05);
    EXPECT_LT(f->shownGap, 3000);
    EXPECT_GT(f->shownGap, 2000) << "it counts in steps of 111, it does not jump";
    EXPECT_EQ((3000 - f->shownGap) % 111, 0);
    // Nine steps of 111 only reach 2001, so the last one has to be cut short for the gap to end on
    // exactly 2000.
    game.advance(0.5);
    EXPECT_EQ(f->shownGap, 2000) << "and stops at the new gap";
}

TEST_F(FriendToBeatBattle, PassingTwoFriendsAtOnceShowsEachHalfASecondApart) {
    battleWith({9000, 5000, 3000});
    FriendToBeat* f = display();
    ASSERT_NE(f, nullptr);
    // 6000 passes both 3000 and 5000, and the remaining gap to the best friend is 9000 - 6000 =
    // 3000. The waits of 0.4 and then 0.2 seconds lie on either side of the half second.
    score(6000);
    EXPECT_EQ(f->friendToBeat, 1) << "friend 2 is passed";
    game.advance(0.4);
    EXPECT_EQ(f->friendToBeat, 1) << "friend 1 is passed too, but shown for a moment";
    game.advance(0.2);
    EXPECT_EQ(f->friendToBeat, 0);
    EXPECT_EQ(f->shownGap, 3000);

    score(4000);  // past the best of them
    EXPECT_EQ(f->friendToBeat, -1);
    EXPECT_FALSE(f->shown) << "nobody is left: the display goes";
}

TEST_F(FriendToBeatBattle, NothingShowsDuringTheTutorialOrWithoutFriends) {
    battleWith({9000, 5000}, 6);
    ASSERT_NE(display(), nullptr);
    EXPECT_FALSE(display()->shown) << "the tutorial is not over";
    score(6000);
    EXPECT_EQ(display()->friendToBeat, 1) << "nor does the score move it";

    // A first score of 0 ends the run of scores at once, so the 5000 behind it is not chased
    // either.
    battleWith({0, 5000});
    ASSERT_NE(display(), nullptr);
    EXPECT_EQ(display()->friendToBeat, -1);
    EXPECT_FALSE(display()->shown);
}

TEST_F(FriendToBeatBattle, TheDisplayStaysOnScreenWithALongNameAndABigGap) {
    battleWith({987654});
    LinkNewwork::link()->initReply["fsort"][0]["username"] = "一二三四五六七八九十十一";
    FriendToBeat* f = display();
    ASSERT_NE(f, nullptr);
    f->nextFriendEnter(987654);
    game.advance(1.0);  // the slide-in is over
    ASSERT_NE(f->card(), nullptr);
    const float screen = engine::Director::getInstance()->getWinSize().width;
    std::vector<engine::Rect> boxes;
    for (const engine::Node* item : f->card()->getChildren()) {
        const engine::Rect b = item->getBoundingBox();
        // Both corners go through the card's transform, so the card's own position counts when
        // they are compared with the screen.
        const engine::Vec2 lo = f->card()->convertToWorldSpace({b.getMinX(), b.getMinY()});
        const engine::Vec2 hi = f->card()->convertToWorldSpace({b.getMaxX(), b.getMaxY()});
        EXPECT_LE(hi.x, screen) << "cut off at the right edge";
        EXPECT_GE(lo.x, 0);
        boxes.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    ASSERT_EQ(boxes.size(), 5u);
    // Nothing overlaps: "分" comes after the six digits, the name does not run into the edge.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            // Two boxes are apart when one ends before the other begins on either axis; half a
            // unit of overlap is tolerated for rounding.
            const bool apart = boxes[i].getMaxX() <= boxes[j].getMinX() + 0.5f ||
                               boxes[j].getMaxX() <= boxes[i].getMinX() + 0.5f ||
                               boxes[i].getMaxY() <= boxes[j].getMinY() + 0.5f ||
                               boxes[j].getMaxY() <= boxes[i].getMinY() + 0.5f;
            EXPECT_TRUE(apart) << "items " << i << " and " << j << " overlap";
        }
}

}  // namespace
