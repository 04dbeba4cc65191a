/*
 * Runs tick, draw and message passes over a deque of owned KC_BASE pointers, deleting items that
 * answer RC_FINISHED. tick_all walks front to back, counts in disorder each item whose priority
 * exceeds the one before it and sorts once when a pass ends; draw_all walks back to front. current
 * and previous track the item being handled and the last one kept. The free functions walk plain
 * vectors the same way, without filters or ordering.
 */
#include "engine/core/base_list.h"

#include <algorithm>
#include <cstring>

namespace KIX {

namespace {

// Any other mode, 0 included, lets every item pass.
bool passes(int mode, u8 level, u8 threshold)
{
    switch (mode) {
    case FILTER_LESS_EQUAL:
        return level <= threshold;
    case FILTER_EQUAL:
        return level == threshold;
    case FILTER_GREATER_EQUAL:
        return level >= threshold;
    case FILTER_NOT_EQUAL:
        return level != threshold;
    default:
        return true;
    }
}

int send(KC_BASE* item, int msg) { return item->message(msg, 0, 0, 0, nullptr); }

}  // namespace

void KC_BASE_LIST::add(KC_BASE* item)
{
    if (item)
        items.push_back(item);
}

void KC_BASE_LIST::tick_all()
{
    last_pass = 0;
    if (items.empty())
        return;
    previous = nullptr;
    // The size is re-read every step: handlers may append items, which are
    // ticked in this same pass.
    for (size_t i = 0; i < items.size();) {
        KC_BASE* item = items[i];
        current = item;
        // The first item, and the first after a deletion, is compared with itself and so never
        // adds disorder.
        const KC_BASE* before = previous ? previous : item;
        // Saturate rather than wrap, so 256 disorders cannot cancel the sort.
        if (item->priority > before->priority && disorder < 255)
            ++disorder;
        if (passes(tick_mode, item->tick_level, tick_threshold)) {
            int rc = send(item, MSG_TICK);
            if (rc == RC_FINISHED) {
                delete item;
                // Erasing moves the next item into slot i, so i is not advanced; clearing previous
                // makes that item compare with itself.
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                current = previous = nullptr;
                continue;
            }
            if (rc == RC_STOP)
                return;
        }
        previous = item;
        ++i;
    }
    // Example: priorities 5, 3, 4 raise disorder once, at the 4, and the sort gives 5, 4, 3. An
    // RC_STOP answer returns before this point, so the sort is skipped and disorder carries into
    // the next pass.
    if (disorder != 0)
        sort_by_priority();
    disorder = 0;
}

void KC_BASE_LIST::sort_by_priority()
{
    // std::sort is not stable, so items of equal priority may change their relative order.
    std::sort(items.begin(), items.end(), [](const KC_BASE* a, const KC_BASE* b) { return a->priority > b->priority; });
}

void KC_BASE_LIST::delete_all()
{
    for (KC_BASE* item : items)
        delete item;
    items.clear();
    current = previous = nullptr;
}

// Drops the pointers without deleting the objects, unlike delete_all.
void KC_BASE_LIST::clear()
{
    items.clear();
    current = previous = nullptr;
}

bool KC_BASE_LIST::selects(const KC_BASE* item, const char* name, const char* last_name, u32 id, bool flag1,
                           bool flag2) const
{
    // Either flag set rejects every item, so such a broadcast messages nothing and returns 0.
    if (flag1 || flag2)
        return false;
    if (name && item->name != name)
        return false;
    if (last_name && item->last_name != last_name)
        return false;
    if (id != 0 && item->id != id)
        return false;
    return true;
}

int KC_BASE_LIST::broadcast(int msg, int a, int b, int c, void* data, const char* name, const char* last_name, u32 id,
                            bool flag1, bool flag2)
{
    int result = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        KC_BASE* item = items[i];
        current = item;
        // Each messaged item overwrites result, so only the last answer survives; RC_FINISHED and
        // RC_STOP have no effect in this walk.
        if (selects(item, name, last_name, id, flag1, flag2))
            result = item->message(msg, a, b, c, data);
    }
    return result;
}

