#include "Runner.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "DesktopHost.h"
#include "Report.h"
#include "Screen.h"
#include "engine/Audio.h"
#include "engine/BackgroundAudio.h"
#include "engine/Clock.h"
#include "engine/Controls.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Files.h"
#include "engine/Font.h"
#include "engine/Http.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Report.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace desktop {

namespace {

// Script times and --run-for are compared against a multiple of the frame time; this keeps
// "0.5" on frame 30 although 30/60 is not exact in binary.
constexpr double kTimeSlack = 1e-9;
// A stall longer than this (a debugger, a dragged window) is not caught up frame by frame.
constexpr double kMaxCatchUpSeconds = 0.25;
constexpr uint64_t kCosmeticSeedMix = 0x636f736d65746963ULL;
constexpr const char* kServerHostKey = "serverHost";

RendererChoice rendererChoice(const std::string& name) {
    if (name == "software") return RendererChoice::Software;
    if (name == "accelerated") return RendererChoice::Accelerated;
    return RendererChoice::Auto;
}

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// A box in design points as a window rectangle, for the input method's window.
SDL_Rect textInputRect(const Screen& screen, const engine::Rect& design) {
    const engine::Director* d = engine::Director::getInstance();
    const engine::Size& ds = d->getWinSize();
    const engine::Size& fs = d->getFrameSize();
    // Design points have their origin bottom left, the window top left.
    const float fx = design.origin.x * fs.width / ds.width;
    const float fy = (ds.height - design.origin.y - design.size.height) * fs.height / ds.height;
    const engine::Vec2 a = screen.frameToWindow(fx, fy);
    const engine::Vec2 b = screen.frameToWindow(fx + design.size.width * fs.width / ds.width,
                                                fy + design.size.height * fs.height / ds.height);
    return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
            static_cast<int>(b.y - a.y)};
}

}  // namespace

Runner::Runner(Options options, AppFactory factory, AutopilotFactory autopilot)
    : opt_(std::move(options)),
      factory_(std::move(factory)),
      autopilotFactory_(std::move(autopilot)) {}

Runner::~Runner() { tearDown(); }

void Runner::markLaunch(const char* step) {
    launchMs_.emplace_back(step, secondsSince(wallStart_) * 1000);
}

