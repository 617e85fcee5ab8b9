// The generated sounds and particle effects, checked the way the game will meet them: every
// file the game asks for is there, decodes through SDL2_mixer, has a sensible length and
// level, the music loops wrap without a click, and every particle description carries the
// keys the particle system reads and a texture that loads.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "data/UserContent.h"

namespace {

namespace fs = std::filesystem;

const fs::path kResources = ZORB_RESOURCE_DIR;
constexpr int kRate = 44100;

struct EffectFile {
    int id;
    std::string file;
};

// The sound-effect table the game plays from, by id (-3..36; no gaps).
std::vector<EffectFile> effects() {
    std::vector<EffectFile> out;
    for (int id = -3; id <= 36; ++id) out.push_back({id, UserContent::effectFile(id)});
    return out;
}

// Looping music by number: menus, battle, super mode, task game.
std::vector<std::string> music() {
    std::vector<std::string> out;
    out.reserve(4);
    for (int n = 0; n < 4; ++n) out.push_back(UserContent::musicFile(n));
    return out;
}

struct Pcm {
    std::vector<int16_t> left, right;
    double seconds() const { return static_cast<double>(left.size()) / kRate; }
};

// Decodes a whole file the way the game loads an effect (a mixer chunk in device format).
std::optional<Pcm> decode(const fs::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) return std::nullopt;
    Pcm pcm;
    const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    const size_t frames = chunk->alen / 4;
    pcm.left.resize(frames);
    pcm.right.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        pcm.left[i] = s[2 * i];
        pcm.right[i] = s[2 * i + 1];
    }
    Mix_FreeChunk(chunk);
    return pcm;
}

int peakOf(const std::vector<int16_t>& x) {
    int p = 0;
    for (int16_t v : x) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

double rms(const std::vector<int16_t>& x, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count && i < x.size(); ++i)
        sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / std::max<size_t>(count, 1)) / 32768.0;
}

// How much the jump from the last sample back to the first stands out against the signal's
// own sample-to-sample steps: the seam step over the 99.9th percentile of all steps. A loop
// that wraps cleanly stays at or below 1; a cut through a sustained sound lands far above.
double seamRatio(const std::vector<int16_t>& x) {
    std::vector<int> steps;
    steps.reserve(x.size());
    for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
    const size_t k = steps.size() * 999 / 1000;
    std::nth_element(steps.begin(), steps.begin() + k, steps.end());
    const int typical = std::max(steps[k], 16);  // a near-silent signal has no meaningful steps
    return static_cast<double>(std::abs(x.front() - x.back())) / typical;
}

// Fundamental of a tone by autocorrelation, between 150 Hz and 2.5 kHz.
double pitchOf(const std::vector<int16_t>& x, size_t from, size_t count) {
    const int minLag = kRate / 2500, maxLag = kRate / 150;
    std::vector<double> r(maxLag + 1, 0.0);
    for (int lag = minLag; lag <= maxLag; ++lag)
        for (size_t i = from; i < from + count && i + lag < x.size(); ++i)
            r[lag] += static_cast<double>(x[i]) * x[i + lag];
    const double best = *std::max_element(r.begin() + minLag, r.end());
    // The first lag nearly as strong as the best is the period; later ones are its multiples.
    for (int lag = minLag + 1; lag < maxLag; ++lag)
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1])
            return static_cast<double>(kRate) / lag;
    return 0.0;
}

class SoundContent : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        Mix_Init(MIX_INIT_MP3);
        int rate = 0, channels = 0;
        Uint16 format = 0;
        open_ = Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0 &&
                Mix_QuerySpec(&rate, &format, &channels) == 1 && rate == kRate &&
                format == AUDIO_S16SYS && channels == 2;
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void SetUp() override {
        ASSERT_TRUE(open_) << "mixer did not open as 44.1 kHz 16-bit stereo: " << Mix_GetError();
    }

    static inline bool open_ = false;
};

