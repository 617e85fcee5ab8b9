// The board: star tiles, specials, cells, ice, the pet pedestal and the link pieces.
#include <cmath>

#include "Painters.h"

namespace art {

namespace {

// The index is the star value 0..4 and must stay in step with the shapes in pathStarShape: 0
// heart, 1 star, 2 drop, 3 leaf, 4 moon. The colour bomb's wedges read the same table, so a
// recolour reaches both.
const Color kStarColors[5] = {hex(0xFF4B5C), hex(0xFFC21A), hex(0x2F95FF), hex(0x3CC44A),
                              hex(0xA15CFF)};

// All offsets are fractions of `s`, so the face keeps its proportions at any size. `ink` paints
// the eyes and the smile; the highlights and cheeks have fixed colours.
void drawFace(cairo_t* cr, double cx, double cy, double s, Color ink) {
    // Two shiny eyes and a small smile: the stars are friends of the player.
    for (int side : {-1, 1}) {
        const double ex = cx + side * s * 0.17;
        fillPath(
            cr, [&](cairo_t* c) { pathEllipse(c, ex, cy, s * 0.065, s * 0.085); }, ink);
        // The highlight sits up and to the left in both eyes rather than mirrored, so both seem
        // lit from the same side.
        fillPath(
            cr, [&](cairo_t* c) { pathCircle(c, ex - s * 0.02, cy - s * 0.03, s * 0.026); },
            hex(0xFFFFFF));
    }
    // With y growing downwards, the angles from 0.15 pi to 0.85 pi run through the lower part of
    // the circle, which curves the line into a smile.
    strokePath(
        cr,
        [&](cairo_t* c) { cairo_arc(c, cx, cy + s * 0.07, s * 0.075, M_PI * 0.15, M_PI * 0.85); },
        ink, s * 0.035);
    for (int side : {-1, 1})
        fillPath(
            cr,
            [&](cairo_t* c) {
                pathEllipse(c, cx + side * s * 0.3, cy + s * 0.1, s * 0.06, s * 0.035);
            },
            hex(0xFF7FA0, 0.55));
}

// Size 88 is the reference size of drawStarSymbol, so its outline and shadow widths apply unscaled
// here.
void tileColour(cairo_t* cr, int v) { drawStarSymbol(cr, v, 50, 52, 88); }

// Every measure derives from the radius `r`, so the two bombs share one drawing. The spark lies
// outside the body at (cx + r, cy - 1.3 r): for the line bomb that is 47 + 33 = 80 and 55 - 42.9 =
// 12.1.
void bombBody(cairo_t* cr, double cx, double cy, double r, Color c) {
    // Fuse first so the body covers its root.
    strokePath(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, cx + r * 0.45, cy - r * 0.8);
            cairo_curve_to(k, cx + r * 0.6, cy - r * 1.15, cx + r * 0.95, cy - r * 1.05,
                           cx + r * 1.0, cy - r * 1.3);
        },
        hex(0x7A5230), r * 0.14);
    // The metal cap is also drawn before the body. Its lower left part falls inside the circle and
    // gets covered, so the cap seems to grow out of the ball.
    sticker(cr,
            [&](cairo_t* k) {
                pathRoundRect(k, cx + r * 0.22, cy - r * 1.0, r * 0.44, r * 0.32, r * 0.08);
            },
            hex(0x8A8FA8), cy - r, cy - r * 0.68, {.outline = 2, .shadow = 0, .gloss = 0.3});
    sticker(cr, [&](cairo_t* k) { pathCircle(k, cx, cy, r); }, c, cy - r, cy + r,
            {.outline = 3, .shadow = 3});
    // Spark on the fuse.
    const double sx = cx + r * 1.0, sy = cy - r * 1.3;
    // The glow goes down before the spark so that the small star stays crisp on top of it.
    glow(cr, sx, sy, r * 0.5, hex(0xFFE066, 0.9));
    fillPath(
        cr, [&](cairo_t* k) { pathStar(k, sx, sy, r * 0.32, r * 0.13, 6, 0.2); }, hex(0xFFF6B0));
}

