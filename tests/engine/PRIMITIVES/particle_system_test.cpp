// KC_PARTICLE_SYSTEM: emission by rate, for a time and in bursts, the colour
// ramp over the lifetime, motion, removal of dead particles, emitter shapes
// and the guards on rates and lifetimes that are not positive.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/PRIMITIVES/particle_system.h"
#include "engine/core/random.h"
#include "engine/platform/timer.h"

namespace KIX {
namespace {

// The fixture keeps the global frame time in `saved` during SetUp and puts it back in TearDown,
// because `run` overwrites that global for every later test. The 8x16 texture gives a default
// particle size of 16, which matches its height.
class Particles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tex.size = KS_VECTOR2I(8, 16);
        saved = g_frame_time;
    }
    void TearDown() override { g_frame_time = saved; }

    // Sets the global step once, then calls update the given number of times, so every update in a
    // batch sees the same `dt`.
    void run(KC_PARTICLE_SYSTEM& s, float dt, int updates)
    {
        g_frame_time = dt;
        for (int i = 0; i < updates; ++i)
            s.update();
    }

    KC_RANDOM random{0};
    KS_TEXTURE tex;
    float saved = 0.0f;
};

TEST_F(Particles, DefaultsComeFromTheTextureAndTheBaseVelocity)
{
    KC_PARTICLE_SYSTEM s(&tex, nullptr);
    EXPECT_EQ(s.state.value, 0x3416u);
    EXPECT_EQ(s.maximum, 8096);
    EXPECT_FLOAT_EQ(s.templ.size, 16.0f);
    EXPECT_EQ(s.templ.color, 0xffffffffu);
    EXPECT_FLOAT_EQ(s.templ.lifetime, 2.0f);
    EXPECT_FLOAT_EQ(s.templ.velocity.y, 150.0f);
    EXPECT_FALSE(s.emitting);

    KS_PARTICLE t;
    t.size = 3;
    t.lifetime = 7;
    t.user[1] = 42;
    KC_PARTICLE_SYSTEM custom(&tex, &t);
    custom.start();
    ASSERT_NE(custom.live, nullptr);
    EXPECT_FLOAT_EQ(custom.live->size, 3);
    EXPECT_FLOAT_EQ(custom.live->lifetime, 7);
    EXPECT_FLOAT_EQ(custom.live->user[1], 42);
    EXPECT_EQ(custom.live->color, 0xffffffffu);  // always the start colour
}

TEST_F(Particles, RateEmitsAtMostOneParticlePerUpdate)
{
    struct Case
    {
        float dt;
        int updates, made;
    };
    // Rate 10 per second. At 0.05 s, 10 updates cover 0.5 s, which makes 5 particles. At 0.2 s,
    // two would be due each update but only one is made, so there are 10. At 0.01 s, 25 updates
    // cover 0.25 s, and 2.5 due rounds down to 2.
    const Case cases[] = {{0.05f, 10, 5}, {0.2f, 10, 10}, {0.01f, 25, 2}};
    for (const Case& c : cases) {
        KC_PARTICLE_SYSTEM s(&tex, nullptr);
        s.templ.lifetime = 100;
        s.set_rate(10);
        s.resume();
        run(s, c.dt, c.updates);
        EXPECT_EQ(s.count, c.made) << "step " << c.dt;
    }
}

TEST_F(Particles, StartMakesOneAtOnceAndTheMaximumBoundsTheRate)
{
    KC_PARTICLE_SYSTEM s(&tex, nullptr);
    s.templ.lifetime = 100;
    // start makes the first particle at once. Rate emission then stops at the maximum of 3. A
    // burst of 4 ignores the cap and gives 7.
    s.maximum = 3;
    s.set_rate(100);
    s.start();
    EXPECT_EQ(s.count, 1);
    run(s, 0.1f, 10);
    EXPECT_EQ(s.count, 3);
    s.burst(4);  // bursts are not bounded
    EXPECT_EQ(s.count, 7);
}

