// Countdown texts: seconds split into hours, minutes and seconds, and the
// "hh:mm:ss" / "mm:ss" text of a time. Depends on the core's UTF-8 to wide
// conversion. Does no rounding: parts of a second are dropped.
#pragma once

#include <string>

namespace KIX_GF {

// Whole hours, then minutes and seconds of the rest (towards zero, with the
// sign of the time).
void split_seconds(float seconds, int& hours, int& minutes, int& secs);
// "01:02:05" when there are hours, else "02:05".
std::wstring time_text(float seconds);

}  // namespace KIX_GF
