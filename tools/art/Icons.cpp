// Icons: currencies, props, symbols for buttons. Each is drawn in a 100 x 100 box; drawIcon places
// it.
#include <cmath>
#include <map>

#include "Painters.h"

namespace art {

namespace {

using IconFn = void (*)(cairo_t*);

// Shared look for the icon parts: callers vary only the outline width, going down to 2.5 for small
// pieces so that the rim doesn't swamp them. Fields not set here keep the defaults of Sticker.
Sticker iconStyle(double outline = 3.5) {
    Sticker s;
    s.outline = outline;
    s.shadow = 3;
    s.gloss = 0.45;
    return s;
}

// The facets are fixed coordinates that repeat the gem's own extents: centre (50, 52) and size 84
// x 76 give x from 8 to 92 and y from 14 to 90. Those same last two numbers go to sticker as the
// top and bottom of the shape, a pairing most icons here follow. Resize the gem and the facets and
// the 14, 90 pair must move with it.
void diamond(cairo_t* cr) {
    auto gem = [](cairo_t* k) { pathDiamond(k, 50, 52, 84, 76); };
    sticker(cr, gem, hex(0x3FC8FF), 14, 90, iconStyle());
    // Facets.
    fillPath(
        cr,
        [](cairo_t* k) {
            // The left facet gets more white (0.55) than its mirror image on the right (0.25), so
            // the light seems to come from the left.
            pathPolygon(k, {26.5, 20, 50, 20, 38, 42.9});
        },
        hex(0xFFFFFF, 0.55));
    fillPath(
        cr,
        [](cairo_t* k) {
            pathPolygon(k, {50, 20, 73.5, 20, 62, 42.9});
        },
        hex(0xFFFFFF, 0.25));
    fillPath(
        cr,
        [](cairo_t* k) {
            pathPolygon(k, {8, 42.9, 92, 42.9, 50, 90});
        },
        hex(0x0066CC, 0.18));
    // Both lines go into one path with two subpaths. The colour is translucent, and a single
    // stroke covers each pixel once, so the points where the lines meet don't turn brighter as
    // they would with separate strokes.
    strokePath(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 8, 42.9);
            cairo_line_to(k, 92, 42.9);
            cairo_move_to(k, 38, 42.9);
            cairo_line_to(k, 50, 90);
            cairo_line_to(k, 62, 42.9);
        },
        hex(0xFFFFFF, 0.6), 2);
    fillPath(
        cr, [](cairo_t* k) { pathStar(k, 30, 30, 9, 2.5, 4); }, hex(0xFFFFFF));
}

void carrotShape(cairo_t* cr, Color body) {
    cairo_save(cr);
    cairo_translate(cr, 48, 56);
    cairo_rotate(cr, 0.7);
    cairo_scale(cr, 1.12, 1.12);
    // The leaves come before the root so that the root covers their lower ends. They fan out at x
    // -9, 0 and 9 with tilts -0.45, 0 and 0.45, and the middle one sits 6 units higher, at -44
    // instead of -38.
    for (int i = -1; i <= 1; ++i)
        sticker(cr, [i](cairo_t* k) { pathLeaf(k, i * 9, -38 - (i == 0 ? 6 : 0), 30, i * 0.45); },
                hex(0x53C23B), -58, -24, {.outline = 2.5, .shadow = 0, .gloss = 0.3});
    auto root = [](cairo_t* k) {
        cairo_move_to(k, -18, -26);
        cairo_curve_to(k, -12, -32, 12, -32, 18, -26);
        cairo_curve_to(k, 20, -10, 8, 22, 0, 42);
        cairo_curve_to(k, -8, 22, -20, -10, -18, -26);
        cairo_close_path(k);
    };
    sticker(cr, root, body, -30, 42, iconStyle(3.2));
    for (int i = 0; i < 3; ++i)
        strokePath(
            cr,
            [i](cairo_t* k) {
                // The three creases lie at y -14, 0 and 14. Each starts 3 units further right than
                // the one above, following the left edge as the root narrows.
                const double y = -14 + i * 14;
                cairo_move_to(k, -14 + i * 3, y);
                cairo_line_to(k, -5 + i * 3, y + 2);
            },
            darker(body, 0.35), 2.5);
    cairo_restore(cr);
}

void carrot(cairo_t* cr) { carrotShape(cr, hex(0xFF8A1F)); }
void blueCarrot(cairo_t* cr) {
    // The glow has to be painted first, or it would lie over the carrot instead of around it.
    glow(cr, 50, 52, 48, hex(0x8FE3FF, 0.7));
    carrotShape(cr, hex(0x35A7FF));
}

void stamina(cairo_t* cr) {
    // Stamina: a green heart with a lightning bolt.
    auto heart = [](cairo_t* k) { pathHeart(k, 50, 52, 86); };
    sticker(cr, heart, hex(0x4CD964), 12, 92, iconStyle());
    auto bolt = [](cairo_t* k) { pathBolt(k, 33, 24, 34, 54); };
    // The bolt is stroked before it is filled. The fill hides the inner half of the 4 unit line,
    // which leaves a dark rim about 2 units wide outside the shape. The gradient runs over the
    // bolt's own height, 24 to 24 + 54 = 78.
    strokePath(cr, bolt, hex(0x1F7A33), 4);
    fillVertical(cr, bolt, hex(0xFFFFFF), hex(0xFFF176), 24, 78);
}

