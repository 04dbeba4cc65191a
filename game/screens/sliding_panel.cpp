// gSliding_Panel: the panel's record, state word and slides (see the header).
#include "game/screens/sliding_panel.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/repository.h"
#include "engine/core/frame_time.h"
#include "engine/gui/gui_root.h"

namespace game {

using namespace KIX;

gSliding_Panel::gSliding_Panel() { init(); }

gSliding_Panel::~gSliding_Panel()
{
    free_images();
    delete root;
}

void gSliding_Panel::init()
{
    // init may run again on a live panel: it deletes and replaces the old control tree, but it
    // keeps the pictures, their layers and their home positions.
    delete root;
    root = new KC_GUI_ROOT();
    next_control_id = 0;
    top_layer = 0;
    slide_distance = 1024;
    state = PANEL_SHOWN;
}

void gSliding_Panel::free_images()
{
    for (auto& entry : images)
        drop_mesh(entry.first, entry.second);
    images.clear();
    texture_uses.clear();
}

void gSliding_Panel::drop_mesh(const std::string& name, KC_MESH* mesh)
{
    // Only a picture made from a resource name holds a use of its texture;
    // one made from a texture at hand leaves that to whoever gave it.
    if (texture_uses.erase(name) && mesh && g_repository)
        g_repository->release_texture(mesh->get_texture());
    delete mesh;
}

KC_MESH* gSliding_Panel::add_image(const std::string& name, const char* texture_name, float x, float y, int anchor,
                                   int layer)
{
    // Without a repository the picture gets a null texture. A use is recorded only when a texture
    // came back.
    KS_TEXTURE* texture = g_repository ? g_repository->get_texture(texture_name) : nullptr;
    KC_MESH* mesh = add_image_texture(name, texture, x, y, anchor, layer);
    // The use is recorded only after add_image_texture, which drops any earlier picture under the
    // name and erases its entry. Recording it first would let that drop give back the new texture.
    if (texture)
        texture_uses.insert(name);
    return mesh;
}

void gSliding_Panel::remove_image(const std::string& name)
{
    auto found = images.find(name);
    if (found != images.end()) {
        drop_mesh(name, found->second);
        images.erase(found);
    }
    // The layer and home entries are erased even when no picture had the name.
    image_layers.erase(name);
    home_positions.erase(name);
}

KC_MESH* gSliding_Panel::add_image_texture(const std::string& name, KS_TEXTURE* texture, float x, float y, int anchor,
                                           int layer)
{
    auto* mesh = new KC_MESH(texture, nullptr);
    mesh->set_anchor(anchor, 0.0f, 0.0f);
    mesh->set_position(x, y, 0.0f);
    auto found = images.find(name);
    // An earlier picture under the name is deleted, with its texture use, before the new mesh
    // takes the name.
    if (found != images.end())
        drop_mesh(name, found->second);
    images[name] = mesh;
    image_layers[name] = layer;
    // top_layer only grows: removing the top picture leaves it as it is, and draw then loops over
    // empty layers.
    if (layer > top_layer)
        top_layer = layer;
    home_positions[name] = KS_VECTOR2(x, y);
    return mesh;
}

KC_MESH* gSliding_Panel::image(const std::string& name) const
{
    auto found = images.find(name);
    return found == images.end() ? nullptr : found->second;
}

void gSliding_Panel::place(float dy)
{
    root->set_position(0.0f, dy, 0.0f);
    for (auto& [name, mesh] : images) {
        const KS_VECTOR2& home = home_positions[name];
        mesh->set_position(home.x, home.y + dy, 0.0f);
    }
}

void gSliding_Panel::update(bool update_controls)
{
    if (state == PANEL_SLIDING_IN || state == PANEL_SLIDING_OUT) {
        // At 2 per second a slide lasts 0.5 s. Progress is capped at 1, so the last frame lands
        // exactly on the end.
        slide_progress += 2.0 * double(g_frame_time);
        if (slide_progress > 1.0)
            slide_progress = 1.0;
        double distance = double(slide_distance);
        double dy = slide_progress * distance;
        // Sliding in, dy runs from -distance up to 0; sliding out, it runs from 0 to +distance.
        // With a distance of 1024 and progress 0.25, sliding in gives -768 and sliding out gives
        // 256.
        if (state == PANEL_SLIDING_IN)
            dy -= distance;
        place(float(dy));
        // The exact comparison with 1.0 works because progress was capped just above.
        if (slide_progress == 1.0)
            state = state == PANEL_SLIDING_IN ? PANEL_SHOWN : PANEL_HIDDEN;
    }
    if (update_controls)
        root->update();
}

void gSliding_Panel::draw()
{
    if (state == PANEL_HIDDEN)
        return;
    // For each layer from 0 to top_layer every picture is checked, and a name with no recorded
    // layer counts as layer 0. Within a layer, the map's name order decides what is drawn first.
    for (int layer = 0; layer <= top_layer; ++layer) {
        for (auto& [name, mesh] : images) {
            auto found = image_layers.find(name);
            int own = found == image_layers.end() ? 0 : found->second;
            if (own == layer)
                mesh->draw();
        }
    }
    root->draw();
}

void gSliding_Panel::start_slide_in()
{
    if (state != PANEL_HIDDEN)
        return;
    slide_progress = 0.0;
    // Everything is placed a full distance up at once, so drawing starts above the home position.
    place(-float(slide_distance));
    state = PANEL_SLIDING_IN;
}

void gSliding_Panel::start_slide_out()
{
    // A slide may start only from PANEL_SHOWN, so a slide in that is still running cannot be
    // turned round.
    if (state != PANEL_SHOWN)
        return;
    slide_progress = 0.0;
    state = PANEL_SLIDING_OUT;
}

void gSliding_Panel::set_state(int value)
{
    state = value;
    // Only the control tree is reset; the pictures stay where the last place put them.
    if (value == PANEL_SHOWN)
        root->set_position(0.0f, 0.0f, 0.0f);
}

// Neither the control tree nor the pictures move, and the slide progress is left as it was.
void gSliding_Panel::set_visible(bool visible) { state = visible ? PANEL_SHOWN : PANEL_HIDDEN; }

}  // namespace game