TEST_F(SoundContent, EveryEffectDecodesShortAndAtAFairLevel) {
    for (const auto& e : effects()) {
        ASSERT_FALSE(e.file.empty()) << "no effect for id " << e.id;
        SCOPED_TRACE(e.file + " (id " + std::to_string(e.id) + ")");
        const fs::path path = kResources / e.file;
        ASSERT_TRUE(fs::exists(path));
        const auto pcm = decode(path);
        ASSERT_TRUE(pcm) << Mix_GetError();
        EXPECT_GT(pcm->seconds(), 0.02);
        EXPECT_LT(pcm->seconds(), 4.0);
        const int peak = std::max(peakOf(pcm->left), peakOf(pcm->right));
        EXPECT_GT(peak, 32768 / 10) << "barely audible";
        EXPECT_LT(peak, 32700) << "clipped";
    }
}

TEST_F(SoundContent, LinkNotesRiseWithTheLinkLength) {
    double previous = 0;
    for (int step = 0; step < 7; ++step) {
        const std::string file = "sound_effect_Lianjie" + std::to_string(step) + ".mp3";
        SCOPED_TRACE(file);
        const auto pcm = decode(kResources / file);
        ASSERT_TRUE(pcm) << Mix_GetError();
        const double hz = pitchOf(pcm->left, kRate / 50, kRate / 10);
        EXPECT_GT(hz, previous * 1.05)
            << "note " << step << " at " << hz << " Hz after " << previous << " Hz";
        previous = hz;
    }
}

TEST_F(SoundContent, MusicStreamsAndLastsTwentyToFortySeconds) {
    for (const std::string& file : music()) {
        SCOPED_TRACE(file);
        const fs::path path = kResources / file;
        ASSERT_TRUE(fs::exists(path));
        Mix_Music* music = Mix_LoadMUS(path.string().c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
        const double seconds = Mix_MusicDuration(music);
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 40.0);
        Mix_FreeMusic(music);
    }
}

TEST_F(SoundContent, SeamMeasureTellsAWrappedLoopFromACutOne) {
    // A cosine with a whole number of periods wraps perfectly; half a period more ends at the
    // opposite extreme, which is the click a badly cut loop makes.
    auto cosine = [](double cycles) {
        std::vector<int16_t> x(kRate / 2);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = static_cast<int16_t>(12000 * std::cos(2 * std::numbers::pi * cycles *
                                                         static_cast<double>(i) / x.size()));
        return x;
    };
    EXPECT_LE(seamRatio(cosine(220)), 1.0);
    EXPECT_GT(seamRatio(cosine(220.5)), 5.0);
}

TEST_F(SoundContent, MusicLoopsWrapWithoutAClickOrAGap) {
    for (const std::string& file : music()) {
        SCOPED_TRACE(file);
        const auto pcm = decode(kResources / file);
        ASSERT_TRUE(pcm) << Mix_GetError();
        ASSERT_GT(pcm->left.size(), static_cast<size_t>(kRate));
        for (const auto* channel : {&pcm->left, &pcm->right}) {
            EXPECT_LE(seamRatio(*channel), 1.0)
                << "first " << channel->front() << ", last " << channel->back();
            // Music plays through the seam: neither end fades to silence or carries the
            // encoder's padding, either of which would be heard as a hiccup every loop.
            EXPECT_GT(rms(*channel, 0, kRate / 100), 0.005);
            EXPECT_GT(rms(*channel, channel->size() - kRate / 100, kRate / 100), 0.005);
        }
        EXPECT_LT(std::max(peakOf(pcm->left), peakOf(pcm->right)), 32700) << "clipped";
    }
}

// --- Particles -----------------------------------------------------------------------------

struct PlistValue {
    std::string type;  // "real", "integer", "string", ...
    std::string text;
};

// Reads the top-level dict of a property list; nothing if the file is not one.
std::optional<std::map<std::string, PlistValue>> readPlistDict(const fs::path& file) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(file.string().c_str()) != tinyxml2::XML_SUCCESS) return std::nullopt;
    const auto* root = doc.FirstChildElement("plist");
    const auto* dict = root ? root->FirstChildElement("dict") : nullptr;
    if (!dict) return std::nullopt;
    std::map<std::string, PlistValue> out;
    for (const auto* key = dict->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        const auto* value = key->NextSiblingElement();
        if (!value || std::string(value->Name()) == "key") return std::nullopt;
        out[key->GetText() ? key->GetText() : ""] = {value->Name(),
                                                     value->GetText() ? value->GetText() : ""};
    }
    return out;
}

