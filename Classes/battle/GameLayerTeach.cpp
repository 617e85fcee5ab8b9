// The scripted tutorial battle: a fixed board, one allowed move per lesson, every other tile
// dimmed, the guide's text panel with its pointing hand, the monster's scripted recolours and
// the energy bar's colour bomb; the lesson ends when the first monster has fallen and the next
// one stands. Also the start of play for the tutorial's later battle and the rule that a
// battle without pets goes back to the hub.
#include "app/GameState.h"
#include "app/PanelHost.h"
#include "battle/GameLayer.h"
#include "battle/GameLayerMenuUI.h"
#include "board/GameBox.h"
#include "data/UserContent.h"
#include "engine/Log.h"
#include "ui/TeachViewUI.h"

using namespace engine;

namespace {

constexpr int kDimTag = 1234;  // the dimming child every tile sprite of a tutorial battle carries
constexpr const char* kStuckCheckKey = "teachStuckCheck";

using Cell = UserContent::TeachCell;

bool same(const Cell& c, int x, int y) { return c.x == x && c.y == y; }

// The cells a step leaves undimmed.
std::vector<Cell> allowedCells(const UserContent& uc) {
    switch (uc.teachStep) {
        case 1:
            return uc.teachFirstLink;
        case 2:
            return uc.teachSecondLink;
        case 3:
            return {uc.teachBombCell};
        case 7:
            return {uc.teachColourBombCell};
        default:
            return {};
    }
}

bool boardSettled(const GameBox* box) {
    if (!box || box->isLocked()) return false;
    for (int x = 0; x < GameBox::kColumns; ++x)
        for (int y = 0; y < GameBox::kRows; ++y)
            if (GameBox::objectAtXandY(x, y)->busy) return false;
    return true;
}

}  // namespace

// ---- Set-up ---------------------------------------------------------------------------------

bool& GameLayer::hubBattleStarting = GameState::current.hubBattleStarting;

Scene* GameLayer::hubBattleScene() {
    hubBattleStarting = true;
    Scene* s = scene();
    hubBattleStarting = false;
    return s;
}

bool GameLayer::leavesWithoutTeam() const { return fromHub && !isTeachBattle() && petTeam[0] <= 0; }

void GameLayer::leaveWithoutTeam() {
    log("battle: no pet in the team, back to the hub");
    // Leaving from inside the set-up would race the hub's own scene change into this battle.
    scheduleOnce([this](float) { gotoPropsMenu(); }, 0, "leaveWithoutTeam");
}

void GameLayer::StarGame() {
    if (petTeam[0] <= 0 || fight_.pets().empty()) {
        gotoPropsMenu();
        return;
    }
    startMeleeTimers();
}

void GameLayer::startTeachBattle() {
    // No countdown: the lessons themselves decide which touch the board takes. Nor the repair of
    // a board without moves, which would recolour the scripted tiles at random.
    gameState = 5;
    deadCheckOn = false;
    UserContent::usercontent()->teachStep = 0;
    teachTouchOpen = false;
    teachCorrectCells = 0;
    if (pGameMenuUI && pGameMenuUI->mPauseButton) pGameMenuUI->mPauseButton->setVisible(false);
    teachLessonsRunning = true;
    TeachTilesetColor();
    scheduleOnce([this](float) { initTeachView(); }, 1.0f, "initTeachView");
}

void GameLayer::startCaptureLesson() {
    gameState = 5;
    scheduleOnce([this](float) { initTeachView(); }, 1.0f, "initTeachView");
}

void GameLayer::initTeachView() {
    if (leaving) return;
    if (UserContent::usercontent()->teachMode == kTeachPropsStage) {
        // Without a guide to lead it the lesson would hold the fight for good.
        if (showStageGuide)
            showStageGuide();
        else
            StarGame();
        return;
    }
    if (!isTeachBattle()) return;
    pTeachView.open(
        [this](TeachViewUI* p) { p->onTouched = [this] { return teachPanelTouched(); }; });
    if (!pTeachView) log("tutorial: the text panel could not be built");
    teachRefreshView();
}

void GameLayer::TeachViewRemove() { pTeachView.remove(); }

// ---- The view -------------------------------------------------------------------------------

void GameLayer::teachRefreshView() {
    if (!isTeachBattle()) return;
    UserContent* uc = UserContent::usercontent();
    TeachTilesetColor();
    if (uc->teachStep == 8 && !isScheduled(kStuckCheckKey)) {
        // Should the colour bomb's clearing fire no bullet, nothing would fell the monster; the
        // lesson still ends once the board is still.
        teachFelledBefore = fight_.monstersDefeated();
        schedule([this](float) { teachStuckCheck(); }, kStuckCheckKey, 1.0f);
    }
    if (!pTeachView) return;
    pTeachView->initView();
    auto points = [](const std::vector<Cell>& cells) {
        std::vector<Vec2> out;
        out.reserve(cells.size());
        for (const Cell& c : cells) out.push_back(GameTile::cellCentre(c.x, c.y));
        return out;
    };
    switch (uc->teachStep) {
        case 1:
            pTeachView->ShouPath(points(uc->teachFirstLink));
            break;
        case 2:
            pTeachView->ShouPath(points(uc->teachSecondLink));
            break;
        case 3:
            pTeachView->ShouAction(GameTile::cellCentre(uc->teachBombCell.x, uc->teachBombCell.y));
            break;
        case 7:
            if (teachTouchOpen) {
                const Cell& c = uc->teachColourBombCell;
                TeachMoveShou(GameBox::objectAtXandY(c.x, c.y)->sprite.get());
            }
            break;
        default:
            break;
    }
}

