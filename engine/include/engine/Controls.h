// The controls on screen, found by name rather than by coordinates: every named node (a member
// a layout bound, or a control code made and named) that its panel presses, with the panel it
// belongs to and where it is. Tools, tests and the report share this one walk.
#pragma once

#include <optional>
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

/// Every control under `root`, in drawing order: the named nodes marked pressable. Pictures,
/// labels and backdrops bound beside them are left out.
std::vector<Control> listControls(const Node* root);

/// The `nth` (1 the first) shown control named `name` under `root`, in drawing order, of the
/// panel class `panel` ("" any panel); nullopt when there are fewer.
std::optional<Control> findControl(const Node* root, const std::string& panel,
                                   const std::string& name, int nth = 1);

}  // namespace engine
