// The level effects: the key rule, bursts counted particle by particle from
// the first update to the last, a particle's start, fade and end on the
// game clock, the explosion's frames, moves during a scroll, and the
// random source the particles draw from.
#include "game/view/effects_manager.h"
#include "game/view/free_key.h"

#include "tests/game/play/play_fixture.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/random_source.h"

#include <map>
#include <tuple>
#include <vector>

namespace {

using namespace game;

struct EffectsTest : play_test::PlayFixture
{
    size_t drawn_quads(gEffects_Manager& m)
    {
        drawn_vertices();
        m.draw();
        return drawn_vertices().size() / 4;
    }
};

TEST(EffectKeys, SmallestFreeKeyFromOne)
{
    EXPECT_EQ(smallest_free_key(std::map<int, int>{{1, 0}, {2, 0}, {4, 0}}), 3);
    EXPECT_EQ(smallest_free_key(std::map<int, int>{{2, 0}, {3, 0}}), 1);
    EXPECT_EQ(smallest_free_key(std::map<int, int>{{1, 0}, {2, 0}, {3, 0}}), 4);
    EXPECT_EQ(smallest_free_key(std::map<int, int>{}), 1);
}

TEST_F(EffectsTest, BurstStartsItsNineParticlesAndEndsWithTheLast)
{
    gEffects_Manager m;
    m.spawn(EFFECT_COIN_BURST, 400, 300);
    ASSERT_EQ(m.effects().size(), 1u);
    const gEffect& burst = *m.effects().at(1);
    EXPECT_EQ(burst.particles.size(), 9u);
    EXPECT_EQ(drawn_quads(m), 0u) << "nothing has started before the first update";

    m.update(1000);  // first seen; no delay has passed yet
    EXPECT_EQ(drawn_quads(m), 0u);
    m.update(1300);  // every delay (at most 249 ms) has passed: all start now
    EXPECT_EQ(drawn_quads(m), 9u);
    for (const auto& [key, p] : burst.particles) {
        EXPECT_TRUE(p->started);
        EXPECT_EQ(p->driftDir, key < 5 ? -1 : key == 5 ? 0 : 1);
        EXPECT_GE(p->scale, 0.76f);
        EXPECT_LE(p->scale, 1.0f);
        EXPECT_LE(p->vy, -100.0f);
        EXPECT_GE(p->vy, -159.0f);
    }
    m.update(2299);
    EXPECT_EQ(m.effects().at(1)->particles.size(), 9u);
    m.update(2300);  // each ends at its start + 1000 ms
    EXPECT_TRUE(m.effects().empty());
}

TEST_F(EffectsTest, ParticleStartsStrictlyAfterItsDelayFadesFromMidLifeAndEnds)
{
    gEffect_Particle p;
    p.init(5, EFFECT_STAR_BURST, 100, 100, 1.0f);
    p.delayMs = 50;
    EXPECT_FALSE(p.step(100));
    EXPECT_FALSE(p.step(150));
    EXPECT_FALSE(p.started) << "100 + 50 is not past 150";
    EXPECT_FALSE(p.step(151));
    EXPECT_TRUE(p.started);
    EXPECT_EQ(p.startMs, 151);
    EXPECT_FALSE(p.step(651));  // exactly mid-life
    EXPECT_EQ(p.color.alpha(), 255);
    EXPECT_FALSE(p.step(1150));
    EXPECT_LE(p.color.alpha(), 1);
    EXPECT_TRUE(p.step(1151));

    // Motion by the frame step: drift, rise, gravity after the move.
    gEffect_Particle q;
    q.init(9, EFFECT_COIN_BURST, 0, 0, 1.0f);
    q.delayMs = 0;
    q.x = q.y = 0;
    q.vy = -100;
    q.driftSpeed = 20;
    KIX::g_frame_time = 0.5f;
    q.step(10);
    q.step(11);  // starts and moves
    EXPECT_FLOAT_EQ(q.x, 10);
    EXPECT_FLOAT_EQ(q.y, -50);
    EXPECT_FLOAT_EQ(q.vy, -10);
}

TEST_F(EffectsTest, ExplosionShowsNineFramesOneFrameTimeEach)
{
    gEffects_Manager m;
    m.spawn(EFFECT_EXPLOSION, 200, 150);
    const gEffect& ex = *m.effects().at(1);
    ASSERT_EQ(ex.frames.size(), 9u);
    EXPECT_FLOAT_EQ(ex.frameTime, 0.05f);
    EXPECT_EQ(ex.frames.at(1)->get_vertex_color(0), 0xFFFFFFFFu);
    EXPECT_EQ(ex.frames.at(2)->get_vertex_color(0) >> 24, 0u);
    EXPECT_FLOAT_EQ(ex.frames.at(1)->width(), 100);
    EXPECT_FLOAT_EQ(ex.frames.at(2)->width(), 0) << "a frame missing from the atlas is an empty quad";

    int now = 1000, updates = 0;
    m.update(now);  // schedules frame 2 at 1050
    EXPECT_EQ(ex.frame, 1);
    m.update(1049);
    EXPECT_EQ(ex.frame, 1);
    for (now = 1050; !m.effects().empty(); now += 10, ++updates) {
        const int before = m.effects().at(1)->frame;
        m.update(now);
        if (!m.effects().empty()) {
            EXPECT_LE(m.effects().at(1)->frame - before, 1) << "at most one frame per update";
        }
    }
    EXPECT_EQ(now - 10, 1450) << "ends on the update after frame 9 had its 50 ms";
}

TEST_F(EffectsTest, ExplosionWithoutAFrameTimeStepsOncePerUpdate)
{
    gEffects_Manager m;
    m.spawn(EFFECT_EXPLOSION, 0, 0);
    m.effects().at(1)->frameTime = 0.0f;
    int updates = 0;
    while (!m.effects().empty() && updates < 20) {
        m.update(500);
        ++updates;
    }
    EXPECT_EQ(updates, 9);
}

TEST_F(EffectsTest, MovesShiftUnstartedParticlesAndFramesAndUnknownKindsStay)
{
    gEffects_Manager m;
    m.spawn(EFFECT_STAR_BURST, 100, 100);
    m.spawn(EFFECT_EXPLOSION, 100, 100);
    m.spawn(7, 0, 0);  // an unknown kind: invisible, never finishes
    const float x0 = m.effects().at(1)->particles.at(3)->x;
    m.move_all(-25, 10);
    EXPECT_FLOAT_EQ(m.effects().at(1)->particles.at(3)->x, x0 - 25);
    EXPECT_FLOAT_EQ(m.effects().at(2)->frames.at(4)->get_transform()->pos.y, 110);
    EXPECT_FLOAT_EQ(m.effects().at(1)->x, 100) << "the effect's own point stays";
    for (int now = 100; now < 5000; now += 50)
        m.update(now);
    ASSERT_EQ(m.effects().size(), 1u);
    EXPECT_EQ(m.effects().begin()->first, 3);
    m.spawn(EFFECT_COIN_BURST, 0, 0);
    EXPECT_EQ(m.effects().begin()->first, 1) << "a freed key is taken again";
    EXPECT_EQ(uses("graphics/main/interface coin.png"), 1);
    m.clear();
    EXPECT_TRUE(m.effects().empty());
    EXPECT_EQ(uses("graphics/main/interface coin.png"), 0);
}

}  // namespace

// The particles draw their jitter, drift and delay from the game's random
// source: seeded alike, two bursts start alike; another source in its place
// gives another burst.
TEST_F(EffectsTest, BurstsDrawFromTheGamesRandomSource)
{
    auto burst_start = [] {
        gEffects_Manager m;
        m.spawn(EFFECT_STAR_BURST, 400, 300);
        std::vector<std::tuple<float, float, float, int>> start;
        for (const auto& [key, p] : m.effects().at(1)->particles)
            start.emplace_back(p->x, p->y, p->driftSpeed, p->delayMs);
        return start;
    };
    KIX::KC_RANDOM_SOURCE::game().seed(99);
    const auto first = burst_start();
    KIX::KC_RANDOM_SOURCE::game().seed(99);
    EXPECT_EQ(burst_start(), first);

    KIX::KC_RANDOM_SOURCE other(12345);
    KIX::KC_RANDOM_SOURCE::use(&other);
    const auto from_other = burst_start();
    KIX::KC_RANDOM_SOURCE::use(nullptr);
    EXPECT_NE(from_other, first);
}
