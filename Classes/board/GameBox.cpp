#include "board/GameBox.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "battle/GameLayer.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Services.h"

using namespace engine;

std::vector<std::vector<RefPtr<GameTile>>> GameBox::content;
Size GameBox::size;
RefPtr<GameTile> GameBox::OutBorderTile;

namespace {

// The board whose records `content` holds now; a new battle builds its board before the old
// one is torn down, and the old one must not take the new records with it.
GameBox* owner = nullptr;

constexpr int kTileRemoveSound = 11;  // "sound_effect_TileRemove.mp3"
constexpr int kDimTag = 1234;

// rand() % n over the game's stream, so a seed gives the same board.
int roll(int n) {
    Random* r = services().random;
    return r ? r->below(n) : 0;
}

std::string tileFrame(int kind) {
    char name[32];
    std::snprintf(name, sizeof name, "fangkuai%d.png", kind);
    return name;
}

bool sameCell(const GameTile* a, const GameTile* b) {
    return a && b && a->x == b->x && a->y == b->y;
}

}  // namespace

GameBox::GameBox(const Size& s, Node* node, GameLayer* l) : boardNode(node), layer(l) {
    size = s;
    OutBorderTile = GameTile::make(-1, -1);
    content.clear();
    for (int y = 0; y < kRows; ++y) {
        std::vector<RefPtr<GameTile>> row;
        row.reserve(kColumns);
        for (int x = 0; x < kColumns; ++x) row.push_back(GameTile::make(x, y));
        content.push_back(std::move(row));
    }
    owner = this;
    petDropPending[0] = layer && layer->extraPet(0) > 0;
    petDropPending[1] = layer && layer->extraPet(1) > 0;
    // The initial fill is an ordinary clearing of a board that is all empty.
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) readyToRemoveTiles.push_back(content[y][x]);
}

GameBox::~GameBox() {
    if (owner == this) {
        removeGameTile();
        owner = nullptr;
    }
}

GameTile* GameBox::objectAtXandY(int x, int y) {
    if (!OutBorderTile) OutBorderTile = GameTile::make(-1, -1);
    if (x < 0 || x > 5 || y < 0 || y > 5) return OutBorderTile.get();
    if (static_cast<int>(content.size()) <= y || static_cast<int>(content[y].size()) <= x)
        return OutBorderTile.get();
    return content[y][x].get();
}

void GameBox::addRemoveTile(GameTile* tile) {
    if (!tile) return;
    tile->busy = true;
    readyToRemoveTiles.emplace_back(tile);
}

void GameBox::RemoveTile(GameTile* tile) {
    if (!tile) return;
    tile->busy = false;
    auto it = std::find_if(readyToRemoveTiles.begin(), readyToRemoveTiles.end(),
                           [tile](const RefPtr<GameTile>& t) { return sameCell(t.get(), tile); });
    if (it != readyToRemoveTiles.end()) readyToRemoveTiles.erase(it);
}

bool GameBox::isHaveTile(const GameTile* tile) const {
    return std::any_of(readyToRemoveTiles.begin(), readyToRemoveTiles.end(),
                       [tile](const RefPtr<GameTile>& t) { return sameCell(t.get(), tile); });
}

bool GameBox::tilsIsNumberTwo(const GameTile* tile) const {
    const std::size_t n = readyToRemoveTiles.size();
    return n >= 2 && sameCell(readyToRemoveTiles[n - 2].get(), tile);
}

void GameBox::afterOneShineTrun(Node* sprite) {
    if (!sprite) return;
    sprite->runAction(ScaleBy::create(0.04f, 1.1f));
    sprite->setOpacity(200);
}

void GameBox::afterTwoShineTrun(Node* sprite) {
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->setScale(1.0f);
    sprite->setOpacity(255);
}

std::vector<std::array<int, 2>> GameBox::removalCells() const {
    std::vector<std::array<int, 2>> out;
    for (const auto& t : readyToRemoveTiles) out.push_back({t->x, t->y});
    return out;
}

// ---- Clearing ---------------------------------------------------------------------------

