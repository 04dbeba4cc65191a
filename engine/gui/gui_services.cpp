/*
 * Thin accessors over the global input state, renderer and repository. Each has a fallback for
 * when its global is null: zeros for the mouse, false for keys, the default texture, or no XML.
 */
#include "engine/gui/gui_services.h"

#include <pugixml.hpp>

#include "engine/SERVICE/repository.h"
#include "engine/core/callback.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/renderer.h"

namespace KIX::gui {

namespace {
// Where controls made before any input state look: a mouse that never moves.
const int kNoMouse[2] = {0, 0};
}  // namespace

// Controls keep this pointer, so those made before any input state read the zeros for as long as
// they live.
const int* mouse_x_ptr() { return KC_INPUT::current ? &KC_INPUT::current->mouse.x : &kNoMouse[0]; }

const int* mouse_y_ptr() { return KC_INPUT::current ? &KC_INPUT::current->mouse.y : &kNoMouse[1]; }

bool key_pressed(int code) { return KC_INPUT::current && KC_INPUT::current->is_pressed(code); }

bool key_released(int code) { return KC_INPUT::current && KC_INPUT::current->is_released(code); }

// Every key state except up and released counts as held.
bool key_held(int code)
{
    if (!KC_INPUT::current)
        return false;
    const unsigned char state = KC_INPUT::current->get_key_state(code);
    return state != KEY_STATE_UP && state != KEY_STATE_RELEASED;
}

KS_TEXTURE* default_texture() { return g_renderer ? g_renderer->default_texture : nullptr; }

KS_TEXTURE* get_texture(const std::string& name)
{
    return g_repository ? g_repository->get_texture(name.c_str()) : default_texture();
}

void release_texture(KS_TEXTURE* texture)
{
    // The default texture is never handed to the repository, since it comes from the renderer
    // rather than from the repository.
    if (g_repository && texture && texture != default_texture())
        g_repository->release_texture(texture);
}

pugi::xml_document* get_xml(const std::string& name)
{
    return g_repository ? g_repository->get_xml(name.c_str()) : nullptr;
}

void release_xml(pugi::xml_document* document)
{
    if (g_repository && document)
        g_repository->release_xml(document);
}

void release_resource_hook(KS_TEXTURE* texture)
{
    if (texture)
        callback_invoke(g_on_release_resource, texture);
}

}  // namespace KIX::gui
