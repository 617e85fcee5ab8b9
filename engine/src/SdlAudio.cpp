#include <SDL.h>
#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <mutex>

#include "engine/Audio.h"
#include "engine/BackgroundAudio.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

namespace {

using Resolver = std::function<std::string(const std::string&)>;

class SdlAudio : public Audio {
  public:
    explicit SdlAudio(Resolver resolve) : resolve_(std::move(resolve)) {}

    ~SdlAudio() override {
        // Channels and music must be halted before their data is freed: the mixer thread
        // would otherwise read freed samples.
        Mix_HaltChannel(-1);
        freeMusic();
        for (auto& [name, chunk] : effects_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::string& file, bool loop) override {
        freeMusic();
        std::string path = resolve_(file);
        if (path.empty()) {
            log("Audio: music %s not found", file.c_str());
            return;
        }
        music_ = Mix_LoadMUS(path.c_str());
        if (!music_) {
            log("Audio: cannot load music %s: %s", path.c_str(), Mix_GetError());
            return;
        }
        if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
            log("Audio: cannot play music %s: %s", path.c_str(), Mix_GetError());
            freeMusic();
            return;
        }
        musicName_ = file;
    }

    void stopMusic() override { freeMusic(); }

    void pauseMusic() override {
        if (!music_) return;
        Mix_PauseMusic();
        paused_ = true;
    }

    void resumeMusic() override {
        if (!music_ || !paused_) return;
        Mix_ResumeMusic();
        paused_ = false;
    }

    std::string currentMusic() const override {
        // Music played once ends by itself; after that nothing is playing.
        if (!music_ || (!paused_ && !Mix_PlayingMusic())) return {};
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
        int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel < 0) {
            // Every channel is busy (a long link plays many notes at once): the newest sound
            // matters more than the oldest, so the oldest gives way.
            const int oldest = Mix_GroupOldest(-1);
            if (oldest >= 0) {
                Mix_HaltChannel(oldest);
                channel = Mix_PlayChannel(oldest, chunk, 0);
            }
        }
        if (channel < 0) {
            log("Audio: cannot play effect %s: %s", file.c_str(), Mix_GetError());
            return 0;
        }
        return nextId_++;
    }

    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }
    void stopAllEffects() override { Mix_HaltChannel(-1); }

  private:
    void freeMusic() {
        if (music_) {
            Mix_HaltMusic();
            Mix_FreeMusic(music_);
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
        else if (!(chunk = Mix_LoadWAV(path.c_str())))
            log("Audio: cannot load effect %s: %s", path.c_str(), Mix_GetError());
        effects_[file] = chunk;
        return chunk;
    }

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
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        log("Audio: MP3 support unavailable: %s", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("Audio: cannot open the audio device (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudio>();
    }
    Mix_AllocateChannels(16);
    return std::make_unique<SdlAudio>(std::move(resolve));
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