int GameBox::check() {
    UserContent* uc = UserContent::usercontent();
    bombSoundCount = 0;
    const int n = static_cast<int>(readyToRemoveTiles.size());

    if (!propsTile && (n < 3 || linkRejected)) {
        for (auto& t : readyToRemoveTiles) {
            if (!t->sprite) continue;
            t->busy = false;
            afterTwoShineTrun(t->sprite.get());
        }
        readyToRemoveTiles.clear();
        setLock(false);
        linkRejected = false;
        return 0;
    }

    if (uc->TaskID == 5) {  // today's task counts cleared tiles
        uc->TaskNumber += n;
        uc->setMyDate("TaskNumber", uc->TaskNumber);
    }

    const bool super = layer && layer->isSuperMode();
    if (!propsTile && super) {
        for (int i = 0; i < n; ++i) {
            const GameTile* linked = readyToRemoveTiles[i].get();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    GameTile* t = objectAtXandY(linked->x + dx, linked->y + dy);
                    if (t == OutBorderTile.get() || t->value == TileKind::Empty) continue;
                    if (t->value >= TileKind::LineBomb || t->isIced()) continue;
                    if (t->queued || isHaveTile(t)) continue;
                    t->queued = true;
                    addRemoveTile(t);
                }
        }
    }
    const int m = static_cast<int>(readyToRemoveTiles.size());

    int budget = 1;
    const int hp = layer ? layer->currentEnemyHp() : 0;
    const int attack = std::max(1, uc->tileAttack);
    if (hp > attack) budget = (hp + attack - 1) / attack;
    if (layer && layer->isTeachBattle() && uc->teachStep == 8) budget = 1;

    clearDelay = 0;
    propsKind = 0;
    float t = scaled(0.05f);
    for (int i = 0; i < m; ++i) {
        RefPtr<GameTile> tile = readyToRemoveTiles[i];
        if (propsTile) {
            if (i == 0) propsKind = tile->value;
            switch (propsKind) {
                case TileKind::LineBomb:
                    t += scaled(0.05f);
                    clearDelay = t;
                    break;
                case TileKind::SuperBomb:
                    clearDelay = i <= ringOneCount ? scaled(0.1f) : scaled(0.3f);
                    break;
                case TileKind::ColourBomb:
                    clearDelay = scaled(0.1f);
                    break;
                default:
                    break;
            }
        }

        if (budget >= 1 && tile->value != TileKind::Empty && i < n) {
            const Vec2 at = tile->sprite ? tile->sprite->getPosition() : tile->pixPosition();
            auto fire = [&](const Vec2& p, float extra) {
                if (layer) layer->addZiDan(p, clearDelay + extra);
                --budget;
            };
            if (!propsTile) {
                if (super)
                    fire(at, scaled(0.2f));
                else if (i >= 2)
                    fire(at, scaled(0.02f));
            } else if (!super) {
                if (i >= 2) {
                    switch (propsKind) {
                        case TileKind::LineBomb:
                            fire(tile->pixPosition(), scaled(0.08f));
                            break;
                        case TileKind::SuperBomb:
                            fire(tile->pixPosition(), scaled(0.3f));
                            break;
                        case TileKind::ColourBomb:
                            fire(tile->pixPosition(), scaled(0.1f));
                            break;
                        default:
                            --budget;
                            break;  // an element tile or a carried tile fires nothing
                    }
                }
            } else if (propsKind == TileKind::Element) {
                --budget;
            } else {
                fire(tile->pixPosition(), scaled(0.5f));
            }
        }

        if (!propsTile && n >= 7 && i == n - 1) {
            // The tile under the finger stays and becomes the link's bomb.
            if (tile->sprite) addPropsImage(n, tile.get());
            continue;
        }
        if (tile->sprite && (propsTile || (tile->value != TileKind::LineBomb &&
                                           tile->value != TileKind::SuperBomb)))
            removeClearedTile(tile.get());
    }

    if (!autoDetonate && layer) layer->setBoxUI();
    if (filledOnce) updateEnergyBar(m, super);
    if (!linkRejected && layer && layer->isTeachBattle() &&
        (uc->teachStep == 1 || uc->teachStep == 2))
        layer->teachClearHighlight();

    for (auto& left : readyToRemoveTiles) left->queued = false;
    readyToRemoveTiles.clear();
    ++checkCount;
    if (!filledOnce) {
        filledOnce = true;
        repair();
    } else if (layer) {
        layer->setBoxBoob();
    }
    propsTile = false;
    uc->comboCount += 1;
    if (layer) layer->setLianjiNumber(uc->comboCount);
    return 1;
}

