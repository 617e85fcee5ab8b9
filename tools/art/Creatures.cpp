// The 39 creatures, built from parts: body shape x palette x eyes x mouth x head piece x extras.
// IDs 1..10 are the starter pets (soft and friendly), 11..38 the monsters in battle order (more
// menacing as they go, bosses at 36..38), 39 the sign-in reward pet. Also their head pictures and
// super forms.
#include <algorithm>
#include <cmath>

#include "Painters.h"

namespace art {

namespace {

// A body type has two descriptions that must agree: its outline in bodyPath and its measures in
// anatomyOf. A change of shape means a change in both.
enum Body { Round, Pear, Bean, Boxy, Spiky, Fluffy, DropBody, Slime };
// Selects the branch in eyes(). It also matters to mouth(), which moves down for Cyclops and
// Three, and to the brows, which Angry leaves out.
enum Eyes { BigEyes, Happy, Sleepy, Cyclops, Three, Angry, Slits, Sparkle, Goofy };
enum Mouth { Smile, CatW, OpenO, Fang, Jagged, Tongue, Grin, Beak, Frown, Snout };
// One head piece per creature. headBehind draws most of them before the body, while MushroomCap
// and DogEars come after it in headFront.
enum Head {
    NoHead,
    CatEars,
    BunnyEars,
    BearEars,
    DevilHorns,
    Antennae,
    UniHorn,
    Sprout,
    RamHorns,
    Crest,
    Fins,
    BullHorns,
    Flame,
    Tuft,
    MouseEars,
    Antlers,
    MushroomCap,
    Bumps,
    DogEars,
    Flower,
    Stem
};
// Bit flags, so the values must stay distinct powers of two. They combine freely: Blush | Belly |
// Feet is 1 + 64 + 256 = 321.
enum Extra : unsigned {
    Blush = 1,
    BatWings = 2,
    FeatherWings = 4,
    Tail = 8,
    Spots = 16,
    Stripes = 32,
    Belly = 64,
    Arms = 128,
    Feet = 256,
    Crown = 512,
    Tusks = 1024,
    Gem = 2048,
    Brows = 4096,
    Wisp = 8192,
    Spikes = 16384,
    FlameTail = 32768,
    Ribs = 65536,
    Plates = 131072,
    Bolt = 262144,
    Bone = 524288,
    Whiskers = 1048576
};

// The rows of the table are filled by position, so the order of these fields must match them; two
// swapped colours would still compile.
struct Look {
    Body body;
    // Colours as 0xRRGGBB. `main` is the body and tail, `second` the belly, spots and the ball on
    // the tail, and `accent` details such as horns, crests, beaks and slit eyes.
    uint32_t main, second, accent;
    Eyes eyes;
    Mouth mouth;
    Head head;
    // A union of Extra flags.
    unsigned extras;
};

// One row per creature ID 1..39, each drawn as what its name says (Resources/creatures).
const Look kLooks[39] = {
    // starter pets
    // 1 团子兔: a round white dumpling of a bunny
    {Round, 0xFFF4F8, 0xFFFFFF, 0xFF9CC2, BigEyes, CatW, BunnyEars, Blush | Belly | Feet},
    // 2 泡泡鱼: a blue fish blowing a bubble
    {DropBody, 0x4FC3F7, 0xE3F7FF, 0x1E88E5, Sparkle, OpenO, Fins, Blush | Belly | Tail},
    // 3 棉花羊: a cotton-cloud sheep with curled horns
    {Fluffy, 0xFFFFFF, 0xFFF3E0, 0xC8A27A, Happy, Smile, RamHorns, Blush | Feet},
    // 4 豆豆鸡: a yellow chick with a beak, a tuft and little wings
    {Round, 0xFFE14D, 0xFFF8C8, 0xFF8A1E, BigEyes, Beak, Tuft, Blush | FeatherWings | Feet},
    // 5 胖橘猫: a chubby striped orange cat
    {Pear, 0xFFA040, 0xFFE3C2, 0xD96A1A, Sleepy, CatW, CatEars,
     Blush | Belly | Feet | Stripes | Tail | Whiskers},
    // 6 小火狐: a fox with a flame on its tail's tip
    {Round, 0xFF7A3A, 0xFFE6CC, 0xFFC21A, BigEyes, Smile, CatEars,
     Blush | Belly | Feet | Tail | FlameTail},
    // 7 蓝莓熊: a blueberry-blue bear with a purple-stained mouth
    {Round, 0x6F86E8, 0xDDE4FF, 0x8E44AD, BigEyes, Tongue, BearEars, Blush | Belly | Feet | Arms},
    // 8 闪电鼠: a yellow mouse with big round ears and a bolt
    {Round, 0xFFD84A, 0xFFF6C8, 0xFF8A00, Sparkle, CatW, MouseEars, Blush | Tail | Feet | Bolt},
    // 9 星光鹿: a fawn with starry antlers and white spots
    {Bean, 0xD9A06B, 0xFFF1DD, 0xFFE45C, Sparkle, Smile, Antlers, Blush | Spots | Feet},
    // 10 彩虹龙: a little dragon with horns, wings and rainbow stripes
    {Round, 0xB8A2FF, 0xF1EBFF, 0xFFC93C, Sparkle, Smile, DevilHorns,
     Blush | FeatherWings | Tail | Belly | Feet | Stripes},
    // early monsters: mischievous
    // 11 果冻怪: a wobbly jelly
    {Slime, 0xB5D936, 0xE9F7B0, 0xE84A5F, Cyclops, OpenO, NoHead, Spots},
    // 12 蘑菇头: a little fellow under a big red spotted cap
    {Bean, 0xF3DEC0, 0xFFFFFF, 0xE53935, Angry, Frown, MushroomCap, Feet},
    // 13 刺刺球: a ball of spikes
    {Spiky, 0xE5534B, 0xFFD0C8, 0xFFE0D0, Goofy, Jagged, NoHead, Feet},
    // 14 黏黏虫: a striped worm with feelers
    {Bean, 0x9CCC65, 0xDCEDC8, 0xFF80AB, Goofy, Tongue, Antennae, Stripes},
    // 15 南瓜灯: a jack-o'-lantern pumpkin with a stem
    {Round, 0xFF8A1F, 0xFFD08A, 0xFFE45C, Slits, Jagged, Stem, Ribs},
    // stronger monsters
    // 16 石头墩: a walking stone block
    {Boxy, 0x9E9E9E, 0x757575, 0xFFB74D, Angry, Frown, NoHead, Plates | Arms | Feet},
    // 17 臭臭蛙: a spotted frog with eye bumps and a wide grin
    {Slime, 0x6FBF4A, 0xA7DB7F, 0xFFEB3B, Goofy, Grin, Bumps, Spots | Feet},
    // 18 冰块怪: a block of ice with a frosty crest
    {Boxy, 0xA9DEF9, 0xE8F8FF, 0xE1F5FE, Angry, Jagged, Crest, Brows},
    // 19 风车鸟: a bird whose wings turn like a windmill's sails
    {Round, 0x26A69A, 0xB2DFDB, 0xFFB300, Slits, Beak, Tuft, FeatherWings | Feet},
    // 20 糖豆蛇: a candy-spotted snake
    {Bean, 0xF48FB1, 0xFFFFFF, 0x7E57C2, Slits, Tongue, NoHead, Spots | Tail},
    // 21 铁甲龟: an old turtle in an iron shell
    {Round, 0x607D8B, 0xB0BEC5, 0x8BC34A, Sleepy, Frown, NoHead, Plates | Feet | Arms},
    // 22 雪团子: a snowball with a frosty grin
    {Round, 0xF5FBFF, 0xD6EEFF, 0x64B5F6, Angry, Grin, NoHead, Spots | Arms},
    // 23 喷火蜥: a fire-breathing lizard
    {DropBody, 0xE0531F, 0xFFB74D, 0xFFEB3B, Slits, Grin, Crest, Tail | Feet | Belly},
    // 24 咕噜熊: a growling brown bear
    {Round, 0x8D5A3B, 0xD7B08A, 0xFF5252, Angry, Jagged, BearEars, Belly | Arms | Feet | Brows},
    // 25 岩石巨人: a rock giant
    {Boxy, 0x8D7B68, 0xBDAE9C, 0xFF7A30, Three, Jagged, NoHead, Plates | Arms | Feet | Brows},
    // 26 毒蘑菇王: the crowned king of the mushrooms, with a poison-purple cap
    {Bean, 0xE8D8F0, 0xFFFFFF, 0x7B1FA2, Slits, Grin, MushroomCap, Feet | Crown},
    // 27 雷云怪: a dark thundercloud with a lightning bolt
    {Fluffy, 0x5C6B8A, 0x9AA8C7, 0xFFE14D, Angry, Jagged, NoHead, Brows | Bolt},
    // 28 冰霜狼: a frost-blue wolf
    {Pear, 0x90A4C8, 0xE3ECFA, 0x40C4FF, Slits, Fang, CatEars, Tail | Belly | Brows},
    // 29 熔岩兽: a lava beast with horns
    {Spiky, 0x8E2A1A, 0xFF7043, 0xFFB300, Slits, Grin, DevilHorns, Spots | Feet | Brows},
    // 30 幽灵灯笼: a lantern ghost trailing wisps
    {Bean, 0xFFCC80, 0xFFF3E0, 0x7C4DFF, Goofy, Frown, Stem, Ribs | Wisp},
    // elemental spirits
    // 31 金币猪: a gold pig with a coin on its brow
    {Round, 0xFFB6C8, 0xFFE3EA, 0xFFC928, Angry, Snout, CatEars, Gem | Feet | Tail},
    // 32 布丁狗: a wobbly pudding dog with floppy ears
    {Slime, 0xFFD54F, 0xFFF3C4, 0x8D5524, Angry, Tongue, DogEars, Belly},
    // 33 花仙子: a flower fairy
    {Bean, 0xF8BBD0, 0xFFF0F5, 0xFFEB3B, Angry, Fang, Flower, FeatherWings | Brows},
    // 34 月光狐: a silver fox of the full moon
    {Pear, 0xC5CAE9, 0xF3F4FF, 0xFFF59D, Slits, Fang, CatEars, Tail | Belly | Gem},
    // 35 太阳鸟: a blazing sun bird
    {Round, 0xFFB300, 0xFFF176, 0xFF5722, Angry, Beak, Crest, FeatherWings | Feet | Brows},
    // bosses
    // 36 暗影魔王: the shadow demon king
    {Round, 0x4A2466, 0x9C6BC4, 0xFFEA00, Slits, Frown, BullHorns,
     BatWings | Crown | Tail | Brows | Tusks},
    // 37 冰霜女王: the frost queen
    {Spiky, 0x4BA3E3, 0xCFEFFF, 0x00E5FF, Three, Jagged, Crest, Crown | Arms | Brows},
    // 38 混沌巨龙: the chaos dragon
    {Pear, 0x3B2466, 0x8A6BC4, 0xFFD600, Slits, Grin, RamHorns,
     BatWings | Gem | Tail | Spikes | Brows},
    // the reward pet
    // 39 骨辣炖: a puppy carrying a bone
    {Bean, 0xF5D6A0, 0xFFF8E1, 0x8D6E63, Sparkle, Smile, DogEars, Blush | Tail | Belly | Bone},
};

// Clamping makes any id usable: 0 or less gives the first row and 40 or more the last. The
// reference points into the constant table and stays valid.
const Look& lookOf(int id) { return kLooks[std::clamp(id, 1, 39) - 1]; }

// Where things go on a body, in a 200 x 200 drawing with y growing downwards. The parts are placed
// from these numbers, so one routine for ears or feet fits all bodies.
struct Anatomy {
    // `top` and `bottom` bound the body, `faceY` is the line of the eyes, `halfW` half the width,
    // `eyeGap` the distance from the centre to one eye, and `eye` the radius from which the eyes
    // and mouth take their size.
    double top, bottom, cx, faceY, halfW, eyeGap, eye;
};

// Follows the outlines in bodyPath closely but not always exactly. Round matches its ellipse in
// height, 123 - 61 = 62 and 123 + 61 = 184, while its half width is 66 against 68, which keeps
// attached parts slightly inside the edge.
Anatomy anatomyOf(Body b) {
    switch (b) {
        case Round:
            return {62, 184, 100, 114, 66, 24, 12};
        case Pear:
            return {58, 184, 100, 104, 64, 21, 11};
        case Bean:
            return {42, 184, 100, 96, 54, 20, 11};
        case Boxy:
            return {56, 184, 100, 108, 64, 25, 12};
        case Spiky:
            return {54, 186, 100, 116, 60, 22, 12};
        case Fluffy:
            return {56, 182, 100, 114, 70, 24, 12};
        case DropBody:
            return {40, 184, 100, 126, 62, 22, 12};
        case Slime:
            return {70, 184, 100, 126, 72, 26, 12};
    }
    // Reached only by a value outside the enum; it also spares the compiler a path without a
    // return.
    return {60, 184, 100, 112, 64, 24, 12};
}

// Only builds the path. drawLook uses it twice, to paint the body and to clip the markings to it,
// so both follow the same edge.
void bodyPath(cairo_t* k, Body b) {
    switch (b) {
        case Round:
            pathEllipse(k, 100, 123, 68, 61);
            break;
        case Pear:
            cairo_move_to(k, 100, 58);
            cairo_curve_to(k, 136, 58, 150, 90, 156, 124);
            cairo_curve_to(k, 164, 168, 140, 185, 100, 185);
            cairo_curve_to(k, 60, 185, 36, 168, 44, 124);
            cairo_curve_to(k, 50, 90, 64, 58, 100, 58);
            cairo_close_path(k);
            break;
        case Bean:
            pathEllipse(k, 100, 113, 55, 72);
            break;
        case Boxy:
            pathRoundRect(k, 34, 56, 132, 129, 46);
            break;
        case Spiky:
            pathStar(k, 100, 124, 74, 60, 11, 0.12, 0.9);
            break;
        case Fluffy:
            // Overlapping circles whose union is the cloud. The big one of radius 52 fills the
            // middle so that no hole is left between the outer puffs.
            for (auto [x, y, r] : {std::tuple{100.0, 86.0, 34.0},
                                   {66.0, 100.0, 30.0},
                                   {134.0, 100.0, 30.0},
                                   {50.0, 138.0, 30.0},
                                   {150.0, 138.0, 30.0},
                                   {100.0, 130.0, 52.0},
                                   {76.0, 160.0, 26.0},
                                   {124.0, 160.0, 26.0}})
                pathCircle(k, x, y, r);
            break;
        case DropBody:
            cairo_move_to(k, 100, 38);
            cairo_curve_to(k, 122, 70, 164, 100, 164, 140);
            cairo_curve_to(k, 164, 170, 136, 186, 100, 186);
            cairo_curve_to(k, 64, 186, 36, 170, 36, 140);
            cairo_curve_to(k, 36, 100, 78, 70, 100, 38);
            cairo_close_path(k);
            break;
        case Slime:
            // The top is a dome and the lower edge runs back in four waves, with control points
            // alternately below and above about y = 186.
            cairo_move_to(k, 26, 178);
            cairo_curve_to(k, 22, 110, 60, 70, 100, 70);
            cairo_curve_to(k, 140, 70, 178, 110, 174, 178);
            cairo_curve_to(k, 164, 190, 150, 180, 138, 186);
            cairo_curve_to(k, 124, 192, 112, 182, 100, 186);
            cairo_curve_to(k, 88, 190, 76, 182, 62, 186);
            cairo_curve_to(k, 48, 190, 34, 188, 26, 178);
            cairo_close_path(k);
            break;
    }
}

// Rim colours lean towards plum rather than black: friendlier than grey outlines.
Color rimOf(Color c) { return mix(c, hex(0x2A1030), 0.55); }

// The shared look of attached parts. It has no shadow, since the parts sit against the body and
// the creature has one ground shadow of its own.
Sticker partStyle(double outline = 3.2) {
    Sticker s;
    s.outline = outline;
    s.shadow = 0;
    s.gloss = 0.35;
    return s;
}

// Paints one attached part with a plum rim mixed from its own colour. `top` and `bottom` are the
// shape's y extent in the current coordinates: a bunny ear centred at -30 with a half height of 38
// passes -68 and 8.
void part(cairo_t* cr, const PathFn& path, Color c, double top, double bottom, double outline = 3.2,
          double glossAlpha = 0.35) {
    Sticker s = partStyle(outline);
    s.gloss = glossAlpha;
    // Switched off together with setting `rim` below, so that the colour chosen here is the one
    // that counts.
    s.rimFromBase = false;
    s.rim = rimOf(c);
    sticker(cr, path, c, top, bottom, s);
}

// Runs from 0 for the friendly pets to 1 for the last boss: id 11 gives 1 / 28 = 0.04, id 24 gives
// 0.5 and id 38 gives 1. Id 39 has to be tested by itself, as the formula would make it the most
// menacing.
double menaceOf(int id) {
    if (id <= 10 || id == 39) return 0;
    return std::clamp((id - 10) / 28.0, 0.0, 1.0);
}

// --- behind the body ---------------------------------------------------------------------------

void wings(cairo_t* cr, const Look& L, const Anatomy& A) {
    // Bat wings take a darkened body colour, feather wings are white. If both flags were set, the
    // bat form would win here and below.
    const Color c = L.extras & BatWings ? darker(hex(L.main), 0.35) : hex(0xFFFFFF);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, A.cx + side * A.halfW * 0.62, A.faceY + 14);
        // The negative x scale on the left mirrors the wing, so the outlines below are written
        // once, for the right side, with the root at the origin. The rotation comes after the
        // scale and is therefore mirrored too.
        cairo_scale(cr, side * 0.82, 0.82);
        cairo_rotate(cr, -0.12);
        if (L.extras & BatWings) {
            auto w = [](cairo_t* k) {
                cairo_move_to(k, 0, -8);
                cairo_curve_to(k, 20, -40, 52, -52, 70, -44);
                cairo_curve_to(k, 64, -30, 66, -16, 72, -6);
                cairo_curve_to(k, 60, -10, 52, -2, 50, 8);
                cairo_curve_to(k, 40, 0, 30, 4, 26, 14);
                cairo_curve_to(k, 18, 6, 8, 6, 0, 12);
                cairo_close_path(k);
            };
            part(cr, w, c, -50, 14, 3, 0.2);
        } else {
            auto w = [](cairo_t* k) {
                cairo_move_to(k, 0, -4);
                cairo_curve_to(k, 16, -40, 46, -50, 62, -40);
                cairo_curve_to(k, 64, -26, 54, -18, 46, -14);
                cairo_curve_to(k, 54, -8, 50, 2, 38, 2);
                cairo_curve_to(k, 40, 10, 30, 16, 18, 12);
                cairo_curve_to(k, 10, 14, 4, 10, 0, 8);
                cairo_close_path(k);
            };
            part(cr, w, c, -50, 16, 3, 0.2);
        }
        // Each wing starts again from the creature's coordinates; otherwise the second would be
        // placed relative to the first.
        cairo_restore(cr);
    }
}

