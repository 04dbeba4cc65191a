// gPages with a small derived grid whose items record what reaches them:
// pages and cells of the layout, page counts, the grid file's attributes,
// items pressed by key, momental and sliding turns on a hand-fed frame step,
// drawing during a slide; and the page dots.
#include "framework/pages.h"
#include "framework/pages_dots.h"
#include "framework/pages_item.h"

#include "tests/framework/media_fixture.h"

#include "engine/core/frame_time.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace {

using namespace KIX;
using namespace KIX_GF;

// One record per grid, shared by reference with every item the grid makes, so events from
// different items land in one list in the order they happened.
struct Log
{
    std::vector<std::string> events;
};

class TestItem : public G_PAGES_ITEM
{
public:
    // pugixml's as_bool reads the "takes" attribute: a missing attribute gives false, and both
    // "true" (from grid_file) and "1" (from seven.xml) turn it on.
    TestItem(pugi::xml_node element, int index, Log& log_)
        : G_PAGES_ITEM(element, index), takes_key(element.attribute("takes").as_bool()), log(log_)
    {}
    // Every item is 40 by 30, so a grid's size follows from these sizes and the gaps: seven.xml
    // gives 3·40 + 2·10 = 140 wide and 2·30 + 5 = 65 high.
    int get_width() override { return 40; }
    int get_height() override { return 30; }
    void load_resources() override { log.events.push_back("load " + std::to_string(index())); }
    void unload_resources() override {}
    void draw() override
    {
        // The world position folds in the grid's transform, which is each item's parent, so a
        // slide that shifts the grid shows up in the logged coordinates; int() truncates toward
        // zero.
        const KS_TRANSFORM3 w = transform.world();
        log.events.push_back("draw " + std::to_string(index()) + " at " + std::to_string(int(w.pos.x)) + "," +
                             std::to_string(int(w.pos.y)));
    }
    int on_key_down(int code) override
    {
        log.events.push_back("key " + std::to_string(index()) + " " + std::to_string(code));
        // Only an item built with takes set stops the key; the others return 0, so the grid goes
        // on to ask the next item.
        return takes_key ? RC_STOP : 0;
    }

    bool takes_key;
    Log& log;
};

class TestGrid : public gPages
{
public:
    // Returning null for a <skip> element makes the grid leave it out without using up an index,
    // which is why seven.xml's leading <skip/> still gives items 0 to 6.
    KC_BASE* create_item(pugi::xml_node element, int index) override
    {
        if (std::string(element.name()) == "skip")
            return nullptr;
        return new TestItem(element, index, log);
    }
    // The cast holds because create_item only ever makes TestItem objects.
    void on_item_pressed(KC_BASE* item) override { pressed.push_back(static_cast<TestItem*>(item)->index()); }
    // seven.xml holds two gEXAMPLE elements and the test expects "first", so the second one never
    // overwrites this.
    void read_template(pugi::xml_node element) override { template_name = element.attribute("name").value(); }

    Log log;
    std::vector<int> pressed;
    std::string template_name;
};

// Builds a grid document with the given attributes and that many plain items; only the item at
// index 2 takes keys, when there are at least three items.
std::string grid_file(int items, const std::string& attributes)
{
    std::string text = "<grid " + attributes + ">";
    for (int i = 0; i < items; ++i)
        text += i == 2 ? "<item takes=\"true\"/>" : "<item/>";
    return text + "</grid>";
}

