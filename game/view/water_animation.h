// The water strip: an animated band of water drawn along the bottom edge of
// the field in eight copies side by side. Owned and driven by the field
// controller (built with the level, ticked with the level clock, placed and
// drawn after the field view). Depends on the game elements atlas and the
// configuration value "waterAnimationFrameTime"; knows nothing of the pipes.
#pragma once

#include <map>

namespace KIX {
class KC_MESH;
}

namespace game {

class gWater_Animation
{
public:
    static constexpr int FRAME_COUNT = 15;
    static constexpr int COPIES = 8;
    static constexpr float COPY_PITCH = 172.0f;

    gWater_Animation() = default;
    ~gWater_Animation();
    gWater_Animation(const gWater_Animation&) = delete;
    gWater_Animation& operator=(const gWater_Animation&) = delete;

    // Cuts the 15 frames from the atlas and reads the frame time; shows frame 1.
    void build();
    // Advances one frame when the scheduled switch is due (now in ms).
    void update(int now);
    // Back to frame 1; the next update only schedules the following switch.
    void reset();
    // Draws the current frame eight times, 172 pixels apart.
    void draw();

    std::map<int, KIX::KC_MESH*> frames;  // 1..15, owned
    float frame_time = 0.0f;              // seconds a frame shows
    int current_frame = 1;
    int next_switch = 0;  // ms; 0 while no switch is scheduled
    float pos_x = 0.0f;   // top-left of the first copy
    float pos_y = 0.0f;   // top edge, written by the field before every draw

private:
    void free_frames();
};

}  // namespace game
