// Full-screen backgrounds, 640 pixels wide, 960 high (or 1136 for tall screens). Each scene keeps
// its important part where the layout needs it: the battle ground just above the board, which sits
// at the bottom.
#include <cmath>

#include "Painters.h"

namespace art {

namespace {

// Fills only the band from h0 to h1, and the gradient ends exactly at those heights.
void skyGradient(cairo_t* cr, double w, double h0, double h1, Color top, Color bottom) {
    fillVertical(
        cr, [&](cairo_t* k) { cairo_rectangle(k, 0, h0, w, h1 - h0); }, top, bottom, h0, h1);
}

// The point (x, y) is the centre of the left puff, not of the cloud: the shape reaches from x - 26
// s to x + 88 s. Everything, the shadow offset included, grows with s.
void cloud(cairo_t* cr, double x, double y, double s, double alpha = 0.95) {
    auto c = [&](cairo_t* k) {
        pathCircle(k, x, y, 26 * s);
        pathCircle(k, x + 30 * s, y - 12 * s, 32 * s);
        pathCircle(k, x + 64 * s, y, 24 * s);
        pathRoundRect(k, x - 20 * s, y - 4 * s, 104 * s, 28 * s, 14 * s);
    };
    cairo_save(cr);
    // The same outline, moved down by 6 s and tinted blue, goes first; the white cloud then covers
    // all but its lower edge.
    cairo_translate(cr, 0, 6 * s);
    fillPath(cr, c, hex(0x7A9CC8, 0.18 * alpha));
    cairo_restore(cr);
    fillPath(cr, c, hex(0xFFFFFF, alpha));
}

// Fills from a sine-shaped crest down to h. The crest swings by amp on either side of y, and phase
// shifts the wave so that two hills don't run in parallel.
void hill(cairo_t* cr, double w, double y, double amp, double phase, Color top, Color bottom,
          double h) {
    auto p = [&](cairo_t* k) {
        // Starts and ends in the bottom corners so the closed shape has a flat base. Steps of 8
        // land exactly on the right edge when w is a multiple of 8, as 640 is.
        cairo_move_to(k, 0, h);
        for (int x = 0; x <= int(w); x += 8)
            cairo_line_to(k, x, y - amp * std::sin(x / w * M_PI * 1.6 + phase));
        cairo_line_to(k, w, h);
        cairo_close_path(k);
    };
    fillVertical(cr, p, top, bottom, y - amp, h);
    strokePath(
        cr,
        [&](cairo_t* k) {
            // Repeats the crest formula 3 units lower for a light edge; a change to the wave above
            // has to be made here too. The line needs no closing, as only the crest is stroked.
            for (int x = 0; x <= int(w); x += 8)
                cairo_line_to(k, x, y - amp * std::sin(x / w * M_PI * 1.6 + phase) + 3);
        },
        withAlpha(lighter(top, 0.5), 0.7), 4);
}

// Scatters flowers between y0 and y1 from a seeded generator. The order of the draws (x, y,
// radius, colour) is part of the result: an added or moved draw changes every later flower.
void flowers(cairo_t* cr, double w, double y0, double y1, uint32_t seed, int count) {
    Lcg rnd(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rnd.range(10, w - 10), y = rnd.range(y0, y1), r = rnd.range(4, 8);
        // The remainder 0 to 4 matches the range of tile values that starColor takes.
        const Color c = starColor(int(rnd.next() % 5));
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * M_PI / 5;
            fillPath(
                cr,
                [&](cairo_t* k) {
                    pathCircle(k, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.7);
                },
                lighter(c, 0.35));
        }
        fillPath(
            cr, [&](cairo_t* k) { pathCircle(k, x, y, r * 0.55); }, hex(0xFFF59D));
    }
}

// Seeded like flowers, with three draws per sparkle, and each one is a four-pointed star.
void sparkles(cairo_t* cr, double w, double y0, double y1, uint32_t seed, int count, double alpha) {
    Lcg rnd(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(y0, y1), r = rnd.range(3, 9);
        fillPath(
            cr, [&](cairo_t* k) { pathStar(k, x, y, r, r * 0.35, 4); }, hex(0xFFFFFF, alpha));
    }
}

// Puts the point (100, 188) of the creature's box, between its feet, on (x, groundY). A negative x
// scale mirrors about that same centre line, so the creature turns round without moving.
void creatureAt(cairo_t* cr, int id, double x, double groundY, double scale, bool mirror = false) {
    cairo_save(cr);
    cairo_translate(cr, x, groundY);
    cairo_scale(cr, mirror ? -scale : scale, scale);
    cairo_translate(cr, -100, -188);
    drawCreature(cr, id);
    cairo_restore(cr);
}

void menuScene(cairo_t* cr, double W, double H) {
    // The landscape is measured from the bottom, so a taller picture gains sky: the horizon is 630
    // at height 960 and 806 at 1136.
    const double horizon = H - 330;
    // The sky goes on 100 units below the horizon because the first hill's crest can dip to
    // horizon + 60; a shorter sky would leave a gap there.
    skyGradient(cr, W, 0, horizon + 100, hex(0x6CC8FF), hex(0xFFE1EE));
    glow(cr, 500, 150, 160, hex(0xFFF7C2, 0.9), 0.25);
    cloud(cr, 40, 120, 1.0);
    cloud(cr, 420, 250, 0.8);
    cloud(cr, 210, 60, 0.6, 0.8);
    cloud(cr, 500, 420, 0.7, 0.85);
    cloud(cr, 30, 470, 0.55, 0.8);
    sparkles(cr, W, 20, horizon - 60, 7, 26, 0.8);
    // Emblem: the five stars on a ribbon, where a title would go.
    const double ey = H * 0.2;
    glow(cr, W / 2, ey, 190, hex(0xFFFFFF, 0.6));
    sticker(cr, [&](cairo_t* k) { pathRoundRect(k, 90, ey - 70, 460, 140, 70); }, hex(0xFF8A3D),
            ey - 70, ey + 70, {.outline = 5, .shadow = 8, .gloss = 0.45});
    strokePath(
        cr, [&](cairo_t* k) { pathRoundRect(k, 104, ey - 56, 432, 112, 56); }, hex(0xFFFFFF, 0.8),
        5);
    // Centres run from x 152 to 488 in steps of 84, so the middle star stands at 320, half the
    // width, and is 14 units larger.
    for (int i = 0; i < 5; ++i) drawStarSymbol(cr, i, 152 + i * 84, ey + 2, 78 + (i == 2 ? 14 : 0));
    // Floating stars drifting in the sky. The heart and the moon flank the tagline, which the
    // start panel sets at 40.4 % of the height from the bottom: beside it, never on it.
    const double taglineY = H * (1 - 0.404);
    // Each entry holds tile value, x, y and size. The first one names std::tuple, which fixes the
    // element type for the others.
    for (auto [v, x, y, s] : {std::tuple{1, 70.0, 330.0, 56.0},
                              {3, 560.0, 340.0, 50.0},
                              {0, 90.0, taglineY - 4, 44.0},
                              {4, 552.0, taglineY - 8, 46.0},
                              {2, 600.0, 60.0, 40.0}})
        drawStarSymbol(cr, v, x, y, s);
    hill(cr, W, horizon + 20, 40, 0.4, hex(0x9BE27A), hex(0x5DBB4A), H);
    hill(cr, W, horizon + 130, 30, 2.2, hex(0x7ED957), hex(0x3FA63C), H);
    flowers(cr, W, horizon + 150, H - 20, 11, 26);
    // Creatures further up the slope come first, so the nearer ones overlap them.
    creatureAt(cr, 5, 110, horizon + 170, 0.85);
    creatureAt(cr, 1, 230, horizon + 210, 1.0);
    creatureAt(cr, 4, 400, horizon + 205, 0.95, true);
    creatureAt(cr, 9, 530, horizon + 168, 0.8, true);
    creatureAt(cr, 3, 320, horizon + 300, 0.7);
}

// Layers a plain gradient, soft circles, stripes and sparkles, with a low strip of flowery grass
// at the bottom edge.
void hubScene(cairo_t* cr, double W, double H) {
    skyGradient(cr, W, 0, H, hex(0xFFF0CC), hex(0xFFD0E3));
    Lcg rnd(21);
    for (int i = 0; i < 16; ++i) {
        const double x = rnd.range(0, W), y = rnd.range(0, H), r = rnd.range(30, 90);
        fillPath(
            cr, [&](cairo_t* k) { pathCircle(k, x, y, r); }, hex(0xFFFFFF, rnd.range(0.12, 0.3)));
    }
    // Soft diagonal stripes for texture.
    for (int stripe = 0; - H + 90.0 * stripe < W; ++stripe) {
        // Each stripe leans right by H over the full height, so the first starts at -H for its top
        // to begin at x 0. With H 960 and W 640 there are 18 stripes, the last starting at x 570.
        const double x = -H + 90.0 * stripe;
        fillPath(
            cr,
            [&](cairo_t* k) {
                pathPolygon(k, {x, H, x + 40, H, x + 40 + H, 0, x + H, 0});
            },
            hex(0xFFFFFF, 0.12));
    }
    sparkles(cr, W, 0, H, 33, 40, 0.7);
    hill(cr, W, H - 120, 24, 1.0, hex(0xA5E887), hex(0x62C152), H);
    flowers(cr, W, H - 90, H - 14, 44, 16);
}

// One layout with two palettes: task picks warm field colours and a row of carrots, otherwise the
// grass is green with flowers. Heights derive from boardTop and ground, apart from the fixed extra
// cloud.
void arenaScene(cairo_t* cr, double W, double H, bool task) {
    // The board panel covers the bottom 660 pixels; the fighters stand just above it.
    const double boardTop = H - 660;
    // At height 960 the board starts at 300 and the ground line is 276; at 1136 they are 476 and
    // 452.
    const double ground = boardTop - 24;
    skyGradient(cr, W, 0, ground, task ? hex(0xFFB86C) : hex(0x74CFFF),
                task ? hex(0xFFE9A8) : hex(0xDFF6FF));
    glow(cr, task ? 140 : 520, ground - 170, 140, task ? hex(0xFFF3B0, 0.9) : hex(0xFFFFFF, 0.7),
         0.2);
    cloud(cr, 30, ground - 200, 0.7, 0.9);
    cloud(cr, 380, ground - 240, 0.55, 0.85);
    // The extra cloud needs headroom: boardTop is 300 at height 960, so it is left out, and 476 at
    // 1136, so it appears.
    if (boardTop > 330) cloud(cr, 180, 80, 0.8, 0.9);
    // Distant hills and trees.
    hill(cr, W, ground - 60, 30, 0.6, task ? hex(0xE8B85A) : hex(0xA8DDB0),
         task ? hex(0xD9A443) : hex(0x86C98F), ground + 10);
    // Separate seeds give the two versions different tree positions.
    Lcg rnd(task ? 5 : 6);
    for (int i = 0; i < 7; ++i) {
        // Trees stand 95 units apart and shift by at most 20 either way, so they look uneven but
        // keep their order.
        const double x = 30 + i * 95 + rnd.range(-20, 20), y = ground - 56 + rnd.range(-8, 8),
                     s = rnd.range(0.8, 1.2);
        strokePath(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, x, y + 10);
                cairo_line_to(k, x, y - 10);
            },
            hex(0x8D6E63), 7 * s);
        fillPath(
            cr,
            [&](cairo_t* k) {
                pathCircle(k, x, y - 24 * s, 20 * s);
                pathCircle(k, x - 12 * s, y - 12 * s, 14 * s);
                pathCircle(k, x + 12 * s, y - 12 * s, 14 * s);
            },
            task ? hex(0xC98B2E) : hex(0x5DB86A));
    }
    // The field the fighters stand on.
    fillVertical(
        cr, [&](cairo_t* k) { cairo_rectangle(k, 0, ground - 30, W, H - ground + 30); },
        task ? hex(0xF2C35B) : hex(0x8EDB6A), task ? hex(0xC98B2E) : hex(0x4FAE45), ground - 30,
        boardTop + 40);
    strokePath(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, 0, ground - 30);
            cairo_line_to(k, W, ground - 30);
        },
        hex(0xFFFFFF, 0.45), 4);
    // Soft dark ellipses give the ground shade for the two standing places, x 150 and 490.
    for (double x : {150.0, 490.0})
        fillPath(
            cr, [&](cairo_t* k) { pathEllipse(k, x, ground - 4, 110, 18); }, hex(0x000000, 0.08));
    if (task) {
        // Nine carrots from x 40 to 616, every second one 8 units lower so the row looks planted
        // by hand.
        for (int i = 0; i < 9; ++i)
            drawIcon(cr, "carrot", 40 + i * 72, ground - 12 + (i % 2) * 8, 34);
    } else {
        flowers(cr, W, ground - 22, ground + 6, 9, 10);
    }
    // Below the board's edge: a deep tone so no sky shows through the rounded corners.
    fillVertical(
        cr, [&](cairo_t* k) { cairo_rectangle(k, 0, boardTop + 10, W, H - boardTop); },
        task ? hex(0xA86A1E) : hex(0x3E7F3A), task ? hex(0x7A4A12) : hex(0x2E5E2B), boardTop + 10,
        H);
}

void scene(cairo_t* cr, const ArtEntry& e) {
    // The height follows the picture's own proportions, so the scale is equal in both directions:
    // 1280 x 1920 pixels give H 960 and a factor of 2. The literal 640.0 keeps the division from
    // being done in integers.
    const double W = 640, H = 640.0 * e.height / e.width;
    fitDesign(cr, e, W, H);
    // Any argument other than "menu", "hub" and "task" gives the green arena.
    if (e.arg == "menu")
        menuScene(cr, W, H);
    else if (e.arg == "hub")
        hubScene(cr, W, H);
    else
        arenaScene(cr, W, H, e.arg == "task");
}

}  // namespace

// One painter name covers all scenes; the entry's argument chooses among them.
void addScenePainters(PainterTable& t) { t["scene"] = scene; }

}  // namespace art
