// The safe save the engine and the command line share: only files are
// replaced, links are followed and kept, permissions survive.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files/safe_save.h"

namespace {

std::string contents(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<unreadable>";
}

void write(const std::string& path, const std::string& text) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
}

files::SaveError save(const std::string& path, const std::string& text = "new") {
    return files::saveFile(path, text.data(), text.size());
}

// Entries of the folder, so that a refused save is seen to leave nothing behind.
QStringList entries(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

TEST(SafeSave, TargetsThatAreNoFileAreRefusedUntouched) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString() + "/";

    ASSERT_EQ(mkfifo((base + "pipe").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((base + "folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink("pipe", (base + "link-to-pipe").c_str()), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = base + "socket";
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A device node of our own, never one under /dev; only root may make one.
    const bool device = mknod((base + "device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;

    struct Case {
        const char* name;
        files::NotAFile expected;
        mode_t kind;
    } cases[] = {
        {"pipe", files::NotAFile::Pipe, S_IFIFO},
        {"link-to-pipe", files::NotAFile::Pipe, S_IFIFO},
        {"folder", files::NotAFile::Folder, S_IFDIR},
        {"socket", files::NotAFile::Socket, S_IFSOCK},
        {"device", files::NotAFile::Device, S_IFCHR},
    };
    const QStringList before = entries(dir);
    for (const Case& c : cases) {
        if (c.kind == S_IFCHR && !device) continue;  // not root: no device node to try
        SCOPED_TRACE(c.name);
        const files::SaveError e = save(base + c.name);
        EXPECT_EQ(e.notAFile, c.expected);
        EXPECT_FALSE(files::describe(e).empty());
        struct stat info {};
        ASSERT_EQ(stat((base + c.name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.kind) << "still what it was";
    }
    EXPECT_EQ(entries(dir), before) << "no temporary file is left behind";
    EXPECT_EQ(files::describe({files::NotAFile::Pipe, 0}), "it is a named pipe, not a file");
    close(sock);
}

TEST(SafeSave, LinksAreFollowedAndFilesKeepTheirPermissions) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString() + "/";
    write(base + "picture.png", "old");
    ASSERT_EQ(chmod((base + "picture.png").c_str(), 0600), 0);
    ASSERT_EQ(symlink("picture.png", (base + "link.png").c_str()), 0);
    ASSERT_EQ(symlink((base + "chained.png").c_str(), (base + "to-new.png").c_str()), 0);  // names no file yet

    ASSERT_FALSE(save(base + "link.png", "through the link").failed());
    struct stat info {};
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
    EXPECT_EQ(entries(dir).size(), 5) << "picture, two links, chained, the long name";
}

TEST(SafeSave, ErrorsReadAsWhatWentWrong) {
    struct Case {
        files::SaveError error;
        const char* text;
    } cases[] = {
        {{files::NotAFile::No, ENOSPC}, "the disk is full"},
        {{files::NotAFile::No, EDQUOT}, "the disk is full"},
        {{files::NotAFile::No, ENOENT}, "the folder does not exist"},
        {{files::NotAFile::Folder, 0}, "it is a folder, not a file"},
        {{files::NotAFile::Device, 0}, "it is a device, not a file"},
        {{files::NotAFile::No, EACCES}, "Permission denied"},
    };
    for (const Case& c : cases) EXPECT_EQ(files::describe(c.error), c.text);
    // A folder that does not exist fails before anything is written.
    EXPECT_EQ(save("/nonexistent-zelvaro-folder/picture.png").error, ENOENT);
}

}  // namespace
