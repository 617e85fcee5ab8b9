// Particle systems: reading descriptions, emission over time, the cosmetic random stream,
// finishing and removing themselves, where particles stay when the emitter moves, and drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Services.h"

using namespace engine;

namespace {

// Stands in for a real renderer and keeps a copy of each triangle call, so tests can check what
// would have been drawn. The other operations do nothing or return null or false.
struct RecordingRenderer : Renderer {
    struct Call {
        Texture* texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        BlendMode blend;
    };
    std::vector<Call> calls;
    int outputWidth() const override { return 320; }
    int outputHeight() const override { return 480; }
    RefPtr<Texture> createTexture(const Image&) override { return nullptr; }
    RefPtr<Texture> createRenderTarget(int, int) override { return nullptr; }
    void setRenderTarget(Texture*, const Size&) override {}
    void clear(const Color4B&) override {}
    void drawTriangles(Texture* tex, const Vertex* v, int count, const int* idx, int indexCount,
                       BlendMode blend) override {
        // The vertices and indices are copied because the pointers belong to the caller and need
        // not stay valid after the call.
        calls.push_back({tex, {v, v + count}, {idx, idx + indexCount}, blend});
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void present() override {}
    bool readPixels(Image&) override { return false; }
};

/// Centre of quad `i` of a draw call.
Vec2 quadCentre(const RecordingRenderer::Call& c, int i) {
    // Quad `i` owns four vertices in a row, so quad 1 averages vertices 4 to 7. The average does
    // not depend on corner order or rotation.
    Vec2 sum;
    for (int k = 0; k < 4; ++k) sum += c.vertices[(static_cast<size_t>(i) * 4) + k].pos;
    return sum * 0.25f;
}

// Reports its own destruction through a flag outside the node. `gone` must be set before the node
// dies, and the flag must outlive it, since the destructor writes through the pointer unchecked.
struct Witness : Node {
    bool* gone = nullptr;
    ~Witness() override { *gone = true; }
};

// Gives each test a running scene and two separate random streams, so that draws from the game
// stream can be told apart from cosmetic ones.
class ParticlesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = services();
        // Two roots are searched: tests write their own files into the temporary one, while shared
        // descriptions come from the fixtures.
        files.setResourceRoots(
            {dir.path(), std::string(ZORB_SOURCE_DIR) + "/tests/engine/fixtures"});
        services().files = &files;
        services().random = &game;
        services().cosmeticRandom = &cosmetic;
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        // Comes before the services are restored, as the reset may still need the files and
        // streams owned by this fixture.
        Director::getInstance()->reset();
        services() = saved;
    }
    // Runs whole frames, ending each one, so cleanup left to the end of a frame has happened by
    // the time this returns.
    void step(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            Director::getInstance()->step(dt);
            Director::getInstance()->endFrame();
        }
    }
    /// A still emitter: no speed, spread or gravity, so particles sit where they were born.
    static ParticleConfig still() {
        ParticleConfig c;
        c.speed = 0;
        c.life = 10;
        c.startSize = 4;
        c.maxParticles = 100;
        // At 8 per second a step of 0.125 s yields exactly one particle. Both numbers are exact in
        // binary, so the counts do not drift.
        c.emissionRate = 8;
        return c;
    }

    TempDir dir;
    Files files;
    // The seed matters: a later test builds a second stream from 99 to see whether this one was
    // used.
    Random game{99};
    Random cosmetic{7};
    Services saved;
    Scene* scene = nullptr;
};