int KC_BASE_LIST::broadcast_and_collect(int msg, int a, int b, int c, void* data, const char* name,
                                        const char* last_name, u32 id, bool flag1, bool flag2)
{
    int messaged = 0;
    for (size_t i = 0; i < items.size();) {
        KC_BASE* item = items[i];
        current = item;
        if (selects(item, name, last_name, id, flag1, flag2)) {
            // Counted before its answer, so an item that is then deleted or that stops the walk is
            // still included.
            ++messaged;
            int rc = item->message(msg, a, b, c, data);
            if (rc == RC_FINISHED) {
                delete item;
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                current = previous = nullptr;
                continue;
            }
            if (rc == RC_STOP)
                break;
        }
        ++i;
    }
    return messaged;
}

void KC_BASE_LIST::draw_all()
{
    if (items.empty())
        return;
    last_pass = 1;
    // i starts at the size taken before the walk, so items appended by handlers during a draw pass
    // are not drawn in it.
    for (size_t i = items.size(); i > 0; --i) {
        if (i > items.size())
            continue;  // a handler shrank the list; skip vanished slots
        KC_BASE* item = items[i - 1];
        current = item;
        if (passes(draw_mode, item->draw_level, draw_threshold) && send(item, MSG_DRAW) == RC_STOP)
            return;
    }
}

KC_BASE* KC_BASE_LIST::find_by_id(u32 id)
{
    for (KC_BASE* item : items)
        if (item->id == id)
            return item;
    return nullptr;
}

KC_BASE* KC_BASE_LIST::find_by_name(const char* name)
{
    if (!name)
        return nullptr;
    for (KC_BASE* item : items)
        if (item->name == name)
            return item;
    return nullptr;
}

KC_BASE* KC_BASE_LIST::detach(const char* name, const std::string& last_name, u32 id)
{
    if (!name)
        return nullptr;
    for (auto it = items.begin(); it != items.end(); ++it) {
        KC_BASE* item = *it;
        if (item->name != name)
            continue;
        if (!last_name.empty() && item->last_name != last_name)
            continue;
        if (id != 0 && item->id != id)
            continue;
        items.erase(it);
        if (current == item)
            current = nullptr;
        if (previous == item)
            previous = nullptr;
        // The detached item leaves with detach_mark 0 and no longer belongs to the list.
        item->detach_mark = 0;
        return item;
    }
    return nullptr;
}

void KC_BASE_LIST::delete_by_name_and_id(const char* name, u32 id)
{
    if (!name)
        return;
    for (auto it = items.begin(); it != items.end(); ++it) {
        KC_BASE* item = *it;
        // Unlike detach, id 0 here matches only items whose id is 0, and only the first match is
        // deleted.
        if (item->name == name && item->id == id) {
            items.erase(it);
            if (current == item)
                current = nullptr;
            if (previous == item)
                previous = nullptr;
            delete item;
            return;
        }
    }
}

int KC_BASE_LIST::count_items()
{
    // The loop leaves current at the last item (unchanged when the list is empty) before the count
    // is returned.
    for (KC_BASE* item : items)
        current = item;
    return static_cast<int>(items.size());
}

int tick_vector(std::vector<KC_BASE*>* items)
{
    if (!items)
        return 0;
    for (size_t i = 0; i < items->size();) {
        KC_BASE* item = (*items)[i];
        // Unlike tick_all there is no filter, no RC_STOP and no reordering, and no current or
        // previous is kept.
        if (send(item, MSG_TICK) == RC_FINISHED) {
            delete item;
            items->erase(items->begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    return static_cast<int>(items->size());
}

int message_vector(std::vector<KC_BASE*>* items, int msg)
{
    if (!items)
        return 0;
    for (size_t i = 0; i < items->size(); ++i)
        send((*items)[i], msg);
    return static_cast<int>(items->size());
}

// Sends message number 4, with all other arguments 0, to each item.
int message_vector_4(std::vector<KC_BASE*>* items) { return message_vector(items, 4); }

}  // namespace KIX
