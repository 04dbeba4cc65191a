// The notice that progress will not be saved.
#include "game/screens/save_notice.h"

#include "engine/core/string_utils.h"
#include "framework/window_manager.h"
#include "game/screens/window_confirm_ex.h"

#include <algorithm>

namespace game {

std::wstring wrap_notice_text(const std::wstring& text, size_t width)
{
    std::wstring out;
    size_t line = 0;  // characters on the current line
    size_t at = 0;
    // Runs of blanks are skipped here, so the output never starts with a blank and never holds two
    // blanks in a row.
    while (at < text.size()) {
        if (text[at] == L' ') {
            ++at;
            continue;
        }
        size_t end = text.find(L' ', at);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring word = text.substr(at, end - at);
        at = end;
        while (!word.empty()) {
            // A word joins the current line after one blank when it fits. With width 10 and 4
            // characters on the line, a 5-letter word fits (4+1+5=10), but a 6-letter word goes to
            // a new line.
            if (line > 0 && line + 1 + word.size() <= width) {
                out += L' ';
                ++line;
            } else if (line > 0) {
                out += L'\n';
                line = 0;
            }
            // A width of 0 puts each whole word on its own line. Otherwise a word longer than the
            // width is cut into width-sized pieces, each piece after a line break.
            const size_t take = width > 0 ? std::min(word.size(), width) : word.size();
            out += word.substr(0, take);
            line += take;
            word.erase(0, take);
        }
    }
    return out;
}

bool open_save_notice(KIX_GF::gWindowManager& windows, const std::string& problem)
{
    if (problem.empty())
        return false;
    // The window is looked up before it is opened, so when it is missing or of another class
    // nothing is opened and false comes back.
    auto* notice = dynamic_cast<SG_WINDOW_CONFIRM_EX*>(windows.find(SAVE_NOTICE_WINDOW));
    if (!notice)
        return false;
    // Opening loads the text's template, which the reason then fills.
    windows.open(SAVE_NOTICE_WINDOW);
    // The reason arrives as UTF-8 and is widened before it is wrapped.
    notice->set_name(wrap_notice_text(KIX::utf8_to_wide(problem.c_str()), SAVE_NOTICE_LINE));
    return true;
}

}  // namespace game
