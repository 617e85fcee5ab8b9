// The effect animations: they play their layout's timeline and then take themselves away,
// the low-hit-points warning after two runs, a buff burst after starting its effect, a tile
// overlay only after it was told to vanish.
#include "PanelFixture.h"
#include "app/LayoutEffect.h"
#include "battle/ShengmingbuZu.h"
#include "board/daojuView.h"
#include "engine/ParticleSystem.h"
#include "ui/TiiActionUI.h"

using namespace engine;
using namespace panels_test;

namespace {

// Looks at direct children only; particles nested deeper are not counted.
std::vector<ParticleSystem*> particlesOf(const Node* n) {
    std::vector<ParticleSystem*> out;
    for (Node* c : n->getChildren())
        if (auto* p = dynamic_cast<ParticleSystem*>(c)) out.push_back(p);
    return out;
}

// A sequence name the layout lacks gives 0, so a caller's check that the duration is above zero
// also catches a missing timeline.
float durationOf(LayoutEffect* e, const std::string& sequence) {
    const LayoutSequence* s = e->getAnimationManager()->getSequence(sequence);
    return s ? s->duration : 0;
}

using Effects = PanelFixture;

// With duration d, the check at 1.5d falls halfway through the second run: one run is counted and
// the warning is still attached. At 2.5d both runs are over.
TEST_F(Effects, LowHitPointsWarningPlaysTwiceThenGoes) {
    GameLayer* battle = toBattle();
    ShengmingbuZu* warning =
        LayoutEffect::load<ShengmingbuZu>("UIshengmingbuzu.ccbi", "ShengmingbuZu");
    ASSERT_NE(warning, nullptr);
    const float d = durationOf(warning, ShengmingbuZu::kSequence);
    ASSERT_GT(d, 0);
    warning->setScale(0.7f);
    battle->addChild(warning, 20);
    game.advance(d * 1.5);
    EXPECT_EQ(warning->runs, 1);
    EXPECT_EQ(warning->getParent(), battle);
    EXPECT_EQ(warning->getAnimationManager()->getRunningSequenceName(), ShengmingbuZu::kSequence);
    game.advance(d);
    // Counted by class name, since the warning may already be freed once its parent has let it go.
    EXPECT_EQ(count(battle, "ShengmingbuZu"), 0);
}

// Order under test: the burst plays to its end, then the callback runs, the particles appear, the
// heal sound plays for a heal only, and the burst leaves.
TEST_F(Effects, ABuffBurstStartsItsEffectWhenItHasPlayed) {
    for (int kind : {TiiActionUI::kHeal, TiiActionUI::kAttackUp, TiiActionUI::kDefenceUp}) {
        SCOPED_TRACE(kind);
        // Each kind gets a fresh battle scene, so nothing left by the previous kind can be found
        // in it.
        GameLayer* battle = toBattle();
        bool tookHold = false;
        battle->showBuffBurst(kind, Vec2(120, 230), [&tookHold] { tookHold = true; });
        // The burst is tagged with its kind, which is how it is found here and how its absence is
        // checked later.
        auto* burst = dynamic_cast<TiiActionUI*>(battle->getChildByTag(kind));
        ASSERT_NE(burst, nullptr);
        const float d = durationOf(burst, burst->getAnimationManager()->getAutoPlaySequenceName());
        ASSERT_GT(d, 0);
        // The audio counts carry over from one kind to the next, so only the difference from this
        // starting value is compared.
        const int heals = played("sound_effect_AddHp.mp3");
        game.advance(d * 0.5);
        EXPECT_TRUE(particlesOf(battle).empty()) << "not before the burst has played";
        EXPECT_FALSE(tookHold) << "the buff waits for its burst";
        // The extra 0.05 s carries the clock past the end of the timeline, so the result does not
        // hang on rounding at the last frame.
        game.advance(d * 0.5 + 0.05);
        EXPECT_TRUE(tookHold);
        const auto particles = particlesOf(battle);
        ASSERT_EQ(particles.size(), 1u);
        EXPECT_EQ(particles[0]->getPosition(), Vec2(120, 230));
        EXPECT_EQ(particles[0]->getLocalZOrder(), 12);
        EXPECT_EQ(played("sound_effect_AddHp.mp3"), heals + (kind == TiiActionUI::kHeal ? 1 : 0));
        EXPECT_EQ(battle->getChildByTag(kind), nullptr) << "the burst took itself away";
        game.advance(3.0);
        EXPECT_TRUE(particlesOf(battle).empty()) << "the particles go when they are done";
    }
}

// The overlay has two timelines: "putong" repeats until removeaction is called, then "xiaoshi"
// plays once.
TEST_F(Effects, ATileOverlayLoopsUntilItIsToldToVanish) {
    GameLayer* battle = toBattle();
    for (int type = 0; type < 5; ++type) {
        SCOPED_TRACE(type);
        daojuView* overlay =
            LayoutEffect::load<daojuView>(daojuView::fileForType(type), "daojuView");
        ASSERT_NE(overlay, nullptr);
        Node* tile = Node::create();
        battle->addChild(tile);
        tile->addChild(overlay, 2);
        // Two and a half durations pass the end of the loop twice, where an effect that removed
        // itself after one or two runs would be gone.
        game.advance(durationOf(overlay, "putong") * 2.5);
        ASSERT_EQ(overlay->getParent(), tile) << "the loop is no end";
        overlay->removeaction();
        // Leaving takes two steps: when "xiaoshi" ends the overlay is hidden but still a child of
        // its tile, and only within the next 0.25 s is it detached.
        game.advance(durationOf(overlay, "xiaoshi") + 0.05);
        EXPECT_FALSE(overlay->isVisible());
        EXPECT_EQ(overlay->getParent(), tile);
        game.advance(0.25);
        EXPECT_TRUE(tile->getChildren().empty());
    }
    EXPECT_EQ(daojuView::fileForType(5), "");
}

// All five layouts share one battle and one log capture, so a read failure in any of them shows up
// in the single check at the end.
TEST_F(Effects, EveryEffectLayoutLoadsAndEndsOrLoops) {
    struct Case {
        const char* file;
        bool loops;
    };
    GameLayer* battle = toBattle();
    LogCapture log;
    for (const Case& c : {Case{"TXguaiwuaida.ccbi", false}, Case{"DHchuxian0.ccbi", false},
                          Case{"TXbishaji.ccbi", false}, Case{"TXhetidonghua.ccbi", false},
                          Case{"JIAOXUEDONGHUA.ccbi", true}}) {
        SCOPED_TRACE(c.file);
        // Their classes differ only in what they bind; the plain effect reads them all.
        struct AnyEffect : LayoutEffect {
            ENGINE_CREATE_FUNC(AnyEffect)
        };
        // The right-hand side is a std::string so that the text is compared; two char pointers
        // would compare addresses.
        const std::string cls = c.file == std::string("TXguaiwuaida.ccbi")    ? "PetADUI"
                                : c.file == std::string("DHchuxian0.ccbi")    ? "GamePetCCEffect"
                                : c.file == std::string("TXbishaji.ccbi")     ? "SuperAttackAction"
                                : c.file == std::string("TXhetidonghua.ccbi") ? "HetiActionLayer"
                                                                              : "RenWuView";
        AnyEffect* e = LayoutEffect::load<AnyEffect>(c.file, cls);
        ASSERT_NE(e, nullptr);
        // An effect that ends is dropped by its parent; without this extra reference the getParent
        // calls below would touch a freed object.
        RefPtr<AnyEffect> keep(e);  // to look at it after it went
        battle->addChild(e, 21);
        // One fixed wait serves every layout, so it has to outlast the longest one that ends;
        // lengthen it if such a timeline grows past 6 s.
        game.advance(6.0);
        EXPECT_EQ(e->getParent() == battle, c.loops);
        // Only the looping layout is still attached here, and it is taken out by hand so that it
        // does not stay in the shared battle.
        if (e->getParent()) e->removeThis();
    }
    EXPECT_FALSE(log.contains("could not be read"));
}

}  // namespace