// Only adds to the current path. `w` sets the thickness: the shaft is 0.7 w wide and starts 0.45 w
// from the centre, and the head is 1.6 w wide and 0.9 w long. For len 30 and w 10 the shaft runs
// from 4.5 to 21.
void arrowPath(cairo_t* k, double cx, double cy, double len, double w, double angle) {
    // Arrow pointing along `angle` from the centre, tip at distance len.
    cairo_save(k);
    cairo_translate(k, cx, cy);
    cairo_rotate(k, angle);
    pathPolygon(k, {w * 0.45, -w * 0.35, len - w * 0.9, -w * 0.35, len - w * 0.9, -w * 0.8, len, 0,
                    len - w * 0.9, w * 0.8, len - w * 0.9, w * 0.35, w * 0.45, w * 0.35});
    // Cairo transforms points as they are added and does not keep the path in the saved state, so
    // restoring here undoes the rotation but leaves the arrow in place.
    cairo_restore(k);
}

void lineBomb(cairo_t* cr) {
    bombBody(cr, 47, 55, 33, hex(0x3D4F8F));
    // A cross of arrows: the blast runs along the row and the column.
    auto cross = [](cairo_t* k) {
        for (int i = 0; i < 4; ++i) arrowPath(k, 47, 55, 30, 10, i * M_PI / 2);
        // The arrows begin 4.5 units from the centre; this disc of radius 7 fills the gap and
        // joins them into one cross.
        pathCircle(k, 47, 55, 7);
    };
    // Stroke first, fill second: the fill hides the inner half of the line and the seams where
    // arrows and hub overlap, leaving about 2 units of dark rim outside.
    strokePath(cr, cross, hex(0x1E2A55), 4);
    fillVertical(cr, cross, hex(0xFFFFFF), hex(0xFFE27A), 25, 85);
}

void superBomb(cairo_t* cr) {
    // A fiery burst behind a big red bomb: the 5 x 5 blast.
    sticker(cr, [](cairo_t* k) { pathStar(k, 50, 54, 47, 34, 12, 0.1, 0.5); }, hex(0xFF9A1F), 8,
            100, {.outline = 2, .shadow = 0, .gloss = 0});
    // Radius 30 around a centre about 2.8 units off that of the burst keeps the ball within the
    // burst's inner radius of 34, so the flame tips show all round.
    bombBody(cr, 48, 56, 30, hex(0xE8313A));
    sticker(cr, [](cairo_t* k) { pathStar(k, 48, 58, 15, 7, 5, 0, 0.35); }, hex(0xFFF1A8), 43, 73,
            {.outline = 2, .shadow = 0, .gloss = 0.2, .rimFromBase = false, .rim = hex(0x9E1B1B)});
}

