// The safe save on POSIX systems: mkstemp beside the target, write, fsync,
// close, rename, and an fsync of the folder so that the rename lasts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>

#include "platform/files/safe_save.h"
#include "platform/files/temporary_registry.h"

namespace files {
namespace {

SaveError systemError(int code) {
    switch (code) {
    case EACCES:
    case EPERM: return {Reason::NoPermission, code};
    case ENOSPC:
    case EDQUOT: return {Reason::DiskFull, code};
    case ENOENT:
    case ENOTDIR: return {Reason::NoFolder, code};
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return {Reason::NameNotAllowed, code};
    case EROFS: return {Reason::ReadOnly, code};
    case EISDIR: return {Reason::Folder, code};
    case ELOOP:
    case ENXIO:
    case ENODEV: return {Reason::NotAFile, code};
    case ETXTBSY:
    case EBUSY: return {Reason::InUse, code};
    case EFBIG: return {Reason::TooLarge, code};
    case EIO: return {Reason::DeviceError, code};
    default: return {Reason::Other, code};
    }
}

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

// Refuses anything but a regular file (or no file at all).
SaveError kindOf(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return {Reason::Folder, 0};
    return {Reason::NotAFile, 0};
}

// The file that `path` names after following symbolic links, and whether it
// exists (a link may name a file still to be made).
SaveError resolve(const std::string& path, std::string& target, bool& exists, struct stat& info) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        if (::lstat(target.c_str(), &info) != 0) {
            if (errno != ENOENT) return systemError(errno);
            exists = false;
            return {};
        }
        if (!S_ISLNK(info.st_mode)) {
            exists = true;
            return kindOf(info.st_mode);
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0) return systemError(errno);
        link.resize(static_cast<std::size_t>(n));
        target = link.front() == '/' ? link : folderOf(target) + "/" + link;
    }
    return {Reason::NotAFile, ELOOP};
}

// A file nobody may write (or this user may not) is left alone, as on
// Windows; the folder's permission alone would let the rename replace it.
SaveError writable(const std::string& target, const struct stat& info) {
    if ((info.st_mode & 0222) == 0) return {Reason::ReadOnly, 0};
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return errno == EROFS ? SaveError{Reason::ReadOnly, EROFS} : SaveError{Reason::NoPermission, errno};
    return {};
}

}  // namespace

SafeSave::~SafeSave() {
    abandon();
}

SaveError SafeSave::open(const std::string& path) {
    abandon();
    if (path.empty() || path.back() == '/') return {Reason::NameNotAllowed, 0};
    bool exists = false;
    struct stat info {};
    if (SaveError e = resolve(path, target_, exists, info); e.failed()) return e;
    if (exists)
        if (SaveError e = writable(target_, info); e.failed()) return e;
    // A name too long for the folder fails here, before any work is done.
    const std::size_t slash = target_.find_last_of('/');
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    const long longest = ::pathconf(folderOf(target_).c_str(), _PC_NAME_MAX);
    if (longest > 0 && name.size() > std::size_t(longest)) return {Reason::NameNotAllowed, ENAMETOOLONG};

    // A short name of fixed length, so any name the folder allows can be saved.
    std::string pattern = folderOf(target_) + "/.zelvaro-XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) return fail(systemError(errno));
    temporary_ = pattern;
    registration_ = temporaries::remember(temporary_);
    // mkstemp makes the file private: give it the target's permissions, or
    // those a new file gets.
    if (exists) {
        if (::fchown(fd_, info.st_uid, info.st_gid) != 0) {
            // Only the owner's group, or nothing, may be ours to set.
            [[maybe_unused]] const int ignored = ::fchown(fd_, static_cast<uid_t>(-1), info.st_gid);
        }
    }
    const mode_t mode = exists ? (info.st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(fd_, mode) != 0) return fail(systemError(errno));
    return {};
}

SaveError SafeSave::write(const void* data, std::size_t size) {
    if (fd_ < 0) return {Reason::Other, EBADF};
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(systemError(n < 0 ? errno : ENOSPC));  // no progress: no room
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return {};
}

SaveError SafeSave::finish() {
    if (fd_ < 0) return temporary_.empty() ? SaveError{Reason::Other, EBADF} : SaveError{};
    if (::fsync(fd_) != 0 && errno != EINVAL) return fail(systemError(errno));
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR) return fail(systemError(errno));
    return {};
}

SaveError SafeSave::commit() {
    if (SaveError e = finish(); e.failed()) return e;
    // The target may have changed kind since the save began.
    struct stat info {};
    if (::lstat(target_.c_str(), &info) == 0 && !S_ISLNK(info.st_mode))
        if (SaveError e = kindOf(info.st_mode); e.failed()) return fail(e);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return fail(systemError(errno));
    temporaries::forget(registration_);
    registration_ = nullptr;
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
    temporaries::forget(registration_);
    registration_ = nullptr;
    temporary_.clear();
}

}  // namespace files