// Curls up on the right side only, from inside the body's edge, which later covers its root. The
// end then gets one of three tips.
void tail(cairo_t* cr, const Look& L, const Anatomy& A) {
    const Color c = hex(L.main);
    auto t = [&](cairo_t* k) {
        cairo_move_to(k, A.cx + A.halfW * 0.6, A.bottom - 28);
        cairo_curve_to(k, A.cx + A.halfW + 20, A.bottom - 20, A.cx + A.halfW + 30, A.bottom - 60,
                       A.cx + A.halfW + 14, A.bottom - 78);
    };
    // Two strokes of the same curve give an outlined tail: 16 wide in the rim colour, then 10 in
    // the body colour, which leaves 3 units of rim on each side.
    strokePath(cr, t, rimOf(c), 16);
    strokePath(cr, t, c, 10);
    // The tip sits on the end point of the curve above, so these numbers must follow it. For Round
    // that is 100 + 66 + 14 = 180 and 184 - 78 = 106.
    const double tx = A.cx + A.halfW + 14, ty = A.bottom - 78;
    // The order of the tests matters: bat wings decide the tip before the flame is considered, and
    // the plain ball is what remains.
    if (L.extras & BatWings)  // a devil's arrow tip
        part(
            cr,
            [&](cairo_t* k) {
                pathPolygon(k, {tx - 10, ty + 4, tx, ty - 14, tx + 10, ty + 4, tx, ty});
            },
            hex(L.accent), ty - 14, ty + 4, 2.5);
    else if (L.extras & FlameTail)
        sticker(cr,
                [&](cairo_t* k) {
                    cairo_move_to(k, tx - 12, ty + 6);
                    cairo_curve_to(k, tx - 14, ty - 8, tx - 4, ty - 12, tx - 2, ty - 28);
                    cairo_curve_to(k, tx + 8, ty - 14, tx + 14, ty - 8, tx + 12, ty + 6);
                    cairo_close_path(k);
                },
                hex(L.accent), ty - 28, ty + 6,
                {.outline = 2.5, .shadow = 0, .gloss = 0.3, .lift = 0.6});
    else
        part(
            cr, [&](cairo_t* k) { pathCircle(k, tx, ty, 8); }, hex(L.second), ty - 8, ty + 8, 2.5);
}