void expStar(cairo_t* cr) {
    // starEmpty repeats these path numbers in grey. Change both together, or a filled star will no
    // longer cover an empty one exactly.
    sticker(
        cr, [](cairo_t* k) { pathStar(k, 50, 54, 46, 22, 5, 0, 0.4); }, hex(0xFFC61A), 8, 96,
        iconStyle());
}

// The sword is modelled point up around the origin, then turned by 45 degrees, which takes the tip
// from (0, -50) to about (85, 15) in the box. Blade, guard, grip and pommel are painted in that
// order, each overlapping the end of the one before.
void sword(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, M_PI / 4);
    sticker(
        cr,
        [](cairo_t* k) {
            pathPolygon(k, {-8, 16, -8, -38, 0, -50, 8, -38, 8, 16});
        },
        hex(0xDDE6F0), -50, 16, iconStyle(3));
    strokePath(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 0, -40);
            cairo_line_to(k, 0, 10);
        },
        hex(0xFFFFFF), 2.5);
    sticker(
        cr, [](cairo_t* k) { pathRoundRect(k, -22, 14, 44, 10, 5); }, hex(0xFFB300), 14, 24,
        iconStyle(2.5));
    sticker(
        cr, [](cairo_t* k) { pathRoundRect(k, -5, 22, 10, 22, 4); }, hex(0x8D5A3B), 22, 44,
        iconStyle(2.5));
    sticker(
        cr, [](cairo_t* k) { pathCircle(k, 0, 46, 6); }, hex(0xFFB300), 40, 52, iconStyle(2.5));
    cairo_restore(cr);
}

void swords(cairo_t* cr) {
    // Two crossed swords: battles.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, 50, 50);
        // A scale of -1 mirrors the sword, and the two translations around it make x = 50 the
        // mirror axis: x becomes 100 - x, so the tip near 85 lands near 15. The mirrored sword is
        // drawn first and ends up underneath.
        cairo_scale(cr, side, 1);
        cairo_translate(cr, -50, -50);
        sword(cr);
        cairo_restore(cr);
    }
}

void potion(cairo_t* cr) {
    // HP potion: a round red flask with a heart.
    sticker(
        cr, [](cairo_t* k) { pathRoundRect(k, 38, 8, 24, 14, 4); }, hex(0xB07A4A), 8, 22,
        iconStyle(3));
    // One outline serves three steps: the glass, the clip that holds the liquid and the highlight.
    // Editing it here keeps them aligned.
    auto flask = [](cairo_t* k) {
        cairo_move_to(k, 41, 20);
        cairo_line_to(k, 59, 20);
        cairo_line_to(k, 59, 34);
        cairo_curve_to(k, 80, 40, 88, 56, 86, 68);
        cairo_curve_to(k, 84, 86, 68, 94, 50, 94);
        cairo_curve_to(k, 32, 94, 16, 86, 14, 68);
        cairo_curve_to(k, 12, 56, 20, 40, 41, 34);
        cairo_close_path(k);
    };
    sticker(cr, flask, hex(0xE8F4FF), 20, 94, iconStyle());
    cairo_save(cr);
    // cairo_clip takes whatever the current path holds, so leftovers must be dropped before the
    // flask is added. The clip then cuts a plain rectangle starting at y = 50 to the flask's
    // shape, which gives the liquid a flat surface. A clip can only shrink, so the restore below
    // is what lets later parts draw outside it.
    cairo_new_path(cr);
    flask(cr);
    cairo_clip(cr);
    fillVertical(
        cr, [](cairo_t* k) { cairo_rectangle(k, 0, 50, 100, 50); }, hex(0xFF5C7A), hex(0xD81B60),
        50, 96);
    cairo_restore(cr);
    fillPath(
        cr, [](cairo_t* k) { pathHeart(k, 50, 70, 26); }, hex(0xFFFFFF));
    // The highlight comes last so that it lies over the liquid as well as the glass.
    gloss(cr, flask, 36, 46, 12, 9, 0.7);
}

void shield(cairo_t* cr) {
    auto s = [](cairo_t* k) {
        cairo_move_to(k, 50, 8);
        cairo_curve_to(k, 64, 16, 78, 18, 88, 18);
        cairo_curve_to(k, 88, 58, 74, 82, 50, 94);
        cairo_curve_to(k, 26, 82, 12, 58, 12, 18);
        cairo_curve_to(k, 22, 18, 36, 16, 50, 8);
        cairo_close_path(k);
    };
    sticker(cr, s, hex(0x42A5F5), 8, 94, iconStyle());
    // The gold border is a separate curve drawn inside the outline, not a scaled copy, so a change
    // to the shield's shape has to be repeated here by hand.
    strokePath(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 50, 20);
            cairo_curve_to(k, 60, 25, 70, 27, 77, 27);
            cairo_curve_to(k, 76, 56, 66, 72, 50, 82);
            cairo_curve_to(k, 34, 72, 24, 56, 23, 27);
            cairo_curve_to(k, 30, 27, 40, 25, 50, 20);
            cairo_close_path(k);
        },
        hex(0xFFE082), 4);
    fillPath(
        cr, [](cairo_t* k) { pathStar(k, 50, 52, 17, 7.5, 5, 0, 0.3); }, hex(0xFFE082));
}

