/*
 * Fills in the fusion animation with both players' names and heads and a before and after picture
 * for each pet in the line-up. getHetiAction() loads the layout, bindMembers() ties its named
 * nodes to the members, and initPetInfo() writes into the nodes so bound, so it has to come after
 * loading. Pets are packed together first and then spread over the slots by slotsFor(); slots left
 * over are moved in draw order, not removed.
 */
#include "online/HetiActionLayer.h"

#include <cstdio>

#include "data/UserContent.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "online/LinkNewwork.h"

using namespace engine;

namespace {

// Siblings with a higher order are drawn later and so cover a node that gets this one.
constexpr int kBehindBackdrop = -128;

std::string numbered(const char* pattern, int n) {
    char buf[48];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// A missing picture is only logged; the sprite keeps whatever it already shows.
void showFrame(Sprite* s, const std::string& frame) {
    if (!s) return;
    // "SuperPet1.png" and "PetIDNumber1.png" are also sheet textures: asked as frames only.
    if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        s->setDisplayFrame(f);
    else
        log("fusion animation: no picture %s", frame.c_str());
}

}  // namespace

HetiActionLayer* HetiActionLayer::getHetiAction() {
    return LayoutEffect::load<HetiActionLayer>("TXhetidonghua.ccbi", "HetiActionLayer");
}

std::array<int, HetiActionLayer::kSlots> HetiActionLayer::slotsFor(int pets) {
    switch (pets) {
        case 3:
            return {0, 1, 2};
        case 2:
            return {0, 2, -1};
        case 1:
            return {1, -1, -1};
        default:
            return {-1, -1, -1};
    }
}

void HetiActionLayer::initPetInfo(int pet1, int pet2, int pet3) {
    const UserContent* uc = UserContent::usercontent();
    const std::string& self = LinkNewwork::link()->userName;
    if (pSelfName) pSelfName->setString(self.empty() ? "我" : self);
    if (pFriendName) pFriendName->setString(uc->fusionFriendName);
    showFrame(pSelfPros.get(), numbered("PersonHead%d.png", uc->headImg));
    showFrame(pFriendPros.get(), numbered("PersonHead%d.png", uc->fusionFriendHead));

    // Empty places are squeezed out first. Pets 4, -1 and 9 become {4, 9} with a count of 2,
    // slotsFor(2) gives {0, 2, -1}, and pet 9 lands at index 2, which the layout calls prePet3.
    // With no pets the loop is skipped, so no -1 is used as an index.
    int pets[kSlots];
    int count = 0;
    for (int id : {pet1, pet2, pet3})
        if (id > 0) pets[count++] = id;
    const std::array<int, kSlots> places = slotsFor(count);
    std::array<bool, kSlots> used{};
    for (int i = 0; i < count; ++i) {
        const int s = places[static_cast<size_t>(i)];
        used[static_cast<size_t>(s)] = true;
        showFrame(prePet[static_cast<size_t>(s)].get(), numbered("PetIDNumber%d.png", pets[i]));
        showFrame(afterPet[static_cast<size_t>(s)].get(), numbered("SuperPet%d.png", pets[i]));
    }
    for (int s = 0; s < kSlots; ++s) {
        const auto i = static_cast<size_t>(s);
        if (used[i]) continue;
        for (Node* n : {static_cast<Node*>(prePet[i].get()), static_cast<Node*>(afterPet[i].get())})
            if (n) n->setLocalZOrder(kBehindBackdrop);
        for (const auto& e : petEffect[i])
            if (e) e->setLocalZOrder(kBehindBackdrop);
    }
}

bool HetiActionLayer::bindMembers(const std::string& name, Node* node) {
    if (bindLayoutMember(name, "pSelfName", node, pSelfName) ||
        bindLayoutMember(name, "pFriendName", node, pFriendName) ||
        bindLayoutMember(name, "pSelfPros", node, pSelfPros) ||
        bindLayoutMember(name, "pFriendPros", node, pFriendPros))
        return true;
    // Layout names count from 1 and the arrays from 0: "pet2_effect3" goes to petEffect[1][2].
    for (int s = 0; s < kSlots; ++s) {
        const std::string n = std::to_string(s + 1);
        if (bindLayoutMember(name, ("prePet" + n).c_str(), node, prePet[s]) ||
            bindLayoutMember(name, ("afterPet" + n).c_str(), node, afterPet[s]))
            return true;
        for (int e = 0; e < kEffectsPerSlot; ++e) {
            const std::string effect = "pet" + n + "_effect" + std::to_string(e + 1);
            if (bindLayoutMember(name, effect.c_str(), node, petEffect[s][e])) return true;
        }
    }
    return false;
}
