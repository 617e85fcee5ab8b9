// `zorb --layout FILE`: one layout file alone on a neutral background, for content authors.
#pragma once

#include <memory>
#include <string>

#include "engine/Application.h"

namespace desktop {

/// An application that shows `file` (a resource name or a path) with the engine's default
/// loader library; its launch fails when the file cannot be read.
std::unique_ptr<engine::Application> makeLayoutViewer(const std::string& file);

}  // namespace desktop
