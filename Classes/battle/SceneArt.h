// Pictures the battle and the task game register for themselves when their scene is built, so
// either scene draws whether or not the start scene ran first.
#pragma once

#include <string>

namespace SceneArt {

/// A picture that is not in a sheet, registered as a frame of its own `w` x `h` points; left
/// alone when a frame of that name is there already, and skipped when the file is missing.
void addLooseFrame(const std::string& file, float w, float h);

/// The animation `name` from the frames `pattern` (a printf pattern with one %d) numbered
/// `first`..`last`, 0.05 s each; frames that are missing are left out, and with none the
/// animation is not added.
void addAnimation(const char* name, const char* pattern, int first, int last);

}  // namespace SceneArt
