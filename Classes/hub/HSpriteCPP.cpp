/*
 * Raises the profile's sharing flag and makes the purchase call first, then builds the
 * autoreleased sprite, which the caller must add to a parent or retain.
 */
#include "hub/HSpriteCPP.h"

#include "data/UserContent.h"
#include "engine/Log.h"

HSpriteCPP* HSpriteCPP::hspritewithFile(const std::string& file, int kind, int value) {
    UserContent* uc = UserContent::usercontent();
    if (kind == kPurchase) {
        uc->isSharing = true;
        uc->diaoyongJavaFunc(value);
    } else {
        engine::log("HSpriteCPP: no host call of kind %d", kind);
    }
    auto* s = new HSpriteCPP();
    if (!s->initWithFile(file)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    s->setVisible(false);
    return s;
}
