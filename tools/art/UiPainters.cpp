// Interface pieces: buttons, panel frames, banners, bars, badges, cards, slots, wheels and tutorial
// parts.
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "Painters.h"

namespace art {

namespace {

// Splits a painter argument at whitespace; repeated spaces yield no empty words. An empty argument
// gives an empty list, so callers check the size before they index.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Colour words for painter arguments. An unknown or empty name gives green instead of an error, so
// a misspelt colour shows up only in the picture.
Color namedColor(const std::string& name) {
    static const std::map<std::string, uint32_t> table = {
        {"green", 0x46C94E},  {"yellow", 0xFFBF1F}, {"red", 0xFF5050},  {"blue", 0x3EA2FF},
        {"orange", 0xFF8A2A}, {"purple", 0x9C6BFF}, {"pink", 0xFF6FAE}, {"grey", 0xA8A2B4},
        {"teal", 0x26C6B0},   {"white", 0xFFFFFF},  {"gold", 0xFFC61A}, {"silver", 0xC9D3DD},
        {"bronze", 0xD88B4A}, {"cream", 0xFFF4DC},
    };
    const auto it = table.find(name);
    return hex(it == table.end() ? 0x46C94E : it->second);
}

// The argument reads colour, icon, "left", for example "green play left"; each later word is
// optional. Drawn in pixels instead of a design box, so wide buttons don't get stretched corners.
void button(cairo_t* cr, const ArtEntry& e) {
    const auto w = words(e.arg);
    const Color c = namedColor(w.empty() ? "green" : w[0]);
    const double W = e.width, H = e.height;
    // The inset leaves room at the sides for the outline and extra room below for the lip.
    drawButtonBase(cr, 3, 3, W - 6, H - 8, c);
    if (w.size() > 1) {
        // With "left" the icon is centred 0.52 H from the left edge. At height 100 it covers x 21
        // to 83, which leaves the rest of a wide button free.
        const bool left = w.size() > 2 && w[2] == "left";
        const double size = H * 0.62;
        drawIcon(cr, w[1], left ? H * 0.52 : W / 2, H * 0.46, size);
    }
}

// Takes a colour word, blue by default, and an optional icon name.
void roundButton(cairo_t* cr, const ArtEntry& e) {
    const auto w = words(e.arg);
    const Color c = namedColor(w.empty() ? "blue" : w[0]);
    fitDesign(cr, e, 100, 100);
    // The centre is at y 48, not 50, so the disc ends at y 92 and the shadow still fits below it.
    auto disc = [](cairo_t* k) { pathCircle(k, 50, 48, 44); };
    sticker(cr, disc, c, 4, 92, {.outline = 3.5, .shadow = 4, .gloss = 0.0});
    strokePath(
        cr, [](cairo_t* k) { pathCircle(k, 50, 48, 38); }, hex(0xFFFFFF, 0.7), 3);
    // The sticker's own gloss is set to 0 and the shine is added here, so it lies over the white
    // ring too. The icon comes after it and stays clear.
    gloss(cr, disc, 50, 24, 30, 16, 0.5);
    if (w.size() > 1) drawIcon(cr, w[1], 50, 48, 54);
}

void startButton(cairo_t* cr, const ArtEntry& e) {
    // The big start button: a glossy green pill with a play mark and stars.
    fitDesign(cr, e, 300, 120);
    drawButtonBase(cr, 8, 8, 284, 100, hex(0x3FCB4A));
    drawIcon(cr, "play", 150, 56, 70);
    // The lambda copies x, y and r under their own names because lambdas could not capture
    // structured bindings directly before C++20.
    for (auto [x, y, r] : {std::tuple{40.0, 30.0, 12.0}, {262.0, 84.0, 10.0}, {250.0, 26.0, 7.0}})
        fillPath(
            cr, [&, x = x, y = y, r = r](cairo_t* k) { pathStar(k, x, y, r, r * 0.4, 5); },
            hex(0xFFF59D));
}

// The first word picks the kind and the second, for rows and frames, a colour. Everything is
// measured in pixels, so one painter serves any panel size.
void panel(cairo_t* cr, const ArtEntry& e) {
    const auto w = words(e.arg);
    // Only "inner", "row" and "divider" are tested below; "big" and any other word end in the
    // framed panel.
    const std::string kind = w.empty() ? "big" : w[0];
    const double W = e.width, H = e.height;
    if (kind == "inner") {
        // The corner radius is 12 % of the shorter side, so long narrow boxes keep moderate
        // corners.
        auto box = [&](cairo_t* k) { pathRoundRect(k, 3, 3, W - 6, H - 6, std::min(W, H) * 0.12); };
        fillVertical(cr, box, hex(0xFFF1D0), hex(0xFFE4B0), 0, H);
        strokePath(cr, box, hex(0xE0B070), 3);
    } else if (kind == "row") {
        // The box ends at H - 5, which leaves space for the shadow of 3.
        auto box = [&](cairo_t* k) { pathRoundRect(k, 3, 3, W - 6, H - 8, (H - 8) * 0.3); };
        sticker(cr, box, w.size() > 1 ? namedColor(w[1]) : hex(0xFFF7E6), 3, H - 5,
                {.outline = 2.5,
                 .shadow = 3,
                 .gloss = 0.15,
                 .rimFromBase = false,
                 .rim = hex(0xD7A868)});
    } else if (kind == "divider") {
        // A radius of half the height gives the line fully round ends.
        fillVertical(
            cr, [&](cairo_t* k) { pathRoundRect(k, 0, 0, W, H, H / 2); }, hex(0xE8C58E),
            hex(0xD4A35E), 0, H);
    } else {
        // The second word colours the rim only; the filling stays cream.
        const Color rim = w.size() > 1 ? namedColor(w[1]) : hex(0xFF9E3D);
        drawPanelFrame(cr, 0, 0, W, H, rim, hex(0xFFF8E8));
    }
}

void banner(cairo_t* cr, const ArtEntry& e) {
    // A title ribbon; panels put their own title text or icon on it.
    const auto w = words(e.arg);
    // The first word is the ribbon's colour, red by default, and the second an optional icon.
    const Color c = namedColor(w.empty() ? "red" : w[0]);
    fitDesign(cr, e, 300, 84);
    for (int s : {-1, 1}) {
        auto tail = [s](cairo_t* k) {
            // The sign s mirrors the tail. On the left it starts at x 42 and ends at 2 with a
            // notch at 14; on the right the values are 258, 298 and 286. The band drawn next
            // covers x 40 to 260 and so hides the inner ends.
            const double x = 150 + s * 108;
            pathPolygon(k, {x, 26, x + s * 40, 26, x + s * 28, 46, x + s * 40, 66, x, 66});
        };
        sticker(cr, tail, darker(c, 0.2), 26, 66, {.outline = 3, .shadow = 3, .gloss = 0});
    }
    auto band = [](cairo_t* k) {
        // The lower edge is the upper one moved down by 48, so the arched ribbon has the same
        // height everywhere.
        cairo_move_to(k, 40, 14);
        cairo_curve_to(k, 110, 4, 190, 4, 260, 14);
        cairo_line_to(k, 260, 62);
        cairo_curve_to(k, 190, 52, 110, 52, 40, 62);
        cairo_close_path(k);
    };
    sticker(cr, band, c, 6, 62, {.outline = 3, .shadow = 3, .gloss = 0.4});
    strokePath(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 48, 19);
            cairo_curve_to(k, 110, 10, 190, 10, 252, 19);
        },
        hex(0xFFFFFF, 0.55), 2.5);
    if (w.size() > 1) drawIcon(cr, w[1], 150, 34, 44);
}

