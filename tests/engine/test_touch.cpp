// Touch dispatch: priority, claim, swallow, and handlers changing the list mid-dispatch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"

using namespace engine;

namespace {

// Sends hand-made touches through the director's dispatcher and compares the calls with an
// expected log. Probe layers write their id and the phase to g_log, a global that SetUp clears,
// and answer the began call with their claim flag. A test adds probes to the running scene, calls
// press() for a began, moved, ended sequence and compares the log, so a call too many fails it as
// surely as a missing one.
std::vector<std::string> g_log;

struct Probe : Layer {
    ENGINE_CREATE_FUNC(Probe)
    std::string id;
    bool claim = true;
    std::function<void()> onBegan;
    bool onTouchBegan(Touch*) override {
        g_log.push_back(id + ":began");
        // Runs after the entry is logged and before the claim is returned, so the hook can change
        // the scene while the dispatcher is still waiting for this layer's answer.
        if (onBegan) onBegan();
        return claim;
    }
    void onTouchMoved(Touch*) override { g_log.push_back(id + ":moved"); }
    void onTouchEnded(Touch*) override { g_log.push_back(id + ":ended"); }
};

struct TouchTest : ::testing::Test {
    void SetUp() override {
        Director::getInstance()->reset();
        g_log.clear();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }
    Probe* add(const std::string& id, int priority, bool claim, bool swallow = true) {
        auto* p = Probe::create();
        p->id = id;
        p->claim = claim;
        p->setTouchPriority(priority);
        p->setSwallowsTouches(swallow);
        p->setTouchEnabled(true);
        scene->addChild(p);
        return p;
    }
    void press() {
        Touch t;
        TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
        d->touchBegan(t);
        d->touchMoved(t);
        d->touchEnded(t);
    }
    Scene* scene = nullptr;
};

TEST_F(TouchTest, LowerPriorityNumberFirstAndSwallowStopsTheRest) {
    add("board", -1, true);
    add("panel", -10, true);
    // Added last but asked first at -129. It is set to swallow, yet without a claim that stops
    // nothing, so the panel is asked next.
    add("overlay", -129, false);
    press();
    EXPECT_EQ(g_log, (std::vector<std::string>{"overlay:began", "panel:began", "panel:moved",
                                               "panel:ended"}));
}

TEST_F(TouchTest, NonSwallowingClaimLetsOthersSeeIt) {
    // Claims without swallowing, so b is asked too; both then get the later phases, one phase at a
    // time and in priority order.
    add("a", 1, true, false);
    add("b", 2, true);
    press();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:began", "b:began", "a:moved", "b:moved",
                                               "a:ended", "b:ended"}));
}

TEST_F(TouchTest, EqualPrioritiesTheNewestFirst) {
    add("first", 0, false);
    add("second", 0, false);
    add("later", 1, false);
    // Joins after "later" but still comes before it: 0 goes ahead of 1, and age decides only among
    // equal priorities.
    add("third", 0, false);
    press();
    EXPECT_EQ(g_log, (std::vector<std::string>{"third:began", "second:began", "first:began",
                                               "later:began"}));
}

TEST_F(TouchTest, HandlerRemovingItsOwnNodeMidDispatch) {
    Probe* p = add("self", -5, false);
    add("next", 0, true);
    p->onBegan = [p] { p->removeFromParent(true); };  // the node must live until we return
    press();
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"self:began", "next:began", "next:moved", "next:ended"}));
    Director::getInstance()->endFrame();  // now it really goes
    g_log.clear();
    press();
    EXPECT_EQ(g_log, (std::vector<std::string>{"next:began", "next:moved", "next:ended"}));
}

TEST_F(TouchTest, HandlersAddedDuringDispatchWaitForTheNextTouch) {
    Probe* opener = add("opener", 0, false);
    opener->onBegan = [this, opener] {
        opener->onBegan = nullptr;
        add("modal", -100, true);
    };
    press();
    EXPECT_EQ(g_log, (std::vector<std::string>{"opener:began"}));
    g_log.clear();
    press();
    EXPECT_EQ(g_log, (std::vector<std::string>{"modal:began", "modal:moved", "modal:ended"}));
}

TEST_F(TouchTest, OffStageLayerGetsNothing) {
    Probe* p = add("gone", 0, true);
    // Keeps the probe alive off the stage, so the empty log shows that leaving the stage ended its
    // registration, not its destruction.
    RefPtr<Probe> keep(p);
    p->removeFromParent(true);
    press();
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(Director::getInstance()->getTouchDispatcher()->delegateCount(), 0u);
}

}  // namespace
