/*
 * Checks two audio back ends against the same interface: one that only records what it was asked
 * to play, and one that drives SDL2_mixer on SDL's dummy driver. The mixer tests synthesize short
 * WAV and MP3 tones in a temporary folder and find them through Files, then compare the object's
 * own state with the mixer's global state. The driver is picked from an environment variable, so
 * that must be set before createSdlAudio runs, and the fixture puts it back afterwards.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {

using engine::SilentAudio;

// The object is built without a Files, so the names here need not exist on disk. Pausing before
// any music has started must leave no paused flag behind, or the next track would seem to start
// paused.
TEST(SilentAudioTest, TracksMusicStateAndCountsEffects) {
    SilentAudio audio;
    audio.resumeMusic();
    audio.pauseMusic();
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_FALSE(audio.isMusicPaused());  // nothing playing, nothing to pause

    audio.playMusic("battle.mp3", true);
    EXPECT_EQ(audio.currentMusic(), "battle.mp3");
    EXPECT_TRUE(audio.musicLoops());
    audio.pauseMusic();
    EXPECT_TRUE(audio.isMusicPaused());
    EXPECT_EQ(audio.currentMusic(), "battle.mp3");
    audio.playMusic("hub.mp3", false);  // new music starts unpaused
    EXPECT_FALSE(audio.isMusicPaused());
    EXPECT_FALSE(audio.musicLoops());
    audio.pauseMusic();
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPaused());
    audio.stopMusic();
    EXPECT_EQ(audio.currentMusic(), "");

    // The handle belongs to one play and not to the file: the same name played twice gives two
    // different non-zero values. Zero means nothing was played, and the empty name is not tallied
    // either.
    int a = audio.playEffect("sound_effect_Bomb.mp3");
    int b = audio.playEffect("sound_effect_Bomb.mp3");
    int c = audio.playEffect("sound_effect_win.mp3");
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(audio.playEffect(""), 0);
    EXPECT_EQ(audio.playedEffects(), (std::map<std::string, int>{{"sound_effect_Bomb.mp3", 2},
                                                                 {"sound_effect_win.mp3", 1}}));

    audio.pauseAllEffects();
    EXPECT_TRUE(audio.effectsPaused());
    audio.resumeAllEffects();
    EXPECT_FALSE(audio.effectsPaused());
}

// A mono 16-bit WAV of a quiet tone.
std::string wavTone(int rate, int samples) {
    // The lambdas emit little-endian bytes by shifting, so the file is the same whatever the
    // host's byte order.
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += char(v >> (8 * i));
    };
    auto u16 = [&](uint16_t v) {
        out += char(v & 0xff);
        out += char(v >> 8);
    };
    const uint32_t dataBytes = samples * 2;
    out += "RIFF";
    // The RIFF size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36. With 22050 samples the data is 44100 bytes and this field is 44136.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, then bytes per sample frame, then bits per sample. With one channel of 16
    // bits a frame is 2 bytes, so these must change together if the format does.
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (int i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(int16_t(2000 * std::sin(i * 0.05))));
    return out;
}

// Encodes the same sine as wavTone to a 64 kbit/s mono MP3, and returns an empty string if LAME
// reports an error.
std::string mp3Tone(int rate, int samples) {
    std::vector<short> pcm(samples);
    for (int i = 0; i < samples; ++i) pcm[i] = short(2000 * std::sin(i * 0.05));
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_in_samplerate(lame, rate);
    lame_set_brate(lame, 64);
    lame_set_quality(lame, 7);
    lame_init_params(lame);
    // LAME's worst case for one encode call is 1.25 bytes per sample plus 7200, and the flush may
    // need another 7200. For 44100 samples that is 69525 bytes.
    std::vector<unsigned char> buf(samples * 5 / 4 + 7200 + 7200);
    int n = lame_encode_buffer(lame, pcm.data(), nullptr, samples, buf.data(), buf.size());
    // The flush writes the frames LAME still holds back, right after the first n bytes. It is
    // skipped when encoding failed, since a negative n would put the pointer before the buffer.
    int m = n < 0 ? 0 : lame_encode_flush(lame, buf.data() + n, buf.size() - n);
    lame_close(lame);
    if (n < 0 || m < 0) return {};
    return std::string(reinterpret_cast<char*>(buf.data()), n + m);
}

// Runs the real mixer on SDL's dummy driver: no sound card needed, but every load and play
// goes through SDL2_mixer as in the game.
class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The old value is copied into a string before setenv, which may invalidate the pointer
        // getenv returned. had_ tells an unset variable from one set to an empty value.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old, had_ = true;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir.write("res/tune.wav", wavTone(22050, 22050));
        dir.write("res/sfx/blip.wav", wavTone(22050, 2205));
        dir.write("res/broken.wav", "RIFF....WAVE but not audio");
        dir.write("res/tune.mp3", mp3Tone(44100, 44100));
        files.setResourceRoots({dir / "res"});
        // The search path lets a test ask for "blip.wav" although the file lies in res/sfx.
        files.setSearchPaths({"sfx"});
    }
    void TearDown() override {
        if (had_)
            setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    TempDir dir;
    engine::Files files;
    std::string saved_;
    bool had_ = false;
};

TEST_F(SdlAudioTest, MusicPlaysPausesAndStopsThroughTheMixer) {
    auto audio = engine::createSdlAudio(files);
    // A non-null cast would mean the factory fell back to the recording back end, and the Mix_
    // checks below would then say nothing about it.
    ASSERT_EQ(dynamic_cast<SilentAudio*>(audio.get()), nullptr) << "dummy driver did not open";

    audio->playMusic("tune.wav", true);
    EXPECT_EQ(audio->currentMusic(), "tune.wav");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio->pauseMusic();
    EXPECT_TRUE(audio->isMusicPaused());
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(audio->currentMusic(), "tune.wav");
    audio->resumeMusic();
    EXPECT_FALSE(audio->isMusicPaused());
    EXPECT_EQ(Mix_PausedMusic(), 0);

    audio->playMusic("tune.mp3", true);
    EXPECT_EQ(audio->currentMusic(), "tune.mp3");
    // A null argument asks for the type of the music now playing, which shows that the MP3 really
    // replaced the WAV.
    EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_MP3);

    audio->stopMusic();
    EXPECT_EQ(audio->currentMusic(), "");
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio->resumeMusic();  // nothing to resume
    EXPECT_EQ(audio->currentMusic(), "");
}

TEST_F(SdlAudioTest, MissingOrBrokenFilesAreLoggedNotFatal) {
    auto audio = engine::createSdlAudio(files);
    ASSERT_EQ(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
    std::vector<std::string> lines;
    // The sink holds lines by reference, and lines is destroyed before audio, so the sink must be
    // removed before the test returns.
    engine::setLogSink([&](const std::string& l) { lines.push_back(l); });

    audio->playMusic("tune.wav", true);
    audio->playMusic("nothing.mp3", true);  // the old music stops; nothing replaces it
    EXPECT_EQ(audio->currentMusic(), "");
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio->playMusic("broken.wav", false);
    EXPECT_EQ(audio->currentMusic(), "");
    EXPECT_EQ(audio->playEffect("nothing.wav"), 0);
    EXPECT_EQ(audio->playEffect("broken.wav"), 0);
    engine::setLogSink(nullptr);

    // Each log line counts once at most, even if it names several files. Four loads fail above,
    // and at least three lines must name a culprit.
    int mentions = 0;
    for (const auto& l : lines)
        mentions += l.find("nothing.mp3") != std::string::npos ||
                    l.find("nothing.wav") != std::string::npos ||
                    l.find("broken.wav") != std::string::npos;
    EXPECT_GE(mentions, 3);
}

TEST_F(SdlAudioTest, EffectsPlayFromTheSearchPathsAndAreCounted) {
    auto audio = engine::createSdlAudio(files);
    ASSERT_EQ(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
    audio->preloadEffect("blip.wav");
    int a = audio->playEffect("blip.wav");
    int b = audio->playEffect("blip.wav");
    int c = audio->playEffect("tune.mp3");  // effects may be MP3 too
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(c, 0);
    EXPECT_EQ(audio->playEffect("missing.wav"), 0);
    // The tally counts requests and not successes: "missing.wav" returned 0 yet is listed once.
    // Preloading adds nothing, so "blip.wav" stays at 2.
    EXPECT_EQ(audio->playedEffects(),
              (std::map<std::string, int>{{"blip.wav", 2}, {"missing.wav", 1}, {"tune.mp3", 1}}));
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, WithoutADeviceItFallsBackToRecording) {
    // Replaces the dummy driver chosen in SetUp. TearDown still restores the value from before the
    // test, because that was saved first.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = engine::createSdlAudio(files);
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
    audio->playMusic("tune.wav", true);
    EXPECT_EQ(audio->currentMusic(), "tune.wav");
    EXPECT_NE(audio->playEffect("blip.wav"), 0);
    EXPECT_EQ(audio->playedEffects().at("blip.wav"), 1);
}

}  // namespace
