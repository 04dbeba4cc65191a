#include "engine/SERVICE/loader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using KIX::KC_LOADER;

namespace {

// The screen parts are not under test.
class TestLoader : public KC_LOADER
{
public:
    using KC_LOADER::KC_LOADER;
    void draw() override {}
    void update() override {}
};

pugi::xml_document parse(const char* text)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text));
    return doc;
}

void wait_for(const KC_LOADER& loader)
{
    while (loader.exit_code() == KIX::THREAD_STILL_ACTIVE)
        std::this_thread::yield();
}

TEST(Loader, ReadsItemsFromXml)
{
    auto doc = parse(R"(<LIST>
      <ITEM TYPE="Image" PATH="gfx/a.png"/>
      <ITEM TYPE="sound" PATH="snd/b.ogg"/>
      <Anything TYPE="Music" PATH="m.ogg"/>
      <!-- comments are no items -->
      <ITEM TYPE="V"/>
      <ITEM TYPE="Xml" PATH="x.xml"/>
      <ITEM PATH="no type"/>
      <ITEM TYPE="" PATH="empty type"/>
      <ITEM TYPE="Sound" PATH="s.ogg"/>
    </LIST>)");
    TestLoader loader(doc.child("LIST"));
    EXPECT_EQ(loader.worker, &KIX::loader_default_worker);
    ASSERT_EQ(loader.count, 8);
    ASSERT_EQ(loader.items.size(), 8u);
    struct Expected
    {
        int type;
        const char* path;
    } expected[] = {{0, "gfx/a.png"}, {5, "snd/b.ogg"}, {2, "m.ogg"},      {3, ""},
                    {4, "x.xml"},     {5, "no type"},   {5, "empty type"}, {1, "s.ogg"}};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(loader.items[i]->type, expected[i].type) << i;
        EXPECT_EQ(loader.items[i]->path, expected[i].path) << i;
    }
    EXPECT_EQ(KC_LOADER::type_code(nullptr), 5);
    EXPECT_EQ(loader.progress, 0);
    EXPECT_EQ(loader.exit_code(), 0);  // never started
}

TEST(Loader, ProgressSteps)
{
    struct Case
    {
        int done, total, percent;
    } cases[] = {{1, 3, 33}, {2, 3, 66}, {3, 3, 100}, {1, 4, 25}, {3, 4, 75}, {29, 100, 29}, {1, 0, 0}, {0, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(KC_LOADER::progress_of(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

TEST(Loader, DefaultWorkerRunsDirectly)
{
    auto four = parse("<L><I/><I/><I/><I/></L>");
    TestLoader loader(four.child("L"));
    EXPECT_EQ(KIX::loader_default_worker(&loader), 1);
    EXPECT_EQ(loader.get_progress(), 100);
    EXPECT_TRUE(loader.items.empty());

    auto none = parse("<L/>");
    TestLoader empty(none.child("L"));
    empty.set_progress(7);
    EXPECT_EQ(KIX::loader_default_worker(&empty), 1);
    EXPECT_EQ(empty.progress_unlocked(), 7);  // untouched without items

    // Items added by hand, not counted by load_items: no division by zero.
    TestLoader manual(KIX::loader_default_worker);
    manual.items.push_back(std::make_unique<KIX::KS_LOADER_ITEM>());
    EXPECT_EQ(KIX::loader_default_worker(&manual), 1);
    EXPECT_EQ(manual.get_progress(), 100);
    EXPECT_EQ(KIX::loader_default_worker(nullptr), -1);
}

TEST(Loader, WorkerOnAThreadWritesUnderTheLock)
{
    auto four = parse("<L><I/><I/><I/><I/></L>");
    TestLoader loader(four.child("L"));
    // While the screen holds the lock the worker cannot report.
    KIX::lock_enter(&loader.lock);
    loader.start();
    ASSERT_NE(loader.thread, nullptr);
    while (loader.lock.users.load() < 2)
        std::this_thread::yield();  // the worker waits
    EXPECT_EQ(loader.progress_unlocked(), 0);
    EXPECT_EQ(loader.exit_code(), KIX::THREAD_STILL_ACTIVE);
    KIX::lock_leave(&loader.lock);
    wait_for(loader);
    EXPECT_EQ(loader.exit_code(), 1);
    EXPECT_EQ(loader.get_progress(), 100);
    EXPECT_TRUE(loader.items.empty());
}

// A worker that leaves a torn value while it holds the lock: a reader that
// takes the lock never sees it, and sees the progress only rise.
int torn_worker(KC_LOADER* loader)
{
    for (int step = 1; step <= 100; ++step) {
        KIX::KC_LOCK_GUARD guard(&loader->lock);
        loader->set_progress(-1);
        std::this_thread::yield();
        loader->set_progress(step);
    }
    return 7;
}

TEST(Loader, ReadersUnderTheLockSeeOnlyWholeSteps)
{
    TestLoader loader(torn_worker);
    loader.start();
    int last = 0;
    while (loader.exit_code() == KIX::THREAD_STILL_ACTIVE) {
        const int now = loader.get_progress();
        ASSERT_GE(now, last);
        ASSERT_LE(now, 100);
        last = now;
    }
    EXPECT_EQ(loader.get_progress(), 100);
    EXPECT_EQ(loader.exit_code(), 7);
    loader.start();  // a finished run may be started again
    wait_for(loader);
    EXPECT_EQ(loader.exit_code(), 7);
}

std::atomic<bool> g_release{false};
std::atomic<bool> g_destroying{false};
std::atomic<bool> g_worker_left{false};

// Blocks until released, then still works on the loader before it returns.
int waiting_worker(KC_LOADER* loader)
{
    while (!g_release.load())
        std::this_thread::yield();
    loader->set_progress(77);
    g_worker_left = true;
    return 3;
}

// Says when its destruction has begun; the base's destructor runs after.
class DestroyedLoader : public TestLoader
{
public:
    using TestLoader::TestLoader;
    ~DestroyedLoader() override { g_destroying = true; }
};

TEST(Loader, DestructionWaitsForTheWorker)
{
    g_release = false;
    g_destroying = false;
    g_worker_left = false;
    auto* loader = new DestroyedLoader(waiting_worker);
    loader->start();
    // The worker is let go only once the destruction is under way, so a
    // destructor that did not wait would return before it left.
    std::thread releaser([] {
        while (!g_destroying.load())
            std::this_thread::yield();
        g_release = true;
    });
    delete loader;
    EXPECT_TRUE(g_worker_left.load()) << "the destructor returned while the worker still ran";
    releaser.join();
}

}  // namespace
