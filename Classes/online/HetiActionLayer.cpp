/*
 * Ties the named nodes of the fusion animation's layout to this layer's members. Names in the
 * layout count from 1 and the arrays from 0, so each slot and effect number is shifted by one. A
 * name that matches nothing returns false.
 */
#include "online/HetiActionLayer.h"

#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

using namespace engine;

bool HetiActionLayer::bindMembers(const std::string& name, Node* node) {
    if (bindLayoutMember(name, "pSelfName", node, pSelfName) ||
        bindLayoutMember(name, "pFriendName", node, pFriendName) ||
        bindLayoutMember(name, "pSelfPros", node, pSelfPros) ||
        bindLayoutMember(name, "pFriendPros", node, pFriendPros))
        return true;
    for (int s = 0; s < kSlots; ++s) {
        const std::string n = std::to_string(s + 1);
        if (bindLayoutMember(name, ("prePet" + n).c_str(), node, prePet[s]) ||
            bindLayoutMember(name, ("afterPet" + n).c_str(), node, afterPet[s]))
            return true;
        for (int e = 0; e < kEffectsPerSlot; ++e) {
            // For example, s = 1 and e = 2 give "pet2_effect3", which is bound to petEffect[1][2].
            const std::string effect = "pet" + n + "_effect" + std::to_string(e + 1);
            if (bindLayoutMember(name, effect.c_str(), node, petEffect[s][e])) return true;
        }
    }
    return false;
}
