// gWindowManager: owns the windows made from one or more window lists,
// opens and closes them by name, keeps the open ones ordered by layer
// (highest first), updates, draws and routes input to them front to back,
// and lets a modal window shut the windows behind it off from input.
// The manager turns each window description into a window through its
// factory, a plain function the owner hands in: the framework's own knows
// only the framework windows; the game hands its factory, which knows its
// screens as well.
// Depends on G_WINDOW and the resource repository. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace KIX_GF {

class G_WINDOW;

// Makes a window from one loaded window description, or returns null. The
// document is released right after the call, so a window keeps nothing
// that points into it.
using G_WINDOW_FACTORY = G_WINDOW* (*)(pugi::xml_document* description);

// The framework's factory: by the root's _type (exact text) G_WINDOW_CONFIRM,
// G_WINDOW_EDITBOX or G_WINDOW_SIMPLE; null for anything else or without
// _type or _name.
G_WINDOW* create_framework_window(pugi::xml_document* description);

class gWindowManager
{
public:
    explicit gWindowManager(G_WINDOW_FACTORY factory = &create_framework_window);
    ~gWindowManager();

    gWindowManager(const gWindowManager&) = delete;
    gWindowManager& operator=(const gWindowManager&) = delete;

    void set_factory(G_WINDOW_FACTORY value) { factory = value; }
    G_WINDOW_FACTORY get_factory() const { return factory; }

    // False when the list cannot be had; windows of several lists add up.
    // An entry naming a description this call has made already is not made
    // again. An entry whose description cannot be had, or that the factory
    // refuses, makes no window and is listed in unread(); so is an entry
    // without a file, under the list's own name.
    bool load_list(const char* resource_name);
    struct UNREAD
    {
        std::string file;  // the description's resource name
        std::string why;   // said of the file: "does not parse as XML (...)"
        std::string type;  // the _type of a description the factory refused
    };
    const std::vector<UNREAD>& unread() const { return unread_entries; }
    // Takes an already made window, as if a list had named it.
    void add(G_WINDOW* window);
    // Deletes every window, open or not, so that the next list loaded is
    // the only one (a window's resources are unloaded with it); unread()
    // empties.
    void remove_all();
    // Deletes that one window, open or not, its resources unloaded; false
    // when the manager does not hold it.
    bool remove(G_WINDOW* window);
    // Every window and which of them are open, handed over as they stand
    // (loaded or not, open or not), leaving the manager empty; put_back
    // takes them back in the same state, after the windows it holds then.
    struct WINDOW_SET
    {
        std::vector<G_WINDOW*> all;
        std::vector<G_WINDOW*> open;
    };
    WINDOW_SET take_all();
    void put_back(const WINDOW_SET& windows);

    // The first window of that exact name (the first loaded wins).
    G_WINDOW* find(const std::string& name) const;
    G_WINDOW* find_open(const std::string& name) const;
    bool is_open(const std::string& name) const { return find_open(name) != nullptr; }

    // Opens a window that is not open (loading its resources first), puts
    // it in front of its layer and returns it; an open window is returned
    // as it is. A window reopened during its close is held once.
    G_WINDOW* open(const std::string& name);
    // The window stays in the open list until its close has finished.
    G_WINDOW* close(const std::string& name);
    void close_all();

    void update();
    void draw();
    // Input goes to the windows of the open list, those still closing too.
    void on_mouse_move();
    void on_key_down(int code);
    void on_key_up(int code);

    // The modality pass: windows up to and including the first modal one
    // (front to back) take input, the ones behind it do not.
    void update_input();
    void sort_by_layer();
    void switch_screen_width(int old_width);
    void refresh_all();
    G_WINDOW* load_window(const std::string& name);
    G_WINDOW* unload_window(const std::string& name);
    // Unloads every loaded window, then collects the repository's garbage;
    // returns how many resources that freed.
    int unload_all();

    const std::vector<G_WINDOW*>& open_windows() const { return open_list; }
    const std::vector<G_WINDOW*>& all_windows() const { return all; }

private:
    // Calls `serve` on open windows front to back until one reacts or a
    // modal window has been served.
    template <class SERVE>
    void route(SERVE serve);
    void remove_from_open(G_WINDOW* window);

    std::vector<G_WINDOW*> open_list;  // front first; not owned
    std::vector<G_WINDOW*> all;        // list order; owned
    std::vector<UNREAD> unread_entries;
    G_WINDOW_FACTORY factory;
};

// The global window manager, made on first use with the factory registered
// by set_global_window_factory, else with the framework's own. The game
// registers its factory from a static initialiser, before anything can ask.
gWindowManager* fGetWindows();
// Also hands the factory to the global manager when it already exists.
void set_global_window_factory(G_WINDOW_FACTORY factory);

}  // namespace KIX_GF