void colourBomb(cairo_t* cr) {
    // Five-colour swirl: it takes one colour off the board.
    const double cx = 50, cy = 52, r = 40;
    // The white disc supplies the rim and shadow; the coloured wedges are then laid over its
    // inside.
    sticker(cr, [&](cairo_t* k) { pathCircle(k, cx, cy, r); }, hex(0xFFFFFF), cy - r, cy + r,
            {.outline = 3, .shadow = 3, .gloss = 0, .rimFromBase = false, .rim = hex(0x5A3C8C)});
    cairo_save(cr);
    // The wedges reach out to 1.2 r = 48, so this clip at radius 39 gives them a clean round edge
    // and keeps them off the rim.
    pathCircle(cr, cx, cy, r - 1);
    cairo_clip(cr);
    for (int i = 0; i < 5; ++i) {
        // Wedge 0 starts straight up at -90 degrees and the others follow in steps of 72 degrees.
        const double a0 = i * 2 * M_PI / 5 - M_PI / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        // Curved wedges make the swirl.
        for (int t = 0; t <= 12; ++t) {
            const double f = t / 12.0;
            // Angle and radius grow together, which bends the edge into a spiral. Halfway, at f =
            // 0.5, it has turned 0.6 radians and is 24 units out.
            const double a = a0 + f * 1.2;
            cairo_line_to(cr, cx + std::cos(a) * r * 1.2 * f, cy + std::sin(a) * r * 1.2 * f);
        }
        cairo_arc(cr, cx, cy, r * 1.2, a0 + 1.2, a0 + 1.2 + 2 * M_PI / 5);
        // The way back to the centre follows the same spiral turned by 72 degrees, which is the
        // first edge of the next wedge, so neighbours meet exactly.
        for (int t = 12; t >= 0; --t) {
            const double f = t / 12.0;
            const double a = a0 + 2 * M_PI / 5 + f * 1.2;
            cairo_line_to(cr, cx + std::cos(a) * r * 1.2 * f, cy + std::sin(a) * r * 1.2 * f);
        }
        cairo_close_path(cr);
        setColor(cr, kStarColors[i]);
        cairo_fill(cr);
    }
    // Drops the clip before the glow, gloss and centre star are added.
    cairo_restore(cr);
    glow(cr, cx, cy, r * 0.55, hex(0xFFFFFF, 0.95), 0.35);
    gloss(
        cr, [&](cairo_t* k) { pathCircle(k, cx, cy, r); }, cx - 6, cy - 22, 26, 13, 0.6);
    fillPath(
        cr, [&](cairo_t* k) { pathStar(k, cx, cy, 13, 5, 4, 0); }, hex(0xFFFFFF));
}

void elementTile(cairo_t* cr) {
    // A glowing gold gem with a flame: ten seconds of stronger stars.
    glow(cr, 50, 52, 48, hex(0xFFD54A, 0.7));
    auto gem = [](cairo_t* k) { pathPolygon(k, {50, 8, 86, 29, 86, 73, 50, 94, 14, 73, 14, 29}); };
    // 8 and 94 are the top and bottom y of the hexagon above; move them along if its points
    // change.
    sticker(cr, gem, hex(0xFFB300), 8, 94, {.outline = 3, .shadow = 3, .gloss = 0.5});
    strokePath(
        cr,
        [](cairo_t* k) {
            pathPolygon(k, {50, 20, 75, 35, 75, 67, 50, 82, 25, 67, 25, 35});
        },
        hex(0xFFF3B0, 0.8), 2.5);
    // A closed outline that starts and ends at the tip (50, 28). The dip to (50, 54) between (42,
    // 42) and the tip splits off a smaller lick of flame on the left.
    auto flame = [](cairo_t* k) {
        cairo_move_to(k, 50, 28);
        cairo_curve_to(k, 62, 42, 68, 52, 66, 62);
        cairo_curve_to(k, 64, 74, 56, 78, 50, 78);
        cairo_curve_to(k, 42, 78, 34, 73, 34, 62);
        cairo_curve_to(k, 34, 54, 40, 50, 42, 42);
        cairo_curve_to(k, 46, 48, 47, 52, 50, 54);
        cairo_curve_to(k, 52, 46, 53, 38, 50, 28);
        cairo_close_path(k);
    };
    strokePath(cr, flame, hex(0xB8420A), 4);
    fillVertical(cr, flame, hex(0xFFFFFF), hex(0xFF6A1A), 30, 78);
}

