/*
 * Stages output files through files::SafeSave temporaries so that several targets are written
 * first and then renamed together in one pass, and writes byte strings into files that already
 * exist. add creates each temporary, writeBytes fills it, and commit renames the temporaries in
 * the order they were added.
 */
#include "tools/zelvaro-render/pending_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

PendingFiles::~PendingFiles() = default;  // each unfinished save removes its temporary

// Returns an empty string on failure, and callers test for that. The save is stored only after
// open succeeds.
std::string PendingFiles::add(const std::string& target, std::string& error) {
    auto save = std::make_unique<files::SafeSave>();
    if (const files::SaveError e = save->open(target); e.failed()) {
        error = files::describe(e);
        return {};
    }
    std::string temporary = save->temporaryPath();
    files_.emplace_back(std::move(save), target);
    return temporary;
}

bool PendingFiles::commit(std::string& error) {
    for (auto& [save, target] : files_) {
        // The loop stops at the first failure. Targets committed before it keep their new
        // contents.
        if (const files::SaveError e = save->commit(); e.failed()) {
            error = target + ": " + files::describe(e);
            files_.clear();  // the rest are removed
            return false;
        }
    }
    files_.clear();
    return true;
}

bool writeBytes(const std::string& path, const std::string& bytes, std::string& error) {
    // There is no O_CREAT here, so the file must already exist, as the temporaries from add do.
    // O_TRUNC drops anything already in the file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        error = files::describe({files::NotAFile::No, errno});
        return false;
    }
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    int failure = 0;
    while (left > 0 && !failure) {
        const ssize_t n = ::write(fd, at, left);
        // An interrupted write is retried with the same pointer and count.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns zero would make the loop spin forever, so it is treated as EIO.
            failure = n < 0 ? errno : EIO;
        } else {
            at += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    // A close error is reported only when the writes themselves succeeded, so the first failure is
    // the one kept.
    if (::close(fd) != 0 && !failure) failure = errno;
    if (failure) error = files::describe({files::NotAFile::No, failure});
    return !failure;
}
