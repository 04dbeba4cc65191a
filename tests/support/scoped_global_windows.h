// Keeps the global window manager's windows as a test found them. A plain
// window standing in for a game window of the same name would otherwise be
// found before the real one by the tests that follow, and a fixture window
// would join their walks over all windows; the other way round, a test of
// plain windows would find and open the game's real ones, loaded from
// another test's data.
//   KEEP:      the windows stay; the ones added since go at restore().
//   SET_ASIDE: the windows are taken out for the test, which starts with
//              none; at restore() the test's go and the others come back,
//              open or not as they were.
// Call restore() in TearDown while the repository the test's windows
// loaded from is still the current one.
#pragma once

#include <algorithm>
#include <vector>

#include "framework/window_manager.h"

namespace kix_test {

class SCOPED_GLOBAL_WINDOWS
{
public:
    enum MODE
    {
        KEEP,
        SET_ASIDE,
    };

    explicit SCOPED_GLOBAL_WINDOWS(MODE mode = KEEP)
    {
        if (mode == SET_ASIDE)
            aside = KIX_GF::fGetWindows()->take_all();
        keep();
    }
    ~SCOPED_GLOBAL_WINDOWS() { restore(); }
    SCOPED_GLOBAL_WINDOWS(const SCOPED_GLOBAL_WINDOWS&) = delete;
    SCOPED_GLOBAL_WINDOWS& operator=(const SCOPED_GLOBAL_WINDOWS&) = delete;

    // Takes the present list as the one to come back to.
    void keep() { kept = KIX_GF::fGetWindows()->all_windows(); }

    // Deletes the windows added since and gives back those set aside; may
    // be called more than once.
    void restore()
    {
        KIX_GF::gWindowManager* windows = KIX_GF::fGetWindows();
        const std::vector<KIX_GF::G_WINDOW*> now = windows->all_windows();
        for (KIX_GF::G_WINDOW* window : now)
            if (std::find(kept.begin(), kept.end(), window) == kept.end())
                windows->remove(window);
        windows->put_back(aside);
        aside = {};
        kept = windows->all_windows();
    }

private:
    std::vector<KIX_GF::G_WINDOW*> kept;
    KIX_GF::gWindowManager::WINDOW_SET aside;
};

}  // namespace kix_test
