// Scene graph: child order, ownership and removal, transforms, scene replacement.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Layer.h"

using namespace engine;

namespace {

// The director is shared by the whole process, so it is reset on both sides of a test.
struct NodeTest : ::testing::Test {
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }
};

// Counts its living instances, which shows when a node is really destroyed. The count is static,
// so a test has to end with it at 0.
struct Tracked : Node {
    ENGINE_CREATE_FUNC(Tracked)
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
};

TEST_F(NodeTest, ChildrenSortByZThenArrival) {
    auto* root = Node::create();
    auto* a = Node::create();
    auto* b = Node::create();
    auto* c = Node::create();
    // The lowest z comes first, and a goes before c because it was added earlier with the same 5.
    root->addChild(a, 5);
    root->addChild(b, -1);
    root->addChild(c, 5);
    ASSERT_EQ(root->getChildren().size(), 3u);
    EXPECT_EQ(root->getChildren()[0], b);
    EXPECT_EQ(root->getChildren()[1], a);
    EXPECT_EQ(root->getChildren()[2], c);
    a->setLocalZOrder(5);  // re-set moves it behind c among equals
    EXPECT_EQ(root->getChildren()[2], a);
    // The tree was never held by a RefPtr, so draining the pool frees it.
    ReleasePool::instance().drain();
}

TEST_F(NodeTest, RemovedChildLivesUntilEndOfFrame) {
    RefPtr<Node> root = Node::create();
    auto* t = Tracked::create();
    root->addChild(t);
    // Drops the creation reference, which leaves the parent as the sole holder of t. The RefPtr
    // keeps root alive through the drain.
    ReleasePool::instance().drain();
    EXPECT_EQ(Tracked::alive, 1);
    t->removeFromParent(true);
    EXPECT_EQ(Tracked::alive, 1);  // still usable inside the callback that removed it
    EXPECT_EQ(t->getParent(), nullptr);
    ReleasePool::instance().drain();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(NodeTest, TransformsHonourAnchorScaleAndClockwiseRotation) {
    auto* n = Node::create();
    n->setContentSize({10, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 50);
    // (5, 10) is the anchor itself, half of 10 x 20, so it lands on the node's position.
    Vec2 centre = n->convertToWorldSpace({5, 10});
    EXPECT_NEAR(centre.x, 100, 1e-4);
    EXPECT_NEAR(centre.y, 50, 1e-4);
    n->setRotation(90);  // clockwise: the node's +x now points down
    // (10, 10) lies 5 to the right of the anchor. Turned clockwise, that becomes 5 down: 50 - 5 =
    // 45, as y grows upwards.
    Vec2 right = n->convertToWorldSpace({10, 10});
    EXPECT_NEAR(right.x, 100, 1e-4);
    EXPECT_NEAR(right.y, 45, 1e-4);
    n->setRotation(0);
    n->setScale(2, 3);
    // Scaled to 20 x 60 around (100, 50), the box spans x 90..110 and y 20..80.
    Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 90, 1e-4);
    EXPECT_NEAR(box.getMaxY(), 80, 1e-4);
    // The inverse undoes the scale still set and returns the anchor in unscaled units.
    Vec2 back = n->convertToNodeSpace({100, 50});
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);
    ReleasePool::instance().drain();
}

TEST_F(NodeTest, ReplaceSceneDestroysTheOldOneAtTheSwap) {
    auto* first = Scene::create();
    auto* t = Tracked::create();
    first->addChild(t);
    Director* d = Director::getInstance();
    d->runWithScene(first);
    d->endFrame();
    EXPECT_TRUE(t->isRunning());
    auto* second = Scene::create();
    d->replaceScene(second);
    EXPECT_EQ(d->getRunningScene(), first);  // the swap waits for the frame
    d->step(1.0f / 60);
    d->endFrame();
    EXPECT_EQ(d->getRunningScene(), second);
    // The old scene took its child with it, so neither first nor t may be used here.
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    auto* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    // No clean-up is asked for, yet the nodes still leave the stage.
    parent->removeFromParent(false);
    EXPECT_FALSE(child->isRunning());
}

struct BackProbe : Layer {
    ENGINE_CREATE_FUNC(BackProbe)
    void keyBackClicked() override { ++presses; }
    int presses = 0;
};

TEST_F(NodeTest, BackKeyReachesTheTopmostLayerThatListens) {
    auto* scene = Scene::create();
    auto* bottom = BackProbe::create();
    auto* deaf = BackProbe::create();
    bottom->setKeypadEnabled(true);
    scene->addChild(bottom, 0);
    // Lies above bottom but has its keypad off, so it is passed over and does not block the key.
    scene->addChild(deaf, 5);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->dispatchBackKey();
    EXPECT_EQ(bottom->presses, 1);
    EXPECT_EQ(deaf->presses, 0);
}

}  // namespace