TEST_F(Particles, TimedEmissionEnds)
{
    KC_PARTICLE_SYSTEM s(&tex, nullptr);
    // A duration of 0 is stored as 0.1 s. With 2 s and 0.25 s steps, 7 updates reach 1.75 s and
    // emission is still on. The 8th reaches 2 s, turns emission off and zeroes the timer.
    s.emit_for(0);
    EXPECT_FLOAT_EQ(s.emission_time, 0.1f);
    s.emit_for(2);
    run(s, 0.25f, 7);
    EXPECT_TRUE(s.emitting);
    run(s, 0.25f, 1);
    EXPECT_FALSE(s.emitting);
    EXPECT_FLOAT_EQ(s.emission_time, 0.0f);
    s.resume();
    EXPECT_TRUE(s.emitting);
    s.stop();
    EXPECT_FALSE(s.emitting);
}

TEST_F(Particles, ColourRampsThroughTheMiddleColourAndParticlesDie)
{
    // start followed by stop leaves exactly one particle and no further emission. Life runs from 1
    // down to 0 over the 2 s lifetime. Halfway the colour is the green middle colour. At three
    // quarters it is midway between green and the end colour 0x88fff700. A particle at life 0
    // still counts. Once life drops below 0 it survives that update and is removed on the next.
    KC_PARTICLE_SYSTEM s(&tex, nullptr);
    s.start();
    s.stop();
    run(s, 0.25f, 4);  // lifetime 2: half of it gone
    ASSERT_EQ(s.count, 1);
    EXPECT_FLOAT_EQ(s.live->life, 0.5f);
    EXPECT_EQ(s.live->color, 0xff00ff00u);
    run(s, 0.25f, 2);  // three quarters: half way from green to the end colour
    EXPECT_EQ(s.live->color,
              KS_COLORF(0.5f, (1.0f + 247.0f / 255.0f) / 2.0f, 0.0f, (1.0f + 136.0f / 255.0f) / 2.0f).argb());
    run(s, 0.25f, 2);  // life 0: still alive
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.live->color, 0x88fff700u);
    run(s, 0.25f, 1);  // below 0
    EXPECT_EQ(s.count, 1);
    run(s, 0.25f, 1);  // removed on the next update
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.live, nullptr);
}

TEST_F(Particles, ParticlesMoveUnderTheAcceleration)
{
    KC_PARTICLE_SYSTEM s(&tex, nullptr);
    s.set_emitter_circle(10, 20, 0);
    s.start();
    s.stop();
    ASSERT_EQ(s.count, 1);
    EXPECT_FLOAT_EQ(s.live->x, 10);
    EXPECT_FLOAT_EQ(s.live->y, 20);
    // The velocity is updated before the position. With an acceleration of 140 and a 0.5 s step,
    // velocity goes from 150 to 220, and y goes from 20 to 20 + 220 × 0.5 = 130.
    run(s, 0.5f, 1);
    EXPECT_FLOAT_EQ(s.live->velocity.y, 150 + 140 * 0.5f);
    EXPECT_FLOAT_EQ(s.live->y, 20 + 220 * 0.5f);
}

TEST_F(Particles, EmittersPlaceParticlesInsideTheirShape)
{
    KC_PARTICLE_SYSTEM s(&tex, nullptr);
    // `emitting` is set directly because bursts make nothing while emission is off.
    s.emitting = true;
    s.set_emitter_circle(100, 50, 10);
    s.burst(50);
    for (KS_PARTICLE* p = s.live; p; p = p->next) {
        EXPECT_LE(std::hypot(p->x - 100, p->y - 50), 10.001f);
    }
    s.clear();
    // The rectangle is centred on the given point with y growing downward. Width 40 and height 20
    // at (100, 50) give left 80 and bottom 60. move_emitter recentres the rectangle and keeps its
    // size.
    s.set_emitter_rect(100, 50, 40, 20);
    EXPECT_FLOAT_EQ(s.emitter_left, 80);
    EXPECT_FLOAT_EQ(s.emitter_bottom, 60);
    s.burst(50);
    for (KS_PARTICLE* p = s.live; p; p = p->next) {
        EXPECT_TRUE(p->x >= 80 && p->x < 120 && p->y >= 40 && p->y < 60) << p->x << "," << p->y;
    }
    s.move_emitter(0, 0);
    EXPECT_FLOAT_EQ(s.emitter_left, -20);
    EXPECT_FLOAT_EQ(s.emitter_right, 20);
    EXPECT_FLOAT_EQ(s.emitter_top, -10);
}

