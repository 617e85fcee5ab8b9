/*
 * Copies a pet or monster record into a fighter's battle fields and builds the sprites that show
 * it. The factories fill in side and level first, since buildBody reads them to place the bar, the
 * label and the marks. Those hang on a LevelNode child of the body, so they don't turn with it.
 * Later calls restyle these pieces: bar moves scale the fill, and marks swap frames.
 */
#include "battle/GamePet.h"

#include <algorithm>
#include <cstdio>

#include "battle/CombatRules.h"
#include "battle/LevelNode.h"
#include "data/Enemy.h"
#include "engine/Actions.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

namespace {

constexpr float kFallbackBody = 80;  // points, when a creature's picture is missing

// The blank "0.png" is a loose picture; the marks switch to it by frame name.
SpriteFrame* frameNamed(const std::string& name) {
    // A loose picture is registered under its own name, so later lookups find it in the cache.
    // Null means neither source has it.
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    if (!cache->hasSpriteFrame(name)) {
        SpriteFrame* loose = SpriteFrame::create(name);
        if (!loose) return nullptr;
        cache->addSpriteFrame(loose, name);
    }
    return cache->getSpriteFrameByName(name);
}

Sprite* spriteOf(const std::string& name) {
    SpriteFrame* f = frameNamed(name);
    return f ? Sprite::createWithSpriteFrame(f) : nullptr;
}

std::string numbered(const char* pattern, int n) {
    char buf[48];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

}  // namespace

GamePet* GamePet::createPet(const Enemy& record, bool fused, int fusionLevel) {
    GamePet* p = create();
    // Must be set before buildBody, which uses it to mirror the body, choose the bar's fixed end
    // and add the marks.
    p->isMine = true;
    p->id = record.id;
    p->lv = record.lv;
    p->attack = record.attack;
    p->hp = record.hp;
    p->attackInterval = record.attackInterval;
    p->special = record.talent;
    if (fused) {
        const CombatRules::Stats s = CombatRules::fused(record.attack, record.hp, fusionLevel);
        p->attack = s.attack;
        p->hp = s.hp;
    }
    // Taken after the fusion bonus, so a fused pet also starts with a full bar.
    p->maxHp = p->hp;
    p->buildBody(numbered(fused ? "SuperPet%d.png" : "PetIDNumber%d.png", record.id));
    return p;
}

GamePet* GamePet::createMonster(const Enemy& record) {
    GamePet* p = create();
    p->id = record.id;
    p->lv = record.lv;
    p->attack = record.attack;
    p->hp = p->maxHp = record.hp;
    p->attackInterval = record.attackInterval;
    p->special = record.skillKind;
    p->killScore = record.killScore;
    p->clearBonus = record.clearBonus;
    p->buildBody(numbered("PetIDNumber%d.png", record.id));
    return p;
}

void GamePet::buildBody(const std::string& picture) {
    Sprite* b = SpriteFrameCache::getInstance()->hasSpriteFrame(picture)
                    ? Sprite::createWithSpriteFrameName(picture)
                    : nullptr;
    if (!b) {
        b = Sprite::create();
        b->setContentSize(Size(kFallbackBody, kFallbackBody));
    }
    body = b;
    const Size s = b->getContentSize();
    const Vec2 barAt(s.width / 2, s.height + 10);
    // The bar, the level and the marks stay level while the body tumbles.
    LevelNode* hanging = LevelNode::create();
    b->addChild(hanging, 1);

    Sprite* back = spriteOf("blood1.png");
    if (!back) back = Sprite::create();
    back->setPosition(barAt);
    hanging->addChild(back, 0);
    hpBack = back;

    Sprite* fill = spriteOf("blood0.png");
    if (!fill) fill = Sprite::create();
    const float barW = back->getContentSize().width;
    // The fill hangs from one end of the bar and shrinks towards it; a team pet's body is
    // mirrored, so its fill hangs from the other end and is mirrored back.
    fill->setAnchorPoint(Vec2(0, 0.5f));
    // With an 80-point body and a bar and fill both 60 points wide, a monster's fill starts at x
    // 10 and reaches right to 70; a pet's starts at 70 and its negative scale takes it left to 10.
    // The mirrored body then turns that round on screen.
    fill->setPosition(Vec2(barAt.x + (isMine ? barW / 2 : -barW / 2), barAt.y));
    fill->setScaleX(fillScaleFor(1));
    hanging->addChild(fill, 1);
    hpFill = fill;

    LabelTTF* label = LabelTTF::create(numbered("LV %d", lv), "Arial", 8);
    label->setPosition(Vec2(barAt.x, barAt.y - 9));
    if (isMine) label->setScaleX(-1);  // readable on a mirrored body
    hanging->addChild(label, 1);
    lvLabel = label;

    if (isMine) {
        b->setScaleX(-1);
        // Positions are in body space, so on the mirrored body the attack mark, near the right
        // edge here, shows at the left on screen.
        for (auto [mark, at] : {std::pair{&attackMark, Vec2(s.width - 10, s.height + 10)},
                                std::pair{&shieldMark, Vec2(10, s.height + 10)}}) {
            Sprite* m = spriteOf("0.png");
            if (!m) m = Sprite::create();
            m->setOpacity(0);
            m->setPosition(at);
            hanging->addChild(m, 2);
            *mark = m;
        }
    }
}

float GamePet::fillScaleFor(float ratio) const {
    // A ratio outside 0..1 is cut off, so 1.3 draws a full bar; 0.5 gives 0.5 for a monster and
    // -0.5 for a pet.
    const float r = std::clamp(ratio, 0.f, 1.f);
    return isMine ? -r : r;
}

void GamePet::setHP(float ratio) {
    if (!hpFill) return;
    // Two running scale actions would both write the fill's scale; the new one starts from
    // wherever the old one stopped.
    hpFill->stopActionByTag(kBarActionTag);
    Action* a = ScaleTo::create(0.2f, fillScaleFor(ratio), 1);
    a->setTag(kBarActionTag);
    hpFill->runAction(a);
}

void GamePet::refreshBar() { setHP(hpRatio()); }

void GamePet::showBars(bool on) {
    for (Node* n : {static_cast<Node*>(hpFill.get()), static_cast<Node*>(hpBack.get()),
                    static_cast<Node*>(lvLabel.get())})
        if (n) n->setVisible(on);
}

namespace {
// Marks are built with opacity 0, and switching on raises it to 255. Switching off leaves the
// opacity alone and relies on the blank frame to hide the mark. If the wanted frame can't be
// found, the current picture stays.
void setMark(Sprite* mark, bool on, const char* icon) {
    if (!mark) return;
    if (SpriteFrame* f = frameNamed(on ? icon : "0.png")) mark->setDisplayFrame(f);
    if (on) mark->setOpacity(255);
}
}  // namespace

void GamePet::setAttackMark(bool on) { setMark(attackMark.get(), on, "daoju6.png"); }

void GamePet::setShieldMark(bool on) { setMark(shieldMark.get(), on, "daoju5.png"); }
