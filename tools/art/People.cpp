// Player avatars: 18 faces from skin tone x hair style x hair colour x accessory x expression.
// FHandImage%d (round, friend lists) and PersonHead%d (rounded square, profile) show the same face.
#include <cmath>

#include "Painters.h"

namespace art {

namespace {

// Short, Bob and Spiky add nothing behind the head, while the other four styles get shapes there.
// For the fringe, Spiky has its own outline, Bob and Long share one, and Short, Twin, Bun and
// Curly share the last.
enum Hair { Short, Bob, Long, Twin, Bun, Curly, Spiky };
enum Accessory { None, Glasses, Cap, Bow, Band, Flower };
// Wink differs from Smile in one eye only; both use the same mouth.
enum Face { Smile, Wink, Grin, Oh };

// One row of the face table. The three colours are packed integers that go through hex() when
// drawn, and backdrop colours both the avatar's background and the shirt.
struct Person {
    uint32_t skin, hair, backdrop;
    Hair style;
    Accessory extra;
    Face face;
};

// The row index is the picture's number, so reordering rows changes which face a number shows. The
// size 18 is tied to the clamps to 17 in drawPerson and avatar: a new row stays unreachable until
// both are raised.
const Person kPeople[18] = {
    {0xFFE0C2, 0x3B2A20, 0xBDE7FF, Short, None, Smile},
    {0xFFE0C2, 0xE0A030, 0xFFD6E7, Twin, Bow, Smile},
    {0xF1C29A, 0x5A3220, 0xC8F2B8, Spiky, Cap, Grin},
    {0xFFE7D1, 0xFF8FB8, 0xE1D0FF, Long, Flower, Wink},
    {0xE8B48A, 0x2B2B3A, 0xFFF3C4, Bob, None, Smile},
    {0xC98E66, 0x1E1A22, 0xFFD6B5, Curly, Band, Grin},
    {0xFFE0C2, 0xC0502A, 0xBDE7FF, Bun, None, Oh},
    {0xF1C29A, 0x3B2A20, 0xFFE0E0, Short, Glasses, Smile},
    {0xFFE7D1, 0x6FA8FF, 0xFFF3C4, Twin, Band, Wink},
    {0x9C6B4A, 0x1E1A22, 0xC8F2B8, Spiky, None, Grin},
    {0xFFE0C2, 0x8E5BD8, 0xFFD6E7, Bob, Bow, Smile},
    {0xE8B48A, 0xE0A030, 0xE1D0FF, Curly, Glasses, Oh},
    {0xFFE7D1, 0x3B2A20, 0xFFD6B5, Long, Band, Smile},
    {0xC98E66, 0x5A3220, 0xBDE7FF, Short, Cap, Wink},
    {0xF1C29A, 0xF5F0E6, 0xFFF3C4, Bun, Flower, Smile},
    {0xFFE0C2, 0x2B2B3A, 0xC8F2B8, Spiky, Glasses, Grin},
    {0x9C6B4A, 0xC0502A, 0xFFE0E0, Twin, Flower, Smile},
    {0xFFE7D1, 0x5A3220, 0xE1D0FF, Curly, Cap, Oh},
};

// Outline colour for a part: its own colour mixed half and half with one dark tone, so skin, hair
// and shirt outlines belong together.
Color rim(Color c) { return mix(c, hex(0x2A1030), 0.5); }

// Common look for hair pieces. The path may be any shape, but top and bottom must be given to
// match it: the bun's circle at y 24 with radius 13 passes 11 and 37.
void hairBlob(cairo_t* cr, const PathFn& p, Color c, double top, double bottom) {
    sticker(cr, p, c, top, bottom,
            {.outline = 2.6, .shadow = 0, .gloss = 0.35, .rimFromBase = false, .rim = rim(c)});
}

// Paints strictly back to front: rear hair, shirt, ears, head, fringe, face, accessory. Each layer
// hides part of the one before, so moving a block changes what is visible. Coordinates belong to a
// 100 x 100 design box with the head centred on (50, 58); the caller sets scale and clip.
void drawPerson(cairo_t* cr, int index) {
    // Numbers outside the table use the nearest end row, so 25 draws row 17 and -1 draws row 0.
    const Person& P = kPeople[std::clamp(index, 0, 17)];
    const Color skin = hex(P.skin), hair = hex(P.hair);
    const double cx = 50, cy = 58, r = 27;

    // Hair behind the head.
    if (P.style == Long)
        hairBlob(
            cr, [&](cairo_t* k) { pathRoundRect(k, cx - 33, cy - 30, 66, 68, 26); }, hair, cy - 30,
            cy + 38);
    // The sign s mirrors one bunch about the centre line, giving centres at x 16 and 84.
    if (P.style == Twin)
        for (int s : {-1, 1})
            hairBlob(
                cr, [&](cairo_t* k) { pathEllipse(k, cx + s * 34, cy + 8, 11, 20); }, hair, cy - 12,
                cy + 28);
    if (P.style == Bun)
        hairBlob(
            cr, [&](cairo_t* k) { pathCircle(k, cx, cy - 34, 13); }, hair, cy - 47, cy - 21);
    if (P.style == Curly)
        for (int i = 0; i < 7; ++i) {
            // Seven curls need six gaps of 30 degrees to span the half turn from pi to 2 pi. Since
            // y grows downwards in cairo, that is the upper half: i = 0 sits left at (22, 54), i =
            // 3 on top at (50, 26), i = 6 right at (78, 54).
            const double a = M_PI + i * M_PI / 6;
            hairBlob(
                cr,
                [&](cairo_t* k) {
                    pathCircle(k, cx + std::cos(a) * 28, cy - 4 + std::sin(a) * 28, 12);
                },
                hair, cy - 44, cy);
        }

    // Neck and shirt peek in at the bottom.
    sticker(cr, [&](cairo_t* k) { pathEllipse(k, cx, 104, 30, 18); }, hex(P.backdrop), 86, 122,
            {.outline = 2.5,
             .shadow = 0,
             .gloss = 0,
             .rimFromBase = false,
             .rim = rim(hex(P.backdrop))});
    // Ears sit on the head's left and right edges, at x 23 and 77. They come before the head so
    // that it covers their inner halves.
    for (int s : {-1, 1})
        sticker(cr, [&](cairo_t* k) { pathCircle(k, cx + s * r, cy + 3, 6); }, skin, cy - 3, cy + 9,
                {.outline = 2.4, .shadow = 0, .gloss = 0, .rimFromBase = false, .rim = rim(skin)});
    auto head = [&](cairo_t* k) { pathEllipse(k, cx, cy, r, r * 0.96); };
    sticker(cr, head, skin, cy - r, cy + r,
            {.outline = 2.6, .shadow = 0, .gloss = 0.15, .rimFromBase = false, .rim = rim(skin)});

    // Fringe over the forehead.
    auto fringe = [&](cairo_t* k) {
        // Starts at the left temple (21, 60) and curves over the crown to the right temple (79,
        // 60). Each branch below then has to bring the lower edge back from right to left.
        cairo_move_to(k, cx - r - 2, cy + 2);
        cairo_curve_to(k, cx - r - 4, cy - r - 8, cx + r + 4, cy - r - 8, cx + r + 2, cy + 2);
        if (P.style == Spiky) {
            // Seven points, 9 units apart, form a zigzag from right to left: odd ones hang down to
            // y 58, even ones go up to y 48. The extra 3 units sideways make the teeth lean, for
            // example (74, 48), (71, 58), (56, 48).
            for (int i = 0; i <= 6; ++i)
                cairo_line_to(k, cx + r - i * (2 * r / 6.0) + (i % 2 ? 3 : -3),
                              cy - 8 + (i % 2 ? 8 : -2));
        } else if (P.style == Bob || P.style == Long) {
            // Two arcs that meet at (48, 48) and end on the starting point, giving a nearly even
            // parted fringe.
            cairo_curve_to(k, cx + r - 4, cy - 14, cx + 4, cy - 18, cx - 2, cy - 10);
            cairo_curve_to(k, cx - 8, cy - 18, cx - r + 2, cy - 14, cx - r - 2, cy + 2);
        } else {
            cairo_curve_to(k, cx + r - 6, cy - 12, cx + 10, cy - 20, cx - 4, cy - 14);
            cairo_curve_to(k, cx - 12, cy - 10, cx - r + 4, cy - 10, cx - r - 2, cy + 2);
        }
        cairo_close_path(k);
    };
    // Comes after the head so the hair lies on the forehead, and before the eyes so it can't cover
    // them.
    hairBlob(cr, fringe, hair, cy - r - 8, cy + 2);

    // Face.
    const Color ink = hex(0x2B1433);
    for (int s : {-1, 1}) {
        const double ex = cx + s * 10, ey = cy + 4;
        // Only the right-hand eye (s > 0) closes. Angles between pi and 2 pi are the upper half of
        // the circle, so the lid bows upwards.
        if (P.face == Wink && s > 0)
            strokePath(
                cr, [&](cairo_t* k) { cairo_arc(k, ex, ey + 2, 4.5, M_PI * 1.1, M_PI * 1.9); }, ink,
                2.8);
        else {
            fillPath(
                cr, [&](cairo_t* k) { pathEllipse(k, ex, ey, 3.8, 4.8); }, ink);
            // The highlight is shifted left in both eyes, not mirrored by s, so the light seems to
            // come from one side.
            fillPath(
                cr, [&](cairo_t* k) { pathCircle(k, ex - 1.2, ey - 1.8, 1.5); }, hex(0xFFFFFF));
        }
        // Half-transparent cheeks let the skin tone show through.
        fillPath(
            cr, [&](cairo_t* k) { pathEllipse(k, cx + s * 18, cy + 12, 5, 3); },
            hex(0xFF7FA0, 0.5));
    }
    switch (P.face) {
        case Smile:
        case Wink:
            // The arc from 0.2 pi to 0.8 pi lies in the lower half of the circle, which makes the
            // mouth curve up at its ends.
            strokePath(
                cr, [&](cairo_t* k) { cairo_arc(k, cx, cy + 12, 6, M_PI * 0.2, M_PI * 0.8); }, ink,
                2.6);
            break;
        case Grin:
            fillPath(
                cr,
                [&](cairo_t* k) {
                    // The lower half circle is closed by a straight line, which becomes the flat
                    // upper edge of the open mouth.
                    cairo_arc(k, cx, cy + 12, 7.5, 0, M_PI);
                    cairo_close_path(k);
                },
                ink);
            fillPath(
                cr, [&](cairo_t* k) { pathEllipse(k, cx, cy + 17, 4, 2); }, hex(0xFF6F91));
            break;
        case Oh:
            fillPath(
                cr, [&](cairo_t* k) { pathEllipse(k, cx, cy + 15, 3.6, 4.4); }, ink);
            break;
    }

    // Accessories go last, on top of hair and face.
    switch (P.extra) {
        case Glasses:
            // The lenses share the eyes' centres, (40, 62) and (60, 62), so moving the eyes means
            // moving these too.
            for (int s : {-1, 1})
                strokePath(
                    cr, [&](cairo_t* k) { pathCircle(k, cx + s * 10, cy + 4, 7.5); }, hex(0x3949AB),
                    2.6);
            strokePath(
                cr,
                [&](cairo_t* k) {
                    // The lenses' inner edges are at x 47.5 and 52.5; the bridge runs from 47 to
                    // 53 and so touches both.
                    cairo_move_to(k, cx - 3, cy + 3);
                    cairo_line_to(k, cx + 3, cy + 3);
                },
                hex(0x3949AB), 2.4);
            break;
        case Cap:
            sticker(cr,
                    [&](cairo_t* k) {
                        cairo_arc(k, cx, cy - 8, r + 1, M_PI, 2 * M_PI);
                        cairo_close_path(k);
                    },
                    hex(0xFF5050), cy - r - 9, cy - 8, {.outline = 2.4, .shadow = 0, .gloss = 0.4});
            // The peak reaches from x 46 to 86, so the cap points to the right. It follows the
            // dome to lie over its lower edge.
            sticker(cr, [&](cairo_t* k) { pathRoundRect(k, cx - 4, cy - 13, 40, 8, 4); },
                    hex(0xE53935), cy - 13, cy - 5, {.outline = 2.2, .shadow = 0, .gloss = 0.2});
            break;
        case Bow:
            for (int s : {-1, 1})
                sticker(cr,
                        [&](cairo_t* k) {
                            // Two triangles share the tip (66, 34), with wings out to x 53 and 79.
                            // The knot drawn afterwards hides the joint.
                            pathPolygon(k, {cx + 16, cy - 24, cx + 16 + s * 13, cy - 32,
                                            cx + 16 + s * 13, cy - 16});
                        },
                        hex(0xFF4F8B), cy - 32, cy - 16,
                        {.outline = 2.2, .shadow = 0, .gloss = 0.4});
            fillPath(
                cr, [&](cairo_t* k) { pathCircle(k, cx + 16, cy - 24, 4); }, hex(0xFF80AB));
            break;
        case Band:
            strokePath(
                cr, [&](cairo_t* k) { cairo_arc(k, cx, cy + 2, r - 1, M_PI * 1.12, M_PI * 1.88); },
                hex(0x26C6B0), 5);
            break;
        case Flower:
            for (int i = 0; i < 5; ++i) {
                // Five petals, 72 degrees apart, 6 units from (32, 36); the yellow middle then
                // covers the spot where they meet.
                const double a = i * 2 * M_PI / 5;
                fillPath(
                    cr,
                    [&](cairo_t* k) {
                        pathCircle(k, cx - 18 + std::cos(a) * 6, cy - 22 + std::sin(a) * 6, 5);
                    },
                    hex(0xFFFFFF));
            }
            fillPath(
                cr, [&](cairo_t* k) { pathCircle(k, cx - 18, cy - 22, 4); }, hex(0xFFC61A));
            break;
        case None:
            break;
    }
}

// Builds the whole avatar: background, clipped person, white border, brown outer ring. The round
// flag changes only the frame shape.
void avatar(cairo_t* cr, const ArtEntry& e, bool round) {
    fitDesign(cr, e, 100, 100);
    // The same clamp as in drawPerson, so background and shirt come from one row even for a number
    // out of range.
    const Person& P = kPeople[std::clamp(e.number, 0, 17)];
    // One shape serves as fill, clip and white border, which keeps the three aligned.
    auto frame = [round](cairo_t* k) {
        if (round)
            pathCircle(k, 50, 50, 45);
        else
            pathRoundRect(k, 5, 5, 90, 90, 20);
    };
    fillVertical(cr, frame, lighter(hex(P.backdrop), 0.5), hex(P.backdrop), 5, 95);
    // The clip and the transform below must both be undone before the borders are stroked.
    cairo_save(cr);
    // Drops any leftover path, which would otherwise become part of the clip region.
    cairo_new_path(cr);
    frame(cr);
    cairo_clip(cr);
    // Read from the last call up: the head centre (50, 58) moves to the origin, grows by 1.18 and
    // lands on (50, 62). The chin at about y 84 ends near y 93, and the shirt runs on into the
    // clip edge.
    cairo_translate(cr, 50, 62);
    cairo_scale(cr, 1.18, 1.18);
    cairo_translate(cr, -50, -58);
    drawPerson(cr, e.number);
    cairo_restore(cr);
    // Drawn outside the clip so the stroke keeps its full width; in the round version it covers
    // radius 42.5 to 47.5 and hides the cut edge of the shirt.
    strokePath(cr, frame, hex(0xFFFFFF), 5);
    strokePath(
        cr,
        [round](cairo_t* k) {
            if (round)
                pathCircle(k, 50, 50, 48);
            else
                pathRoundRect(k, 2, 2, 96, 96, 23);
        },
        hex(0x8D6E63), 2.5);
}

}  // namespace

// Both names lead to the same drawing code, so a given number shows the same person in either
// shape.
void addPeoplePainters(PainterTable& t) {
    t["friendhead"] = [](cairo_t* cr, const ArtEntry& e) { avatar(cr, e, true); };
    t["personhead"] = [](cairo_t* cr, const ArtEntry& e) { avatar(cr, e, false); };
}

}  // namespace art
