// packzip: makes one zip pack of the game's data from a folder.
//
//   packzip [--store] [--password-env NAME | --password-file PATH] OUT.zip FOLDER
//
// Every regular file below FOLDER goes in, named by its path relative to
// FOLDER with "/" separators, in sorted order; symbolic links are skipped.
// The password is read from an environment variable or a file, never from
// the command line (where any user could read it), and is never printed.
#include "tools/common/text_file.h"
#include "tools/packzip/zip_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

int usage()
{
    std::fputs("usage: packzip [--store] [--password-env NAME | --password-file PATH] "
               "OUT.zip FOLDER\n",
               stderr);
    return 2;
}

bool collect(const fs::path& folder, std::vector<packzip::ZIP_ENTRY>& entries)
{
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec);
    // Stepped with an error code: an unreadable folder is reported, not thrown.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& item = *it;
        std::error_code kind_ec;
        if (item.symlink_status(kind_ec).type() != fs::file_type::regular)
            continue;
        packzip::ZIP_ENTRY entry;
        entry.name = item.path().lexically_relative(folder).generic_string();
        if (!tools::read_text_file(item.path(), entry.bytes)) {
            std::fprintf(stderr, "packzip: cannot read %s\n", item.path().c_str());
            return false;
        }
        entries.push_back(std::move(entry));
    }
    if (ec) {
        std::fprintf(stderr, "packzip: cannot list %s\n", folder.c_str());
        return false;
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string password;
    int level = 9;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-'; ++arg) {
        std::string option = argv[arg];
        if (option == "--store") {
            level = 0;
        } else if (option == "--password-env" && arg + 1 < argc) {
            const char* value = std::getenv(argv[++arg]);
            if (!value || !value[0]) {
                std::fprintf(stderr, "packzip: the variable %s holds no password\n", argv[arg]);
                return 1;
            }
            password = value;
        } else if (option == "--password-file" && arg + 1 < argc) {
            if (!tools::read_text_file(argv[++arg], password)) {
                std::fprintf(stderr, "packzip: cannot read the password file %s\n", argv[arg]);
                return 1;
            }
            password = password.substr(0, password.find_first_of("\r\n"));
        } else {
            return usage();
        }
    }
    if (argc - arg != 2)
        return usage();
    fs::path out = argv[arg];
    fs::path folder = argv[arg + 1];

    std::vector<packzip::ZIP_ENTRY> entries;
    if (!collect(folder, entries))
        return 1;
    if (entries.empty()) {
        std::fprintf(stderr, "packzip: %s holds no files\n", folder.c_str());
        return 1;
    }
    // Written aside and moved into place, so a failed run never leaves a
    // half archive where the game would look for it.
    fs::path temporary = out;
    temporary += ".part";
    if (!packzip::write_zip(temporary.string(), entries, password, level)) {
        std::fprintf(stderr, "packzip: cannot write %s\n", temporary.c_str());
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return 1;
    }
    std::error_code ec;
    fs::rename(temporary, out, ec);
    if (ec) {
        std::fprintf(stderr, "packzip: cannot move the archive to %s\n", out.c_str());
        return 1;
    }
    return 0;
}
