// The score popup over the board and the carrots over a long link: a link's preview, the
// growth that banks its score, a special's score where it fired, and the carrots that fly to
// the counter when the link is accepted. The battle owns one; its sprites live on the battle's
// layer.
#pragma once

#include <optional>
#include <vector>

#include "engine/Types.h"

class GameLayer;
class GameTile;
namespace engine {
class FiniteTimeAction;
class LabelAtlas;
class Node;
class Sprite;
}  // namespace engine

class ScorePopup {
  public:
    explicit ScorePopup(GameLayer& battle) : battle_(battle) {}
    ScorePopup(const ScorePopup&) = delete;
    ScorePopup& operator=(const ScorePopup&) = delete;

    /// The popup's label on the battle layer (hidden until a link shows it).
    void create();
    /// Score of the current removal list.
    int setScores() const;
    /// The score the popup shows and banks next.
    void score(int points) { linkScore_ = points; }
    /// The preview popup at a tile of the link.
    void ShowScores(GameTile* tile);
    /// Shows and banks the score of a special's clearing at `point`.
    void setShowFenshu(const engine::Vec2& point);
    /// An accepted link's popup grows, banks its score, then rises and fades.
    void bankLinkPopup();
    /// Banks the score the popup owes, if any (once: a second call adds nothing).
    void setTempScores();
    /// Hides the popup; a score it still owes is banked first, a preview is dropped.
    void hideScorePopup();
    /// `at` moved just enough that the popup, at `scale`, lies wholly on the screen.
    engine::Vec2 popupInside(const engine::Vec2& at, float scale) const;

    /// A carrot over a tile that joined a long link.
    void addRewardSprite(GameTile* tile);
    /// The link gave its last tile back: its carrot goes.
    void dropLastCarrot();
    /// The link is over: accepted, its carrots fly to the counter (to `target`) and are
    /// credited there; else they just go.
    void endCarrots(bool accepted, const engine::Vec2& target);
    /// Credits and removes a carrot that has arrived.
    void removeReward(engine::Node* sprite, int tag);

    int linkScore() const { return linkScore_; }
    engine::LabelAtlas* label() const { return label_; }
    /// Whether the popup shows a link's score now.
    bool showsScore() const;
    const std::vector<engine::Sprite*>& carrots() const { return carrots_; }
    int carrotCount() const { return static_cast<int>(carrots_.size()); }

  private:
    /// Runs `growth` on the popup, banks its score at its end, then hides the popup (after
    /// rising and fading with `fadeAway`).
    void bankAfter(engine::FiniteTimeAction* growth, bool fadeAway);

    GameLayer& battle_;
    int linkScore_ = 0;
    engine::LabelAtlas* label_ = nullptr;
    std::optional<int> pending_;  // banked when its popup has grown
    std::vector<engine::Sprite*> carrots_;
};
