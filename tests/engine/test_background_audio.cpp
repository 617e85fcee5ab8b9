// The audio device opened off the main thread: what the game asks for before it is open.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/BackgroundAudio.h"
#include "engine/Files.h"

namespace {

using engine::Audio;
using engine::BackgroundAudio;
using engine::SilentAudio;

// The device opens only when the test says so, and the backend it gives stays reachable.
struct HeldOpener {
    // A promise hands out its future once, so one HeldOpener can serve one BackgroundAudio.
    std::promise<void> release;
    // Not owned: the object belongs to whoever receives the opener's result. The opener sets this
    // after the gate, so tests read it once waitUntilOpen has returned.
    SilentAudio* backend = nullptr;
    // Read after the gate opens, so a test must change it before releasing.
    bool giveBackend = true;

    BackgroundAudio::Opener opener() {
        // share() turns the move-only future into a copyable one, which lets the lambda be copied
        // too. It also captures this, so the HeldOpener must outlive the audio object; tests
        // declare it first for that reason.
        return [this, gate = release.get_future().share()]() -> std::unique_ptr<Audio> {
            gate.wait();
            if (!giveBackend) return nullptr;
            auto made = std::make_unique<SilentAudio>();
            backend = made.get();
            return made;
        };
    }
};

TEST(BackgroundAudioTest, RequestsBeforeTheDeviceOpensReachItInOrder) {
    HeldOpener held;
    std::vector<std::string> noted;
    // Names are collected during the requests themselves: the list is checked below while the
    // opener is still blocked.
    BackgroundAudio audio(held.opener(), [&](const std::string& n) { noted.push_back(n); });

    audio.preloadEffect("click.wav");
    audio.playMusic("menu.mp3", true);
    // Two plays of one file need distinct nonzero handles even though no backend exists yet to
    // issue them.
    const int a = audio.playEffect("star.wav");
    const int b = audio.playEffect("star.wav");
    audio.playEffect("");  // asks for nothing
    audio.pauseMusic();
    audio.pauseAllEffects();
    // Answered as the device would answer, before it is there.
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio.currentMusic(), "menu.mp3");
    EXPECT_TRUE(audio.isMusicPaused());
    EXPECT_EQ(audio.playedEffects(), (std::map<std::string, int>{{"star.wav", 2}}));
    // Preloads, music and effects share one list in call order, repeats included. Pauses and the
    // empty name add nothing.
    EXPECT_EQ(noted, (std::vector<std::string>{"click.wav", "menu.mp3", "star.wav", "star.wav"}));

    // Up to here the opener is certainly waiting, so the answers above cannot have come from a
    // backend.
    held.release.set_value();
    ASSERT_TRUE(audio.waitUntilOpen());
    ASSERT_NE(held.backend, nullptr);
    // The replay has to carry state as well as names: the loop flag and both pauses were set
    // before opening and must arrive with the music and the two effects.
    EXPECT_EQ(held.backend->currentMusic(), "menu.mp3");
    EXPECT_TRUE(held.backend->musicLoops());
    EXPECT_TRUE(held.backend->isMusicPaused());
    EXPECT_TRUE(held.backend->effectsPaused());
    EXPECT_EQ(held.backend->playedEffects(), (std::map<std::string, int>{{"star.wav", 2}}));

    // Once open, requests go straight through.
    audio.resumeMusic();
    audio.resumeAllEffects();
    audio.playEffect("link.wav");
    EXPECT_FALSE(held.backend->isMusicPaused());
    EXPECT_FALSE(held.backend->effectsPaused());
    // A late request has to show up on both sides, since the front keeps its own count alongside
    // the backend's.
    EXPECT_EQ(held.backend->playedEffects().at("link.wav"), 1);
    EXPECT_EQ(audio.playedEffects().at("link.wav"), 1);
    audio.stopMusic();
    EXPECT_EQ(held.backend->currentMusic(), "");
    EXPECT_EQ(noted.size(), 4u);  // names are noted only while the device is not there
}

