/*
 * Holds copies of two texts and a number, filled through set. Its message handler ends it on the
 * first tick and changes nothing else.
 */
#include "engine/core/bots/chart_boost.h"

namespace KIX {

int KC_BOT_CHART_BOOST::set(const char* a, const char* b, int number_)
{
    text_a = a != nullptr ? a : "";
    text_b = b != nullptr ? b : "";
    number = number_;
    return number;
}

int KC_BOT_CHART_BOOST::message(int msg, int, int, int, void*) { return msg == MSG_TICK ? RC_FINISHED : 0; }

}  // namespace KIX
