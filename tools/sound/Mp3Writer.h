// MP3 encoding through libmp3lame, with the LAME info tag that tells decoders the exact
// length, so an effect has no leading silence and a music loop plays exactly one period.
#pragma once

#include <optional>
#include <string>

#include "Dsp.h"

namespace snd {

/// Encodes a mono sound at `kbps` (constant bit rate); nothing on an encoder failure.
std::optional<std::string> encodeMono(const Mono& x, int kbps);

/// Encodes one period of a looping stereo signal. The encoder is fed a little of the loop's
/// end before the start and of its start after the end, and the tag marks that overlap as
/// encoder delay and padding: the decoder trims it, but the codec's frames at the seam were
/// built from the real neighbouring music instead of silence, so the wrap does not click.
std::optional<std::string> encodeLoop(const Stereo& x, int kbps);

}  // namespace snd
