// The web address the game opens when it ends: read from "../play.url"
// beside the data folder and handed to the desktop's opener as one argument.
// Only an http or https address is ever opened; the file never names a
// program to run, and nothing of it passes through a shell.
//
// Depends on the engine's shell_open (xdg-open by posix_spawnp). Reads at
// most a small file; anything else in it is ignored.
#pragma once

#include <string>

namespace game {

// True for "http://" or "https://" (scheme in any case) followed by a host
// and no blank, control character or byte above 0x7E, at most 2048 bytes.
bool is_web_address(const std::string& text);

// The address in the text of a .url file: the value of a "URL=" line (as
// written by the desktop's shortcut files), else the first line that is not
// a section header; "" unless it is a web address.
std::string play_url_from_text(const std::string& text);

// The address of the file at path, or "" (missing, too large, not a web
// address).
std::string play_url_read(const std::string& path);

// Opens the address of "../play.url" when there is one; true when the
// opener was started.
bool open_play_url();

}  // namespace game
