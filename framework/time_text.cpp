// Time texts for countdowns.
#include "framework/time_text.h"

#include <cstdio>

#include "engine/core/held_int.h"
#include "engine/core/string_utils.h"

namespace KIX_GF {

void split_seconds(float seconds, int& hours, int& minutes, int& secs)
{
    // Hours come from the float division; minutes and seconds come from the whole seconds modulo
    // 3600. E.g. 3725 s gives 1 hour with a rest of 125, which is 2 minutes and 5 seconds.
    hours = KIX::held_int(seconds / 3600.0f);
    const int rest = KIX::held_int(seconds) % 3600;
    minutes = rest / 60;
    secs = rest % 60;
}

std::wstring time_text(float seconds)
{
    int h = 0, m = 0, s = 0;
    split_seconds(seconds, h, m, s);
    char text[64];
    // A width of 2 with zero padding gives at least two digits; hours above 99 print more.
    if (h != 0)
        std::snprintf(text, sizeof text, "%0*i:%0*i:%0*i", 2, h, 2, m, 2, s);
    else
        std::snprintf(text, sizeof text, "%0*i:%0*i", 2, m, 2, s);
    return KIX::utf8_to_wide(text);
}

}  // namespace KIX_GF