void sprint(cairo_t* cr) {
    // Sprint and attack-up: a fireball with a star rushing forward.
    for (int i = 0; i < 3; ++i)
        strokePath(
            cr,
            [i](cairo_t* k) {
                // The streaks sit at y 34, 50 and 66 and start at x 6, 12 and 18. Their right ends
                // pass x = 24, where the flame begins, and the flame is painted afterwards to
                // cover them.
                cairo_move_to(k, 6 + i * 6, 34 + i * 16);
                cairo_line_to(k, 34 + i * 2, 34 + i * 16);
            },
            hex(0xFF7043, 0.85), 7);
    auto flame = [](cairo_t* k) {
        cairo_move_to(k, 24, 52);
        cairo_curve_to(k, 34, 40, 40, 22, 56, 14);
        cairo_curve_to(k, 54, 22, 58, 26, 66, 24);
        cairo_curve_to(k, 70, 20, 74, 18, 80, 12);
        cairo_curve_to(k, 80, 22, 84, 28, 88, 36);
        cairo_curve_to(k, 98, 56, 90, 84, 66, 90);
        cairo_curve_to(k, 46, 94, 30, 82, 28, 70);
        cairo_curve_to(k, 27, 64, 26, 58, 24, 52);
        cairo_close_path(k);
    };
    sticker(cr, flame, hex(0xFF6D00), 12, 92, iconStyle());
    fillVertical(
        cr, [](cairo_t* k) { pathCircle(k, 64, 62, 24); }, hex(0xFFF59D), hex(0xFFB300), 38, 86);
    // The star's vertical range is its centre plus and minus its radius, 63 - 18 = 45 and 63 + 18
    // = 81. The rim colour is given outright instead of being derived from the white base.
    // Designated initialisers must follow the order in which Sticker declares its fields.
    sticker(cr, [](cairo_t* k) { pathStar(k, 64, 63, 18, 8, 5, 0, 0.35); }, hex(0xFFFFFF), 45, 81,
            {.outline = 2.5, .shadow = 0, .gloss = 0, .rimFromBase = false, .rim = hex(0xE65100)});
}

// Drawn upright around the origin, then turned by 36 degrees to the left, so the end of the handle
// lands near (22, 11) and the tip of the bristles near (78, 89).
void brush(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, -M_PI / 5);
    sticker(
        cr, [](cairo_t* k) { pathRoundRect(k, -8, -48, 16, 50, 7); }, hex(0xA1887F), -48, 2,
        iconStyle(3));
    sticker(
        cr, [](cairo_t* k) { pathRoundRect(k, -14, 0, 28, 12, 3); }, hex(0xCFD8DC), 0, 12,
        iconStyle(2.5));
    auto bristles = [](cairo_t* k) {
        cairo_move_to(k, -16, 12);
        cairo_line_to(k, 16, 12);
        cairo_curve_to(k, 18, 28, 12, 40, 0, 48);
        cairo_curve_to(k, -12, 40, -18, 28, -16, 12);
        cairo_close_path(k);
    };
    sticker(cr, bristles, hex(0xAB47BC), 12, 48, iconStyle(3));
    // The rotation ends here because the dabs are placed in plain box coordinates. Their centres
    // step 8 across and alternate 6 up or down, a distance of 10, so neighbours of radius 5 just
    // touch.
    cairo_restore(cr);
    // Dabs of the five colours.
    for (int i = 0; i < 5; ++i)
        fillPath(
            cr, [i](cairo_t* k) { pathCircle(k, 60 + i * 8, 86 - (i % 2) * 6, 5); }, starColor(i));
}

void giftBox(cairo_t* cr) {
    sticker(
        cr, [](cairo_t* k) { pathRoundRect(k, 14, 42, 72, 50, 8); }, hex(0xFF5C8A), 42, 92,
        iconStyle());
    sticker(
        cr, [](cairo_t* k) { pathRoundRect(k, 8, 30, 84, 18, 6); }, hex(0xFF7BA3), 30, 48,
        iconStyle());
    // The ribbon starts at the lid's top edge and ends at the bottom of the box, 30 + 62 = 92, so
    // it must be painted after both. The loops follow, and the knot goes last to hide where they
    // meet.
    fillPath(
        cr, [](cairo_t* k) { cairo_rectangle(k, 43, 30, 14, 62); }, hex(0xFFD54F));
    for (int s : {-1, 1})
        sticker(
            cr, [s](cairo_t* k) { pathEllipse(k, 50 + s * 14, 22, 14, 9); }, hex(0xFFD54F), 13, 31,
            iconStyle(2.5));
    sticker(
        cr, [](cairo_t* k) { pathCircle(k, 50, 25, 7); }, hex(0xFFC107), 18, 32, iconStyle(2.5));
}

void elementGem(cairo_t* cr) {
    glow(cr, 50, 52, 48, hex(0xFFD54A, 0.6));
    sticker(
        cr,
        [](cairo_t* k) {
            pathPolygon(k, {50, 8, 86, 29, 86, 73, 50, 94, 14, 73, 14, 29});
        },
        hex(0xFFB300), 8, 94, iconStyle());
    // Same method as the bolt in stamina: the dark line first, then a fill that leaves only its
    // outer half visible. The gradient ends at 24 + 56 = 80.
    auto bolt = [](cairo_t* k) { pathBolt(k, 32, 24, 36, 56); };
    strokePath(cr, bolt, hex(0xB8420A), 4);
    fillVertical(cr, bolt, hex(0xFFFFFF), hex(0xFF7043), 24, 80);
}

