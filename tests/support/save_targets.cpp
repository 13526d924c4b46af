/*
 * Builds one save target in a fresh temporary folder and later checks that folder against what the
 * target's kind requires. The Stage constructor makes the folder with mkdtemp and creates what the
 * kind calls for: a file with a set mode, a symbolic link, a pipe, a device node, a subfolder, or
 * a file on a tmpfs filled to the last byte. It then records the folder's sorted entries. The
 * caller saves to path() and passes whether that save succeeded to check. check looks up the
 * kind's expected outcome in all() and compares contents, entries and modes with the recorded
 * entries. The destructor detaches any tmpfs and removes the folder.
 */
#include "tests/support/save_targets.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace save_targets {
namespace {

// Content of every pre-existing file; check compares against it exactly to show that a refused
// save changed nothing.
const std::string kOld = "the old file, to be kept byte for byte";

// Reads the whole file as raw bytes through any link, so check sees the bytes of the file a link
// points at.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void writeFile(const std::string& path, const std::string& text, mode_t mode) {
    // The chmod after writing sets exactly `mode`, which the umask could otherwise reduce when it
    // is passed to open.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, text.data(), text.size()), ssize_t(text.size()));
    ::close(fd);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// Lists a folder's names without "." and "..", sorted so that two listings compare equal whatever
// order readdir returns; a folder that cannot be opened gives an empty list.
std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Returns the full st_mode including the type bits, or 0 when stat fails, so the S_IS checks fail
// for a missing path; follow=false inspects a link itself.
mode_t modeOf(const std::string& path, bool follow = true) {
    struct stat info {};
    const int got = follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    return got == 0 ? info.st_mode : 0;
}

}  // namespace

// Built once, on the first call; `saves` says whether a save to the kind must succeed, and
// `refusal` is the reason expected when it must not.
const std::vector<Target>& all() {
    using files::Reason;
    static const std::vector<Target> targets = {
        {Kind::Plain, "plain file", true, Reason::None},
        {Kind::Private, "0600 file", true, Reason::None},
        {Kind::LinkToFile, "link to a file", true, Reason::None},
        {Kind::DanglingLink, "dangling link", true, Reason::None},
        {Kind::LongName, "255-byte name", true, Reason::None},
        {Kind::Fifo, "named pipe", false, Reason::NotAFile},
        {Kind::Device, "device", false, Reason::NotAFile},
        {Kind::Folder, "folder", false, Reason::Folder},
        {Kind::ReadOnly, "read-only file", false, Reason::ReadOnly},
        {Kind::FullDisk, "full disk", false, Reason::DiskFull},
    };
    return targets;
}