void GameBox::removeClearedTile(GameTile* tile) {
    const int carried = tile->propsType;
    RefPtr<Sprite> sprite = tile->sprite;
    tile->value = TileKind::Empty;
    sprite->runAction(Sequence::create(
        DelayTime::create(clearDelay), ScaleTo::create(scaled(0.1f), 0),
        DelayTime::create(scaled(0.3f)),
        CallFuncN::create([](Node* n) { n->removeAllChildren(true); }), RemoveSelf::create(true)));
    if (layer && carried == TileProps::HpPotion) layer->addPetHp(sprite.get(), clearDelay);
    if (layer && carried == TileProps::Shield) layer->addPetFY(sprite.get(), clearDelay);
    addRemoveBTiles(tile->x, tile->y);
    tile->propsType = TileProps::None;
    tile->savedPropsType = TileProps::None;
    tile->queued = false;
    tile->petIndex = -1;
    // The record lets go of the sprite now: it is the board node's until it has shrunk away.
    tile->dropSprite();

    if (!boardNode) return;
    Sprite* boom = Sprite::create("ZDDHxiaoshi0.png");
    if (!boom) return;
    const Vec2 centre = tile->pixPosition();
    boom->setPosition(centre);
    boom->setOpacity(0);
    boardNode->addChild(boom, 11);
    const bool sound = bombSoundCount < 2;  // a clearing is heard at most twice
    if (sound) ++bombSoundCount;
    Animation* burst = AnimationCache::getInstance()->animationByName("baozha");
    boom->runAction(
        Sequence::create({DelayTime::create(clearDelay), MoveTo::create(0, centre),
                          FadeTo::create(0, 255), CallFunc::create([sound] {
                              if (sound) UserContent::usercontent()->ShowKaVideo(kTileRemoveSound);
                          }),
                          burst ? Animate::create(burst) : nullptr, RemoveSelf::create(true)}));
}

void GameBox::updateEnergyBar(int cleared, bool super) {
    if (!layer) return;
    UserContent* uc = UserContent::usercontent();
    int capacity = uc->energyBarRaised ? 300 : 100;
    if (super) capacity -= 15;
    // The bar is tested before it grows: the clearing that fills it only fills it; the next one
    // finds it full and asks for the colour bomb.
    if (layer->getEnergyNumber() < capacity) {
        layer->addEnergyNumber(cleared);
        layer->setEnergyImage(static_cast<float>(layer->getEnergyNumber()) / capacity);
    } else {
        uc->energyBombPending = true;
        uc->energyBarRaised = true;
    }
}

// ---- Refill ---------------------------------------------------------------------------

int GameBox::repair() {
    UserContent* uc = UserContent::usercontent();
    if (layer) layer->unschedule("repair");
    if (dropSuperBomb) superBombColumn = roll(5);
    if (dropColourBomb) colourBombColumn = superBombColumn + 1;
    if (petDropPending[0]) petColumn = 1 + roll(5);

    for (int x = 0; x < kColumns; ++x) {
        bool busyColumn = false;
        for (int y = 0; y < kRows; ++y) busyColumn |= content[y][x]->busy;
        if (busyColumn)
            for (int y = 0; y < kRows; ++y) content[y][x]->busy = true;
    }
    setLock(false);

    int most = 0;
    for (int x = 0; x < kColumns; ++x) most = std::max(most, repairSingleColumn(x));
    brush = false;

    if (boardNode)
        boardNode->runAction(Sequence::create(DelayTime::create(clearDelay),
                                              DelayTime::create(1.0f),
                                              CallFunc::create([this] { afterAllMoveDone(); })));
    for (int x = 0; x < kColumns; ++x)
        if (TileKind::isCarried(content[0][x]->value)) content[0][x]->busy = true;
    if (layer && layer->isTeachBattle() && (uc->teachStep == 4 || uc->teachStep == 8))
        layer->teachRefreshView();
    if (layer) {
        layer->getMyPetXY();
        layer->getMyShitouXY();
    }
    return most;
}

