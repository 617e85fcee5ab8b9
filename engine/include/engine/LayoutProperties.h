// Inside the layout reader: reading node properties and keyframe values from a layout file's
// JSON. Not for the game; it codes against LayoutReader.h.
#pragma once

#include <json/json.h>

#include <string>

#include "engine/LayoutAnimation.h"
#include "engine/Types.h"

namespace engine {

class Node;
class NodeLoaderLibrary;

namespace layout {

/// Where the reader's errors and warnings go.
class Context {
  public:
    virtual ~Context() = default;
    /// Records a fatal error at a JSON path; returns false.
    virtual bool fail(const std::string& path, const std::string& message) = 0;
    /// Logs a warning at a JSON path.
    virtual void warn(const std::string& path, const std::string& message) = 0;
};

enum class PositionType { BottomLeft, TopLeft, TopRight, BottomRight, Percent };

/// How a node's file positions become points: its position type and its parent's size.
struct Placement {
    Size parentSize;
    PositionType positionType = PositionType::BottomLeft;
    /// A position as written in the file, in points of the parent.
    Vec2 toPoints(const Vec2& v) const;
};

/// Applies a node's "properties" object; fills in the node's placement. False on a fatal error.
bool applyProperties(Context& c, Node* node, const Json::Value& props, const std::string& path,
                     Placement& placement);
/// Reads one keyframe value of a track property. False on a fatal error.
bool readTrackValue(Context& c, TrackProperty p, const Json::Value& v, const std::string& path,
                    const Placement& placement, TrackValue& out);
/// True when the node can show sprite frames.
bool isSpriteNode(const Node* node);
/// Registers the engine's drawable classes that the default library offers beyond layers.
void registerEngineLoaders(NodeLoaderLibrary& lib);
/// A number as the log prints it ("0.5").
std::string formatNumber(float v);

}  // namespace layout
}  // namespace engine
