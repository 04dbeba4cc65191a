// gCursor: loading the cursor file and drawing at the mouse.
#include "framework/cursor.h"

#include <pugixml.hpp>

#include "engine/SERVICE/repository.h"
#include "engine/platform/input.h"

namespace KIX_GF {

using namespace KIX;

// The sprite is owned through a unique_ptr, so the default destructor frees it.
gCursor::~gCursor() = default;

bool gCursor::load(const std::string& resource_name)
{
    if (g_repository == nullptr)
        return false;
    // The document borrowed here is handed back at 92 once the picture name has been copied out. A
    // missing document returns false and leaves any earlier sprite as it was.
    pugi::xml_document* doc = g_repository->get_xml(resource_name.c_str());
    if (doc == nullptr)
        return false;
    const std::string picture = doc->document_element().child("file").child_value();
    // A second load keeps the same sprite object and changes only its file, so pointers from
    // sprite() stay valid.
    if (sprite_)
        sprite_->set_file(picture);
    else
        sprite_ = std::make_unique<G_SPRITE>(picture);
    // Upper-left hot spot: the picture's corner, not its middle, sits on the mouse point.
    sprite_->set_hot_spot(HS_UL, 0.0f, 0.0f);
    g_repository->release_xml(doc);
    return true;
}

void gCursor::load_texture()
{
    if (sprite_)
        sprite_->load_texture();
}

void gCursor::release_texture()
{
    if (sprite_)
        sprite_->release_texture();
}

void gCursor::draw()
{
    if (!enabled_ || !sprite_)
        return;
    // With no mouse position known, the cursor is drawn at the origin.
    const float x = g_mouse_pos != nullptr ? static_cast<float>(g_mouse_pos->x) : 0.0f;
    const float y = g_mouse_pos != nullptr ? static_cast<float>(g_mouse_pos->y) : 0.0f;
    // The mesh's own drawing: the cursor hangs from no parent.
    sprite_->draw_at(x, y, 0.0f, 1.0f, 1.0f);
}

}  // namespace KIX_GF