int GameBox::repairSingleColumn(int x) {
    UserContent* uc = UserContent::usercontent();
    const float fallPerRow = scaled(0.2f);

    int e = 0;
    for (int y = 0; y < kRows; ++y) {
        GameTile* from = content[y][x].get();
        if (from->value == TileKind::Empty) {
            from->busy = true;
            ++e;
            continue;
        }
        GameTile* to = content[y - e][x].get();
        // The record left behind keeps its kind until the refill writes over it: the energy
        // bar's colour bomb looks for exactly such a record.
        if (e > 0) to->takeContentsOf(*from);
        to->busy = true;
        if (!to->sprite) {
            to->busy = false;
            continue;
        }
        RefPtr<GameTile> landing(to);
        to->sprite->runAction(Sequence::create(
            DelayTime::create(clearDelay),
            EaseSineOut::create(MoveBy::create(fallPerRow * e, Vec2(0, -50.0f * e))),
            CallFunc::create([landing] { landing->setDown(); })));
    }
    if (e == 0) return 0;

    const bool teach = layer && layer->isTeachBattle();
    // A pet's tile is the column's top new tile; a prop drawn for that slot would be lost, so
    // the props take the others (or wait for another column).
    const bool petHere =
        !teach && ((petDropPending[0] && x == petColumn) || (petDropPending[1] && secondPetReady));
    std::vector<int> taken;
    if (petHere) taken.push_back(e - 1);
    auto takeSlot = [&]() -> int {
        const int free = e - static_cast<int>(taken.size());
        if (free <= 0) return -1;  // more drops than new tiles: the rest wait for another column
        int k = roll(free);
        for (int j = 0; j < e; ++j) {
            if (std::find(taken.begin(), taken.end(), j) != taken.end()) continue;
            if (k-- == 0) {
                taken.push_back(j);
                return j;
            }
        }
        return -1;
    };
    const int colourSlot = dropColourBomb && x == colourBombColumn ? takeSlot() : -1;
    const int superSlot = dropSuperBomb && x == superBombColumn ? takeSlot() : -1;
    // A timed drop that found no free slot when due comes with the next refill.
    const int elementSlot = dropElement && checkCount >= elementAtCheck ? takeSlot() : -1;
    const int shieldSlot = dropShield && checkCount >= shieldAtCheck ? takeSlot() : -1;
    const int hpSlot = dropHpPotion && checkCount >= hpPotionAtCheck ? takeSlot() : -1;

    for (int j = 0; j < e; ++j) {
        const int row = kRows - e + j;
        GameTile* rec = content[row][x].get();
        int kind = TileKind::Empty;
        int pet = -1;
        std::optional<int> scripted;
        if (j == superSlot) {
            kind = TileKind::SuperBomb;
            dropSuperBomb = false;
        } else if (j == colourSlot) {
            kind = TileKind::ColourBomb;
            dropColourBomb = false;
        } else if (j == elementSlot) {
            kind = TileKind::Element;
            dropElement = false;
        } else if (!teach && petDropPending[0] && x == petColumn && j == e - 1) {
            kind = TileKind::PetTile;
            pet = layer ? layer->extraPet(0) : -1;
            petDropPending[0] = false;
        } else if (!teach && petDropPending[1] && secondPetReady && j == e - 1) {
            kind = TileKind::PetTile;
            pet = layer ? layer->extraPet(1) : -1;
            petDropPending[1] = false;
        } else if (brush) {
            kind = x % TileKind::ColourCount;
        } else if (teach && (scripted = layer->teachTileColour(x, j))) {
            kind = *scripted;
        } else {
            const int r = roll(100);
            kind = r < 20 ? 0 : r < 40 ? 1 : r < 60 ? 2 : r < 80 ? 3 : 4;
        }

        std::string frame = kind == TileKind::PetTile ? "dizuo.png" : tileFrame(kind);
        bool becomesColourBomb = false;
        // A tile that carries a prop keeps it: the energy bar's bomb takes another.
        if (uc->energyBombPending && TileKind::isColour(kind) && rec->value != TileKind::Empty &&
            j != shieldSlot && j != hpSlot) {
            frame = "0.png";
            kind = 0;
            becomesColourBomb = true;
            uc->energyBombPending = false;
            if (layer) layer->resetEnergy();
        }

        Sprite* s =
            frame == "0.png" ? Sprite::create(frame) : Sprite::createWithSpriteFrameName(frame);
        if (!s) s = Sprite::create();  // a missing picture must not leave a hole in the board
        s->setPosition(GameTile::cellCentre(x, j + kRows));
        if (boardNode) boardNode->addChild(s, 1);
        const Size ss = s->getContentSize();
        if (ss.width > 0 && ss.height > 0) {
            LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 150), ss.width, ss.height);
            dim->setVisible(uc->teachMode == 1);
            s->addChild(dim, 2, kDimTag);
        }
        const float columnDelay = x % 2 ? 0.04f : 0.05f;
        RefPtr<GameTile> landing(rec);
        s->runAction(Sequence::create(
            DelayTime::create(clearDelay), DelayTime::create(j / 40.0f + 0.01f + columnDelay),
            EaseSineOut::create(MoveBy::create(fallPerRow * e, Vec2(0, -50.0f * e))),
            CallFunc::create([landing] { landing->setDown2(); })));

        rec->dropSprite();
        rec->sprite = s;
        rec->value = kind;
        rec->busy = true;
        rec->petIndex = pet;
        rec->propsType = TileProps::None;
        rec->savedPropsType = TileProps::None;
        rec->hintMark = false;
        rec->queued = false;

        if (kind == TileKind::SuperBomb)
            rec->addDaojuCCB(OverlayKind::SuperBomb);
        else if (kind == TileKind::ColourBomb)
            rec->addDaojuCCB(OverlayKind::ColourBomb);
        else if (kind == TileKind::Element)
            rec->addDaojuCCB(OverlayKind::Element);
        if (kind == TileKind::PetTile) {
            rec->setTilePetImage();
        } else if (j == hpSlot) {
            rec->propsType = TileProps::HpPotion;
            rec->setTilePropsImage();
            dropHpPotion = false;
        } else if (j == shieldSlot) {
            rec->propsType = TileProps::Shield;
            rec->setTilePropsImage();
            dropShield = false;
        }
        if (becomesColourBomb && layer) layer->setColorTile(x, row);
    }
    return e;
}

