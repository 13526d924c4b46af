#include "platform/files/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace files {
namespace {

// The process's umask, read without changing it (umask() would, for a
// moment, for every thread).
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 022;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

NotAFile kindOf(mode_t mode) {
    if (S_ISREG(mode)) return NotAFile::No;
    if (S_ISDIR(mode)) return NotAFile::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return NotAFile::Device;
    if (S_ISFIFO(mode)) return NotAFile::Pipe;
    if (S_ISSOCK(mode)) return NotAFile::Socket;
    return NotAFile::Other;
}

// The file that `path` names after following symbolic links, and whether it
// exists (a link may name a file still to be made).
SaveError resolve(const std::string& path, std::string& target, bool& exists, struct stat& info) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        if (::lstat(target.c_str(), &info) != 0) {
            if (errno != ENOENT) return {NotAFile::No, errno};
            exists = false;
            return {};
        }
        if (!S_ISLNK(info.st_mode)) {
            exists = true;
            return {kindOf(info.st_mode), 0};
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0) return {NotAFile::No, errno};
        link.resize(static_cast<std::size_t>(n));
        target = link.front() == '/' ? link : folderOf(target) + "/" + link;
    }
    return {NotAFile::No, ELOOP};
}

}  // namespace

std::string describe(const SaveError& error) {
    switch (error.notAFile) {
    case NotAFile::Folder: return "it is a folder, not a file";
    case NotAFile::Device: return "it is a device, not a file";
    case NotAFile::Pipe: return "it is a named pipe, not a file";
    case NotAFile::Socket: return "it is a socket, not a file";
    case NotAFile::Other: return "it is not a regular file";
    case NotAFile::No: break;
    }
    switch (error.error) {
    case 0: return "no error";
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case ENOENT: return "the folder does not exist";
    default: return std::strerror(error.error);
    }
}

SafeSave::~SafeSave() { abandon(); }

SaveError SafeSave::open(const std::string& path) {
    abandon();
    bool exists = false;
    struct stat info {};
    if (SaveError e = resolve(path, target_, exists, info); e.failed()) return e;
    // A short name of fixed length, so any name the folder allows can be saved.
    std::string pattern = folderOf(target_) + "/.zelvaro-XXXXXX";
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0) return fail({NotAFile::No, errno});
    temporary_ = pattern;
    // mkstemp makes the file private: give it the target's permissions, or
    // those a new file gets.
    if (exists) {
        if (::fchown(fd_, info.st_uid, info.st_gid) != 0) {
            // Only the owner's group, or nothing, may be ours to set.
            [[maybe_unused]] const int ignored = ::fchown(fd_, static_cast<uid_t>(-1), info.st_gid);
        }
    }
    const mode_t mode = exists ? (info.st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(fd_, mode) != 0) return fail({NotAFile::No, errno});
    return {};
}

SaveError SafeSave::write(const void* data, std::size_t size) {
    if (fd_ < 0) return {NotAFile::No, EBADF};
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail({NotAFile::No, n < 0 ? errno : EIO});
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return {};
}

SaveError SafeSave::commit() {
    if (fd_ < 0) return {NotAFile::No, EBADF};
    if (::fsync(fd_) != 0 && errno != EINVAL) return fail({NotAFile::No, errno});
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return fail({NotAFile::No, errno});
    // The target may have changed kind since the save began.
    struct stat info {};
    if (::lstat(target_.c_str(), &info) == 0 && kindOf(info.st_mode) != NotAFile::No && !S_ISLNK(info.st_mode))
        return fail({kindOf(info.st_mode), 0});
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return fail({NotAFile::No, errno});
    temporary_.clear();
    // Make the rename itself durable; a folder that cannot be synced is no failure.
    const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

SaveError SafeSave::fail(SaveError error) {
    abandon();
    return error;
}

void SafeSave::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

SaveError saveFile(const std::string& path, const void* data, std::size_t size) {
    SafeSave save;
    if (SaveError e = save.open(path); e.failed()) return e;
    if (SaveError e = save.write(data, size); e.failed()) return e;
    return save.commit();
}

}  // namespace files
