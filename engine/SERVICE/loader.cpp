#include "engine/SERVICE/loader.h"

#include <algorithm>

namespace KIX {

namespace {

// thread_start passes a void pointer; the worker takes the loader.
int run_worker(void* argument)
{
    auto* loader = static_cast<KC_LOADER*>(argument);
    return loader->worker ? loader->worker(loader) : 0;
}

}  // namespace

int loader_default_worker(KC_LOADER* loader)
{
    if (!loader)
        return -1;
    if (loader->items.empty())
        return 1;
    // `count` is what load_items read; items added by hand count as well, so
    // the last item always gives 100 and the division is never by zero.
    const int total = std::max(loader->count, static_cast<int>(loader->items.size()));
    for (int i = 1; !loader->items.empty(); ++i) {
        {
            KC_LOCK_GUARD guard(&loader->lock);
            loader->progress = KC_LOADER::progress_of(i, total);
        }
        loader->items.erase(loader->items.begin());
    }
    return 1;
}

KC_LOADER::KC_LOADER(KIX_LOADER_WORKER worker_function) : worker(worker_function) { lock_init(&lock); }

KC_LOADER::KC_LOADER(pugi::xml_node node) : KC_LOADER(loader_default_worker) { load_items(node); }

KC_LOADER::~KC_LOADER()
{
    thread_free(thread);
    lock_release(&lock);
}

void KC_LOADER::start()
{
    if (thread) {
        if (thread_exit_code(thread) == THREAD_STILL_ACTIVE)
            return;
        thread_free(thread);
    }
    thread = thread_start(run_worker, this);
}

void KC_LOADER::load_items(pugi::xml_node node)
{
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        auto item = std::make_unique<KS_LOADER_ITEM>();
        item->type = type_code(child.attribute("TYPE").value());
        item->path = child.attribute("PATH").value();
        items.push_back(std::move(item));
        ++count;
    }
}

int KC_LOADER::get_progress()
{
    KC_LOCK_GUARD guard(&lock);
    return progress;
}

int KC_LOADER::exit_code() const { return thread ? thread_exit_code(thread) : 0; }

int KC_LOADER::type_code(const char* text)
{
    switch (text ? text[0] : '\0') {
    case 'I':
        return 0;
    case 'S':
        return 1;
    case 'M':
        return 2;
    case 'V':
        return 3;
    case 'X':
        return 4;
    default:
        return 5;
    }
}

int KC_LOADER::progress_of(int done, int total)
{
    if (total <= 0)
        return 0;
    // Whole numbers: a float quotient can land just under the exact value
    // (29 / 100 x 100 gives 28.999...) and truncate one too low.
    return static_cast<int>(static_cast<long long>(done) * 100 / total);
}

}  // namespace KIX
