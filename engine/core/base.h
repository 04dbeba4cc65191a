// KC_BASE: the base of every engine object driven by messages (behaviours,
// paged grid items). It answers one virtual operation, message, with an int;
// KC_BASE_LIST walks, orders and deletes such objects. Depends on
// result_codes.h for the message and result numbers.
#pragma once

#include <memory>
#include <string>

#include "engine/core/result_codes.h"
#include "engine/core/types.h"

namespace KIX {

// A four-character code as one 32-bit value, the first character in the low byte.
constexpr u32 fourcc(const char (&code)[5])
{
    return static_cast<u32>(static_cast<u8>(code[0])) | (static_cast<u32>(static_cast<u8>(code[1])) << 8) |
           (static_cast<u32>(static_cast<u8>(code[2])) << 16) | (static_cast<u32>(static_cast<u8>(code[3])) << 24);
}

class KC_BASE
{
public:
    KC_BASE() = default;
    KC_BASE(const KC_BASE&) = delete;
    KC_BASE& operator=(const KC_BASE&) = delete;
    virtual ~KC_BASE() = default;

    virtual int message(int msg, int a, int b, int c, void* data) = 0;

    std::string name = "nonamed";  // behaviours store their type name here
    std::string last_name = "nolastname";
    std::unique_ptr<unsigned char[]> owned;  // a buffer the object owns
    u32 word_a = 0;
    u32 word_b = 0;
    u32 id = fourcc("noid");
    u32 word_c = 0;
    float priority = 0.0f;  // list order: higher first
    int detach_mark = 0;
    u8 tick_level = 1;
    u8 draw_level = 1;
};

}  // namespace KIX