void stoneTile(cairo_t* cr) {
    // One closed, deliberately uneven loop that starts and ends at (20, 40).
    auto rock = [](cairo_t* k) {
        cairo_move_to(k, 20, 40);
        cairo_curve_to(k, 22, 20, 44, 12, 60, 16);
        cairo_curve_to(k, 80, 20, 92, 38, 88, 58);
        cairo_curve_to(k, 86, 80, 70, 90, 50, 89);
        cairo_curve_to(k, 26, 89, 10, 76, 12, 60);
        cairo_curve_to(k, 13, 52, 17, 46, 20, 40);
        cairo_close_path(k);
    };
    sticker(cr, rock, hex(0x9AA0A8), 14, 90, {.outline = 3, .shadow = 3, .gloss = 0.35});
    // Facets and cracks make it read as stone, not as a grey star.
    fillPath(
        cr,
        [](cairo_t* k) {
            pathPolygon(k, {26, 44, 40, 28, 56, 30, 46, 48});
        },
        hex(0xFFFFFF, 0.22));
    // The light facet is at the upper left and this dark one at the lower right, which agree on
    // where the light comes from.
    fillPath(
        cr,
        [](cairo_t* k) {
            pathPolygon(k, {60, 66, 82, 56, 78, 76, 62, 84});
        },
        hex(0x000000, 0.12));
    // Each move_to starts a separate line within one stroke: the main crack, a branch from its
    // bend at (62, 44), and a lone crack at the lower left.
    strokePath(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 58, 18);
            cairo_line_to(k, 54, 34);
            cairo_line_to(k, 62, 44);
            cairo_line_to(k, 56, 56);
            cairo_move_to(k, 62, 44);
            cairo_line_to(k, 74, 48);
            cairo_move_to(k, 30, 70);
            cairo_line_to(k, 40, 64);
            cairo_line_to(k, 44, 72);
        },
        hex(0x5C626B), 2.5);
    // The init-captures make ordinary variables out of the structured bindings, because C++17 does
    // not let a lambda capture the bindings themselves.
    for (auto [x, y, r] : {std::tuple{72.0, 30.0, 4.0}, {30.0, 56.0, 3.0}, {48.0, 78.0, 3.5}})
        fillPath(
            cr, [&, x = x, y = y, r = r](cairo_t* k) { pathCircle(k, x, y, r); }, hex(0x7D838C));
}

// Drawn both for tile value 9 and for the separate "pedestal" picture, so a change here shows in
// both.
void pedestal(cairo_t* cr) {
    // The pet tile's base: a gold-rimmed disc the pet's head sits on.
    sticker(cr, [](cairo_t* k) { pathCircle(k, 50, 50, 46); }, hex(0xFFC94A), 4, 96,
            {.outline = 2.5, .shadow = 2});
    sticker(cr, [](cairo_t* k) { pathCircle(k, 50, 50, 39); }, hex(0xFFF4D6), 11, 89,
            {.outline = 2, .shadow = 0, .gloss = 0.3, .rimFromBase = false, .rim = hex(0xD98E1C)});
    for (int i = 0; i < 8; ++i) {
        // The half step of pi / 8 keeps the studs off the vertical and horizontal axes. Radius
        // 42.5 is the middle of the gold ring between 39 and 46.
        const double a = i * M_PI / 4 + M_PI / 8;
        fillPath(
            cr,
            [&](cairo_t* k) {
                pathStar(k, 50 + std::cos(a) * 42.5, 50 + std::sin(a) * 42.5, 3.2, 1.4, 4);
            },
            hex(0xFFFBE8));
    }
}

