// Layout and particle description files are read and parsed once, under their full paths, while
// every build still makes its own nodes for its own owner; failed reads are not kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Services.h"

using namespace engine;

namespace {

// Twenty of these frames last a third of a second, which is past the callback at 0.25 s but short
// of the end of the sequence at 0.5 s.
constexpr float kFrame = 1.0f / 60;

/// A hit effect whose root is named `rootName`: its "spark" is the owner's member and slides
/// from x 10 to x 110 over half a second, calling the owner's "onHit" half-way.
std::string hitLayout(const std::string& rootName) {
    // The raw string is closed and reopened around `rootName`, which goes in unescaped, so a name
    // with a quote or backslash would break the JSON.
    return R"({"format": "zorb-layout", "version": 1, "autoPlay": "hit",
      "sequences": [{"name": "hit", "duration": 0.5,
                     "callbacks": [{"time": 0.25, "name": "onHit", "target": "owner"}]}],
      "root": {"class": "Node", "name": ")" +
           rootName + R"(", "children": [
        {"class": "Node", "name": "spark", "memberOf": "owner",
         "animations": {"hit": {"position": [{"time": 0, "value": [10, 20]},
                                             {"time": 0.5, "value": [110, 20]}]}}}]}})";
}

// The capacity is fixed at 5 and only the speed varies, so a test can tell from the speed which
// text a system was built from.
std::string trailPlist(int speed) {
    return "<plist><dict><key>speed</key><real>" + std::to_string(speed) +
           "</real><key>maxParticles</key><integer>5</integer></dict></plist>";
}

// One object plays both owner roles: the reader offers it named nodes through MemberBinder and
// asks it for callbacks through CallbackResolver. Tests then look at `spark` and `hits` to see
// which tree reached which owner.
struct HitOwner : Ref, MemberBinder, CallbackResolver {
    bool onAssignMember(Ref*, const std::string& name, Node* node) override {
        return bindLayoutMember(name, "spark", node, spark);
    }
    std::function<void(Node*)> onResolveCallback(Ref*, const std::string& name) override {
        // Names other than "onHit" get an empty function, meaning this owner has nothing to call
        // for them.
        if (name != "onHit") return {};
        // The closure holds a bare `this` and takes no reference, so it may run only while the
        // owner is alive.
        return [this](Node* root) { hits.push_back(root); };
    }
    RefPtr<Node> spark;
    // Plain pointers are enough here, since the tests only compare them with the roots and never
    // follow them.
    std::vector<Node*> hits;
};