void lock(cairo_t* cr) {
    // The shackle is stroked twice along the same path, 14 wide in dark and 8 wide in light, which
    // leaves a rim of 3 on each side. Both copies must stay identical. The legs end at y = 46,
    // below the body's top edge at 44, so the body painted next hides their ends.
    strokePath(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 30, 46);
            cairo_line_to(k, 30, 34);
            // With y pointing down, going from pi to 2 pi passes over the top, from (30, 34)
            // through (50, 14) to (70, 34). The arc starts where the left leg ends, so cairo adds
            // no visible joining line.
            cairo_arc(k, 50, 34, 20, M_PI, 2 * M_PI);
            cairo_line_to(k, 70, 46);
        },
        hex(0x5D6D7E), 14);
    strokePath(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 30, 46);
            cairo_line_to(k, 30, 34);
            cairo_arc(k, 50, 34, 20, M_PI, 2 * M_PI);
            cairo_line_to(k, 70, 46);
        },
        hex(0xB0BEC5), 8);
    sticker(
        cr, [](cairo_t* k) { pathRoundRect(k, 18, 44, 64, 48, 12); }, hex(0xFFC107), 44, 92,
        iconStyle());
    fillPath(
        cr,
        [](cairo_t* k) {
            pathCircle(k, 50, 62, 7);
            pathPolygon(k, {46, 64, 54, 64, 56, 80, 44, 80});
        },
        hex(0x7A4A00));
}

void key(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, -M_PI / 4);
    // Ring, shaft and both teeth form one path, so the key is painted as a single piece. The teeth
    // begin at x = 0, inside the shaft that spans -6 to 6, so no gap can open between them.
    auto shape = [](cairo_t* k) {
        pathCircle(k, 0, -24, 18);
        pathRoundRect(k, -6, -10, 12, 52, 4);
        pathRoundRect(k, 0, 20, 16, 8, 3);
        pathRoundRect(k, 0, 32, 12, 8, 3);
    };
    sticker(cr, shape, hex(0xFFC107), -42, 42, iconStyle());
    // The hole is a darker disc painted on the key, not a real opening, so the background doesn't
    // show through it.
    fillPath(
        cr, [](cairo_t* k) { pathCircle(k, 0, -26, 7); }, hex(0x9A6A00));
    cairo_restore(cr);
}

void check(cairo_t* cr) {
    auto mark = [](cairo_t* k) {
        cairo_move_to(k, 18, 52);
        cairo_line_to(k, 40, 74);
        cairo_line_to(k, 82, 28);
    };
    cairo_save(cr);
    // The mark's shadow is the same path stroked 3 units lower and as wide as the rim. The save
    // and restore keep that shift away from the mark itself.
    cairo_translate(cr, 0, 3);
    strokePath(cr, mark, hex(0x000000, 0.2), 22);
    cairo_restore(cr);
    rimmedStroke(cr, mark, hex(0x1B7F2A), hex(0xFFFFFF), 22, 13);
}

void crossMark(cairo_t* cr) {
    auto mark = [](cairo_t* k) {
        cairo_move_to(k, 24, 24);
        cairo_line_to(k, 76, 76);
        // The second move starts a new subpath. Without it the arms would be joined by a line from
        // (76, 76) to (76, 24).
        cairo_move_to(k, 76, 24);
        cairo_line_to(k, 24, 76);
    };
    rimmedStroke(cr, mark, hex(0x8E1B1B), hex(0xFFFFFF), 22, 13);
}

void plus(cairo_t* cr) {
    auto mark = [](cairo_t* k) {
        cairo_move_to(k, 50, 18);
        cairo_line_to(k, 50, 82);
        cairo_move_to(k, 18, 50);
        cairo_line_to(k, 82, 50);
    };
    rimmedStroke(cr, mark, hex(0x1B7F2A), hex(0xFFFFFF), 24, 14);
}

void gear(cairo_t* cr) {
    // A star with eight points and radii close to each other, 44 and 34, reads as a toothed wheel.
    auto g = [](cairo_t* k) { pathStar(k, 50, 50, 44, 34, 8, M_PI / 8, 0.5); };
    sticker(cr, g, hex(0x90A4AE), 6, 94, iconStyle());
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // The hub is two painted discs, dark with radius 15 and light with radius 8, which leaves a
    // dark ring 7 units wide.
    fillPath(
        cr, [](cairo_t* k) { pathCircle(k, 50, 50, 15); }, hex(0x455A64));
    fillPath(
        cr, [](cairo_t* k) { pathCircle(k, 50, 50, 8); }, hex(0xECEFF1));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Only adds to the path and paints nothing, so it can be handed to sticker as it is. music and
// musicOff share it and differ in colour and slash. The stems' right edges, x 46 and 84, fall just
// inside the note heads, which reach 47 and 85.
void noteShape(cairo_t* k) {
    pathEllipse(k, 32, 74, 15, 11);
    pathEllipse(k, 70, 66, 15, 11);
    pathPolygon(k, {40, 74, 40, 24, 84, 14, 84, 66, 78, 66, 78, 28, 46, 35, 46, 74});
}

void music(cairo_t* cr) { sticker(cr, noteShape, hex(0xFF6FAE), 14, 86, iconStyle()); }

void speakerShape(cairo_t* k) { pathPolygon(k, {12, 38, 30, 38, 52, 18, 52, 82, 30, 62, 12, 62}); }

void sound(cairo_t* cr) {
    sticker(cr, speakerShape, hex(0x4FC3F7), 18, 82, iconStyle());
    // The sound waves have radii 16 and 30 around the speaker's mouth and open 0.8 radians above
    // and below the horizontal, facing right.
    for (int i = 0; i < 2; ++i)
        strokePath(
            cr, [i](cairo_t* k) { cairo_arc(k, 52, 50, 16 + i * 14, -0.8, 0.8); }, hex(0x0277BD),
            7);
}

// Goes on top of a finished icon, so callers draw the greyed symbol first. The white line is 16
// wide and the red one 9, which leaves 3.5 units of white on each side to separate the slash from
// the symbol.
void offSlash(cairo_t* cr) {
    strokePath(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 16, 16);
            cairo_line_to(k, 84, 84);
        },
        hex(0xFFFFFF), 16);
    strokePath(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 16, 16);
            cairo_line_to(k, 84, 84);
        },
        hex(0xE53935), 9);
}

