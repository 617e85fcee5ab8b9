// The game's clock and random streams: draws follow the installed streams, and a stream or a
// clock that nobody installed is reported instead of being replaced in silence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameServices.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace {

class GameServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = engine::services();
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::services() = saved;
    }
    bool loggedError() const {
        for (const auto& l : lines)
            if (l.find("ERROR") != std::string::npos) return true;
        return false;
    }
    engine::Services saved;
    std::vector<std::string> lines;
};

TEST_F(GameServicesTest, DrawsComeFromTheInstalledStreams) {
    engine::Random game(42), cosmetic(42), expected(42);
    engine::ManualClock clock(1700000000);
    engine::services().random = &game;
    engine::services().cosmeticRandom = &cosmetic;
    engine::services().clock = &clock;

    EXPECT_EQ(GameServices::roll(1000), expected.below(1000));
    EXPECT_EQ(GameServices::random().below(1000), expected.below(1000));
    EXPECT_EQ(GameServices::roll(0), 0);
    // The cosmetic stream is its own: drawing from it leaves the game stream where it was.
    GameServices::cosmeticRandom().uniform01();
    EXPECT_EQ(GameServices::roll(1000), expected.below(1000));
    EXPECT_EQ(GameServices::clock().nowSeconds(), 1700000000);
    EXPECT_FALSE(loggedError());
}

TEST_F(GameServicesTest, AMissingServiceIsAnError) {
    engine::services() = {};
    // Debug builds stop at the fault; release builds log it and go on.
    EXPECT_DEBUG_DEATH(GameServices::roll(6), "missing");
    EXPECT_DEBUG_DEATH(GameServices::random(), "missing");
    EXPECT_DEBUG_DEATH(GameServices::cosmeticRandom(), "missing");
    EXPECT_DEBUG_DEATH(GameServices::clock(), "missing");
#ifdef NDEBUG
    EXPECT_TRUE(loggedError());
    EXPECT_EQ(lines.size(), 4u);
#endif
}

}  // namespace
