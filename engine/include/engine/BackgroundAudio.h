// An audio backend whose device opens on a thread of its own.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct SDL_Thread;

namespace engine {

// Opening an audio device can take a tenth of a second or more; the game should not wait for
// it before showing its first picture. The device is opened on a thread of its own while
// requests are kept (and answered as a silent backend would); once it is open they are
// replayed into it, so music started early still starts and early effects still sound.
class BackgroundAudio : public Audio {
  public:
    using Opener = std::function<std::unique_ptr<Audio>()>;
    /// Starts `open` on its own thread; `noteName` (optional) sees every file name asked for
    /// before it returns, on the asking thread.
    explicit BackgroundAudio(Opener open, std::function<void(const std::string&)> noteName = {});
    ~BackgroundAudio() override;

    /// Blocks until the opener has returned and the early requests are replayed; true when it
    /// gave a backend (null: the requests stay recorded only).
    bool waitUntilOpen();

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    std::string currentMusic() const override;
    bool isMusicPaused() const override;
    void preloadEffect(const std::string& file) override;
    int playEffect(const std::string& file) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    /// Effects kept for the replay at most (a device that is late plays no flood of them).
    static constexpr std::size_t kMaxEarlyEffects = 16;

  private:
    void note(const std::string& file);
    void openAndReplay();

    std::function<void(const std::string&)> noteName_;
    mutable std::mutex m_;
    std::condition_variable settledCv_;
    bool settled_ = false;
    std::unique_ptr<Audio> live_;
    SilentAudio early_;  // the state asked for before the device opened
    std::vector<std::string> preloads_, effects_;
    Opener open_;
    SDL_Thread* opener_ = nullptr;  // started once everything it touches exists
};

/// The SDL2_mixer backend, its device opened in the background (see BackgroundAudio).
std::unique_ptr<Audio> openSdlAudioInBackground(const Files& files);

}  // namespace engine
