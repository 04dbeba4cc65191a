// The one interface through which the application object drives the current
// scene. The level scene is its only implementation; the application tests
// `kind` before it treats a scene as the level scene.
//
// Depends on nothing. Every hook does nothing unless a scene overrides it, so
// a scene that only knows how to start and restart can still be driven.
#pragma once

constexpr int SCENE_KIND_LEVEL = 1;

class CScene
{
public:
    virtual ~CScene() = default;

    // The application deletes scenes through this, never with a bare delete,
    // so a scene may free what it owns in its own order first.
    virtual void destroy() { delete this; }

    virtual void update() {}
    virtual void draw() {}
    virtual void init() = 0;
    virtual void restart() = 0;
    virtual void on_hook6() {}
    virtual void on_mouse_move() {}
    virtual void on_hook8() {}
    virtual void on_hook9() {}
    // key: a virtual-key code; 1, 2 and 4 are the left, right and middle buttons.
    virtual void on_key_down(int key) { (void)key; }
    virtual void on_key_up(int key) { (void)key; }
    virtual void on_hook12() {}
    virtual void on_hook13() {}
    // After every start or restart of a level: the scene loads its windows' resources.
    virtual void load_resources() {}
    // Before a restart: the scene releases its windows' resources.
    virtual void release_resources() {}
    // After init or restart: true when the scene would not start what it was
    // asked for (a level that cannot be played); the application then
    // leaves it instead of running it.
    virtual bool refused() const { return false; }

    bool started = false;  // set by the scene at the end of init and restart
    bool paused = false;   // true while the scene is paused
    int kind = 0;          // SCENE_KIND_LEVEL for the level scene
};
