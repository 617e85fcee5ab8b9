// The program driven in-process, headless: a probe application records what reaches it
// (script touches, life-cycle notifications, services), and the report and the data directory
// are read back as a later tool would.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>

#include "LayoutViewer.h"
#include "PlaceholderApp.h"
#include "Runner.h"
#include "TempDir.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Http.h"
#include "engine/Random.h"
#include "engine/Report.h"
#include "engine/Services.h"
#include "engine/Settings.h"

namespace {

// What the probe saw, shared by the layer and the application.
struct Probe {
    // Starts as an empty array rather than null, so a run without touches still reports a list.
    Json::Value touches{Json::arrayValue};
    // Also counts the notification at exit: a run whose script never leaves the foreground ends
    // with 1.
    int background = 0;
    int foreground = 0;
    int launches = 0;
    int backKeys = 0;
};
// Set for the length of one RunnerTest. ProbeApp, its layer and its report section use it without
// a check, so they can run only inside that fixture.
Probe* g_probe = nullptr;

// Each entry is [phase, x, y, director frame]. The back key has no place on the screen, so it
// passes null and gets zeros. The frame makes a comparison of two runs sensitive to when an input
// came, not just to its order.
void record(const char* phase, const engine::Touch* t) {
    Json::Value e(Json::arrayValue);
    e.append(phase);
    e.append(t ? t->getLocation().x : 0);
    e.append(t ? t->getLocation().y : 0);
    e.append(Json::Int64(engine::Director::getInstance()->getTotalFrames()));
    g_probe->touches.append(e);
}

class ProbeLayer : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(ProbeLayer)
    bool init() override {
        Layer::init();
        // Both switches are needed: the layer is sent touches and the back key only after it has
        // asked for them.
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    void keyBackClicked() override {
        ++g_probe->backKeys;
        record("back", nullptr);
    }
    bool onTouchBegan(engine::Touch* t) override {
        record("began", t);
        // Claims the touch; a layer that returned false would get neither the moves nor the
        // release that follow.
        return true;
    }
    void onTouchMoved(engine::Touch* t) override { record("moved", t); }
    void onTouchEnded(engine::Touch* t) override { record("ended", t); }
};

class ProbeApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override {
        ++g_probe->launches;
        desktop::setUpGameScreen();
        engine::Services& sv = engine::services();
        // Played twice so that the report has to count plays and not merely list names.
        sv.audio->playEffect("sound_effect_Bomb.mp3");
        sv.audio->playEffect("sound_effect_Bomb.mp3");
        sv.audio->playMusic("music_menu.mp3", true);
        // The scheme is made up, so the run depends on no server, yet the request must still show
        // in the report with its tag and address.
        sv.http->send({"unsupported://probe/init", {}, "isSys", 1, {}});
        sv.settings->setString("probeUnflushed", "kept");  // the exit must save it
        // The lambda runs when the report is built, not here, so it fetches the services and the
        // probe afresh. That moment comes after the exit's own background notification, which is
        // why the count it reports includes it, and before the services are taken down.
        engine::registerReportSection("probe", [] {
            engine::Services& s = engine::services();
            Json::Value v;
            v["touches"] = g_probe->touches;
            v["background"] = g_probe->background;
            v["backKeys"] = g_probe->backKeys;
            v["foreground"] = g_probe->foreground;
            v["clockMicros"] = Json::Int64(s.clock->nowMicroseconds());
            // Drawing a number moves the stream on, so the value also depends on how many draws
            // the run made before; two equal runs must agree on it.
            v["game"] = s.random->next();
            v["cosmetic"] = s.cosmeticRandom->next();
            v["serverHost"] = s.settings->getString("serverHost");
            v["deviceId"] = s.host->callString("getAndroidId").value_or("");
            return v;
        });
        auto* scene = engine::Scene::create();
        // The report is expected to give this layer's class as the scene's name, not that of the
        // plain scene around it.
        scene->addChild(ProbeLayer::create());
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        ++g_probe->background;
        // From here the director counts no frames while the runner's loop and the device clock go
        // on; startAnimation() below ends the pause.
        engine::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++g_probe->foreground;
        engine::Director::getInstance()->startAnimation();
    }
};

