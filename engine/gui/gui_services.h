// The few engine services the controls reach: the input state's keys and
// mouse position, the repository's textures and XML documents, and the
// renderer's default texture. Keeping them in one place lets every control
// cope with a missing service (a test without a repository, a control built
// before the input state) in one way.
// Depends on: input state, repository, renderer. Does not own anything.
#pragma once

#include <string>

namespace pugi {
class xml_document;
}

namespace KIX {

struct KS_TEXTURE;

namespace gui {

constexpr int KEY_LEFT_BUTTON = 1;

// Pointers to the mouse x and y of the input state; a fixed (0, 0) when
// there is no input state yet.
const int* mouse_x_ptr();
const int* mouse_y_ptr();

bool key_pressed(int code);   // went down since the last ageing
bool key_released(int code);  // went up since the last ageing
bool key_held(int code);      // down now: pressed this frame or held since

// One use of the named texture; the renderer's default texture when it is
// missing (null only when there is no renderer either).
KS_TEXTURE* get_texture(const std::string& name);
// Gives one use back; the default texture is never counted.
void release_texture(KS_TEXTURE* texture);
KS_TEXTURE* default_texture();

pugi::xml_document* get_xml(const std::string& name);
void release_xml(pugi::xml_document* document);

// Hands a texture to the engine's release hook (controls that took their
// texture through a ready KS_TEXTURE give it back this way).
void release_resource_hook(KS_TEXTURE* texture);

}  // namespace gui
}  // namespace KIX
