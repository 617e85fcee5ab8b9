// Painter registry: each manifest painter name maps to a routine that draws one picture
// onto a fresh transparent surface of the entry's pixel size.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "Draw.h"
#include "Manifest.h"

namespace art {

using Painter = std::function<void(cairo_t*, const ArtEntry&)>;
using PainterTable = std::map<std::string, Painter>;

void addBoardPainters(PainterTable& table);
void addCreaturePainters(PainterTable& table);
void addPeoplePainters(PainterTable& table);
void addIconPainters(PainterTable& table);
void addUiPainters(PainterTable& table);
void addEffectPainters(PainterTable& table);
void addScenePainters(PainterTable& table);
void addDigitPainters(PainterTable& table);

/// Every painter of the generator.
PainterTable allPainters();

/// Scales the context so a design box of w x h units fills the entry's pixels.
void fitDesign(cairo_t* cr, const ArtEntry& e, double w, double h);

/// The five star colours, by tile value 0..4.
Color starColor(int value);
/// The star's own shape (heart, star, drop, leaf, moon) centred on (cx, cy), `size` across.
void pathStarShape(cairo_t* cr, int value, double cx, double cy, double size);
/// A whole star tile symbol: shape, sticker look, inner mark and face; `size` across.
void drawStarSymbol(cairo_t* cr, int value, double cx, double cy, double size, bool face = true);

/// Tile picture of kind `value` (0..10) in a 100 x 100 design box at the current origin.
void drawTile(cairo_t* cr, int value);

/// Named icon (diamond, carrot, stamina, ...) centred on (cx, cy), `size` across; false if unknown.
bool drawIcon(cairo_t* cr, const std::string& name, double cx, double cy, double size);

/// Creature `id` 1..39 drawn into a 200 x 200 design box (feet near y 188).
void drawCreature(cairo_t* cr, int id);
/// Where the creature's face sits in that box (for head pictures).
void creatureFaceBox(int id, double& cx, double& cy, double& radius);
/// The creature's main colour (rings, badges).
Color creatureColor(int id);

/// A glossy rounded button base of colour c filling (x, y, w, h).
void drawButtonBase(cairo_t* cr, double x, double y, double w, double h, Color c);
/// A panel frame (wood-and-cream rounded board) filling (x, y, w, h).
void drawPanelFrame(cairo_t* cr, double x, double y, double w, double h, Color rim, Color fill);

}  // namespace art
