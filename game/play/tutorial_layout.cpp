// game::gTutorial::layout: where each step puts the hint panel and its two
// arrows at the current screen width. Screen points come from the scene
// (the tape's first pipe, the water gauge, the completion button, the
// press); cells come from the field.
#include "game/model/game_globals.h"
#include "game/play/field.h"
#include "game/play/tutorial.h"

namespace game {

namespace {

// A missing source yields (0, 0), so the arrow is centred on the screen's corner.
std::pair<float, float> point_of(const std::function<std::pair<float, float>()>& source)
{
    return source ? source() : std::make_pair(0.0f, 0.0f);
}

}  // namespace

// Entries for steps 1 to 10 and the hidden step are made on first use. Only the current step is
// laid out, and a step outside these is left alone.
void gTutorial::layout()
{
    for (int n = 1; n <= 10; ++n)
        if (!steps.count(n))
            steps[n] = new gTutorial_Step;
    if (!steps.count(NO_STEP))
        steps[NO_STEP] = new gTutorial_Step;
    auto it = steps.find(step);
    if (it == steps.end())
        return;
    layout_step(*it->second, step);
}

void gTutorial::layout_step(gTutorial_Step& e, int n)
{
    const int width = g_screen_width;
    // At width 1024 base is 272; at other widths it is width / 2 - 400 in integer arithmetic, so
    // 1280 gives 240. off is 0 at 1024 and 171 elsewhere.
    const float base = width == 1024 ? 272.0f : static_cast<float>(width / 2 - 400);
    const float off = width == 1024 ? 0.0f : 171.0f;
    const float hw = arrowWidth / 2.0f, hh = arrowHeight / 2.0f;

    // Point targets store the arrow's top-left corner, half an arrow away from the point, so the
    // arrow centres on it.
    auto point1 = [&](std::pair<float, float> p) {
        e.arrow1OnCell = false;
        e.arrow1X = p.first - hw;
        e.arrow1Y = p.second - hh;
    };
    auto point2 = [&](std::pair<float, float> p) {
        e.arrow2OnCell = false;
        e.arrow2X = p.first - hw;
        e.arrow2Y = p.second - hh;
    };
    auto cell1 = [&](int x, int y) {
        e.arrow1OnCell = true;
        e.firstCellX = x;
        e.firstCellY = y;
    };
    auto cell2 = [&](int x, int y) {
        e.arrow2OnCell = true;
        e.secondCellX = x;
        e.secondCellY = y;
    };
    // Adding the half size back makes the stored corner exactly HIDDEN.
    auto hide1 = [&] { point1({HIDDEN + hw, HIDDEN + hh}); };
    auto hide2 = [&] { point2({HIDDEN + hw, HIDDEN + hh}); };
    auto panel = [&](float x, float y) {
        e.panelX = x;
        e.panelY = y;
    };

    // The angles are reset so step 4's turned arrow does not carry over into another step.
    e.arrow1Angle = 0.0f;
    e.arrow2Angle = 0.0f;
    switch (n) {
    case 1:
    case 9:
        panel(base + 310.0f, 530.0f);
        point1(point_of(scene.tape_first_pipe));
        if (n == 1)
            cell2(7, 18);
        else
            cell2(9, 24);
        break;
    case 2:
    case 3:
        panel(base + 220.0f, 360.0f);
        cell1(7, 17);
        hide2();
        break;
    case 4:
    {
        panel(base + 350.0f, 250.0f);
        auto gauge = point_of(scene.water_gauge);
        point1({gauge.first, gauge.second + 50.0f});
        e.arrow1Angle = 270.0f;
        cell2(14, 14);
        break;
    }
    case 5:
        panel(base, 360.0f);
        cell1(9, 21);
        hide2();
        break;
    case 6:
        panel(base, 140.0f);
        point1(point_of(scene.completion_button));
        cell2(6, 14);
        break;
    case 7:
    {
        panel(base, 140.0f);
        auto [x, y] = field ? field->final_cell() : std::make_pair(-1, -1);
        cell1(x, y + 1);
        hide2();
        break;
    }
    case 8:
        point1(point_of(scene.press_centre));
        point2({off + 830.0f, 670.0f});
        // The panel is placed after point1 because it sits 140 above arrow 1's stored corner; step
        // 10 does the same from arrow 2.
        panel(base - 50.0f, e.arrow1Y - 140.0f);
        break;
    case 10:
        hide1();
        point2({off + 860.0f, 685.0f});
        panel(e.arrow2X - 200.0f, e.arrow2Y - 140.0f);
        break;
    default:
        // The hidden step and any unlisted number put the panel and both arrows off screen.
        panel(-1000.0f, -1000.0f);
        hide1();
        hide2();
        break;
    }
}

}  // namespace game
