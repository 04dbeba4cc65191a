// The game's start and a session, headless on OpenGL (SDL's offscreen
// video, Mesa's llvmpipe), on the generated data. One start prints:
//   - the time from the start of main to the first splash picture drawn at
//     full opacity (rasterised, read back), or "never" when the first
//     picture was never on screen whole;
//   - the loading job's CPU and wall time on the main thread;
//   - the time to a usable title (the first title frame drawn, read back,
//     with the splash gone and the game ready), the main thread's and the
//     whole process's CPU up to then, and the peak resident memory (VmHWM);
//   - per level played the peak resident memory while it ran: each level is
//     started through the application, its intro run, its solution laid and
//     the level solved, its water run on to the finish panel, and then left
//     to the level select; the peak is reset before each level. Once it
//     was left: the renderer's live textures and their pixel bytes, the
//     heap in use (ours and the driver's) and the resident size;
//   - where the resident memory lies (resident_map.h) at the title, at each
//     level's highest resident size and once the level was left.
// The session steps the game by 1/60 s a frame, as fast as it can draw.
//
//   build/bench/game/bench_game_session [--starts N] [--textures] [FIRST_LEVEL [COUNT]]
//
// FIRST_LEVEL 1 and COUNT 3 by default; FIRST_LEVEL 0 times the start alone.
// With --starts N the program runs N starts, each in a process of its own
// (peak memory is per process), and prints each start's figures and the
// minimum, median and maximum of each, with the machine's load averages
// before and after; for a session of two levels or more also the resident
// size once each level was left, and how far the peaks and those sizes
// spread over the levels after the first (a long session should stay flat). With --textures each start also lists every
// live texture (its size, pixel bytes and the picture it was made from) at the title and in each level once its water
// reached the finish panel.
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/game/game_run.h"
#include "bench/game/resident_map.h"
#include "engine/SERVICE/repository.h"
#include "engine/core/callback.h"
#include "engine/core/frame_time.h"
#include "engine/platform/hooks.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/resource_record.h"
#include "engine/platform/sdl_events.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/app/loader_screen.h"
#include "game/model/game_globals.h"
#include "game/model/level_phases.h"
#include "game/model/players.h"
#include "game/play/field.h"
#include "game/play/scene_level.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kFrameCap = 60 * 120;  // two minutes of game time per wait at most
constexpr int kMaxLevel = 45;
constexpr size_t kFixedFigures = 8;  // figures of a start before the levels' peaks

struct Session
{
    Clock::time_point main_start;
    double first_splash_ms = -1;  // from main to the first splash picture drawn whole
    double first_gone_ms = -1;    // from main to the first drawing without it whole
    double authored_ms = -1;      // how long the data wants each picture to stay
    double title_ms = -1;         // from main to the first usable title frame drawn
    double title_thread_cpu_ms = -1;
    double title_process_cpu_ms = -1;
    long title_peak_kb = 0;
    std::vector<long> level_peaks_kb;
    std::vector<std::string> level_notes;  // what is held after each level was left
    std::vector<long> left_kb;             // the resident size after each level was left
    std::string title_held;
    bench_game::RESIDENT_MAP title_map;
    std::vector<bench_game::RESIDENT_MAP> peak_maps, left_maps;
    bench_game::RESIDENT_MAP running_peak_map;  // of the level running now
    long running_peak_kb = 0;
    int first_level = 1;
    int level_count = 3;
    int finish_panels = 0;
    std::string problem;
    bool done = false;
    bool list_textures = false;
};

Session& session()
{
    static Session state;
    return state;
}

double ms_since_main()
{
    return std::chrono::duration<double, std::milli>(Clock::now() - session().main_start).count();
}

long peak_kb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long resident_kb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// What the process holds once a level was left: the renderer's live
// textures and their pixel bytes, the heap in use (ours and the driver's)
// and the resident size.
std::string held_now()
{
    size_t textures = 0;
    double texture_mb = 0;
    for (const auto& [gpu, record] : KIX::g_renderer->texture_registry) {
        ++textures;
        texture_mb += 4.0 * record->size.x * record->size.y / (1024.0 * 1024.0);
    }
    const struct mallinfo2 heap = mallinfo2();
    char text[200];
    std::snprintf(text, sizeof text, "%zu textures (%.1f MB), heap in use %.1f MB (mapped %.1f MB), resident %.1f MB",
                  textures, texture_mb, static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0),
                  static_cast<double>(heap.hblkhd) / (1024.0 * 1024.0), static_cast<double>(resident_kb()) / 1024.0);
    return text;
}