struct PagesTest : framework_test::MediaFixture
{
    void fill() override
    {
        // Ten children: one skip, two gEXAMPLE templates and seven items, of which index 1 takes
        // keys; a MOMENTAL turn changes page at once.
        put("seven.xml", "<grid cols=\"3\" rows=\"2\" interval_x=\"10\" interval_y=\"5\" turn_type=\"MOMENTAL\">"
                         "<skip/><item/><gEXAMPLE name=\"first\"/><item takes=\"1\"/><item/><item/><item/>"
                         "<gEXAMPLE name=\"second\"/><item/><item/></grid>");
        put("six.xml", grid_file(6, "cols=\"3\" rows=\"2\""));
        // With no gaps, a 3 by 2 page is 120 by 60 and 12 items make two pages; a 1024-pixel turn
        // at 2048 pixels a second takes 0.5 s, which is four steps of 0.125 s.
        put("slide.xml", grid_file(12, "cols=\"3\" rows=\"2\" turn_type=\"SLIDE_HORIZONTAL\" turn_speed=\"2048\" "
                                       "turn_offset=\"1024 768\""));
        // Gives turn_time but no turn_offset, for the override and fallback test.
        put("timed.xml", grid_file(12, "cols=\"3\" rows=\"2\" turn_type=\"SLIDE_TO_POINT\" turn_speed=\"2048\" "
                                       "turn_time=\"0.4\""));
        put("dots.png", gui_test::white_png(32, 16));
        // The tag is never closed, so parsing fails.
        put("bad.xml", "<grid cols=\"3\"");
    }
    void SetUp() override
    {
        MediaFixture::SetUp();
        // g_frame_time is global; saving it here and restoring it in TearDown keeps run()'s steps
        // from leaking into other tests.
        saved_step = g_frame_time;
    }
    void TearDown() override
    {
        g_frame_time = saved_step;
        MediaFixture::TearDown();
    }
    std::vector<std::string> draws(TestGrid& grid)
    {
        // Cleared first, so the result holds only this draw's events and no earlier loads or keys.
        grid.log.events.clear();
        grid.draw();
        return grid.log.events;
    }
    void run(TestGrid& grid, float step, int updates)
    {
        // update() reads the global step, so each call advances any turn by step seconds.
        g_frame_time = step;
        for (int i = 0; i < updates; ++i)
            grid.update();
    }

    float saved_step = 0.0f;
};

TEST_F(PagesTest, SevenItemsInThreeByTwoMakeTwoPagesWithTheSeventhUpperLeft)
{
    TestGrid grid;
    grid.load("media seven.xml");
    EXPECT_EQ(grid.item_count(), 7) << "a skipped element takes no index";
    EXPECT_EQ(grid.template_name, "first");
    EXPECT_EQ(grid.per_page, 6);
    EXPECT_EQ(grid.page_count, 2);
    EXPECT_EQ(grid.item(6)->priority, -6.0f);
    EXPECT_EQ(static_cast<TestItem*>(grid.item(6))->transform.parent, &grid.transform);

    // Logged positions are cell centres: 500 − 140/2 + 40/2 = 450 across, with columns 40 + 10 =
    // 50 apart and rows 30 + 5 = 35 apart.
    grid.set_position(500.0f, 300.0f);
    grid.load_resources();
    EXPECT_EQ(grid.grid_width, 140);
    EXPECT_EQ(grid.grid_height, 65);
    // Cells of 40 x 30 with gaps 10 and 5, the page centred on the grid.
    EXPECT_EQ(draws(grid), (std::vector<std::string>{"draw 0 at 450,283", "draw 1 at 500,283", "draw 2 at 550,283",
                                                     "draw 3 at 450,318", "draw 4 at 500,318", "draw 5 at 550,318"}));
    grid.next_page();
    // The seventh item is alone on page 1, in the first cell.
    EXPECT_EQ(draws(grid), (std::vector<std::string>{"draw 6 at 450,283"}));
    grid.next_page();  // the last page: nothing
    EXPECT_EQ(grid.shown_page, 1);
    EXPECT_FALSE(grid.has_next_page());
    grid.prev_page();
    grid.prev_page();
    EXPECT_EQ(grid.shown_page, 0);
    EXPECT_FALSE(grid.has_prev_page());
}

TEST_F(PagesTest, PagesCountWholePagesOnlyAlsoWhenRecounted)
{
    TestGrid grid;
    grid.load("media six.xml");
    EXPECT_EQ(grid.page_count, 1);
    // Recounting with six items: 3 by 2 holds them exactly, giving one page; 2 columns give four
    // per page, giving two pages.
    grid.set_cols(3);
    EXPECT_EQ(grid.page_count, 1) << "six items fill one page; no empty page to turn to";
    grid.set_cols(2);
    EXPECT_EQ(grid.page_count, 2);
    // Zero columns make pages without cells; the grid must then lay out and draw nothing and hand
    // keys back with 0.
    grid.set_cols(0);
    grid.load_resources();  // no cells: nothing laid out, nothing divided by zero
    EXPECT_EQ(draws(grid), std::vector<std::string>{});
    EXPECT_EQ(grid.on_key_down(1), 0);
}