// Both caches are cleared through static calls and so outlive any one test. The fixture empties
// them before and after each test, so that no parsed file passes from one test to another.
class ParsedCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before `files` is installed below, or TearDown would put back a pointer to
        // this fixture's own member.
        saved = services();
        LayoutReader::clearCache();
        ParticleSystem::clearCache();
        files.setResourceRoots({dir.path()});
        services().files = &files;
        Director::getInstance()->reset();
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        Director::getInstance()->reset();
        LayoutReader::clearCache();
        ParticleSystem::clearCache();
        // The sink captures `this`, so it has to be removed before the fixture is destroyed.
        setLogSink(nullptr);
        // Restored last, so that the reset and the cache clearing above still run with this
        // fixture's `files`.
        services() = saved;
    }
    // Matches part of a line, so a test need not know what the logger puts around the message.
    bool logged(const std::string& text) const {
        for (const std::string& l : logLines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    static RefPtr<HitOwner> makeOwner() {
        RefPtr<HitOwner> owner(new HitOwner);
        // Drops the reference left over from `new`, which makes the returned RefPtr the only
        // holder.
        owner->release();
        return owner;
    }

    TempDir dir;
    Files files;
    Services saved;
    std::vector<std::string> logLines;
};

TEST_F(ParsedCacheTest, LayoutIsParsedOnceAndEveryReadBuildsItsOwnTreeForItsOwner) {
    dir.write("hit.ccbi", hitLayout("first"));
    RefPtr<HitOwner> ownerA = makeOwner(), ownerB = makeOwner();
    LayoutReader readerA, readerB;
    RefPtr<Node> rootA = readerA.readNodeGraphFromFile("hit.ccbi", ownerA.get());
    ASSERT_TRUE(rootA);

    // Changed on disk: the parsed file is kept, so the next read still builds the first text.
    dir.write("hit.ccbi", hitLayout("second"));
    // A different reader is used, so the name "first" can only come from storage that the readers
    // share.
    RefPtr<Node> rootB = readerB.readNodeGraphFromFile("hit.ccbi", ownerB.get());
    ASSERT_TRUE(rootB);
    EXPECT_EQ(rootB->getName(), "first");

    // Two trees, each bound to its own owner and animated by its own timeline.
    ASSERT_NE(rootA, rootB);
    ASSERT_TRUE(ownerA->spark && ownerB->spark);
    EXPECT_NE(ownerA->spark, ownerB->spark);
    EXPECT_EQ(ownerA->spark->getParent(), rootA.get());
    EXPECT_EQ(ownerB->spark->getParent(), rootB.get());
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(rootA.get());
    scene->addChild(rootB.get());
    // The scene has to be running by now, because only the Director's steps move the two timelines
    // on.
    for (int i = 0; i < 20; ++i) Director::getInstance()->step(kFrame);  // a third of a second
    // 20 frames are 0.333 s of the 0.5 s slide, so x is 10 + 100 * 0.667, about 76.7.
    EXPECT_NEAR(ownerA->spark->getPositionX(), 10 + 100 * (20 * kFrame / 0.5f), 1e-2);
    EXPECT_NEAR(ownerB->spark->getPositionX(), 10 + 100 * (20 * kFrame / 0.5f), 1e-2);
    // Exactly one entry shows that the callback fired once and was given this owner's root, not
    // the other tree's.
    EXPECT_EQ(ownerA->hits, std::vector<Node*>{rootA.get()});
    EXPECT_EQ(ownerB->hits, std::vector<Node*>{rootB.get()});

    // Taking a built tree apart leaves later builds whole.
    rootA->removeAllChildren();
    // If builds shared nodes with the cache, the next root would carry this name and have no
    // children.
    rootA->setName("taken apart");
    RefPtr<HitOwner> ownerC = makeOwner();
    LayoutReader readerC;
    RefPtr<Node> rootC = readerC.readNodeGraphFromFile("hit.ccbi", ownerC.get());
    ASSERT_TRUE(rootC);
    EXPECT_EQ(rootC->getName(), "first");
    EXPECT_EQ(rootC->getChildrenCount(), 1u);
    EXPECT_TRUE(ownerC->spark);

    // Until the cache is cleared.
    LayoutReader::clearCache();
    LayoutReader readerD;
    // The temporary owner lives to the end of this statement, which covers the read. The tree is
    // never stepped, so its callback does not run without an owner.
    RefPtr<Node> rootD = readerD.readNodeGraphFromFile("hit.ccbi", makeOwner().get());
    ASSERT_TRUE(rootD);
    EXPECT_EQ(rootD->getName(), "second");
}

TEST_F(ParsedCacheTest, LayoutsAreKeptUnderTheirFullPathsAndFailuresAreNotKept) {
    // The same name in another resource root is another file.
    TempDir other;
    other.write("hit.ccbi", hitLayout("other root"));
    dir.write("hit.ccbi", hitLayout("first root"));
    LayoutReader reader;
    RefPtr<Node> root = reader.readNodeGraphFromFile("hit.ccbi", makeOwner().get());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), "first root");
    // The cache is deliberately left alone here: one keyed by the bare file name would still
    // answer "first root".
    files.setResourceRoots({other.path()});
    root = reader.readNodeGraphFromFile("hit.ccbi", makeOwner().get());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), "other root");
    // The cases below write into `dir`, so it must be the searched root again.
    files.setResourceRoots({dir.path()});

    struct Case {
        const char* file;
        const char* firstText;  // null: the file is not there yet
        const char* message;
    };
    // The two cases fail at different stages: one finds no file, the other finds one whose JSON
    // stops after "root".
    const std::vector<Case> cases = {
        {"late.ccbi", nullptr, "layout late.ccbi: file not found"},
        {"broken.ccbi", R"({"format": "zorb-layout", "version": 1, "root": )",
         "layout broken.ccbi: bad JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.firstText) dir.write(c.file, c.firstText);
        // Emptied for each case, so that a message from an earlier one cannot satisfy the check
        // below.
        logLines.clear();
        EXPECT_EQ(reader.readNodeGraphFromFile(c.file, makeOwner().get()), nullptr);
        EXPECT_NE(reader.getLastError().find(c.message), std::string::npos)
            << reader.getLastError();
        EXPECT_TRUE(logged(c.message));
        // Written (or mended) afterwards: read then, without clearing anything.
        dir.write(c.file, hitLayout("mended"));
        RefPtr<HitOwner> owner = makeOwner();
        root = reader.readNodeGraphFromFile(c.file, owner.get());
        ASSERT_TRUE(root);
        EXPECT_EQ(root->getName(), "mended");
        // The same reader failed just before, so this also shows that a successful read clears its
        // old error.
        EXPECT_EQ(reader.getLastError(), "");
        EXPECT_TRUE(owner->spark);
    }
}

