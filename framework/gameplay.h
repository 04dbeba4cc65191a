// G_GAMEPLAY: the abstract shape of a game's play session (a level, a
// mini-game) that a framework-based game can drive through one interface:
// lifetime, resources, the frame, input and pausing. Header only; nothing in
// the framework implements or calls it.
#pragma once

namespace KIX_GF {

class G_GAMEPLAY
{
public:
    G_GAMEPLAY() = default;
    virtual ~G_GAMEPLAY() = default;

    virtual bool init() = 0;
    virtual void release() = 0;
    virtual bool load_resources() = 0;
    virtual void release_resources() = 0;
    virtual void restart() = 0;
    virtual void update(int now_ms) = 0;
    virtual void draw() = 0;
    virtual void on_mouse_move(int x, int y) = 0;
    virtual void on_key_down(int code) = 0;
    virtual void on_key_up(int code) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool is_finished() const = 0;
    virtual int result() const = 0;

    bool paused = false;    // between pause and resume
    bool finished = false;  // the session has reached its end
};

}  // namespace KIX_GF
