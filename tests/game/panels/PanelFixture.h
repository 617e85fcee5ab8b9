// The real game headless, moved straight into one of its host scenes, with helpers to press
// the panels' buttons and to stand in for the layers under a panel.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "battle/GameLayer.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "hub/PropsMenu.h"
#include "taskgame/TaskGameView.h"

namespace panels_test {

/// A layer that takes every touch at a given priority and counts them: the board, or the
/// hub's main panel, under a modal panel.
class TouchCounter : public engine::Layer {
  public:
    static TouchCounter* create(int priority) {
        auto* c = new TouchCounter();
        c->init();
        c->setTouchPriority(priority);
        c->setTouchEnabled(true);
        c->autorelease();
        return c;
    }
    bool onTouchBegan(engine::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

/// Captures the log while alive.
class LogCapture {
  public:
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    bool contains(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

class PanelFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        game.launch();
        game.advance(0.1);
    }
    PropsMenu* toHub() { return to<PropsMenu>(PropsMenu::scene()); }
    GameLayer* toBattle() { return to<GameLayer>(GameLayer::scene()); }
    TaskGameView* toTaskGame() { return to<TaskGameView>(TaskGameView::scene()); }

    template <class T>
    T* to(engine::Scene* scene) {
        engine::Director::getInstance()->replaceScene(scene);
        game.frame();
        return dynamic_cast<T*>(game.sceneLayer());
    }

    /// The centre of a node on screen.
    static engine::Vec2 centreOf(const engine::Node* n) {
        const engine::Rect box = n->getBoundingBox();
        return n->getParent()->convertToWorldSpace(
            engine::Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
    }
    void tap(const engine::Node* n) { game.tap(centreOf(n)); }
    /// Press and release without a frame between two presses: a quick double tap.
    void doubleTap(const engine::Node* n) {
        engine::Touch t;
        t.location = t.previous = t.start = centreOf(n);
        engine::TouchDispatcher* d = engine::Director::getInstance()->getTouchDispatcher();
        for (int i = 0; i < 2; ++i) {
            d->touchBegan(t);
            d->touchEnded(t);
        }
    }
    int played(const std::string& effect) const {
        auto it = game.audio.playedEffects().find(effect);
        return it == game.audio.playedEffects().end() ? 0 : it->second;
    }
    /// Children of `host` whose class is `className`.
    static int count(const engine::Node* host, const std::string& className) {
        int n = 0;
        for (const engine::Node* c : host->getChildren()) n += c->getClassName() == className;
        return n;
    }

    GameHarness game;
};

}  // namespace panels_test
