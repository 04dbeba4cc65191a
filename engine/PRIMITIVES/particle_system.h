// KC_PARTICLE_SYSTEM: textured point sprites emitted from a point, a circle or
// a rectangle, at a rate while switched on (optionally for a set time) and in
// bursts; they move under a constant acceleration, fade through three colours
// over their lifetime and are drawn in one pass through the renderer's point
// path. Derived systems shape particles in on_spawn and on_particle_update.
// Depends on the core value types, KC_RANDOM::current, g_frame_time and the
// renderer's batch_points. Particles do not collide or sort by depth.
#pragma once

#include <cstddef>

#include "engine/core/color.h"
#include "engine/core/transform.h"
#include "engine/core/types.h"
#include "engine/core/vector.h"
#include "engine/platform/render_state.h"
#include "engine/platform/texture.h"

namespace KIX {

// One particle; the system's template has the same layout. The first five
// fields are the point the renderer takes (x y z, size, 0xAARRGGBB colour).
struct KS_PARTICLE
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float size = 1.0f;
    u32 color = 0xffffffffu;
    float life = 1.0f;                   // 1 when new, falls to 0 over the lifetime
    float lifetime = 2.0f;               // seconds
    KS_VECTOR3 velocity;                 // units per second
    float user[3] = {0.0f, 0.0f, 0.0f};  // the owner's; the system only copies them
    KS_PARTICLE* next = nullptr;
    KS_PARTICLE* previous = nullptr;
};
static_assert(offsetof(KS_PARTICLE, size) == 12 && offsetof(KS_PARTICLE, color) == 16,
              "the first 20 bytes of a particle are the renderer's point record");

class KC_PARTICLE_SYSTEM
{
public:
    // Members only: no texture, no template values beyond the defaults.
    KC_PARTICLE_SYSTEM();
    // With a template its values seed new particles; without one a particle is
    // as big as the texture is high, lives 2 s and flies at the base velocity.
    KC_PARTICLE_SYSTEM(KS_TEXTURE* texture, const KS_PARTICLE* tmpl);
    KC_PARTICLE_SYSTEM(const KC_PARTICLE_SYSTEM&) = delete;
    KC_PARTICLE_SYSTEM& operator=(const KC_PARTICLE_SYSTEM&) = delete;
    virtual ~KC_PARTICLE_SYSTEM();

    // One frame: age, colour and move the particles, remove the dead ones,
    // emit at most one by rate, count down a timed emission.
    virtual void update();
    virtual void on_spawn(KS_PARTICLE* particle);
    virtual void on_particle_update(KS_PARTICLE* particle);

    void draw();
    void start();
    void stop() { emitting = false; }
    void resume() { emitting = true; }
    // Emits for `seconds` (0.1 when not positive).
    void emit_for(float seconds);
    // `n` particles at once, only while emitting; the maximum is not applied.
    void burst(int n);
    void burst_at(int n, int x, int y);
    // Particles per second; a rate that is not positive stops the emission by rate.
    void set_rate(float rate);
    void set_emitter_rect(float centre_x, float centre_y, float width, float height);
    void set_emitter_circle(float x, float y, int radius);
    void move_emitter(float x, float y);
    void set_texture(KS_TEXTURE* texture);
    void set_transform(KS_TRANSFORM3* t) { transform = t; }
    KS_TRANSFORM3* get_transform() const { return transform; }
    void clear();

    int count = 0;
    int maximum = 8096;
    KS_VECTOR3 acceleration{0.0f, 140.0f, 0.0f};  // y points down the screen
    KS_VECTOR3 base_velocity{0.0f, 150.0f, 0.0f};
    float spread = 0.0f;  // radians over which the emission direction varies
    KS_COLORF start_color{0xffffffffu};
    KS_COLORF middle_color{0xff00ff00u};
    KS_COLORF end_color{0x88fff700u};
    KS_RENDER_STATE state;
    KS_PARTICLE templ;
    KS_PARTICLE* live = nullptr;     // newest first
    KS_PARTICLE* retired = nullptr;  // died in this update, deleted at its end
    KS_TRANSFORM3* transform = nullptr;
    float emission_time = 0.0f;  // seconds left; 0 means no limit
    bool emitting = false;
    float rate = 1.0f;
    float interval = 1.0f;
    float emission_clock = 0.0f;
    KS_TEXTURE* texture = nullptr;
    int texture_height = 0;
    float emitter_left = 0.0f, emitter_top = 0.0f, emitter_right = 0.0f, emitter_bottom = 0.0f;
    int emitter_radius = 0;

    // Blending, additive, point filter, textured, point sprites.
    static constexpr u32 DEFAULT_STATE = STATE_BLEND | STATE_ADDITIVE | (1u << STATE_FILTER_SHIFT) | STATE_TEXTURED |
                                         (PRIMITIVE_POINT_SPRITES << STATE_PRIMITIVE_SHIFT);
    static_assert(DEFAULT_STATE == 0x3416);

protected:
    KS_PARTICLE* spawn();

private:
    void place(KS_PARTICLE* p) const;
    void colour(KS_PARTICLE* p) const;
    static void delete_list(KS_PARTICLE*& list);
};

}  // namespace KIX