// Covers what must be forgotten before opening: music that was stopped, effects that were stopped,
// and effects beyond the early limit.
TEST(BackgroundAudioTest, StoppedMusicAndEffectsAreNotReplayed) {
    HeldOpener held;
    BackgroundAudio audio(held.opener());
    audio.playMusic("menu.mp3", true);
    audio.stopMusic();
    audio.playEffect("star.wav");
    audio.stopAllEffects();
    // Five more than the queue holds. The backend must receive exactly kMaxEarlyEffects, which
    // also shows that the stopped star.wav no longer takes up a slot.
    for (std::size_t i = 0; i < BackgroundAudio::kMaxEarlyEffects + 5; ++i)
        audio.playEffect("flood.wav");
    held.release.set_value();
    ASSERT_TRUE(audio.waitUntilOpen());
    EXPECT_EQ(held.backend->currentMusic(), "");
    EXPECT_EQ(held.backend->playedEffects(),
              (std::map<std::string, int>{
                  {"flood.wav", static_cast<int>(BackgroundAudio::kMaxEarlyEffects)}}));
    // The game's own count keeps every request.
    EXPECT_EQ(audio.playedEffects().at("flood.wav"),
              static_cast<int>(BackgroundAudio::kMaxEarlyEffects + 5));
}

// A null result from the opener is a normal outcome. Music asked for earlier must still be
// reported, and later pauses and effects must go on being answered from the front's own state.
TEST(BackgroundAudioTest, WithoutABackendItKeepsAnsweringSilently) {
    HeldOpener held;
    held.giveBackend = false;
    BackgroundAudio audio(held.opener());
    audio.playMusic("menu.mp3", false);
    held.release.set_value();
    EXPECT_FALSE(audio.waitUntilOpen());
    EXPECT_EQ(audio.currentMusic(), "menu.mp3");
    audio.pauseMusic();
    EXPECT_TRUE(audio.isMusicPaused());
    EXPECT_NE(audio.playEffect("star.wav"), 0);
    EXPECT_EQ(audio.playedEffects().at("star.wav"), 1);
}

// Builds a WAV in memory: a 44-byte header, then two bytes per sample, so 22050 samples make 44144
// bytes.
std::string wavTone(int rate, int samples) {
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += char(v >> (8 * i));
    };
    auto u16 = [&](uint16_t v) {
        out += char(v & 0xff);
        out += char(v >> 8);
    };
    out += "RIFF";
    // The 36 covers the header bytes that follow this field; the eight before and including it are
    // not counted.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    // The step of 0.05 radians repeats about every 126 samples, roughly 175 Hz at a rate of 22050.
    for (int i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(2000 * std::sin(i * 0.05))));
    return out;
}

TEST(BackgroundAudioTest, MusicAskedForWhileTheMixerOpensPlaysInIt) {
    std::string saved;
    const bool had = std::getenv("SDL_AUDIODRIVER") != nullptr;
    // Copied before setenv, which may invalidate what getenv returned.
    if (had) saved = std::getenv("SDL_AUDIODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    dir.write("res/sfx/tune.wav", wavTone(22050, 22050));
    engine::Files files;
    // Lookup is set up before the background opening starts, so the name can be resolved whenever
    // the request gets through.
    files.setResourceRoots({dir / "res"});
    files.setSearchPaths({"sfx"});
    {
        // The inner scope matters: audio must be destroyed before the SDL_WasInit check after it.
        auto audio = engine::openSdlAudioInBackground(files);
        audio->playMusic("tune.wav", true);  // most likely before the device is open
        auto* background = dynamic_cast<BackgroundAudio*>(audio.get());
        ASSERT_NE(background, nullptr);
        ASSERT_TRUE(background->waitUntilOpen());
        EXPECT_EQ(audio->currentMusic(), "tune.wav");
        // Whether the request was held back or went straight through, the mixer must be playing
        // once the wait has succeeded.
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_NE(audio->playEffect("tune.wav"), 0);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // closed with the backend
    if (had)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