// Every live texture, largest first: its size, its pixel bytes and the
// picture it was made from ("-" for a texture made from pixels in memory).
void list_textures(const char* where)
{
    struct Row
    {
        int width, height;
        std::string name;
    };
    std::vector<Row> rows;
    long long bytes = 0;
    for (const auto& [gpu, record] : KIX::g_renderer->texture_registry) {
        const KIX::KS_RESOURCE* named = KIX::g_repository ? KIX::g_repository->find_by_object(record) : nullptr;
        std::string name = named ? named->pack_name + " " + named->entry_name : "-";
        rows.push_back(Row{record->size.x, record->size.y, std::move(name)});
        bytes += 4LL * record->size.x * record->size.y;
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        const long long pa = 1LL * a.width * a.height, pb = 1LL * b.width * b.height;
        return pa != pb ? pa > pb : a.name < b.name;
    });
    std::printf("textures %s: %zu, %lld bytes (%.2f MB)\n", where, rows.size(), bytes,
                static_cast<double>(bytes) / (1024.0 * 1024.0));
    for (const Row& r : rows)
        std::printf("  %5d x %-5d %9lld  %s\n", r.width, r.height, 4LL * r.width * r.height, r.name.c_str());
}

// The kernel's peak (VmHWM) starts again from the present size.
void reset_peak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

