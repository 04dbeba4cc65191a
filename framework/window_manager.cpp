#include "framework/window_manager.h"

#include <algorithm>
#include <unordered_set>

#include <pugixml.hpp>

#include "engine/SERVICE/repository.h"
#include "framework/window.h"
#include "framework/xml_problem.h"

namespace KIX_GF {

gWindowManager::gWindowManager(G_WINDOW_FACTORY factory_) : factory(factory_) {}

gWindowManager::~gWindowManager()
{
    // A window's controls take a use of their textures when it loads;
    // deleting it without unloading would keep those pictures for the
    // rest of the run.
    for (G_WINDOW* window : all) {
        if (window->is_loaded())
            window->unload_resources();
        delete window;
    }
}

bool gWindowManager::load_list(const char* resource_name)
{
    if (!KIX::g_repository)
        return false;
    pugi::xml_document* list = KIX::g_repository->get_xml(resource_name);
    if (!list)
        return false;
    // A window is made once per description: a list that names one again
    // and again (a damaged or edited file) would otherwise make a window,
    // and hold its controls, for every line.
    std::unordered_set<std::string> made;
    int number = 0;
    for (pugi::xml_node entry : list->document_element().children()) {
        if (entry.type() != pugi::node_element)
            continue;
        ++number;
        const pugi::xml_attribute file = entry.attribute("file");
        // An entry that names no description stands for a window all the
        // same: its window would never be made.
        if (!file) {
            unread_entries.push_back(
                {resource_name, "has a window entry (number " + std::to_string(number) + ") without its file", ""});
            continue;
        }
        if (!made.insert(file.value()).second)
            continue;
        pugi::xml_document* description = KIX::g_repository->get_xml(file.value());
        if (!description) {
            const std::string why = xml_resource_problem(file.value());
            unread_entries.push_back({file.value(), why.empty() ? "cannot be read" : why, ""});
            continue;
        }
        if (G_WINDOW* window = factory ? factory(description) : nullptr)
            all.push_back(window);
        else
            unread_entries.push_back({file.value(), "is not a window description (its _type or _name)",
                                      description->document_element().attribute("_type").value()});
        KIX::g_repository->release_xml(description);
    }
    KIX::g_repository->release_xml(list);
    return true;
}

void gWindowManager::add(G_WINDOW* window)
{
    if (window)
        all.push_back(window);
}

void gWindowManager::remove_all()
{
    open_list.clear();
    unread_entries.clear();
    std::vector<G_WINDOW*> gone;
    gone.swap(all);
    for (G_WINDOW* window : gone) {
        if (window->is_loaded())
            window->unload_resources();
        delete window;
    }
}

bool gWindowManager::remove(G_WINDOW* window)
{
    const auto found = std::find(all.begin(), all.end(), window);
    if (found == all.end())
        return false;
    all.erase(found);
    remove_from_open(window);
    if (window->is_loaded())
        window->unload_resources();
    delete window;
    return true;
}

gWindowManager::WINDOW_SET gWindowManager::take_all()
{
    WINDOW_SET taken;
    taken.all.swap(all);
    taken.open.swap(open_list);
    return taken;
}

void gWindowManager::put_back(const WINDOW_SET& windows)
{
    all.insert(all.end(), windows.all.begin(), windows.all.end());
    open_list.insert(open_list.end(), windows.open.begin(), windows.open.end());
    sort_by_layer();
    update_input();
}

G_WINDOW* gWindowManager::find(const std::string& name) const
{
    for (G_WINDOW* window : all)
        if (window->get_name() == name)
            return window;
    return nullptr;
}

G_WINDOW* gWindowManager::find_open(const std::string& name) const
{
    for (G_WINDOW* window : open_list)
        if (window->get_name() == name)
            return window;
    return nullptr;
}

G_WINDOW* gWindowManager::open(const std::string& name)
{
    G_WINDOW* window = find(name);
    if (!window || window->is_open())
        return window;
    if (!window->is_loaded())
        window->load_resources();
    // A window still closing is in the list already: it moves to the front
    // instead of standing there twice.
    remove_from_open(window);
    open_list.insert(open_list.begin(), window);
    if (window->is_modal())
        update_input();
    window->open();
    sort_by_layer();
    return window;
}

G_WINDOW* gWindowManager::close(const std::string& name)
{
    G_WINDOW* window = find_open(name);
    if (window)
        window->close();
    return window;
}

void gWindowManager::close_all()
{
    // A window's close hook may open or close others: walk a copy.
    const std::vector<G_WINDOW*> open_now = open_list;
    for (G_WINDOW* window : open_now)
        window->close();
}

void gWindowManager::remove_from_open(G_WINDOW* window)
{
    open_list.erase(std::remove(open_list.begin(), open_list.end(), window), open_list.end());
}

void gWindowManager::update()
{
    // A window's hooks may open others in front of it: walk the windows
    // open when the frame began, so none is updated twice.
    const std::vector<G_WINDOW*> open_now = open_list;
    for (G_WINDOW* window : open_now) {
        const int result = window->update();
        if (result == 0) {
            remove_from_open(window);
            if (window->is_modal())
                update_input();
            return;
        }
        if (result == 1)
            return;
    }
}

void gWindowManager::draw()
{
    for (size_t i = open_list.size(); i-- > 0;)
        open_list[i]->draw();
}

template <class SERVE>
void gWindowManager::route(SERVE serve)
{
    // An event may open or close windows, which reorders the list: walk the
    // windows open when the event came.
    const std::vector<G_WINDOW*> open_now = open_list;
    for (G_WINDOW* window : open_now) {
        // A window on its way out takes part until it leaves the list; one
        // whose click must not act twice ignores clicks once it is closing.
        if (serve(window) != nullptr || window->is_modal())
            return;
    }
}

void gWindowManager::on_mouse_move()
{
    route([](G_WINDOW* w) { return w->on_mouse_move(); });
}

void gWindowManager::on_key_down(int code)
{
    route([code](G_WINDOW* w) { return w->on_key_down(code); });
}

void gWindowManager::on_key_up(int code)
{
    route([code](G_WINDOW* w) { return w->on_key_up(code); });
}

void gWindowManager::update_input()
{
    bool behind_modal = false;
    for (G_WINDOW* window : open_list) {
        if (behind_modal)
            window->disable_input();
        else
            window->enable_input();
        if (window->is_modal())
            behind_modal = true;
    }
}

void gWindowManager::sort_by_layer()
{
    std::stable_sort(open_list.begin(), open_list.end(),
                     [](const G_WINDOW* a, const G_WINDOW* b) { return a->get_layer() > b->get_layer(); });
}

void gWindowManager::switch_screen_width(int old_width)
{
    for (G_WINDOW* window : all)
        window->switch_screen_width(old_width);
}

void gWindowManager::refresh_all()
{
    for (G_WINDOW* window : all)
        window->on_refresh();
}

G_WINDOW* gWindowManager::load_window(const std::string& name)
{
    G_WINDOW* window = find(name);
    if (window)
        window->load_resources();
    return window;
}

G_WINDOW* gWindowManager::unload_window(const std::string& name)
{
    G_WINDOW* window = find(name);
    if (window)
        window->unload_resources();
    return window;
}

int gWindowManager::unload_all()
{
    for (G_WINDOW* window : all)
        if (window->is_loaded())
            window->unload_resources();
    return KIX::g_repository ? KIX::g_repository->collect_garbage() : 0;
}

namespace {

G_WINDOW_FACTORY& global_factory()
{
    static G_WINDOW_FACTORY factory = &create_framework_window;
    return factory;
}

gWindowManager*& global_manager()
{
    static gWindowManager* manager = nullptr;
    return manager;
}

}  // namespace

gWindowManager* fGetWindows()
{
    // Made on first use and kept to the end of the process, like the
    // game's other services.
    static gWindowManager manager(global_factory());
    global_manager() = &manager;
    return &manager;
}

void set_global_window_factory(G_WINDOW_FACTORY factory)
{
    global_factory() = factory;
    if (global_manager())
        global_manager()->set_factory(factory);
}

}  // namespace KIX_GF
