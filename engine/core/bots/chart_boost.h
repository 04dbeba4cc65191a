// KC_BOT_CHART_BOOST: a marker carrying two texts and a number, removed by
// the first tick of its list. Keeps the base defaults of KC_BASE (no type
// name, priority 0). Owns its two texts; changes nothing else.
#pragma once

#include <string>

#include "engine/core/bots/bot_support.h"

namespace KIX {

class KC_BOT_CHART_BOOST : public KC_BASE
{
public:
    // Copies both texts (a null text counts as empty); returns the number.
    int set(const char* a, const char* b, int number);

    // MSG_TICK answers RC_FINISHED; everything else 0.
    int message(int msg, int a, int b, int c, void* data) override;

    std::string text_a;
    std::string text_b;
    int number = 0;
};

}  // namespace KIX
