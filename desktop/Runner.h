// The program: installs the platform services, launches the application and runs the frame
// loop (a window with real-time pacing, or headless as fast as the CPU allows), then saves,
// writes the screenshot and the report, and tears everything down.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Options.h"
#include "ScriptParser.h"
#include "engine/Application.h"
#include "engine/Touch.h"

namespace engine {
class Audio;
class Clock;
class Files;
class Host;
class Http;
class ManualClock;
class Random;
class Settings;
}  // namespace engine

namespace desktop {

class Screen;

using AppFactory = std::function<std::unique_ptr<engine::Application>()>;

/// The program's touch funnel, for input made outside the runner (the --autoplay bot).
struct TouchFunnel {
    std::function<void(engine::Vec2)> down, move, up;
    std::function<void()> back;  // the phone's back key
};
/// Something that plays along frame by frame: `step` runs before every game step (after the
/// script's input); the run ends once `done` answers true. Unset `done`: it never ends the run.
struct Autopilot {
    std::function<void()> step;
    std::function<bool()> done;
};
/// Makes the autopilot once the game has launched, with the funnel and the run's game seed.
using AutopilotFactory = std::function<Autopilot(const TouchFunnel& funnel, uint64_t seed)>;

/// Exit codes of the program.
enum ExitCode {
    kExitOk = 0,
    kExitLaunchFailed = 1,  // the game (or its window) could not start
    kExitUsage = 2,         // bad options or a malformed script: nothing ran
    kExitOutputFailed = 3,  // the run went through, but a picture, the report or the record
                            // could not be written
    kExitGameFault = 4,     // the game met a fault it told the player about (its save could
                            // not be opened); the report's "faults" says which
};

class Runner {
  public:
    Runner(Options options, AppFactory factory, AutopilotFactory autopilot = {});
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    /// Runs the whole program and returns its exit code.
    int run();
    /// What a script's `online` event does (the game's server actions); unset, it is logged.
    using OnlineHandler = std::function<void(const std::vector<std::string>& words)>;
    void setOnlineHandler(OnlineHandler handler) { onlineHandler_ = std::move(handler); }

  private:
    bool setUp();
    void installServices();
    bool launch();
    void headlessLoop();
    /// With a server: waits until every request sent so far has its reply (headless every
    /// frame, a window at the end of the run).
    void awaitReplies();
    void windowLoop();
    /// One game step at the loop's time: script input due now, then the director.
    /// False when the run is over (quit, --run-for reached, or the script done headless).
    bool tick();
    void fireDue();
    void fire(const ScriptAction& a);
    bool handleEvent(const void* sdlEvent);
    void enforceAspect(int w, int h);
    void updateLifeCycle();
    void enterBackground();
    void enterForeground();
    void save();
    bool screenshot(const std::string& path);
    void finish();
    void tearDown();

    // Touch funnel: mouse, fingers and the script all become touch 0, in design points.
    void touchDown(engine::Vec2 design);
    void touchMove(engine::Vec2 design);
    void touchUp(engine::Vec2 design);
    /// A tap on the middle of the `nth` shown control `control` ("NAME" or "PANEL/NAME").
    void press(const std::string& control, int nth);
    void backKey();
    /// Typed text goes to the text field with the focus (and into a recorded script).
    bool typeText(const std::string& utf8);
    /// Keeps one step of input for --record, at the time of the step it goes into.
    void record(ScriptAction::Kind kind, engine::Vec2 at = {});
    bool writeRecord();
    engine::Vec2 windowToDesign(float x, float y) const;

    double loopSeconds() const;
    void advanceClock();

    Options opt_;
    AppFactory factory_;
    AutopilotFactory autopilotFactory_;
    Autopilot autopilot_;
    uint64_t seed_ = 0;
    int64_t clockEpoch_ = 0;  // where the device clock started, given or read at launch
    double dt_ = 1.0 / 60;

    std::unique_ptr<engine::Files> files_;
    std::unique_ptr<engine::Settings> settings_;
    std::unique_ptr<engine::Clock> clock_;
    engine::ManualClock* manualClock_ = nullptr;
    int64_t clockStartMicros_ = 0;
    std::unique_ptr<engine::Random> random_;
    std::unique_ptr<engine::Random> cosmetic_;
    std::unique_ptr<engine::Audio> audio_;
    std::unique_ptr<engine::Http> http_;
    std::unique_ptr<engine::Host> host_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<engine::Application> app_;

    std::vector<ScriptAction> script_;
    std::size_t nextAction_ = 0;
    std::optional<engine::Vec2> tapRelease_;  // a tap's up, due at the next step
    std::vector<std::string> missedPresses_;  // script presses that found no control
    std::vector<ScriptAction> recorded_;
    OnlineHandler onlineHandler_;
    bool outputFailed_ = false;
    bool gameFault_ = false;

    engine::Touch touch_;
    bool touchDown_ = false;
    long long fingerId_ = -1;  // the finger that is touch 0, -1 when none

    long long loopFrames_ = 0;
    long long framesDrawn_ = 0;  // window frames shown
    double megapixelsDrawn_ = 0;
    double megapixelsRedrawn_ = 0;
    bool quit_ = false;
    bool launched_ = false;
    bool background_ = false;
    bool minimized_ = false;
    bool focused_ = true;
    int windowW_ = 0, windowH_ = 0;  // last size seen, to tell which side the user dragged
    std::chrono::steady_clock::time_point wallStart_;
    // Milliseconds from the start of the run to the end of each launch step, in order (the
    // report's "launchMs"): where the time to the first frame goes.
    std::vector<std::pair<std::string, double>> launchMs_;
    void markLaunch(const char* step);
    std::future<void> fontLookup_;  // the label font, found while SDL and the window start
    bool sdlStarted_ = false;
};

}  // namespace desktop