void wisp(cairo_t* cr, const Look& L, const Anatomy& A) {
    // Ghostly trail instead of a bottom.
    const Color c = hex(L.main);
    // The upper points lie above the body's lower edge. The body is painted afterwards and hides
    // them, so just the trailing end shows.
    auto w = [&](cairo_t* k) {
        cairo_move_to(k, A.cx - 40, A.bottom - 30);
        cairo_curve_to(k, A.cx - 30, A.bottom + 4, A.cx + 10, A.bottom - 6, A.cx + 30,
                       A.bottom + 2);
        cairo_curve_to(k, A.cx + 48, A.bottom + 6, A.cx + 58, A.bottom - 6, A.cx + 62,
                       A.bottom - 18);
        cairo_line_to(k, A.cx + 30, A.bottom - 40);
        cairo_close_path(k);
    };
    part(cr, w, withAlpha(c, 0.9), A.bottom - 40, A.bottom + 6, 2.5, 0);
}

// Five spikes in a fan, shared by the Crest head piece in the accent colour and the Spikes extra
// in a darker body colour.
void crest(cairo_t* cr, const Anatomy& A, Color c) {
    for (int i = -2; i <= 2; ++i) {
        // The outer spikes start lower to follow the curve of the head: 8 units for each step away
        // from the middle.
        const double x = A.cx + i * 18, y = A.top + 14 + std::abs(i) * 8;
        // Heights from left to right are 22, 28, 34, 28 and 22.
        const double hgt = 34 - std::abs(i) * 6;
        part(
            cr,
            [&](cairo_t* k) {
                // The tip moves by i * 2, so the spikes lean outwards while the middle one stands
                // straight.
                pathPolygon(k, {x - 11, y + 8, x + i * 2, y - hgt, x + 11, y + 8});
            },
            c, y - hgt, y + 8, 2.8);
    }
}

