/*
 * Walks a node tree and lists its named, pressable nodes with their panel, world box and touch
 * state. The walk goes depth first, parents before children, and hands down what the ancestors
 * decide. Searching builds the full list anew on each call, then filters it.
 */
#include "engine/Controls.h"

#include <algorithm>

#include "engine/Layer.h"
#include "engine/Node.h"

namespace engine {

namespace {

Rect worldBox(const Node& n) {
    const Rect b = n.getBoundingBox();
    // The box is in the parent's coordinates, so the parent converts it, not the node.
    const Node* parent = n.getParent();
    if (!parent) return b;
    // Rotated or flipped parents turn the box: keep the upright hull of its four corners.
    const Vec2 corners[] = {parent->convertToWorldSpace({b.getMinX(), b.getMinY()}),
                            parent->convertToWorldSpace({b.getMaxX(), b.getMinY()}),
                            parent->convertToWorldSpace({b.getMinX(), b.getMaxY()}),
                            parent->convertToWorldSpace({b.getMaxX(), b.getMaxY()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

struct Walk {
    std::string panel;
    const Layer* layer = nullptr;
    bool visible = true;
};

// `w` is a copy: changes made here reach this node's subtree but not its siblings. Hidden nodes
// are still listed, marked invisible.
void collect(const Node* node, Walk w, std::vector<Control>& out) {
    w.visible = w.visible && node->isVisible();
    if (const auto* layer = dynamic_cast<const Layer*>(node)) {
        // A backdrop or holder layer inside a panel does not take the panel's touches away.
        if (!w.layer || layer->isTouchEnabled() || !node->getLayoutFile().empty()) w.layer = layer;
        // The outermost layer names the panel until a node with a layout file, layer or not,
        // replaces it.
        if (w.panel.empty()) w.panel = node->getClassName();
    }
    if (!node->getLayoutFile().empty()) w.panel = node->getClassName();
    if (!node->getMemberName().empty() && node->isPressable()) {
        Control c;
        c.panel = w.panel;
        c.name = node->getMemberName();
        c.box = worldBox(*node);
        c.visible = w.visible;
        c.enabled = w.layer && w.layer->isTouchEnabled();
        c.node = node;
        out.push_back(std::move(c));
    }
    for (const Node* child : node->getChildren())
        if (child) collect(child, w, out);
}

}  // namespace

std::vector<Control> listControls(const Node* root) {
    std::vector<Control> out;
    if (root) collect(root, {}, out);
    return out;
}

// `nth` counts visible matches from 1: with 2, the first match lowers it to 1, the second to 0 and
// is returned. Zero or less finds nothing; an empty `panel` matches any.
std::optional<Control> findControl(const Node* root, const std::string& panel,
                                   const std::string& name, int nth) {
    for (Control& c : listControls(root)) {
        if (!c.visible || c.name != name || (!panel.empty() && c.panel != panel)) continue;
        if (--nth == 0) return std::move(c);
    }
    return std::nullopt;
}

}  // namespace engine