// Both ends of the gradient are translucent (0.62 and 0.55), because this is laid over a tile that
// has to stay recognisable.
void iceOverlay(cairo_t* cr) {
    auto cube = [](cairo_t* k) { pathRoundRect(k, 5, 5, 90, 90, 18); };
    fillVertical(cr, cube, hex(0xE6F7FF, 0.62), hex(0x8FD3FF, 0.55), 5, 95);
    strokePath(cr, cube, hex(0xFFFFFF, 0.95), 4);
    strokePath(
        cr, [](cairo_t* k) { pathRoundRect(k, 11, 11, 78, 78, 13); }, hex(0x5BB8F0, 0.7), 2);
    // Glints and a snowflake in the corner: frozen, cannot be linked.
    fillPath(
        cr,
        [](cairo_t* k) {
            pathPolygon(k, {14, 40, 40, 14, 52, 14, 14, 52});
        },
        hex(0xFFFFFF, 0.55));
    fillPath(
        cr,
        [](cairo_t* k) {
            pathPolygon(k, {60, 86, 86, 60, 86, 68, 68, 86});
        },
        hex(0xFFFFFF, 0.45));
    const double fx = 76, fy = 24;
    // Three strokes through the centre make six arms of length 10. For i = 1 the angle is 60
    // degrees and the line runs from (71, 15.3) to (81, 32.7).
    for (int i = 0; i < 3; ++i) {
        const double a = i * M_PI / 3;
        strokePath(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, fx - std::cos(a) * 10, fy - std::sin(a) * 10);
                cairo_line_to(k, fx + std::cos(a) * 10, fy + std::sin(a) * 10);
            },
            hex(0xFFFFFF), 3);
    }
    fillPath(
        cr, [&](cairo_t* k) { pathCircle(k, fx, fy, 3); }, hex(0x7CC8F5));
}

// The lit cell is nearly opaque, while the plain one is faint enough for the board behind it to
// show through.
void cell(cairo_t* cr, bool lit) {
    auto box = [](cairo_t* k) { pathRoundRect(k, 3, 3, 94, 94, 16); };
    if (lit) {
        fillVertical(cr, box, hex(0xFFF3A0, 0.95), hex(0xFFC53A, 0.95), 3, 97);
        glow(cr, 50, 50, 50, hex(0xFFFFFF, 0.6));
        // Stroked after the glow, which reaches out to the border and would otherwise wash over
        // it.
        strokePath(cr, box, hex(0xFFFFFF, 0.95), 3);
    } else {
        fillVertical(cr, box, hex(0xFFFFFF, 0.42), hex(0xFFFFFF, 0.28), 3, 97);
        strokePath(cr, box, hex(0xFFFFFF, 0.55), 2);
    }
}

// Link rope: white core with a warm glow, the same on every colour.
const Color kRope = hex(0xFFFFFF);
const Color kRopeGlow = hex(0xFFD23F, 0.75);

// `width` is the full width with the glow and the core takes 55 percent of it: a width of 22 gives
// a core of 12.1.
void ropeSegment(cairo_t* cr, double x1, double y1, double x2, double y2, double width) {
    auto seg = [&](cairo_t* k) {
        cairo_move_to(k, x1, y1);
        cairo_line_to(k, x2, y2);
    };
    rimmedStroke(cr, seg, kRopeGlow, kRope, width, width * 0.55);
}

// The argument picks the piece and, with it, the design box. An argument that matches none of the
// three names falls through to the diagonal.
void linePiece(cairo_t* cr, const ArtEntry& e) {
    if (e.arg == "dot") {
        fitDesign(cr, e, 40, 40);
        glow(cr, 20, 20, 20, kRopeGlow, 0.4);
        fillPath(
            cr, [](cairo_t* k) { pathCircle(k, 20, 20, 10); }, kRope);
        fillPath(
            cr, [](cairo_t* k) { pathStar(k, 20, 20, 7, 3, 4); }, hex(0xFFE27A));
    } else if (e.arg == "horizontal") {
        // A rope 22 wide along the middle of a box 28 high leaves 3 units free above and below.
        fitDesign(cr, e, 100, 28);
        ropeSegment(cr, 14, 14, 86, 14, 22);
    } else if (e.arg == "vertical") {
        fitDesign(cr, e, 28, 100);
        ropeSegment(cr, 14, 14, 14, 86, 22);
    } else {  // diagonal, pointing down-right from the top-left corner
        fitDesign(cr, e, 100, 100);
        // The ends are inset by 11, half the rope's width.
        ropeSegment(cr, 11, 11, 89, 89, 22);
    }
}