// Draws either half of a progress bar: "back" gives the dark track, any other first word the
// coloured filling.
void bar(cairo_t* cr, const ArtEntry& e) {
    const auto w = words(e.arg);
    const double W = e.width, H = e.height;
    // Track and filling use the same outline, so two pictures of equal size fit over each other.
    auto box = [&](cairo_t* k) { pathRoundRect(k, 2, 2, W - 4, H - 4, (H - 4) / 2); };
    if (!w.empty() && w[0] == "back") {
        fillVertical(cr, box, hex(0x4A3454), hex(0x6A5276), 0, H);
        strokePath(cr, box, hex(0xFFFFFF, 0.95), 2.5);
    } else {
        // The colour is the second word, as in "fill yellow". A single word such as "red" counts
        // as the kind, and the bar is then green.
        const Color c = namedColor(w.size() > 1 ? w[1] : "green");
        fillVertical(cr, box, lighter(c, 0.45), darker(c, 0.1), 0, H);
        fillPath(
            cr, [&](cairo_t* k) { pathRoundRect(k, 6, 4, W - 12, (H - 8) * 0.38, (H - 8) * 0.19); },
            hex(0xFFFFFF, 0.45));
        // Stripes so a growing bar reads as motion.
        cairo_save(cr);
        // Without a fresh path, leftovers could join the clip, and without the clip the slanted
        // stripes would run past the round ends.
        cairo_new_path(cr);
        box(cr);
        cairo_clip(cr);
        for (int stripe = 0; - H + H * 1.2 * stripe < W; ++stripe) {
            // Stripes are 0.4 H wide and repeat every 1.2 H, so a third of the bar is tinted. With
            // H 20 they start at x -20, 4, 28 and so on; beginning left of the bar fills its
            // corner as well.
            const double x = -H + H * 1.2 * stripe;
            fillPath(
                cr,
                [&](cairo_t* k) {
                    pathPolygon(k, {x, H, x + H * 0.4, 0, x + H * 0.8, 0, x + H * 0.4, H});
                },
                hex(0xFFFFFF, 0.14));
        }
        // Removes the clip along with the saved state, so nothing drawn later is cut to this bar.
        cairo_restore(cr);
    }
}

void rarityCard(cairo_t* cr, const ArtEntry& e) {
    // Card frame by rarity: one, two or three stars on a bronze, silver or gold rim.
    fitDesign(cr, e, 180, 236);
    // Every word other than "gold" and "silver" counts as the lowest tier, with one star.
    const int tier = e.arg == "gold" ? 3 : e.arg == "silver" ? 2 : 1;
    // The rim takes its colour by name, independently of the tier: "bronze" is in the table, while
    // an unknown word would give one star on a green rim.
    const Color rim = namedColor(e.arg);
    auto outer = [](cairo_t* k) { pathRoundRect(k, 5, 5, 170, 224, 24); };
    sticker(cr, outer, rim, 5, 229, {.outline = 3, .shadow = 4, .gloss = 0.3});
    auto inner = [](cairo_t* k) { pathRoundRect(k, 17, 17, 146, 176, 16); };
    const Color bg = tier == 3 ? hex(0xFFF3C4) : tier == 2 ? hex(0xEAF2FA) : hex(0xFBE7D6);
    fillVertical(cr, inner, lighter(bg, 0.5), bg, 17, 193);
    strokePath(cr, inner, darker(rim, 0.25), 3);
    glow(cr, 90, 100, 70, hex(0xFFFFFF, 0.7));
    for (int i = 0; i < tier; ++i) {
        // Centres the row of stars on x 90: one star at 90, two at 75 and 105, three at 60, 90 and
        // 120. The division by 2.0 matters, because in integers the pair would be off centre.
        const double x = 90 + (i - (tier - 1) / 2.0) * 30;
        sticker(cr, [x](cairo_t* k) { pathStar(k, x, 212, 13, 6, 5, 0, 0.3); }, hex(0xFFD21F), 199,
                225, {.outline = 2, .shadow = 1.5, .gloss = 0.4});
    }
    // The two gems sit on the upper corners of the inner window, and their colour follows the
    // tier.
    for (auto [x, y] : {std::pair{17.0, 17.0}, {163.0, 17.0}})
        sticker(cr, [x = x, y = y](cairo_t* k) { pathDiamond(k, x, y, 18, 18); },
                tier == 3   ? hex(0xFF4FA0)
                : tier == 2 ? hex(0x42A5F5)
                            : hex(0x66BB6A),
                y - 9, y + 9, {.outline = 2, .shadow = 0, .gloss = 0.5});
}