TEST_F(ParticlesTest, ReadsADescriptionFile) {
    ParticleSystem* ps = ParticleSystem::create("particles/sparks.plist");
    ASSERT_NE(ps, nullptr);
    const ParticleConfig& c = ps->config();
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.duration, 0.75f);
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Gravity);
    EXPECT_FLOAT_EQ(c.angleVariance, 30);
    EXPECT_FLOAT_EQ(c.speed, 120);
    EXPECT_FLOAT_EQ(c.speedVariance, 20);  // a number written as <string>
    EXPECT_FLOAT_EQ(c.life, 0.5f);
    EXPECT_FLOAT_EQ(c.startSize, 24);
    EXPECT_FLOAT_EQ(c.endSize, -1);
    EXPECT_FLOAT_EQ(c.endSpin, 180);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.startColorVariance.a, 0.1f);
    EXPECT_FLOAT_EQ(c.endColor.a, 0);
    EXPECT_FLOAT_EQ(c.gravity.y, -300);
    EXPECT_FLOAT_EQ(c.tangentialAccel, -7);
    EXPECT_FLOAT_EQ(c.sourceVariance.x, 6);
    // Follows from the values above: 40 particles over a life of 0.5 s give 80 per second.
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 80);
    EXPECT_TRUE(ps->isBlendAdditive());
    EXPECT_EQ(c.textureFile, "spark.png");
    // The named picture does not exist: the system still draws, with its own dot.
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_GT(ps->getTexture()->getPixelsWide(), 0);

    // Missing keys fall back; the rate follows capacity over life.
    ParticleSystem* bare = ParticleSystem::createWithText(
        "<plist><dict><key>maxParticles</key><integer>30</integer>"
        "<key>particleLifespan</key><real>2</real></dict></plist>",
        "bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_FLOAT_EQ(bare->getEmissionRate(), 15);
    // -1 is the duration of a system that runs until it is stopped.
    EXPECT_FLOAT_EQ(bare->getDuration(), -1);
    EXPECT_FALSE(bare->isBlendAdditive());
}

TEST_F(ParticlesTest, FindsItsPictureThroughTheTextureCache) {
    Image img;
    img.width = 8;
    img.height = 4;
    // Four bytes for each pixel, 128 in all. The picture is not square, so swapped width and
    // height would show below.
    img.rgba.assign(std::size_t{8} * 4 * 4, 255);
    ASSERT_TRUE(saveImage(img, dir / "spark.png"));
    ParticleSystem* ps = ParticleSystem::create("particles/sparks.plist");
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_EQ(ps->getTexture()->getPixelsWide(), 8);
    EXPECT_EQ(ps->getTexture()->getPixelsHigh(), 4);
}

TEST_F(ParticlesTest, MalformedDescriptionsGiveNull) {
    // Covers broken XML, a wrong top element, a key without a value, a value without a key, and
    // bad numbers. "12abc" shows that the whole text must be a number, and "nan" that parsing as a
    // float is not enough.
    const std::vector<std::string> bad = {
        "",
        "this is not xml <",
        "<plist><array/></plist>",
        "<plist><dict><key>angle</key></dict></plist>",
        "<plist><dict><real>1</real></dict></plist>",
        "<plist><dict><key>speed</key><real>fast</real></dict></plist>",
        "<plist><dict><key>speed</key><string>12abc</string></dict></plist>",
        "<plist><dict><key>speed</key><real>nan</real></dict></plist>",
        "<plist><dict><key>maxParticles</key><integer>-5</integer></dict></plist>",
    };
    for (const std::string& text : bad) {
        // Reusing one file name relies on failures not being cached; otherwise later texts would
        // never be read.
        dir.write("bad.plist", text);
        EXPECT_EQ(ParticleSystem::create("bad.plist"), nullptr) << text;
    }
    EXPECT_EQ(ParticleSystem::create("missing.plist"), nullptr);

    // A huge capacity is capped, not allocated.
    ParticleSystem* big = ParticleSystem::createWithText(
        "<plist><dict><key>maxParticles</key><real>1e12</real></dict></plist>", "big");
    ASSERT_NE(big, nullptr);
    // 1e12 does not fit a 32-bit int, so the limit has to be applied before the value is narrowed.
    EXPECT_LE(big->getTotalParticles(), 10000);
}