void musicOff(cairo_t* cr) {
    sticker(cr, noteShape, hex(0xB0A8B9), 14, 86, iconStyle());
    offSlash(cr);
}

void soundOff(cairo_t* cr) {
    sticker(cr, speakerShape, hex(0xB0A8B9), 18, 82, iconStyle());
    offSlash(cr);
}

void questionMark(cairo_t* cr) {
    auto q = [](cairo_t* k) {
        // The arc runs clockwise from the left, over the top, to about (58, 52) at the lower
        // right. The curve continues from that point down to (50, 62), so changing the end angle
        // also changes the hook.
        cairo_arc(k, 50, 36, 18, M_PI * 1.05, M_PI * 2.35);
        cairo_curve_to(k, 50, 52, 50, 54, 50, 62);
    };
    rimmedStroke(cr, q, hex(0x2B1433), hex(0xFFFFFF), 20, 12);
    // The dot copies the rim of the hook: radii 10 and 6 leave 4 units of dark, just as line
    // widths 20 and 12 do, (20 - 12) / 2 = 4.
    fillPath(
        cr, [](cairo_t* k) { pathCircle(k, 50, 82, 10); }, hex(0x2B1433));
    fillPath(
        cr, [](cairo_t* k) { pathCircle(k, 50, 82, 6); }, hex(0xFFFFFF));
}

void infoMark(cairo_t* cr) {
    // The rim comes from painting the symbol twice, first larger in dark, then 4 units smaller on
    // each side in white. The bar goes from 40..60 by 38..88 to 44..56 by 42..84.
    fillPath(
        cr,
        [](cairo_t* k) {
            pathCircle(k, 50, 22, 10);
            pathRoundRect(k, 40, 38, 20, 50, 8);
        },
        hex(0x2B1433));
    fillPath(
        cr,
        [](cairo_t* k) {
            pathCircle(k, 50, 22, 6);
            pathRoundRect(k, 44, 42, 12, 42, 5);
        },
        hex(0xFFFFFF));
}

void exclamation(cairo_t* cr) {
    fillPath(
        cr,
        [](cairo_t* k) {
            pathRoundRect(k, 38, 10, 24, 56, 11);
            pathCircle(k, 50, 82, 11);
        },
        hex(0x2B1433));
    fillPath(
        cr,
        [](cairo_t* k) {
            pathRoundRect(k, 43, 15, 14, 46, 7);
            pathCircle(k, 50, 82, 7);
        },
        hex(0xFFFFFF));
}

void book(cairo_t* cr) {
    // s mirrors each page about the spine at x = 50: an offset of s * 42 gives the outer edges at
    // 8 and 92. The lines of text below use the same trick.
    for (int s : {-1, 1})
        sticker(
            cr,
            [s](cairo_t* k) {
                cairo_move_to(k, 50, 26);
                cairo_curve_to(k, 50 + s * 14, 16, 50 + s * 30, 16, 50 + s * 42, 22);
                cairo_line_to(k, 50 + s * 42, 82);
                cairo_curve_to(k, 50 + s * 30, 76, 50 + s * 14, 76, 50, 86);
                cairo_close_path(k);
            },
            s < 0 ? hex(0xFFF8E1) : hex(0xFFECB3), 16, 86, iconStyle(3));
    for (int i = 0; i < 3; ++i)
        for (int s : {-1, 1})
            strokePath(
                cr,
                [i, s](cairo_t* k) {
                    cairo_move_to(k, 50 + s * 14, 38 + i * 12);
                    cairo_line_to(k, 50 + s * 34, 36 + i * 12);
                },
                hex(0xBCAAA4), 3);
    fillPath(
        cr, [](cairo_t* k) { pathStar(k, 74, 22, 10, 4, 5); }, hex(0xFFC107));
}

void chat(cairo_t* cr) {
    // Each tail is part of its bubble's path, so the two are painted as one shape. The front
    // bubble is painted second and overlaps the rear one, and its three dots at x 52, 65 and 78
    // are centred on its middle, 38 + 54 / 2 = 65.
    sticker(
        cr,
        [](cairo_t* k) {
            pathRoundRect(k, 8, 14, 60, 44, 18);
            pathPolygon(k, {20, 52, 16, 70, 36, 56});
        },
        hex(0xFFFFFF), 14, 70, iconStyle());
    sticker(
        cr,
        [](cairo_t* k) {
            pathRoundRect(k, 38, 40, 54, 40, 17);
            pathPolygon(k, {78, 74, 84, 90, 66, 78});
        },
        hex(0x81D4FA), 40, 90, iconStyle());
    for (int i = 0; i < 3; ++i)
        fillPath(
            cr, [i](cairo_t* k) { pathCircle(k, 52 + i * 13, 60, 4); }, hex(0x0277BD));
}

void pause(cairo_t* cr) {
    for (int x : {30, 58})
        sticker(
            cr, [x](cairo_t* k) { pathRoundRect(k, x, 20, 14, 60, 6); }, hex(0xFFFFFF), 20, 80,
            iconStyle(3));
}

