// KC_PARTICLE_SYSTEM: emission, the per-frame step and drawing.
#include "engine/PRIMITIVES/particle_system.h"

#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "engine/platform/renderer.h"
#include "engine/platform/timer.h"

namespace KIX {

namespace {

// One full turn, the range of the random angle that place picks inside a circular emitter.
constexpr float TWO_PI = 6.2831853f;

}  // namespace

KC_PARTICLE_SYSTEM::KC_PARTICLE_SYSTEM() { state.value = DEFAULT_STATE; }

// The template is copied with its links cleared, so spawn's copies never point into another list.
// The default template reads texture_height, which set_texture has just set.
KC_PARTICLE_SYSTEM::KC_PARTICLE_SYSTEM(KS_TEXTURE* tex, const KS_PARTICLE* tmpl) : KC_PARTICLE_SYSTEM()
{
    set_texture(tex);
    if (tmpl != nullptr) {
        templ = *tmpl;
        templ.next = templ.previous = nullptr;
    } else {
        templ.size = static_cast<float>(texture_height);
        templ.color = start_color.argb();
        templ.life = 1.0f;
        templ.lifetime = 2.0f;
        templ.velocity = base_velocity;
    }
}

KC_PARTICLE_SYSTEM::~KC_PARTICLE_SYSTEM() { clear(); }

// Walks the next links and deletes each node. The caller's head pointer ends up null.
void KC_PARTICLE_SYSTEM::delete_list(KS_PARTICLE*& list)
{
    while (list != nullptr) {
        KS_PARTICLE* next = list->next;
        delete list;
        list = next;
    }
}

void KC_PARTICLE_SYSTEM::clear()
{
    delete_list(live);
    delete_list(retired);
    count = 0;
}

void KC_PARTICLE_SYSTEM::on_spawn(KS_PARTICLE*) {}

void KC_PARTICLE_SYSTEM::on_particle_update(KS_PARTICLE*) {}

void KC_PARTICLE_SYSTEM::place(KS_PARTICLE* p) const
{
    // Without a generator every particle starts at the emitter's first corner
    // (or centre) and flies along the base velocity.
    KC_RANDOM* random = KC_RANDOM::current;
    // An emitter_right of 0 selects circle mode. For example, set_emitter_rect(100, 100, 50, 20)
    // gives x between 75 and 125 and y between 90 and 110.
    if (emitter_right == 0.0f) {
        const float r = random ? random->next_float(0.0f, static_cast<float>(emitter_radius)) : 0.0f;
        const float a = random ? random->next_float(0.0f, TWO_PI) : 0.0f;
        p->x = emitter_left + r * std::cos(a);
        p->y = emitter_top + r * std::sin(a);
    } else {
        const int l = static_cast<int>(emitter_left), t = static_cast<int>(emitter_top);
        p->x = static_cast<float>(random ? random->next_int(l, static_cast<int>(emitter_right)) : l);
        p->y = static_cast<float>(random ? random->next_int(t, static_cast<int>(emitter_bottom)) : t);
    }
    // Turned by +spread/2, then back by a random share of the spread.
    const float d = random ? random->next_float(0.0f, spread) : spread * 0.5f;
    // With a spread of 1 radian, d falls between 0 and 1, so the angle falls between +0.5 and
    // −0.5. The base velocity is rotated by that angle.
    const float angle = spread * 0.5f - d;
    const float c = std::cos(angle), s = std::sin(angle);
    p->velocity.x = c * base_velocity.x - s * base_velocity.y;
    p->velocity.y = s * base_velocity.x + c * base_velocity.y;
}

KS_PARTICLE* KC_PARTICLE_SYSTEM::spawn()
{
    // A copy of the template, recoloured with start_color and pushed on the head of live.
    KS_PARTICLE* p = new KS_PARTICLE(templ);
    p->color = start_color.argb();
    place(p);
    on_spawn(p);
    p->previous = nullptr;
    p->next = live;
    if (live != nullptr)
        live->previous = p;
    live = p;
    ++count;
    return p;
}

void KC_PARTICLE_SYSTEM::colour(KS_PARTICLE* p) const
{
    // Life from 1 down to 0.5 blends start into middle, and from 0.5 down to 0 blends middle into
    // end. Life 0.75 and life 0.25 each give the halfway point of their pair.
    const KS_COLORF c = p->life > 0.5f ? start_color + (middle_color - start_color) * ((1.0f - p->life) * 2.0f)
                                       : middle_color + (end_color - middle_color) * (1.0f - 2.0f * p->life);
    p->color = c.argb();
}

void KC_PARTICLE_SYSTEM::update()
{
    const float dt = g_frame_time;
    KS_PARTICLE* p = live;
    while (p != nullptr) {
        KS_PARTICLE* next = p->next;
        // Only a particle that an earlier update drove below 0 is unlinked here. It is moved to
        // retired and deleted after emission.
        if (p->life < 0.0f) {
            if (p->previous != nullptr)
                p->previous->next = next;
            else
                live = next;
            if (next != nullptr)
                next->previous = p->previous;
            --count;
            p->previous = nullptr;
            p->next = retired;
            retired = p;
        } else {
            // A lifetime that is not positive ends the particle at once.
            p->life = p->lifetime > 0.0f ? p->life - dt / p->lifetime : -1.0f;
            colour(p);
            p->velocity += acceleration * dt;
            p->x += p->velocity.x * dt;
            p->y += p->velocity.y * dt;
            p->z += p->velocity.z * dt;
            on_particle_update(p);
        }
        p = next;
    }

    // At most one particle per update, and the clock resets to 0, so rates above the frame rate
    // emit once per frame.
    emission_clock += dt;
    if (emitting && count < maximum && emission_clock >= interval) {
        spawn();
        emission_clock = 0.0f;
    }

    delete_list(retired);

    // An emission_time of 0 means no limit. A countdown that runs out stops emission.
    if (emission_time != 0.0f) {
        emission_time -= dt;
        if (emission_time <= 0.0f) {
            emitting = false;
            emission_time = 0.0f;
        }
    }
}

void KC_PARTICLE_SYSTEM::draw()
{
    if (g_renderer == nullptr)
        return;
    // Without a transform an identity transform is used. The live list head goes to the renderer
    // as it is.
    const KS_TRANSFORM3 world = transform != nullptr ? transform->world() : KS_TRANSFORM3();
    g_renderer->set_world_transform(&world);
    g_renderer->batch_points(live, texture, &state);
}

void KC_PARTICLE_SYSTEM::start()
{
    emitting = true;
    // If the system is full, the clock stays at interval, so the first update that has room emits
    // at once.
    emission_clock = interval;
    if (count < maximum) {
        spawn();
        emission_clock = 0.0f;
    }
}

void KC_PARTICLE_SYSTEM::emit_for(float seconds)
{
    emission_time = seconds > 0.0f ? seconds : 0.1f;
    emitting = true;
}

void KC_PARTICLE_SYSTEM::burst(int n)
{
    if (!emitting)
        return;
    for (int i = 0; i < n; ++i)
        spawn();
}

void KC_PARTICLE_SYSTEM::burst_at(int n, int x, int y)
{
    // Switches for a moment to a radius-0 circle so all n particles start exactly at (x, y), then
    // writes back every emitter field.
    const float l = emitter_left, t = emitter_top, r = emitter_right, b = emitter_bottom;
    const int radius = emitter_radius;
    set_emitter_circle(static_cast<float>(x), static_cast<float>(y), 0);
    burst(n);
    emitter_left = l;
    emitter_top = t;
    emitter_right = r;
    emitter_bottom = b;
    emitter_radius = radius;
}

void KC_PARTICLE_SYSTEM::set_rate(float r)
{
    rate = r;
    // A rate of 4 gives an interval of 0.25. A rate of 0 gives infinity, which the clock never
    // reaches.
    interval = r > 0.0f ? 1.0f / r : std::numeric_limits<float>::infinity();
}

void KC_PARTICLE_SYSTEM::set_emitter_rect(float cx, float cy, float w, float h)
{
    emitter_left = cx - w / 2.0f;
    emitter_top = cy - h / 2.0f;
    emitter_right = cx + w / 2.0f;
    emitter_bottom = cy + h / 2.0f;
    emitter_radius = 0;
}

void KC_PARTICLE_SYSTEM::set_emitter_circle(float x, float y, int radius)
{
    emitter_left = x;
    emitter_top = y;
    emitter_right = emitter_bottom = 0.0f;
    emitter_radius = radius;
}

void KC_PARTICLE_SYSTEM::move_emitter(float x, float y)
{
    // A rectangle is kept only when right and bottom are both non-zero, re-centred at (x, y) with
    // the same size. Otherwise the emitter is treated as a point or circle and its radius is kept.
    if (emitter_right != 0.0f && emitter_bottom != 0.0f) {
        set_emitter_rect(x, y, emitter_right - emitter_left, emitter_bottom - emitter_top);
    } else {
        emitter_left = x;
        emitter_top = y;
        emitter_right = emitter_bottom = 0.0f;
    }
}

void KC_PARTICLE_SYSTEM::set_texture(KS_TEXTURE* tex)
{
    texture = tex;
    // The texture height is recorded for the default particle size.
    texture_height = tex != nullptr ? tex->size.y : 0;
}

}  // namespace KIX
