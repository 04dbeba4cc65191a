// field-sim LEVEL_FILE SCRIPT_FILE [LEVEL_NUMBER]: plays a level file through
// the game's own field rules without a window. The level is read with the
// game's reader and prepared as the level scene prepares it (special pipes
// become empty target cells; obstacles keep their angles). The script holds
// one command a line ('#' starts a comment):
//
//   place TYPE ANGLE X Y   a pipe with part 0 in cell (X, Y), angle in degrees
//   complete X Y           the open connection at (X, Y) completed with the
//                          one-cell pipe that fits it (the completion bonus)
//   destroy X Y            what the cell holds, as the destruction bonus does
//   water STEPS [SECONDS]  starts the water if it does not run, then STEPS
//                          field updates of SECONDS each (default 0.05)
//
// After loading and after every command it prints the open connections,
// whether the level is complete, and the water: the cells of the flood list
// with their fill. The moves are the lines of the level solutions, read by
// the same reader (gLevel_Solution). Exit status 0 when every command was understood, 1 when a
// line was not (it is reported and skipped), 2 when a file cannot be read.
// Uses the game's level description and gField; reads no resources.
#include "engine/core/frame_time.h"
#include "game/model/game_globals.h"
#include "game/model/level_description.h"
#include "game/model/pipe_rules.h"
#include "game/play/field.h"
#include "game/play/level_solution.h"
#include "tools/common/text_file.h"

#include <pugixml.hpp>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

void print_state(game::gField& field)
{
    std::string open;
    for (const auto& [key, record] : field.open_connections())
        open += " (" + std::to_string(record.x) + "," + std::to_string(record.y) + ")";
    std::printf("  open:%s\n", open.empty() ? " none" : open.c_str());
    std::printf("  complete: %s\n", field.is_complete() ? "yes" : "no");
    game::gLevel_Data& level = *field.level_data();
    game::gPipe_Network& network = *field.pipe_network();
    int wet = 0;
    int full = 0;
    std::string cells;
    for (int k = 1; k <= network.flood_count(); ++k) {
        const game::gFlood_Entry& entry = network.flood_entry(k);
        const game::gLevel_Cell* cell = level.cell(entry.x, entry.y);
        if (!cell)
            continue;
        const bool isWet = cell->inflowSide != -1;
        const bool isFull = isWet && cell->fill == static_cast<float>(game::pipe_fill_limit(cell->pipeType));
        wet += isWet ? 1 : 0;
        full += isFull ? 1 : 0;
        char text[64];
        if (isWet)
            std::snprintf(text, sizeof text, " (%d,%d)=%g", entry.x, entry.y, cell->fill < 0.0f ? 0.0 : cell->fill);
        else
            std::snprintf(text, sizeof text, " (%d,%d)=dry", entry.x, entry.y);
        cells += text;
    }
    if (!field.water_running()) {
        std::printf("  water: not running\n");
        return;
    }
    std::printf("  water: %d cells, %d wet, %d full%s\n", network.flood_count(), wet, full,
                field.network_full() ? ", no further" : "");
    std::printf("  fill:%s\n", cells.empty() ? " none" : cells.c_str());
}

// Whole numbers only, with nothing after them.
bool read_ints(std::istringstream& words, std::vector<int>& out, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        long value = 0;
        if (!(words >> value) || value < -1000000 || value > 1000000)
            return false;
        out.push_back(static_cast<int>(value));
    }
    return true;
}

