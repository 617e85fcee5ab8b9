// Layout files: member binding, custom properties, properties, timelines and malformed files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

// Loads layout files with small probe classes in the place of game panels, and checks the nodes,
// bindings, timelines and messages that result. The reader finds a loader for each class name in
// the fixture's library and reports members, custom properties, callbacks and finished loads
// through listener interfaces, which the probes record. Timeline tests put the tree on a running
// scene and advance the Director by frames of this length, so 15 frames are 0.25 s. The fixture
// swaps the file service for one rooted in the fixtures folder and collects log lines, because
// many faults are only logged and do not stop the load.
constexpr float kFrame = 1.0f / 60;

// A panel that takes its members the way the game's panels do.
struct ProbePanel : Layer, MemberBinder, NodeLoadedListener {
    ENGINE_CREATE_FUNC(ProbePanel)
    ~ProbePanel() override {
        // The binding gave this bare pointer a reference of its own, which has to be given back
        // here; `pExitView` does that by itself.
        if (pPauseBack) pPauseBack->release();
    }
    bool onAssignMember(Ref*, const std::string& name, Node* node) override {
        // The first binding that takes the name ends the search. A name neither takes gives false,
        // which the reader reports as a member not bound by the root.
        return bindLayoutMember(name, "pPauseBack", node, pPauseBack) ||
               bindLayoutMember(name, "pExitView", node, pExitView);
    }
    void onNodeLoaded(Node*, LayoutReader* reader) override {
        // Noted during the call, since looking afterwards could not show whether the members were
        // bound before the load was announced or after it.
        membersReadyAtLoad = pPauseBack && pExitView;
        loadedWith = reader;
        // A node without a name goes into the list as "panel", so it can still be told from the
        // named ones.
        loadOrder().push_back(getName().empty() ? "panel" : getName());
    }
    // One list for all probes, whatever their class, so that the order across a whole tree can be
    // read. It outlives a test; SetUp empties it.
    static std::vector<std::string>& loadOrder() {
        static std::vector<std::string> order;
        return order;
    }
    // Owns a reference although it is a bare pointer. `pExitView` shows the same binding with a
    // counted pointer.
    LayerColor* pPauseBack = nullptr;
    RefPtr<Node> pExitView;
    bool membersReadyAtLoad = false;
    LayoutReader* loadedWith = nullptr;
};

// Adds its name to the panel's list, so the turn of child nodes can be compared with that of the
// root.
struct LoadProbe : Node, NodeLoadedListener {
    ENGINE_CREATE_FUNC(LoadProbe)
    void onNodeLoaded(Node*, LayoutReader*) override {
        ProbePanel::loadOrder().push_back(getName());
    }
};

// A panel that takes four whole numbers from its layout file and turns down other names. The -1 in
// each field marks a value that never came.
struct BoardProbe : Layer, CustomPropertyListener {
    ENGINE_CREATE_FUNC(BoardProbe)
    bool onAssignCustomProperty(Ref* target, const std::string& name,
                                const LayoutValue& value) override {
        // Only properties written on this node itself are taken.
        if (target != this) return false;
        // The fallback equals the start value, so a value that is no number looks the same as one
        // that was not given.
        if (name == "x")
            x = value.asInt(-1);
        else if (name == "y")
            y = value.asInt(-1);
        else if (name == "w")
            w = value.asInt(-1);
        else if (name == "h")
            h = value.asInt(-1);
        else
            return false;
        return true;
    }
    int x = -1, y = -1, w = -1, h = -1;
};

// The host that opens panels: takes "owner" members and resolves timeline callbacks.
struct Owner : Ref, MemberBinder, CallbackResolver, CustomPropertyListener {
    bool onAssignMember(Ref*, const std::string& name, Node* node) override {
        // Counted before the name is looked at, so offers of unknown names count too. Rejected
        // files must leave this at 0.
        ++offered;
        return bindLayoutMember(name, "pTitle", node, pTitle) ||
               bindLayoutMember(name, "pBackdrop", node, pBackdrop);
    }
    std::function<void(Node*)> onResolveCallback(Ref*, const std::string& name) override {
        // Only "onHalf" has a function; an empty one tells the reader that the name is not known
        // here.
        if (name == "onHalf")
            return [this](Node* root) {
                // The function holds a bare pointer to this owner, so the owner has to live as
                // long as the timeline may call it.
                ++halves;
                halfRoot = root;
            };
        return {};
    }
    // Takes every property and keeps it under the node's name and its own, as in "cell.count". The
    // cast is unchecked and relies on the target being a node.
    bool onAssignCustomProperty(Ref* target, const std::string& name,
                                const LayoutValue& value) override {
        custom.emplace_back(static_cast<Node*>(target)->getName() + "." + name, value);
        return true;
    }
    int offered = 0;
    // Counted pointers, so a bound node stays alive even when the tree lets go of it.
    RefPtr<Node> pTitle;
    RefPtr<LayerColor> pBackdrop;  // the file's node is a plain Node: the wrong kind
    int halves = 0;
    Node* halfRoot = nullptr;
    std::vector<std::pair<std::string, LayoutValue>> custom;
};

