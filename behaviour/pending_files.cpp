/*
 * Gives PendingFiles and writeBytes two implementations. On Windows each target gets an empty
 * temporary beside it, named with a dot prefix and a .tmpN suffix, and commit renames these onto
 * their targets in the order they were added. Elsewhere each target goes to a files::SafeSave,
 * whose open and commit do that work. The calls fit the order add for each target, writeBytes into
 * each returned name, then a single commit. The destructor removes whatever is not committed.
 */
#include "behaviour/pending_files.h"

#include <cerrno>

#ifdef _WIN32
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <windows.h>

namespace {

// Both slash kinds count as separators.
constexpr const char* kSeparators = "/\\";

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(kSeparators);
    // The directory keeps its trailing separator, so a name can be appended directly; a bare name
    // gives an empty directory, that is, a relative one.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(kSeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

PendingFiles::~PendingFiles() {
    std::error_code ignored;
    // Errors go into `ignored`, so removal does not throw from the destructor.
    for (const auto& [temporary, target] : files_) std::filesystem::remove(std::filesystem::u8path(temporary), ignored);
}

// Windows: paths are UTF-8 and go to the system as UTF-16; a rename
// replaces an existing target in one step.
std::string PendingFiles::add(const std::string& target, std::string& error) {
    // Up to 1000 names are tried, and the loop moves on only when a name is already taken.
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        std::string temporary = directoryOf(target) + ".";
        temporary += fileNameOf(target);
        // For target C:\out\a.png, attempt 2 gives C:\out\.a.png.tmp2.
        temporary += ".tmp" + std::to_string(attempt);
        // CREATE_NEW fails when the name is taken, so no other file is
        // touched (the C runtime's fopen has no exclusive mode here).
        const HANDLE file = CreateFileW(std::filesystem::u8path(temporary).c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            files_.emplace_back(temporary, target);
            return temporary;
        }
        const DWORD failure = GetLastError();
        // Any other failure, such as a missing directory or denied access, ends the search at once
        // with the system's message.
        if (failure != ERROR_FILE_EXISTS && failure != ERROR_ALREADY_EXISTS) {
            error = std::system_category().message(static_cast<int>(failure));
            return {};
        }
    }
    error = "no free temporary name beside " + target;
    return {};
}

bool PendingFiles::commit(std::string& error) {
    while (!files_.empty()) {
        // A copy, not a reference, since the entry is erased below.
        const auto [temporary, target] = files_.front();
        std::error_code ec;
        std::filesystem::rename(std::filesystem::u8path(temporary), std::filesystem::u8path(target), ec);
        if (ec) {
            error = target + ": " + ec.message();
            return false;  // the destructor removes what is left
        }
        // The entry is erased only after its rename succeeds, so on failure it and the rest stay
        // in files_ for the destructor.
        files_.erase(files_.begin());
    }
    return true;
}

bool writeBytes(const std::string& path, const std::string& bytes, std::string& error) {
    // _wfopen takes the path as UTF-16; "wb" creates or truncates the file.
    std::FILE* file = _wfopen(std::filesystem::u8path(path).c_str(), L"wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even when the write fell short, and a failed close also counts as a
    // failure.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "write failed";
        return false;
    }
    return true;
}

#else
#include <fcntl.h>
#include <unistd.h>

PendingFiles::~PendingFiles() = default;  // each unfinished save removes its temporary

std::string PendingFiles::add(const std::string& target, std::string& error) {
    // Owned by files_ once opened; a save that fails to open is dropped here.
    auto save = std::make_unique<files::SafeSave>();
    if (const files::SaveError e = save->open(target); e.failed()) {
        error = files::describe(e);
        return {};
    }
    // The name is read before the save is moved into files_.
    std::string temporary = save->temporaryPath();
    files_.emplace_back(std::move(save), target);
    return temporary;
}

bool PendingFiles::commit(std::string& error) {
    // Saves commit in the order they were added, and the first failure stops the loop.
    for (auto& [save, target] : files_) {
        if (const files::SaveError e = save->commit(); e.failed()) {
            error = target + ": " + files::describe(e);
            files_.clear();  // the rest are removed
            return false;
        }
    }
    // Committed saves are released as well.
    files_.clear();
    return true;
}

bool writeBytes(const std::string& path, const std::string& bytes, std::string& error) {
    // Without O_CREAT the file must already exist, as a temporary from add does; O_TRUNC empties
    // it first.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        error = files::describe({files::NotAFile::No, errno});
        return false;
    }
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    int failure = 0;
    while (left > 0 && !failure) {
        // A write may take fewer bytes than asked; the loop moves past those and writes the rest.
        const ssize_t n = ::write(fd, at, left);
        // An interrupted write is retried with the same bytes.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes would loop forever, so it is reported as EIO.
            failure = n < 0 ? errno : EIO;
        } else {
            at += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    // A close error is kept only when every write succeeded, so the first failure's errno is the
    // one described.
    if (::close(fd) != 0 && !failure) failure = errno;
    if (failure) error = files::describe({files::NotAFile::No, failure});
    return !failure;
}

#endif