// One move of the level solutions' form, with what the field made of it.
void play_move(game::gField& field, const game::gSolution_Move& move, int& money)
{
    const std::string head = game::gLevel_Solution::move_text(move) + ": ";
    if (move.kind == game::MOVE_DESTROY) {
        const int result = field.destroy_cell(move.x, move.y, false);
        std::printf("%s%s\n", head.c_str(),
                    result == 1 ? "obstacle removed" : (result == 2 ? "pipe cell" : "nothing there"));
        return;
    }
    if (move.kind == game::MOVE_COMPLETE) {
        const std::string failure = game::gLevel_Solution::play(field, move);
        std::printf("%s%s\n", head.c_str(), failure.empty() ? "completed" : failure.c_str());
        return;
    }
    const game::gPiece_Shape piece{move.type, move.angle};
    const int paidBefore = money;  // the field's money hook may pay as well
    std::printf("%s", head.c_str());
    if (!field.can_place_at(piece, move.x, move.y)) {
        std::printf("does not fit\n");
        return;
    }
    if (!field.place_at(piece, move.x, move.y)) {
        std::printf("taken back\n");
        return;
    }
    money += field.take_target_money_at(piece, move.x, move.y);
    const int equipment = field.check_equipment();
    std::printf("placed");
    if (money != paidBefore)
        std::printf(", money %d", money - paidBefore);
    if (equipment)
        std::printf(", equipment %d connected", equipment);
    std::printf("\n");
}

// "water STEPS [SECONDS]" after its verb; false when the numbers are not
// understood (nothing runs then).
bool run_water(std::istringstream& words, game::gField& field)
{
    std::vector<int> v;
    std::string rest;
    if (!read_ints(words, v, 1) || v[0] < 0 || v[0] > 100000)
        return false;
    float seconds = 0.05f;
    if (words >> seconds) {
        if (!(seconds > 0.0f && seconds <= 10.0f) || (words >> rest))
            return false;
    }
    if (!field.water_running())
        field.start_water();
    KIX::g_frame_time = seconds;
    for (int i = 0; i < v[0]; ++i)
        field.update(0);
    std::printf("water %d: %s\n", v[0], field.water_running() ? "running" : "no starting pipe");
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: field-sim LEVEL_FILE SCRIPT_FILE [LEVEL_NUMBER]\n");
        return 2;
    }
    int number = 1;
    if (argc == 4) {
        char* end = nullptr;
        const long n = std::strtol(argv[3], &end, 10);
        if (!end || *end != '\0' || n < 1 || n > 100000) {
            std::fprintf(stderr, "field-sim: the level number must be a whole number from 1\n");
            return 2;
        }
        number = static_cast<int>(n);
    }
    std::string levelText;
    std::string script;
    if (!tools::read_text_file(argv[1], levelText)) {
        std::fprintf(stderr, "field-sim: cannot read the level file %s\n", argv[1]);
        return 2;
    }
    if (!tools::read_text_file(argv[2], script)) {
        std::fprintf(stderr, "field-sim: cannot read the script %s\n", argv[2]);
        return 2;
    }
    pugi::xml_document document;
    game::gLevel_Description description;
    if (!document.load_buffer(levelText.data(), levelText.size()) ||
        !description.read(number, document.child("level"))) {
        std::fprintf(stderr, "field-sim: %s is no usable level\n", argv[1]);
        return 2;
    }
    for (const std::string& note : description.problems())
        std::printf("level note: %s\n", note.c_str());
    description.clear_special_pipes();

    game::g_current_level = number;
    game::gField field;
    int money = 0;
    game::gField_Hooks hooks;
    hooks.collect_money = [&money](int amount) { money += amount; };
    field.set_hooks(hooks);
    field.init(description.data());
    std::printf("level %d: %d x %d, start (%d,%d), final (%d,%d)\n", number, description.data().fieldWidth,
                description.data().fieldHeight, field.start_cell().first, field.start_cell().second,
                field.final_cell().first, field.final_cell().second);
    print_state(field);

    int status = 0;
    std::istringstream lines(script);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string command;
        if (!(words >> command))
            continue;
        game::gSolution_Move move;
        const bool understood =
            command == "water" ? run_water(words, field) : game::gLevel_Solution::parse_move(line, move);
        if (understood && command != "water")
            play_move(field, move, money);
        if (!understood) {
            std::printf("line %d: not understood: %s\n", lineNumber, line.c_str());
            status = 1;
            continue;
        }
        print_state(field);
    }
    std::printf("money collected: %d\n", money);
    return status;
}
