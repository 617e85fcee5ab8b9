// The numbers the board is made of: what a cell holds, what a tile carries, the overlays of the
// special tiles and the battle props a player brings along, and the table of what each special
// does. Every other battle file names them through here instead of writing the bare numbers.
#pragma once

namespace TileKind {
/// What a cell holds when it holds no colour. The numbers are the ones cell values, saves and
/// scripted boards use; no rule may rely on their order, so they compare only for equality.
enum class Kind : int {
    Empty = -1,
    LineBomb = 5,
    SuperBomb = 6,
    ColourBomb = 7,
    Element = 8,  // element power: starts super mode when fired
    PetTile = 9,
    Stone = 10,
};
inline constexpr Kind Empty = Kind::Empty;
inline constexpr Kind LineBomb = Kind::LineBomb;
inline constexpr Kind SuperBomb = Kind::SuperBomb;
inline constexpr Kind ColourBomb = Kind::ColourBomb;
inline constexpr Kind Element = Kind::Element;
inline constexpr Kind PetTile = Kind::PetTile;
inline constexpr Kind Stone = Kind::Stone;
inline constexpr int ColourCount = 5;  // colours are the cell values 0 .. ColourCount-1

/// The cell value of kind `k`.
constexpr int value(Kind k) { return static_cast<int>(k); }
/// The kind cell value `v` holds (a colour is none of the named kinds).
constexpr Kind of(int v) { return static_cast<Kind>(v); }
/// A cell value holds kind `k`.
constexpr bool operator==(int v, Kind k) { return v == value(k); }

/// One of the five colours that links are made of.
constexpr bool isColour(int v) { return v >= 0 && v < ColourCount; }
/// A tile that travels to row 0 and leaves the board there (pet tile, stone).
constexpr bool isCarried(int v) { return v == PetTile || v == Stone; }
}  // namespace TileKind

/// What a tile carries (`GameTile::propsType`).
namespace TileProps {
inline constexpr int None = -1;
inline constexpr int HpPotion = 0;
inline constexpr int Shield = 1;
inline constexpr int Ice = 3;  // 2 is not used
}  // namespace TileProps

/// Animated overlays on special tiles and ice ("UIdaoju01.ccbi" .. "UIdaoju05.ccbi").
namespace OverlayKind {
inline constexpr int None = -1;
inline constexpr int ColourBomb = 0;
inline constexpr int LineBomb = 1;
inline constexpr int Element = 2;
inline constexpr int SuperBomb = 3;
inline constexpr int Ice = 4;
}  // namespace OverlayKind

/// What a special takes with it when it fires.
enum class Gathers {
    RowAndColumn,  // every colour tile of its row and column
    Square,        // every colour tile of the 5 x 5 square around it, inner ring first
    OneColour,     // every tile of one colour present on the board
    Nothing,       // only itself
};

/// When each tile of a special's clearing vanishes.
enum class ClearPace {
    OneByOne,  // one after another, the special first
    ByRing,    // the special and the inner ring, then the outer ring
    Together,  // all at once
    AsItWas,   // whenever the clearing's running delay stands
};

/// One special tile kind and what it does. A new special is one row of `kSpecialRules`.
struct SpecialRule {
    TileKind::Kind kind;  // the tile kind
    int overlay;          // OverlayKind shown on it
    Gathers gathers;      // what firing it takes with it
    ClearPace pace;       // how its clearing is timed
    float bulletDelay;    // base seconds a bullet of its clearing waits after its tile's delay
    bool firesBullets;    // whether its clearing fires bullets (one budget unit either way)
    bool firesAtTheEnd;   // fired by the closing detonation of a battle
};

inline constexpr SpecialRule kSpecialRules[] = {
    {TileKind::LineBomb, OverlayKind::LineBomb, Gathers::RowAndColumn, ClearPace::OneByOne, 0.08f,
     true, true},
    {TileKind::SuperBomb, OverlayKind::SuperBomb, Gathers::Square, ClearPace::ByRing, 0.3f, true,
     true},
    {TileKind::ColourBomb, OverlayKind::ColourBomb, Gathers::OneColour, ClearPace::Together, 0.1f,
     true, true},
    {TileKind::Element, OverlayKind::Element, Gathers::Nothing, ClearPace::AsItWas, 0, false,
     false},
};

/// The rule of special `kind`, null for every other kind.
constexpr const SpecialRule* specialRule(int kind) {
    for (const SpecialRule& r : kSpecialRules)
        if (r.kind == kind) return &r;
    return nullptr;
}

namespace TileKind {
/// A tile that fires when tapped (line, super and colour bomb, element power).
constexpr bool isSpecial(int v) { return specialRule(v) != nullptr; }
/// A special the closing detonation fires (the bombs; element power stays).
constexpr bool firesAtTheEnd(int v) { return isSpecial(v) && specialRule(v)->firesAtTheEnd; }
/// The overlay a tile of kind `v` shows, or OverlayKind::None.
constexpr int overlayOf(int v) {
    return isSpecial(v) ? specialRule(v)->overlay : OverlayKind::None;
}
}  // namespace TileKind

/// The eight battle props (`UserContent::battleProps`, `Props0` .. `Props7`).
namespace BattleProp {
inline constexpr int SuperBomb = 0;
inline constexpr int ColourBomb = 1;
inline constexpr int HpPotion = 2;
inline constexpr int Shield = 3;
inline constexpr int Sprint = 4;
inline constexpr int Bundle = 5;  // super bomb, colour bomb, HP potion and sprint together
inline constexpr int Element = 6;
inline constexpr int Brush = 7;
inline constexpr int Count = 8;
}  // namespace BattleProp