TEST_F(Particles, SpreadTurnsTheDirectionButKeepsTheSpeed)
{
    KC_PARTICLE_SYSTEM s(&tex, nullptr);
    // A spread of 1 radian allows directions within ±0.5 of straight down, which is atan2(150, 0).
    // Every particle keeps a speed of 150.
    s.spread = 1.0f;
    s.emitting = true;
    s.burst(100);
    float lowest = 10, highest = -10;
    for (KS_PARTICLE* p = s.live; p; p = p->next) {
        EXPECT_NEAR(std::hypot(p->velocity.x, p->velocity.y), 150.0f, 0.01f);
        const float off = std::atan2(p->velocity.y, p->velocity.x) - std::atan2(150.0f, 0.0f);
        lowest = std::min(lowest, off);
        highest = std::max(highest, off);
    }
    EXPECT_GE(lowest, -0.5001f);
    EXPECT_LE(highest, 0.5001f);
    EXPECT_LT(lowest, -0.3f);  // the whole spread is used
    EXPECT_GT(highest, 0.3f);
}

TEST_F(Particles, BurstsOnlyWhileEmittingAndBurstAtKeepsTheEmitter)
{
    KC_PARTICLE_SYSTEM s(&tex, nullptr);
    s.set_emitter_rect(0, 0, 50, 50);
    // Both calls happen before resume, so neither adds a particle. After resume, burst_at puts all
    // five on the given point and leaves the emitter rectangle where it was.
    s.burst(5);
    s.burst_at(5, 100, 100);
    EXPECT_EQ(s.count, 0);
    s.resume();
    s.burst_at(5, 100, 100);
    EXPECT_EQ(s.count, 5);
    for (KS_PARTICLE* p = s.live; p; p = p->next) {
        EXPECT_FLOAT_EQ(p->x, 100);
        EXPECT_FLOAT_EQ(p->y, 100);
    }
    EXPECT_FLOAT_EQ(s.emitter_left, -25);
    EXPECT_FLOAT_EQ(s.emitter_right, 25);
}

TEST_F(Particles, RatesAndLifetimesThatAreNotPositive)
{
    KC_PARTICLE_SYSTEM s(&tex, nullptr);
    // A zero or negative rate emits nothing, however much time passes.
    s.set_rate(0);
    s.resume();
    run(s, 1.0f, 5);
    EXPECT_EQ(s.count, 0);
    s.set_rate(-4);
    run(s, 1.0f, 5);
    EXPECT_EQ(s.count, 0);

    // A zero lifetime must not make life NaN, and such particles are all gone after two updates.
    s.templ.lifetime = 0;
    s.burst(3);
    run(s, 0.1f, 1);
    for (KS_PARTICLE* p = s.live; p; p = p->next)
        EXPECT_FALSE(std::isnan(p->life));
    run(s, 0.1f, 1);
    EXPECT_EQ(s.count, 0);

    KC_PARTICLE_SYSTEM bare(nullptr, nullptr);
    EXPECT_FLOAT_EQ(bare.templ.size, 0);
}

// on_spawn runs once per new particle, after the template has been copied into it, so the size of
// 99 it sets sticks. on_particle_update runs once per live particle per update, so 3 particles
// over 2 updates gives 6 calls.
struct Counting : KC_PARTICLE_SYSTEM
{
    using KC_PARTICLE_SYSTEM::KC_PARTICLE_SYSTEM;
    void on_spawn(KS_PARTICLE* p) override
    {
        ++spawned;
        p->size = 99;
    }
    void on_particle_update(KS_PARTICLE*) override { ++moved; }
    int spawned = 0, moved = 0;
};

TEST_F(Particles, DerivedSystemsShapeTheirParticles)
{
    Counting s(&tex, nullptr);
    s.resume();
    s.burst(3);
    run(s, 0.1f, 2);
    EXPECT_EQ(s.spawned, 3);
    EXPECT_EQ(s.moved, 6);
    EXPECT_FLOAT_EQ(s.live->size, 99);
}

}  // namespace
}  // namespace KIX