TEST_F(PagesTest, AMissingOrBrokenFileLeavesTheGridEmpty)
{
    // A missing file and one that fails to parse must both leave no items and keep page 0.
    for (const char* name : {"media none.xml", "media bad.xml"}) {
        TestGrid grid;
        grid.load(name);
        EXPECT_EQ(grid.item_count(), 0) << name;
        grid.load_resources();
        grid.next_page();
        EXPECT_EQ(grid.shown_page, 0);
        EXPECT_EQ(draws(grid), std::vector<std::string>{});
    }
}

TEST_F(PagesTest, TheFirstItemTakingAKeyIsPressedAndLaterItemsNeverHearIt)
{
    TestGrid grid;
    grid.load("media seven.xml");
    // Key 1 goes to page 0's items in index order: item 0 lets it pass, item 1 takes it and is
    // reported pressed, and items 2 onward never see it.
    EXPECT_EQ(grid.on_key_down(1), 1);
    EXPECT_EQ(grid.pressed, std::vector<int>{1});
    EXPECT_EQ(grid.log.events, (std::vector<std::string>{"key 0 1", "key 1 1"}));

    // A MOMENTAL turn, so page 1 shows at once and only item 6 is asked.
    grid.next_page();  // the second page has no taker
    grid.log.events.clear();
    EXPECT_EQ(grid.on_key_down(4), 0);
    EXPECT_EQ(grid.log.events, std::vector<std::string>{"key 6 4"});
}

TEST_F(PagesTest, AHorizontalSlideMovesAPageWidthInHalfASecondThenTheNewPageStandsInPlace)
{
    TestGrid grid;
    grid.load("media slide.xml");
    grid.load_resources();
    ASSERT_EQ(grid.page_count, 2);
    grid.next_page();
    EXPECT_EQ(grid.target_page, 1);
    EXPECT_EQ(grid.shown_page, 0);

    // One step of 0.125 s at 2048 px/s moves the grid 256 px left: item 0 logs at −256 − 40 =
    // −296, and item 6 on the incoming page at −256 + 1024 − 40 = 728.
    run(grid, 0.125f, 1);
    EXPECT_FLOAT_EQ(grid.transform.pos.x, -256.0f);
    // The page coming in is drawn one page width to the right of the grid.
    const std::vector<std::string> during = draws(grid);
    ASSERT_EQ(during.size(), 12u);
    EXPECT_EQ(during[0], "draw 0 at -296,-15");
    EXPECT_EQ(during[6], "draw 6 at 728,-15");

    grid.next_page();  // during a slide: nothing
    // Two more steps put the grid at −768, still on page 0; the fourth step reaches 1024, which
    // shows page 1 and puts the grid back at 0.
    run(grid, 0.125f, 2);
    EXPECT_EQ(grid.shown_page, 0);
    EXPECT_FLOAT_EQ(grid.transform.pos.x, -768.0f);
    run(grid, 0.125f, 1);
    EXPECT_EQ(grid.shown_page, 1);
    EXPECT_FLOAT_EQ(grid.transform.pos.x, 0.0f);
    EXPECT_EQ(draws(grid)[0], "draw 6 at -40,-15");
    run(grid, 0.125f, 3);
    EXPECT_FLOAT_EQ(grid.transform.pos.x, 0.0f) << "nothing moves after the turn";

    // Going back with four 0.125 s steps likewise ends on page 0 with no offset left.
    grid.prev_page();
    run(grid, 0.125f, 4);
    EXPECT_EQ(grid.shown_page, 0);
    EXPECT_FLOAT_EQ(grid.transform.pos.x, 0.0f);
}

TEST_F(PagesTest, AVerticalSlideEndsWhenItsMoveEnds)
{
    TestGrid grid;
    grid.load("media slide.xml");
    // Set after load, so the vertical turn reuses slide.xml's offset of 768.
    grid.turn_type = TURN_SLIDE_VERTICAL;
    grid.next_page();
    run(grid, 0.125f, 2);
    EXPECT_FLOAT_EQ(grid.transform.pos.y, -512.0f);
    EXPECT_EQ(grid.shown_page, 0);
    run(grid, 0.125f, 1);  // 768 pixels at 2048 per second: 0.375 s
    EXPECT_EQ(grid.shown_page, 1);
    EXPECT_FLOAT_EQ(grid.transform.pos.y, 0.0f);
}

