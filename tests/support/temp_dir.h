// A fresh folder for files a test writes, removed with everything in it
// when the test ends.
#pragma once

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace test_files {

class TempDir {
public:
    TempDir() {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        do root = base / ("zelvaro-test-" + std::to_string(random()));
        while (!std::filesystem::create_directory(root));
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return root; }
    // The UTF-8 path of `name` (UTF-8) in the folder.
    std::string filePath(const std::string& name) const {
        return utf8(root / std::filesystem::path(std::u8string(name.begin(), name.end())));
    }
    // The names in the folder, sorted, in UTF-8.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root))
            names.push_back(utf8(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string utf8(const std::filesystem::path& p) {
        const std::u8string text = p.u8string();
        return std::string(text.begin(), text.end());
    }

private:
    std::filesystem::path root;
};

}  // namespace test_files