int Runner::run() {
    wallStart_ = std::chrono::steady_clock::now();
    fontLookup_ = engine::findLabelFontAhead();
    if (!opt_.script.empty()) {
        std::vector<ScriptEvent> events;
        std::string error;
        if (!loadScript(opt_.script, events, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kExitUsage;
        }
        script_ = expandScript(events);
    }
    if (!setUp()) {
        tearDown();
        return kExitLaunchFailed;
    }
    if (!launch()) {
        std::fprintf(stderr, "zorb: the game did not start\n");
        tearDown();
        return kExitLaunchFailed;
    }
    if (autopilotFactory_) {
        const TouchFunnel funnel{[this](engine::Vec2 p) { touchDown(p); },
                                 [this](engine::Vec2 p) { touchMove(p); },
                                 [this](engine::Vec2 p) { touchUp(p); }, [this] { backKey(); }};
        autopilot_ = autopilotFactory_(funnel, seed_);
    }
    if (opt_.headless)
        headlessLoop();
    else
        windowLoop();
    finish();
    tearDown();
    // The game's own fault says more about the run than a file left unwritten.
    if (gameFault_) return kExitGameFault;
    return outputFailed_ ? kExitOutputFailed : kExitOk;
}

bool Runner::setUp() {
    if (opt_.dataDir.empty()) opt_.dataDir = defaultDataDir();
    if (opt_.resourcesDir.empty()) opt_.resourcesDir = defaultResourcesDir();

    // Touch comes from our own finger handling; SDL's mouse copy of it would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const Uint32 systems = opt_.headless ? 0 : (SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_Init(systems) != 0) {
        std::fprintf(stderr, "zorb: SDL cannot start: %s\n", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    markLaunch("sdl");

    screen_ = opt_.headless ? Screen::createOffscreen(opt_.frameWidth, opt_.frameHeight)
                            : Screen::createWindow("Zorb", opt_.frameWidth, opt_.frameHeight,
                                                   rendererChoice(opt_.renderer));
    if (!screen_) {
        std::fprintf(stderr, "zorb: cannot open %s: %s\n",
                     opt_.headless ? "an off-screen surface" : "a window", SDL_GetError());
        return false;
    }
    if (SDL_Window* w = screen_->window()) {
        // Typing goes to a text box only while one has the focus (no stray IME window).
        SDL_StopTextInput();
        engine::EditBox::setFocusListener([this](engine::EditBox* box) {
            if (!box) {
                SDL_StopTextInput();
                return;
            }
            // The input method puts its candidate window by this rectangle: under the field,
            // not in a corner of the screen.
            SDL_Rect r = textInputRect(*screen_, box->getWorldBox());
            SDL_SetTextInputRect(&r);
            SDL_StartTextInput();
        });
        SDL_GetWindowSize(w, &windowW_, &windowH_);
        SDL_SetWindowMinimumSize(w, std::max(1, opt_.frameWidth / 8),
                                 std::max(1, opt_.frameHeight / 8));
    }
    markLaunch("window");
    installServices();
    markLaunch("services");
    return true;
}

void Runner::installServices() {
    files_ = std::make_unique<engine::Files>();
    files_->setResourceRoots({opt_.resourcesDir});
    files_->setWritableDir(opt_.dataDir);
    settings_ = std::make_unique<engine::Settings>(files_->writablePath("UserDefault.json"));

    // The server is an option of this run, never a stored preference: set or clear it every
    // launch so a value the game flushed earlier cannot take a later run online.
    if (opt_.server.empty())
        settings_->remove(kServerHostKey);
    else
        settings_->setString(kServerHostKey, opt_.server);

    if (opt_.clockEpoch || opt_.headless) {
        // Headless runs without --clock still keep a clock of their own, moved only by game
        // time, so everything inside one run agrees with itself.
        const int64_t start =
            opt_.clockEpoch ? *opt_.clockEpoch : engine::SystemClock().nowSeconds();
        auto manual = std::make_unique<engine::ManualClock>(start);
        manualClock_ = manual.get();
        clockStartMicros_ = manual->nowMicroseconds();
        clockEpoch_ = start;
        clock_ = std::move(manual);
    } else {
        clock_ = std::make_unique<engine::SystemClock>();
        clockEpoch_ = clock_->nowSeconds();
    }

    uint64_t seed = 0;
    if (opt_.seed) {
        seed = *opt_.seed;
    } else {
        std::random_device rd;
        seed = (static_cast<uint64_t>(rd()) << 32) ^ rd();
        engine::log("zorb: seed %llu (pass --seed to replay)",
                    static_cast<unsigned long long>(seed));
    }
    seed_ = seed;
    random_ = std::make_unique<engine::Random>(seed);
    cosmetic_ = std::make_unique<engine::Random>(seed ^ kCosmeticSeedMix);

    if (opt_.headless)
        audio_ = std::make_unique<engine::SilentAudio>();
    else
        audio_ = engine::openSdlAudioInBackground(*files_);
    http_ = engine::createCurlHttp();

    HostConfig hc;
    hc.seed = opt_.seed;
    DesktopHost::readSandboxSettings(*settings_, hc);
    if (SDL_Window* w = screen_->window()) {
        (void)w;
        hc.setClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
        hc.openUrl = openInBrowser;
        hc.openFile = openLocalFile;
    }
    hc.shareDir = files_->writablePath("shared");
    host_ = std::make_unique<DesktopHost>(*settings_, std::move(hc));

    engine::Services& sv = engine::services();
    sv.clock = clock_.get();
    sv.random = random_.get();
    sv.cosmeticRandom = cosmetic_.get();
    sv.settings = settings_.get();
    sv.files = files_.get();
    sv.audio = audio_.get();
    sv.http = http_.get();
    sv.host = host_.get();
}

bool Runner::launch() {
    engine::Director* d = engine::Director::getInstance();
    d->setFrameSize(static_cast<float>(opt_.frameWidth), static_cast<float>(opt_.frameHeight));
    d->setAnimationInterval(dt_);
    app_ = factory_ ? factory_() : nullptr;
    if (!app_) return false;
    if (!app_->applicationDidFinishLaunching()) return false;
    launched_ = true;
    markLaunch("game");
    // The game may ask for another frame interval at launch; the loop steps by it.
    if (d->getAnimationInterval() > 0) dt_ = d->getAnimationInterval();
    return true;
}

double Runner::loopSeconds() const { return static_cast<double>(loopFrames_) * dt_; }

void Runner::advanceClock() {
    if (!manualClock_) return;
    // Set from the frame count rather than summed, so rounding never drifts over a long run.
    const int64_t target = clockStartMicros_ + std::llround(loopSeconds() * 1e6);
    const int64_t delta = target - manualClock_->nowMicroseconds();
    manualClock_->advance((static_cast<double>(delta) + 0.5) / 1e6);
}

bool Runner::tick() {
    if (tapRelease_) {
        touchUp(*tapRelease_);
        tapRelease_.reset();
    }
    fireDue();
    if (quit_) return false;
    if (opt_.runFor && loopSeconds() >= *opt_.runFor - kTimeSlack) return false;
    if (autopilot_.step) autopilot_.step();
    const bool autopilotEnds = static_cast<bool>(autopilot_.done);
    if (autopilotEnds && autopilot_.done()) return false;
    // Headless without --run-for ends with its script (or its autopilot), else it would never end.
    if (opt_.headless && !opt_.runFor && !autopilotEnds && nextAction_ >= script_.size() &&
        !tapRelease_)
        return false;
    engine::Director::getInstance()->step(static_cast<float>(dt_));
    ++loopFrames_;
    advanceClock();
    return true;
}

void Runner::fireDue() {
    const double now = loopSeconds() + kTimeSlack;
    while (!quit_ && nextAction_ < script_.size() && script_[nextAction_].time <= now)
        fire(script_[nextAction_++]);
}

void Runner::fire(const ScriptAction& a) {
    using K = ScriptAction::Kind;
    switch (a.kind) {
        case K::Down:
            touchDown(a.point);
            break;
        case K::Move:
            touchMove(a.point);
            break;
        case K::Up:
            touchUp(a.point);
            break;
        case K::Tap:
            // Released at the next step, so the handlers see a real press in between.
            touchDown(a.point);
            tapRelease_ = a.point;
            break;
        case K::Background:
            enterBackground();
            break;
        case K::Foreground:
            enterForeground();
            break;
        case K::Screenshot:
            screenshot(a.path);
            break;
        case K::Quit:
            quit_ = true;
            break;
        case K::Back:
            backKey();
            break;
        case K::Text:
            typeText(a.path);
            break;
        case K::Press:
            press(a.words.at(0), std::stoi(a.words.at(1)));
            break;
        case K::Online:
            if (!opt_.record.empty()) recorded_.push_back({loopSeconds(), a.kind, {}, {}, a.words});
            if (onlineHandler_)
                onlineHandler_(a.words);
            else
                engine::log("zorb: no game here to take 'online %s'", a.words[0].c_str());
            break;
    }
}

void Runner::headlessLoop() {
    engine::Director* d = engine::Director::getInstance();
    while (tick()) {
        d->endFrame();
        awaitReplies();
    }
    d->endFrame();
}

void Runner::awaitReplies() {
    // Headless time runs far faster than any network: without this a reply from a real
    // server would arrive game-minutes late and every timer racing it would win. A request
    // still takes no longer than its own time-out, since curl ends it then.
    if (!http_ || opt_.server.empty()) return;
    while (http_->pending() > 0) {
        http_->waitForActivity(20);
        http_->poll();
    }
}

void Runner::windowLoop() {
    engine::Director* d = engine::Director::getInstance();
    auto last = std::chrono::steady_clock::now();
    double pending = 0;
    bool over = false;
    double firstFrameMs = -1;  // from the start of the run to the first picture shown
    // A screen that has not changed for half a second of stepped frames is at rest: the loop
    // then wakes less often and steps the frames it slept through back to back (input still
    // wakes it at once), so only the first frame of a change a timer makes can come a little
    // late. Only passes that stepped count: a pass that woke early and stepped nothing says
    // nothing about whether the screen moves.
    constexpr int kRestFrames = 30;
    constexpr double kRestWaitSeconds = 0.1;
    int unchangedFrames = 0;
    while (!over) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) handleEvent(&ev);
        if (quit_) break;

        const auto now = std::chrono::steady_clock::now();
        pending += std::min(std::chrono::duration<double>(now - last).count(), kMaxCatchUpSeconds);
        last = now;
        int stepped = 0;
        while (pending >= dt_ && !over) {
            pending -= dt_;
            over = !tick();
            ++stepped;
        }
        if (over) break;
        // Only a changed screen is drawn again: a screen at rest costs a step and a wait.
        if (d->needsRedraw()) {
            screen_->draw();
            ++framesDrawn_;
            megapixelsDrawn_ += screen_->drawnPixels() / 1e6;
            megapixelsRedrawn_ += screen_->redrawnPixels() / 1e6;
            unchangedFrames = 0;
            if (firstFrameMs < 0) {
                firstFrameMs = secondsSince(wallStart_) * 1000;
                markLaunch("firstFrame");
            }
        } else {
            unchangedFrames += stepped;
        }
        d->endFrame();

        // Wait until the next step is due (vsync, when present, has already taken its part),
        // waking at once for input so a touch is not held back by the wait. The wait is
        // rounded up to whole milliseconds: rounded down, the loop wakes before the step is
        // due and spins.
        const double spent =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - last).count();
        const double step = unchangedFrames >= kRestFrames ? kRestWaitSeconds : dt_;
        const double wait = step - pending - spent;
        if (wait > 0 && SDL_WaitEventTimeout(&ev, static_cast<int>(std::ceil(wait * 1000))))
            handleEvent(&ev);
    }
    d->endFrame();

    // For --report: how soon the window showed the game, and the CPU time the whole run took
    // (two runs of different lengths give the share of a core the screen costs).
    engine::registerReportSection("firstFrameMs", [firstFrameMs] {
        return firstFrameMs < 0 ? Json::Value() : Json::Value(firstFrameMs);
    });
    // The steps to the first frame, each the time since the start of the run at its end.
    engine::registerReportSection("launchMs", [this] {
        Json::Value steps(Json::objectValue);
        for (const auto& [step, ms] : launchMs_) steps[step] = ms;
        return steps;
    });
    // Frames shown and the pixels they covered (at the window's size): with cpuSeconds they give
    // the frame rate and the cost of a megapixel drawn.
    engine::registerReportSection(
        "framesDrawn", [this] { return Json::Value(static_cast<Json::Int64>(framesDrawn_)); });
    engine::registerReportSection("megapixelsDrawn",
                                  [this] { return Json::Value(megapixelsDrawn_); });
    engine::registerReportSection("megapixelsRedrawn",
                                  [this] { return Json::Value(megapixelsRedrawn_); });
    engine::registerReportSection("cpuSeconds", [] {
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        auto secs = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
        return Json::Value(secs(use.ru_utime) + secs(use.ru_stime));
    });
}

