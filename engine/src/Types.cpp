/*
 * Transforms a rectangle's four corners and returns the upright box around them, so a 2 by 1
 * rectangle given a quarter turn comes back as 1 by 2.
 */
#include "engine/Types.h"

#include <algorithm>

namespace engine {

Rect rectApplyTransform(const Rect& r, const AffineTransform& t) {
    Vec2 p[4] = {t.apply({r.getMinX(), r.getMinY()}), t.apply({r.getMaxX(), r.getMinY()}),
                 t.apply({r.getMinX(), r.getMaxY()}), t.apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
