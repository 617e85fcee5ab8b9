// The tutorial's hub stages played headless through the real hub and battle: the newbie
// pack's claim, then a touch in the middle of each window the guide opens, as a player's.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../hub/HubFixture.h"
#include "battle/GameLayer.h"
#include "engine/Controls.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "hub/NewPacksUI.h"
#include "tutorial/GuideRules.h"
#include "tutorial/PlayerGuide.h"
#include "ui/TeachViewUI.h"

namespace guidetest {

using namespace hubtest;

/// What lies under a window's middle: the topmost control there (the guide's own hand and
/// text left out), as "Panel.member"; "(edge)" is added when the point is so near the
/// control's edge that the press's squash (to 90 %) would lose it before the finger lifts.
inline std::string controlAt(engine::Vec2 p) {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    std::string found;
    for (const engine::Control& c : engine::listControls(scene)) {
        if (!c.visible || !c.box.containsPoint(p)) continue;
        if (c.panel == "TeachViewUI" || c.panel == "RenWuView" || c.panel == "PlayerGuide")
            continue;
        const float w = c.box.size.width * 0.85f, h = c.box.size.height * 0.85f;
        const engine::Rect squashed(c.box.getMidX() - w / 2, c.box.getMidY() - h / 2, w, h);
        found = c.panel + "." + c.name + (squashed.containsPoint(p) ? "" : " (edge)");
    }
    return found;
}

/// One touch the walk made: where the tutorial stood and what the touch met.
struct Touched {
    int stage, step;
    std::string control;
    int64_t saved;  // `Teaching` in the save just before the touch
    engine::Rect window;
    std::optional<engine::Rect> bubble;  // the guide's speech bubble on the screen, if shown
};

/// The guide's speech bubble as it stands on the screen.
inline std::optional<engine::Rect> bubbleOnScreen(const PlayerGuide& g) {
    const TeachViewUI* text = g.textPanel();
    if (!text || !text->pBackImage || !text->pBackImage->isVisible()) return std::nullopt;
    const engine::Rect r = text->pBackImage->getBoundingBox();
    const engine::Vec2 lo = text->convertToWorldSpace(r.origin);
    const engine::Vec2 hi =
        text->convertToWorldSpace(r.origin + engine::Vec2(r.size.width, r.size.height));
    return engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

/// Steps the game until the guide shows a window (true) or `seconds` have gone by.
inline bool untilWindow(GameHarness& game, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (const PlayerGuide* g = PlayerGuide::shown(); g && g->window()) {
            game.advance(0.3);  // the panel under it settles
            return true;
        }
        game.frame();
    }
    return false;
}

/// The hub with `Teaching` 2 and a handbook that has met the first monster (the tutorial
/// battle's doing), so the props stage's battle can offer a capture.
inline void enterAfterTutorialBattle(GameHarness& game) {
    enterHub(game, {{"Teaching", 2}, {"tujian", 1}});
}

/// Claims the newbie pack the hub opened.
inline void claimPack(GameHarness& game) {
    game.advance(0.5);
    NewPacksUI* pack = hub() ? hub()->pNewPacksUI.get() : nullptr;
    ASSERT_NE(pack, nullptr) << "the hub opens the newbie pack at Teaching 2";
    tapNode(game, pack->pExitPrtOpen.get());
}

/// Touches the middle of each window until the tutorial is over or `stopAt` (stage, step)
/// is reached; the battle of the props stage is left for the hub once its lesson is done.
inline std::vector<Touched> walk(GameHarness& game, int stopStage = 0, int stopStep = 0) {
    std::vector<Touched> out;
    UserContent* uc = UserContent::usercontent();
    for (int n = 0; n < 60; ++n) {
        if (uc->teachMode == 6 && uc->teachStep == 0 && game.sceneName() == "GameLayer") {
            // The fight itself is the battle's own business: it ends, the hub comes back.
            GameLayer::GameLayerInstance->gotoPropsMenu();
            game.advance(1.5);
        }
        if (uc->Teaching == 7 && !PlayerGuide::shown()) break;
        if (!untilWindow(game, 8)) break;
        if (uc->teachMode == stopStage && uc->teachStep == stopStep) break;
        const engine::Rect w = *PlayerGuide::shown()->window();
        const engine::Vec2 mid(w.getMidX(), w.getMidY());
        out.push_back({uc->teachMode, uc->teachStep, controlAt(mid), saved(game, "Teaching"), w,
                       bubbleOnScreen(*PlayerGuide::shown())});
        game.tap(mid);
        game.advance(0.2);
    }
    return out;
}

}  // namespace guidetest