TEST_F(ParticlesTest, EmitsAtItsRateUpToItsCapacity) {
    ParticleConfig c = still();
    c.maxParticles = 5;
    ParticleSystem* ps = ParticleSystem::createWithConfig(c);
    scene->addChild(ps);
    std::vector<int> counts;
    for (int i = 0; i < 7; ++i) {
        step(1, 0.125f);
        counts.push_back(ps->getParticleCount());
    }
    // One birth a frame until the capacity of 5 is reached. All seven frames take 0.875 s, far
    // below the life of 10 s, so no particle dies to make room.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 5, 5}));

    // Short lives: the count settles at rate x life.
    c.maxParticles = 100;
    c.life = 0.25f;
    ParticleSystem* brief = ParticleSystem::createWithConfig(c);
    scene->addChild(brief);
    step(10, 0.125f);
    // 8 per second times 0.25 s is 2, and ten frames are long enough for births and deaths to
    // balance.
    EXPECT_EQ(brief->getParticleCount(), 2);

    // Off stage it does nothing.
    ParticleSystem* off = ParticleSystem::createWithConfig(c);
    // No parent holds this system, so the RefPtr keeps it alive while the frames run.
    RefPtr<ParticleSystem> keep(off);
    step(4, 0.125f);
    EXPECT_EQ(off->getParticleCount(), 0);
}

TEST_F(ParticlesTest, CosmeticSeedFixesTheParticlesAndTheGameStreamIsUntouched) {
    // Plays the same short effect with a given stream and returns position, size and alpha of each
    // particle as one flat list, so two runs can be compared directly.
    auto run = [&](Random* cosmeticStream) {
        // Set before the system is created, so that every draw it makes comes from this stream.
        // The last run passes null, which leaves no pointer to the local streams behind.
        services().cosmeticRandom = cosmeticStream;
        ParticleSystem* ps = ParticleSystem::create("particles/sparks.plist");
        scene->addChild(ps);
        step(6, 1.0f / 60);
        std::vector<float> state;
        for (const auto& p : ps->particles()) {
            const Vec2 at = ps->particlePosition(p);
            state.insert(state.end(), {at.x, at.y, p.size, p.color.a});
        }
        // Taken out so that the next run steps only its own system.
        ps->removeFromParent();
        return state;
    };
    // `a` and `b` share a seed but are separate objects, because a stream that has already been
    // drawn from would not repeat itself.
    Random a(7), b(7), c(8);
    const auto first = run(&a);
    const auto again = run(&b);
    const auto other = run(&c);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // Without a cosmetic stream the system uses its own.
    EXPECT_FALSE(run(nullptr).empty());

    Random fresh(99);
    // Equal first values from the same seed mean that no run above drew from the game stream.
    EXPECT_EQ(game.next(), fresh.next());
}

