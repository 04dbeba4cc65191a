// The level scene's three window factories: each builds only the window
// types of its own container, which the game's window factory does not
// know, so a HUD list can never bring a menu window into the level nor a
// menu list a HUD window; the tutorial panel only while the tutorial runs.
// Labels are translated as the game's factory does.
// Depends on the HUD window classes and the tutorial flag.
#pragma once

namespace pugi {
class xml_document;
}

namespace KIX_GF {
class G_WINDOW;
}

namespace game {

// "xml/Game HUDwindows.xml": pause, bonus buttons, money, water gauge and
// inscription, trophy pop-up, tutorial panel.
KIX_GF::G_WINDOW* create_hud_window(pugi::xml_document* description);
// "xml/Game HUDwindows_press_tape.xml": bottom panel, tape and press.
KIX_GF::G_WINDOW* create_bottom_window(pugi::xml_document* description);
// "xml/Game CloseUpWindows.xml": the close-up picture.
KIX_GF::G_WINDOW* create_close_up_window(pugi::xml_document* description);

}  // namespace game