void play(cairo_t* cr) {
    // A star with three points whose inner radius is half the outer one, 19 against 38, is a plain
    // triangle, because the inner corners fall on the middle of its sides. Another ratio would
    // bend the sides in or out.
    sticker(
        cr, [](cairo_t* k) { pathStar(k, 56, 50, 38, 19, 3, M_PI / 2, 0.35); }, hex(0xFFFFFF), 14,
        86, iconStyle(3));
}

void home(cairo_t* cr) {
    sticker(
        cr,
        [](cairo_t* k) {
            pathPolygon(k, {50, 12, 92, 48, 80, 48, 80, 88, 20, 88, 20, 48, 8, 48});
        },
        hex(0xFFFFFF), 12, 88, iconStyle(3));
    fillPath(
        cr, [](cairo_t* k) { pathRoundRect(k, 40, 58, 20, 30, 6); }, hex(0xFF8A65));
}

void restart(cairo_t* cr) {
    // The arc covers 1.8 pi, or 324 degrees, and leaves a gap near the top. The wider translucent
    // stroke below gives the white ring a border of 3. The arrow head is placed by hand over the
    // arc's start, near (63, 27), so it must move if the angle or radius does.
    strokePath(
        cr, [](cairo_t* k) { cairo_arc(k, 50, 52, 28, -M_PI * 0.35, M_PI * 1.45); },
        hex(0x2B1433, 0.35), 18);
    strokePath(
        cr, [](cairo_t* k) { cairo_arc(k, 50, 52, 28, -M_PI * 0.35, M_PI * 1.45); }, hex(0xFFFFFF),
        12);
    sticker(
        cr,
        [](cairo_t* k) {
            pathPolygon(k, {60, 8, 90, 26, 58, 44});
        },
        hex(0xFFFFFF), 8, 44, iconStyle(3));
}

void backArrow(cairo_t* cr) {
    sticker(
        cr,
        [](cairo_t* k) {
            pathPolygon(k, {10, 50, 46, 16, 46, 36, 88, 36, 88, 64, 46, 64, 46, 84});
        },
        hex(0xFFFFFF), 16, 84, iconStyle(3));
}

void share(cairo_t* cr) {
    // The links go first so that the circles cover their ends. The first std::pair fixes the
    // element type for the bare braces after it, and captures such as x = x make copies because
    // C++17 doesn't let a lambda capture a structured binding by name.
    for (auto [x, y] : {std::pair{24.0, 50.0}, {74.0, 22.0}, {74.0, 78.0}})
        strokePath(
            cr,
            [x = x, y = y](cairo_t* k) {
                cairo_move_to(k, 24, 50);
                cairo_line_to(k, x, y);
            },
            hex(0xFFFFFF), 8);
    for (auto [x, y] : {std::pair{24.0, 50.0}, {74.0, 22.0}, {74.0, 78.0}})
        sticker(
            cr, [x = x, y = y](cairo_t* k) { pathCircle(k, x, y, 14); }, hex(0xFFFFFF), y - 14,
            y + 14, iconStyle(3));
}

void cart(cairo_t* cr) {
    strokePath(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 6, 20);
            cairo_line_to(k, 20, 20);
            cairo_line_to(k, 30, 66);
            cairo_line_to(k, 80, 66);
        },
        hex(0xFFFFFF), 8);
    sticker(
        cr,
        [](cairo_t* k) {
            pathPolygon(k, {22, 30, 90, 30, 82, 58, 28, 58});
        },
        hex(0xFFFFFF), 30, 58, iconStyle(3));
    for (int x : {36, 74})
        sticker(
            cr, [x](cairo_t* k) { pathCircle(k, x, 80, 8); }, hex(0xFFFFFF), 72, 88, iconStyle(3));
}

void trophy(cairo_t* cr) {
    for (int s : {-1, 1})
        strokePath(
            cr,
            [s](cairo_t* k) {
                // cairo_arc runs towards growing angles, so each side needs its own range for the
                // handle to bulge outwards: the left goes from bottom to top through pi, the right
                // from top to bottom through 0.
                cairo_arc(k, 50 + s * 30, 36, 12, s < 0 ? M_PI * 0.5 : -M_PI * 0.5,
                          s < 0 ? M_PI * 1.5 : M_PI * 0.5);
            },
            hex(0xE0A100), 7);
    sticker(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 24, 16);
            cairo_line_to(k, 76, 16);
            cairo_curve_to(k, 76, 50, 64, 62, 50, 62);
            cairo_curve_to(k, 36, 62, 24, 50, 24, 16);
            cairo_close_path(k);
        },
        hex(0xFFC61A), 16, 62, iconStyle());
    sticker(
        cr,
        [](cairo_t* k) {
            pathRoundRect(k, 44, 60, 12, 16, 3);
            pathRoundRect(k, 30, 76, 40, 14, 5);
        },
        hex(0xFFB300), 60, 90, iconStyle(3));
    fillPath(
        cr, [](cairo_t* k) { pathStar(k, 50, 36, 11, 5, 5); }, hex(0xFFFFFF));
}

void mail(cairo_t* cr) {
    sticker(
        cr, [](cairo_t* k) { pathRoundRect(k, 10, 24, 80, 56, 10); }, hex(0xFFFFFF), 24, 80,
        iconStyle());
    strokePath(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 16, 30);
            cairo_line_to(k, 50, 56);
            cairo_line_to(k, 84, 30);
        },
        hex(0xFF7043), 5);
}