// GoogleTest makes a new fixture for each test, so the counts start at zero. A test that runs the
// program twice has to clear the probe itself in between.
class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override { g_probe = &probe; }
    void TearDown() override { g_probe = nullptr; }

    // The common ground of these tests, which then change single fields. Fixed seed and clock make
    // runs repeatable, and the written files go under the given directory, which must outlive the
    // run. At 60 steps a second the script's 0.1 falls on frame 6 and 0.2 on frame 12.
    desktop::Options options(const TempDir& d) {
        desktop::Options o;
        o.headless = true;
        o.runFor = 0.5;
        o.seed = 7;
        o.clockEpoch = 1600000000;
        o.dataDir = d / "data";
        o.resourcesDir = ZORB_RESOURCE_DIR;
        o.report = d / "report.json";
        o.script = d.write("input.txt",
                           "# a tap, a drag, a trip to the background, a picture\n"
                           "0.1 tap 160 240\n"
                           "0.2 drag 0 0 32 48 64 96\n"
                           "0.3 background\n"
                           "0.35 foreground\n"
                           "0.4 screenshot " +
                               (d / "mid.png") + "\n");
        return o;
    }

    // Takes the options by value, so a test can still read its own copy, such as the script's
    // path, after the run.
    int run(desktop::Options o) {
        desktop::Runner runner(std::move(o), [] { return std::make_unique<ProbeApp>(); });
        return runner.run();
    }

    // A missing or malformed file fails the test but does not stop it: the caller gets whatever
    // value there is and goes on.
    static Json::Value readJson(const std::string& path) {
        std::ifstream in(path);
        Json::Value v;
        Json::CharReaderBuilder b;
        std::string errors;
        EXPECT_TRUE(Json::parseFromStream(b, in, &v, &errors)) << path << ": " << errors;
        return v;
    }

    // Reads the size from the header without decoding the picture: after the 8-byte signature and
    // a 4-byte length comes the type "IHDR" at 12, then width at 16 and height at 20. A short or
    // foreign file gives {0, 0}, which matches no expected size.
    static std::pair<int, int> pngSize(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        unsigned char h[24] = {};
        if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[12] != 'I')
            return {0, 0};
        // PNG stores numbers with the high byte first: 0, 0, 2, 128 is 2 * 256 + 128 = 640. The
        // bytes are unsigned so that 128 and above do not turn negative.
        auto be = [&](int at) {
            return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
        };
        return {be(16), be(20)};
    }

    Probe probe;
};

