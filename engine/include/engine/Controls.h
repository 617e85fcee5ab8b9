// The controls on screen, found by name rather than by coordinates: every node a layout bound
// as a member (or that code marked with a member name) that a finger could press, with the
// panel it belongs to and where it is. Tools, tests and the report share this one walk.
#pragma once

#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Node;

struct Control {
    std::string panel;     // class of the nearest layout root above it (or its layer), "" if none
    std::string name;      // its member name
    Rect box;              // world bounding box in design points, origin bottom-left
    bool visible = false;  // it and everything above it are shown
    bool enabled = false;  // the layer that holds it takes touches
    const Node* node = nullptr;
};

/// Every control under `root`, in drawing order. Labels and colour layers are text and
/// backdrops, not controls, and are left out.
std::vector<Control> listControls(const Node* root);

}  // namespace engine
