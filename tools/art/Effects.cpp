// Battle effects (explosion, hit, countdown, aura, skill beam and flash, lightning, glows,
// particles) and the fruit bullets of the tile-attack levels.
#include <cmath>

#include "Painters.h"

namespace art {

namespace {

const Color kWarm = hex(0xFFF3B0);

void explosion(cairo_t* cr, const ArtEntry& e) {
    // Eight frames: a flash grows into a ring of stars that flies apart and fades.
    fitDesign(cr, e, 128, 128);
    // The clamp lets numbers outside 0 to 7 reuse the first or last frame, which also keeps t
    // within 0 to 1.
    const int f = std::clamp(e.number, 0, 7);
    const double t = f / 7.0;
    // Frames 0 to 3 are fully opaque, then each later frame loses a fifth: frame 5 has 0.6 and
    // frame 7 still has 0.2, so the last frame is faint but not empty.
    const double fade = f < 3 ? 1.0 : 1.0 - (f - 3) / 5.0;
    // The square root makes the glow spread fast at first and slow down later: its radius is 20 at
    // frame 0, about 35 at frame 1 and 60 at frame 7.
    glow(cr, 64, 64, 20 + 40 * std::sqrt(t), withAlpha(kWarm, 0.9 * fade));
    // The burst grows from radius 14 to 50 and is dropped after frame 4, leaving only the glow,
    // the ring and the flying stars.
    if (f < 5) {
        const double r = 14 + f * 9;
        fillPath(
            cr, [&](cairo_t* k) { pathStar(k, 64, 64, r, r * 0.45, 8, f * 0.2, 0.3); },
            hex(0xFFFFFF, 0.95 * fade));
        fillPath(
            cr, [&](cairo_t* k) { pathStar(k, 64, 64, r * 0.6, r * 0.3, 8, f * 0.2 + 0.4, 0.3); },
            hex(0xFFD54F, fade));
    }
    // The ring widens as it thins: radius 32 and line width 4.8 at frame 2, radius 62 and width
    // 1.8 at frame 7. Its outer edge then lies at 62.9, just inside the 64 units from centre to
    // border.
    if (f >= 2)
        strokePath(
            cr, [&](cairo_t* k) { pathCircle(k, 64, 64, 20 + f * 6); }, hex(0xFFFFFF, 0.8 * fade),
            6 - f * 0.6);
    // The fixed seed gives every frame the same random numbers, so each star keeps its own
    // direction and speed through the animation. Adding, removing or reordering a draw in the loop
    // changes the paths of the stars that follow.
    Lcg rnd(99);
    for (int i = 0; i < 10; ++i) {
        // Ten stars sit 36 degrees apart, each nudged by up to 0.2 radians so that the ring looks
        // uneven.
        const double a = i * 2 * M_PI / 10 + rnd.range(-0.2, 0.2);
        // Only t changes between frames, so a star moves straight outwards: from 10 units at frame
        // 0 to somewhere between 50 and 64 at frame 7.
        const double d = 10 + t * rnd.range(40, 54);
        // Stars start as specks of 3 units, jump to about 6.6 at frame 1 and shrink to 4.2 by
        // frame 7.
        const double r = (f < 1 ? 3 : 7) * (1.0 - 0.4 * t);
        fillPath(
            cr,
            [&](cairo_t* k) {
                pathStar(k, 64 + std::cos(a) * d, 64 + std::sin(a) * d, r, r * 0.42, 4, a);
            },
            withAlpha(starColor(i), fade));
    }
}

void hitFlash(cairo_t* cr, const ArtEntry& e) {
    // Three frames of an impact "pow".
    fitDesign(cr, e, 128, 128);
    // Entry numbers 9, 10 and 11 select frames 0, 1 and 2; others are clamped to the nearest of
    // these.
    const int f = std::clamp(e.number - 9, 0, 2);
    const double fade = f == 2 ? 0.55 : 1.0;
    // The radius goes 26, 42, 58. The glow, the sticker bounds and the inner star all derive from
    // it, so they grow together.
    const double r = 26 + f * 16;
    glow(cr, 64, 64, r + 16, hex(0xFFFFFF, 0.7 * fade));
    auto pow = [&](cairo_t* k) { pathStar(k, 64, 64, r, r * 0.55, 10, f * 0.3); };
    Sticker s;
    s.outline = 3;
    s.shadow = 0;
    s.gloss = 0;
    s.rimFromBase = false;
    // The rim gets its own colour here with the same fade as the fill; a rim left opaque would
    // stand out on the half-faded last frame.
    s.rim = withAlpha(hex(0xD84315), fade);
    sticker(cr, pow, withAlpha(hex(0xFF7043), fade), 64 - r, 64 + r, s);
    // The inner star is turned a further 0.3 radians, close to half of the 36 degree spacing of
    // its ten points, so its points fall near the gaps of the outer star.
    fillPath(
        cr, [&](cairo_t* k) { pathStar(k, 64, 64, r * 0.62, r * 0.36, 10, f * 0.3 + 0.3); },
        hex(0xFFF59D, fade));
    // Only the last frame throws off dots, six of them 60 degrees apart. At 54 units out with
    // radius 5 they end at 59, inside the picture.
    if (f == 2)
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3 + 0.3;
            fillPath(
                cr,
                [&](cairo_t* k) { pathCircle(k, 64 + std::cos(a) * 54, 64 + std::sin(a) * 54, 5); },
                hex(0xFFAB40, 0.8));
        }
}

// Adds one letter centred on x, y to the path and leaves the stroking to the caller. A letter is
// 0.84 of h high before the line width is added, and characters other than G and O add nothing.
void letterPath(cairo_t* k, char c, double x, double y, double h) {
    // Stroke skeletons of the few letters the countdown needs.
    const double r = h * 0.42;
    if (c == 'G') {
        // The bar of the G runs from near the middle to the right edge, exactly where the arc
        // begins, so cairo adds no extra joining line. With y pointing down the arc then passes
        // bottom, left and top, and stops 45 degrees short to leave the opening.
        cairo_move_to(k, x + r * 0.15, y);
        cairo_line_to(k, x + r, y);
        cairo_arc(k, x, y, r, 0, 2 * M_PI - M_PI / 4);
    } else if (c == 'O') {
        // Without a new sub-path cairo_arc would draw a line from the current point, here the end
        // of the G, to the start of the O.
        cairo_new_sub_path(k);
        cairo_arc(k, x, y, r, 0, 2 * M_PI);
        cairo_close_path(k);
    }
}

void countdown(cairo_t* cr, const ArtEntry& e) {
    // "3", "2", "1" and "GO!" on a bursting badge.
    fitDesign(cr, e, 240, 240);
    // Entry numbers 3 to 6 become steps 0 to 3: the first three show the digit 3 - step, so number
    // 4 shows "2", and number 6 shows "GO!".
    const int step = e.number - 3;  // 0..3
    const Color colours[] = {hex(0x3EA2FF), hex(0x46C94E), hex(0xFF8A2A), hex(0xFF4B5C)};
    const Color c = colours[std::clamp(step, 0, 3)];
    glow(cr, 120, 120, 118, withAlpha(lighter(c, 0.6), 0.8));
    // The bounds 16 and 224 are the top and bottom of the badge, 120 minus and plus its outer
    // radius of 104. Change them together with the radius.
    sticker(cr, [](cairo_t* k) { pathStar(k, 120, 120, 104, 86, 16, 0, 0.6); }, c, 16, 224,
            {.outline = 4, .shadow = 5, .gloss = 0.35});
    strokePath(
        cr, [](cairo_t* k) { pathCircle(k, 120, 120, 76); }, hex(0xFFFFFF, 0.6), 4);
    if (step < 3) {
        boldText(cr, std::to_string(3 - step), 120, 122, 130, hex(0xFFFFFF), darker(c, 0.55), 9);
    } else {
        auto go = [](cairo_t* k) {
            letterPath(k, 'G', 74, 120, 86);
            cairo_new_sub_path(k);
            letterPath(k, 'O', 150, 120, 86);
        };
        // The same skeleton serves for both strokes: the dark one is 36 wide and the white one 20,
        // which leaves a rim of 8 units on each side.
        rimmedStroke(cr, go, darker(c, 0.55), hex(0xFFFFFF), 36, 20);
        // The exclamation mark is filled rather than stroked, so its rim is a larger dark copy
        // painted first. The white shapes below are inset by 5 on every side: 192 becomes 197,
        // width 22 becomes 12, and the dot radius 13 becomes 8.
        fillPath(
            cr,
            [](cairo_t* k) {
                pathRoundRect(k, 192, 70, 22, 58, 10);
                pathCircle(k, 203, 150, 13);
            },
            darker(c, 0.55));
        fillPath(
            cr,
            [](cairo_t* k) {
                pathRoundRect(k, 197, 75, 12, 48, 6);
                pathCircle(k, 203, 150, 8);
            },
            hex(0xFFFFFF));
    }
}

void readyAura(cairo_t* cr, const ArtEntry& e) {
    // Shown behind the front pet when its charge is ready: a glowing ring on the ground and rising
    // light.
    fitDesign(cr, e, 200, 200);
    // The light is transparent at y 30 and strongest at y 170. The ellipse reaches from 10 to 190,
    // and beyond its ends a cairo gradient continues with the end colours, so no hard edge appears
    // there.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 30, 0, 170);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.3, 0.55);
    cairo_new_path(cr);
    pathEllipse(cr, 100, 100, 76, 90);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern once it is the source, so this gives back
    // only the one from its creation.
    cairo_pattern_destroy(g);
    // The flat ellipse is stroked twice, 8 wide in orange and then 3 wide in pale yellow, which
    // makes a bright line with a coloured border.
    strokePath(
        cr, [](cairo_t* k) { pathEllipse(k, 100, 160, 78, 22); }, hex(0xFFB300, 0.9), 8);
    strokePath(
        cr, [](cairo_t* k) { pathEllipse(k, 100, 160, 78, 22); }, hex(0xFFF9C4), 3);
    // A fixed seed keeps the sparkles in the same places on every run. The declaration below draws
    // x, y and r in that order, and changing the order would move them.
    Lcg rnd(8);
    for (int i = 0; i < 9; ++i) {
        const double x = rnd.range(40, 160), y = rnd.range(40, 150), r = rnd.range(4, 8);
        fillPath(
            cr, [&](cairo_t* k) { pathStar(k, x, y, r, r * 0.35, 4); }, hex(0xFFFFFF, 0.9));
    }
}

void skillBeam(cairo_t* cr, const ArtEntry& e) {
    // Anchored at its top centre and stretched towards the target: the bright head is at the
    // bottom.
    fitDesign(cr, e, 56, 240);
    // The top is fully transparent, so the beam has no visible edge at its anchor; opacity climbs
    // to 0.75 at y 168 and 0.95 at the head.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 240);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.7, 0.4, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.8, 0.45, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 1, 0.95);
    cairo_new_path(cr);
    // The beam is 8 units wide at the top and about 36 at the head, symmetrical about x 28.
    cairo_move_to(cr, 24, 0);
    cairo_line_to(cr, 32, 0);
    cairo_line_to(cr, 46, 210);
    // Going from 0 to pi with y pointing down draws the lower half circle, from the right side
    // through (28, 230) to the left side, and closing the path adds the left edge.
    cairo_arc(cr, 28, 212, 18, 0, M_PI);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The white core widens from 2 to 12 units and starts at y 20, where the coloured beam is
    // still almost transparent.
    fillPath(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 27, 20);
            cairo_line_to(k, 29, 20);
            cairo_line_to(k, 34, 214);
            cairo_line_to(k, 22, 214);
            cairo_close_path(k);
        },
        hex(0xFFFFFF, 0.8));
    // Centre 214 plus radius 26 ends exactly at the lower border, 240. Moving the head down or
    // enlarging the glow would cut it off.
    glow(cr, 28, 214, 26, hex(0xFFFFFF, 0.95), 0.3);
    fillPath(
        cr, [](cairo_t* k) { pathStar(k, 28, 214, 16, 5, 4); }, hex(0xFFFFFF));
}