bool Runner::handleEvent(const void* raw) {
    const SDL_Event& ev = *static_cast<const SDL_Event*>(raw);
    switch (ev.type) {
        case SDL_QUIT:
            quit_ = true;
            return true;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimized_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    enforceAspect(ev.window.data1, ev.window.data2);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    engine::Director::getInstance()->markDirty();
                    break;
                default:
                    break;
            }
            updateLifeCycle();
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            touchDown(
                windowToDesign(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || fingerId_ >= 0 || !touchDown_) break;
            touchMove(
                windowToDesign(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT ||
                fingerId_ >= 0)
                break;
            touchUp(
                windowToDesign(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
            return true;
        case SDL_TEXTINPUT:
            return typeText(ev.text.text);
        case SDL_TEXTEDITING:
            return engine::EditBox::handleTextEditing(ev.edit.text);
        case SDL_KEYDOWN:
            if (ev.key.keysym.sym == SDLK_BACKSPACE) return engine::EditBox::handleBackspace();
            if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) {
                // The phone's back key: the battle pauses on it.
                backKey();
                return true;
            }
            if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER)
                return engine::EditBox::handleReturn();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Single touch: the first finger down is the touch; the others are ignored.
            const auto id = static_cast<long long>(ev.tfinger.fingerId);
            int w = 0, h = 0;
            SDL_GetWindowSize(screen_->window(), &w, &h);
            const engine::Vec2 p = windowToDesign(ev.tfinger.x * static_cast<float>(w),
                                                  ev.tfinger.y * static_cast<float>(h));
            if (ev.type == SDL_FINGERDOWN && fingerId_ < 0 && !touchDown_) {
                fingerId_ = id;
                touchDown(p);
            } else if (id == fingerId_ && ev.type == SDL_FINGERMOTION) {
                touchMove(p);
            } else if (id == fingerId_ && ev.type == SDL_FINGERUP) {
                fingerId_ = -1;
                touchUp(p);
            }
            return true;
        }
        default:
            break;
    }
    return false;
}

