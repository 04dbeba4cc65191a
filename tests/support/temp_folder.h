// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the object goes; plus small file helpers.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace kix_test {

class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kix_test_XXXXXX").string();
        std::vector<char> text(pattern.begin(), pattern.end());
        text.push_back('\0');
        if (const char* made = mkdtemp(text.data()))
            path = made;
    }
    ~TempFolder()
    {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder with a trailing separator, ready for a file name.
    std::string slash() const { return path + "/"; }
    std::string operator/(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

inline std::string read_text_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void write_text_file(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file under the folder with its bytes (a folder as "(folder)"), to
// tell whether anything in it changed.
inline std::map<std::string, std::string> files_under(const std::string& folder)
{
    std::map<std::string, std::string> out;
    if (!std::filesystem::exists(folder))
        return out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        out[entry.path().string()] = entry.is_regular_file() ? read_text_file(entry.path()) : "(folder)";
    return out;
}

}  // namespace kix_test
