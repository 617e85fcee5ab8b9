// The fusion rules on their own: what a best score is worth, the stored best scores, the day's
// draw of free friends and the prices a row takes and gives back.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Random.h"
#include "fusion/FusionRules.h"

namespace {

namespace fr = FusionRules;

TEST(FusionRules, ABestScoreGivesLevelBonusesPriceAndExperience) {
    struct Case {
        int64_t best;
        int level, life, atk, carrots, exp;
    };
    // The rows fit one level per 300000 points: 899999 gives 2, 900000 gives 3, and 2700000 stays
    // at 8 where a ninth step would be. Each level adds 2 life, 10 attack and 30 carrots to a base
    // of 3, 10 and 90, so level 5 has 3 + 10 = 13 life and costs 240. Experience has steps of its
    // own and still rises from 20 to 30 after the level has stopped.
    const Case cases[] = {
        {250000, 0, 3, 10, 90, 6},      {300000, 1, 5, 20, 120, 6},
        {899999, 2, 7, 30, 150, 6},     {900000, 3, 9, 40, 180, 9},
        {1799999, 5, 13, 60, 240, 9},   {1800000, 6, 15, 70, 270, 20},
        {2400000, 8, 19, 90, 330, 20},  {2700000, 8, 19, 90, 330, 30},
        {90000000, 8, 19, 90, 330, 30}, {0, 0, 3, 10, 90, 6},
    };
    for (const Case& c : cases) {
        const fr::Offer o = fr::offerFor(c.best);
        EXPECT_EQ(o.level, c.level) << c.best;
        EXPECT_EQ(o.lifeBonus, c.life) << c.best;
        EXPECT_EQ(o.atkBonus, c.atk) << c.best;
        EXPECT_EQ(o.carrotPrice, c.carrots) << c.best;
        EXPECT_EQ(o.diamondPrice, 10) << c.best;
        EXPECT_EQ(o.exp, c.exp) << c.best;
        EXPECT_EQ(fr::priceOf(o, fr::kFree), 0);
        EXPECT_EQ(fr::priceOf(o, fr::kPayCarrots), c.carrots);
        EXPECT_EQ(fr::priceOf(o, fr::kPayDiamonds), 10);
    }
}

// -1 stands for a friend not fused today. The fused time is looked at first, so friend 11 pays
// diamonds although a free slot holds 11; the slots decide between free and carrots only when
// there is no such time.
TEST(FusionRules, KindFollowsTheFusedTimeThenTheFreeFriends) {
    const std::array<int, 3> freeFriends{11, 0, 13};
    EXPECT_EQ(fr::kindFor(-1, 11, freeFriends), fr::kFree);
    EXPECT_EQ(fr::kindFor(-1, 12, freeFriends), fr::kPayCarrots);
    EXPECT_EQ(fr::kindFor(1772625600000, 11, freeFriends), fr::kPayDiamonds)
        << "fused today pays diamonds even when free";
    // 0 marks an unused slot, so a uid of 0 must not match the one in the middle here.
    EXPECT_EQ(fr::kindFor(-1, 0, freeFriends), fr::kPayCarrots) << "an empty slot frees nobody";
}

TEST(FusionRules, FriendInfoReadsGoodPairsAndSkipsMalformedOnes) {
    EXPECT_EQ(fr::parseFriendInfo("1001^52000|1002^9000"),
              (std::map<int, std::string>{{1001, "52000"}, {1002, "9000"}}));
    // Each bad piece is dropped by itself and reading goes on, so the good pairs at both ends
    // survive. Between them, in order: an empty piece, a uid that is no number, no separator, no
    // uid, no score, a trailing letter, a negative score and a uid too large for an int.
    EXPECT_EQ(fr::parseFriendInfo("1001^52000||x^1|1003|^5|1004^|1005^12a|1006^-3|"
                                  "99999999999^1|1007^77"),
              (std::map<int, std::string>{{1001, "52000"}, {1007, "77"}}));
    EXPECT_TRUE(fr::parseFriendInfo("").empty());
    EXPECT_TRUE(fr::parseFriendInfo("^^^|||").empty());

    const std::map<int, std::string> scores{{5, "10"}, {7, "3000000"}};
    EXPECT_EQ(fr::writeFriendInfo(scores), "5^10|7^3000000");
    EXPECT_EQ(fr::parseFriendInfo(fr::writeFriendInfo(scores)), scores);
    std::vector<fr::Entry> entries(2);
    entries[0].uid = 8, entries[0].best = 900;
    entries[1].uid = 9, entries[1].best = 0;
    EXPECT_EQ(fr::initialFriendInfo(entries), "8^900|9^0");
}

// raiseBest answers whether it stored the score: false for 900 against a kept 1000, true for a
// higher one, for unreadable text and for a uid not there yet. Where nothing is kept, bestOf falls
// back on the list score it is given.
TEST(FusionRules, TheKeptBestScoreOnlyRises) {
    std::map<int, std::string> scores{{5, "1000"}, {6, "junk"}};
    EXPECT_FALSE(fr::raiseBest(scores, 5, 900));
    EXPECT_EQ(fr::bestOf(scores, 5, 900), 1000) << "a lower list score keeps the kept one";
    EXPECT_TRUE(fr::raiseBest(scores, 5, 2400000));
    EXPECT_EQ(scores[5], "2400000");
    EXPECT_TRUE(fr::raiseBest(scores, 6, 10)) << "an unreadable score is replaced";
    EXPECT_TRUE(fr::raiseBest(scores, 7, 0)) << "a new friend is kept";
    EXPECT_EQ(fr::bestOf(scores, 8, 123), 123);
}

TEST(FusionRules, TheDrawIsDueOnceADayHasPassed) {
    // Milliseconds, kept as text. The draw is due again at exactly 86400000 ms (24 hours) and not
    // one millisecond sooner; empty or unreadable text counts as no draw made.
    const int64_t t = 1772625600000;
    EXPECT_TRUE(fr::drawDue("", t));
    EXPECT_TRUE(fr::drawDue("soon", t));
    EXPECT_FALSE(fr::drawDue(std::to_string(t), t));
    EXPECT_FALSE(fr::drawDue(std::to_string(t), t + 86399999));
    EXPECT_TRUE(fr::drawDue(std::to_string(t), t + 86400000));
}

TEST(FusionRules, ThreeOrFewerCandidatesAreAllFree) {
    engine::Random random(3);
    for (int n = 0; n <= 3; ++n) {
        const std::vector<bool> tokens = fr::drawTokens(n, random);
        EXPECT_EQ(tokens, std::vector<bool>(static_cast<size_t>(n), true)) << n;
    }
}

TEST(FusionRules, MoreCandidatesDrawAtMostThreeFreeAndAMissedStartFreesTheLastThree) {
    for (int n : {4, 5, 9, 40}) {
        int madeUp = 0;
        for (uint64_t seed = 1; seed <= 300; ++seed) {
            engine::Random random(seed);
            const std::vector<bool> tokens = fr::drawTokens(n, random);
            ASSERT_EQ(tokens.size(), static_cast<size_t>(n));
            EXPECT_LE(std::count(tokens.begin(), tokens.end(), true), 3) << n << " seed " << seed;
            // No free one in the first n - 3 slots: the last three are all free.
            if (std::find(tokens.begin(), tokens.end() - 3, true) == tokens.end() - 3) {
                ++madeUp;
                // The search covered only the slots before the last three and found none free. For
                // n = 4 that is slot 0 alone, so slots 1, 2 and 3 must all be free.
                EXPECT_TRUE(tokens[n - 1] && tokens[n - 2] && tokens[n - 3]) << n << " " << seed;
            }
        }
        // The check above sits behind a condition and would pass unseen if no seed ever met it.
        EXPECT_GT(madeUp, 0) << n << ": the seeds reach the case";
    }
}

TEST(FusionRules, TokensGoToCandidatesInOrderAndFillTheFreeSlots) {
    std::vector<fr::Entry> entries(5);
    const int kinds[] = {fr::kPayCarrots, fr::kPayDiamonds, fr::kFree, fr::kPayCarrots,
                         fr::kPayCarrots};
    for (int i = 0; i < 5; ++i) {
        entries[static_cast<size_t>(i)].uid = 100 + i;
        entries[static_cast<size_t>(i)].kind = kinds[i];
    }
    // Four tokens serve five friends because 101 is passed over: 100 takes the first, 102 the
    // miss, 103 and 104 the last two. Pairing tokens with rows by index would give 102 a free
    // place.
    const std::array<int, 3> freeFriends = fr::applyTokens(entries, {true, false, true, true});
    EXPECT_EQ(freeFriends, (std::array<int, 3>{100, 103, 104}));
    EXPECT_EQ(entries[0].kind, fr::kFree);
    EXPECT_EQ(entries[1].kind, fr::kPayDiamonds) << "a fused friend takes no token";
    EXPECT_EQ(entries[2].kind, fr::kPayCarrots) << "yesterday's free friend drew a miss";
    EXPECT_EQ(entries[3].kind, fr::kFree);
    EXPECT_EQ(entries[4].kind, fr::kFree);
}

TEST(FusionRules, ChoosingChangingAndDroppingMoveThePrices) {
    fr::Wallet w{200, 15};
    fr::Choice c;
    EXPECT_EQ(fr::touchRow(w, c, 0, fr::kPayDiamonds, 10), fr::Touch::Chosen);
    EXPECT_EQ(w.diamonds, 5);
    // Diamond row to carrot row: the 10 diamonds come back, the carrots go.
    EXPECT_EQ(fr::touchRow(w, c, 2, fr::kPayCarrots, 150), fr::Touch::Changed);
    EXPECT_EQ((std::pair{w.carrots, w.diamonds}), (std::pair{50, 15}));
    EXPECT_EQ(c.row, 2);
    // 50 in hand plus the 150 paid for row 2 make 200, enough for 180 with 20 left.
    EXPECT_EQ(fr::touchRow(w, c, 1, fr::kPayCarrots, 180), fr::Touch::Changed)
        << "the old row's price counts towards the new one";
    EXPECT_EQ(w.carrots, 20);
    // 20 + 180 is 200, short of 210, so neither the refund nor the new row may take effect.
    EXPECT_EQ(fr::touchRow(w, c, 3, fr::kPayCarrots, 210), fr::Touch::NeedCarrots);
    EXPECT_EQ(c.row, 1) << "short: the choice stays as it was";
    EXPECT_EQ(w.carrots, 20);
    EXPECT_EQ(fr::touchRow(w, c, 1, fr::kPayCarrots, 180), fr::Touch::Dropped)
        << "an empty purse still drops the chosen row";
    EXPECT_EQ((std::pair{w.carrots, w.diamonds}), (std::pair{200, 15}));
    EXPECT_EQ(c.row, -1);
    fr::Wallet poor{0, 9};
    // The drop left the choice at row -1, so nothing is given back to this second wallet.
    EXPECT_EQ(fr::touchRow(poor, c, 0, fr::kPayDiamonds, 10), fr::Touch::NeedDiamonds);
    EXPECT_EQ(fr::touchRow(poor, c, 4, fr::kFree, 0), fr::Touch::Chosen);
    EXPECT_EQ((std::pair{poor.carrots, poor.diamonds}), (std::pair{0, 9}));
}

}  // namespace
