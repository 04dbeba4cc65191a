// KC_LOADER: the base of a loading job with a progress report. It holds a
// worker function, the list of items to load (read from XML), and a progress
// value 0..100 that the worker writes and the screen reads under the
// loader's own lock; the worker may run on a thread of its own.
// Depends on the platform threads and locks and on pugixml. It loads nothing
// itself (the default worker only walks the list and reports), and a derived
// class supplies the drawing and per-frame update of its loading screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/platform/lock.h"
#include "engine/platform/thread.h"

namespace KIX {

struct KS_LOADER_ITEM
{
    std::string path;
    int type = 5;
};

class KC_LOADER;
using KIX_LOADER_WORKER = int (*)(KC_LOADER* loader);

// Walks the items front to back, reporting progress under the lock after
// each (the last gives 100) and freeing them. -1 for a null loader, 1 else.
int loader_default_worker(KC_LOADER* loader);

class KC_LOADER
{
public:
    explicit KC_LOADER(KIX_LOADER_WORKER worker);
    // The default worker over the items of `node`.
    explicit KC_LOADER(pugi::xml_node node);
    // Waits for a started worker to return: it works on this object.
    virtual ~KC_LOADER();
    KC_LOADER(const KC_LOADER&) = delete;
    KC_LOADER& operator=(const KC_LOADER&) = delete;

    // Runs the worker on a new thread. Does nothing while an earlier start is
    // still running (two workers would share the items).
    virtual void start();
    virtual void draw() = 0;
    virtual void update() = 0;

    // One item per child element, whatever its name: "TYPE" gives the type
    // code, "PATH" the path (empty when missing).
    void load_items(pugi::xml_node node);

    int get_progress();
    void set_progress(int value) { progress = value; }
    int progress_unlocked() const { return progress; }
    // 0 before start, THREAD_STILL_ACTIVE while running, then the worker's result.
    int exit_code() const;

    // I 0, S 1, M 2, V 3, X 4 (case-sensitive); anything else, empty or null 5.
    static int type_code(const char* text);
    // done / total x 100 truncated, and 0 for an empty total.
    static int progress_of(int done, int total);

    KS_LOCK lock;
    int progress = 0;
    int count = 0;
    std::vector<std::unique_ptr<KS_LOADER_ITEM>> items;
    KIX_LOADER_WORKER worker = nullptr;
    KS_THREAD* thread = nullptr;
};

}  // namespace KIX
