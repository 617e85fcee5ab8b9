// The numbers the board is made of: what a cell holds, what a tile carries, the overlays of the
// special tiles and the battle props a player brings along. Every other battle file names them
// through here instead of writing the bare numbers.
#pragma once

namespace TileKind {
inline constexpr int Empty = -1;
inline constexpr int ColourCount = 5;  // colours are 0 .. ColourCount-1
inline constexpr int LineBomb = 5;
inline constexpr int SuperBomb = 6;
inline constexpr int ColourBomb = 7;
inline constexpr int Element = 8;  // element power: starts super mode when fired
inline constexpr int PetTile = 9;
inline constexpr int Stone = 10;

/// One of the five colours that links are made of.
constexpr bool isColour(int v) { return v >= 0 && v < ColourCount; }
/// A tile that fires when tapped (line, super and colour bomb, element power).
constexpr bool isSpecial(int v) { return v >= LineBomb && v <= Element; }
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
inline constexpr int ColourBomb = 0;
inline constexpr int LineBomb = 1;
inline constexpr int Element = 2;
inline constexpr int SuperBomb = 3;
inline constexpr int Ice = 4;
}  // namespace OverlayKind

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
