// The bot on the board: it reads the tiles as they show (a tile that is falling, iced, on its
// way out or dimmed by the tutorial cannot be taken), picks its move and draws it with the
// finger, one cell at a time.
#include <algorithm>

#include "app/LayoutPanel.h"
#include "autoplay/AutoPlayer.h"
#include "battle/GameLayer.h"
#include "board/GameBox.h"
#include "board/GameTile.h"
#include "engine/Director.h"
#include "engine/Layer.h"

using namespace engine;
using autoplay::CellPos;

namespace {

// The tutorial lays this child over every tile a finger may not take in its step.
constexpr int kDimmedTag = 1234;

// The tutorial's text panel ("JIAOXUE.ccbi"), by the class its layout names.
LayoutPanel* findTeachView(Node* node) {
    if (!node || !node->isVisible()) return nullptr;
    if (auto* view = dynamic_cast<LayoutPanel*>(node);
        view && !view->isClosing() && view->getClassName() == "TeachViewUI")
        return view;
    for (Node* child : node->getChildren())
        if (LayoutPanel* v = findTeachView(child)) return v;
    return nullptr;
}

}  // namespace

autoplay::SeenBoard AutoPlayer::readBoard() {
    autoplay::SeenBoard board;
    for (int x = 0; x < autoplay::kBoardSide; ++x)
        for (int y = 0; y < autoplay::kBoardSide; ++y) {
            const GameTile* t = GameBox::objectAtXandY(x, y);
            autoplay::SeenCell& c = board.at(x, y);
            c.kind = t->value;
            c.iced = t->isIced();
            const Node* sprite = t->sprite.get();
            const Node* dim = sprite ? sprite->getChildByTag(kDimmedTag) : nullptr;
            c.usable = sprite && sprite->isVisible() && !t->busy && !c.iced &&
                       t->value != TileKind::Empty && !TileKind::isCarried(t->value) &&
                       !(dim && dim->isVisible());
        }
    return board;
}

Vec2 AutoPlayer::cellPoint(GameLayer* layer, CellPos c) {
    return layer->convertToWorldSpace(GameTile::cellCentre(c.x, c.y));
}

bool AutoPlayer::playBoard(GameLayer* layer) {
    GameBox* box = layer->box();
    if (layer->gameState != 5 || layer->leaving || !box || box->isLocked() ||
        !box->readyToRemoveTiles.empty())
        return false;
    const autoplay::SeenBoard board = readBoard();
    // Equal moves are told apart by the bot's own draw, so its seed shapes the game it plays.
    const autoplay::Move move = autoplay::chooseMove(
        board, std::nullopt, choices_.below(autoplay::kBoardSide * autoplay::kBoardSide));
    if (move.kind == autoplay::Move::Kind::Tap) {
        tap(cellPoint(layer, move.tap));
        return true;
    }
    if (move.kind != autoplay::Move::Kind::Link) return false;
    std::vector<CellPos> link = move.link;
    if (reverseNext_) std::reverse(link.begin(), link.end());
    gesture_.push_back({TouchEvent::Kind::Down, cellPoint(layer, link.front()), 0, true});
    for (std::size_t i = 1; i < link.size(); ++i)
        gesture_.push_back({TouchEvent::Kind::Move, cellPoint(layer, link[i]), kGestureFrames});
    gesture_.push_back({TouchEvent::Kind::Up, cellPoint(layer, link.back()), kGestureFrames});
    return true;
}

bool AutoPlayer::answerTeachView() {
    // The tutorial's text waits for a touch on its bubble before the lesson goes on.
    LayoutPanel* view = findTeachView(Director::getInstance()->getRunningScene());
    Node* bubble = view ? findNamed(view, "pBackImage") : nullptr;
    if (!bubble) return false;
    if (!panelSettled(view)) return true;
    if (!pressButton(bubble)) return false;
    // A touch the bubble did not want must not come straight back.
    waitFrames_ = kDecisionFrames * 5;
    return true;
}
