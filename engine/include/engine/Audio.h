// Looping music and sound effects. `SdlAudio` plays through SDL2_mixer; `SilentAudio` plays
// nothing and records what was asked, for tests and headless runs.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

class Files;

class Audio {
  public:
    virtual ~Audio() = default;
    /// Starts music from a resource name (stops what was playing).
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    /// Resumes paused music; does nothing when nothing was playing.
    virtual void resumeMusic() = 0;
    /// File of the music playing or paused, empty when none.
    virtual std::string currentMusic() const = 0;
    virtual bool isMusicPaused() const = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    /// Plays an effect once; returns a handle (0 when it could not be played).
    virtual int playEffect(const std::string& file) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    /// Times each effect file has been played (both backends count).
    const std::map<std::string, int>& playedEffects() const { return played_; }

  protected:
    std::map<std::string, int> played_;
};

/// Records requests; plays nothing.
class SilentAudio : public Audio {
  public:
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    std::string currentMusic() const override { return music_; }
    bool isMusicPaused() const override { return paused_; }
    void preloadEffect(const std::string& file) override {}
    int playEffect(const std::string& file) override;
    void pauseAllEffects() override { effectsPaused_ = true; }
    void resumeAllEffects() override { effectsPaused_ = false; }
    void stopAllEffects() override {}
    bool effectsPaused() const { return effectsPaused_; }
    /// Whether the current music was asked to loop.
    bool musicLoops() const { return loop_; }

  private:
    std::string music_;
    bool loop_ = false;
    bool paused_ = false;
    bool effectsPaused_ = false;
    int nextId_ = 1;
};

/// SDL2_mixer backend; falls back to recording only when the audio device cannot be opened.
std::unique_ptr<Audio> createSdlAudio(const Files& files);

}  // namespace engine
