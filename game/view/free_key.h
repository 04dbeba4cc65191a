// The key rule of the effect and popup managers: the smallest integer from 1
// that an ordered map does not use yet, so keys of finished entries are
// taken again. Header only; depends on nothing.
#pragma once

namespace game {

template <class MAP>
int smallest_free_key(const MAP& map)
{
    int key = 1;
    for (const auto& entry : map) {
        if (entry.first != key)
            break;
        ++key;
    }
    return key;
}

}  // namespace game
