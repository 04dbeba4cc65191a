// The splash screen's tests over a data root of their own: three picture
// files (never drawn here), a splash list each test writes, and a fresh
// repository for each list (one keeps the document it read). The screen is
// taken to be showing when a test begins.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app_fixture.h"
#include "engine/SERVICE/game.h"
#include "engine/SERVICE/repository.h"
#include "engine/platform/file_system.h"
#include "game/app/loader_screen.h"

namespace app_test {

struct SplashFixture : AppFixture
{
    kix_test::TempFolder root;
    std::unique_ptr<KIX::KC_FILE_SYSTEM> files;

    void SetUp() override
    {
        AppFixture::SetUp();
        KIX::KC_GAME::fGetGame();  // takes its data root first; ours follows
        std::filesystem::create_directories(root / "Resources/xml");
        for (const char* name : {"a.png", "b.png", "c.png"})
            kix_test::write_text_file(root / (std::string("Resources/") + name), "not drawn here");
        files = std::make_unique<KIX::KC_FILE_SYSTEM>(root.path);
        KIX::g_file_system = files.get();
        KIX::g_repository = new KIX::KC_REPOSITORY();
        game::g_loading_screen_active = true;
    }
    void TearDown() override
    {
        delete KIX::g_repository;
        AppFixture::TearDown();
    }
    // The list's whole text, as the next screen made will read it.
    void write_list(const std::string& bytes)
    {
        kix_test::write_text_file(root / "Resources/xml/screen_loading.xml", bytes);
        delete KIX::g_repository;
        KIX::g_repository = new KIX::KC_REPOSITORY();
        KIX::g_repository->add_pack("xml", nullptr);
    }
    static int no_job(KIX::KC_LOADER*) { return -112; }
};

}  // namespace app_test