TEST_F(PagesTest, ATurnTimeInTheFileOverridesTheSpeedAndTheOffsetFallsBackToTheScreen)
{
    TestGrid grid;
    grid.load("media timed.xml");
    EXPECT_FLOAT_EQ(grid.turn_time, 0.4f);
    EXPECT_FLOAT_EQ(grid.turn_speed, 0.0f);
    EXPECT_FLOAT_EQ(grid.turn_offset.x, 1024.0f);
    EXPECT_FLOAT_EQ(grid.turn_offset.y, 768.0f);
    EXPECT_EQ(grid.turn_type, TURN_SLIDE_TO_POINT);
    // Three steps make 0.375 s, short of 0.4, so page 0 stays; the fourth step reaches 0.5 s and
    // ends the turn.
    grid.next_page();
    run(grid, 0.125f, 3);
    EXPECT_EQ(grid.shown_page, 0);
    run(grid, 0.125f, 1);
    EXPECT_EQ(grid.shown_page, 1);

    // Neither a time nor a speed: the turn takes a second, as its move does.
    grid.turn_time = 0.0f;
    grid.prev_page();
    // With time and speed both zero the turn lasts one second: three 0.25 s steps leave page 1
    // shown, and the fourth ends it.
    run(grid, 0.25f, 3);
    EXPECT_EQ(grid.shown_page, 1);
    run(grid, 0.25f, 1);
    EXPECT_EQ(grid.shown_page, 0);
    EXPECT_FLOAT_EQ(grid.transform.pos.x, 0.0f);

    EXPECT_EQ(turn_type_by_name("slide_horizontal"), TURN_NONE) << "keywords match exactly";
    // Under TURN_NONE the test expects next_page to start no turn and leave page 0 shown.
    grid.turn_type = TURN_NONE;
    grid.next_page();
    EXPECT_FALSE(grid.turning());
    EXPECT_EQ(grid.shown_page, 0);
}

TEST_F(PagesTest, DotsRowIsCentredAndMarksTheCurrentPage)
{
    struct Case
    {
        unsigned count;
        float first_x;
    };
    // The expected first x is 100 less 16 times half the count, rounded down: 100 − 2·16 = 68 for
    // four dots and 100 − 16 = 84 for three; later dots follow in 16 px steps.
    for (const Case& c : {Case{4, 68.0f}, Case{3, 84.0f}}) {
        SCOPED_TRACE(c.count);
        gPagesDots dots("media dots.png");
        dots.load_texture();
        // dots.png is 32 by 16, and the sprite is one 16-wide half of it.
        EXPECT_FLOAT_EQ(dots.sprite().get_width(), 16.0f);
        dots.set_count(c.count);
        dots.set_position(100.0f, 50.0f);
        // After one next() the current dot is index 1, the only quad starting at u 0.
        dots.next();
        dots.draw();
        const std::vector<KS_VERTEX> v = drawn_vertices();
        ASSERT_EQ(v.size(), 4u * c.count);
        for (unsigned i = 0; i < c.count; ++i) {
            EXPECT_FLOAT_EQ(v[4 * i].position.x, c.first_x + 16.0f * float(i));
            EXPECT_FLOAT_EQ(v[4 * i].position.y, 50.0f - 8.0f) << "the dot's left middle on the row";
            EXPECT_FLOAT_EQ(v[4 * i].u, i == 1 ? 0.0f : 0.5f) << "the current page's dot is the left half";
        }
    }

    gPagesDots none("media dots.png");
    none.load_texture();
    none.set_count(1);
    none.draw();
    EXPECT_TRUE(drawn_vertices().empty()) << "one page has no dots";
    // With no pages next() stays at 0; with two pages, steps stop at the ends, at 1 and at 0.
    none.set_count(0);
    none.next();
    EXPECT_EQ(none.get_current(), 0u) << "no pages: nothing to step to";
    none.set_count(2);
    none.next();
    none.next();
    EXPECT_EQ(none.get_current(), 1u);
    none.prev();
    none.prev();
    EXPECT_EQ(none.get_current(), 0u);

    pugi::xml_document doc;
    ASSERT_TRUE(
        doc.load_string(R"(<DOTS file="media dots.png"><TRANSFORM>10 20 0 0 0 0 0 0 0 1 1 1</TRANSFORM></DOTS>)"));
    gPagesDots described(doc.first_child());
    EXPECT_EQ(described.sprite().get_file(), "media dots.png");
    EXPECT_FLOAT_EQ(described.get_transform()->pos.y, 20.0f);
}

}  // namespace
