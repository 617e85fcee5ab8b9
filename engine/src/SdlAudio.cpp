#include <SDL.h>
#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <mutex>

#include "SharedLibrary.h"
#include "engine/Audio.h"
#include "engine/BackgroundAudio.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

namespace {

// SDL_mixer brings its decoders and what they pull in (FluidSynth with GLib, JACK,
// libsndfile, FLAC, Vorbis, MP3, MOD: a few MiB resident, some thirty libraries to map at
// launch). A machine without a sound device never plays a note, so the mixer is loaded only
// once a device has opened, not linked.
struct MixerApi {
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadMUS) loadMUS = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) resumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_LoadWAV) loadWAV = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_GroupOldest) groupOldest = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
};

using shared::bind;

// Null (logged once) when the library cannot be loaded; it stays loaded for the whole run.
const MixerApi* mixerApi() {
    static const MixerApi* api = []() -> const MixerApi* {
        void* lib = shared::openFirst({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
        if (!lib) {
            log("Audio: cannot load SDL_mixer (%s)", dlerror());
            return nullptr;
        }
        static MixerApi m;
        const bool ok =
            bind(lib, "Mix_Init", m.init) && bind(lib, "Mix_Quit", m.quit) &&
            bind(lib, "Mix_OpenAudio", m.openAudio) && bind(lib, "Mix_CloseAudio", m.closeAudio) &&
            bind(lib, "Mix_AllocateChannels", m.allocateChannels) &&
            bind(lib, "Mix_LoadMUS", m.loadMUS) && bind(lib, "Mix_FreeMusic", m.freeMusic) &&
            bind(lib, "Mix_PlayMusic", m.playMusic) && bind(lib, "Mix_HaltMusic", m.haltMusic) &&
            bind(lib, "Mix_PauseMusic", m.pauseMusic) &&
            bind(lib, "Mix_ResumeMusic", m.resumeMusic) &&
            bind(lib, "Mix_PlayingMusic", m.playingMusic) && bind(lib, "Mix_LoadWAV", m.loadWAV) &&
            bind(lib, "Mix_FreeChunk", m.freeChunk) &&
            bind(lib, "Mix_PlayChannel", m.playChannel) &&
            bind(lib, "Mix_GroupOldest", m.groupOldest) &&
            bind(lib, "Mix_HaltChannel", m.haltChannel) && bind(lib, "Mix_Pause", m.pause) &&
            bind(lib, "Mix_Resume", m.resume);
        if (!ok) {
            log("Audio: SDL_mixer lacks a function the game needs");
            return nullptr;
        }
        return &m;
    }();
    return api;
}

// Whether the system's sound device opens at all, asked of SDL alone, before the mixer is
// loaded for it.
bool deviceOpens() {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (id == 0) return false;
    SDL_CloseAudioDevice(id);
    return true;
}

using Resolver = std::function<std::string(const std::string&)>;

class SdlAudio : public Audio {
  public:
    SdlAudio(const MixerApi& mix, Resolver resolve) : mix_(mix), resolve_(std::move(resolve)) {}

    ~SdlAudio() override {
        // Channels and music must be halted before their data is freed: the mixer thread
        // would otherwise read freed samples.
        mix_.haltChannel(-1);
        freeMusic();
        for (auto& [name, chunk] : effects_)
            if (chunk) mix_.freeChunk(chunk);
        mix_.closeAudio();
        mix_.quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::string& file, bool loop) override {
        freeMusic();
        std::string path = resolve_(file);
        if (path.empty()) {
            log("Audio: music %s not found", file.c_str());
            return;
        }
        music_ = mix_.loadMUS(path.c_str());
        if (!music_) {
            log("Audio: cannot load music %s: %s", path.c_str(), Mix_GetError());
            return;
        }
        if (mix_.playMusic(music_, loop ? -1 : 0) != 0) {
            log("Audio: cannot play music %s: %s", path.c_str(), Mix_GetError());
            freeMusic();
            return;
        }
        musicName_ = file;
    }

    void stopMusic() override { freeMusic(); }

    void pauseMusic() override {
        if (!music_) return;
        mix_.pauseMusic();
        paused_ = true;
    }

    void resumeMusic() override {
        if (!music_ || !paused_) return;
        mix_.resumeMusic();
        paused_ = false;
    }

    std::string currentMusic() const override {
        // Music played once ends by itself; after that nothing is playing.
        if (!music_ || (!paused_ && !mix_.playingMusic())) return {};
        return musicName_;
    }

    bool isMusicPaused() const override { return music_ && paused_; }

    void preloadEffect(const std::string& file) override { effect(file); }

    int playEffect(const std::string& file) override {
        if (file.empty()) return 0;
        // Counted as asked, like the silent backend, so game tests read the same either way.
        ++played_[file];
        Mix_Chunk* chunk = effect(file);
        if (!chunk) return 0;
        int channel = mix_.playChannel(-1, chunk, 0);
        if (channel < 0) {
            // Every channel is busy (a long link plays many notes at once): the newest sound
            // matters more than the oldest, so the oldest gives way.
            const int oldest = mix_.groupOldest(-1);
            if (oldest >= 0) {
                mix_.haltChannel(oldest);
                channel = mix_.playChannel(oldest, chunk, 0);
            }
        }
        if (channel < 0) {
            log("Audio: cannot play effect %s: %s", file.c_str(), Mix_GetError());
            return 0;
        }
        return nextId_++;
    }

    void pauseAllEffects() override { mix_.pause(-1); }
    void resumeAllEffects() override { mix_.resume(-1); }
    void stopAllEffects() override { mix_.haltChannel(-1); }

  private:
    void freeMusic() {
        if (music_) {
            mix_.haltMusic();
            mix_.freeMusic(music_);
        }
        music_ = nullptr;
        musicName_.clear();
        paused_ = false;
    }

    // Loads on first use and caches, failures included, so a missing file is logged once.
    Mix_Chunk* effect(const std::string& file) {
        auto it = effects_.find(file);
        if (it != effects_.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        std::string path = resolve_(file);
        if (path.empty())
            log("Audio: effect %s not found", file.c_str());
        else if (!(chunk = mix_.loadWAV(path.c_str())))
            log("Audio: cannot load effect %s: %s", path.c_str(), Mix_GetError());
        effects_[file] = chunk;
        return chunk;
    }

    const MixerApi& mix_;
    Resolver resolve_;
    Mix_Music* music_ = nullptr;
    std::string musicName_;
    bool paused_ = false;
    std::map<std::string, Mix_Chunk*> effects_;
    int nextId_ = 1;
};

// Resource paths for the opening thread: every name asked for before the device opened is
// resolved on the asking thread, so the replay never reads the search paths while the main
// thread may change them.
class PathMemo {
  public:
    explicit PathMemo(const Files& files) : files_(files) {}
    void remember(const std::string& name) {
        std::string path = files_.fullPathFor(name);
        std::lock_guard<std::mutex> lock(m_);
        paths_[name] = std::move(path);
    }
    std::string lookup(const std::string& name) {
        {
            std::lock_guard<std::mutex> lock(m_);
            auto it = paths_.find(name);
            if (it != paths_.end()) return it->second;
        }
        return files_.fullPathFor(name);
    }

  private:
    const Files& files_;
    std::mutex m_;
    std::map<std::string, std::string> paths_;
};

std::unique_ptr<Audio> openSdl(Resolver resolve) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Audio: no audio device (%s); playing silently", SDL_GetError());
        return std::make_unique<SilentAudio>();
    }
    const MixerApi* mix = nullptr;
    if (!deviceOpens()) {
        log("Audio: cannot open the audio device (%s); playing silently", SDL_GetError());
    } else if ((mix = mixerApi())) {
        if ((mix->init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
            log("Audio: MP3 support unavailable: %s", Mix_GetError());
        if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            log("Audio: cannot open the audio device (%s); playing silently", Mix_GetError());
            mix->quit();
            mix = nullptr;
        }
    }
    if (!mix) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudio>();
    }
    mix->allocateChannels(16);
    return std::make_unique<SdlAudio>(*mix, std::move(resolve));
}

}  // namespace

std::unique_ptr<Audio> createSdlAudio(const Files& files) {
    return openSdl([&files](const std::string& name) { return files.fullPathFor(name); });
}

std::unique_ptr<Audio> openSdlAudioInBackground(const Files& files) {
    auto memo = std::make_shared<PathMemo>(files);
    return std::make_unique<BackgroundAudio>(
        [memo] { return openSdl([memo](const std::string& name) { return memo->lookup(name); }); },
        [memo](const std::string& name) { memo->remember(name); });
}

}  // namespace engine
