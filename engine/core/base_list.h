// KC_BASE_LIST: an owning list of KC_BASE objects kept in descending priority.
// A tick pass runs front to back, deletes objects that answer RC_FINISHED,
// stops on RC_STOP and sorts at its end when it met disorder; a draw pass runs
// back to front (highest priority drawn last, on top). Message handlers may
// add items to the list that walks them, not remove them. Also the tick and
// message helpers over plain vectors of KC_BASE*. Main thread only.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/base.h"

namespace KIX {

// Filter modes: an item takes part when its level compares with the threshold.
inline constexpr int FILTER_LESS_EQUAL = 2;
inline constexpr int FILTER_EQUAL = 3;
inline constexpr int FILTER_GREATER_EQUAL = 5;
inline constexpr int FILTER_NOT_EQUAL = 6;

class KC_BASE_LIST
{
public:
    KC_BASE_LIST() = default;
    KC_BASE_LIST(const KC_BASE_LIST&) = delete;
    KC_BASE_LIST& operator=(const KC_BASE_LIST&) = delete;
    // Frees the queue only: owners call delete_all first.
    ~KC_BASE_LIST() = default;

    // Appends at the back and takes ownership; the next tick pass repairs the order.
    void add(KC_BASE* item);
    void tick_all();
    void sort_by_priority();
    void delete_all();
    void clear();
    // Sends to every item matching the given name, last name (null: any) and
    // id (0: any); either flag true skips every item. Returns the last result,
    // 0 when no item was messaged.
    int broadcast(int msg, int a = 0, int b = 0, int c = 0, void* data = nullptr, const char* name = nullptr,
                  const char* last_name = nullptr, u32 id = 0, bool flag1 = false, bool flag2 = false);
    // Like broadcast, also deleting items that answer RC_FINISHED and stopping
    // on RC_STOP. Returns the number of items messaged.
    int broadcast_and_collect(int msg, int a = 0, int b = 0, int c = 0, void* data = nullptr,
                              const char* name = nullptr, const char* last_name = nullptr, u32 id = 0,
                              bool flag1 = false, bool flag2 = false);
    void draw_all();
    KC_BASE* find_by_id(u32 id);
    KC_BASE* find_by_name(const char* name);
    // Removes and returns (without deleting) the first match; empty last_name
    // and id 0 match anything. Null when none matches.
    KC_BASE* detach(const char* name, const std::string& last_name, u32 id);
    void delete_by_name_and_id(const char* name, u32 id);
    int count_items();
    // Both filter thresholds back to their constructed value, 1.
    void reset_levels() { tick_threshold = draw_threshold = 1; }

    size_t size() const { return items.size(); }
    const std::deque<KC_BASE*>& get_items() const { return items; }

    KC_BASE* current = nullptr;
    u8 disorder = 0;
    KC_BASE* previous = nullptr;
    u8 tick_threshold = 1;
    int tick_mode = FILTER_GREATER_EQUAL;
    u8 draw_threshold = 1;
    int draw_mode = FILTER_GREATER_EQUAL;
    u8 last_pass = 0;  // 0 after a tick pass began, 1 after a draw pass began

private:
    bool selects(const KC_BASE* item, const char* name, const char* last_name, u32 id, bool flag1, bool flag2) const;
    std::deque<KC_BASE*> items;
};

// MSG_TICK to each item; items answering RC_FINISHED are deleted and erased.
// Returns the number left (0 for a null vector).
int tick_vector(std::vector<KC_BASE*>* items);
// `msg` (other arguments 0) to each item; returns the number of items.
int message_vector(std::vector<KC_BASE*>* items, int msg);
int message_vector_4(std::vector<KC_BASE*>* items);

}  // namespace KIX
