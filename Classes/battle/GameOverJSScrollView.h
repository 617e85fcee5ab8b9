// The settlement's monster strip: every monster met so far and the next one (in shadow),
// bobbing in a horizontal scroll view; the defeated ones show their clearing bonus.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

class GameOverJSScrollView : public engine::Node {
  public:
    ENGINE_CREATE_FUNC(GameOverJSScrollView)
    /// The pictures of IDs 11 .. `tujian` + 12 in a view of `viewSize`.
    bool build(const engine::Size& viewSize, int tujian);
    /// The first `defeated` pictures stop, tilt and show their bonus; a long line scrolls so the
    /// last of them is centred.
    void showRewards(const std::vector<int>& clearBonuses, int defeated);

    /// Picture i's x in the strip for a cell of width `cell`.
    static float pictureX(int i, float cell) { return static_cast<float>(i) * cell + cell / 2; }

    engine::ScrollView* view = nullptr;
    std::vector<engine::Sprite*> pictures;
    float cell = 0;
};
