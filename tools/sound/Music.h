// The four music loops: a tiny composer (chords, motif-based melody, bass, arpeggio, drums)
// and a renderer that writes every voice into a circular buffer, so a loop is one period of
// a signal that repeats for ever and its end runs straight into its start.
#pragma once

#include "Dsp.h"

namespace snd::music {

enum class Mood { Menu, Battle, Super, Task };

/// Renders one full loop of the mood's tune (stereo, kRate).
Stereo render(Mood mood);

/// Length of the mood's loop in seconds.
double loopSeconds(Mood mood);

}  // namespace snd::music