// Runs before the body is painted, so the pieces can reach well below the top of the head and the
// body hides their roots.
void headBehind(cairo_t* cr, const Look& L, const Anatomy& A) {
    // Spikes are an extra and not a head type, so they can go with another head piece: creature 38
    // has them together with ram horns.
    if (L.extras & Spikes) crest(cr, A, darker(hex(L.main), 0.25));
    const Color c = hex(L.main), inner = hex(L.second), acc = hex(L.accent);
    const double t = A.top;
    switch (L.head) {
        // The tip is 22 above the head and leans outwards by 6, while the base reaches up to 24
        // below the top, behind the body.
        case CatEars:
            for (int side : {-1, 1}) {
                const double x = A.cx + side * A.halfW * 0.55;
                part(
                    cr,
                    [&](cairo_t* k) {
                        pathPolygon(k, {x - 22, t + 24, x + side * 6, t - 22, x + 22, t + 22});
                    },
                    c, t - 22, t + 24);
                // The inside of the ear is pink, but dark for creatures with brows, such as the
                // wolf at 28: that flag also serves as a sign of a grim look.
                fillPath(
                    cr,
                    [&](cairo_t* k) {
                        pathPolygon(k, {x - 11, t + 18, x + side * 4, t - 8, x + 11, t + 18});
                    },
                    L.extras & Brows ? darker(c, 0.3) : hex(0xFFB3CC));
            }
            break;
        case BunnyEars:
            for (int side : {-1, 1}) {
                const double x = A.cx + side * 20;
                cairo_save(cr);
                // Moves the origin to the root of the ear, so the rotation swings the ear outwards
                // around its base and not around its middle.
                cairo_translate(cr, x, t + 4);
                cairo_rotate(cr, side * 0.18);
                part(
                    cr, [](cairo_t* k) { pathEllipse(k, 0, -30, 14, 38); }, c, -68, 8);
                fillPath(
                    cr, [](cairo_t* k) { pathEllipse(k, 0, -28, 6.5, 28); }, acc);
                cairo_restore(cr);
            }
            break;
        case BearEars:
            for (int side : {-1, 1}) {
                const double x = A.cx + side * A.halfW * 0.68, y = t + 14;
                part(
                    cr, [&](cairo_t* k) { pathCircle(k, x, y, 19); }, c, y - 19, y + 19);
                fillPath(
                    cr, [&](cairo_t* k) { pathCircle(k, x, y + 2, 10); }, inner);
            }
            break;
        case DevilHorns:
        // Devil and bull horns share the placing and the mirroring by `side`; the bull's sit
        // further apart and sweep outwards first.
        case BullHorns: {
            const bool bull = L.head == BullHorns;
            for (int side : {-1, 1}) {
                const double x = A.cx + side * A.halfW * (bull ? 0.62 : 0.45), y = t + 16;
                auto h = [&](cairo_t* k) {
                    cairo_move_to(k, x - side * 12, y + 8);
                    if (bull) {
                        cairo_curve_to(k, x + side * 18, y + 4, x + side * 34, y - 10,
                                       x + side * 32, y - 42);
                        cairo_curve_to(k, x + side * 24, y - 22, x + side * 14, y - 10,
                                       x - side * 6, y - 8);
                    } else {
                        cairo_curve_to(k, x + side * 4, y - 4, x + side * 16, y - 20, x + side * 14,
                                       y - 40);
                        cairo_curve_to(k, x + side * 2, y - 26, x - side * 10, y - 16,
                                       x - side * 14, y - 2);
                    }
                    cairo_close_path(k);
                };
                // One extent covers both kinds: the tips are at y - 42 and y - 40. Bull horns are
                // always ivory, while devil horns take the accent colour.
                part(cr, h, bull ? hex(0xF5EBDD) : acc, y - 44, y + 8);
            }
            break;
        }
        case Antennae:
            for (int side : {-1, 1}) {
                const double x = A.cx + side * 18;
                auto stalk = [&](cairo_t* k) {
                    cairo_move_to(k, x, t + 16);
                    cairo_curve_to(k, x + side * 4, t - 6, x + side * 18, t - 16, x + side * 22,
                                   t - 30);
                };
                // Rim and core are two strokes of one curve, as with the tail. The ball goes on
                // last and hides the upper ends.
                strokePath(cr, stalk, rimOf(c), 8);
                strokePath(cr, stalk, darker(c, 0.1), 4);
                // Centred 2 units above the end of the stalk.
                part(
                    cr, [&](cairo_t* k) { pathCircle(k, x + side * 22, t - 32, 9); }, acc, t - 41,
                    t - 23);
            }
            break;
        case UniHorn: {
            const double y = t + 8;
            auto h = [&](cairo_t* k) {
                pathPolygon(k, {A.cx - 11, y + 10, A.cx, y - 42, A.cx + 11, y + 10});
            };
            part(cr, h, acc, y - 42, y + 10);
            for (int i = 1; i <= 3; ++i)
                strokePath(
                    cr,
                    [&](cairo_t* k) {
                        const double yy = y + 8 - i * 12;
                        const double hw = 11 * (yy - (y - 42)) / 52;
                        cairo_move_to(k, A.cx - hw, yy + 3);
                        cairo_line_to(k, A.cx + hw, yy - 2);
                    },
                    darker(acc, 0.25), 2);
            break;
        }
        case Sprout: {
            const double y = t + 6;
            strokePath(
                cr,
                [&](cairo_t* k) {
                    cairo_move_to(k, A.cx, y + 12);
                    cairo_curve_to(k, A.cx, y, A.cx + 2, y - 10, A.cx, y - 16);
                },
                hex(0x3C7A28), 5);
            for (int side : {-1, 1})
                part(
                    cr, [&](cairo_t* k) { pathLeaf(k, A.cx + side * 16, y - 22, 30, side * 1.15); },
                    hex(0x5BCB3A), y - 36, y - 8, 2.5);
            break;
        }
        // A full disc stands for the horn, and an open arc of 1.6 pi inside it suggests the curl.
        case RamHorns:
            for (int side : {-1, 1}) {
                const double x = A.cx + side * A.halfW * 0.7, y = t + 26;
                auto h = [&](cairo_t* k) {
                    // Begins a fresh subpath, so no line is drawn from an earlier point to the
                    // start of the circle.
                    cairo_new_sub_path(k);
                    cairo_arc(k, x + side * 8, y, 22, 0, 2 * M_PI);
                };
                part(cr, h, hex(0xE8D5B5), y - 22, y + 22);
                strokePath(
                    cr, [&](cairo_t* k) { cairo_arc(k, x + side * 8, y, 12, 0, 1.6 * M_PI); },
                    hex(0x9C7A4D), 4);
            }
            break;
        case Crest:
            crest(cr, A, acc);
            break;
        // The one head piece in this function that hangs beside the face: it is placed from
        // `faceY` and the body's width, not from the top.
        case Fins:
            for (int side : {-1, 1}) {
                const double x = A.cx + side * (A.halfW + 2), y = A.faceY + 10;
                auto f = [&](cairo_t* k) {
                    cairo_move_to(k, x - side * 14, y - 22);
                    cairo_curve_to(k, x + side * 18, y - 34, x + side * 34, y - 8, x + side * 30,
                                   y + 16);
                    cairo_curve_to(k, x + side * 20, y + 8, x, y + 12, x - side * 14, y + 18);
                    cairo_close_path(k);
                };
                part(cr, f, acc, y - 34, y + 18);
            }
            break;
        case Flame: {
            auto f = [&](cairo_t* k) {
                const double y = t + 18;
                cairo_move_to(k, A.cx - 30, y + 8);
                cairo_curve_to(k, A.cx - 40, y - 20, A.cx - 20, y - 30, A.cx - 18, y - 48);
                cairo_curve_to(k, A.cx - 6, y - 34, A.cx - 4, y - 30, A.cx + 2, y - 58);
                cairo_curve_to(k, A.cx + 16, y - 36, A.cx + 20, y - 34, A.cx + 24, y - 46);
                cairo_curve_to(k, A.cx + 40, y - 24, A.cx + 38, y - 8, A.cx + 30, y + 8);
                cairo_close_path(k);
            };
            sticker(cr, f, hex(0xFFB020), t - 40, t + 26,
                    {.outline = 3, .shadow = 0, .gloss = 0.2, .lift = 0.5});
            break;
        }
        case Tuft:
            // Three leaves side by side, turned by -0.5, 0 and 0.5 radians, so they spread like a
            // tuft.
            for (int i = -1; i <= 1; ++i)
                part(
                    cr, [&](cairo_t* k) { pathLeaf(k, A.cx + i * 9, t - 6, 26, i * 0.5); },
                    hex(L.main), t - 20, t + 8, 2.5);
            break;
        case MouseEars:
            for (int side : {-1, 1}) {
                // The same construction as the bear's ears, but with a radius of 28 instead of 19
                // and set higher and wider.
                const double x = A.cx + side * A.halfW * 0.72, y = t + 6;
                part(
                    cr, [&](cairo_t* k) { pathCircle(k, x, y, 28); }, c, y - 28, y + 28);
                fillPath(
                    cr, [&](cairo_t* k) { pathCircle(k, x, y + 2, 17); }, hex(0xFFB3CC));
            }
            break;
        case Antlers:
            for (int side : {-1, 1}) {
                const double x = A.cx + side * 20, y = t + 10;
                // Two lines in one path: the curved main beam and a short side branch. The second
                // move_to keeps them from being joined.
                auto branch = [&](cairo_t* k) {
                    cairo_move_to(k, x, y);
                    cairo_curve_to(k, x + side * 4, y - 20, x + side * 16, y - 30, x + side * 22,
                                   y - 46);
                    cairo_move_to(k, x + side * 8, y - 22);
                    cairo_line_to(k, x + side * 26, y - 26);
                };
                strokePath(cr, branch, rimOf(hex(0xB07A4A)), 9);
                strokePath(cr, branch, hex(0xC8935A), 5);
                // The stars sit close to the ends of the two lines, (22, -46) and (26, -26), and
                // must move with them.
                for (auto [dx, dy] : {std::pair{22.0, -48.0}, {28.0, -27.0}})
                    sticker(cr,
                            [&, dx = dx, dy = dy](cairo_t* k) {
                                pathStar(k, x + side * dx, y + dy, 9, 4, 5, 0, 0.4);
                            },
                            acc, y + dy - 9, y + dy + 9, {.outline = 2, .shadow = 0, .gloss = 0.5});
            }
            break;
        case Bumps:
            // Bumps on top of the head only; the eyes themselves are still drawn at `faceY`.
            for (int side : {-1, 1}) {
                const double x = A.cx + side * A.halfW * 0.5, y = A.top + 6;
                part(
                    cr, [&](cairo_t* k) { pathCircle(k, x, y, 20); }, c, y - 20, y + 20);
                fillPath(
                    cr, [&](cairo_t* k) { pathCircle(k, x, y - 2, 9); }, lighter(c, 0.45));
            }
            break;
        case Flower:
            // Six petals at steps of 60 degrees on a circle of radius 16. Neighbouring centres are
            // 16 apart and the petals have radius 11, so they overlap into a closed ring; the
            // centre disc then covers the middle.
            for (int i = 0; i < 6; ++i) {
                const double a = i * M_PI / 3;
                const double x = A.cx + std::cos(a) * 16, y = t - 6 + std::sin(a) * 16;
                part(
                    cr, [&](cairo_t* k) { pathCircle(k, x, y, 11); }, hex(0xFF80AB), y - 11, y + 11,
                    2.4);
            }
            part(
                cr, [&](cairo_t* k) { pathCircle(k, A.cx, t - 6, 9); }, acc, t - 15, t + 3, 2.4);
            break;
        case Stem: {
            const double y = t + 6;
            part(
                cr, [&](cairo_t* k) { pathRoundRect(k, A.cx - 7, y - 24, 14, 30, 5); },
                hex(0x6D8B2F), y - 24, y + 6, 2.6);
            // A single leaf to the right of the stem, painted last so that it lies over it.
            part(
                cr, [&](cairo_t* k) { pathLeaf(k, A.cx + 20, y - 14, 26, 1.2); }, hex(0x7CB342),
                y - 26, y, 2.4);
            break;
        }
        case DogEars:
        case MushroomCap:  // both hang over the body: drawn after it
        case NoHead:
            break;
    }
}

// Pieces that lie over the body's top: a mushroom's cap, a dog's floppy ears.
void headFront(cairo_t* cr, const Look& L, const Anatomy& A) {
    const Color c = hex(L.main), acc = hex(L.accent);
    if (L.head == MushroomCap) {
        // The brim lies just above the eyes. On the Bean body that is 96 - 1.7 x 11 = 77.3.
        const double y = A.faceY - A.eye * 1.7;
        // The cap reaches 22 units beyond the body on both sides. The lower curve sags in the
        // middle, so the brim bends round the head.
        auto cap = [&](cairo_t* k) {
            cairo_move_to(k, A.cx - A.halfW - 22, y);
            cairo_curve_to(k, A.cx - A.halfW - 20, A.top - 46, A.cx + A.halfW + 20, A.top - 46,
                           A.cx + A.halfW + 22, y);
            cairo_curve_to(k, A.cx + 30, y + 12, A.cx - 30, y + 12, A.cx - A.halfW - 22, y);
            cairo_close_path(k);
        };
        part(cr, cap, acc, A.top - 40, y + 8, 3.4, 0.4);
        // The dots are given relative to the cap: dx in half widths, dy in cap heights above the
        // brim. On Bean the height is 77.3 - 42 + 40 = 75.3, which puts the first dot at about
        // (70.3, 43.4).
        for (auto [dx, dy, r] : {std::tuple{-0.55, -0.45, 11.0},
                                 {0.1, -0.75, 9.0},
                                 {0.62, -0.35, 10.0},
                                 {-0.1, -0.2, 7.0}})
            fillPath(
                cr,
                [&, dx = dx, dy = dy, r = r](cairo_t* k) {
                    pathCircle(k, A.cx + dx * A.halfW, y + dy * (y - A.top + 40), r);
                },
                hex(0xFFFFFF, 0.92));
    } else if (L.head == DogEars) {
        // The ears are turned around their own middle and lie over the sides of the head. The eyes
        // are drawn later, so they stay on top.
        for (int side : {-1, 1}) {
            const double x = A.cx + side * (A.halfW * 0.78), y = A.top + 40;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, side * -0.25);
            part(
                cr, [](cairo_t* k) { pathEllipse(k, 0, 0, 15, 30); }, acc, -30, 30, 3, 0.25);
            cairo_restore(cr);
        }
    }
    (void)c;
}

// --- face --------------------------------------------------------------------------------------

void shine(cairo_t* cr, double x, double y, double r) {
    fillPath(
        cr, [&](cairo_t* k) { pathCircle(k, x, y, r); }, hex(0xFFFFFF));
}