void cardCover(cairo_t* cr, const ArtEntry& e) {
    // Face-down card for monsters not met yet.
    fitDesign(cr, e, 180, 236);
    // The same outline as the card frame in rarityCard, so a covered and an open card have equal
    // edges.
    auto outer = [](cairo_t* k) { pathRoundRect(k, 5, 5, 170, 224, 24); };
    sticker(cr, outer, hex(0x7E57C2), 5, 229, {.outline = 3, .shadow = 4, .gloss = 0.25});
    cairo_save(cr);
    // The clip must consist of the card outline alone, so any earlier path is dropped first.
    cairo_new_path(cr);
    outer(cr);
    cairo_clip(cr);
    // Each line runs 236 units to the right on its way down, so the first ones start left of the
    // card, at x -144, to fill the lower left corner. The clip cuts off what sticks out.
    for (int i = -6; i < 12; ++i)
        strokePath(
            cr,
            [i](cairo_t* k) {
                cairo_move_to(k, i * 24, 0);
                cairo_line_to(k, i * 24 + 236, 236);
            },
            hex(0xFFFFFF, 0.08), 8);
    cairo_restore(cr);
    drawIcon(cr, "question", 90, 112, 96);
}

// Only "on" lights the lamp. The glow goes under the bulb, so it shows as a halo around it.
void lamp(cairo_t* cr, const ArtEntry& e) {
    fitDesign(cr, e, 40, 40);
    const bool on = e.arg == "on";
    if (on) glow(cr, 20, 20, 20, hex(0xFFF176, 0.9));
    sticker(cr, [](cairo_t* k) { pathCircle(k, 20, 20, 11); }, on ? hex(0xFFEB3B) : hex(0xE0A14A),
            9, 31, {.outline = 2, .shadow = 1.5, .gloss = 0.6});
}

void badge(cairo_t* cr, const ArtEntry& e) {
    // Only the count bubble uses the pixel size, so it can grow wide without distortion; the other
    // two badges scale a fixed design.
    const double W = e.width, H = e.height;
    if (e.arg == "new") {
        fitDesign(cr, e, 100, 100);
        drawIcon(cr, "newbadge", 50, 50, 96);
    } else if (e.arg == "free") {
        // A green tag with a gift: free.
        fitDesign(cr, e, 120, 60);
        sticker(cr,
                [](cairo_t* k) {
                    // The tag has five corners with its tip at (4, 30); the white dot near the tip
                    // becomes the string hole.
                    pathPolygon(k, {4, 30, 22, 6, 114, 6, 114, 54, 22, 54});
                },
                hex(0x43C85B), 6, 54, {.outline = 3, .shadow = 2, .gloss = 0.4});
        fillPath(
            cr, [](cairo_t* k) { pathCircle(k, 20, 30, 5); }, hex(0xFFFFFF));
        drawIcon(cr, "gift", 70, 30, 42);
    } else {  // count bubble
        // The radius is half the pill's height, so the ends stay round at any width. No number is
        // drawn: the picture is just the bubble.
        auto pill = [&](cairo_t* k) { pathRoundRect(k, 2, 2, W - 4, H - 5, (H - 5) / 2); };
        sticker(cr, pill, hex(0xFF3D5A), 2, H - 3, {.outline = 2.5, .shadow = 2, .gloss = 0.4});
    }
}

void slot(cairo_t* cr, const ArtEntry& e) {
    // Pet team slot: open (empty, plus), can be opened (key), locked (padlock), or holding a
    // pet (a soft pink stage for the pet's picture, no symbol).
    fitDesign(cr, e, 130, 130);
    // The two flags and the direct comparisons below together tell four states apart; "open" has
    // no flag because blue is the colour left over.
    const bool locked = e.arg == "locked";
    const bool filled = e.arg == "filled";
    auto box = [](cairo_t* k) { pathRoundRect(k, 6, 6, 118, 114, 26); };
    sticker(cr, box,
            locked                ? hex(0xB8B0C4)
            : e.arg == "openable" ? hex(0xFFD54F)
            : filled              ? hex(0xFFC2DA)
                                  : hex(0x9BD8FF),
            6, 120, {.outline = 3, .shadow = 4, .gloss = 0.35});
    strokePath(
        cr, [](cairo_t* k) { pathRoundRect(k, 16, 16, 98, 94, 18); }, hex(0xFFFFFF, 0.8), 3);
    // A filled slot ends here, before the symbol, so that nothing lies behind or over the pet.
    if (filled) {
        // A little spotlight on the floor where the pet stands.
        fillPath(
            cr, [](cairo_t* k) { pathEllipse(k, 65, 96, 38, 10); }, hex(0xFFFFFF, 0.55));
        return;
    }
    // Plus for "open", padlock for "locked", and a key for whatever is left, which is meant for
    // "openable".
    drawIcon(cr, e.arg == "open" ? "plus" : locked ? "lock" : "key", 65, 62, 62);
}