TEST_F(ParsedCacheTest, ParticleDescriptionIsParsedOnceAndEachSystemOwnsItsConfiguration) {
    dir.write("trail.plist", trailPlist(10));
    RefPtr<ParticleSystem> a(ParticleSystem::create("trail.plist"));
    ASSERT_TRUE(a);
    dir.write("trail.plist", trailPlist(20));
    RefPtr<ParticleSystem> b(ParticleSystem::create("trail.plist"));
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    // The file already says 20, so 10 proves that the second system came from the first parse.
    EXPECT_FLOAT_EQ(b->config().speed, 10);

    // Adjusting one system changes neither the others nor the ones made later.
    a->config().speed = 99;
    // The capacity is changed along with the speed, so both kinds of change are tested for
    // leaking: `c` must still get 10 and the 5 written by trailPlist.
    a->setTotalParticles(1);
    RefPtr<ParticleSystem> c(ParticleSystem::create("trail.plist"));
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(b->config().speed, 10);
    EXPECT_FLOAT_EQ(c->config().speed, 10);
    EXPECT_EQ(c->getTotalParticles(), 5);

    ParticleSystem::clearCache();
    RefPtr<ParticleSystem> d(ParticleSystem::create("trail.plist"));
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(d->config().speed, 20);
}

TEST_F(ParsedCacheTest, ParticleDescriptionsThatFailAreReadAgain) {
    EXPECT_EQ(ParticleSystem::create("late.plist"), nullptr);
    EXPECT_TRUE(logged("cannot read late.plist"));
    dir.write("late.plist", trailPlist(30));
    RefPtr<ParticleSystem> late(ParticleSystem::create("late.plist"));
    ASSERT_TRUE(late);
    EXPECT_FLOAT_EQ(late->config().speed, 30);

    // This file can be read but its speed is not a number, so the failure comes in parsing, unlike
    // the missing file above.
    dir.write("broken.plist", "<plist><dict><key>speed</key><real>fast</real></dict></plist>");
    EXPECT_EQ(ParticleSystem::create("broken.plist"), nullptr);
    dir.write("broken.plist", trailPlist(40));
    RefPtr<ParticleSystem> mended(ParticleSystem::create("broken.plist"));
    ASSERT_TRUE(mended);
    EXPECT_FLOAT_EQ(mended->config().speed, 40);
}

}  // namespace
