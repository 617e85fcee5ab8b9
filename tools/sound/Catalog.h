// Every sound file the game plays: the ids it is played under, what it is, how it is made.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Dsp.h"
#include "Music.h"

namespace snd {

struct Sound {
    std::string file;                 ///< name in the resource root, e.g. "sound_effect_button.mp3"
    std::vector<int> ids;             ///< effect ids, or the music number for a loop
    std::string description;          ///< one line: what the player hears and when
    std::function<Mono()> effect;     ///< set for an effect
    std::optional<music::Mood> mood;  ///< set for a music loop
    bool isMusic() const { return mood.has_value(); }
};

/// The table, effects first (by id), then the four music loops; one entry per file.
const std::vector<Sound>& catalog();

}  // namespace snd