void itemFrame(cairo_t* cr, const ArtEntry& e) {
    // Props-shop item frame; the selected one glows and carries a tick.
    fitDesign(cr, e, 140, 160);
    const bool selected = e.arg == "selected";
    // The glow comes before the box, so only its outer part remains visible around the frame.
    if (selected) glow(cr, 70, 80, 80, hex(0xFFF176, 0.8));
    auto box = [](cairo_t* k) { pathRoundRect(k, 8, 8, 124, 144, 24); };
    sticker(cr, box, selected ? hex(0xFFE27A) : hex(0xFFF6E3), 8, 152,
            {.outline = 3,
             .shadow = 4,
             .gloss = 0.3,
             .rimFromBase = false,
             .rim = selected ? hex(0xE08A00) : hex(0xD7A868)});
    // The window takes up the upper part, y 18 to 114; the strip below it, down to 152, stays
    // plain.
    fillVertical(
        cr, [](cairo_t* k) { pathRoundRect(k, 18, 18, 104, 96, 18); }, hex(0xFFFFFF, 0.9),
        hex(0xFFF1D6, 0.9), 18, 114);
    // Centred on (118, 22), the tick overlaps the upper right corner of the window and is
    // therefore drawn after it.
    if (selected) drawIcon(cr, "check", 118, 22, 40);
}

// Three looks: "claimed" is a round stamp with no cell behind it, "special" a golden cell with a
// star, and any other word the plain cream cell.
void signCell(cairo_t* cr, const ArtEntry& e) {
    fitDesign(cr, e, 84, 84);
    if (e.arg == "claimed") {
        // A golden round stamp over the day.
        sticker(cr, [](cairo_t* k) { pathCircle(k, 42, 42, 36); }, hex(0xFFC61A), 6, 78,
                {.outline = 3, .shadow = 2, .gloss = 0.45});
        strokePath(
            cr, [](cairo_t* k) { pathCircle(k, 42, 42, 29); }, hex(0xFFFFFF, 0.8), 2.5);
        drawIcon(cr, "check", 42, 42, 40);
    } else if (e.arg == "special") {
        sticker(cr, [](cairo_t* k) { pathRoundRect(k, 4, 4, 76, 76, 16); }, hex(0xFFD54F), 4, 80,
                {.outline = 3, .shadow = 2, .gloss = 0.35});
        fillPath(
            cr, [](cairo_t* k) { pathStar(k, 70, 14, 9, 4, 5); }, hex(0xFFFFFF));
    } else {
        sticker(cr, [](cairo_t* k) { pathRoundRect(k, 4, 4, 76, 76, 16); }, hex(0xFFF6E3), 4, 80,
                {.outline = 2.5,
                 .shadow = 2,
                 .gloss = 0.2,
                 .rimFromBase = false,
                 .rim = hex(0xD7A868)});
    }
}

void lightRays(cairo_t* cr, const ArtEntry& e) {
    // Rotating light behind rewards: soft rays around a warm glow.
    fitDesign(cr, e, 256, 256);
    // The glow lies below the rays and hides the place where their tips meet.
    glow(cr, 128, 128, 128, hex(0xFFF3B0, 0.9), 0.1);
    cairo_save(cr);
    cairo_translate(cr, 128, 128);
    for (int i = 0; i < 12; ++i) {
        // The rotation adds up from ray to ray: twelve steps of 30 degrees make one full turn, so
        // each ray can be drawn pointing straight up.
        cairo_rotate(cr, M_PI / 6);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 10, 0, 0, 126);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.85);
        // Opacity falls from 0.85 near the middle to 0 at radius 126, which is where the rays end,
        // so their outer edge isn't visible.
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -18, -126);
        cairo_line_to(cr, 18, -126);
        cairo_close_path(cr);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // cairo_set_source holds its own reference, so this gives up only the one from creation.
        // Without it each ray would leak a pattern.
        cairo_pattern_destroy(g);
    }
    // Restoring brings back the origin and angle from before the loop.
    cairo_restore(cr);
}

// Sized in pixels: the box stretches with the picture, while the margins and the space kept for
// the tail stay fixed.
void speechBubble(cairo_t* cr, const ArtEntry& e) {
    const double W = e.width, H = e.height;
    auto b = [&](cairo_t* k) {
        // The box ends at H - 24 and the tail begins at H - 30, so the two overlap by 6 pixels and
        // read as one shape.
        pathRoundRect(k, 6, 6, W - 12, H - 30, 28);
        pathPolygon(k, {W * 0.16, H - 30, W * 0.12, H - 4, W * 0.26, H - 30});
    };
    sticker(
        cr, b, hex(0xFFFFFF), 6, H - 4,
        {.outline = 3.5, .shadow = 4, .gloss = 0.0, .rimFromBase = false, .rim = hex(0x7E57C2)});
    // The thin inner line follows the box only and leaves out the tail.
    strokePath(
        cr, [&](cairo_t* k) { pathRoundRect(k, 16, 16, W - 32, H - 50, 20); }, hex(0xE1D5F5), 2.5);
}

void corner(cairo_t* cr, const ArtEntry& e) {
    // Tutorial window corner, drawn for the top-left corner; the game flips it for the others.
    fitDesign(cr, e, 60, 60);
    // An open path of two arms joined by a small curve. It isn't closed, so the stroke gives an L
    // and no diagonal.
    auto l = [](cairo_t* k) {
        cairo_move_to(k, 8, 54);
        cairo_line_to(k, 8, 16);
        cairo_curve_to(k, 8, 11, 11, 8, 16, 8);
        cairo_line_to(k, 54, 8);
    };
    rimmedStroke(cr, l, hex(0xFF9800), hex(0xFFEB3B), 12, 6);
    fillPath(
        cr, [](cairo_t* k) { pathStar(k, 10, 10, 9, 4, 4); }, hex(0xFFFFFF));
}

void tapHint(cairo_t* cr, const ArtEntry& e) {
    fitDesign(cr, e, 100, 100);
    // Rings of radius 16, 30 and 44 become thinner (5, 4, 3) and fainter (0.9, 0.65, 0.4)
    // outwards, like a spreading ripple.
    for (int i = 0; i < 3; ++i)
        strokePath(
            cr, [i](cairo_t* k) { pathCircle(k, 50, 50, 16 + i * 14); },
            hex(0xFFFFFF, 0.9 - i * 0.25), 5 - i);
    fillPath(
        cr, [](cairo_t* k) { pathCircle(k, 50, 50, 10); }, hex(0xFFEB3B, 0.95));
}