TEST_F(RunnerTest, HeadlessRunReportsWhatHappened) {
    TempDir d;
    // A previous run left a device id and a server behind; this run names no server.
    d.write("data/UserDefault.json", R"({"deviceId": "stored-id", "serverHost": "old.example"})");
    ASSERT_EQ(run(options(d)), desktop::kExitOk);

    const Json::Value r = readJson(d / "report.json");
    EXPECT_EQ(r["scene"], "ProbeLayer");
    // The probe's nodes are made in code and carry no layout file, so none is a panel.
    EXPECT_EQ(r["panels"], Json::Value(Json::arrayValue));
    // 0.5 s of loop time, but the director stood still between background (0.3) and
    // foreground (0.35): three frames fewer.
    EXPECT_DOUBLE_EQ(r["runSeconds"].asDouble(), 0.5);
    EXPECT_EQ(r["frames"].asInt(), 27);
    EXPECT_NEAR(r["gameSeconds"].asDouble(), 27.0 / 60, 1e-5);
    // Real time differs from run to run, so just its type can be checked.
    EXPECT_TRUE(r["wallSeconds"].isDouble());
    EXPECT_EQ(r["sounds"]["sound_effect_Bomb.mp3"], 2);
    EXPECT_EQ(r["sounds"].size(), 1u);
    EXPECT_EQ(r["music"], "music_menu.mp3");
    ASSERT_EQ(r["http"].size(), 1u);
    EXPECT_EQ(r["http"][0]["tag"], "isSys");
    EXPECT_EQ(r["http"][0]["url"], "unsupported://probe/init");

    const Json::Value& p = r["probe"];
    // Touch phase, x, y (design points), director frame: the tap's release comes one step
    // later; the drag's moves are 0.05 s (3 frames) apart and it ends where it last moved.
    const char* expected = R"([
        ["began", 160.0, 240.0, 6], ["ended", 160.0, 240.0, 7], ["began", 0.0, 0.0, 12],
        ["moved", 32.0, 48.0, 15], ["moved", 64.0, 96.0, 18], ["ended", 64.0, 96.0, 18]])";
    // JsonCpp holds 160 and 160.0 for unequal, as their types differ; hence the coordinates are
    // written with a fraction and the frames without.
    Json::Value touches;
    Json::Reader().parse(expected, touches);
    EXPECT_EQ(p["touches"], touches) << p["touches"].toStyledString();
    // The script's trip, then the save at exit.
    EXPECT_EQ(p["background"], 2);
    EXPECT_EQ(p["foreground"], 1);
    // The device clock moved with the loop's 0.5 s, background included.
    EXPECT_EQ(p["clockMicros"].asInt64(), 1600000000LL * 1000000 + 500000);
    EXPECT_NE(p["game"], p["cosmetic"]) << "the two random streams are seeded apart";
    // The stored server must be gone before the game reads its settings, while the device id
    // beside it survives.
    EXPECT_EQ(p["serverHost"], "");
    EXPECT_EQ(p["deviceId"], "stored-id");

    EXPECT_EQ(pngSize(d / "mid.png"), std::make_pair(640, 960));
    const Json::Value stored = readJson(d / "data/UserDefault.json");
    EXPECT_EQ(stored["probeUnflushed"], "kept");
    EXPECT_FALSE(stored.isMember("serverHost"));
}

TEST_F(RunnerTest, SameInputsGiveTheSameRun) {
    Json::Value reports[2];
    for (auto& report : reports) {
        // The fixture lives through both runs; without this the second would add its touches and
        // counts to those of the first.
        probe = Probe{};
        // A fresh directory for each run, so no device id is carried over: the id made for an
        // empty directory has to repeat too.
        TempDir d;
        desktop::Options o = options(d);
        o.screenshot = d / "end.png";
        o.frameHeight = 1136;
        ASSERT_EQ(run(o), desktop::kExitOk);
        EXPECT_EQ(pngSize(d / "end.png"), std::make_pair(640, 1136));
        report = readJson(d / "report.json");
        report.removeMember("wallSeconds");
    }
    EXPECT_EQ(reports[0], reports[1]);
    EXPECT_EQ(reports[0]["designSize"][1].asInt(), 568) << "the tall frame picks the tall design";
    // Two empty ids would also have compared equal above.
    EXPECT_FALSE(reports[0]["probe"]["deviceId"].asString().empty());
}

// The back key reaches the scene's layer as the window's Escape does; --record writes every
// step of input (the tap's release, each step of a drag, the back key, the trips away) so the
// recorded script plays the same run, and ends where the first one did.
TEST_F(RunnerTest, RecordedInputReplaysAsTheSameRun) {
    TempDir d;
    desktop::Options o = options(d);
    // The lines need not be in order of time: 0.45 stands before 0.4. The coordinates with
    // fractions must come through the record's text unchanged.
    o.script = d.write("input.txt",
                       "0.1 tap 160 240\n0.2 drag 0 0 32.5 48 64 96.25\n0.3 background\n"
                       "0.35 foreground\n0.45 back\n0.4 down 5 5\n0.42 up 6 6\n");
    o.record = d / "rec.zscript";
    ASSERT_EQ(run(o), desktop::kExitOk);
    const Json::Value first = readJson(d / "report.json");
    EXPECT_EQ(first["probe"]["backKeys"], 1);

    probe = Probe{};
    TempDir d2;
    desktop::Options replay = options(d2);
    replay.runFor.reset();  // the record's own quit ends it
    // The record lies in the first directory, so d must still exist during this run. Seed and
    // clock come from options(d2), the same as before.
    replay.script = o.record;
    ASSERT_EQ(run(replay), desktop::kExitOk);
    Json::Value second = readJson(d2 / "report.json");
    EXPECT_EQ(second["probe"], first["probe"]);
    EXPECT_EQ(second["frames"], first["frames"]);
    EXPECT_EQ(second["runSeconds"], first["runSeconds"]);
    EXPECT_EQ(second["seed"].asUInt64(), 7u);
    EXPECT_EQ(second["clock"].asInt64(), 1600000000);
}

