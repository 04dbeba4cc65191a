// A blocking error message for the user: the platform's simple message box
// with an OK button, or a line on standard error when no display can show
// one (always standard error under the offscreen or dummy video driver).
// The text is shown as it stands, never used as a format.
#pragma once

namespace KIX {

void show_message_box(const char* text, const char* caption);

}  // namespace KIX
