// G_ANIMATION: a sprite whose texture holds the frames of an animation in a
// grid of cells, stepped at a frame rate once or in a loop, forwards, back
// or back and forth, optionally mirrored. Described by the sprite
// description plus an ANIMATION element (loop, flip, ping_pong, reverese,
// grid, frames, fps). Depends on G_SPRITE and the frame step g_frame_time.
// The owner calls update once a frame and draws it as any sprite; nothing in
// the game makes one.
#pragma once

#include "engine/core/vector2i.h"
#include "framework/sprite.h"

namespace KIX_GF {

class G_ANIMATION : public G_SPRITE
{
public:
    G_ANIMATION();
    explicit G_ANIMATION(const std::string& file);
    explicit G_ANIMATION(pugi::xml_node description);
    // Copies every own field but the start delay, which starts at 0.
    G_ANIMATION(const G_ANIMATION& other);
    // Copies every own field but the start delay, which stays the target's.
    G_ANIMATION& operator=(const G_ANIMATION& other);
    ~G_ANIMATION() override = default;

    // The sprite's texture, then the grid again, so the sprite takes the
    // size of one cell of the real texture.
    void load_texture() override;
    // The sprite description, then the ANIMATION child when there is one.
    void read_xml(pugi::xml_node description) override;

    // Back to one 1 x 1 frame at 1 fps, looping forwards, stopped; wrapping
    // texture addressing.
    void reset();
    // A grid with fewer than one cell across or down is refused.
    void set_grid(const KIX::KS_VECTOR2I& grid);
    // Shows cell index (wrapped into the frames) and clears the progress.
    void set_frame(int index);
    // Starts from the first frame (the last when reverese is false, then
    // stepping backwards) after the delay in seconds.
    void play(float delay);
    // One step of the game loop: 1 when a frame was shown.
    int update();
    void stop() { playing = false; }
    void resume() { playing = true; }
    void set_loop(bool value) { loop = value; }

    bool reverese = true;  // true: forwards from frame 0; false: backwards from the last
    bool ping_pong = false;
    bool loop = true;
    bool flip = false;
    bool playing = false;
    KIX::KS_VECTOR2I grid{1, 1};
    int current = 0;
    int frames = 1;
    int step = 1;
    float fps = 1.0f;
    float accumulator = 0.0f;
    float delay = 0.0f;
    float inv_cols = 1.0f;
    float inv_rows = 1.0f;

private:
    void copy_fields(const G_ANIMATION& other);
    // Reverses the direction and puts current on the frame before the one
    // just shown, so an end frame is not shown twice.
    void turn();
};

}  // namespace KIX_GF