void GameLayer::TeachTilesetColor() {
    const UserContent* uc = UserContent::usercontent();
    const bool teach = isTeachBattle();
    const std::vector<Cell> allowed = allowedCells(*uc);
    for (int x = 0; x < GameBox::kColumns; ++x)
        for (int y = 0; y < GameBox::kRows; ++y) {
            GameTile* t = GameBox::objectAtXandY(x, y);
            if (!t->sprite) continue;
            Node* dim = t->sprite->getChildByTag(kDimTag);
            if (!dim) continue;
            bool open = !teach;
            for (const Cell& c : allowed) open |= same(c, x, y);
            dim->setVisible(!open);
        }
}

void GameLayer::TeachMoveShou(Node* sprite) {
    if (!pTeachView || !sprite || !sprite->getParent()) return;
    const Vec2 world = sprite->getParent()->convertToWorldSpace(sprite->getPosition());
    pTeachView->ShouAction(pTeachView->convertToNodeSpace(world));
}

void GameLayer::teachClearHighlight() {
    teachHighlightTiles.clear();
    if (pTeachView) pTeachView->hideShou();
}

// ---- Steps ----------------------------------------------------------------------------------

bool GameLayer::teachPanelTouched() {
    UserContent* uc = UserContent::usercontent();
    const int step = uc->teachStep;
    if (step != 0 && step != 4 && step != 5) return false;
    // After the bomb the board has to come to rest before the monster may spoil it.
    if (step != 0 && !boardSettled(gameBox)) return false;
    teachAdvance();
    if (uc->teachStep == 6) TeachSetPetSkill();
    return true;
}

void GameLayer::teachAdvance() {
    UserContent::usercontent()->teachStep += 1;
    teachRefreshView();
}

void GameLayer::TeachSetPetSkill() {
    auto cast = [this](int x, int y) {
        if (leaving) return;
        GamePet* monster = currentMonster();
        firePetSkill(kSkillRecolour, monster ? monster->body.get() : nullptr,
                     GameBox::objectAtXandY(x, y));
    };
    cast(0, 5);
    scheduleOnce([cast](float) { cast(3, 5); }, 0.5f, "TeachSetPetSkill1");
    scheduleOnce(
        [this](float) {
            if (leaving || !isTeachBattle()) return;
            teachAdvance();
            // The energy bar is full: its colour bomb lands on the lesson's cell.
            const Cell& c = UserContent::usercontent()->teachColourBombCell;
            resetEnergy();
            setColorTile(c.x, c.y);
        },
        1.0f, "TeachSetPetSkill2");
}

void GameLayer::teachColourBombLanded() {
    if (!isTeachBattle() || UserContent::usercontent()->teachStep != 7) return;
    teachTouchOpen = true;
    teachRefreshView();
}

void GameLayer::teachStuckCheck() {
    UserContent* uc = UserContent::usercontent();
    if (!isTeachBattle() || uc->teachStep != 8 || leaving) {
        unschedule(kStuckCheckKey);
        return;
    }
    // A felled monster's successor ends the lesson when it has arrived.
    if (fight_.monstersDefeated() > teachFelledBefore || currentMonsterHp() <= 0) return;
    if (!fight_.bullets().empty() || !boardSettled(gameBox)) return;
    teachFinish();
}

void GameLayer::teachFinish() {
    UserContent* uc = UserContent::usercontent();
    if (leaving || !isTeachBattle()) return;
    unschedule(kStuckCheckKey);
    // A replay leaves the progress where it is.
    if (uc->Teaching == 1) {
        uc->Teaching = 2;
        uc->store(&UserContent::Teaching);
    }
    uc->teachStep = 0;
    uc->teachMode = 0;
    TeachViewRemove();
    gotoPropsMenu();
}

// ---- The board's questions --------------------------------------------------------------------

bool GameLayer::teachAcceptsStart(int x, int y) {
    UserContent* uc = UserContent::usercontent();
    switch (uc->teachStep) {
        case 1:
        case 2: {
            const auto& link = uc->teachStep == 1 ? uc->teachFirstLink : uc->teachSecondLink;
            if (link.empty() || !same(link.front(), x, y)) return false;
            ++teachCorrectCells;
            return true;
        }
        case 3: {
            if (!same(uc->teachBombCell, x, y)) return false;
            // The lesson moves on only with a touch that really sets the bomb off.
            const GameTile* t = GameBox::objectAtXandY(x, y);
            if (t->busy || !gameBox || !gameBox->readyToRemoveTiles.empty() ||
                !TileKind::isSpecial(t->value))
                return false;
            teachAdvance();
            return true;
        }
        case 7: {
            if (!same(uc->teachColourBombCell, x, y)) return false;
            const GameTile* t = GameBox::objectAtXandY(x, y);
            if (t->busy || !gameBox || !gameBox->readyToRemoveTiles.empty()) return false;
            teachTouchOpen = false;
            teachRefreshView();
            return true;
        }
        default:
            return false;
    }
}

bool GameLayer::teachAcceptsNext(int x, int y) const {
    const UserContent* uc = UserContent::usercontent();
    const auto& link = uc->teachStep == 1 ? uc->teachFirstLink : uc->teachSecondLink;
    const size_t done = static_cast<size_t>(teachCorrectCells);
    return done < link.size() && same(link[done], x, y);
}

std::optional<int> GameLayer::teachTileColour(int x, int j) const {
    const int c = UserContent::usercontent()->teachColour(x, j);
    if (c < 0) return std::nullopt;
    return c;
}
