/*
 * Reads at most a small file, picks one line from it, and opens that line only when it passes the
 * web-address test. play_url_read caps the read, play_url_from_text chooses between a "URL=" line
 * and the first plain line, is_web_address checks the scheme, host and bytes, and open_play_url
 * hands the result to shell_open.
 */
#include "game/app/play_url.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/platform/main_window.h"

namespace game {

namespace {

constexpr size_t MAX_ADDRESS = 2048;
constexpr std::streamsize MAX_FILE = 16 * 1024;

// Only the text is lowered, so the prefix must be given in lower case. Text shorter than the
// prefix returns false before it is indexed past its end.
bool starts_with_nocase(const std::string& text, const char* prefix)
{
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= text.size() ||
            std::tolower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(prefix[i]))
            return false;
    }
    return true;
}

std::string trimmed(const std::string& line)
{
    const char* blanks = " \t\r\n";
    const size_t first = line.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    // A non-blank character was found, so find_last_not_of cannot be npos here.
    return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

}  // namespace

bool is_web_address(const std::string& text)
{
    if (text.size() > MAX_ADDRESS)
        return false;
    size_t host = 0;
    if (starts_with_nocase(text, "https://"))
        host = 8;
    else if (starts_with_nocase(text, "http://"))
        host = 7;
    else
        return false;
    if (host >= text.size() || text[host] == '/')
        return false;
    for (unsigned char c : text)
        if (c <= 0x20 || c >= 0x7F)
            return false;
    return true;
}

std::string play_url_from_text(const std::string& text)
{
    std::istringstream lines(text);
    std::string line, first;
    while (std::getline(lines, line)) {
        line = trimmed(line);
        if (starts_with_nocase(line, "url=")) {
            const std::string address = trimmed(line.substr(4));
            // The first "URL=" line decides even when its address is refused; later lines are not
            // consulted.
            return is_web_address(address) ? address : std::string();
        }
        if (first.empty() && !line.empty() && line.front() != '[')
            first = line;
    }
    return is_web_address(first) ? first : std::string();
}

std::string play_url_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    // One byte more than the cap is read: a count of 16385 means the file is larger than 16384
    // bytes, and it is refused rather than cut short.
    std::string text(static_cast<size_t>(MAX_FILE) + 1, '\0');
    in.read(text.data(), MAX_FILE + 1);
    if (in.gcount() > MAX_FILE)
        return {};
    text.resize(static_cast<size_t>(in.gcount()));
    return play_url_from_text(text);
}

bool open_play_url()
{
    const std::string address = play_url_read("../play.url");
    return !address.empty() && KIX::shell_open(address.c_str());
}

}  // namespace game
