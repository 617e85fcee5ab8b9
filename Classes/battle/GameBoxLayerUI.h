// The board panel ("beijingkuai.ccbi"): the 36 cell backgrounds that the combo strip lights, the
// friend-score items, and the node that holds every tile sprite. It owns the battle's board and
// draws itself clipped to the grid, so tiles waiting above the top row stay out of sight.
#pragma once

#include <array>
#include <memory>

#include "app/LayoutPanel.h"
#include "engine/LayoutReader.h"
#include "engine/Sprite.h"

class BoardListener;
class GameBox;
class GameLayer;
class TaskBox;

class GameBoxLayerUI : public LayoutPanel, public engine::CustomPropertyListener {
  public:
    ENGINE_CREATE_FUNC(GameBoxLayerUI)
    GameBoxLayerUI();
    ~GameBoxLayerUI() override;

    /// Creates the board for `layer` (locked), hides the friend items and turns the clip on.
    void initView(GameLayer* layer);
    GameBox* box() const { return box_.get(); }
    /// The same panel for the task game: its own board, for `game`, locked.
    void initTaskView(BoardListener* game);
    TaskBox* taskBox() const { return taskBox_.get(); }
    /// Forgets the board's records and takes every tile sprite off the panel (battle end).
    void removeBoard();
    /// The clip rectangle in this node's space (points).
    engine::Rect clipRectInPoints() const;

    bool onAssignCustomProperty(engine::Ref* target, const std::string& name,
                                const engine::LayoutValue& value) override;

    /// Cell backgrounds, `pTile[x][y]` for "pTile<x><y>".
    std::array<std::array<engine::RefPtr<engine::Sprite>, 6>, 6> pTile{};
    LAYOUT_MEMBER(engine::Sprite, pHeadImage);
    LAYOUT_MEMBER(engine::Node, pJijiangchaoyue);
    LAYOUT_MEMBER(engine::Node, pFen);
    LAYOUT_MEMBER(engine::Node, pFName);
    LAYOUT_MEMBER(engine::Node, pFFenshu);
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // "x", "y" in pixels; "w", "h" in points

  protected:
    bool bindMembers(const std::string& name, engine::Node* node) override;

  private:
    void hideFriendItemsAndClip();
    std::unique_ptr<GameBox> box_;
    std::unique_ptr<TaskBox> taskBox_;
};
ENGINE_LOADER(GameBoxLayerUI);
