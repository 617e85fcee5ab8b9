#include "Painters.h"

#include <cstdlib>

namespace art {

void fitDesign(cairo_t* cr, const ArtEntry& e, double w, double h) {
    cairo_scale(cr, e.width / w, e.height / h);
}

namespace {

// Prop kinds 0..7 in the order of the profile's Props0..Props7.
void propIcon(cairo_t* cr, int kind) {
    switch (kind) {
        case 0:
            drawTile(cr, 6);
            break;
        case 1:
            drawTile(cr, 7);
            break;
        case 2:
            drawIcon(cr, "potion", 50, 50, 92);
            break;
        case 3:
            drawIcon(cr, "shield", 50, 50, 92);
            break;
        case 4:
            drawIcon(cr, "sprint", 50, 50, 92);
            break;
        case 5:
            drawIcon(cr, "bundle", 50, 50, 96);
            break;
        case 6:
            drawTile(cr, 8);
            break;
        default:
            drawIcon(cr, "brush", 50, 50, 92);
            break;
    }
}

}  // namespace

PainterTable allPainters() {
    PainterTable t;
    // A fully transparent picture: holders and blank marks.
    t["blank"] = [](cairo_t*, const ArtEntry&) {};
    // "tileicon V": tile kind V as an icon (prize slots, offers).
    t["tileicon"] = [](cairo_t* cr, const ArtEntry& e) {
        fitDesign(cr, e, 100, 100);
        drawTile(cr, std::atoi(e.arg.c_str()));
    };
    t["propicon"] = [](cairo_t* cr, const ArtEntry& e) {
        fitDesign(cr, e, 100, 100);
        propIcon(cr, e.number);
    };
    addBoardPainters(t);
    addCreaturePainters(t);
    addPeoplePainters(t);
    addIconPainters(t);
    addUiPainters(t);
    addEffectPainters(t);
    addScenePainters(t);
    addDigitPainters(t);
    return t;
}

}  // namespace art