// Dark oval, coloured lower part, then highlights, in that order. `e` is the half height, and the
// width is 0.82 of it.
void roundEye(cairo_t* cr, double x, double y, double e, Color ink, bool sparkle) {
    fillPath(
        cr, [&](cairo_t* k) { pathEllipse(k, x, y, e * 0.82, e); }, ink);
    // A coloured lower half gives the eye depth.
    cairo_save(cr);
    pathEllipse(cr, x, y, e * 0.82, e);
    // The coloured ellipse is wider than the eye at its lower end; the clip cuts it to the eye, so
    // it shows only from 0.3 e below the centre downwards.
    cairo_clip(cr);
    fillPath(
        cr, [&](cairo_t* k) { pathEllipse(k, x, y + e * 0.9, e * 0.9, e * 0.6); },
        withAlpha(lighter(ink, 0.45), 0.8));
    cairo_restore(cr);
    // A large highlight at the upper left and a small one at the lower right. They are not
    // mirrored for the other eye, so both catch the same light.
    shine(cr, x - e * 0.28, y - e * 0.42, e * 0.34);
    shine(cr, x + e * 0.3, y + e * 0.38, e * 0.14);
    if (sparkle)
        fillPath(
            cr, [&](cairo_t* k) { pathStar(k, x + e * 0.25, y - e * 0.05, e * 0.3, e * 0.1, 4); },
            hex(0xFFFFFF));
}

// The outline is a larger disc behind the white one, so the rim stays 2.2 units wide whatever the
// radius.
void sclera(cairo_t* cr, double x, double y, double r, Color rim) {
    fillPath(
        cr, [&](cairo_t* k) { pathCircle(k, x, y, r + 2.2); }, rim);
    fillPath(
        cr, [&](cairo_t* k) { pathCircle(k, x, y, r); }, hex(0xFFFFFF));
}

// `side` is -1 or 1 and mirrors the tilt of 0.35 radians, about 20 degrees. The eye is then built
// around the origin.
void slitEye(cairo_t* cr, double x, double y, double e, int side, Color glowColor) {
    // Drawn first, so that the light spills out from behind the eye and onto the face.
    glow(cr, x, y, e * 2.2, withAlpha(glowColor, 0.55));
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, side * 0.35);
    auto almond = [&](cairo_t* k) {
        cairo_move_to(k, -e * 1.2, 0);
        cairo_curve_to(k, -e * 0.5, -e * 0.95, e * 0.5, -e * 0.95, e * 1.2, 0);
        cairo_curve_to(k, e * 0.5, e * 0.8, -e * 0.5, e * 0.8, -e * 1.2, 0);
        cairo_close_path(k);
    };
    // The fill that follows covers the inner half of this line, so 1.5 units of dark edge remain.
    strokePath(cr, almond, hex(0x1A0A1E), 3);
    fillVertical(cr, almond, lighter(glowColor, 0.5), glowColor, -e, e);
    fillPath(
        cr, [&](cairo_t* k) { pathEllipse(k, 0, 0, e * 0.18, e * 0.62); }, hex(0x1A0A1E));
    shine(cr, -e * 0.45, -e * 0.25, e * 0.16);
    cairo_restore(cr);
}

// `side` mirrors the stroke. Its end towards the middle of the face reaches 1.2 e from the eye's
// centre and its outer end 0.9 e; with e = 12 the line is about 5 thick.
void brows(cairo_t* cr, double x, double y, double e, int side, Color ink) {
    strokePath(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, x - side * e * 1.2, y - e * 1.55);
            cairo_line_to(k, x + side * e * 0.9, y - e * 0.95);
        },
        ink, e * 0.42);
}

// Places all eye types at `faceY` and `eyeGap`. `menace` changes only two of them: the single eye
// can get a lid, and the triple eyes a coloured iris.
void eyes(cairo_t* cr, const Look& L, const Anatomy& A, double menace) {
    const Color ink = hex(0x2B1433), body = hex(L.main), acc = hex(L.accent);
    // Three eyes share the space of two, so they are drawn at three quarters of the size.
    const double e = A.eye * (L.eyes == Three ? 0.75 : 1.0), y = A.faceY;
    switch (L.eyes) {
        case BigEyes:
        case Sparkle:
            for (int s : {-1, 1}) roundEye(cr, A.cx + s * A.eyeGap, y, e, ink, L.eyes == Sparkle);
            break;
        case Happy:
            for (int s : {-1, 1})
                strokePath(
                    cr,
                    [&](cairo_t* k) {
                        // The angles 1.1 pi to 1.9 pi cover the upper part of the circle, so the
                        // eye becomes an arch, closed as in a laugh.
                        cairo_arc(k, A.cx + s * A.eyeGap, y + e * 0.3, e * 0.7, M_PI * 1.1,
                                  M_PI * 1.9);
                    },
                    ink, e * 0.38);
            break;
        case Sleepy:
            for (int s : {-1, 1}) {
                const double x = A.cx + s * A.eyeGap;
                fillPath(
                    cr,
                    [&](cairo_t* k) {
                        // From 0 to pi is the lower half of the circle: the part of the eye below
                        // the drooping lid, whose edge is the line stroked afterwards.
                        cairo_arc(k, x, y, e * 0.8, 0, M_PI);
                        cairo_close_path(k);
                    },
                    ink);
                shine(cr, x - e * 0.25, y + e * 0.3, e * 0.2);
                strokePath(
                    cr,
                    [&](cairo_t* k) {
                        cairo_move_to(k, x - e * 0.95, y);
                        cairo_line_to(k, x + e * 0.95, y);
                    },
                    ink, e * 0.25);
            }
            break;
        case Cyclops: {
            // One eye takes the place of two and is 1.75 times as large: 21 for a base radius of
            // 12.
            const double r = e * 1.75;
            // The limit is passed from id 19 on, (19 - 10) / 28 = 0.32; creature 11 with 0.04
            // keeps its eye wide open.
            const bool lidded = menace > 0.3;  // a heavy lid makes the big eye glare
            // Saved whether or not there is a lid, so that it pairs with the restore below.
            cairo_save(cr);
            if (lidded) {
                cairo_rectangle(cr, A.cx - r - 6, y - r * 0.55, 2 * r + 12, 2 * r + 12);
                cairo_clip(cr);
            }
            sclera(cr, A.cx, y - 2, r, rimOf(body));
            fillPath(
                cr, [&](cairo_t* k) { pathCircle(k, A.cx + 2, y, r * 0.62); }, acc);
            fillPath(
                cr, [&](cairo_t* k) { pathCircle(k, A.cx + 2, y, r * 0.32); }, ink);
            shine(cr, A.cx - r * 0.2, y - r * 0.28 + (lidded ? r * 0.2 : 0), r * 0.18);
            cairo_restore(cr);
            if (lidded)
                strokePath(
                    cr,
                    [&](cairo_t* k) {
                        cairo_move_to(k, A.cx - r * 1.05, y - r * 0.55);
                        cairo_line_to(k, A.cx + r * 1.05, y - r * 0.55);
                    },
                    ink, e * 0.32);
            break;
        }
        case Three:
            // Two eyes low at the sides and one high in the middle. On Boxy, where e is 9, the
            // outer pair is at y = 113 and the middle one at y = 95.
            for (auto [dx, dy] : {std::pair{-1.0, 0.35}, {1.0, 0.35}, {0.0, -0.9}}) {
                const double x = A.cx + dx * A.eyeGap * 1.05, yy = y + dy * e * 1.6;
                sclera(cr, x, yy, e * 1.05, rimOf(body));
                fillPath(
                    cr, [&](cairo_t* k) { pathCircle(k, x, yy + 1, e * 0.58); },
                    menace > 0.5 ? acc : ink);
                fillPath(
                    cr, [&](cairo_t* k) { pathCircle(k, x, yy + 1, e * 0.28); }, ink);
                shine(cr, x - e * 0.25, yy - e * 0.25, e * 0.2);
            }
            break;
        case Angry:
            // The upper part of each eye is cut away along a slope, then a thick line is laid on
            // the cut as the lid.
            for (int s : {-1, 1}) {
                const double x = A.cx + s * A.eyeGap;
                // The lid cuts the eye at a slant: a frown even without brows.
                const double inner = y - e * 0.35, outer = y - e * 1.5;
                // The inner end of the lid is the lower one. Which screen side is the inner one
                // depends on the eye, so the two heights are swapped for the right eye.
                const double yl = s < 0 ? outer : inner, yr = s < 0 ? inner : outer;
                cairo_save(cr);
                // A shape with a sloping top edge; sides and bottom lie outside the eye, so only
                // the top trims it.
                pathPolygon(cr, {x - e * 1.6, yl, x + e * 1.6, yr, x + e * 1.6, y + e * 2,
                                 x - e * 1.6, y + e * 2});
                cairo_clip(cr);
                sclera(cr, x, y, e * 0.95, rimOf(body));
                fillPath(
                    cr,
                    [&](cairo_t* k) { pathCircle(k, x - s * e * 0.15, y + e * 0.15, e * 0.55); },
                    ink);
                shine(cr, x - s * e * 0.3, y - e * 0.05, e * 0.18);
                // The clip has to go before the lid is stroked, or the upper half of that line
                // would be cut off.
                cairo_restore(cr);
                strokePath(
                    cr,
                    [&](cairo_t* k) {
                        // Follows the cut edge. That edge spans 3.2 e from x - 1.6 e, so x - 1.05
                        // e is 0.55 / 3.2 of the way along and x + 1.05 e is 2.65 / 3.2.
                        cairo_move_to(k, x - e * 1.05, yl + (yr - yl) * (0.55 / 3.2) + e * 0.05);
                        cairo_line_to(k, x + e * 1.05, yl + (yr - yl) * (2.65 / 3.2) + e * 0.05);
                    },
                    ink, e * 0.3);
            }
            break;
        case Slits:
            for (int s : {-1, 1}) slitEye(cr, A.cx + s * A.eyeGap, y, e, s, acc);
            break;
        case Goofy:
            // The mismatch is intended to look silly: the right eye is a fifth larger, the left
            // pupil looks out and up, the right one out and down.
            for (int s : {-1, 1}) {
                const double x = A.cx + s * A.eyeGap;
                sclera(cr, x, y, e * (s < 0 ? 1.0 : 1.2), rimOf(body));
                fillPath(
                    cr,
                    [&](cairo_t* k) { pathCircle(k, x + s * e * 0.3, y + e * 0.2 * s, e * 0.45); },
                    ink);
                shine(cr, x + s * e * 0.15, y - e * 0.05, e * 0.14);
            }
            break;
    }
    // The angry eye already has its slanted lid, so brows are left out there even if the flag is
    // set.
    if (L.extras & Brows && L.eyes != Angry)
        for (int s : {-1, 1}) brows(cr, A.cx + s * A.eyeGap, y, e, s, darker(hex(L.main), 0.6));
}