// A custom class with nothing of its own, used to show what it takes to make a class loadable.
struct Probe : Node {
    ENGINE_CREATE_FUNC(Probe)
};
// Defines the ProbeLoader that the custom class test registers.
ENGINE_LOADER(Probe);

class LayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::getInstance()->reset();
        savedFiles_ = services().files;
        files_.setResourceRoots({ZORB_SOURCE_DIR "/tests/engine/fixtures"});
        services().files = &files_;
        // The sink refers to this fixture, so TearDown has to unset it before the fixture goes.
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
        // The engine's own classes come with the default library and the probes are added under
        // the names the fixture files use. "Probe" is left out on purpose of the custom class
        // test, which first needs it to be unknown.
        library = NodeLoaderLibrary::newDefaultLibrary();
        library->registerLoader("ProbePanel", loaderFor<ProbePanel>());
        library->registerLoader("LoadProbe", loaderFor<LoadProbe>());
        library->registerLoader("BoardProbe", loaderFor<BoardProbe>());
        ProbePanel::loadOrder().clear();
    }
    void TearDown() override {
        library.reset();
        Director::getInstance()->reset();
        // Frames and textures are cached for the whole process; taken out here, they cannot be
        // found by name in a later test.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeTextureForKey("test-sheet");
        TextureCache::getInstance()->removeTextureForKey("test-digits");
        setLogSink(nullptr);
        services().files = savedFiles_;
    }

    // Both parts must stand in the same line. With `b` left empty only `a` counts, as an empty
    // string is found in any line.
    bool logged(const std::string& a, const std::string& b = "") const {
        for (const std::string& l : logLines)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    }

    // Timelines move only while their tree is on the running scene, so tests that step them start
    // here.
    Scene* runScene() {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        return scene;
    }

    // Time passes by count, not by the clock, so the positions expected after a number of frames
    // are exact on any machine.
    static void steps(int frames) {
        for (int i = 0; i < frames; ++i) Director::getInstance()->step(kFrame);
    }

    static Node* child(Node* root, const std::string& name) { return root->getChildByName(name); }

    RefPtr<NodeLoaderLibrary> library;
    std::vector<std::string> logLines;

  private:
    Files files_;
    Files* savedFiles_ = nullptr;
};

