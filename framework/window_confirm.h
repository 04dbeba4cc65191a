// G_WINDOW_CONFIRM: a yes/no question. A click of control 3 (yes) or 4 (no)
// plays the click sound, reports the answer to the answer function, closes
// the window and plays the window sound; other clicks are ignored.
// Depends on G_WINDOW and the sound library. Knows nothing of what is asked.
#pragma once

#include "framework/window.h"

namespace KIX_GF {

class G_WINDOW_CONFIRM : public G_WINDOW
{
public:
    using ANSWER = void (*)(void* context, int yes);

    explicit G_WINDOW_CONFIRM(pugi::xml_node description) : G_WINDOW(description) {}

    void set_callback(ANSWER function, void* context_)
    {
        answer = function;
        context = context_;
    }
    void on_click(int id) override;

    void* context = nullptr;
    ANSWER answer = nullptr;
};

}  // namespace KIX_GF