void mouth(cairo_t* cr, const Look& L, const Anatomy& A) {
    const Color ink = hex(0x2B1433), pink = hex(0xFF6F91);
    // The mouth hangs below the eyes by 1.55 eye radii, 114 + 18.6 = 132.6 on Round. The large
    // single eye and the low outer pair of three need more room, hence the extra 8 and 6.
    const double x = A.cx, y = A.faceY + A.eye * 1.55 + (L.eyes == Cyclops ? 8 : 0) +
                               (L.eyes == Three ? 6 : 0);
    // All mouth shapes are measured in eye radii, so they grow with the face. This is the full
    // radius, even for creatures with three smaller eyes.
    const double m = A.eye;
    switch (L.mouth) {
        case Smile:
            strokePath(
                cr,
                [&](cairo_t* k) { cairo_arc(k, x, y - m * 0.3, m * 0.6, M_PI * 0.2, M_PI * 0.8); },
                ink, m * 0.26);
            break;
        case CatW:
            // Two arcs whose centres are one radius either side of the middle, so they meet there
            // and form a "w".
            for (int s : {-1, 1})
                strokePath(
                    cr,
                    [&](cairo_t* k) {
                        cairo_arc(k, x + s * m * 0.36, y - m * 0.1, m * 0.36, M_PI * 0.05,
                                  M_PI * 0.95);
                    },
                    ink, m * 0.24);
            break;
        case OpenO:
            fillPath(
                cr, [&](cairo_t* k) { pathEllipse(k, x, y + m * 0.1, m * 0.55, m * 0.62); }, ink);
            fillPath(
                cr, [&](cairo_t* k) { pathEllipse(k, x, y + m * 0.42, m * 0.35, m * 0.22); }, pink);
            break;
        case Fang:
        // Both share the same open mouth and differ only in what is added at the end: one tooth,
        // or a tongue hanging out.
        case Tongue: {
            auto open = [&](cairo_t* k) {
                cairo_move_to(k, x - m * 0.75, y - m * 0.15);
                cairo_curve_to(k, x - m * 0.6, y + m * 0.85, x + m * 0.6, y + m * 0.85,
                               x + m * 0.75, y - m * 0.15);
                cairo_close_path(k);
            };
            fillPath(cr, open, ink);
            cairo_save(cr);
            // The current path is not part of the saved state, so leftovers are cleared before the
            // mouth is built again as a clip.
            cairo_new_path(cr);
            open(cr);
            cairo_clip(cr);
            fillPath(
                cr, [&](cairo_t* k) { pathEllipse(k, x, y + m * 0.62, m * 0.45, m * 0.3); }, pink);
            // The clip must end here: the opening is about 0.6 m deep, while the hanging tongue
            // reaches down to 1.17 m below `y`.
            cairo_restore(cr);
            if (L.mouth == Fang)
                fillPath(
                    cr,
                    [&](cairo_t* k) {
                        pathPolygon(k, {x + m * 0.2, y - m * 0.14, x + m * 0.52, y - m * 0.14,
                                        x + m * 0.36, y + m * 0.26});
                    },
                    hex(0xFFFFFF));
            else
                part(
                    cr,
                    [&](cairo_t* k) {
                        pathEllipse(k, x + m * 0.15, y + m * 0.75, m * 0.32, m * 0.42);
                    },
                    pink, y + m * 0.3, y + m * 1.2, 1.8, 0.3);
            break;
        }
        case Jagged:
        case Grin: {
            // Half the width of the mouth. Jagged is the wider one and filled with teeth; Grin
            // gets two fangs.
            const double w = L.mouth == Jagged ? m * 1.5 : m * 1.35;
            auto open = [&](cairo_t* k) {
                cairo_move_to(k, x - w, y - m * 0.35);
                cairo_curve_to(k, x - w * 0.6, y + m * 1.1, x + w * 0.6, y + m * 1.1, x + w,
                               y - m * 0.35);
                cairo_curve_to(k, x + w * 0.4, y - m * 0.05, x - w * 0.4, y - m * 0.05, x - w,
                               y - m * 0.35);
                cairo_close_path(k);
            };
            fillPath(cr, open, ink);
            cairo_save(cr);
            cairo_new_path(cr);
            open(cr);
            cairo_clip(cr);
            fillPath(
                cr, [&](cairo_t* k) { pathEllipse(k, x, y + m * 0.85, w * 0.45, m * 0.35); },
                hex(0xC2185B));
            if (L.mouth == Jagged) {
                cairo_new_path(cr);
                // Six teeth, each w / 3 wide, fill the width from x - w to x + w exactly. With m =
                // 12, w is 18 and a tooth is 6 wide. They start above the lip, and the clip trims
                // them to its curve.
                for (int i = 0; i < 6; ++i) {
                    const double x0 = x - w + i * w / 3;
                    cairo_move_to(cr, x0, y - m * 0.5);
                    cairo_line_to(cr, x0 + w / 6, y + m * 0.28);
                    cairo_line_to(cr, x0 + w / 3, y - m * 0.5);
                }
                setColor(cr, hex(0xFFFFFF));
                cairo_fill(cr);
            }
            cairo_restore(cr);
            if (L.mouth == Grin)
                for (int s : {-1, 1})
                    fillPath(
                        cr,
                        [&](cairo_t* k) {
                            pathPolygon(k, {x + s * w * 0.62, y - m * 0.12, x + s * w * 0.3,
                                            y + m * 0.02, x + s * w * 0.5, y + m * 0.55});
                        },
                        hex(0xFFFFFF));
            break;
        }
        case Beak:
            part(
                cr,
                [&](cairo_t* k) {
                    pathPolygon(
                        k, {x - m * 0.6, y - m * 0.3, x + m * 0.6, y - m * 0.3, x, y + m * 0.5});
                },
                hex(L.accent), y - m * 0.3, y + m * 0.5, 2, 0.4);
            break;
        case Snout:
            // The extent follows from the ellipse: centre at -0.2 m, half height 0.65 m, so -0.85
            // m to 0.45 m.
            part(
                cr, [&](cairo_t* k) { pathEllipse(k, x, y - m * 0.2, m * 0.95, m * 0.65); },
                hex(0xFF8FAB), y - m * 0.85, y + m * 0.45, 2.2, 0.3);
            for (int s : {-1, 1})
                fillPath(
                    cr,
                    [&](cairo_t* k) {
                        pathEllipse(k, x + s * m * 0.35, y - m * 0.2, m * 0.14, m * 0.24);
                    },
                    hex(0x8E3B52));
            break;
        case Frown: {
            // The corners are at y + 0.5 m and both curves bulge upwards, the upper one more,
            // which leaves a drooping crescent. Two teeth then point up from its lower edge.
            fillPath(
                cr,
                [&](cairo_t* k) {
                    cairo_move_to(k, x - m * 0.9, y + m * 0.5);
                    cairo_curve_to(k, x - m * 0.6, y - m * 0.4, x + m * 0.6, y - m * 0.4,
                                   x + m * 0.9, y + m * 0.5);
                    cairo_curve_to(k, x + m * 0.4, y + m * 0.25, x - m * 0.4, y + m * 0.25,
                                   x - m * 0.9, y + m * 0.5);
                    cairo_close_path(k);
                },
                ink);
            for (int s : {-1, 1})
                fillPath(
                    cr,
                    [&](cairo_t* k) {
                        pathPolygon(k, {x + s * m * 0.55, y + m * 0.36, x + s * m * 0.25,
                                        y + m * 0.3, x + s * m * 0.42, y - m * 0.25});
                    },
                    hex(0xFFFFFF));
            break;
        }
    }
    // Tusks are an extra, so they are added to whatever mouth was drawn above. They stand outside
    // the corners, with tips m above `y`.
    if (L.extras & Tusks)
        for (int s : {-1, 1})
            part(
                cr,
                [&](cairo_t* k) {
                    pathPolygon(k, {x + s * m * 1.0, y + m * 0.35, x + s * m * 1.5, y + m * 0.3,
                                    x + s * m * 1.35, y - m * 1.0});
                },
                hex(0xFFF8E7), y - m, y + m * 0.4, 2.2, 0.3);
}

// --- front pieces ------------------------------------------------------------------------------