void wheel(cairo_t* cr, const ArtEntry& e) {
    // Multiplier wheel of the task game: ten segments in alternating colours around a hub.
    fitDesign(cr, e, 500, 500);
    // An empty argument means ten segments. Text that isn't a number reads as 0 and is raised to
    // 2; "multipliers" does so as well, but that branch uses its own table and never reads n.
    const int n = e.arg.empty() ? 10 : std::max(2, std::atoi(e.arg.c_str()));
    sticker(cr, [](cairo_t* k) { pathCircle(k, 250, 250, 240); }, hex(0xFF9E3D), 10, 490,
            {.outline = 4, .shadow = 6, .gloss = 0.2});
    const uint32_t colours[] = {0xFFF3C4, 0xFFB3C8, 0xBDE7FF, 0xC8F2B8, 0xE1D0FF};
    // Fills one wedge between two angles and draws a white spoke at its starting edge only. The
    // next wedge supplies the other edge, so in a full circle each border gets one spoke.
    auto segment = [&](double a0, double a1, uint32_t colour) {
        fillPath(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, 250, 250);
                // Cairo's y axis points down, so growing angles run clockwise on the picture; the
                // arc also adds the straight line from the centre to its start.
                cairo_arc(k, 250, 250, 212, a0, a1);
                cairo_close_path(k);
            },
            hex(colour));
        strokePath(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, 250, 250);
                cairo_line_to(k, 250 + std::cos(a0) * 212, 250 + std::sin(a0) * 212);
            },
            hex(0xFFFFFF), 4);
    };
    if (e.arg == "multipliers") {
        // The task game's segments as the game turns them: degrees clockwise from the top, each
        // multiplier in its own colour (two shades, so neighbours of one multiplier part), the
        // rare x5 hot pink.
        struct Piece {
            // Bounds are whole degrees, clockwise with 0 at the top, and each piece runs from the
            // smaller to the larger.
            int from, to;
            uint32_t colour;
        };
        // The ten pieces cover the circle exactly once, 24 or 48 degrees each, 360 in total. The
        // list starts at 240, but only the angles decide where a piece lies. Changing a bound
        // means changing its neighbour too, or a gap or overlap appears.
        const Piece pieces[] = {{240, 288, 0xFFF3C4}, {288, 312, 0xFFE29A}, {312, 360, 0xFFF3C4},
                                {0, 24, 0xFFE29A},    {24, 48, 0x9FD8FF},   {48, 96, 0xC9ECFF},
                                {96, 144, 0xB5EBA0},  {144, 168, 0xD6F5C8}, {168, 216, 0xB5EBA0},
                                {216, 240, 0xFF6F9E}};
        // Cairo measures from the positive x axis, so 90 is subtracted to put 0 at the top: the
        // piece from 0 to 24 is drawn from -90 to -66 degrees.
        for (const Piece& s : pieces)
            segment((s.from - 90) * M_PI / 180, (s.to - 90) * M_PI / 180, s.colour);
    } else {
        for (int i = 0; i < n; ++i) {
            // Shifts the start back by half a segment so that segment 0 is centred on the top.
            // With ten segments it runs from -108 to -72 degrees.
            const double a0 = -M_PI / 2 - M_PI / n + i * 2 * M_PI / n;
            // The five colours repeat in order, so with ten segments those facing each other
            // match.
            segment(a0, a0 + 2 * M_PI / n, colours[i % 5]);
        }
    }
    // The white ring hides the outer ends of the wedges and spokes.
    strokePath(
        cr, [](cairo_t* k) { pathCircle(k, 250, 250, 212); }, hex(0xFFFFFF), 6);
    // Twenty lights, 18 degrees apart, sit at radius 226, midway on the orange rim between 212 and
    // 240. The even number lets the two colours alternate all the way round.
    for (int i = 0; i < 20; ++i) {
        const double a = i * M_PI / 10;
        fillPath(
            cr,
            [&](cairo_t* k) { pathCircle(k, 250 + std::cos(a) * 226, 250 + std::sin(a) * 226, 6); },
            i % 2 ? hex(0xFFF59D) : hex(0xFFFFFF));
    }
    // The hub comes last, to cover the point where the spokes meet.
    sticker(cr, [](cairo_t* k) { pathCircle(k, 250, 250, 52); }, hex(0xFFC61A), 198, 302,
            {.outline = 3, .shadow = 3, .gloss = 0.5});
    fillPath(
        cr, [](cairo_t* k) { pathStar(k, 250, 252, 28, 12, 5, 0, 0.3); }, hex(0xFFFFFF));
}

void luckyBoard(cairo_t* cr, const ArtEntry& e) {
    // The lucky wheel's board: a ruby square in a gold frame, sun rays from the middle where
    // the prize shows, and a groove for the ring of prize slots.
    fitDesign(cr, e, 600, 600);
    auto outer = [](cairo_t* k) { pathRoundRect(k, 8, 8, 584, 584, 56); };
    sticker(cr, outer, hex(0xFFC23D), 8, 592, {.outline = 5, .shadow = 6, .gloss = 0.25});
    // Used as fill, clip and outline, so rays and border follow the same edge.
    auto inner = [](cairo_t* k) { pathRoundRect(k, 40, 40, 520, 520, 36); };
    fillVertical(cr, inner, hex(0xE8345A), hex(0x9C1446), 40, 560);
    cairo_save(cr);
    inner(cr);
    cairo_clip(cr);
    // Steps of two leave every second 15-degree sector empty, which gives twelve rays. Their reach
    // of 420 is more than the 368 from the centre to a corner of the inner square, so the clip,
    // not the ray's end, forms the edge.
    for (int i = 0; i < 24; i += 2) {
        const double a0 = i * M_PI / 12, a1 = (i + 1) * M_PI / 12;
        fillPath(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, 300, 300);
                cairo_line_to(k, 300 + std::cos(a0) * 420, 300 + std::sin(a0) * 420);
                cairo_line_to(k, 300 + std::cos(a1) * 420, 300 + std::sin(a1) * 420);
                cairo_close_path(k);
            },
            hex(0xFFFFFF, 0.09));
    }
    glow(cr, 300, 300, 150, hex(0xFFE27A, 0.55));
    // Ends the clip, so the outline stroked next keeps its full width instead of losing its outer
    // half.
    cairo_restore(cr);
    strokePath(cr, inner, hex(0x7A0E36), 5);
    // The ring of prize slots runs round a raised middle, where the prize shows.
    auto middle = [](cairo_t* k) { pathRoundRect(k, 150, 150, 300, 300, 28); };
    // Leaves a groove 110 units wide, from 40 to 150 on each side, for the slots. The tint is
    // translucent so the rays stay faintly visible.
    fillPath(cr, middle, hex(0x7A0E36, 0.35));
    strokePath(cr, middle, hex(0xFFD76A, 0.8), 4);
}

