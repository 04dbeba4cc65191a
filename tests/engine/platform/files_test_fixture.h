// A temporary data root for file-system, repository and sound tests: a
// fresh working folder with its own KC_FILE_SYSTEM (which makes
// "Resources" there and makes it current), helpers to write files and zip
// packs into it, and clean-up that puts the engine's globals (the working
// folder and the file system among them) and the notice text back.
#pragma once

#include "engine/platform/file_system.h"
#include "engine/platform/hooks.h"
#include "support/engine_globals.h"
#include "tools/packzip/zip_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kix_test {

namespace fs = std::filesystem;

// A new empty folder under the system's temporary folder.
inline std::string make_temp_folder()
{
    std::string pattern = (fs::temp_directory_path() / "kix_data_XXXXXX").string();
    std::vector<char> text(pattern.begin(), pattern.end());
    text.push_back('\0');
    const char* made = mkdtemp(text.data());
    return made ? std::string(made) : std::string();
}

inline void write_bytes(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class DataRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous_notice = KIX::g_notice_text;
        work = make_temp_folder();
        ASSERT_FALSE(work.empty());
        files = std::make_unique<KIX::KC_FILE_SYSTEM>(work);
        KIX::g_file_system = files.get();
        data = files->resources_folder;
    }

    void TearDown() override
    {
        globals.restore();
        files.reset();
        KIX::g_notice_text = previous_notice;  // other tests of the process read it
        std::error_code ec;
        fs::remove_all(work, ec);
    }

    // Writes a file at a path relative to the data root.
    void put(const std::string& relative, const std::string& bytes) { write_bytes(data + relative, bytes); }

    // Writes a zip pack at a path relative to the data root.
    void put_zip(const std::string& relative, const std::vector<packzip::ZIP_ENTRY>& entries,
                 const std::string& password = "")
    {
        fs::create_directories(fs::path(data + relative).parent_path());
        ASSERT_TRUE(packzip::write_zip(data + relative, entries, password));
    }

    SCOPED_ENGINE_GLOBALS globals;
    std::string previous_notice;
    std::string work;  // the working folder
    std::string data;  // the data root, with a trailing "/"
    std::unique_ptr<KIX::KC_FILE_SYSTEM> files;
};

}  // namespace kix_test