void crown(cairo_t* cr, double cx, double y, double w, Color gem) {
    // `y` is the lower edge and `w` the full width. The middle point rises 0.55 w and the outer
    // two 0.42 w: for a width of 48 that is 26.4 and 20.2.
    auto c = [&](cairo_t* k) {
        pathPolygon(
            k, {cx - w / 2, y, cx - w / 2, y - w * 0.42, cx - w * 0.25, y - w * 0.2, cx,
                y - w * 0.55, cx + w * 0.25, y - w * 0.2, cx + w / 2, y - w * 0.42, cx + w / 2, y});
    };
    sticker(
        cr, c, hex(0xFFC928), y - w * 0.55, y,
        {.outline = 2.6, .shadow = 0, .gloss = 0.5, .rimFromBase = false, .rim = hex(0x9A5B00)});
    fillPath(
        cr, [&](cairo_t* k) { pathCircle(k, cx, y - w * 0.14, w * 0.09); }, gem);
    for (int s : {-1, 1})
        fillPath(
            cr, [&](cairo_t* k) { pathCircle(k, cx + s * w * 0.3, y - w * 0.1, w * 0.06); },
            hex(0xFFFFFF));
}

// Paints strictly from back to front, so the order of the calls decides what covers what. The look
// is passed apart from the id so that a changed copy can be drawn; the id sets only the menace and
// the crown's jewel.
void drawLook(cairo_t* cr, const Look& L, int id) {
    const Anatomy A = anatomyOf(L.body);
    const double menace = menaceOf(id);
    const Color c = hex(L.main);

    // Ground shadow: darker under menacing creatures.
    fillPath(
        cr, [&](cairo_t* k) { pathEllipse(k, A.cx, 188, A.halfW * 0.95, 9); },
        hex(0x2A1030, 0.18 + menace * 0.12));
    // Wings, tail, head piece and wisp must come before the body, which hides the places where
    // they are attached.
    if (L.extras & (BatWings | FeatherWings)) wings(cr, L, A);
    if (L.extras & Tail) tail(cr, L, A);
    headBehind(cr, L, A);
    if (L.extras & Wisp) wisp(cr, L, A);

    auto body = [&](cairo_t* k) { bodyPath(k, L.body); };
    Sticker s;
    s.outline = 3.6;
    s.shadow = 0;
    s.gloss = 0.4;
    // Shading deepens with the menace and the light part fades: from 0.18 and 0.32 for a pet to
    // 0.38 and 0.20 for the last boss.
    s.shade = 0.18 + menace * 0.2;
    s.lift = 0.32 - menace * 0.12;
    s.rimFromBase = false;
    s.rim = rimOf(c);
    sticker(cr, body, c, A.top, A.bottom, s);

    // The markings up to the matching restore are clipped to the body, so they may be drawn larger
    // than it without spilling over the outline.
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    // The ellipse reaches 14 units below the body; the clip cuts it off at the lower edge.
    if (L.extras & Belly)
        fillVertical(
            cr, [&](cairo_t* k) { pathEllipse(k, A.cx, A.bottom - 22, A.halfW * 0.62, 36); },
            lighter(hex(L.second), 0.3), hex(L.second), A.bottom - 58, A.bottom);
    // Each spot has an offset from the middle of the face, dx in half widths and dy in steps of 50
    // units. On Slime the first one lands at 100 - 0.62 x 72 = 55.4 and 126 - 17.5 = 108.5.
    if (L.extras & Spots)
        for (auto [dx, dy, r] : {std::tuple{-0.62, -0.35, 11.0},
                                 {0.55, -0.55, 8.0},
                                 {0.7, 0.35, 10.0},
                                 {-0.5, 0.55, 7.0},
                                 {0.05, -1.05, 9.0}})
            fillPath(
                cr,
                [&, dx = dx, dy = dy, r = r](cairo_t* k) {
                    pathCircle(k, A.cx + dx * A.halfW, A.faceY + dy * 50, r);
                },
                withAlpha(hex(L.second), 0.85));
    if (L.extras & Stripes)
        for (int i = 0; i < 3; ++i)
            strokePath(
                cr,
                [&](cairo_t* k) {
                    // The stripes lie 36, 51 and 66 units below the eyes. Their ends go 10 units
                    // past the body, so they are cut at its edge instead of stopping short.
                    const double yy = A.faceY + 36 + i * 15;
                    cairo_move_to(k, A.cx - A.halfW - 10, yy - 6);
                    cairo_curve_to(k, A.cx - 30, yy + 8, A.cx + 30, yy + 8, A.cx + A.halfW + 10,
                                   yy - 6);
                },
                withAlpha(darker(c, 0.35), 0.55), 6);
    if (L.extras & Ribs)  // a pumpkin's or a lantern's ribs
        for (int i = -2; i <= 2; ++i) {
            // The middle rib would be a straight line down through the face.
            if (i == 0) continue;
            strokePath(
                cr,
                [&](cairo_t* k) {
                    const double x = A.cx + i * A.halfW * 0.42;
                    cairo_move_to(k, A.cx + i * 6, A.top - 4);
                    cairo_curve_to(k, x + i * 10, A.top + 40, x + i * 10, A.bottom - 40,
                                   A.cx + i * 6, A.bottom + 4);
                },
                withAlpha(darker(c, 0.3), 0.6), 5);
        }
    if (L.extras & Plates)  // shell or stone plates
        for (auto [dx, dy] :
             {std::pair{-0.5, -0.3}, {0.45, -0.45}, {0.0, 0.35}, {-0.6, 0.6}, {0.6, 0.5}})
            strokePath(
                cr,
                [&, dx = dx, dy = dy](cairo_t* k) {
                    const double x = A.cx + dx * A.halfW, y = A.faceY + 20 + dy * 60;
                    // A six-sided plate, 32 wide and 26 high; only its outline is drawn, so the
                    // body colour shows inside.
                    pathPolygon(k, {x - 16, y, x - 8, y - 13, x + 8, y - 13, x + 16, y, x + 8,
                                    y + 13, x - 8, y + 13});
                },
                withAlpha(darker(c, 0.4), 0.6), 4);
    // Ends the clip. Cap, ears, arms and feet reach beyond the body and would be cut off if drawn
    // earlier.
    cairo_restore(cr);
    // After the body but before the face, so a cap or an ear covers the head and never the eyes.
    headFront(cr, L, A);

    if (L.extras & Arms)
        for (int side : {-1, 1}) {
            const double ax = A.cx + side * (A.halfW - 6), ay = A.faceY + 40;
            // Centred at the body's edge and painted in front of it, so the arms rest against the
            // sides.
            part(
                cr, [&](cairo_t* k) { pathEllipse(k, ax + side * 6, ay, 11, 15); },
                lighter(c, 0.05), ay - 15, ay + 15, 3, 0.25);
        }
    if (L.extras & Feet)
        for (int side : {-1, 1})
            part(
                cr,
                [&](cairo_t* k) {
                    // The feet extend below the body, to about 8 units under its bottom, where
                    // they overlap the ground shadow.
                    pathEllipse(k, A.cx + side * A.halfW * 0.45, A.bottom - 2, 17, 10);
                },
                darker(c, 0.08), A.bottom - 12, A.bottom + 8, 3, 0.25);

    eyes(cr, L, A, menace);
    // The cheeks are placed outside and below the eyes and are translucent, so the body colour
    // tints them.
    if (L.extras & Blush)
        for (int side : {-1, 1})
            fillPath(
                cr,
                [&](cairo_t* k) {
                    pathEllipse(k, A.cx + side * (A.eyeGap + A.eye * 1.2), A.faceY + A.eye * 1.25,
                                A.eye * 0.62, A.eye * 0.36);
                },
                hex(0xFF6F91, 0.45));
    mouth(cr, L, A);
    if (L.extras & Whiskers)
        for (int side : {-1, 1})
            for (int i = -1; i <= 1; ++i)
                strokePath(
                    cr,
                    [&](cairo_t* k) {
                        // Three hairs per side. `i` spreads them by 5 units at the root and by 11
                        // at the tip, so they fan out.
                        const double x = A.cx + side * (A.eyeGap + A.eye * 0.6),
                                     y = A.faceY + A.eye * 1.5 + i * 5;
                        cairo_move_to(k, x, y);
                        cairo_line_to(k, x + side * 26, y + i * 6 - 2);
                    },
                    hex(0x6D3B1A, 0.8), 2);
    // Drawn after the mouth so that it seems to be held in it. On Bean the bone is centred at y =
    // 122.4, about 9 units below the mouth's reference line.
    if (L.extras & Bone) {
        const double y = A.faceY + A.eye * 2.4;
        // The shaft and four knobs form one path and so get one common rim. The knobs reach 6 +
        // 7.5 = 13.5 from the middle, hence the extent of 14.
        auto bone = [&](cairo_t* k) {
            pathRoundRect(k, A.cx - 30, y - 5, 60, 10, 5);
            for (int sx : {-1, 1})
                for (int sy : {-1, 1}) pathCircle(k, A.cx + sx * 30, y + sy * 6, 7.5);
        };
        sticker(cr, bone, hex(0xFFFBF0), y - 14, y + 14,
                {.outline = 2.6,
                 .shadow = 0,
                 .gloss = 0.3,
                 .rimFromBase = false,
                 .rim = hex(0x8D6E63)});
    }
    if (L.extras & Bolt) {
        // On the lower right of the body, clear of the face; `by` is the bolt's top edge.
        const double bx = A.cx + A.halfW * 0.55, by = A.bottom - 56;
        sticker(cr, [&](cairo_t* k) { pathBolt(k, bx, by, 30, 52); }, hex(0xFFE14D), by, by + 52,
                {.outline = 2.6,
                 .shadow = 0,
                 .gloss = 0.4,
                 .rimFromBase = false,
                 .rim = hex(0xC77800)});
    }
    if (L.extras & Gem) {
        // On the brow, as far above the eyes as the bone is below them.
        const double gy = A.faceY - A.eye * 2.4;
        glow(cr, A.cx, gy, 14, withAlpha(hex(L.accent), 0.7));
        part(
            cr, [&](cairo_t* k) { pathDiamond(k, A.cx, gy, 16, 16); }, hex(L.accent), gy - 8,
            gy + 8, 2, 0.6);
    }
    // Last of all, so it covers the head piece. The base is 10 units below the top of the body,
    // which makes the crown sit on the head and not float over it.
    if (L.extras & Crown) crown(cr, A.cx, A.top + 10, 48, id == 39 ? hex(0xFF4FA0) : hex(0xE53935));
}

}  // namespace

