// The real game run by the program when its save cannot be opened (a folder stands where the
// file should be): the player reads why on the start screen, and the program's caller learns
// it from the exit code, stderr and the report's "faults".
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>

#include "GameHarness.h"
#include "Runner.h"
#include "TempDir.h"
#include "app/AppDelegate.h"
#include "app/MainMenuUI.h"
#include "engine/LabelTTF.h"

namespace {

TEST(GameFaults, ASaveThatCannotBeOpenedIsShownAndEndsTheRunWithItsOwnCode) {
    TempDir d;
    std::filesystem::create_directories(d / "data/MyZorb.db");
    desktop::Options o;
    o.headless = true;
    o.seed = 1;
    o.clockEpoch = GameHarness::kDefaultEpoch;
    o.dataDir = d / "data";
    o.resourcesDir = ZORB_RESOURCE_DIR;
    o.report = d / "report.json";
    o.runFor = 3;
    // The start button, then a look at the start screen while the game still runs.
    o.script = d.write("start.zscript", "0.5 tap 160 270\n");
    bool noticeShown = false;
    desktop::AutopilotFactory watch = [&](const desktop::TouchFunnel&, uint64_t) {
        desktop::Autopilot a;
        a.step = [&] {
            const MainMenuUI* ui = MainMenuUI::MainMenuUIinstance;
            noticeShown = ui && ui->saveNotice && ui->saveNotice->isVisible() &&
                          !ui->saveNotice->getString().empty();
        };
        return a;
    };
    testing::internal::CaptureStderr();
    int code = 0;
    {
        desktop::Runner runner(
            o, [] { return std::make_unique<AppDelegate>(); }, watch);
        code = runner.run();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    SQLEngine::sharedSQL()->closeAll();
    UserContent::usercontent()->resetProfile();

    EXPECT_EQ(code, desktop::kExitGameFault);
    EXPECT_TRUE(noticeShown) << "the player is told on screen";
    const std::string fault = "the save " + (d / "data/MyZorb.db") + " cannot be opened";
    EXPECT_NE(err.find("zorb: " + fault), std::string::npos) << err;
    std::ifstream in(o.report);
    Json::Value r;
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &r, nullptr));
    EXPECT_EQ(r["scene"], "MainMenu") << "the game stays on the start screen";
    ASSERT_EQ(r["faults"].size(), 1u);
    EXPECT_EQ(r["faults"][0], fault);
}

}  // namespace