bool GameBox::isHaveProps() const {
    for (const auto& row : content)
        for (const auto& t : row)
            if (t->value == TileKind::LineBomb || t->value == TileKind::SuperBomb ||
                t->value == TileKind::ColourBomb)
                return true;
    return false;
}

void GameBox::BoxsetTileMover() {
    for (const auto& row : content)
        for (const auto& t : row)
            if (t->value != TileKind::Empty) t->setTileMover();
}

void GameBox::removeGameTile() {
    readyToRemoveTiles.clear();
    content.clear();
}

// ---- Specials ---------------------------------------------------------------------------

void GameBox::addPropsImage(int n, GameTile* tile) {
    const bool superBomb = n >= 9;
    tile->setKind(superBomb ? TileKind::SuperBomb : TileKind::LineBomb);
    if (!tile->overlay)
        tile->addDaojuCCB(superBomb ? OverlayKind::SuperBomb : OverlayKind::LineBomb);
    tile->propsType = TileProps::None;
    if (tile->propsSprite) {
        tile->propsSprite->removeFromParent();
        tile->propsSprite = nullptr;
    }
    // The bomb keeps its place in the link's look no longer than the link itself.
    afterTwoShineTrun(tile->sprite.get());
}

void GameBox::addRemoveBTiles(int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            if (!dx && !dy) continue;
            GameTile* t = objectAtXandY(x + dx, y + dy);
            if (t == OutBorderTile.get() || !t->isIced()) continue;
            if (boardNode) {
                if (ParticleSystem* shards = ParticleSystem::create("BINGKUAISUILIE.plist")) {
                    shards->setPosition(t->pixPosition());
                    shards->setAutoRemoveOnFinish(true);
                    boardNode->addChild(shards, 11);
                }
            }
            t->removeDaojuCCB();
        }
}

// The firing of the specials lives in SpecialTiles.cpp.

bool GameBox::ShiyongProps() {
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            GameTile* t = content[y][x].get();
            if (t->value != TileKind::LineBomb && t->value != TileKind::SuperBomb &&
                t->value != TileKind::ColourBomb)
                continue;
            setLock(true);
            SetPropsTile(true);
            addRemoveTile(t);
            afterOneShineTrun(t->sprite.get());
            addPropsEffect(t->value, x, y);
            return true;
        }
    return false;
}

void GameBox::afterAllMoveDone() {
    // The closing detonation fires one special per refill; with none left the settlement follows.
    if (autoDetonate && !ShiyongProps() && layer) layer->Timejiesuan();
}