// The body colour, for pictures that should match the creature. Like drawCreature and
// creatureFaceBox it goes through lookOf, so an id outside the table is clamped.
Color creatureColor(int id) { return hex(lookOf(id).main); }

void drawCreature(cairo_t* cr, int id) { drawLook(cr, lookOf(id), id); }

// Returns a circle in the creature's 200-unit space. For Round with a head piece, top is 62 - 18 =
// 44 and bottom 114 + 46 = 160, so cy is 102; the width decides the radius, max(70, 58) + 2 = 72.
void creatureFaceBox(int id, double& cx, double& cy, double& radius) {
    const Look& L = lookOf(id);
    const Anatomy A = anatomyOf(L.body);
    // From just above the head pieces down to below the mouth.
    const double top = A.top - (L.head == NoHead ? 4 : 18), bottom = A.faceY + 46;
    cx = A.cx;
    cy = (top + bottom) / 2;
    radius = std::max(A.halfW + 4.0, (bottom - top) / 2) + 2;
}

namespace {

// Draws the creature twice: first onto a recording surface to learn how much room it takes, then
// scaled and moved to fill the picture.
void creaturePicture(cairo_t* cr, const ArtEntry& e) {
    // The creature fills its picture, feet on the bottom edge: the battle places its bar and
    // the panels their names by the picture's box, so an empty band above the head would push
    // them away from the creature.
    fitDesign(cr, e, 200, 200);
    // Null extents make the recording unbounded, so wings or horns outside the 200 x 200 design
    // are measured too.
    cairo_surface_t* ink = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* probe = cairo_create(ink);
    drawCreature(probe, e.number);
    cairo_destroy(probe);
    double x0, y0, w, h;
    cairo_recording_surface_ink_extents(ink, &x0, &y0, &w, &h);
    cairo_surface_destroy(ink);
    // Nothing was drawn, so there is nothing to fit; this also avoids dividing by zero below.
    if (w <= 0 || h <= 0) return;
    constexpr double kRoom = 194;  // design units, leaving a thin margin for the rim's antialias
    // One scale for both directions keeps the proportions; the tighter side decides.
    const double scale = std::min(kRoom / w, kRoom / h);
    // Centres the drawing and puts its lowest point at 197. Ink at (30, 20) of size 140 x 180
    // gives a scale of 1.078 and an offset of about (-7.8, -18.6): the bottom lands at 197 and the
    // top at 3.
    cairo_translate(cr, 100 - (x0 + w / 2) * scale, 197 - (y0 + h) * scale);
    cairo_scale(cr, scale, scale);
    drawCreature(cr, e.number);
}

void headPicture(cairo_t* cr, const ArtEntry& e) {
    // A round badge framing the face; the same drawing as the body, so head and body always match.
    fitDesign(cr, e, 100, 100);
    const Color c = creatureColor(e.number);
    auto disc = [](cairo_t* k) { pathCircle(k, 50, 50, 45); };
    fillVertical(cr, disc, lighter(c, 0.75), lighter(c, 0.45), 5, 95);
    cairo_save(cr);
    cairo_new_path(cr);
    disc(cr);
    cairo_clip(cr);
    double fx, fy, r;
    creatureFaceBox(e.number, fx, fy, r);
    // Makes the face circle 44 units in radius, just inside the disc of 45: for Round with a head
    // piece, 44 / 72 = 0.61.
    const double scale = 44 / r;
    // These three calls act on the drawing in reverse: the face centre moves to the origin, is
    // scaled there, and is then put in the middle of the badge. In another order the face would
    // drift off centre.
    cairo_translate(cr, 50, 50);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -fx, -fy);
    drawCreature(cr, e.number);
    cairo_restore(cr);
    // The ring is stroked after the clip is lifted and covers the cut edge of the creature. It
    // spans 42.5 to 47.5, and the thin coloured rim outside it ends at 49.25, still within the
    // box.
    strokePath(cr, disc, hex(0xFFFFFF), 5);
    strokePath(
        cr, [](cairo_t* k) { pathCircle(k, 50, 50, 48); }, rimOf(c), 2.5);
}

// Uses the same disc and ring sizes as headPicture, so empty and filled slots line up; keep the
// two in step.
void emptyHead(cairo_t* cr, const ArtEntry& e) {
    fitDesign(cr, e, 100, 100);
    auto disc = [](cairo_t* k) { pathCircle(k, 50, 50, 45); };
    fillVertical(cr, disc, hex(0xEDE7F6), hex(0xD1C4E9), 5, 95);
    // Silhouette of a pet and a plus: an open team slot.
    fillPath(
        cr,
        [](cairo_t* k) {
            pathEllipse(k, 50, 62, 26, 22);
            pathCircle(k, 33, 40, 8);
            pathCircle(k, 67, 40, 8);
        },
        hex(0xB39DDB));
    strokePath(
        cr,
        [](cairo_t* k) {
            // Both strokes of the plus cross at (50, 62), the centre of the silhouette's body.
            cairo_move_to(k, 50, 52);
            cairo_line_to(k, 50, 72);
            cairo_move_to(k, 40, 62);
            cairo_line_to(k, 60, 62);
        },
        hex(0xFFFFFF), 5);
    strokePath(cr, disc, hex(0xFFFFFF), 5);
    strokePath(
        cr, [](cairo_t* k) { pathCircle(k, 50, 50, 48); }, hex(0x7E57C2), 2.5);
}

void superPicture(cairo_t* cr, const ArtEntry& e) {
    // Same creature, powered up: golden aura, flame ring, sparkles and a crown.
    fitDesign(cr, e, 240, 240);
    const int id = e.number;
    const Look& L = lookOf(id);
    // Halo, rays and flames are painted first so that the creature stands in front of them.
    glow(cr, 120, 132, 118, hex(0xFFE082, 0.85), 0.25);
    cairo_save(cr);
    cairo_translate(cr, 120, 132);
    for (int i = 0; i < 16; ++i) {
        // The rotation adds up from ray to ray: 16 steps of pi / 8 make one full turn. The restore
        // after the loop undoes it.
        cairo_rotate(cr, M_PI / 8);
        fillPath(
            cr,
            [](cairo_t* k) {
                pathPolygon(k, {-6, 0, 0, -116, 6, 0});
            },
            hex(0xFFFFFF, 0.35));
    }
    cairo_restore(cr);
    // Flame tongues ring the body.
    for (int i = 0; i < 9; ++i) {
        // Nine tongues from 0.95 pi to 2.05 pi. With y downwards that is the upper half and a
        // little beyond it, so the space below the feet stays free.
        const double a = M_PI * (0.95 + i * 0.1375);
        const double x = 120 + std::cos(a) * 84, y = 150 + std::sin(a) * 78;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The tongue is drawn pointing up, so the extra quarter turn makes it point away from the
        // centre. At the top, a = 1.5 pi, the sum is a full turn and it stands upright.
        cairo_rotate(cr, a + M_PI / 2);
        sticker(cr,
                [](cairo_t* k) {
                    cairo_move_to(k, -14, 10);
                    cairo_curve_to(k, -16, -8, -4, -14, 0, -36);
                    cairo_curve_to(k, 6, -16, 16, -8, 14, 10);
                    cairo_close_path(k);
                },
                hex(0xFF8F00), -36, 10,
                {.outline = 2,
                 .shadow = 0,
                 .gloss = 0,
                 .lift = 0.6,
                 .rimFromBase = false,
                 .rim = hex(0xE65100)});
        cairo_restore(cr);
    }
    cairo_save(cr);
    // Chosen so that after scaling by 1.1 the creature's centre line x = 100 lands on 120 and the
    // height y = 190, just under its feet, on 226.
    cairo_translate(cr, 120 - 110, 226 - 1.1 * 190);
    cairo_scale(cr, 1.1, 1.1);
    // A copy, because the table row is shared and must not gain a crown for the other pictures.
    // Setting the flag on a creature that already wears one changes nothing.
    Look powered = L;
    powered.extras |= Crown;
    drawLook(cr, powered, id);
    cairo_restore(cr);
    // Seeded from the id, so a creature gets the same sparkles on each run while different
    // creatures get different ones.
    Lcg rnd(uint32_t(id) * 7919u);
    for (int i = 0; i < 7; ++i) {
        // Sparkles stay on the aura ring, off the face.
        const double a = rnd.range(-M_PI * 0.95, -M_PI * 0.05), d = rnd.range(92, 112),
                     r = rnd.range(6, 11);
        const double x = 120 + std::cos(a) * d, y = 132 + std::sin(a) * d * 0.95;
        fillPath(
            cr, [&](cairo_t* k) { pathStar(k, x, y, r, r * 0.3, 4); }, hex(0xFFFDE7));
    }
}

}  // namespace

// Registers the four creature pictures under the kinds used to look them up. All of them take the
// creature from the entry's number except the empty slot, which ignores it.
void addCreaturePainters(PainterTable& t) {
    t["creature"] = creaturePicture;
    t["head"] = headPicture;
    t["emptyhead"] = emptyHead;
    t["superpet"] = superPicture;
}

}  // namespace art
