// The hook through which the program gets the game's application object.
//
// The game defines, in the global namespace:
//     std::unique_ptr<engine::Application> createGameApplication();
// Until it does, a weak default in this folder runs a placeholder scene, so the program
// works end to end on its own.
#pragma once

#include <memory>

#include "engine/Application.h"

/// The game's application object (the placeholder until the game links its own).
std::unique_ptr<engine::Application> createGameApplication();