void wheelPointer(cairo_t* cr, const ArtEntry& e) {
    fitDesign(cr, e, 80, 120);
    auto p = [](cairo_t* k) {
        // Starts at the lower tip (40, 116), goes up the left side, round the top and back to the
        // tip through the closing line.
        cairo_move_to(k, 40, 116);
        cairo_line_to(k, 12, 46);
        // From 0.86 pi to 2.14 pi is a little more than the upper half circle, so the round head
        // turns smoothly into the point.
        cairo_arc(k, 40, 40, 30, M_PI * 0.86, M_PI * 2.14);
        cairo_close_path(k);
    };
    sticker(cr, p, hex(0xFF4B5C), 10, 116, {.outline = 3.5, .shadow = 4, .gloss = 0.45});
    fillPath(
        cr, [](cairo_t* k) { pathCircle(k, 40, 40, 11); }, hex(0xFFFFFF));
}

// Works in pixels, so the border and corners keep their form however wide the field is.
void inputField(cairo_t* cr, const ArtEntry& e) {
    const double W = e.width, H = e.height;
    auto box = [&](cairo_t* k) { pathRoundRect(k, 3, 3, W - 6, H - 6, (H - 6) * 0.3); };
    fillVertical(cr, box, hex(0xF3ECE2), hex(0xFFFFFF), 0, H);
    strokePath(cr, box, hex(0xC9A36B), 3);
    // A faint dark line under the upper edge makes the field look sunk in.
    strokePath(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, 14, 8);
            cairo_line_to(k, W - 14, 8);
        },
        hex(0x000000, 0.08), 4);
}

void selectFrame(cairo_t* cr, const ArtEntry& e) {
    fitDesign(cr, e, 124, 124);
    // Laid down first, so the two-coloured border stays crisp on top of the halo.
    glow(cr, 62, 62, 62, hex(0xFFF176, 0.5));
    rimmedStroke(
        cr, [](cairo_t* k) { pathRoundRect(k, 8, 8, 108, 108, 22); }, hex(0xFF9800), hex(0xFFEB3B),
        9, 4);
}

void ringFrame(cairo_t* cr, const ArtEntry& e) {
    // Round frame for heads and avatars.
    fitDesign(cr, e, 100, 100);
    // The whole argument is one colour name; without one the ring is gold.
    const Color c = namedColor(e.arg.empty() ? "gold" : e.arg);
    // With the even-odd rule the inner circle cuts a hole in the outer one, which keeps the middle
    // clear for the head.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    sticker(cr,
            [](cairo_t* k) {
                pathCircle(k, 50, 50, 47);
                pathCircle(k, 50, 50, 39);
            },
            c, 3, 97, {.outline = 2, .shadow = 2, .gloss = 0.4});
    // The fill rule belongs to the context, so it is set back to cairo's default for whatever is
    // drawn next.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void combo(cairo_t* cr, const ArtEntry& e) {
    // Combo sign: three linked stars and a cream window that the count is written into. No
    // cross: next to a fighter an "x" reads as a close button.
    fitDesign(cr, e, 120, 56);
    sticker(cr, [](cairo_t* k) { pathRoundRect(k, 3, 5, 114, 46, 23); }, hex(0xFF5C8A), 5, 51,
            {.outline = 3, .shadow = 3, .gloss = 0.45});
    // The connecting line goes under the stars and runs between the centres of the first and last,
    // x 18 to 56.
    strokePath(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 18, 28);
            cairo_line_to(k, 56, 28);
        },
        hex(0xFFFFFF), 4);
    // Tile values 0 to 2, 19 units apart. The faces are switched off because the symbols are only
    // 22 units wide.
    for (int i = 0; i < 3; ++i) drawStarSymbol(cr, i, 18 + i * 19, 28, 22, false);
    sticker(
        cr, [](cairo_t* k) { pathRoundRect(k, 68, 12, 44, 32, 14); }, hex(0xFFF6E0), 12, 44,
        {.outline = 2.5, .shadow = 0, .gloss = 0.2, .rimFromBase = false, .rim = hex(0xB8325E)});
}

