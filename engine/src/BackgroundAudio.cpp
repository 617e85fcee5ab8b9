/*
 * Lets the game use audio at once while the real device is opened on another thread. Until that is
 * settled, calls go to early_, which keeps the music and pause state, and the files of preloads
 * and effects are queued. openAndReplay then passes all this to the new device and publishes it as
 * live_, which takes the calls from then on. If opening fails, early_ goes on answering. m_ guards
 * the state shared by both threads.
 */
#include "engine/BackgroundAudio.h"

#include <SDL.h>

namespace engine {

BackgroundAudio::BackgroundAudio(Opener open, std::function<void(const std::string&)> noteName)
    : noteName_(std::move(noteName)), open_(std::move(open)) {
    // An SDL thread rather than a std::thread: SDL frees what it keeps per thread (its error
    // text) only for threads it made, and opening a device sets that text.
    opener_ = SDL_CreateThread(
        [](void* self) {
            static_cast<BackgroundAudio*>(self)->openAndReplay();
            return 0;
        },
        "audio-open", this);
    if (!opener_) openAndReplay();  // no thread to be had: open here and now
}

void BackgroundAudio::openAndReplay() {
    {
        // Opened before the lock is taken, so that game calls do not wait for a slow device. They
        // wait only during the replay below.
        std::unique_ptr<Audio> made = open_ ? open_() : nullptr;
        std::lock_guard<std::mutex> lock(m_);
        if (made) {
            // In the order the game would have seen: what it loaded, the music and its pause,
            // the effects it asked for and whether effects were paused.
            for (const std::string& f : preloads_) made->preloadEffect(f);
            // Only the music that early_ names at this moment is started; tracks it replaced
            // earlier are not replayed.
            if (!early_.currentMusic().empty()) {
                made->playMusic(early_.currentMusic(), early_.musicLoops());
                if (early_.isMusicPaused()) made->pauseMusic();
            }
            for (const std::string& f : effects_) made->playEffect(f);
            if (early_.effectsPaused()) made->pauseAllEffects();
        }
        preloads_.clear();
        effects_.clear();
        // live_ and settled_ change under the same lock, so no caller can see settled_ set while
        // live_ is still to come.
        live_ = std::move(made);
        settled_ = true;
        settledCv_.notify_all();
    }
}

// The thread uses this object's members, so they must outlive it. This blocks until opening and
// replay are finished.
BackgroundAudio::~BackgroundAudio() {
    if (opener_) SDL_WaitThread(opener_, nullptr);
}

// Returns true if there is a device and false if opening failed. Returns at once when the matter
// is already settled.
bool BackgroundAudio::waitUntilOpen() {
    std::unique_lock<std::mutex> lock(m_);
    settledCv_.wait(lock, [this] { return settled_; });
    return live_ != nullptr;
}

// Called with m_ held, so the callback must not call back into this object: the mutex is not
// recursive.
void BackgroundAudio::note(const std::string& file) {
    if (noteName_) noteName_(file);
}

void BackgroundAudio::playMusic(const std::string& file, bool loop) {
    std::lock_guard<std::mutex> lock(m_);
    if (live_) return live_->playMusic(file, loop);
    if (!settled_) note(file);
    early_.playMusic(file, loop);
}

void BackgroundAudio::stopMusic() {
    std::lock_guard<std::mutex> lock(m_);
    if (live_) return live_->stopMusic();
    early_.stopMusic();
}

void BackgroundAudio::pauseMusic() {
    std::lock_guard<std::mutex> lock(m_);
    if (live_) return live_->pauseMusic();
    early_.pauseMusic();
}

void BackgroundAudio::resumeMusic() {
    std::lock_guard<std::mutex> lock(m_);
    if (live_) return live_->resumeMusic();
    early_.resumeMusic();
}

// Returns a copy made under the lock, so it stays valid when the music changes afterwards.
std::string BackgroundAudio::currentMusic() const {
    std::lock_guard<std::mutex> lock(m_);
    return live_ ? live_->currentMusic() : early_.currentMusic();
}

bool BackgroundAudio::isMusicPaused() const {
    std::lock_guard<std::mutex> lock(m_);
    return live_ ? live_->isMusicPaused() : early_.isMusicPaused();
}

void BackgroundAudio::preloadEffect(const std::string& file) {
    std::lock_guard<std::mutex> lock(m_);
    if (live_) return live_->preloadEffect(file);
    // Opening has failed for good, so a queued name would never be replayed.
    if (settled_) return;
    note(file);
    preloads_.push_back(file);
}

int BackgroundAudio::playEffect(const std::string& file) {
    if (file.empty()) return 0;
    std::lock_guard<std::mutex> lock(m_);
    // Counts each request with a file name, whether or not a device is there to play it.
    ++played_[file];
    if (live_) return live_->playEffect(file);
    // Past the limit an effect is neither noted nor queued, which bounds the burst of sounds when
    // the device opens.
    if (!settled_ && effects_.size() < kMaxEarlyEffects) {
        note(file);
        effects_.push_back(file);
    }
    return early_.playEffect(file);
}

void BackgroundAudio::pauseAllEffects() {
    std::lock_guard<std::mutex> lock(m_);
    if (live_) return live_->pauseAllEffects();
    early_.pauseAllEffects();
}

void BackgroundAudio::resumeAllEffects() {
    std::lock_guard<std::mutex> lock(m_);
    if (live_) return live_->resumeAllEffects();
    early_.resumeAllEffects();
}

void BackgroundAudio::stopAllEffects() {
    std::lock_guard<std::mutex> lock(m_);
    if (live_) return live_->stopAllEffects();
    effects_.clear();  // stopped before they could start
}

}  // namespace engine
