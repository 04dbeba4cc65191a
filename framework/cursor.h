// gCursor: the game's own mouse cursor, a picture whose upper-left corner
// follows the mouse, drawn after the scene and the windows. Its picture is
// named by a cursor file ("xml gCursor.xml": a root with a child `file`).
// Depends on G_SPRITE, the repository and the input state's mouse position.
// It does not show or hide the system cursor; the display settings do.
#pragma once

#include <memory>
#include <string>

#include "framework/sprite.h"

namespace KIX_GF {

class gCursor
{
public:
    gCursor() = default;
    ~gCursor();
    gCursor(const gCursor&) = delete;
    gCursor& operator=(const gCursor&) = delete;

    // Reads the cursor file and names the picture (nothing is loaded); a
    // second call keeps the sprite and changes its file. False when the
    // file is missing.
    bool load(const std::string& resource_name);
    void load_texture();
    void release_texture();
    void set_enabled(bool enabled) { enabled_ = enabled; }
    bool is_enabled() const { return enabled_; }
    // At the mouse, unturned and unscaled; the sprite's own position, angle
    // and scale are left as they were.
    void draw();

    G_SPRITE* sprite() const { return sprite_.get(); }

private:
    bool enabled_ = true;
    std::unique_ptr<G_SPRITE> sprite_;
};

}  // namespace KIX_GF
