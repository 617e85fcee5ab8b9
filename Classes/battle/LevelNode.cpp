/*
 * Draws a node's children without the rotation of the body it hangs on: visit replaces the
 * incoming transform with one rebuilt from the body's position, scale and anchor.
 */
#include "battle/LevelNode.h"

using namespace engine;

AffineTransform LevelNode::upright(const Node& body) {
    const Size& s = body.getContentSize();
    const Vec2 ap{body.getAnchorPoint().x * s.width, body.getAnchorPoint().y * s.height};
    const Vec2 offset = body.isIgnoreAnchorPointForPosition() ? ap : Vec2{};
    AffineTransform t;
    t.a = body.getScaleX();
    t.d = body.getScaleY();
    // The shift puts the anchor point on the body's position. For a body 80 wide with anchor 0.5,
    // scale -1 and x 100, tx is 100 + 40 = 140, and local 40 maps back to 100.
    t.tx = body.getPositionX() + offset.x - t.a * ap.x;
    t.ty = body.getPositionY() + offset.y - t.d * ap.y;
    return t;
}

AffineTransform LevelNode::bodyUpright(const AffineTransform& bodyToScreen) const {
    const Node* body = getParent();
    if (!body) return bodyToScreen;
    // What the body's own parent maps to the screen, after the body without its turn.
    return upright(*body).concat(body->nodeToParentTransform().inverse().concat(bodyToScreen));
}

AffineTransform LevelNode::levelTransform(const AffineTransform& bodyToScreen) const {
    return nodeToParentTransform().concat(bodyUpright(bodyToScreen));
}

void LevelNode::visit(Renderer& r, const DrawState& parent) {
    DrawState asIfUpright = parent;
    asIfUpright.transform = bodyUpright(parent.transform);
    Node::visit(r, asIfUpright);
}