engine::Vec2 Runner::windowToDesign(float x, float y) const {
    // The frame stays the logical screen whatever size the window has: map into it first.
    return engine::Director::getInstance()->convertFrameToDesign(screen_->windowToFrame(x, y));
}

void Runner::enforceAspect(int w, int h) {
    SDL_Window* win = screen_->window();
    if (!win || w <= 0 || h <= 0) return;
    const double aspect = static_cast<double>(opt_.frameWidth) / opt_.frameHeight;
    // Follow the side the user dragged more; the other one is derived from it.
    const double dw = std::abs(w - windowW_) / static_cast<double>(std::max(1, windowW_));
    const double dh = std::abs(h - windowH_) / static_cast<double>(std::max(1, windowH_));
    int nw = w, nh = h;
    if (dw >= dh)
        nh = std::max(1, static_cast<int>(std::lround(w / aspect)));
    else
        nw = std::max(1, static_cast<int>(std::lround(h * aspect)));
    windowW_ = nw;
    windowH_ = nh;
    if (std::abs(nw - w) > 1 || std::abs(nh - h) > 1) SDL_SetWindowSize(win, nw, nh);
    engine::Director::getInstance()->markDirty();
}

void Runner::record(ScriptAction::Kind kind, engine::Vec2 at) {
    if (opt_.record.empty()) return;
    // Input between two steps goes into the next one: that is where a script fires it.
    recorded_.push_back({loopSeconds(), kind, at, {}});
}