TEST_F(RunnerTest, ServerIsGivenToTheGameForThisRunOnly) {
    TempDir d;
    desktop::Options o = options(d);
    o.server = "example.org:8080";
    // An empty path means no script.
    o.script.clear();
    ASSERT_EQ(run(o), desktop::kExitOk);
    EXPECT_EQ(readJson(d / "report.json")["probe"]["serverHost"], "example.org:8080");
    EXPECT_FALSE(readJson(d / "data/UserDefault.json").isMember("serverHost"));
}

TEST_F(RunnerTest, MalformedScriptStopsBeforeTheGameStarts) {
    TempDir d;
    desktop::Options o = options(d);
    o.script = d.write("bad.txt", "0 tap 1 1\n\n0.5 tap 1\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(o), desktop::kExitUsage);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("script " + o.script + ":3: tap needs X Y"), std::string::npos) << err;
    EXPECT_EQ(probe.launches, 0);
    EXPECT_FALSE(std::filesystem::exists(d / "report.json"));
}

// A picture or a report that cannot be written is an error the caller must see: the run
// still goes to its end and saves, then says what failed and exits with 3.
TEST_F(RunnerTest, OutputThatCannotBeWrittenFailsTheRun) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and are handed the directory,
        // which is new for each case.
        void (*spoil)(desktop::Options&, const TempDir&);
        const char* message;
    };
    const Case cases[] = {
        {"script screenshot",
         [](desktop::Options& o, const TempDir& d) {
             o.script = d.write("shot.txt", "0.1 screenshot " + (d / "no/such/dir/a.png") + "\n");
         },
         "cannot write the screenshot"},
        {"exit screenshot",
         [](desktop::Options& o, const TempDir& d) { o.screenshot = d / "no/such/dir/b.png"; },
         "cannot write the screenshot"},
        {"report", [](desktop::Options& o, const TempDir& d) { o.report = d / "no/such/r.json"; },
         "cannot write the report"},
        {"record",
         [](desktop::Options& o, const TempDir& d) { o.record = d / "no/such/rec.zscript"; },
         "cannot write the record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        probe = Probe{};
        TempDir d;
        desktop::Options o = options(d);
        // Has to come before spoil(), which sets a script of its own in the first case.
        o.script.clear();
        c.spoil(o, d);
        testing::internal::CaptureStderr();
        EXPECT_EQ(run(o), desktop::kExitOutputFailed);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(readJson(d / "data/UserDefault.json")["probeUnflushed"], "kept")
            << "the run still saved";
    }
}

TEST_F(RunnerTest, HeadlessWithoutRunForEndsWithTheScript) {
    TempDir d;
    desktop::Options o = options(d);
    o.runFor.reset();
    // 0.25 s is step 15 at 60 a second, and the release one step later makes 16.
    o.script = d.write("short.txt", "0.25 tap 10 10\n");
    ASSERT_EQ(run(o), desktop::kExitOk);
    const Json::Value r = readJson(d / "report.json");
    // Stops as soon as nothing is left to fire, but the tap's release still gets its frame.
    EXPECT_EQ(r["runSeconds"].asDouble(), 16.0 / 60);
    ASSERT_EQ(r["probe"]["touches"].size(), 2u);
    EXPECT_EQ(r["probe"]["touches"][1][0], "ended");
}

