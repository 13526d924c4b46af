#include "tools/zelvaro-render/pending_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

PendingFiles::~PendingFiles() {
    for (const auto& [temporary, target] : files_) std::remove(temporary.c_str());
}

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