void skillFlash(cairo_t* cr, const ArtEntry& e) {
    // Four frames of a magic circle landing on a tile.
    fitDesign(cr, e, 128, 128);
    // Entry numbers 1 to 4 select frames 0 to 3, with circle radii 24, 36, 48 and 60. Only the
    // last frame is faded.
    const int f = std::clamp(e.number - 1, 0, 3);
    const double fade = f == 3 ? 0.5 : 1.0;
    const double r = 24 + f * 12;
    const Color magic = hex(0xC86BFF);
    glow(cr, 64, 64, r + 20, withAlpha(magic, 0.6 * fade));
    strokePath(
        cr, [&](cairo_t* k) { pathCircle(k, 64, 64, r); }, hex(0xFFFFFF, fade), 4);
    strokePath(
        cr, [&](cairo_t* k) { pathCircle(k, 64, 64, r * 0.72); }, withAlpha(magic, fade), 3);
    // The points of the star touch the inner circle, since both use 0.72 of the radius.
    strokePath(
        cr, [&](cairo_t* k) { pathStar(k, 64, 64, r * 0.72, r * 0.3, 6, f * 0.35); },
        hex(0xFFFFFF, 0.85 * fade), 2.5);
    for (int i = 0; i < 6; ++i) {
        // The sparks sit 60 degrees apart on the outer circle. They share the star's turn of 0.35
        // radians a frame, so both rotate as one figure.
        const double a = i * M_PI / 3 + f * 0.35;
        fillPath(
            cr,
            [&](cairo_t* k) {
                pathStar(k, 64 + std::cos(a) * r, 64 + std::sin(a) * r, 7, 3, 4, a);
            },
            hex(0xFFF59D, fade));
    }
    // The centre lights up only in the last two frames, when the circle is near full size.
    if (f >= 2) glow(cr, 64, 64, 22, hex(0xFFFFFF, 0.9 * fade));
}