TEST_F(LayoutTest, MembersBindByNameToTheOwnerAndTheRoot) {
    RefPtr<Owner> owner(new Owner);
    // A new object starts with one reference and the RefPtr adds its own; giving back the first
    // leaves the RefPtr as the only holder.
    owner->release();
    LayoutReader reader(library.get());
    RefPtr<Node> root = reader.readNodeGraphFromFile("panel.ccbi", owner.get());
    ASSERT_TRUE(root);
    auto* panel = dynamic_cast<ProbePanel*>(root.get());
    ASSERT_NE(panel, nullptr);
    // Only the root of a file carries the file's name; nodes inside it have an empty one.
    EXPECT_EQ(panel->getLayoutFile(), "panel.ccbi");
    EXPECT_EQ(child(panel, "pTitle")->getLayoutFile(), "");

    ASSERT_NE(panel->pPauseBack, nullptr);
    // The member is the very node in the tree, not a copy of it.
    EXPECT_EQ(panel->pPauseBack, child(panel, "pPauseBack"));
    EXPECT_EQ(panel->pPauseBack->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(panel->pPauseBack->getOpacity(), 0);
    EXPECT_EQ(panel->pExitView.get(), child(panel, "pExitView"));
    EXPECT_EQ(owner->pTitle.get(), child(panel, "pTitle"));
    // Only the owner's members were offered to the owner.
    EXPECT_EQ(owner->offered, 2);

    // A node of the wrong kind leaves the member null and says where the binding was written.
    EXPECT_EQ(owner->pBackdrop.get(), nullptr);
    // The message names both the kind found and the kind the member needs.
    EXPECT_TRUE(logged("assertion failed", "\"pBackdrop\" is a Node, expected engine::LayerColor"));
    EXPECT_TRUE(logged("pBackdrop", "test_layout.cpp"));
    // The path counts from 0, so this is the root's fifth child. A member nobody takes is logged,
    // and the file still loads.
    EXPECT_TRUE(logged("root.children[4]", "member \"pSpare\" not bound by the root"));

    // Members are in place before the panel hears of its load; children hear first.
    EXPECT_TRUE(panel->membersReadyAtLoad);
    EXPECT_EQ(panel->loadedWith, &reader);
    EXPECT_EQ(ProbePanel::loadOrder(), (std::vector<std::string>{"innerProbe", "probe", "panel"}));

    // The members hold their nodes: removing them from the panel does not free them.
    Node* back = panel->pPauseBack;
    // Leaving the parent drops the tree's reference and draining the pool drops any still waiting
    // there. The one left belongs to `pPauseBack`.
    back->removeFromParent();
    ReleasePool::instance().drain();
    EXPECT_EQ(back->getReferenceCount(), 1);
}

TEST_F(LayoutTest, PropertiesPlaceAndDressTheNodes) {
    LayoutReader reader(library.get());
    RefPtr<Node> root = reader.readNodeGraphFromFile("properties.ccbi");
    ASSERT_TRUE(root);

    // Nodes are looked up by name because their place in the list of children depends on zOrder as
    // well as on the file.
    Node* topRight = child(root.get(), "topRight");
    EXPECT_EQ(topRight->getContentSize(), Size(160, 120));
    EXPECT_EQ(topRight->getPosition(), Vec2(300, 450));
    EXPECT_EQ(topRight->getAnchorPoint(), Vec2(1, 1));

    Node* centre = child(root.get(), "centre");
    EXPECT_EQ(centre->getPosition(), Vec2(160, 120));
    EXPECT_EQ(centre->getContentSize(), Size(300, 440));
    // A single scale in both directions here; "sky" below has a different one for each.
    EXPECT_FLOAT_EQ(centre->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(centre->getScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(centre->getRotation(), 30);
    EXPECT_EQ(centre->getOpacity(), 128);
    EXPECT_EQ(centre->getColor(), Color3B(255, 0, 64));
    EXPECT_FALSE(centre->isVisible());
    EXPECT_EQ(centre->getTag(), 7);
    EXPECT_TRUE(centre->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(centre->isClippingToBounds());
    // zOrder -2 puts it first in drawing order although the file lists it second.
    EXPECT_EQ(root->getChildren().front(), centre);

    auto* sky = dynamic_cast<LayerGradient*>(child(root.get(), "sky"));
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->getStartColor(), Color3B(0, 0, 255));
    EXPECT_EQ(sky->getEndColor(), Color3B(255, 255, 255));
    EXPECT_EQ(sky->getVector(), Vec2(1, 0));
    EXPECT_FLOAT_EQ(sky->getScaleX(), 2);
    EXPECT_FLOAT_EQ(sky->getScaleY(), 0.5f);

    // Unknown and misplaced properties are reported but do not spoil the file.
    EXPECT_TRUE(logged("root.children[1].properties.sparkle", "unknown property"));
    // Paths count the children as the file lists them, not in drawing order.
    EXPECT_TRUE(logged("root.children[3].properties.startColor", "applies to LayerGradient only"));
}

TEST_F(LayoutTest, DrawablesTakeTheirOwnProperties) {
    // Two frames of one in-memory sheet and a strip of ten 1 x 7 point digits.
    Image sheet{8, 8, std::vector<uint8_t>(std::size_t{8} * 8 * 4, 255)};
    Texture* tex = TextureCache::getInstance()->addImage(sheet, "test-sheet");
    // The frames are 4 x 4 and 4 x 8 pixels, so a change of frame also shows in the sprite's
    // height.
    RefPtr<SpriteFrame> frameA = SpriteFrame::create(tex, {0, 0, 4, 4});
    RefPtr<SpriteFrame> frameB = SpriteFrame::create(tex, {4, 0, 4, 8});
    // Both frames must be cached before the file is read: it refers to them by name, and a name
    // that cannot be found is reported during the load.
    SpriteFrameCache::getInstance()->addSpriteFrame(frameA.get(), "test-a.png");
    SpriteFrameCache::getInstance()->addSpriteFrame(frameB.get(), "test-b.png");
    const float scale = contentScaleFactor();
    // Sized from the scale, so that a digit is 1 x 7 points whatever the scale: at 2 the picture
    // is 20 x 14 pixels.
    Image digits{static_cast<int>(10 * scale), static_cast<int>(7 * scale), {}};
    digits.rgba.assign(static_cast<std::size_t>(digits.width) * digits.height * 4, 255);
    TextureCache::getInstance()->addImage(digits, "test-digits");

    Scene* scene = runScene();
    LayoutReader reader(library.get());
    Node* root = reader.readNodeGraphFromFile("drawables.ccbi");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);

    auto* icon = dynamic_cast<Sprite*>(child(root, "icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isFrameDisplayed(frameA.get()));
    // Frames are given in pixels and sizes in points, hence the division.
    EXPECT_EQ(icon->getContentSize(), Size(4 / scale, 4 / scale));
    EXPECT_TRUE(icon->isFlipX());
    EXPECT_FALSE(icon->isFlipY());
    EXPECT_TRUE(icon->isBlendAdditive());

    auto* title = dynamic_cast<LabelTTF*>(child(root, "title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "你好");
    EXPECT_EQ(title->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(title->getFontSize(), 20);
    EXPECT_EQ(title->getDimensions(), Size(100, 30));
    EXPECT_EQ(title->getHorizontalAlignment(), TextHAlignment::Left);
    EXPECT_EQ(title->getVerticalAlignment(), TextVAlignment::Bottom);

    auto* score = dynamic_cast<LabelAtlas*>(child(root, "score"));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), "123");
    // Three digits of 1 x 7 points.
    EXPECT_EQ(score->getContentSize(), Size(3, 7));

    // A frame that cannot be found is reported and shows nothing new.
    EXPECT_TRUE(logged("blink.displayFrame[2].value", "no picture or sprite frame"));
    ASSERT_TRUE(reader.getAnimationManager()->runAnimationsForSequenceNamed("blink"));
    // At 0.25 s the first frame still shows; the second comes before 0.55 s.
    steps(15);
    EXPECT_TRUE(icon->isFrameDisplayed(frameA.get()));
    steps(18);  // 0.55 s
    EXPECT_TRUE(icon->isFrameDisplayed(frameB.get()));
    EXPECT_EQ(icon->getContentSize(), Size(4 / scale, 8 / scale));
    steps(24);  // 0.95 s: past the missing frame's keyframe
    // The keyframe without a picture changes nothing, so the second frame stays instead of the
    // sprite going blank.
    EXPECT_TRUE(icon->isFrameDisplayed(frameB.get()));
}

TEST_F(LayoutTest, CustomPropertiesReachTheirListenerAndStayReadable) {
    RefPtr<Owner> owner(new Owner);
    owner->release();
    LayoutReader reader(library.get());
    RefPtr<Node> root = reader.readNodeGraphFromFile("board.ccbi", owner.get());
    ASSERT_TRUE(root);
    auto* board = dynamic_cast<BoardProbe*>(root.get());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->x, 10);
    EXPECT_EQ(board->y, 84);
    EXPECT_EQ(board->w, 300);
    EXPECT_EQ(board->h, 300);
    // Values keep the kind they have in the file. The reader can still be asked for them after the
    // board has taken them.
    for (const char* key : {"x", "y", "w", "h"})
        EXPECT_TRUE(reader.customProperty(board, key).isInt());
    EXPECT_EQ(reader.customProperty(board, "y").asInt(), 84);
    EXPECT_TRUE(reader.customProperty(board, "missing").isNull());

    // A node that does not listen passes its properties to the owner.
    Node* cell = child(board, "cell");
    // Just the cell's four: count, speed, label and locked. The board took its own x, y, w and h,
    // so they never came to the owner.
    ASSERT_EQ(owner->custom.size(), 4u);
    EXPECT_EQ(owner->custom[0].first, "cell.count");
    EXPECT_EQ(owner->custom[0].second.asInt(), -3);

    const LayoutValue speed = reader.customProperty(cell, "speed");
    const LayoutValue label = reader.customProperty(cell, "label");
    const LayoutValue locked = reader.customProperty(cell, "locked");
    EXPECT_TRUE(speed.isFloat());
    EXPECT_DOUBLE_EQ(speed.asFloat(), 1.5);
    // As a whole number 1.5 loses its fraction.
    EXPECT_EQ(speed.asInt(), 1);
    EXPECT_TRUE(label.isString());
    EXPECT_EQ(label.asString(), "star");
    // Text that is no number gives the fallback, here 7. In the other direction, the -3 below can
    // be read as text.
    EXPECT_EQ(label.asInt(7), 7);
    EXPECT_TRUE(locked.isBool());
    EXPECT_TRUE(locked.asBool());
    EXPECT_EQ(reader.customProperty(cell, "count").asString(), "-3");
}

TEST_F(LayoutTest, SequencePlaysThroughItsKeyframesToTheCompletionCallback) {
    RefPtr<Owner> owner(new Owner);
    owner->release();
    Scene* scene = runScene();
    LayoutReader reader(library.get());
    Node* root = reader.readNodeGraphFromFile("effect.ccbi", owner.get());
    ASSERT_NE(root, nullptr);
    RefPtr<LayoutAnimationManager> anim = reader.getAnimationManager();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->getSequences().size(), 3u);
    // Auto-play has chosen the sequence during the load, but it does not move before the tree is
    // on stage.
    EXPECT_EQ(anim->getRunningSequenceName(), "putong");  // auto-play
    std::vector<std::string> completions;
    // Each entry joins the sequence that ended and the one running at that moment, so one string
    // shows whether a chained sequence had already begun.
    anim->setAnimationCompletedCallback([&] {
        completions.push_back(anim->getLastCompletedSequenceName() + ">" +
                              anim->getRunningSequenceName());
    });
    scene->addChild(root);
    Node* star = child(root, "star");
    Node* glow = child(root, "glow");
    EXPECT_EQ(star->getPosition(), Vec2(0, 0));
    EXPECT_EQ(star->getOpacity(), 255);

    steps(15);  // 0.25 s
    // The star moves 100 points in the 1 s of the sequence: 25 after 0.25 s and 75 after 0.75 s.
    EXPECT_NEAR(star->getPositionX(), 25, 1e-3);
    EXPECT_EQ(star->getOpacity(), 255);  // an instant keyframe holds until the next one
    // A sine curve from 1 to 2: at a quarter of the way the scale is about 1.383, where a straight
    // line would give 1.25.
    EXPECT_NEAR(star->getScaleX(), 1 + std::sin(0.25 * M_PI / 2), 1e-4);
    EXPECT_EQ(owner->halves, 0);
    steps(30);  // 0.75 s
    EXPECT_NEAR(star->getPositionX(), 75, 1e-3);
    EXPECT_EQ(star->getOpacity(), 0);
    // The callback's moment lies between the two checks. It ran once and was given the root of the
    // layout, not the animated node.
    EXPECT_EQ(owner->halves, 1);
    EXPECT_EQ(owner->halfRoot, root);

    // 15 + 30 + 14 make 59 of the 60 frames; the next one completes the second.
    steps(14);  // one frame short of the end
    EXPECT_TRUE(completions.empty());
    steps(1);
    // The chained sequence is already under way when the callback runs.
    EXPECT_EQ(completions, (std::vector<std::string>{"putong>xiaoshi"}));
    // What "xiaoshi" does not animate is back as the file has it.
    EXPECT_EQ(star->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(star->getScaleX(), 1);

    steps(15);  // 0.25 s into "xiaoshi"
    // Half of the turn to 90 degrees, as this sequence lasts 0.5 s.
    EXPECT_NEAR(star->getRotation(), 45, 1e-3);
    // Opacity is a whole number, so rounding may put it one off.
    EXPECT_NEAR(glow->getOpacity(), 100, 1);
    EXPECT_EQ(owner->halves, 1);
    steps(15);
    // Nothing is chained to "xiaoshi", so the running name is empty when its callback comes.
    EXPECT_EQ(completions, (std::vector<std::string>{"putong>xiaoshi", "xiaoshi>"}));
    EXPECT_FALSE(anim->isPlaying());
    // With no sequence to follow, the last keyframe's value stays on the node.
    EXPECT_FLOAT_EQ(star->getRotation(), 90);

    // Playing "putong" again puts back what only "xiaoshi" moved.
    ASSERT_TRUE(anim->runAnimationsForSequenceNamed("putong"));
    EXPECT_EQ(glow->getOpacity(), 200);
    // An unknown name is refused with false and a log line that names the file.
    EXPECT_FALSE(anim->runAnimationsForSequenceNamed("nosuch"));
    EXPECT_TRUE(logged("effect.ccbi", "no sequence named \"nosuch\""));
}

TEST_F(LayoutTest, TweenStartsFromWhereTheNodeStands) {
    Scene* scene = runScene();
    LayoutReader reader(library.get());
    Node* root = reader.readNodeGraphFromFile("effect.ccbi");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    LayoutAnimationManager* anim = reader.getAnimationManager();
    Node* star = child(root, "star");
    // Moved away from the first keyframe at 0, 0, so that the tween has a distance to cover.
    star->setPosition(40, 40);
    // For 0.5 s the star is led from where it stands to the first keyframe, and only then does the
    // sequence's own time begin.
    ASSERT_TRUE(anim->runAnimationsForSequenceNamedTweenDuration("putong", 0.5f));
    steps(15);
    // Half of the tween has passed, so half of the 40 points are left.
    EXPECT_NEAR(star->getPositionX(), 20, 1e-3);
    EXPECT_NEAR(star->getPositionY(), 20, 1e-3);
    steps(30);  // 0.25 s into the sequence proper
    // 45 frames are 0.75 s; less the tween that is 0.25 s of the sequence, which gives 25 as in a
    // plain run.
    EXPECT_NEAR(star->getPositionX(), 25, 1e-3);
    EXPECT_EQ(anim->getRunningSequenceName(), "putong");
}

TEST_F(LayoutTest, LoopingSequenceReportsEveryLap) {
    Scene* scene = runScene();
    LayoutReader reader(library.get());
    // Held by the test, so its nodes can still be read after the callback has taken the tree off
    // the scene.
    RefPtr<Node> root = reader.readNodeGraphFromFile("effect.ccbi");
    ASSERT_TRUE(root);
    scene->addChild(root.get());
    RefPtr<LayoutAnimationManager> anim = reader.getAnimationManager();
    Node* star = child(root.get(), "star");
    int laps = 0;
    // Like the low-HP warning: play twice, then take the node away.
    anim->setAnimationCompletedCallback([&] {
        // Takes the tree away from inside the manager's own callback, in the middle of a frame,
        // which the manager has to survive.
        if (++laps == 2) root->removeFromParent(true);
    });
    ASSERT_TRUE(anim->runAnimationsForSequenceNamed("shengmingbz"));

    steps(4);
    EXPECT_TRUE(star->isVisible());
    steps(6);  // 0.167 s: past the 0.125 s keyframe
    EXPECT_FALSE(star->isVisible());
    steps(5);  // the lap ends at 0.25 s and the next one starts visible
    // 4 + 6 + 5 frames make 0.25 s, one full lap.
    EXPECT_EQ(laps, 1);
    EXPECT_TRUE(star->isVisible());
    EXPECT_EQ(anim->getRunningSequenceName(), "shengmingbz");
    steps(10);
    // 0.167 s into the second lap the star is hidden again: keyframes work in each lap, not just
    // the first.
    EXPECT_FALSE(star->isVisible());
    steps(5);
    EXPECT_EQ(laps, 2);
    Director::getInstance()->endFrame();

    // Removed with clean-up: the timeline is over and the manager lets go of the tree.
    steps(60);
    // A timeline still running would have added four laps in these 60 frames.
    EXPECT_EQ(laps, 2);
    // The test still holds the root, so it is the clean-up that makes the manager let go, not the
    // end of the node.
    EXPECT_EQ(anim->getRootNode(), nullptr);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->runAnimationsForSequenceNamed("shengmingbz"));
    EXPECT_TRUE(logged("\"shengmingbz\" not played", "root is gone"));
}

TEST_F(LayoutTest, TimelineWaitsOffStageAndOutlivesNothing) {
    Scene* scene = runScene();
    LayoutReader reader(library.get());
    RefPtr<Node> root = reader.readNodeGraphFromFile("effect.ccbi");
    ASSERT_TRUE(root);
    RefPtr<LayoutAnimationManager> anim = reader.getAnimationManager();
    int completed = 0;
    anim->setAnimationCompletedCallback([&] { ++completed; });
    Node* star = child(root.get(), "star");

    steps(120);  // not on stage yet: nothing moves
    // 120 frames are twice the length of the sequence, so any movement off stage would have
    // completed it.
    EXPECT_EQ(star->getPositionX(), 0);
    EXPECT_EQ(completed, 0);
    scene->addChild(root.get());
    steps(15);
    // The same 25 as in a run without the wait: time spent off stage is not made up for.
    EXPECT_NEAR(star->getPositionX(), 25, 1e-3);

    // The game drops the whole tree mid-sequence while something still holds the manager.
    root->removeFromParent(true);
    // The test gives up its own reference too, so `star` must not be read from here on.
    root.reset();
    Director::getInstance()->endFrame();
    steps(120);
    Director::getInstance()->endFrame();
    EXPECT_EQ(completed, 0);
    // The manager outlives the tree because `anim` holds it, and it must not keep a pointer to the
    // root that is gone.
    EXPECT_EQ(anim->getRootNode(), nullptr);
    EXPECT_FALSE(anim->runAnimationsForSequenceNamed("putong"));
}

TEST_F(LayoutTest, MalformedLayoutsAreRejectedNamingFileAndPath) {
    struct Case {
        const char* file;
        const char* text;  // null: read the fixture file
        const char* message;
    };
    // The opening that most cases share. Their texts give only the rest, so they close a brace
    // they do not open.
    const std::string kHead = R"({"format": "zorb-layout", "version": 1, )";
    // Deeper than the JSON library goes: it throws instead of failing.
    const std::string kNested = R"("root": {"class": "Node", "properties": )" +
                                std::string(5000, '[') + std::string(5000, ']') + "}}";
    // The first entry keeps a pointer into `kNested`, which therefore has to be a named string
    // that lives as long as this list.
    const std::vector<Case> cases = {
        {"nested.ccbi", kNested.c_str(), "layout nested.ccbi: bad JSON"},
        {"bad_json.ccbi", nullptr, "layout bad_json.ccbi: bad JSON: * Line 6"},
        {"unknown_class.ccbi", nullptr,
         "layout unknown_class.ccbi: root.children[1].class: unknown class \"Sprocket\""},
        {"wrong_type.ccbi", nullptr,
         "layout wrong_type.ccbi: root.children[0].children[2].properties.position: expected [x, "
         "y]"},
        {"missing.ccbi", nullptr, "layout missing.ccbi: file not found"},
        {"format.ccbi", R"({"format": "other", "version": 1, "root": {"class": "Node"}})",
         "layout format.ccbi: format: expected \"zorb-layout\""},
        {"version.ccbi", R"({"format": "zorb-layout", "version": 2, "root": {"class": "Node"}})",
         "version: version 2 is not understood"},
        {"opacity.ccbi", R"("root": {"class": "Node", "properties": {"opacity": 300}}})",
         "root.properties.opacity: expected an integer 0..255"},
        {"member.ccbi", R"("root": {"class": "Node", "memberOf": "owner"}})",
         "root.memberOf: a member needs a \"name\""},
        {"order.ccbi",
         R"("sequences": [{"name": "a", "duration": 1}], "root": {"class": "Node",
            "animations": {"a": {"rotation": [{"time": 0.5, "value": 0}, {"time": 0.2, "value": 1}]}}}})",
         "root.animations.a.rotation[1].time: keyframes must be in time order"},
        {"unknownseq.ccbi",
         R"("root": {"class": "Node", "animations": {"b": {"rotation": [{"time": 0, "value": 0}]}}}})",
         "root.animations.b: no sequence named \"b\""},
        {"chain.ccbi",
         R"("sequences": [{"name": "a", "duration": 1, "chainedSequence": "z"}], "root": {"class": "Node"}})",
         "sequences[0].chainedSequence: no sequence named \"z\""},
        {"flip.ccbi", R"("root": {"class": "Sprite", "properties": {"flip": true}}})",
         "root.properties.flip: expected [flipX, flipY]"},
        {"atlas.ccbi", R"("root": {"class": "LabelAtlas", "properties": {"atlas": "n.png"}}})",
         "root.properties.glyph: a digit label needs its glyph size"},
        {"easing.ccbi",
         R"("sequences": [{"name": "a", "duration": 1}], "root": {"class": "Node",
            "animations": {"a": {"scale": [{"time": 0, "value": 1, "easing": "wobble"}]}}}})",
         "root.animations.a.scale[0].easing: expected one of linear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Emptied for each case, so that a message from an earlier file cannot satisfy the check
        // below.
        logLines.clear();
        RefPtr<Owner> owner(new Owner);
        owner->release();
        LayoutReader reader(library.get());
        Node* root = nullptr;
        if (c.text) {
            std::string text = c.text;
            // A search that may match only at position 0 tests how the text begins. Texts with a
            // header of their own stay as they are, which lets a case give a wrong format or
            // version.
            if (text.rfind("{\"format\"", 0) != 0) text = kHead + text;
            root = reader.readNodeGraphFromString(text, c.file, owner.get(), {320, 480});
        } else {
            root = reader.readNodeGraphFromFile(c.file, owner.get());
        }
        EXPECT_EQ(root, nullptr);
        // The expected text is only a part of the error, so some cases leave out the file name in
        // front.
        EXPECT_NE(reader.getLastError().find(c.message), std::string::npos)
            << reader.getLastError();
        EXPECT_TRUE(logged(c.message));
        // No manager is left behind either, so no timeline can be started from a rejected file.
        EXPECT_EQ(reader.getAnimationManager(), nullptr);
        // Nothing of a rejected file reaches the owner.
        EXPECT_EQ(owner->offered, 0);
        EXPECT_FALSE(owner->pTitle);
    }
}

