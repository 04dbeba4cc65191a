// Internal helper of the value types' text readers: the single-blank split
// with a minimum item count. Not part of the public engine interface.
#pragma once

#include <string>
#include <vector>

#include "engine/core/string_utils.h"

namespace KIX {

// The items of `text` split on single blanks, or an empty list when there
// are fewer than `needed` (the readers then leave their value unchanged).
inline std::vector<std::string> text_fields(const char* text, size_t needed)
{
    std::vector<std::string> items;
    if (text)
        string_split_into(text, ' ', items, true);
    if (items.size() < needed)
        items.clear();
    return items;
}

}  // namespace KIX
