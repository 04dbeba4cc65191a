#include "support/level_player.h"

#include "engine/SERVICE/game.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/image.h"
#include "engine/platform/input.h"
#include "engine/platform/sdl_events.h"
#include "game/model/level_phases.h"
#include "game/model/pipe_rules.h"
#include "game/model/player_flumo.h"
#include "game/model/players.h"
#include "game/play/field.h"
#include "game/play/pipe_piece.h"
#include "game/play/press.h"
#include "game/play/scene_level.h"
#include "game/play/tape.h"
#include "game/screens/hud_button_destruction.h"
#include "game/screens/hud_button_pause.h"
#include "game/screens/hud_panel_tape.h"

#include <fstream>
#include <map>
#include <sstream>

namespace kix_test {

namespace {

using game::gSolution_Move;

constexpr int WAIT_LIMIT = 240;       // frames an answer of the scene may take
constexpr int FIELD_BOTTOM = 640;     // clicks below this reach the bottom panel
constexpr int FULL_BELT = 9;          // pieces on the belt that leave no room to wait
constexpr int ATTEMPTS_PER_MOVE = 4;  // refused placements before the run gives up
constexpr int CALL_INTERVAL = 20;     // frames between two presses of the call button

int screen_width() { return KIX::g_game ? KIX::g_game->resolution.x : 1024; }

std::pair<int, int> centre_of(const game::gField& field, int x, int y)
{
    const auto c = field.cell_centre(x, y);
    return {static_cast<int>(c.first), static_cast<int>(c.second)};
}

}  // namespace

gPlayer_Input posted_input()
{
    gPlayer_Input in;
    in.move = [](int x, int y) { KIX::platform_post_mouse_move(x, y); };
    in.button = [](int button, bool down, int x, int y) { KIX::platform_post_mouse_button(button, down, x, y); };
    return in;
}

game::gLevel_Solution load_solution(const std::string& path, std::string* error)
{
    game::gLevel_Solution solution;
    std::ifstream file(path);
    if (!file) {
        if (error)
            *error = "cannot read " + path;
        return solution;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!solution.parse(text.str(), error))
        solution.moves.clear();
    return solution;
}

gLevel_Player::gLevel_Player(game::gLevel_Solution solution, gPlayer_Input input)
    : plan(std::move(solution)), played(plan.moves.size(), false), in(std::move(input))
{}

int gLevel_Player::remaining() const
{
    int n = 0;
    for (bool p : played)
        n += p ? 0 : 1;
    return n;
}

void gLevel_Player::click(int x, int y, int button)
{
    in.move(x, y);
    in.button(button, true, x, y);
    in.button(button, false, x, y);
}

bool gLevel_Player::on_screen(float x, float y) const
{
    return x >= 10.0f && x < static_cast<float>(screen_width() - 10) && y >= 10.0f &&
           y < static_cast<float>(FIELD_BOTTOM);
}

void gLevel_Player::step(game::CScene_Level& scene)
{
    ++frames;
    game::gField* field = scene.get_field();
    if (!failure.empty() || !field)
        return;
    // The outcome of the last action is read even when it ended the level.
    if (wait == Wait::PLACED || wait == Wait::COMPLETED || wait == Wait::DESTROYED) {
        ++waited;
        after_wait(scene);
        return;
    }
    if (scene.phase != game::SCENE_PHASE_PLAYING || scene.paused || done())
        return;
    if (before_action && before_action(scene))
        return;
    if (wait != Wait::NONE) {
        if (++waited > WAIT_LIMIT) {
            failure = "the scene never answered an action (wait " + std::to_string(static_cast<int>(wait)) + ", move " +
                      std::to_string(target + 1) + ")";
            return;
        }
        after_wait(scene);
        return;
    }
    waited = 0;
    if (scene.dragging && scene.held_pipe()) {
        adopt_held(scene);
        return;
    }
    if (try_bonus_move(scene) || try_take_piece(scene) || try_press(scene))
        return;
    call_next_piece(scene);
}

// A piece came into the hand unasked (a click meant for the call button
// took it): it serves the first placement that wants it, else the press.
void gLevel_Player::adopt_held(game::CScene_Level& scene)
{
    const int type = scene.held_pipe()->type();
    target = -1;
    for (size_t i = 0; i < plan.moves.size(); ++i)
        if (!played[i] && plan.moves[i].kind == game::MOVE_PLACE && plan.moves[i].type == type &&
            scene.get_field()->can_place_at({type, plan.moves[i].angle}, plan.moves[i].x, plan.moves[i].y)) {
            target = static_cast<int>(i);
            break;
        }
    wait = Wait::HELD;
    waited = 0;
}

// Nothing to do until the next piece: the tape panel's call button brings
// it at once (the strip at the right end of the panel's first picture).
void gLevel_Player::call_next_piece(game::CScene_Level& scene)
{
    if (frames - last_call < CALL_INTERVAL || !scene.get_tape() || scene.get_tape()->piece_count() >= FULL_BELT)
        return;
    auto* panel = dynamic_cast<game::HUD_PANEL_TAPE*>(scene.bottom().find("HUD_TAPE"));
    if (!panel || !panel->get_gui())
        return;
    auto* button = dynamic_cast<KIX::KC_GUI_IMAGE*>(panel->get_gui()->find_by_id(1));
    if (!button || !button->transform)
        return;
    const KIX::KS_VECTOR3 at = button->transform->world().pos;
    const float left = at.x + button->get_width() / 2 - 22 - 25;
    last_call = frames;
    ++calls;
    click(static_cast<int>(left + 22.0f), static_cast<int>(at.y));
}

// The bonus moves: a destruction where the cell holds something to destroy,
// a completion where the cell is an open connection now.
bool gLevel_Player::try_bonus_move(game::CScene_Level& scene)
{
    game::gField& field = *scene.get_field();
    auto* pause = dynamic_cast<game::HUD_BUTTON_PAUSE*>(scene.hud().find("HUD_PAUSE"));
    const game::gPlayer_Flumo* profile = game::fGetPlayers()->current;
    // A bonus move waits for every move before it: what a completion fits
    // and what a destruction clears the way for depend on them.
    for (size_t i = 0; i < plan.moves.size(); ++i) {
        const gSolution_Move& m = plan.moves[i];
        if (played[i] && m.kind != game::MOVE_PLACE)
            continue;
        if (!played[i] && m.kind == game::MOVE_PLACE)
            return false;
        if (played[i])
            continue;
        const auto [x, y] = centre_of(field, m.x, m.y);
        if (!on_screen(static_cast<float>(x), static_cast<float>(y)) ||
            (pause && pause->hit_test(static_cast<float>(x), static_cast<float>(y))))
            continue;
        if (m.kind == game::MOVE_DESTROY) {
            if (!field.is_destructible_at(m.x, m.y))
                continue;
            if (!profile || profile->destruction_bonuses <= 0) {
                failure = "no destruction bonus left for move " + std::to_string(i + 1);
                return true;
            }
            wait = Wait::DESTRUCTION;
        } else {
            field.update_open_connections();
            if (field.connection_key_at(m.x, m.y) == 0)
                continue;
            if (!profile || profile->completion_bonuses <= 0) {
                failure = "no completion bonus left for move " + std::to_string(i + 1);
                return true;
            }
            wait = Wait::COMPLETION;
        }
        target = static_cast<int>(i);
        waited = 0;
        click(x, y);
        return true;
    }
    return false;
}

// A belt piece that an unplayed placement needs, the placement earliest in
// the script first.
bool gLevel_Player::try_take_piece(game::CScene_Level& scene)
{
    const game::gField& field = *scene.get_field();
    const game::gTape* tape = scene.get_tape();
    if (!tape || scene.tapeLocked)
        return false;
    auto* pause = dynamic_cast<game::HUD_BUTTON_PAUSE*>(scene.hud().find("HUD_PAUSE"));
    for (size_t i = 0; i < plan.moves.size(); ++i) {
        const gSolution_Move& m = plan.moves[i];
        if (played[i] || m.kind != game::MOVE_PLACE)
            continue;
        const auto [x, y] = centre_of(field, m.x, m.y);
        if (!on_screen(static_cast<float>(x), static_cast<float>(y)) ||
            (pause && pause->hit_test(static_cast<float>(x), static_cast<float>(y))) ||
            !field.can_place_at({m.type, m.angle}, m.x, m.y))
            continue;
        for (const auto& [key, piece] : tape->pieces()) {
            if (!piece || piece->type() != m.type || key == tape->get_flying_slot())
                continue;
            const KIX::KS_VECTOR2 at = piece->position();
            if (tape->slot_at(at.x, at.y) != key)
                continue;  // still coming in, or under another piece
            target = static_cast<int>(i);
            wait = Wait::HELD;
            waited = 0;
            click(static_cast<int>(at.x), static_cast<int>(at.y));
            return true;
        }
    }
    return false;
}

// A spare piece goes into the press as soon as the press is free: the
// press takes one piece per cool-down, the belt stops bringing pieces once
// it is full, and a belt left to fill with strays starves the run.
bool gLevel_Player::try_press(game::CScene_Level& scene)
{
    const game::gPress* press = scene.get_press();
    if (!press || scene.pressLocked || press->state() != game::PRESS_IDLE)
        return false;
    const int key = spare_piece(scene);
    if (key == 0)
        return false;
    take_spare(scene, key);
    return true;
}

// The belt's first settled piece of a type it holds more of than the
// unplayed placements want; on a full belt with none such, its first piece
// (the script's pieces then wait for the next draws); 0 when none.
int gLevel_Player::spare_piece(const game::CScene_Level& scene) const
{
    const game::gTape* tape = scene.get_tape();
    if (!tape)
        return 0;
    std::map<int, int> left;  // pieces of each type still wanted
    for (size_t i = 0; i < plan.moves.size(); ++i)
        if (!played[i] && plan.moves[i].kind == game::MOVE_PLACE)
            ++left[plan.moves[i].type];
    int first = 0;
    for (const auto& [key, piece] : tape->pieces()) {
        if (!piece || key == tape->get_flying_slot())
            continue;
        const KIX::KS_VECTOR2 at = piece->position();
        if (tape->slot_at(at.x, at.y) != key)
            continue;
        if (first == 0)
            first = key;
        if (left[piece->type()]-- <= 0)
            return key;
    }
    return tape->piece_count() >= FULL_BELT ? first : 0;
}

void gLevel_Player::take_spare(game::CScene_Level& scene, int key)
{
    const KIX::KS_VECTOR2 at = scene.get_tape()->piece(key)->position();
    target = -1;
    wait = Wait::HELD;
    waited = 0;
    click(static_cast<int>(at.x), static_cast<int>(at.y));
}

void gLevel_Player::after_wait(game::CScene_Level& scene)
{
    game::gField& field = *scene.get_field();
    const game::gPipe_Piece* held = scene.dragging ? scene.held_pipe() : nullptr;
    auto give_up_move = [&](const std::string& why) {
        static_assert(ATTEMPTS_PER_MOVE > 0);
        failure = "move " + std::to_string(target + 1) + ": " + why;
    };
    switch (wait) {
    case Wait::HELD:
    {
        if (!held) {
            wait = Wait::NONE;  // the piece moved away under the click: look again
            return;
        }
        if (target < 0) {
            const KIX::KS_VECTOR2 c = scene.get_press()->get_centre();
            if (scene.get_press()->state() == game::PRESS_IDLE) {
                click(static_cast<int>(c.x), static_cast<int>(c.y));
                wait = Wait::PRESSED;
                waited = 0;
            }
            return;
        }
        const gSolution_Move& m = plan.moves[static_cast<size_t>(target)];
        const auto [x, y] = centre_of(field, m.x, m.y);
        if (held->angle() % 360 != m.angle % 360) {
            in.move(x, y);
            in.button(KIX::KEY_RBUTTON, true, x, y);
            in.button(KIX::KEY_RBUTTON, false, x, y);
            return;
        }
        if (!on_screen(static_cast<float>(x), static_cast<float>(y)))
            return;  // the field scrolls; the piece waits in the hand
        click(x, y);
        wait = Wait::PLACED;
        waited = 0;
        return;
    }
    case Wait::PLACED:
    {
        const gSolution_Move& m = plan.moves[static_cast<size_t>(target)];
        if (!held && field.content_at(m.x, m.y) != game::CONTENT_EMPTY) {
            played[static_cast<size_t>(target)] = true;
            ++placed;
            wait = Wait::NONE;
        } else if (held) {
            if (++refusals >= ATTEMPTS_PER_MOVE) {
                give_up_move("the field refused the piece " + std::to_string(refusals) + " times");
                return;
            }
            target = -1;  // not now: the piece goes into the press
            wait = Wait::HELD;
        }
        return;
    }
    case Wait::COMPLETION:
    case Wait::DESTRUCTION:
    {
        const gSolution_Move& m = plan.moves[static_cast<size_t>(target)];
        auto* markers = dynamic_cast<game::HUD_BUTTON_DESTRUCTION*>(scene.hud().find("HUD_DESTRUCTION"));
        if (wait == Wait::COMPLETION) {
            if (!scene.completionArmed || scene.completionTargetX != m.x || scene.completionTargetY != m.y ||
                !markers) {
                give_up_move("the open connection was not marked");
                return;
            }
            const KIX::KS_VECTOR2 at = markers->get_marker_position(game::HUD_BUTTON_DESTRUCTION::COMPLETE_MARKER);
            click(static_cast<int>(at.x), static_cast<int>(at.y));
            wait = Wait::COMPLETED;
        } else {
            if (!scene.destructionArmed || scene.destructionTargetX != m.x || scene.destructionTargetY != m.y) {
                give_up_move("the cell was not marked for destruction");
                return;
            }
            const auto [x, y] = centre_of(field, m.x, m.y);
            click(x, y);  // the marked cell again
            wait = Wait::DESTROYED;
        }
        waited = 0;
        return;
    }
    case Wait::COMPLETED:
    case Wait::DESTROYED:
    {
        const gSolution_Move& m = plan.moves[static_cast<size_t>(target)];
        const bool completion = wait == Wait::COMPLETED;
        const int content = field.content_at(m.x, m.y);
        const bool hit = !completion && scene.destructionsUsed > destruction_hits;
        if (hit)
            destruction_hits = scene.destructionsUsed;
        if (completion ? content != game::CONTENT_EMPTY : content == game::CONTENT_EMPTY) {
            played[static_cast<size_t>(target)] = true;
            ++(completion ? completed : destroyed);
            wait = Wait::NONE;
        } else if (hit) {
            wait = Wait::NONE;  // a strong rock only cracked: hit it again
        } else if (waited > 30) {
            give_up_move(completion ? "the completion placed nothing" : "the destruction left the cell full");
        }
        return;
    }
    case Wait::PRESSED:
        if (!held) {
            ++pressed;
            wait = Wait::NONE;
        } else if (waited % 30 == 0) {
            wait = Wait::HELD;  // the press was busy: try again
        }
        return;
    case Wait::NONE:
        return;
    }
}

}  // namespace kix_test