void bolt(cairo_t* cr, const ArtEntry& e) {
    // One segment of a colour bomb's lightning, in the struck star's colour; ends meet at the
    // centre line.
    fitDesign(cr, e, 27, 87);
    const Color c = starColor(e.number);
    // Both ends lie at x 13.5, half of the 27 unit width, and touch the upper and lower borders.
    // Segments placed end to end therefore join without a step; keep these two points when
    // reshaping the middle.
    auto zig = [](cairo_t* k) {
        cairo_move_to(k, 13.5, 87);
        cairo_line_to(k, 6, 64);
        cairo_line_to(k, 20, 44);
        cairo_line_to(k, 7, 22);
        cairo_line_to(k, 13.5, 0);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // Three strokes of one path, widest first: a translucent halo of 13, a coloured body of 7 and
    // a white core of 3. Any other order would hide the narrower ones.
    strokePath(cr, zig, withAlpha(lighter(c, 0.2), 0.45), 13);
    strokePath(cr, zig, lighter(c, 0.1), 7);
    strokePath(cr, zig, hex(0xFFFFFF), 3);
}

void softDot(cairo_t* cr, const ArtEntry& e) {
    fitDesign(cr, e, 64, 64);
    // A radius of 32 is half the picture, so the dot fills it right up to the borders.
    glow(cr, 32, 32, 32, hex(0xFFFFFF), 0.2);
}

void sparkle(cairo_t* cr, const ArtEntry& e) {
    fitDesign(cr, e, 64, 64);
    glow(cr, 32, 32, 30, hex(0xFFFFFF, 0.6));
    fillPath(
        cr, [](cairo_t* k) { pathStar(k, 32, 32, 30, 6, 4); }, hex(0xFFFFFF));
    // The second star is turned 45 degrees and about half as long, so its points fall between the
    // four long rays.
    fillPath(
        cr, [](cairo_t* k) { pathStar(k, 32, 32, 16, 4, 4, M_PI / 4); }, hex(0xFFFFFF, 0.8));
}

void superStar(cairo_t* cr, const ArtEntry& e) {
    fitDesign(cr, e, 48, 48);
    glow(cr, 24, 24, 24, hex(0xFFF59D, 0.8));
    sticker(cr, [](cairo_t* k) { pathStar(k, 24, 25, 19, 9, 5, 0, 0.35); }, hex(0xFFD21F), 5, 44,
            {.outline = 2, .shadow = 0, .gloss = 0.5});
}

// --- fruit bullets ----------------------------------------------------------------------------

void leafOn(cairo_t* cr, double x, double y, double size, double angle) {
    sticker(cr, [&](cairo_t* k) { pathLeaf(k, x, y, size, angle); }, hex(0x5BC236), y - size / 2,
            y + size / 2, {.outline = 2.2, .shadow = 0, .gloss = 0.3});
}

// Both control points lie at half height, one in line with each end, so the stem leaves and
// arrives vertically and bends in between. The cherry stems, which spread 16 units sideways, show
// this best.
void stem(cairo_t* cr, double x1, double y1, double x2, double y2) {
    strokePath(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, x1, y1);
            cairo_curve_to(k, x1, (y1 + y2) / 2, x2, (y1 + y2) / 2, x2, y2);
        },
        hex(0x6D4C41), 4);
}