bool Runner::typeText(const std::string& utf8) {
    if (!opt_.record.empty())
        recorded_.push_back({loopSeconds(), ScriptAction::Kind::Text, {}, utf8});
    if (engine::EditBox::handleTextInput(utf8)) return true;
    engine::log("zorb: typed text went nowhere (no text field has the focus, or it refused it)");
    return false;
}

void Runner::press(const std::string& control, int nth) {
    const auto slash = control.find('/');
    const std::string panel = slash == std::string::npos ? "" : control.substr(0, slash);
    const std::string name = slash == std::string::npos ? control : control.substr(slash + 1);
    const auto found =
        engine::findControl(engine::Director::getInstance()->getRunningScene(), panel, name, nth);
    if (!found) {
        // Said in the report too: a script that pressed nothing has not played what it meant.
        engine::log("zorb: press %s %d: no such control on screen", control.c_str(), nth);
        missedPresses_.push_back(control + " " + std::to_string(nth));
        return;
    }
    const engine::Vec2 at{found->box.getMidX(), found->box.getMidY()};
    touchDown(at);
    tapRelease_ = at;
}

void Runner::backKey() {
    record(ScriptAction::Kind::Back);
    engine::Director::getInstance()->dispatchBackKey();
}

void Runner::touchDown(engine::Vec2 p) {
    record(ScriptAction::Kind::Down, p);
    engine::TouchDispatcher* td = engine::Director::getInstance()->getTouchDispatcher();
    if (touchDown_) {
        // A second press without a release (scripts can say so): close the first one.
        touch_.previous = touch_.location;
        td->touchEnded(touch_);
    }
    touch_.id = 0;
    touch_.location = touch_.previous = touch_.start = p;
    touchDown_ = true;
    td->touchBegan(touch_);
}

void Runner::touchMove(engine::Vec2 p) {
    if (!touchDown_) return;
    record(ScriptAction::Kind::Move, p);
    touch_.previous = touch_.location;
    touch_.location = p;
    engine::Director::getInstance()->getTouchDispatcher()->touchMoved(touch_);
}

void Runner::touchUp(engine::Vec2 p) {
    if (!touchDown_) return;
    record(ScriptAction::Kind::Up, p);
    touch_.previous = touch_.location;
    touch_.location = p;
    touchDown_ = false;
    engine::Director::getInstance()->getTouchDispatcher()->touchEnded(touch_);
}

void Runner::updateLifeCycle() {
    const bool away = minimized_ || !focused_;
    if (away)
        enterBackground();
    else
        enterForeground();
}