TEST_F(ParticlesTest, FiniteRunStopsAndRemovesItselfSafely) {
    ParticleConfig c = still();
    c.duration = 0.5f;
    c.life = 0.25f;
    ParticleSystem* ps = ParticleSystem::createWithConfig(c);
    ps->setAutoRemoveOnFinish(true);
    bool gone = false;
    // The system may be freed while stepping, so `ps` cannot be asked whether it still exists. Its
    // child is destroyed with it and raises the flag instead.
    auto* witness = createAndInit<Witness>();
    witness->gone = &gone;
    ps->addChild(witness);
    scene->addChild(ps);

    step(3, 0.125f);
    EXPECT_TRUE(ps->isActive());
    step(1, 0.125f);
    // Three frames reach 0.375 s and the fourth reaches the duration of 0.5 s, which ends emission
    // but not the particles already born.
    EXPECT_FALSE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 0);  // the last ones play out
    int frames = 0;
    // The limit makes a system that never goes away fail the test instead of hanging it.
    while (!gone && frames < 20) {
        step(1, 0.125f);
        ++frames;
    }
    EXPECT_TRUE(gone);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    step(3, 0.125f);  // nothing may still reach it

    // Stopping a forever-running system with auto-remove also ends it.
    c.duration = -1;
    ParticleSystem* forever = ParticleSystem::createWithConfig(c);
    forever->setAutoRemoveOnFinish(true);
    scene->addChild(forever);
    step(2, 0.125f);
    forever->stopSystem();
    // Four frames are 0.5 s, twice the life of a particle, so those left after the stop have time
    // to die.
    step(4, 0.125f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticlesTest, PositionTypeDecidesWhatParticlesFollow) {
    struct Case {
        ParticleSystem::PositionType type;
        Vec2 expected;  // scene point of the particle after emitter and parent moved
    };
    // Born at (110, 100); then the emitter moves +50 in x and its parent +30 in y.
    const Case cases[] = {
        {ParticleSystem::PositionType::Free, {110, 100}},
        {ParticleSystem::PositionType::Relative, {110, 130}},
        {ParticleSystem::PositionType::Grouped, {160, 130}},
    };
    for (const Case& k : cases) {
        Node* parent = Node::create();
        parent->setPosition(100, 100);
        scene->addChild(parent);
        ParticleConfig c = still();
        // With a single particle the draw call holds one quad, whose centre is the particle's
        // place.
        c.maxParticles = 1;
        ParticleSystem* ps = ParticleSystem::createWithConfig(c);
        ps->setPositionType(k.type);
        ps->setPosition(10, 0);
        parent->addChild(ps);
        step(1, 0.125f);
        ASSERT_EQ(ps->getParticleCount(), 1);
        ps->setPosition(60, 0);
        // Both nodes move after the only step, so the difference between the types must show in
        // drawing alone, without another update.
        parent->setPosition(100, 130);
        RecordingRenderer r;
        Director::getInstance()->drawScene(r);
        ASSERT_EQ(r.calls.size(), 1u);
        const Vec2 at = quadCentre(r.calls[0], 0);
        EXPECT_NEAR(at.x, k.expected.x, 1e-3) << static_cast<int>(k.type);
        EXPECT_NEAR(at.y, k.expected.y, 1e-3) << static_cast<int>(k.type);
        // Each case expects exactly one draw call, so the previous emitter has to be gone.
        parent->removeFromParent();
    }
}

TEST_F(ParticlesTest, DrawsEveryParticleInOneTintedCall) {
    ParticleConfig c = still();
    c.startSize = 20;
    c.startColor = {1, 0.5f, 0.25f, 1};
    c.additive = true;
    c.sourceVariance = {30, 30};
    ParticleSystem* ps = ParticleSystem::createWithConfig(c);
    ps->setScale(0.5f);
    ps->setOpacity(128);
    ps->setPosition(160, 240);
    scene->addChild(ps);
    step(1, 0.5f);
    // 0.5 s at 8 per second gives 4 particles, which makes 16 vertices and 24 indices at four
    // corners and two triangles each.
    ASSERT_EQ(ps->getParticleCount(), 4);

    RecordingRenderer r;
    Director::getInstance()->drawScene(r);
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& call = r.calls[0];
    EXPECT_EQ(call.texture, ps->getTexture());
    EXPECT_EQ(call.blend, BlendMode::Additive);
    EXPECT_EQ(call.vertices.size(), 16u);
    EXPECT_EQ(call.indices.size(), 24u);
    for (int idx : call.indices) EXPECT_LT(idx, 16);
    // Green is 0.5 * 255 = 127.5, rounded to 128, and blue 63.75, rounded to 64. The alpha is the
    // node's opacity of 128, as the particle itself is opaque.
    EXPECT_EQ(call.vertices[0].color, (Color4B{255, 128, 64, 128}));
    // The emitter's scale shrinks the quads and their spread.
    EXPECT_NEAR(call.vertices[1].pos.x - call.vertices[0].pos.x, 10, 1e-3);
    for (int i = 0; i < 4; ++i) {
        const Vec2 at = quadCentre(call, i);
        // The spread of 30 is halved to 15 by the scale; the extra 0.001 allows for float
        // rounding.
        EXPECT_LE(std::abs(at.x - 160), 15.001f);
        EXPECT_LE(std::abs(at.y - 240), 15.001f);
    }
}

}  // namespace
