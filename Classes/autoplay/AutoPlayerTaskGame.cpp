// The bot in the task game: it takes the hub's offer, links the longest chains (or taps a
// special that takes more) until the clock runs out, spins the free spin and goes back.
#include <algorithm>

#include "app/LayoutPanel.h"
#include "autoplay/AutoPlayer.h"
#include "board/TaskBox.h"
#include "engine/Director.h"
#include "taskgame/TaskGameView.h"
#include "taskgame/TaskZPView.h"

using namespace engine;
using autoplay::CellPos;

namespace {

autoplay::SeenBoard readTaskBoard(const TaskBox& box) {
    autoplay::SeenBoard board;
    for (int x = 0; x < autoplay::kBoardSide; ++x)
        for (int y = 0; y < autoplay::kBoardSide; ++y) {
            const GameTile* t = box.objectAtXandY(x, y);
            autoplay::SeenCell& c = board.at(x, y);
            c.kind = t->value;
            c.usable = t->sprite && t->sprite->isVisible() && t->value != TileKind::Empty;
        }
    return board;
}

}  // namespace

bool AutoPlayer::isTaskGamePanel(const std::string& cls) {
    return cls == "TaskZPView" || cls == "TaskComplete";
}

bool AutoPlayer::playTaskGame() {
    TaskGameView* game = TaskGameView::TaskGameViewInstance;
    if (!game || !game->isRunning()) return false;
    TaskBox* box = game->box();
    if (game->gameState != 5 || game->leaving || !box || box->isLocked() ||
        !box->readyToRemoveTiles.empty()) {
        waitFrames_ = kGestureFrames;  // the board is busy: look again soon
        return false;
    }
    const autoplay::Move move =
        autoplay::chooseMove(readTaskBoard(*box), std::nullopt,
                             choices_.below(autoplay::kBoardSide * autoplay::kBoardSide));
    auto at = [game](CellPos c) { return game->convertToWorldSpace(game->cellOnLayer(c.x, c.y)); };
    if (move.kind == autoplay::Move::Kind::Tap) {
        tap(at(move.tap));
        return true;
    }
    if (move.kind != autoplay::Move::Kind::Link) return false;
    gesture_.push_back({TouchEvent::Kind::Down, at(move.link.front()), 0});
    for (std::size_t i = 1; i < move.link.size(); ++i)
        gesture_.push_back({TouchEvent::Kind::Move, at(move.link[i]), kGestureFrames});
    gesture_.push_back({TouchEvent::Kind::Up, at(move.link.back()), kGestureFrames});
    return true;
}

bool AutoPlayer::answerTaskGamePanel(LayoutPanel* panel) {
    const std::string cls = panel->getClassName();
    if (cls == "TaskComplete") return pressButton(findNamed(panel, "pTaskButton"));
    if (cls != "TaskZPView") return false;
    auto* wheel = static_cast<TaskZPView*>(panel);
    if (wheel->spinning || wheel->leaving) return true;  // the wheel turns, or is done
    // The free spin, then back: a paid spin would spend the player's diamonds.
    pressButton(findNamed(panel, wheel->spins == 0 ? "GoRandom" : "GoMenuButton"));
    return true;
}