void Runner::enterBackground() {
    if (background_ || !app_) return;
    record(ScriptAction::Kind::Background);
    background_ = true;
    app_->applicationDidEnterBackground();
}

void Runner::enterForeground() {
    if (!background_ || !app_) return;
    record(ScriptAction::Kind::Foreground);
    background_ = false;
    app_->applicationWillEnterForeground();
}

void Runner::save() {
    enterBackground();
    // What the trip to the background sent (the profile upload) must reach the server, and
    // its reply the settings, before the program ends.
    awaitReplies();
    if (!settings_) return;
    // The server belongs to this run only: kept out of the file, but still there for the
    // game until the very end (the report's sections read after the save).
    settings_->remove(kServerHostKey);
    if (!settings_->flush()) engine::log("zorb: settings could not be saved");
    if (!opt_.server.empty()) settings_->setString(kServerHostKey, opt_.server);
}

bool Runner::screenshot(const std::string& path) {
    engine::Image image;
    if (!screen_ || !screen_->capture(image)) {
        std::fprintf(stderr, "zorb: no picture for %s\n", path.c_str());
        outputFailed_ = true;
        return false;
    }
    if (!engine::saveImage(image, path)) {
        std::fprintf(stderr, "zorb: cannot write the screenshot %s\n", path.c_str());
        outputFailed_ = true;
        return false;
    }
    return true;
}

bool Runner::writeRecord() {
    std::string text = "# zorb input, replay with: --script THIS --seed " + std::to_string(seed_) +
                       " --clock " + std::to_string(clockEpoch_) + " --size " +
                       std::to_string(opt_.frameWidth) + "x" + std::to_string(opt_.frameHeight);
    for (std::size_t i = 0; i < opt_.team.size(); ++i)
        text += (i ? "," : " --team ") + std::to_string(opt_.team[i]);
    if (opt_.battle) text += " --battle";
    if (opt_.taskGame) text += " --task-game";
    text += "\n";
    for (const ScriptAction& a : recorded_) text += formatScriptLine(a, dt_) + "\n";
    // The run ends where this one did, also when a bot or --run-for ended it.
    text += formatScriptLine({loopSeconds(), ScriptAction::Kind::Quit, {}, {}}, dt_) + "\n";
    if (!engine::Files::writeFileAtomic(opt_.record, text)) {
        std::fprintf(stderr, "zorb: cannot write the record %s\n", opt_.record.c_str());
        return false;
    }
    return true;
}

void Runner::finish() {
    for (const std::string& fault : engine::reportedFaults()) {
        std::fprintf(stderr, "zorb: %s\n", fault.c_str());
        gameFault_ = true;
    }
    if (!opt_.screenshot.empty()) screenshot(opt_.screenshot);
    // Before the save: its trip to the background is the end of every run, not input.
    if (!opt_.record.empty() && !writeRecord()) outputFailed_ = true;
    save();
    if (!opt_.report.empty()) {
        RunStats stats;
        stats.runSeconds = loopSeconds();
        stats.wallSeconds = secondsSince(wallStart_);
        stats.seed = seed_;
        stats.clock = clockEpoch_;
        if (screen_) stats.renderer = screen_->rendererName();
        stats.missedPresses = missedPresses_;
        if (!writeReport(opt_.report, buildReport(stats))) {
            std::fprintf(stderr, "zorb: cannot write the report %s\n", opt_.report.c_str());
            outputFailed_ = true;
        }
    }
}

void Runner::tearDown() {
    if (fontLookup_.valid()) fontLookup_.wait();
    // The scene goes first: its nodes may still reach the services and the textures.
    engine::Director::getInstance()->reset();
    launched_ = false;
    // Sections may point into the game, which goes now.
    engine::clearReportSections();
    autopilot_ = {};
    app_.reset();
    // The cache outlives the run; pictures of this run's resources must not leak into the next.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::services() = engine::Services{};
    host_.reset();
    http_.reset();
    audio_.reset();
    cosmetic_.reset();
    random_.reset();
    clock_.reset();
    manualClock_ = nullptr;
    settings_.reset();
    files_.reset();
    engine::EditBox::setFocusListener(nullptr);
    screen_.reset();
    engine::closeLabelFonts();
    if (sdlStarted_) {
        SDL_Quit();
        sdlStarted_ = false;
    }
}

}  // namespace desktop