std::optional<double> numberOf(const std::map<std::string, PlistValue>& d, const std::string& key) {
    const auto it = d.find(key);
    if (it == d.end() || (it->second.type != "real" && it->second.type != "integer"))
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(it->second.text.c_str(), &end);
    if (end == it->second.text.c_str() || *end != '\0') return std::nullopt;
    return v;
}

const char* const kNumericKeys[] = {"maxParticles",
                                    "duration",
                                    "emitterType",
                                    "angle",
                                    "angleVariance",
                                    "speed",
                                    "speedVariance",
                                    "particleLifespan",
                                    "particleLifespanVariance",
                                    "startParticleSize",
                                    "startParticleSizeVariance",
                                    "finishParticleSize",
                                    "finishParticleSizeVariance",
                                    "rotationStart",
                                    "rotationStartVariance",
                                    "rotationEnd",
                                    "rotationEndVariance",
                                    "gravityx",
                                    "gravityy",
                                    "radialAcceleration",
                                    "radialAccelVariance",
                                    "tangentialAcceleration",
                                    "tangentialAccelVariance",
                                    "sourcePositionVariancex",
                                    "sourcePositionVariancey",
                                    "blendAdditive"};

const char* const kColourKeys[] = {"startColor", "startColorVariance", "finishColor",
                                   "finishColorVariance"};

struct ParticleFile {
    const char* file;
    bool forever;  // emits until removed (a trail, a glow) rather than one burst
};

const ParticleFile kParticles[] = {
    {"AddHp.plist", false},
    {"BINGKUAISUILIE.plist", false},
    {"hd/zidanlizi.plist", true},
    {"zidangration.plist", true},
};

TEST(ParticleContent, EveryEffectCarriesTheEngineKeysAndALoadableTexture) {
    for (const auto& p : kParticles) {
        SCOPED_TRACE(p.file);
        const auto dict = readPlistDict(kResources / p.file);
        ASSERT_TRUE(dict) << "not a property list with a dict";
        for (const char* key : kNumericKeys)
            EXPECT_TRUE(numberOf(*dict, key)) << "missing or not a number: " << key;
        for (const char* colour : kColourKeys)
            for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
                const auto v = numberOf(*dict, std::string(colour) + channel);
                ASSERT_TRUE(v) << colour << channel;
                EXPECT_GE(*v, 0.0) << colour << channel;
                EXPECT_LE(*v, 1.0) << colour << channel;
            }
        EXPECT_EQ(numberOf(*dict, "emitterType").value_or(-1), 0.0);
        const double blend = numberOf(*dict, "blendAdditive").value_or(-1);
        EXPECT_TRUE(blend == 0.0 || blend == 1.0);
        EXPECT_GE(numberOf(*dict, "maxParticles").value_or(0), 1.0);
        const double life = numberOf(*dict, "particleLifespan").value_or(0);
        EXPECT_GT(life, 0.0);

        const double duration = numberOf(*dict, "duration").value_or(0);
        if (p.forever) {
            EXPECT_EQ(duration, -1.0);
        } else {
            ASSERT_GT(duration, 0.0);
            // A one-shot burst must actually emit something before it stops.
            const double rate = numberOf(*dict, "emissionRate")
                                    .value_or(numberOf(*dict, "maxParticles").value_or(0) / life);
            EXPECT_GE(rate * duration, 1.0);
        }

        const auto texture = dict->find("textureFileName");
        ASSERT_NE(texture, dict->end());
        EXPECT_EQ(texture->second.type, "string");
        const fs::path picture = kResources / "hd" / texture->second.text;
        ASSERT_TRUE(fs::exists(picture)) << picture;
        SDL_Surface* surface = IMG_Load(picture.string().c_str());
        ASSERT_NE(surface, nullptr) << IMG_GetError();
        EXPECT_GT(surface->w, 0);
        EXPECT_NE(surface->format->Amask, 0u) << "a particle texture needs its transparent edge";
        SDL_FreeSurface(surface);
    }
}

}  // namespace