TEST_F(LayoutTest, ACustomClassNeedsOneLineToLoad) {
    const std::string text =
        R"({"format": "zorb-layout", "version": 1, "root": {"class": "Probe",
            "children": [{"class": "Shortcut"}, {"class": "Template"}]}})";
    LayoutReader reader(library.get());
    // Without a loader for "Probe" the file is refused; the same text loads below, so only the
    // registration makes the difference.
    EXPECT_EQ(reader.readNodeGraphFromString(text, "probe.ccbi", nullptr, {320, 480}), nullptr);

    // Three ways to register the same class: the loader made by the macro, one made from the
    // template, and a call with the class as its argument.
    library->registerLoader("Probe", ProbeLoader::loader());
    library->registerLoader("Shortcut", loaderFor<Probe>());
    library->registerLoader<Probe>("Template");
    Node* root = reader.readNodeGraphFromString(text, "probe.ccbi", nullptr, {320, 480});
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getClassName(), "Probe");
    EXPECT_EQ(root->getLayoutFile(), "probe.ccbi");
    ASSERT_EQ(root->getChildrenCount(), 2u);
    // The name in the file need not be that of the C++ class: "Shortcut" and "Template" both give
    // a Probe.
    for (Node* c : root->getChildren()) EXPECT_NE(dynamic_cast<Probe*>(c), nullptr);
    for (const char* builtIn :
         {"Node", "Layer", "LayerColor", "LayerGradient", "Sprite", "LabelTTF", "LabelAtlas"})
        EXPECT_TRUE(library->hasLoader(builtIn)) << builtIn;
}