double cpu_ms(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

bool title_shown()
{
    return !game::g_loading_screen_active && game::g_game_ready && KIX_GF::fGetWindows()->is_open("Title");
}

bool first_splash_whole()
{
    const game::G_LOADER_SCREEN* screen = game::g_loading_screen;
    return game::g_loading_screen_active && screen && !screen->splashes.empty() &&
           screen->splashes[0].get_color().alpha() == 255;
}

// Waits until what was drawn is rasterised.
void finish_drawing()
{
    KIX::g_renderer->flush();
    KIX::u32 pixel = 0;
    KIX::g_renderer->read_pixels(0, 0, 1, 1, &pixel);
}

// After every picture the game drew.
void on_draw()
{
    Session& s = session();
    if (s.first_splash_ms < 0 && first_splash_whole()) {
        finish_drawing();
        s.first_splash_ms = ms_since_main();
        s.authored_ms = game::g_loading_screen->time_per_splash * 1000.0;
    } else if (s.first_splash_ms >= 0 && s.first_gone_ms < 0 && !first_splash_whole()) {
        s.first_gone_ms = ms_since_main();
    }
    if (s.title_ms < 0 && title_shown()) {
        finish_drawing();
        s.title_ms = ms_since_main();
        s.title_thread_cpu_ms = cpu_ms(CLOCK_THREAD_CPUTIME_ID);
        s.title_process_cpu_ms = cpu_ms(CLOCK_PROCESS_CPUTIME_ID);
        s.title_peak_kb = peak_kb();
    }
}

game::CScene_Level* level_scene() { return dynamic_cast<game::CScene_Level*>(game::fGetApplication()->level_scene()); }

// Where the memory lies whenever the level running now is larger than it
// was; smaps is read only when the resident size grew by a step.
void note_resident()
{
    Session& s = session();
    const long now = resident_kb();
    if (now < s.running_peak_kb + 256)
        return;
    s.running_peak_map = bench_game::read_resident_map();
    s.running_peak_kb = s.running_peak_map.total_kb();
}

void frame()
{
    KIX::g_frame_time = kStep;
    game::fGetApplication()->update();
    if (KIX::g_renderer->begin_frame() == 1) {
        game::fGetApplication()->draw();
        KIX::g_renderer->end_frame();
    }
    note_resident();
}

template <class DONE>
bool frames_until(DONE done)
{
    for (int i = 0; i < kFrameCap; ++i) {
        if (done())
            return true;
        frame();
    }
    return done();
}

// One level from its start to the finish panel, then back to the level select.
bool play_level(int n)
{
    Session& s = session();
    game::g_current_level = n;
    if (!game::fGetApplication()->start_level() || !level_scene()) {
        s.problem = "level " + std::to_string(n) + " did not start";
        return false;
    }
    game::CScene_Level* scene = level_scene();
    if (!frames_until([&] { return scene->phase != game::SCENE_PHASE_INTRO; })) {
        s.problem = "the intro of level " + std::to_string(n) + " never ended";
        return false;
    }
    const std::string refused = bench_game::lay_solution(*scene->get_field(), n);
    if (!refused.empty()) {
        s.problem = "level " + std::to_string(n) + ": " + refused;
        return false;
    }
    scene->level_solved();
    if (frames_until([] { return KIX_GF::fGetWindows()->is_open("WINDOW_FINISH"); }))
        ++s.finish_panels;
    if (s.list_textures)
        list_textures(("in level " + std::to_string(n)).c_str());
    game::fGetApplication()->leave_to_level_select();
    frames_until([] { return !level_scene(); });
    for (int i = 0; i < 30; ++i)  // the menu settles
        frame();
    return true;
}

void probe()
{
    Session& s = session();
    if (s.done || s.title_ms < 0)
        return;
    s.done = true;
    if (s.list_textures)
        list_textures("at the title");
    s.title_held = held_now();
    s.title_map = bench_game::read_resident_map();
    game::fGetPlayers()->current = game::create_player(L"Session");
    for (int n = s.first_level; s.first_level > 0 && n < s.first_level + s.level_count && n <= kMaxLevel; ++n) {
        reset_peak();
        s.running_peak_kb = 0;
        note_resident();
        if (!play_level(n))
            break;
        s.level_peaks_kb.push_back(peak_kb());
        s.level_notes.push_back(held_now());
        s.left_kb.push_back(resident_kb());
        s.peak_maps.push_back(s.running_peak_map);
        s.left_maps.push_back(bench_game::read_resident_map());
    }
    KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
}

double mb(long kb) { return static_cast<double>(kb) / 1024.0; }

// One start in this process: prints its figures, and a line for the parent.
int one_start()
{
    Session& s = session();
    bench_game::prepare_headless_run("game_session");
    game::set_game_frame_probe(&probe);
    game::set_game_draw_probe(&on_draw);
    const int result = KIX::callback_invoke(KIX::g_on_main, nullptr);
    const game::GAME_START_FIGURES& job = game::game_start_figures();

    const double whole_ms = s.first_gone_ms >= 0 ? s.first_gone_ms - s.first_splash_ms : -1;
    if (s.first_splash_ms >= 0)
        std::printf("first splash picture drawn whole: %.0f ms after main; on screen whole for %.0f ms (its "
                    "authored time %.0f ms)\n",
                    s.first_splash_ms, whole_ms, s.authored_ms);
    else
        std::printf("first splash picture drawn whole: never\n");
    std::printf("loading job: %.0f ms CPU, %.0f ms wall\n", job.job_cpu_ms, job.job_wall_ms);
    std::printf("usable title drawn: %.0f ms after main; CPU to then: main thread %.0f ms, process %.0f ms\n",
                s.title_ms, s.title_thread_cpu_ms, s.title_process_cpu_ms);
    std::printf("peak memory at the title: %.1f MB\n", mb(s.title_peak_kb));
    if (!s.title_held.empty())
        std::printf("at the title: %s\n  resident %s\n", s.title_held.c_str(), describe(s.title_map).c_str());
    for (size_t i = 0; i < s.level_peaks_kb.size(); ++i) {
        std::printf("peak memory in level %d (entered, solved, left): %.1f MB; then %s\n",
                    s.first_level + static_cast<int>(i), mb(s.level_peaks_kb[i]), s.level_notes[i].c_str());
        std::printf("  resident at its highest seen: %s\n", describe(s.peak_maps[i]).c_str());
        std::printf("  resident once left:           %s\n", describe(s.left_maps[i]).c_str());
    }
    std::printf("FIGURES %.1f %.1f %.1f %.1f %.1f %.1f %.1f %ld", s.first_splash_ms, whole_ms, job.job_cpu_ms,
                job.job_wall_ms, s.title_ms, s.title_thread_cpu_ms, s.title_process_cpu_ms, s.title_peak_kb);
    for (long kb : s.level_peaks_kb)
        std::printf(" %ld", kb);
    std::printf("\nLEFT");
    for (long kb : s.left_kb)
        std::printf(" %ld", kb);
    std::printf("\n");
    if (!s.problem.empty())
        std::fprintf(stderr, "game session: %s\n", s.problem.c_str());
    return result == game::GAME_EXIT_CODE && s.problem.empty() && s.title_ms >= 0 ? 0 : 1;
}

std::string load_average()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// The numbers on the line of output that begins with the tag.
std::vector<double> tagged_numbers(const std::string& output, const std::string& tag)
{
    const size_t at = output.find(tag + " ");
    if (at == std::string::npos)
        return {};
    const size_t from = at + tag.size() + 1;
    std::istringstream line(output.substr(from, output.find('\n', from) - from));
    std::vector<double> values;
    for (double v; line >> v;)
        values.push_back(v);
    return values;
}

struct CHILD_FIGURES
{
    std::vector<double> figures;  // the FIGURES line
    std::vector<double> left;     // the resident size after each level was left
};

// Runs this program once more with the arguments and returns the figures
// it printed (empty when it failed).
CHILD_FIGURES run_child(const std::vector<std::string>& arguments, bool& failed)
{
    int pipe_ends[2];
    failed = true;
    if (pipe(pipe_ends) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t got; spawned == 0 && (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(got));
    close(pipe_ends[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child)
        return {};
    std::fputs(output.c_str(), stdout);
    failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    return CHILD_FIGURES{tagged_numbers(output, "FIGURES"), tagged_numbers(output, "LEFT")};
}

// How far the values after the first spread (largest less smallest); -1
// when there are fewer than two of them.
double spread_after_first(const std::vector<double>& values)
{
    if (values.size() < 3)
        return -1;
    const auto [low, high] = std::minmax_element(values.begin() + 1, values.end());
    return *high - *low;
}

void print_spread(const char* name, std::vector<double> values, const char* unit, double scale)
{
    const size_t all = values.size();
    std::erase_if(values, [](double v) { return v < 0; });
    std::printf("%-44s", name);
    if (values.empty()) {
        std::printf("never (%zu of %zu)\n", all, all);
        return;
    }
    std::sort(values.begin(), values.end());
    const double median =
        values.size() % 2 ? values[values.size() / 2] : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
    std::printf("%8.1f %8.1f %8.1f %s", values.front() * scale, median * scale, values.back() * scale, unit);
    if (values.size() < all)
        std::printf("   (never in %zu of %zu)", all - values.size(), all);
    std::printf("\n");
}

int many_starts(int starts, const std::vector<std::string>& rest)
{
    std::vector<std::string> arguments{"bench_game_session", "--one"};
    arguments.insert(arguments.end(), rest.begin(), rest.end());
    const std::string load_before = load_average();
    std::vector<std::vector<double>> runs, lefts;
    std::vector<double> peak_spreads, left_spreads;
    int failures = 0;
    for (int i = 0; i < starts; ++i) {
        std::printf("--- start %d of %d (load %s)\n", i + 1, starts, load_average().c_str());
        std::fflush(stdout);
        bool failed = false;
        CHILD_FIGURES child = run_child(arguments, failed);
        failures += failed ? 1 : 0;
        if (child.figures.size() < kFixedFigures)
            continue;
        peak_spreads.push_back(spread_after_first({child.figures.begin() + kFixedFigures, child.figures.end()}));
        left_spreads.push_back(spread_after_first(child.left));
        runs.push_back(std::move(child.figures));
        lefts.push_back(std::move(child.left));
    }
    const auto column = [&](size_t index) {
        std::vector<double> values;
        for (const std::vector<double>& run : runs)
            values.push_back(index < run.size() ? run[index] : -1);
        return values;
    };
    std::printf("\n%d starts (%d failed); load averages (1, 5, 15 min) before %s, after %s\n", starts, failures,
                load_before.c_str(), load_average().c_str());
    std::printf("%-44s%8s %8s %8s\n", "figure", "min", "median", "max");
    print_spread("first splash picture drawn whole", column(0), "s", 0.001);
    print_spread("first splash picture on screen whole for", column(1), "s", 0.001);
    print_spread("loading job, main-thread CPU", column(2), "ms", 1);
    print_spread("loading job, wall", column(3), "ms", 1);
    print_spread("start to a usable title", column(4), "s", 0.001);
    print_spread("main-thread CPU to the title", column(5), "ms", 1);
    print_spread("process CPU to the title (all threads)", column(6), "ms", 1);
    print_spread("peak memory at the title", column(7), "MB", 1.0 / 1024);
    size_t levels = 0;
    for (const std::vector<double>& run : runs)
        levels = std::max(levels, run.size() - kFixedFigures);
    for (size_t i = 0; i < levels; ++i) {
        const std::string name = "peak memory, level #" + std::to_string(i + 1) + " of the session";
        print_spread(name.c_str(), column(kFixedFigures + i), "MB", 1.0 / 1024);
    }
    for (size_t i = 0; i < levels; ++i) {
        std::vector<double> values;
        for (const std::vector<double>& left : lefts)
            values.push_back(i < left.size() ? left[i] : -1);
        const std::string name = "resident once level #" + std::to_string(i + 1) + " was left";
        print_spread(name.c_str(), values, "MB", 1.0 / 1024);
    }
    if (levels >= 3) {
        print_spread("level peaks after the first: highest-lowest", peak_spreads, "MB", 1.0 / 1024);
        print_spread("resident once left, after the first: spread", left_spreads, "MB", 1.0 / 1024);
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    Session& s = session();
    s.main_start = Clock::now();
    int starts = 0;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--starts" && i + 1 < argc)
            starts = std::max(1, std::atoi(argv[++i]));
        else if (a == "--textures")
            s.list_textures = true;
        else if (a != "--one")
            rest.push_back(a);
    }
    if (starts > 0) {
        if (s.list_textures)
            rest.insert(rest.begin(), "--textures");
        return many_starts(starts, rest);
    }
    if (!rest.empty())
        s.first_level = std::max(0, std::min(kMaxLevel, std::atoi(rest[0].c_str())));
    if (rest.size() > 1)
        s.level_count = std::max(1, std::atoi(rest[1].c_str()));
    return one_start();
}