Stage::Stage(Kind kind, std::string_view extension) : kind_(kind) {
    // mkdtemp rewrites the trailing XXXXXX in place, so this buffer becomes the created folder's
    // name.
    std::string pattern = (std::filesystem::temp_directory_path() / "zelvaro-target-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        // folder_ stays empty here, so the destructor removes nothing.
        unavailable_ = "no temporary folder";
        return;
    }
    folder_ = pattern;
    const std::string ext(extension);
    // path_ is the name handed to the save, and file_ is where the bytes end up; they differ only
    // for the two link kinds.
    path_ = file_ = folder_ + "/picture" + ext;
    switch (kind) {
    case Kind::Plain: writeFile(file_, kOld, 0644); break;
    case Kind::Private: writeFile(file_, kOld, 0600); break;
    case Kind::LinkToFile:
        file_ = folder_ + "/linked" + ext;
        writeFile(file_, kOld, 0644);
        // A relative link target, so the link resolves inside the folder.
        if (::symlink(("linked" + ext).c_str(), path_.c_str()) != 0) unavailable_ = "no symbolic links here";
        break;
    case Kind::DanglingLink:
        // The link points at a name that does not exist yet; a successful save must create it, and
        // check allows that one extra entry.
        file_ = folder_ + "/made" + ext;
        if (::symlink(("made" + ext).c_str(), path_.c_str()) != 0) unavailable_ = "no symbolic links here";
        break;
    case Kind::LongName:
        // With ".png" this is 251 'n's plus 4 bytes, a 255-byte name.
        path_ = file_ = folder_ + "/" + std::string(255 - ext.size(), 'n') + ext;
        writeFile(file_, kOld, 0644);
        break;
    case Kind::Fifo: ::mkfifo(path_.c_str(), 0644); break;
    case Kind::Device:
        // A node of our own (the null device's numbers), never one under /dev.
        if (::mknod(path_.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            unavailable_ = "making a device node needs root";
        break;
    case Kind::Folder: ::mkdir(path_.c_str(), 0755); break;
    case Kind::ReadOnly: writeFile(file_, kOld, 0444); break;
    case Kind::FullDisk:
        // The tmpfs is mounted over the temporary folder itself, so every file the save makes
        // lands on the 64k filesystem.
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") != 0) {
            unavailable_ = "mounting a small tmpfs is not permitted here";
            break;
        }
        // Recorded so the destructor detaches the mount before it removes the folder.
        mounted_ = true;
        writeFile(file_, kOld, 0644);
        {
            // Fill what is left, to the last byte.
            const int fd = ::open((folder_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            const std::string block(4096, 'f');
            // Writes whole blocks first, then single bytes until write stops succeeding, so no
            // free byte is left.
            while (::write(fd, block.data(), block.size()) > 0) {
            }
            while (::write(fd, block.data(), 1) > 0) {
            }
            ::close(fd);
        }
        break;
    }
    // Recorded after setup, so it includes the link, filler or node; check compares later listings
    // with it.
    before_ = entriesOf(folder_);
}

Stage::~Stage() {
    // The tmpfs is detached first; otherwise remove_all would only empty the mounted filesystem.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

void Stage::check(bool saved, std::string_view magic) const {
    // Finds this kind's entry in all(); all ten kinds are listed there, so the dereference always
    // finds a match.
    const bool saves = std::find_if(all().begin(), all().end(), [&](const Target& t) {
                           return t.kind == kind_;
                       })->saves;
    // A refused save must report failure, add or remove no entry, and leave the special object of
    // its type, or the old bytes, as they were.
    if (!saves) {
        EXPECT_FALSE(saved);
        EXPECT_EQ(entriesOf(folder_), before_) << "nothing made, nothing left behind";
        switch (kind_) {
        case Kind::Fifo: EXPECT_TRUE(S_ISFIFO(modeOf(path_))); break;
        case Kind::Device: EXPECT_TRUE(S_ISCHR(modeOf(path_))); break;
        case Kind::Folder: EXPECT_TRUE(S_ISDIR(modeOf(path_))); break;
        default: EXPECT_EQ(read(file_), kOld) << "the old file is kept byte for byte";
        }
        return;
    }
    EXPECT_TRUE(saved);
    const std::string now = read(file_);
    EXPECT_TRUE(now.starts_with(magic)) << now.substr(0, 16);
    std::vector<std::string> expected = before_;
    // The dangling link's save creates the link's target, for example "made.png", the only name a
    // successful save may add.
    if (kind_ == Kind::DanglingLink) expected.push_back(file_.substr(folder_.size() + 1));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entriesOf(folder_), expected) << "no temporary left";
    if (kind_ == Kind::LinkToFile || kind_ == Kind::DanglingLink) {
        // lstat, so the link itself must still be a link and not have been replaced by a regular
        // file.
        EXPECT_TRUE(S_ISLNK(modeOf(path_, false))) << "the link is kept";
    }
    if (kind_ == Kind::Private) {
        // Only the permission bits are compared, so the replaced file must keep the old file's
        // mode.
        EXPECT_EQ(modeOf(file_) & 07777, 0600u);
    }
    if (kind_ == Kind::Plain) {
        EXPECT_EQ(modeOf(file_) & 07777, 0644u);
    }
}

}  // namespace save_targets