TEST(LayoutEasing, CurvesHitTheirKnownPoints) {
    struct Case {
        Easing easing;
        float rate, t, expect;
    };
    // How far the back curves overshoot. Halfway, back in is at about -0.088 and back out at about
    // 1.088.
    const float s = 1.70158f;
    // Points that can be worked out by hand. Ease in with rate 3 gives 0.5 to the third power,
    // 0.125; ease in and out with rate 2 gives 0.5 * 0.5 squared at a quarter, also 0.125. Bounce
    // in is bounce out mirrored, hence 1 - 0.765625. For the elastic curve, 0.1 is a quarter of
    // the period 0.4, where its sine is 0 and the value just 1.
    const std::vector<Case> cases = {
        {Easing::Linear, 0, 0.3f, 0.3f},
        {Easing::Instant, 0, 0.99f, 0},
        {Easing::SineIn, 0, 0.5f, 1 - std::cos(static_cast<float>(M_PI) / 4)},
        {Easing::SineOut, 0, 0.5f, std::sin(static_cast<float>(M_PI) / 4)},
        {Easing::SineInOut, 0, 0.25f, 0.5f * (1 - std::cos(static_cast<float>(M_PI) / 4))},
        {Easing::EaseIn, 3, 0.5f, 0.125f},
        {Easing::EaseOut, 0, 0.5f, 0.75f},  // rate 0: the default square
        {Easing::EaseInOut, 2, 0.25f, 0.125f},
        {Easing::BackIn, 0, 0.5f, 0.25f * ((s + 1) * 0.5f - s)},
        {Easing::BackOut, 0, 0.5f, 1 + 0.25f * (-(s + 1) * 0.5f + s)},
        {Easing::BounceOut, 0, 0.5f, 0.765625f},
        {Easing::BounceIn, 0, 0.5f, 1 - 0.765625f},
        {Easing::ElasticOut, 0.4f, 0.1f, 1 + std::pow(2.0f, -1.0f) * std::sin(0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(easingName(c.easing));
        // The case lists the rate before the time, the function takes them the other way round.
        EXPECT_NEAR(applyEasing(c.easing, c.t, c.rate), c.expect, 1e-5);
        // Each curve starts at 0 and ends at 1, so a node meets its keyframes whatever the easing.
        // Even the instant one, still 0 at 0.99, is 1 at the end.
        EXPECT_NEAR(applyEasing(c.easing, 0, c.rate), 0, 1e-6);
        EXPECT_NEAR(applyEasing(c.easing, 1, c.rate), 1, 1e-6);
        // Stops the test if the name is unknown, since the next line reads the optional's value.
        ASSERT_TRUE(easingFromName(easingName(c.easing)));
        EXPECT_EQ(*easingFromName(easingName(c.easing)), c.easing);
    }
    // Back out overshoots its target on the way.
    EXPECT_GT(applyEasing(Easing::BackOut, 0.7f, 0), 1.0f);
}

}  // namespace