void friends(cairo_t* cr) {
    // The rear figure at x = 66 comes first and the front one at 36 overlaps it, since heads of
    // radius 18 span 48..84 and 18..54. Within a figure the head follows the body.
    for (auto [x, c] : {std::pair{66.0, 0x81D4FAu}, {36.0, 0xFFB74Du}}) {
        sticker(
            cr, [x = x](cairo_t* k) { pathEllipse(k, x, 78, 24, 18); }, hex(c), 60, 96,
            iconStyle(3));
        sticker(
            cr, [x = x](cairo_t* k) { pathCircle(k, x, 42, 18); }, hex(0xFFE0C2), 24, 60,
            iconStyle(3));
    }
}

void clock(cairo_t* cr) {
    sticker(
        cr, [](cairo_t* k) { pathCircle(k, 50, 52, 40); }, hex(0xFFFFFF), 12, 92, iconStyle());
    strokePath(
        cr, [](cairo_t* k) { pathCircle(k, 50, 52, 31); }, hex(0x4FC3F7), 5);
    strokePath(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 50, 30);
            cairo_line_to(k, 50, 52);
            cairo_line_to(k, 66, 60);
        },
        hex(0x2B1433), 6);
}

void heart(cairo_t* cr) {
    sticker(
        cr, [](cairo_t* k) { pathHeart(k, 50, 52, 86); }, hex(0xFF4B6E), 12, 92, iconStyle());
}

void star(cairo_t* cr) { expStar(cr); }

void starEmpty(cairo_t* cr) {
    sticker(
        cr, [](cairo_t* k) { pathStar(k, 50, 54, 46, 22, 5, 0, 0.4); }, hex(0xCFC6DA), 8, 96,
        iconStyle());
}

// Shared by the three crowns. The band and the beads take their tints from `gold`, so a new metal
// needs only two colours. The beads sit 2 units above the spikes of the outline, for example (50,
// 12) over (50, 14), and must follow them if the outline changes.
void crownIcon(cairo_t* cr, Color gold, Color gem) {
    auto c = [](cairo_t* k) {
        pathPolygon(k, {10, 82, 6, 26, 30, 50, 50, 14, 70, 50, 94, 26, 90, 82});
    };
    sticker(cr, c, gold, 14, 82, iconStyle());
    fillPath(
        cr, [](cairo_t* k) { pathRoundRect(k, 12, 70, 76, 10, 4); },
        withAlpha(darker(gold, 0.25), 0.7));
    fillPath(
        cr, [](cairo_t* k) { pathDiamond(k, 50, 54, 16, 18); }, gem);
    for (auto [x, y] : {std::pair{6.0, 24.0}, {50.0, 12.0}, {94.0, 24.0}})
        fillPath(
            cr, [x = x, y = y](cairo_t* k) { pathCircle(k, x, y, 6); }, lighter(gold, 0.5));
}
void crownGold(cairo_t* cr) { crownIcon(cr, hex(0xFFC61A), hex(0xE53935)); }
void crownSilver(cairo_t* cr) { crownIcon(cr, hex(0xC9D3DD), hex(0x1E88E5)); }
void crownBronze(cairo_t* cr) { crownIcon(cr, hex(0xD88B4A), hex(0x43A047)); }

void coinPile(cairo_t* cr) {
    for (int i = 0; i < 4; ++i)
        sticker(
            cr, [i](cairo_t* k) { pathEllipse(k, 50, 78 - i * 12, 34, 12); }, hex(0xFFC61A),
            66 - i * 12, 90 - i * 12, iconStyle(3));
}

void bundle(cairo_t* cr) {
    // The bundle: a gift with a bomb and a potion peeking out.
    cairo_save(cr);
    // Reuses whole icons at a smaller scale, each inside its own save and restore so that the
    // matrices don't add up. The potion's base lands at 2 + 0.55 * 94, about 54, below the lid's
    // top at 26 + 0.75 * 30 = 48.5. The gift is painted last and so hides it.
    cairo_translate(cr, 8, 2);
    cairo_scale(cr, 0.55, 0.55);
    potion(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 44, 0);
    cairo_scale(cr, 0.5, 0.5);
    sprint(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 10, 26);
    cairo_scale(cr, 0.8, 0.75);
    giftBox(cr);
    cairo_restore(cr);
}

void hand(cairo_t* cr) {
    // Tutorial pointer: a gloved hand, finger tip at the top left.
    auto glove = [](cairo_t* k) {
        cairo_move_to(k, 30, 14);
        cairo_curve_to(k, 30, 4, 44, 4, 44, 14);
        cairo_line_to(k, 44, 44);
        cairo_curve_to(k, 46, 38, 58, 38, 58, 46);
        cairo_curve_to(k, 60, 40, 72, 40, 72, 50);
        cairo_curve_to(k, 74, 44, 86, 46, 86, 56);
        cairo_line_to(k, 86, 72);
        cairo_curve_to(k, 86, 88, 74, 96, 58, 96);
        cairo_line_to(k, 48, 96);
        cairo_curve_to(k, 36, 96, 28, 88, 22, 78);
        cairo_line_to(k, 10, 58);
        cairo_curve_to(k, 6, 50, 16, 44, 22, 50);
        cairo_line_to(k, 30, 60);
        cairo_close_path(k);
    };
    sticker(
        cr, glove, hex(0xFFFFFF), 4, 96,
        {.outline = 3.5, .shadow = 4, .gloss = 0.2, .rimFromBase = false, .rim = hex(0x4A3B5C)});
    // The finger creases start just below the points where the knuckle curves of the outline meet,
    // at x 58 and 72.
    for (int x : {58, 72})
        strokePath(
            cr,
            [x](cairo_t* k) {
                cairo_move_to(k, x, 48);
                cairo_line_to(k, x, 60);
            },
            hex(0xB8AFC4), 2.5);
    fillPath(
        cr, [](cairo_t* k) { pathRoundRect(k, 40, 84, 34, 8, 4); }, hex(0xFF8A65));
}