TEST_F(RunnerTest, QuitEndsTheRunEarlyAndStillSaves) {
    TempDir d;
    desktop::Options o = options(d);
    // The quit falls on step 12, hence 12 frames; the later tap must never reach the layer.
    o.script = d.write("quit.txt", "0.2 quit\n0.3 tap 1 1\n");
    ASSERT_EQ(run(o), desktop::kExitOk);
    const Json::Value r = readJson(d / "report.json");
    EXPECT_EQ(r["frames"].asInt(), 12);
    EXPECT_EQ(r["probe"]["touches"].size(), 0u);
    EXPECT_EQ(r["probe"]["background"], 1);
}

// These tests bring their own applications, so they need neither the fixture nor the probe.
TEST(Runner, LayoutViewerShowsPanelsOfClassesItDoesNotHave) {
    TempDir d;
    const std::string layout = d.write("UIprobe.ccbi", R"({
        "format": "zorb-layout", "version": 1,
        "root": {"class": "ProbeUI", "children": [
            {"class": "LayerColor", "properties": {"color": [255, 0, 0], "size": [100, 100]}},
            {"class": "ProbeBadgeView", "properties": {"visible": false}}]}})");
    desktop::Options o;
    o.headless = true;
    o.runFor = 0.1;
    o.dataDir = d / "data";
    o.resourcesDir = ZORB_RESOURCE_DIR;
    o.report = d / "r.json";
    o.screenshot = d / "shot.png";
    // The runner gets a copy of the options, so o.report can be read afterwards; the lambda refers
    // to the layout path, which lives until the run is over.
    desktop::Runner runner(o, [&] { return desktop::makeLayoutViewer(layout); });
    ASSERT_EQ(runner.run(), desktop::kExitOk);
    std::ifstream in(o.report);
    Json::Value r;
    Json::CharReaderBuilder b;
    ASSERT_TRUE(Json::parseFromStream(b, in, &r, nullptr));
    EXPECT_EQ(r["scene"], "LayerColor") << "the neutral backdrop";
    Json::Value panels(Json::arrayValue);
    // The badge is just a hidden node within the layout, not the root of one, so a single name is
    // expected.
    panels.append("ProbeUI");
    EXPECT_EQ(r["panels"], panels);
}

// A file that is not a layout ends the viewer with "could not start", never with a crash.
TEST(Runner, LayoutViewerFailsOnAFileThatIsNoLayout) {
    // A null text means the file is never written.
    const std::pair<const char*, const char*> cases[] = {
        {"missing", nullptr},
        {"array at the top", "[1, 2]"},
        {"string at the top", "\"UIprobe\""},
        {"not JSON", "{\"root\": "},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        TempDir d;
        const std::string file = text ? d.write("UIbad.ccbi", text) : d / "missing.ccbi";
        desktop::Options o;
        o.headless = true;
        o.runFor = 0.1;
        o.dataDir = d / "data";
        o.resourcesDir = ZORB_RESOURCE_DIR;
        o.report = d / "r.json";
        desktop::Runner runner(o, [&] { return desktop::makeLayoutViewer(file); });
        EXPECT_EQ(runner.run(), desktop::kExitLaunchFailed);
        // A launch that fails leaves no report behind that could pass for the result of a run.
        EXPECT_FALSE(std::filesystem::exists(o.report));
    }
}

TEST(Runner, PlaceholderRunsWithoutTheGame) {
    TempDir d;
    desktop::Options o;
    o.headless = true;
    o.runFor = 0.1;
    o.dataDir = d / "data";
    o.resourcesDir = ZORB_RESOURCE_DIR;
    o.report = d / "r.json";
    desktop::Runner runner(o, [] { return std::make_unique<desktop::PlaceholderApplication>(); });
    ASSERT_EQ(runner.run(), desktop::kExitOk);
    std::ifstream in(o.report);
    Json::Value r;
    Json::CharReaderBuilder b;
    ASSERT_TRUE(Json::parseFromStream(b, in, &r, nullptr));
    EXPECT_EQ(r["scene"], "PlaceholderLayer");
    // 0.1 s at 60 steps a second.
    EXPECT_EQ(r["frames"], 6);
    // The runner object still exists here, so it is the end of run(), not the destructor, that
    // clears the services and the scene.
    EXPECT_EQ(engine::services().clock, nullptr) << "services are taken down with the run";
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

}  // namespace
