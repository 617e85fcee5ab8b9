/*
 * Keeps the books of an audio backend without making sound: which music is set or paused, and how
 * often each effect was asked for.
 */
#include "engine/Audio.h"

namespace engine {

void SilentAudio::playMusic(const std::string& file, bool loop) {
    music_ = file;
    loop_ = loop;
    paused_ = false;
}

void SilentAudio::stopMusic() {
    music_.clear();
    paused_ = false;
}

void SilentAudio::pauseMusic() {
    if (!music_.empty()) paused_ = true;
}

void SilentAudio::resumeMusic() { paused_ = false; }

int SilentAudio::playEffect(const std::string& file) {
    if (file.empty()) return 0;
    ++played_[file];
    return nextId_++;
}

}  // namespace engine
