// The safe save every file write goes through: only files are replaced,
// links are followed and kept, permissions survive, a failure leaves the
// old file byte for byte and no temporary, and says why.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "platform/files/safe_save.h"

namespace {

// A file that cannot be opened yields a marker text instead of an empty string, so it never
// matches expected contents by accident.
std::string contents(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<unreadable>";
}

// ASSERT_TRUE here only returns from this helper, so a failed open does not stop the calling test.
void write(const std::string& path, const std::string& text) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
}

files::SaveError save(const std::string& path, const std::string& text = "new") {
    return files::saveFile(path, text.data(), text.size());
}

// Entries of the folder, so that a refused save is seen to leave nothing behind.
QStringList entries(const std::string& dir) {
    return QDir(QString::fromStdString(dir))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Counts this process's open descriptors; tests compare only two such counts, so whatever the
// listing itself holds cancels out.
int openFiles() {
    return int(QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

// A folder on a file system of 64 KiB, mounted for the test; empty when
// mounting is not permitted here.
class SmallDisk {
public:
    // Mounting needs privileges; when it fails path_ stays empty and the disk test skips itself.
    SmallDisk() {
        if (!dir_.isValid()) return;
        // The size option caps the whole file system at 64 KiB, so writes beyond the room left
        // fail for lack of space.
        if (::mount("tmpfs", dir_.path().toUtf8().constData(), "tmpfs", 0, "size=64k") == 0)
            path_ = dir_.path().toStdString();
    }
    // The body runs before dir_ is destroyed, so the mount is detached before the temporary folder
    // is removed.
    ~SmallDisk() {
        if (!path_.empty()) ::umount2(path_.c_str(), MNT_DETACH);
    }
    const std::string& path() const { return path_; }

private:
    QTemporaryDir dir_;
    std::string path_;
};

TEST(SafeSave, TargetsThatCannotBeReplacedAreRefusedUntouchedWithTheirReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString() + "/";

    ASSERT_EQ(mkfifo((base + "pipe").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((base + "folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink("pipe", (base + "link-to-pipe").c_str()), 0);
    // The link names itself, so resolving it never ends; the save must still report it as not a
    // file.
    ASSERT_EQ(symlink("loop", (base + "loop").c_str()), 0);
    write(base + "read-only.png", "old");
    ASSERT_EQ(chmod((base + "read-only.png").c_str(), 0444), 0);
    write(base + "plain", "old");
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = base + "socket";
    // Unix socket paths have a fixed limit and temporary folders can be long, so the length is
    // checked before strcpy.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A device node of our own, never one under /dev; only root may make one.
    const bool device = mknod((base + "device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;

    // Each name maps to the reason its save must give. "folder/" and the 256-byte name break
    // naming rules, while "plain/x.png" uses a file as a folder.
    struct Case {
        std::string name;
        files::Reason expected;
    } cases[] = {
        {"pipe", files::Reason::NotAFile},
        {"link-to-pipe", files::Reason::NotAFile},
        {"socket", files::Reason::NotAFile},
        {"device", files::Reason::NotAFile},
        {"loop", files::Reason::NotAFile},
        {"folder", files::Reason::Folder},
        {"folder/", files::Reason::NameNotAllowed},
        {"read-only.png", files::Reason::ReadOnly},
        {"plain/x.png", files::Reason::NoFolder},
        {"no-such-folder/x.png", files::Reason::NoFolder},
        {std::string(256, 'n'), files::Reason::NameNotAllowed},
    };
    // Taken before any save so the later comparison shows that no refused save leaves a temporary
    // behind.
    const QStringList before = entries(base);
    for (const Case& c : cases) {
        if (c.name == "device" && !device) continue;  // not root: no device node to try
        // Shortened to 20 characters so that the 256-character case does not flood the trace.
        SCOPED_TRACE(c.name.substr(0, 20));
        const files::SaveError e = save(base + c.name);
        EXPECT_EQ(e.reason, c.expected);
    }
    EXPECT_EQ(entries(base), before) << "no temporary file is left behind";
    EXPECT_EQ(contents(base + "read-only.png"), "old");
    struct stat info {};
    // The pipe is not a link, so stat sees the pipe itself, which must still be a FIFO.
    ASSERT_EQ(stat((base + "pipe").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "still a pipe";
    // Closing leaves the socket's file in the folder, which was already in the entries snapshot.
    close(sock);
}

TEST(SafeSave, LinksAreFollowedAndFilesKeepTheirPermissions) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString() + "/";
    write(base + "picture.png", "old");
    // A mode other than the usual default, so a replacement that lost permissions would show.
    ASSERT_EQ(chmod((base + "picture.png").c_str(), 0600), 0);
    ASSERT_EQ(symlink("picture.png", (base + "link.png").c_str()), 0);
    // An absolute link to a file that does not exist yet; the save must create that file through
    // the link.
    ASSERT_EQ(symlink((base + "chained.png").c_str(), (base + "to-new.png").c_str()), 0);  // names no file yet

    ASSERT_FALSE(save(base + "link.png", "through the link").failed());
    struct stat info {};
    // lstat does not follow the link, so this checks that the link itself was not replaced by a
    // file.
    ASSERT_EQ(lstat((base + "link.png").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link is kept";
    EXPECT_EQ(contents(base + "picture.png"), "through the link");
    ASSERT_EQ(stat((base + "picture.png").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    ASSERT_FALSE(save(base + "to-new.png", "made").failed());
    EXPECT_EQ(contents(base + "chained.png"), "made");
    ASSERT_EQ(lstat((base + "to-new.png").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));

    // Any name the folder takes can be saved, 255 bytes included.
    const std::string longName = base + std::string(251, 'n') + ".png";
    ASSERT_FALSE(save(longName, "long").failed());
    EXPECT_EQ(contents(longName), "long");
    // The entries are picture.png, link.png, to-new.png, chained.png and the long name, with no
    // leftover temporaries.
    EXPECT_EQ(entries(base).size(), 5) << "picture, two links, chained, the long name";
}

TEST(SafeSave, AFullDiskFailsTheSaveAndKeepsTheOldFile) {
    const SmallDisk disk;
    if (disk.path().empty()) GTEST_SKIP() << "mounting a small tmpfs is not permitted here";
    const std::string target = disk.path() + "/sheet.pdf";
    // 20000 bytes of a 65536-byte disk leave too little room to hold a second copy of the same
    // size alongside the old file.
    const std::string old(20000, 'o');
    write(target, old);
    // Too large for what is left, and a size that fits but for a few bytes.
    for (const std::size_t size : {std::size_t(200000), std::size_t(64) * 1024 - old.size()}) {
        SCOPED_TRACE(size);
        const files::SaveError e = save(target, std::string(size, 'n'));
        EXPECT_EQ(e.reason, files::Reason::DiskFull);
        EXPECT_EQ(contents(target), old);
        // Only the target remains, so the partial temporary was removed after the failure.
        EXPECT_EQ(entries(disk.path()), QStringList{"sheet.pdf"});
    }
    // A 4-byte save succeeds only if both failed attempts released their space.
    EXPECT_FALSE(save(target, "fits").failed()) << "the failed saves gave their room back";
}

TEST(SafeSave, ASetIsWrittenPageByPageWithoutHoldingFilesOpen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString() + "/";
    write(base + "page-3.svg", "old");
    // Baseline taken before the set, so the later equal count shows no temporary is kept open
    // between adds.
    const int before = openFiles();
    {
        files::SaveSet set;
        for (int page = 1; page <= 40; ++page) {
            const std::string text = "page " + std::to_string(page);
            ASSERT_FALSE(set.add(base + "page-" + std::to_string(page) + ".svg", text.data(), text.size()).failed());
        }
        EXPECT_EQ(openFiles(), before);
        // Adds only stage temporaries; the target keeps its old text until commit.
        EXPECT_EQ(contents(base + "page-3.svg"), "old") << "nothing is replaced before the commit";
        ASSERT_FALSE(set.commit().failed());
    }
    EXPECT_EQ(contents(base + "page-3.svg"), "page 3");
    // Page 3 was replaced and the other 39 pages are new, so 40 names means no temporaries remain.
    EXPECT_EQ(entries(base).size(), 40);

    // A set given up (a later page failed) replaces nothing and leaves nothing.
    {
        // Left without commit at scope end, so the set must discard what it staged.
        files::SaveSet set;
        ASSERT_FALSE(set.add(base + "page-1.svg", "x", 1).failed());
        EXPECT_EQ(set.add(base + "missing/page-2.svg", "x", 1).reason, files::Reason::NoFolder);
    }
    EXPECT_EQ(contents(base + "page-1.svg"), "page 1");
    // Still 40 names and page 1 unchanged, so the staged temporary for page 1 was removed.
    EXPECT_EQ(entries(base).size(), 40);
}

TEST(SafeSave, AnInterruptRemovesTheTemporariesAndEndsAsTheSignalWould) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::string base = dir.path().toStdString() + "/";
        write(base + "old.png", "old");
        // The signal is sent inside a child process so that it ends the child and not the test
        // runner.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            files::removeTemporariesOnInterrupt();
            files::SaveSet set;  // one finished temporary and one still open
            files::SafeSave open;
            // Exit code 3 marks a failed setup, which the parent reports through WEXITSTATUS when
            // no signal ended the child.
            if (set.add(base + "old.png", "new", 3).failed() || open.open(base + "other.png").failed()) _exit(3);
            ::kill(::getpid(), signal);
            _exit(4);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(entries(base), QStringList{"old.png"});
        EXPECT_EQ(contents(base + "old.png"), "old");
    }
}

TEST(SafeSave, EveryReasonHasWordsOfItsOwn) {
    const files::Reason reasons[] = {files::Reason::NoPermission,   files::Reason::DiskFull, files::Reason::NoFolder,
                                     files::Reason::NameNotAllowed, files::Reason::ReadOnly, files::Reason::Folder,
                                     files::Reason::NotAFile,       files::Reason::InUse,    files::Reason::TooLarge,
                                     files::Reason::DeviceError,    files::Reason::Other};
    std::set<std::string> chinese, english;
    for (const files::Reason r : reasons) {
        // Each text goes into a set, so a set size equal to the number of reasons proves that no
        // two reasons share their words.
        chinese.insert(files::describe(r));
        // Passes 0 as the error number, so only the reason decides the English text.
        english.insert(files::describeInEnglish({r, 0}));
    }
    EXPECT_EQ(chinese.size(), std::size(reasons));
    EXPECT_EQ(english.size(), std::size(reasons));
    EXPECT_EQ(files::describe({files::Reason::DiskFull, ENOSPC}), "磁盘已满");
    EXPECT_EQ(files::describeInEnglish({files::Reason::DiskFull, ENOSPC}), "the disk is full");
    // For a reason with no words of its own, the error number must appear in the description.
    EXPECT_NE(files::describe({files::Reason::Other, 1234}).find("1234"), std::string::npos);
}

}  // namespace