// Shared look of the larger fruit bodies. Leaves and grapes pass their own thinner outlines
// instead, because they are smaller.
Sticker fruitStyle() {
    Sticker s;
    s.outline = 3;
    s.shadow = 2.5;
    s.gloss = 0.5;
    return s;
}

// Paints one fruit around the middle of a 100 by 100 design and leaves placing and scaling to
// fruitBullet. Within a case the order of calls is the stacking order: stems come before bodies so
// that their lower ends are hidden, while seeds and other markings come after.
void fruit(cairo_t* cr, int kind) {
    switch (kind) {
        case 0:  // cherries
            stem(cr, 50, 14, 34, 56);
            stem(cr, 50, 14, 66, 60);
            leafOn(cr, 58, 16, 22, 1.2);
            // The first element names its type and so fixes the type of the whole list; the others
            // can then be plain braces. The captures copy x and y under the same names, because
            // structured bindings could not be captured directly before C++20.
            for (auto [x, y] : {std::pair{32.0, 66.0}, {66.0, 70.0}})
                sticker(
                    cr, [x = x, y = y](cairo_t* k) { pathCircle(k, x, y, 18); }, hex(0xE8283C),
                    y - 18, y + 18, fruitStyle());
            break;
        case 1:  // apple
            stem(cr, 50, 30, 52, 12);
            sticker(
                cr,
                [](cairo_t* k) {
                    // The outline starts at the dip under the stem and runs clockwise. The left
                    // half mirrors the right about x 50, for example control points 92 and 8, so
                    // an edit on one side needs its twin on the other.
                    cairo_move_to(k, 50, 30);
                    cairo_curve_to(k, 70, 18, 92, 32, 88, 58);
                    cairo_curve_to(k, 84, 84, 66, 92, 50, 86);
                    cairo_curve_to(k, 34, 92, 16, 84, 12, 58);
                    cairo_curve_to(k, 8, 32, 30, 18, 50, 30);
                    cairo_close_path(k);
                },
                hex(0xFF4B4B), 22, 92, fruitStyle());
            leafOn(cr, 62, 18, 22, 1.0);
            break;
        case 2:  // orange
            sticker(
                cr, [](cairo_t* k) { pathCircle(k, 50, 56, 36); }, hex(0xFF9A1F), 20, 92,
                fruitStyle());
            for (auto [x, y] : {std::pair{38.0, 62.0}, {60.0, 70.0}, {64.0, 50.0}, {44.0, 78.0}})
                fillPath(
                    cr, [x = x, y = y](cairo_t* k) { pathCircle(k, x, y, 2); }, hex(0xE07000, 0.7));
            leafOn(cr, 58, 20, 24, 1.1);
            break;
        case 3:  // strawberry
            sticker(
                cr,
                [](cairo_t* k) {
                    cairo_move_to(k, 50, 92);
                    cairo_curve_to(k, 24, 80, 12, 54, 16, 38);
                    cairo_curve_to(k, 20, 24, 40, 22, 50, 26);
                    cairo_curve_to(k, 60, 22, 80, 24, 84, 38);
                    cairo_curve_to(k, 88, 54, 76, 80, 50, 92);
                    cairo_close_path(k);
                },
                hex(0xFF3D5A), 22, 92, fruitStyle());
            for (auto [x, y] : {std::pair{34.0, 44.0},
                                {50.0, 42.0},
                                {66.0, 44.0},
                                {40.0, 58.0},
                                {58.0, 58.0},
                                {50.0, 72.0},
                                {30.0, 60.0},
                                {70.0, 60.0}})
                fillPath(
                    cr, [x = x, y = y](cairo_t* k) { pathEllipse(k, x, y, 2, 3); }, hex(0xFFF59D));
            // Five leaves fan out from x 34 to 66, turning from -1.2 to 1.2 radians. They come
            // last so that they cover the top edge of the berry.
            for (int i = -2; i <= 2; ++i) leafOn(cr, 50 + i * 8, 24, 18, i * 0.6);
            break;
        case 4:  // grapes
            stem(cr, 50, 22, 54, 8);
            // The list order is the stacking order. Neighbours in a row are 16 apart but 24 wide,
            // so each grape overlaps earlier ones, and the lowest, at y 82, ends up on top.
            for (auto [x, y] : {std::pair{34.0, 34.0},
                                {50.0, 32.0},
                                {66.0, 34.0},
                                {42.0, 50.0},
                                {58.0, 50.0},
                                {50.0, 66.0},
                                {34.0, 62.0},
                                {66.0, 62.0},
                                {50.0, 82.0}})
                sticker(cr, [x = x, y = y](cairo_t* k) { pathCircle(k, x, y, 12); }, hex(0x8E4FE0),
                        y - 12, y + 12, {.outline = 2.5, .shadow = 1.5, .gloss = 0.55});
            leafOn(cr, 66, 16, 22, 1.3);
            break;
        case 5:  // lemon
            sticker(
                cr,
                [](cairo_t* k) {
                    // Cairo transforms points as they are added and does not save the path with
                    // the state. After the restore the path is still tilted, while the drawing
                    // that follows uses the normal coordinates.
                    cairo_save(k);
                    cairo_translate(k, 50, 54);
                    cairo_rotate(k, -0.4);
                    pathEllipse(k, 0, 0, 38, 28);
                    // The tips are small ellipses centred at 36 that reach 42, so 4 units stick
                    // out past the body's 38 on each end.
                    pathEllipse(k, 36, 0, 6, 5);
                    pathEllipse(k, -36, 0, 6, 5);
                    cairo_restore(k);
                },
                hex(0xFFE030), 24, 86, fruitStyle());
            break;
        case 6:  // peach
            sticker(
                cr, [](cairo_t* k) { pathHeart(k, 50, 60, 78); }, hex(0xFFA38A), 24, 96,
                fruitStyle());
            strokePath(
                cr,
                [](cairo_t* k) {
                    cairo_move_to(k, 50, 34);
                    cairo_curve_to(k, 42, 50, 44, 70, 50, 86);
                },
                hex(0xE57373, 0.6), 3);
            leafOn(cr, 60, 22, 24, 1.2);
            break;
        case 7:  // pear
            stem(cr, 50, 20, 54, 8);
            sticker(
                cr,
                [](cairo_t* k) {
                    // Left and right halves mirror each other about x 50 here too, so change
                    // control points in pairs.
                    cairo_move_to(k, 50, 18);
                    cairo_curve_to(k, 64, 18, 64, 40, 72, 52);
                    cairo_curve_to(k, 86, 70, 76, 94, 50, 94);
                    cairo_curve_to(k, 24, 94, 14, 70, 28, 52);
                    cairo_curve_to(k, 36, 40, 36, 18, 50, 18);
                    cairo_close_path(k);
                },
                hex(0xB5E03A), 18, 94, fruitStyle());
            leafOn(cr, 62, 14, 18, 1.2);
            break;
        case 8:  // watermelon slice
            sticker(
                cr,
                [](cairo_t* k) {
                    cairo_move_to(k, 8, 34);
                    // Counting down from pi to 0 passes through pi / 2, which points down in
                    // cairo, so this is the lower half of a disc with its flat side at y 34.
                    cairo_arc_negative(k, 50, 34, 42, M_PI, 0);
                    cairo_close_path(k);
                },
                hex(0x3CB043), 34, 76, fruitStyle());
            // White and red half discs share the centre and the flat side of the green one. Radii
            // 42, 35 and 31 leave a green rind 7 thick and a white layer 4 thick; each start x is
            // 50 minus the radius.
            fillPath(
                cr,
                [](cairo_t* k) {
                    cairo_move_to(k, 15, 34);
                    cairo_arc_negative(k, 50, 34, 35, M_PI, 0);
                    cairo_close_path(k);
                },
                hex(0xFFFFFF));
            fillPath(
                cr,
                [](cairo_t* k) {
                    cairo_move_to(k, 19, 34);
                    cairo_arc_negative(k, 50, 34, 31, M_PI, 0);
                    cairo_close_path(k);
                },
                hex(0xFF4D6A));
            for (auto [x, y] :
                 {std::pair{36.0, 44.0}, {50.0, 52.0}, {64.0, 44.0}, {44.0, 40.0}, {58.0, 40.0}})
                fillPath(
                    cr, [x = x, y = y](cairo_t* k) { pathEllipse(k, x, y, 2.2, 3.4); },
                    hex(0x2B1433));
            break;
        case 9:  // banana
            sticker(
                cr,
                [](cairo_t* k) {
                    cairo_move_to(k, 20, 26);
                    cairo_curve_to(k, 18, 66, 50, 88, 88, 72);
                    cairo_curve_to(k, 80, 62, 64, 66, 52, 58);
                    cairo_curve_to(k, 36, 48, 32, 36, 32, 22);
                    cairo_close_path(k);
                },
                hex(0xFFD83A), 20, 88, fruitStyle());
            // The brown end goes on last to cover the cut at the top of the banana.
            fillPath(
                cr, [](cairo_t* k) { pathRoundRect(k, 22, 16, 10, 12, 3); }, hex(0x6D4C41));
            break;
        case 10:  // blueberries
            for (auto [x, y, r] :
                 {std::tuple{36.0, 60.0, 22.0}, {64.0, 56.0, 20.0}, {50.0, 36.0, 18.0}})
                sticker(
                    cr, [x = x, y = y, r = r](cairo_t* k) { pathCircle(k, x, y, r); },
                    hex(0x3F6FE0), y - r, y + r, fruitStyle());
            // The stars need a loop of their own after all berries: the first one, at (36, 46), is
            // about 17 units from the centre of the last berry, whose radius is 18, and would be
            // partly covered by it.
            for (auto [x, y] : {std::pair{36.0, 46.0}, {64.0, 44.0}, {50.0, 24.0}})
                fillPath(
                    cr, [x = x, y = y](cairo_t* k) { pathStar(k, x, y, 5, 2, 5); }, hex(0x1A2F7A));
            break;
        case 11:  // kiwi slice
            sticker(
                cr, [](cairo_t* k) { pathCircle(k, 50, 54, 38); }, hex(0x8D6E43), 16, 92,
                fruitStyle());
            fillPath(
                cr, [](cairo_t* k) { pathCircle(k, 50, 54, 32); }, hex(0x8BD346));
            fillPath(
                cr, [](cairo_t* k) { pathCircle(k, 50, 54, 12); }, hex(0xF1F8C0));
            for (int i = 0; i < 10; ++i) {
                // Ten seeds 36 degrees apart at distance 19, which lies between the pale core of
                // radius 12 and the edge of the green at 32.
                const double a = i * M_PI / 5;
                fillPath(
                    cr,
                    [a](cairo_t* k) {
                        pathEllipse(k, 50 + std::cos(a) * 19, 54 + std::sin(a) * 19, 2, 2.6);
                    },
                    hex(0x2B1433));
            }
            break;
        // Reached for kind 12, and for any value without a case of its own.
        default:  // pineapple
            for (int i = -1; i <= 1; ++i)
                leafOn(cr, 50 + i * 10, 22 - (i == 0 ? 6 : 0), 28, i * 0.5);
            sticker(
                cr, [](cairo_t* k) { pathEllipse(k, 50, 62, 30, 32); }, hex(0xFFB627), 30, 94,
                fruitStyle());
            cairo_save(cr);
            // The clip has the same ellipse as the body, so the diagonal lines can run past it and
            // still end at its edge. The restore after the loop lifts the clip again.
            pathEllipse(cr, 50, 62, 30, 32);
            cairo_clip(cr);
            // Each step shifts a crossing pair of lines by 12 units. Their midpoints run from x 2
            // to 98, enough to cover the body, which spans 20 to 80.
            for (int i = -4; i <= 4; ++i) {
                strokePath(
                    cr,
                    [i](cairo_t* k) {
                        cairo_move_to(k, 50 + i * 12 - 30, 30);
                        cairo_line_to(k, 50 + i * 12 + 30, 94);
                    },
                    hex(0xC77700, 0.6), 2.5);
                strokePath(
                    cr,
                    [i](cairo_t* k) {
                        cairo_move_to(k, 50 + i * 12 + 30, 30);
                        cairo_line_to(k, 50 + i * 12 - 30, 94);
                    },
                    hex(0xC77700, 0.6), 2.5);
            }
            cairo_restore(cr);
            break;
    }
}

