#include "tools/zelvaro-render/pending_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <filesystem>
#include <system_error>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr const char* kSeparators = "/\\";
#else
constexpr const char* kSeparators = "/";
#endif

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(kSeparators);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(kSeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

PendingFiles::~PendingFiles() {
    for (const auto& [temporary, target] : files_) std::remove(temporary.c_str());
}

#ifdef _WIN32
// Windows: paths are UTF-8 (the program's ANSI code page, set by its
// manifest); a rename replaces an existing target in one step.
std::string PendingFiles::add(const std::string& target, std::string& error) {
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        std::string temporary = directoryOf(target) + ".";
        temporary += fileNameOf(target);
        temporary += ".tmp" + std::to_string(attempt);
        // "x": fails when the name is taken, so no other file is touched.
        if (std::FILE* file = std::fopen(temporary.c_str(), "wbx")) {
            std::fclose(file);
            files_.emplace_back(temporary, target);
            return temporary;
        }
        if (errno != EEXIST) break;
    }
    error = std::strerror(errno);
    return {};
}

bool PendingFiles::commit(std::string& error) {
    while (!files_.empty()) {
        const auto [temporary, target] = files_.front();
        std::error_code ec;
        std::filesystem::rename(std::filesystem::u8path(temporary), std::filesystem::u8path(target), ec);
        if (ec) {
            error = target + ": " + ec.message();
            return false;  // the destructor removes what is left
        }
        files_.erase(files_.begin());
    }
    return true;
}
#else
std::string PendingFiles::add(const std::string& target, std::string& error) {
    std::string temporary = directoryOf(target) + "." + fileNameOf(target) + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return {};
    }
    // mkstemp makes the file private; give it the mode a new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    files_.emplace_back(temporary, target);
    return temporary;
}

bool PendingFiles::commit(std::string& error) {
    while (!files_.empty()) {
        const auto [temporary, target] = files_.front();
        if (std::rename(temporary.c_str(), target.c_str()) != 0) {
            error = target + ": " + std::strerror(errno);
            return false;  // the destructor removes what is left
        }
        files_.erase(files_.begin());
    }
    return true;
}

#endif

bool writeBytes(const std::string& path, const std::string& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "write failed";
        return false;
    }
    return true;
}
