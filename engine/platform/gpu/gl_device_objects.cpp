// The OpenGL device's textures, render targets (framebuffer objects with a
// depth-stencil attachment), stencil, material and lights, and the small
// shader that draws sized points.

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/platform/gpu/gl_device.h"
#include "engine/platform/gpu/gl_state.h"

namespace KIX {

// Maps the portable comparison to its GL enum; a value outside the listed cases falls through to
// GL_ALWAYS, so such a test passes every fragment.
GLenum gl_compare(GPU_COMPARE func)
{
    switch (func) {
    case GPU_COMPARE::NEVER:
        return GL_NEVER;
    case GPU_COMPARE::LESS:
        return GL_LESS;
    case GPU_COMPARE::EQUAL:
        return GL_EQUAL;
    case GPU_COMPARE::LESS_EQUAL:
        return GL_LEQUAL;
    case GPU_COMPARE::GREATER:
        return GL_GREATER;
    case GPU_COMPARE::NOT_EQUAL:
        return GL_NOTEQUAL;
    case GPU_COMPARE::GREATER_EQUAL:
        return GL_GEQUAL;
    case GPU_COMPARE::ALWAYS:
        return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

// Maps the portable stencil operation to GL; a value outside the listed cases falls through to
// GL_KEEP, which leaves the stencil value unchanged.
GLenum gl_stencil_op(GPU_STENCIL_OP op)
{
    switch (op) {
    case GPU_STENCIL_OP::KEEP:
        return GL_KEEP;
    case GPU_STENCIL_OP::ZERO:
        return GL_ZERO;
    case GPU_STENCIL_OP::REPLACE:
        return GL_REPLACE;
    case GPU_STENCIL_OP::INCREMENT:
        return GL_INCR;
    case GPU_STENCIL_OP::DECREMENT:
        return GL_DECR;
    case GPU_STENCIL_OP::INVERT:
        return GL_INVERT;
    }
    return GL_KEEP;
}

namespace {

// Size comes from the point_size attribute, bound to location 1 before linking. With scale.w set,
// size = viewport_height * point_size * sqrt(1 / (a + b*d + c*d*d)), where d is the eye-space
// distance. For example, a=0, b=0, c=1 at d=2 gives half of viewport_height * point_size. The 1e-6
// floor keeps the divisor positive when all three are zero, and min_size is a lower bound on the
// result.
const char* const kPointVertexShader = R"(#version 120
attribute float point_size;
uniform vec4 scale;  // a, b, c, enabled
uniform float min_size;
uniform float viewport_height;
void main() {
  vec4 eye = gl_ModelViewMatrix * gl_Vertex;
  gl_Position = gl_ProjectionMatrix * eye;
  gl_FrontColor = gl_Color;
  float size = point_size;
  if (scale.w > 0.5) {
    float d = length(eye.xyz);
    size = viewport_height * point_size * sqrt(1.0 / max(scale.x + scale.y * d + scale.z * d * d, 1e-6));
  }
  gl_PointSize = max(size, min_size);
})";

// Colour is the vertex colour, multiplied by the texture when textured is set. As a sprite, the
// texture is spread across the point by gl_PointCoord; otherwise every fragment takes the texel at
// (0, 0).
const char* const kPointFragmentShader = R"(#version 120
uniform sampler2D picture;
uniform int textured;
uniform int sprite;
void main() {
  vec4 c = gl_Color;
  if (textured != 0) c *= texture2D(picture, sprite != 0 ? gl_PointCoord : vec2(0.0));
  gl_FragColor = c;
})";

// Returns 0 on failure, after printing up to 511 characters of the log and deleting the shader;
// callers treat 0 as failure.
GLuint compile(GLenum kind, const char* source)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "point shader: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Returns 0 if either shader fails to compile or the link fails, deleting whatever was made, so a
// nonzero result is a linked program.
GLuint gl_build_point_program()
{
    GLuint vs = compile(GL_VERTEX_SHADER, kPointVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kPointFragmentShader);
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // The location takes effect only at link time, so it must be bound before glLinkProgram.
    glBindAttribLocation(program, 1, "point_size");
    glLinkProgram(program);
    // Deleting attached shaders only flags them; they are freed when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

KC_GPU_TEXTURE* KC_GL_DEVICE::create_texture(int width, int height, bool render_target)
{
    return make_texture(width, height, render_target, nullptr);
}

// Textures made from pixels are never render targets.
KC_GPU_TEXTURE* KC_GL_DEVICE::create_texture_with_pixels(int width, int height, const std::uint32_t* pixels)
{
    return make_texture(width, height, false, pixels);
}

// The driver takes the words straight into its storage: no zeroed texture
// first, no read-back and no second copy.
int KC_GL_DEVICE::write_texture(KC_GPU_TEXTURE* texture, int width, int height, const std::uint32_t* pixels)
{
    auto* t = static_cast<KC_GL_TEXTURE*>(texture);
    // A locked texture is refused, because its unlock would write the lock-time copy back over
    // these pixels.
    if (!t || !pixels || width != t->width || height != t->height || !t->locked_pixels.empty() || !make_current())
        return GPU_FAILED;
    glBindTexture(GL_TEXTURE_2D, t->name);
    // BGRA with 8_8_8_8_REV reads each word as 0xAARRGGBB: blue in bits 0-7, alpha in bits 24-31.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    glBindTexture(GL_TEXTURE_2D, state_->texture ? state_->texture->name : 0);
    // Fails if any GL error flag is raised at this point.
    return glGetError() == GL_NO_ERROR ? GPU_OK : GPU_FAILED;
}

KC_GPU_TEXTURE* KC_GL_DEVICE::make_texture(int width, int height, bool render_target, const std::uint32_t* pixels)
{
    GLint max_size = 0;
    if (!make_current())
        return nullptr;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    // Sizes must lie in 1..GL_MAX_TEXTURE_SIZE. With null pixels, the contents start undefined.
    if (width <= 0 || height <= 0 || width > max_size || height > max_size)
        return nullptr;
    // The record is registered before any GL call, so release_texture on the failure path finds it
    // and frees whatever names were made.
    auto* texture = new KC_GL_TEXTURE;
    textures_.insert(texture);
    texture->width = width;
    texture->height = height;
    texture->render_target = render_target;
    glGenTextures(1, &texture->name);
    glBindTexture(GL_TEXTURE_2D, texture->name);
    // With a single level, the texture is complete even under a mipmapping minification filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    bool ok = glGetError() == GL_NO_ERROR;
    if (ok && render_target) {
        // Render targets get a 24-bit depth, 8-bit stencil renderbuffer of the same size.
        glGenRenderbuffers(1, &texture->depth_stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, texture->depth_stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &texture->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, texture->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->name, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, texture->depth_stencil);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Restores the framebuffer of the current target, or the window's framebuffer when there
        // is none.
        glBindFramebuffer(GL_FRAMEBUFFER, state_->target ? state_->target->framebuffer : 0);
    }
    // Leave the stage's binding as the renderer last set it.
    glBindTexture(GL_TEXTURE_2D, state_->texture ? state_->texture->name : 0);
    if (!ok) {
        release_texture(texture);
        return nullptr;
    }
    return texture;
}

// Pointers not in textures_ (null, foreign or already released) are ignored. A texture in use as
// the target or the bound texture is unbound first. If no context can be made current, the GL
// names are left behind but the record is still freed.
void KC_GL_DEVICE::release_texture(KC_GPU_TEXTURE* texture)
{
    auto* t = static_cast<KC_GL_TEXTURE*>(texture);
    if (textures_.erase(texture) == 0)
        return;
    if (make_current()) {
        if (state_->target == t)
            set_render_target(nullptr);
        if (state_->texture == t)
            set_texture(nullptr);
        if (t->framebuffer)
            glDeleteFramebuffers(1, &t->framebuffer);
        if (t->depth_stencil)
            glDeleteRenderbuffers(1, &t->depth_stencil);
        if (t->name)
            glDeleteTextures(1, &t->name);
    }
    delete t;
}

void* KC_GL_DEVICE::lock_texture(KC_GPU_TEXTURE* texture, int& pitch)
{
    auto* t = static_cast<KC_GL_TEXTURE*>(texture);
    if (!t || !t->locked_pixels.empty() || !make_current())
        return nullptr;
    // The copy holds the whole level, width*height words, and pitch is width*4 bytes (64 wide
    // gives 256). Since sizes are at least 1, a non-empty locked_pixels marks the lock, and a
    // second lock returns null.
    t->locked_pixels.assign(static_cast<size_t>(t->width) * t->height, 0);
    glBindTexture(GL_TEXTURE_2D, t->name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, t->locked_pixels.data());
    glBindTexture(GL_TEXTURE_2D, state_->texture ? state_->texture->name : 0);
    pitch = t->width * 4;
    return t->locked_pixels.data();
}

// Uploads the whole copy back, whatever was changed.
int KC_GL_DEVICE::unlock_texture(KC_GPU_TEXTURE* texture)
{
    auto* t = static_cast<KC_GL_TEXTURE*>(texture);
    if (!t || t->locked_pixels.empty() || !make_current())
        return GPU_FAILED;
    glBindTexture(GL_TEXTURE_2D, t->name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                    t->locked_pixels.data());
    glBindTexture(GL_TEXTURE_2D, state_->texture ? state_->texture->name : 0);
    // Swapping with an empty vector frees the memory, unlike clear, and empties locked_pixels,
    // which marks the texture unlocked.
    std::vector<std::uint32_t>().swap(t->locked_pixels);
    return glGetError() == GL_NO_ERROR ? GPU_OK : GPU_FAILED;
}

int KC_GL_DEVICE::set_render_target(KC_GPU_TEXTURE* target)
{
    auto* t = static_cast<KC_GL_TEXTURE*>(target);
    // Null selects the window. A texture without a framebuffer, meaning one not made as a render
    // target, is refused.
    if ((t && !t->framebuffer) || !make_current())
        return GPU_FAILED;
    state_->target = t;
    glBindFramebuffer(GL_FRAMEBUFFER, t ? t->framebuffer : 0);
    // A target's rows are stored top-down so that sampling it later with v = 0
    // at the top shows it the right way up; the window's rows stay bottom-up.
    glClipControl(t ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    // The viewport follows the size of the new target.
    update_viewport();
    return GPU_OK;
}

// Applied to GL at once, not deferred to draw time.
void KC_GL_DEVICE::set_stencil_enable(bool on) { on ? glEnable(GL_STENCIL_TEST) : glDisable(GL_STENCIL_TEST); }

void KC_GL_DEVICE::set_stencil_func(GPU_COMPARE func, unsigned reference)
{
    // The reference is masked to the 8 stencil bits (0x1ff becomes 0xff), and all 8 bits take part
    // in the comparison.
    glStencilFunc(gl_compare(func), static_cast<GLint>(reference & 0xff), 0xff);
}

void KC_GL_DEVICE::set_stencil_ops(GPU_STENCIL_OP pass, GPU_STENCIL_OP fail)
{
    // GL's order is (stencil fails, depth fails, both pass): a depth failure keeps the stored
    // value.
    glStencilOp(gl_stencil_op(fail), GL_KEEP, gl_stencil_op(pass));
}

void KC_GL_DEVICE::set_material(const KS_GPU_MATERIAL& material)
{
    // Kept in state so that apply_material can rebuild GL's material from it.
    state_->material = material;
    apply_material();
}

void KC_GL_DEVICE::apply_material()
{
    const KS_GPU_MATERIAL& m = state_->material;
    const float none[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emissive);
    // With specular off, the specular colour is black, so no highlight is drawn.
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, state_->specular ? m.specular : none);
    // Power is clamped to GL's shininess range: 200 gives 128, and -3 gives 0.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::fmin(std::fmax(m.power, 0.0f), 128.0f));
}

void KC_GL_DEVICE::set_light(int index, const KS_GPU_LIGHT& light)
{
    // Indices outside the 8 fixed-function lights are ignored.
    if (index < 0 || index >= 8)
        return;
    // Only recorded here; apply_lights sends the parameters to GL once lights_dirty is set.
    state_->lights[index].light = light;
    state_->lights[index].set = true;
    state_->lights_dirty = true;
}

void KC_GL_DEVICE::enable_light(int index, bool on)
{
    if (index < 0 || index >= 8)
        return;
    state_->lights[index].enabled = on;
    // Enabling takes effect in GL at once; the light's parameters still wait for apply_lights.
    on ? glEnable(GL_LIGHT0 + index) : glDisable(GL_LIGHT0 + index);
    state_->lights_dirty = true;
}

void KC_GL_DEVICE::apply_lights()
{
    state_->lights_dirty = false;
    // Lights are given in world space; GL takes them through the modelview in
    // force when they are set, so set them under the view alone.
    glMatrixMode(GL_MODELVIEW);
    // The caller's modelview is pushed and popped back, so only the lights see the view alone.
    glPushMatrix();
    glLoadMatrixf(state_->view);
    for (int i = 0; i < 8; ++i) {
        const KS_GL_LIGHT_SLOT& slot = state_->lights[i];
        // Lights never given with set_light, or disabled, are skipped.
        if (!slot.set || !slot.enabled)
            continue;
        const KS_GPU_LIGHT& l = slot.light;
        GLenum id = GL_LIGHT0 + i;
        glLightfv(id, GL_DIFFUSE, l.diffuse);
        glLightfv(id, GL_SPECULAR, l.specular);
        glLightfv(id, GL_AMBIENT, l.ambient);
        if (l.type == GPU_LIGHT_TYPE::DIRECTIONAL) {
            // A GL position with w = 0 is the direction towards the light, hence the negation: a
            // light shining down (0, -1, 0) becomes (0, 1, 0, 0).
            float towards[4] = {-l.direction[0], -l.direction[1], -l.direction[2], 0.0f};
            glLightfv(id, GL_POSITION, towards);
            // A cutoff of 180 turns off the spot cone.
            glLightf(id, GL_SPOT_CUTOFF, 180.0f);
        } else {
            float at[4] = {l.position[0], l.position[1], l.position[2], 1.0f};
            glLightfv(id, GL_POSITION, at);
            glLightf(id, GL_CONSTANT_ATTENUATION, l.attenuation0);
            glLightf(id, GL_LINEAR_ATTENUATION, l.attenuation1);
            glLightf(id, GL_QUADRATIC_ATTENUATION, l.attenuation2);
            if (l.type == GPU_LIGHT_TYPE::SPOT) {
                glLightfv(id, GL_SPOT_DIRECTION, l.direction);
                // phi is the full cone angle in radians; GL wants the half angle in degrees, at
                // most 90. phi = 1.0 gives about 28.6, and phi = pi gives 90.
                float cutoff = std::fmin(l.phi * 0.5f * 57.29578f, 90.0f);
                glLightf(id, GL_SPOT_CUTOFF, cutoff);
                // The exponent is clamped to GL's range of 0 to 128.
                glLightf(id, GL_SPOT_EXPONENT, std::fmin(std::fmax(l.falloff, 0.0f), 128.0f));
            } else {
                glLightf(id, GL_SPOT_CUTOFF, 180.0f);
            }
        }
    }
    glPopMatrix();
}

}  // namespace KIX
