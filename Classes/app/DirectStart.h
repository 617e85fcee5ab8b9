// A scene entered straight from the command line (`zorb --battle`, `zorb --task-game`) instead
// of through the start scene: what the start scene would have done first, done here.
#pragma once

#include <initializer_list>

namespace DirectStart {

/// Loads the save as the start scene does (a first run creates it) and leaves the profile
/// ready for play: the tutorial battle counts as done (the stored progress stays as it is), no
/// lesson runs, the stored sound switches apply, and the sprite sheets `sheets` (names without
/// ".plist") are loaded. False, logged under `what`, when the save cannot be opened or the
/// creature table cannot be read.
bool loadSave(const char* what, std::initializer_list<const char*> sheets);

}  // namespace DirectStart