void exclamationBadge(cairo_t* cr) {
    sticker(
        cr, [](cairo_t* k) { pathCircle(k, 50, 50, 42); }, hex(0xFF3D5A), 8, 92, iconStyle(4));
    cairo_save(cr);
    // Centres the shrunken mark on the disc: x = 50 maps to 20 + 0.6 * 50 = 50, and the mark's
    // height of 10 to 93 maps to about 24 to 76.
    cairo_translate(cr, 20, 18);
    cairo_scale(cr, 0.6, 0.62);
    exclamation(cr);
    cairo_restore(cr);
}

void upArrow(cairo_t* cr) {
    sticker(
        cr,
        [](cairo_t* k) {
            pathPolygon(k, {50, 8, 90, 50, 66, 50, 66, 92, 34, 92, 34, 50, 10, 50});
        },
        hex(0x46C94E), 8, 92, iconStyle());
}

void swap(cairo_t* cr) {
    sticker(
        cr,
        [](cairo_t* k) {
            pathPolygon(k, {8, 36, 36, 12, 36, 26, 76, 26, 76, 46, 36, 46, 36, 60});
        },
        hex(0x3EA2FF), 12, 60, iconStyle(3));
    // This arrow is the first one turned by half a circle about (50, 50), so (8, 36) becomes (92,
    // 64). Keep the two in step when changing either.
    sticker(
        cr,
        [](cairo_t* k) {
            pathPolygon(k, {92, 64, 64, 40, 64, 54, 24, 54, 24, 74, 64, 74, 64, 88});
        },
        hex(0xFF8A2A), 40, 88, iconStyle(3));
}

// Maps the names used in the manifest to drawing functions. The names must match exactly, case
// included, and some differ from the function, such as "attack" for sword. The table is built
// once, on the first call, which C++ makes safe across threads, and is only read afterwards. A new
// icon needs a function above and a row here.
const std::map<std::string, IconFn>& icons() {
    static const std::map<std::string, IconFn> table = {
        {"diamond", diamond},
        {"carrot", carrot},
        {"bluecarrot", blueCarrot},
        {"stamina", stamina},
        {"exp", expStar},
        {"attack", sword},
        {"potion", potion},
        {"shield", shield},
        {"sprint", sprint},
        {"brush", brush},
        {"gift", giftBox},
        {"element", elementGem},
        {"lock", lock},
        {"key", key},
        {"check", check},
        {"cross", crossMark},
        {"plus", plus},
        {"gear", gear},
        {"music", music},
        {"musicoff", musicOff},
        {"sound", sound},
        {"soundoff", soundOff},
        {"question", questionMark},
        {"info", infoMark},
        {"exclamation", exclamation},
        {"book", book},
        {"chat", chat},
        {"pause", pause},
        {"play", play},
        {"home", home},
        {"restart", restart},
        {"back", backArrow},
        {"share", share},
        {"cart", cart},
        {"trophy", trophy},
        {"mail", mail},
        {"friends", friends},
        {"clock", clock},
        {"heart", heart},
        {"star", star},
        {"starempty", starEmpty},
        {"crowngold", crownGold},
        {"crownsilver", crownSilver},
        {"crownbronze", crownBronze},
        {"coins", coinPile},
        {"bundle", bundle},
        {"hand", hand},
        {"newbadge", exclamationBadge},
        {"up", upArrow},
        {"swords", swords},
        {"swap", swap},
    };
    return table;
}

}  // namespace

// Draws the named icon centred on (cx, cy) in a square of side `size`, or returns false with the
// context untouched when the name is unknown. The size must be above zero, since a scale of 0 puts
// a cairo context into a lasting error state.
bool drawIcon(cairo_t* cr, const std::string& name, double cx, double cy, double size) {
    const auto& table = icons();
    const auto it = table.find(name);
    if (it == table.end()) return false;
    cairo_save(cr);
    // The move comes before the scale so that the offset stays in the caller's units. With centre
    // 64 and size 92 the origin goes to 18 and the scale is 0.92, so the box centre 50 lands on 18
    // + 46 = 64.
    cairo_translate(cr, cx - size / 2, cy - size / 2);
    cairo_scale(cr, size / 100, size / 100);
    it->second(cr);
    cairo_restore(cr);
    return true;
}

void addIconPainters(PainterTable& t) {
    // "icon NAME": the icon filling the picture with a small margin for its shadow.
    t["icon"] = [](cairo_t* cr, const ArtEntry& e) {
        // The shorter side sets the size, so the icon stays square in an oblong picture. For 100 x
        // 80 it is 73.6, and the centre is raised by about 1.5, which leaves some 1.7 pixels above
        // and 4.7 below.
        const double size = std::min(e.width, e.height) * 0.92;
        // An unknown name is only reported, with its manifest line; the painter returns nothing,
        // and no icon is drawn. The whole argument is the key, so extra words after the name make
        // the lookup fail.
        if (!drawIcon(cr, e.arg, e.width / 2.0, e.height / 2.0 - size * 0.02, size))
            std::fprintf(stderr, "zorb_art: line %d: unknown icon '%s'\n", e.line, e.arg.c_str());
    };
}

}  // namespace art