void arrowDown(cairo_t* cr, const ArtEntry& e) {
    fitDesign(cr, e, 40, 30);
    // With the inner radius at half the outer one, the in-between points of a three-pointed star
    // fall on its edges, so it becomes a triangle. Turned by pi, its tip is at y = 12 + 16 = 28
    // before rounding.
    sticker(cr, [](cairo_t* k) { pathStar(k, 20, 12, 16, 8, 3, M_PI, 0.3); }, hex(0xFF8A1E), 2, 28,
            {.outline = 2, .shadow = 1.5, .gloss = 0.4});
}

void hpBar(cairo_t* cr, const ArtEntry& e) {
    fitDesign(cr, e, 104, 16);
    // The fill and the empty track share this outline, so the fill lies exactly over the track. An
    // argument other than "hpfill" draws the track.
    auto bar = [](cairo_t* k) { pathRoundRect(k, 2, 2, 100, 12, 6); };
    if (e.arg == "hpfill") {
        fillVertical(cr, bar, hex(0x9CF56B), hex(0x2FA83A), 2, 14);
        fillPath(
            cr, [](cairo_t* k) { pathRoundRect(k, 6, 3.5, 92, 3.5, 1.75); }, hex(0xFFFFFF, 0.5));
    } else {
        fillVertical(cr, bar, hex(0x3A2A3E), hex(0x5A4660), 2, 14);
        strokePath(cr, bar, hex(0xFFFFFF, 0.9), 2);
    }
}

void boardFrame(cairo_t* cr, const ArtEntry& e) {
    // The board panel: 320 x 330 points; the 6 x 6 grid sits 10 points in from the left and 11 from
    // the bottom.
    fitDesign(cr, e, 320, 330);
    auto outer = [](cairo_t* k) { pathRoundRect(k, 2, 6, 316, 322, 22); };
    sticker(cr, outer, hex(0x8B5CD6), 6, 328, {.outline = 2, .shadow = 0, .gloss = 0.15});
    auto inner = [](cairo_t* k) { pathRoundRect(k, 7, 16, 306, 306, 16); };
    fillVertical(cr, inner, hex(0x5B3FA6), hex(0x3E2A80), 16, 322);
    strokePath(cr, inner, hex(0xFFFFFF, 0.35), 2);
    // Light checker under the cells so rows read even when tiles are missing.
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            if ((x + y) % 2 == 0)
                fillPath(
                    cr,
                    [&](cairo_t* k) {
                        // The cells repeat every 50 units and the squares are inset by 2. The top
                        // offset follows from the grid's place above the bottom edge: 330 - 11 - 6
                        // x 50 = 19.
                        pathRoundRect(k, 10 + x * 50 + 2, 19 + y * 50 + 2, 46, 46, 9);
                    },
                    hex(0xFFFFFF, 0.07));
}

}  // namespace

// The remainder of a negative number is negative in C++, hence the second step: -1 gives -1, then
// 4, then 4. Whatever the value, the index stays in 0..4.
Color starColor(int value) { return kStarColors[((value % 5) + 5) % 5]; }

// Adds the outline without painting it, so the caller decides on fill and rim. The factors bring
// the five shapes to about the same visible size.
void pathStarShape(cairo_t* cr, int value, double cx, double cy, double size) {
    switch (((value % 5) + 5) % 5) {
        case 0:
            pathHeart(cr, cx, cy, size * 1.02);
            break;
        case 1:
            // A five-pointed star reaches further up than down from its centre. Moving it down by
            // 0.04 balances that: before rounding, the tip is at -0.50 and the lower points are at
            // about +0.48 of the size.
            pathStar(cr, cx, cy + size * 0.04, size * 0.54, size * 0.29, 5, 0, 0.55);
            break;
        case 2:
            pathDrop(cr, cx, cy - size * 0.02, size * 1.0);
            break;
        case 3:
            pathLeaf(cr, cx, cy, size * 0.98, M_PI / 4);
            break;
        // After the wrap above only value 4 arrives here.
        default:
            pathMoon(cr, cx, cy, size * 0.98);
            break;
    }
}

