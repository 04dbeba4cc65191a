// Points the process's one file system at another data root for one run of
// the game, and back when it goes. The file system fixes its root where it
// is first made, and the other runs of a test process expect the build's
// generated data: so it is made from the build folder (when not made yet)
// before it is pointed elsewhere. Header-only; depends on the engine's file
// system and POSIX chdir.
#pragma once

#include <unistd.h>

#include <string>

#include "engine/platform/file_system.h"

namespace kix_test {

class SCOPED_DATA_ROOT
{
public:
    explicit SCOPED_DATA_ROOT(const std::string& resources)
    {
        if (chdir(KIX_BUILD_DIR) != 0)
            return;
        files = KIX::KC_FILE_SYSTEM::fGetFileSystem();
        old_root = files->get_resources_folder();
        files->set_resources_folder(resources.c_str());
        files->set_current_folder(resources.c_str());
    }
    ~SCOPED_DATA_ROOT()
    {
        if (!files)
            return;
        files->set_resources_folder(old_root.c_str());
        files->set_current_folder(old_root.c_str());
    }
    SCOPED_DATA_ROOT(const SCOPED_DATA_ROOT&) = delete;
    SCOPED_DATA_ROOT& operator=(const SCOPED_DATA_ROOT&) = delete;

private:
    KIX::KC_FILE_SYSTEM* files = nullptr;
    std::string old_root;
};

}  // namespace kix_test