void captureBall(cairo_t* cr, const ArtEntry& e) {
    // The capture ball: a glass bubble with a star caught inside and a ribbon bow on top.
    fitDesign(cr, e, 160, 160);
    glow(cr, 80, 88, 78, hex(0xB3E5FC, 0.7));
    auto ball = [](cairo_t* k) { pathCircle(k, 80, 90, 60); };
    // Both gradient colours are translucent, so the glow behind the ball shines through the glass.
    fillVertical(cr, ball, hex(0xE1F5FE, 0.75), hex(0x81D4FA, 0.85), 30, 150);
    strokePath(cr, ball, hex(0x0288D1), 5);
    strokePath(
        cr, [](cairo_t* k) { pathCircle(k, 80, 90, 52); }, hex(0xFFFFFF, 0.7), 3);
    glow(cr, 80, 96, 34, hex(0xFFF59D, 0.9));
    sticker(cr, [](cairo_t* k) { pathStar(k, 80, 98, 28, 13, 5, 0, 0.4); }, hex(0xFFC61A), 70, 126,
            {.outline = 3, .shadow = 0, .gloss = 0.5});
    // The shine is painted after the star, so the star appears to be inside the bubble.
    gloss(cr, ball, 60, 58, 28, 14, 0.85);
    fillPath(
        cr, [](cairo_t* k) { pathCircle(k, 114, 118, 6); }, hex(0xFFFFFF, 0.8));
    // The two loops meet at (80, 30), where the round knot drawn after them covers the joint.
    for (int s : {-1, 1})
        sticker(cr,
                [s](cairo_t* k) {
                    pathPolygon(k, {80, 30, 80.0 + s * 30, 14, 80.0 + s * 26, 40});
                },
                hex(0xFF5C8A), 14, 40, {.outline = 3, .shadow = 0, .gloss = 0.35});
    sticker(cr, [](cairo_t* k) { pathCircle(k, 80, 30, 9); }, hex(0xFF80AB), 21, 39,
            {.outline = 3, .shadow = 0, .gloss = 0.4});
}

void spinner(cairo_t* cr, const ArtEntry& e) {
    fitDesign(cr, e, 96, 96);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        fillPath(
            cr,
            [a, i](cairo_t* k) {
                // Dividing by 7.0 makes the last of the eight dots reach the full value: the
                // radius grows from 5 to 10, and the opacity from 0.3 to 1. The dots run clockwise
                // from the right, so the brightest one sits at the upper right.
                pathCircle(k, 48 + std::cos(a) * 32, 48 + std::sin(a) * 32, 5 + 5 * (i / 7.0));
            },
            hex(0xFFFFFF, 0.3 + 0.7 * i / 7.0));
    }
}

void appIcon(cairo_t* cr, const ArtEntry& e) {
    fitDesign(cr, e, 144, 144);
    auto box = [](cairo_t* k) { pathRoundRect(k, 4, 4, 136, 136, 30); };
    fillVertical(cr, box, hex(0x7FD3FF), hex(0x8B5CD6), 4, 140);
    glow(cr, 72, 60, 60, hex(0xFFFFFF, 0.5));
    // Shrinks the creature's 200-unit box to 120 and places it at x 12 to 132 and y 18 to 138. The
    // restore is needed so the stars keep the icon's own scale.
    cairo_save(cr);
    cairo_translate(cr, 12, 18);
    cairo_scale(cr, 0.6, 0.6);
    drawCreature(cr, 1);
    cairo_restore(cr);
    // Stars at y 34, 68 and 102 form a column over the creature's right side, without faces at
    // this small size.
    for (int i = 0; i < 3; ++i) drawStarSymbol(cr, i, 104, 34 + i * 34, 32, false);
}

void guide(cairo_t* cr, const ArtEntry& e) {
    // The guide: the bear pet in a wizard hat, holding a star wand.
    fitDesign(cr, e, 220, 260);
    cairo_save(cr);
    // Puts the creature's 200-unit box at (10, 50), which leaves the space above for the hat. The
    // hat and wand use the outer coordinates, so moving the creature means moving them too.
    cairo_translate(cr, 10, 50);
    drawCreature(cr, 1);
    cairo_restore(cr);
    auto hat = [](cairo_t* k) {
        cairo_move_to(k, 52, 112);
        cairo_curve_to(k, 80, 90, 96, 40, 132, 14);
        cairo_curve_to(k, 130, 50, 150, 90, 168, 112);
        cairo_close_path(k);
    };
    // The brim comes before the cone, so the cone's lower edge lies on it.
    sticker(cr, [](cairo_t* k) { pathEllipse(k, 110, 112, 66, 14); }, hex(0x5E35B1), 98, 126,
            {.outline = 3, .shadow = 2, .gloss = 0.2});
    sticker(cr, hat, hex(0x7E57C2), 14, 112, {.outline = 3, .shadow = 0, .gloss = 0.35});
    for (auto [x, y, r] : {std::tuple{112.0, 80.0, 9.0}, {128.0, 46.0, 6.0}, {94.0, 98.0, 5.0}})
        fillPath(
            cr, [&, x = x, y = y, r = r](cairo_t* k) { pathStar(k, x, y, r, r * 0.4, 5); },
            hex(0xFFEB3B));
    // The stick ends at (200, 132), underneath the star that is drawn on it next.
    strokePath(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, 186, 206);
            cairo_line_to(k, 200, 132);
        },
        hex(0x6D4C41), 7);
    sticker(cr, [](cairo_t* k) { pathStar(k, 201, 124, 18, 8, 5, 0.2, 0.3); }, hex(0xFFD21F), 106,
            142, {.outline = 2.5, .shadow = 0, .gloss = 0.5});
}

void sexIcon(cairo_t* cr, const ArtEntry& e) {
    // Boy / girl picker: a round badge with a cap or a bow; "on" variants glow.
    fitDesign(cr, e, 80, 80);
    const auto w = words(e.arg);
    // Any first word but "girl", or none, gives the boy's badge.
    const bool girl = !w.empty() && w[0] == "girl";
    const bool on = w.size() > 1 && w[1] == "on";
    if (on) glow(cr, 40, 40, 40, hex(0xFFF176, 0.8));
    // Pink and blue appear only in the "on" state; when off both badges are grey and differ only
    // in the bow or cap.
    const Color c = on ? (girl ? hex(0xFF6FAE) : hex(0x3EA2FF)) : hex(0xC9C2D3);
    sticker(cr, [](cairo_t* k) { pathCircle(k, 40, 40, 32); }, c, 8, 72,
            {.outline = 3, .shadow = 2, .gloss = 0.4});
    fillPath(
        cr, [](cairo_t* k) { pathCircle(k, 40, 44, 15); }, hex(0xFFE0C2));
    if (girl)
        for (int s : {-1, 1})
            fillPath(
                cr,
                [s](cairo_t* k) {
                    pathPolygon(k, {40, 24, 40.0 + s * 16, 16, 40.0 + s * 16, 32});
                },
                hex(0xFFFFFF));
    else
        fillPath(
            cr,
            [](cairo_t* k) {
                // The dome and the peak to its right go into one path and are filled together.
                cairo_arc(k, 40, 36, 16, M_PI, 2 * M_PI);
                pathRoundRect(k, 40, 32, 22, 6, 3);
            },
            hex(0xFFFFFF));
}

}  // namespace

