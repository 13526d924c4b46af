// zelvaro-render as a user runs it: arguments, and where it may write.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

namespace {

struct Outcome {
    int exitCode;
    std::string errors;
};

// Runs the renderer binary, waits up to 60 seconds, and returns its exit code and standard error.
Outcome render(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(ZELVARO_RENDER), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardError().toStdString()};
}

// True only when the file opens and its first eight bytes equal the PNG signature.
bool isPng(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
}

TEST(RenderCommandLine, ChargeTakesOneSignAtMost) {
    QTemporaryDir dir;
    const QString out = dir.filePath("a.png");
    // Each charge carries two signs; every one must be rejected with exit code 2 and the integer
    // parse error.
    for (const char* charge : {"+-1", "-+1", "++1", "--1"}) {
        const Outcome run = render({"--charge", charge, "-o", out});
        EXPECT_EQ(run.exitCode, 2) << charge;
        EXPECT_NE(run.errors.find("not a 32-bit integer"), std::string::npos) << run.errors;
    }
    // No rejected run may leave an output file behind.
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(render({"--charge", "+11", "-o", out}).exitCode, 0);
    EXPECT_EQ(render({"--charge", "-1", "-o", out}).exitCode, 0);
    // The second accepted run overwrote the first, and the result must still be a PNG.
    EXPECT_TRUE(isPng(out));
}

TEST(RenderCommandLine, SavesOnlyIntoFilesAndKeepsLinksAndPermissions) {
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString() + "/";
    ASSERT_EQ(mkfifo((base + "pipe").c_str(), 0644), 0);
    const Outcome pipe = render({"-o", dir.filePath("pipe")});
    EXPECT_EQ(pipe.exitCode, 1);
    // A named pipe as output must end with exit code 1 and a message naming why.
    EXPECT_NE(pipe.errors.find("it is not a regular file"), std::string::npos) << pipe.errors;
    struct stat info {};
    // lstat confirms that the pipe is still a pipe and was not replaced by a file.
    ASSERT_EQ(lstat((base + "pipe").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    // The temporary folder itself, given as the output, must be refused as a folder.
    const Outcome folder = render({"-o", dir.path()});
    EXPECT_NE(folder.errors.find("it is a folder"), std::string::npos) << folder.errors;

    QFile old(dir.filePath("old.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    ASSERT_EQ(chmod((base + "old.png").c_str(), 0600), 0);
    // A relative link to an empty 0600 file: saving through it must write old.png, keep the link,
    // and keep mode 0600.
    ASSERT_EQ(symlink("old.png", (base + "link.png").c_str()), 0);
    ASSERT_EQ(render({"-o", dir.filePath("link.png")}).exitCode, 0);
    ASSERT_EQ(lstat((base + "link.png").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link is kept";
    EXPECT_TRUE(isPng(dir.filePath("old.png")));
    ASSERT_EQ(stat((base + "old.png").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    // A file name of 255 bytes, the most a folder takes.
    const QString longName = dir.filePath(QString(251, 'n') + ".png");
    const Outcome longRun = render({"-o", longName});
    EXPECT_EQ(longRun.exitCode, 0) << longRun.errors;
    EXPECT_TRUE(isPng(longName));
}

}  // namespace