void fruitBullet(cairo_t* cr, const ArtEntry& e) {
    // Level n: one of 13 fruits, dressed up more at each round of 13 levels (sparkle, silver, gold,
    // glow, rainbow, crown).
    fitDesign(cr, e, 100, 100);
    const int n = std::max(1, e.number);
    // Level 30 gives 29, so kind 3 (strawberry) and tier 2 (silver ring). Tier 0 is levels 1 to
    // 13, and the crown starts at tier 6, level 79. The clamp above keeps the remainder from going
    // negative.
    const int kind = (n - 1) % 13, tier = (n - 1) / 13;
    // Glow and ring go behind the fruit, so they are painted first. From tier 5 on both turn pink.
    if (tier >= 4) glow(cr, 50, 52, 50, tier >= 5 ? hex(0xFFB3F0, 0.8) : hex(0xFFF176, 0.8));
    if (tier >= 2) {
        // Tier 2 is silver, tiers 3 and 4 are gold, and tier 5 and above pink.
        const Color ring = tier == 2 ? hex(0xCFD8DC) : tier >= 5 ? hex(0xFF6FAE) : hex(0xFFC61A);
        strokePath(
            cr, [](cairo_t* k) { pathCircle(k, 50, 54, 45); }, darker(ring, 0.4), 7);
        strokePath(
            cr, [](cairo_t* k) { pathCircle(k, 50, 54, 45); }, ring, 4);
    }
    cairo_save(cr);
    // Shrinks the fruit to 0.8 around (50, 54), the centre of the ring: that point stays put,
    // while y 92 moves to 84.4. This leaves space between the fruit and the ring of radius 45.
    cairo_translate(cr, 50, 54);
    cairo_scale(cr, 0.8, 0.8);
    cairo_translate(cr, -50, -54);
    fruit(cr, kind);
    cairo_restore(cr);
    // One sparkle per tier, at most four. They start at the upper left, about 153 degrees
    // anticlockwise from the right, and step 20 degrees towards the top.
    for (int i = 0; i < std::min(tier, 4); ++i) {
        const double a = -M_PI * 0.85 + i * 0.35;
        sticker(
            cr,
            [a](cairo_t* k) {
                pathStar(k, 50 + std::cos(a) * 40, 54 + std::sin(a) * 40, 9, 3.5, 4);
            },
            hex(0xFFF59D), 0, 100,
            {.outline = 1.5, .shadow = 0, .gloss = 0, .rimFromBase = false, .rim = hex(0xE08A00)});
    }
    if (tier >= 6) {
        sticker(cr,
                [](cairo_t* k) {
                    // The numbers are x, y pairs: seven points that make three spikes, the middle
                    // one touching the upper border.
                    pathPolygon(k, {34, 22, 32, 4, 42, 14, 50, 0, 58, 14, 68, 4, 66, 22});
                },
                hex(0xFFC61A), 0, 22, {.outline = 2, .shadow = 0, .gloss = 0.5});
    }
}

}  // namespace

// The keys are the names that paint() in Generator.cpp looks up from an entry's painter field, so
// renaming one means changing the entries as well. A key already in the table is overwritten.
void addEffectPainters(PainterTable& t) {
    t["explosion"] = explosion;
    t["hit"] = hitFlash;
    t["countdown"] = countdown;
    t["aura"] = readyAura;
    t["beam"] = skillBeam;
    t["skillflash"] = skillFlash;
    t["bolt"] = bolt;
    t["softdot"] = softDot;
    t["sparkle"] = sparkle;
    t["superstar"] = superStar;
    t["fruit"] = fruitBullet;
}

}  // namespace art