// Three layers: a dark lip shifted down, the face above it and a shine. With y 8 and h 100 the
// face covers 8 to 100 and the lip 16 to 116, so callers should leave space of 0.08 h below the
// box.
void drawButtonBase(cairo_t* cr, double x, double y, double w, double h, Color c) {
    const double r = h * 0.42;
    // Thick bottom lip gives the pressable look.
    fillPath(
        cr, [&](cairo_t* k) { pathRoundRect(k, x, y + h * 0.08, w, h, r); }, darker(c, 0.35));
    auto face = [&](cairo_t* k) { pathRoundRect(k, x, y, w, h * 0.92, r); };
    Sticker s;
    // The outline grows with the button, 3.5 at height 100, but never gets thinner than 2, a limit
    // that applies below a height of about 57.
    s.outline = std::max(2.0, h * 0.035);
    // Shadow and gloss are off because the lip and the separate shine take their place.
    s.shadow = 0;
    s.gloss = 0;
    s.lift = 0.35;
    s.shade = 0.1;
    // This and the next line belong together, so that the rim has the given dark tone and isn't
    // derived from the base.
    s.rimFromBase = false;
    s.rim = darker(c, 0.5);
    sticker(cr, face, c, y, y + h * 0.92, s);
    // The shine is centred in the upper quarter and spans most of the width, and its size follows
    // that of the button.
    gloss(cr, face, x + w / 2, y + h * 0.24, w * 0.44, h * 0.2, 0.55);
}

// Draws the rim board, the filling, a dashed seam and four corner studs, in that order. All parts
// are inset by the same 4 units and by multiples of band, so they stay lined up at any size.
void drawPanelFrame(cairo_t* cr, double x, double y, double w, double h, Color rim, Color fill) {
    // Radius and band follow the shorter side: for 400 units they are 36 and 14.
    const double r = std::min(w, h) * 0.09;
    const double band = std::min(w, h) * 0.035;
    // The inset is 4 on top and at the sides, but the bottom ends at y + h - 8, which leaves room
    // for the shadow of 6.
    auto outer = [&](cairo_t* k) { pathRoundRect(k, x + 4, y + 4, w - 8, h - 12, r); };
    Sticker s;
    s.outline = 3;
    s.shadow = 6;
    s.gloss = 0.2;
    sticker(cr, outer, rim, y + 4, y + h - 8, s);
    auto inner = [&](cairo_t* k) {
        // Insets the board outline by one band on every side, with a smaller radius so that the
        // inner corners suit the outer ones.
        pathRoundRect(k, x + 4 + band, y + 4 + band, w - 8 - 2 * band, h - 12 - 2 * band, r * 0.7);
    };
    fillVertical(cr, inner, lighter(fill, 0.4), fill, y, y + h);
    strokePath(cr, inner, darker(rim, 0.3), 3);
    // Stitched seam just inside the rim.
    cairo_save(cr);
    // Ten units drawn and eight skipped.
    const double dash[] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    strokePath(
        cr,
        [&](cairo_t* k) {
            // Half a band in, the seam runs along the middle of the visible rim.
            pathRoundRect(k, x + 4 + band * 0.5, y + 4 + band * 0.5, w - 8 - band, h - 12 - band,
                          r * 0.85);
        },
        hex(0xFFFFFF, 0.55), 2);
    // Ends the dash pattern, which would otherwise break up the outlines of the studs.
    cairo_restore(cr);
    // The studs are centred on the corners of the seam's rectangle and cover the seam there; those
    // at the bottom allow for the deeper inset.
    for (auto [cx, cy] : {std::pair{x + 4 + band * 0.5, y + 4 + band * 0.5},
                          {x + w - 4 - band * 0.5, y + 4 + band * 0.5},
                          {x + 4 + band * 0.5, y + h - 8 - band * 0.5},
                          {x + w - 4 - band * 0.5, y + h - 8 - band * 0.5}})
        sticker(cr, [&, cx = cx, cy = cy](cairo_t* k) { pathCircle(k, cx, cy, band * 0.55); },
                hex(0xFFE082), cy - band, cy + band, {.outline = 1.5, .shadow = 0, .gloss = 0.5});
}

// Links the painter names to the functions above. A name has to match the manifest's spelling
// exactly, and since assignment replaces an existing entry, reusing a name from another painter
// group would silently override one of them.
void addUiPainters(PainterTable& t) {
    t["button"] = button;
    t["roundbutton"] = roundButton;
    t["startbutton"] = startButton;
    t["panel"] = panel;
    t["banner"] = banner;
    t["bar"] = bar;
    t["rarity"] = rarityCard;
    t["cardcover"] = cardCover;
    t["lamp"] = lamp;
    t["badge"] = badge;
    t["slot"] = slot;
    t["itemframe"] = itemFrame;
    t["signcell"] = signCell;
    t["light"] = lightRays;
    t["bubble"] = speechBubble;
    t["corner"] = corner;
    t["taphint"] = tapHint;
    t["wheel"] = wheel;
    t["pointer"] = wheelPointer;
    t["luckyboard"] = luckyBoard;
    t["input"] = inputField;
    t["selectframe"] = selectFrame;
    t["ring"] = ringFrame;
    t["combo"] = combo;
    t["ball"] = captureBall;
    t["spinner"] = spinner;
    t["appicon"] = appIcon;
    t["guide"] = guide;
    t["sex"] = sexIcon;
}

}  // namespace art