void drawStarSymbol(cairo_t* cr, int value, double cx, double cy, double size, bool face) {
    // Wrapped once up front, because the colour lookup, the leaf test and the face switch below
    // all rely on 0..4.
    value = ((value % 5) + 5) % 5;
    const Color c = kStarColors[value];
    auto shape = [&](cairo_t* k) { pathStarShape(k, value, cx, cy, size); };
    // Line widths are tuned for size 88 and scale with the symbol: at size 44 the outline is 1.6
    // instead of 3.2.
    const double s = size / 88;
    sticker(cr, shape, c, cy - size / 2, cy + size / 2,
            {.outline = 3.2 * s, .shadow = 3 * s, .gloss = 0.5});
    if (value == 3) {  // leaf vein at both tips, leaving the face clear
        for (double dir : {-1.0, 1.0})
            strokePath(
                cr,
                [&](cairo_t* k) {
                    cairo_move_to(k, cx + dir * size * 0.33, cy - dir * size * 0.33);
                    cairo_line_to(k, cx + dir * size * 0.2, cy - dir * size * 0.2);
                },
                hex(0xFFFFFF, 0.6), 2.4 * s);
        // The short stem continues the diagonal of the veins past the lower left tip, in a shade
        // of the leaf's own colour.
        strokePath(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, cx - size * 0.34, cy + size * 0.34);
                cairo_line_to(k, cx - size * 0.44, cy + size * 0.44);
            },
            shadeOf(c, 0.4), 3.5 * s);
    }
    // From here on only the face is drawn; symbols without one are complete.
    if (!face) return;
    // Face position follows each shape's widest part.
    double fx = cx, fy = cy;
    switch (value) {
        case 0:
            fy = cy - size * 0.02;
            break;
        case 1:
            fy = cy + size * 0.08;
            break;
        case 2:
            fy = cy + size * 0.16;
            break;
        case 3:
            fx = cx + size * 0.02;
            fy = cy + size * 0.02;
            break;
        default:
            fx = cx - size * 0.2;
            fy = cy + size * 0.05;
            break;
    }
    // The moon offers less room, so its face is smaller: at size 88 it is drawn with 54.6 instead
    // of 63.4.
    drawFace(cr, fx, fy, size * (value == 4 ? 0.62 : 0.72), darker(c, 0.72));
}

// Values 5 to 10 are the special tiles. All others, also negative ones or those above 10, are
// drawn as a star and wrap by five, so 11 looks like 1.
void drawTile(cairo_t* cr, int value) {
    switch (value) {
        case 5:
            lineBomb(cr);
            break;
        case 6:
            superBomb(cr);
            break;
        case 7:
            colourBomb(cr);
            break;
        case 8:
            elementTile(cr);
            break;
        case 9:
            pedestal(cr);
            break;
        case 10:
            stoneTile(cr);
            break;
        default:
            tileColour(cr, value);
            break;
    }
}

// The tile, pedestal, ice and cell functions assume a 100 x 100 space, so their lambdas call
// fitDesign first. The four functions registered by name set up their own boxes.
void addBoardPainters(PainterTable& t) {
    t["tile"] = [](cairo_t* cr, const ArtEntry& e) {
        fitDesign(cr, e, 100, 100);
        drawTile(cr, e.number);
    };
    t["pedestal"] = [](cairo_t* cr, const ArtEntry& e) {
        fitDesign(cr, e, 100, 100);
        pedestal(cr);
    };
    t["ice"] = [](cairo_t* cr, const ArtEntry& e) {
        fitDesign(cr, e, 100, 100);
        iceOverlay(cr);
    };
    t["cell"] = [](cairo_t* cr, const ArtEntry& e) {
        fitDesign(cr, e, 100, 100);
        cell(cr, e.arg == "lit");
    };
    t["line"] = linePiece;
    t["arrow"] = arrowDown;
    t["hpbar"] = hpBar;
    t["boardframe"] = boardFrame;
}

}  // namespace art
