// zelvaro-render's saves, every format against every kind of target, and
// the worksheet's writes under a full disk, an interrupt and a low limit of
// open files.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <string>
#include <vector>

#include "platform/files/save_error.h"
#include "tests/support/save_targets.h"

namespace {

// One output format: the renderer arguments that select it, the extension the target gets, and the
// leading bytes a saved file must start with.
struct Format {
    const char* name;
    QStringList arguments;
    const char* extension;
    const char* magic;
};

// Three single diagrams and three two-diagram sheets, each run against every target kind.
const Format kFormats[] = {
    {"PNG", {"--species", "Na+"}, ".png", "\x89PNG"},
    {"scaled PNG", {"--species", "Na+", "--scale", "3"}, ".png", "\x89PNG"},
    {"SVG", {"--species", "Na+"}, ".svg", "<?xml"},
    {"PDF sheet", {"--sheet", "Na,Cl-"}, ".pdf", "%PDF"},
    {"PNG sheet", {"--sheet", "Na,Cl-"}, ".png", "\x89PNG"},
    {"SVG sheet", {"--sheet", "Na,Cl-"}, ".svg", "<?xml"},
};

struct Outcome {
    int status;
    QString errors;
};

// A crash or kill is reported as -1, so it can never pass as exit code 0 or 1; the wait is bounded
// at 120 seconds.
Outcome render(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(ZELVARO_RENDER), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

// `count` diagrams: 14 fill a page.
QString manySpecies(int count) {
    QStringList list;
    // Alternates Na and Cl-; for example, count 3 gives "Na,Cl-,Na".
    for (int i = 0; i < count; ++i) list << (i % 2 ? "Cl-" : "Na");
    return list.join(',');
}

QStringList temporariesIn(const QString& folder) {
    // Temporaries are files matching .zelvaro-*; Hidden is needed because those names begin with a
    // dot.
    return QDir(folder).entryList({".zelvaro-*"}, QDir::Files | QDir::Hidden | QDir::System);
}

// Starts zelvaro-render with `arguments`, at most `openFiles` open files
// when not 0; returns its process id.
pid_t start(const std::vector<std::string>& arguments, rlim_t openFiles = 0) {
    // Uses fork and execv so that the child can lower its open-file limit before the renderer
    // starts, and the parent can signal it and read the raw wait status.
    const pid_t child = ::fork();
    if (child == 0) {
        if (openFiles) {
            // Soft and hard limits are both set to `openFiles`.
            const rlimit limit{openFiles, openFiles};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, STDOUT_FILENO);
        std::vector<char*> argv{const_cast<char*>(ZELVARO_RENDER)};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(ZELVARO_RENDER, argv.data());
        ::_exit(127);
    }
    return child;
}

TEST(SaveTargets, EveryFormatReplacesOnlyFilesAndSaysWhyItRefuses) {
    for (const Format& format : kFormats) {
        for (const save_targets::Target& target : save_targets::all()) {
            SCOPED_TRACE(std::string(format.name) + " to a " + target.name);
            const save_targets::Stage stage(target.kind, format.extension);
            // A target this system cannot build is reported and passed over instead of failed.
            if (!stage.unavailable().empty()) {
                std::printf("skipped %s: %s\n", target.name, stage.unavailable().c_str());
                continue;
            }
            const Outcome r = render(QStringList(format.arguments) << "-o" << QString::fromStdString(stage.path()));
            // check runs before the status assertions, so the folder is judged whatever the exit
            // code was.
            stage.check(r.status == 0, format.magic);
            if (target.saves) {
                EXPECT_EQ(r.status, 0) << r.errors.toStdString();
            } else {
                EXPECT_EQ(r.status, 1);
                // The expected message is the English description of the target's refusal reason,
                // with 0 as the second field.
                const std::string reason = files::describeInEnglish({target.refusal, 0});
                EXPECT_TRUE(r.errors.contains(QString::fromStdString(reason))) << r.errors.toStdString();
            }
        }
    }
}

// A sheet that runs out of room part-way: the old sheet is kept and the
// failure named, however little room there was.
TEST(SaveTargets, ASheetOnAFullDiskFailsAndKeepsTheOldSheet) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    // Mounts a 256k tmpfs over the QTemporaryDir, so every write there goes to the small
    // filesystem.
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "mounting a tmpfs is not permitted";
    const QByteArray old(5000, 'o');
    for (const char* name : {"s.pdf", "s.png"}) {
        // 0, 8 KiB or 20 KiB left free after filling, so the sheet runs out of room at different
        // points.
        for (const int freeBytes : {0, 8 * 1024, 20 * 1024}) {
            SCOPED_TRACE(std::string(name) + " with " + std::to_string(freeBytes) + " bytes free");
            QFile sheet(dir.filePath(name));
            ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
            sheet.write(old);
            sheet.close();
            {
                QFile filler(dir.filePath("filler"));
                ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
                const QByteArray block(4096, 'f');
                while (filler.write(block) > 0) {
                }
                // Single bytes after whole blocks, until a write fails and the disk is completely
                // full.
                while (filler.write(block.left(1)) > 0) {
                }
                filler.close();
                // Shrinking the filler by freeBytes gives that much room back for the render.
                ASSERT_TRUE(filler.resize(filler.size() - freeBytes));
            }
            // 28 diagrams at 14 a page make a two-page sheet.
            const Outcome r = render({"--sheet", manySpecies(28), "-o", dir.filePath(name)});
            EXPECT_EQ(r.status, 1);
            EXPECT_TRUE(r.errors.contains("the disk is full")) << r.errors.toStdString();
            ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
            EXPECT_EQ(sheet.readAll(), old);
            sheet.close();
            // Only the old sheet and the filler may remain.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no page, no temporary";
            // Both files are removed so that every iteration starts from an empty tmpfs.
            sheet.remove();
            QFile::remove(dir.filePath("filler"));
        }
    }
    ::umount2(folder.c_str(), MNT_DETACH);
}

TEST(SaveTargets, AnInterruptedSheetLeavesNoTemporaryAndEndsByItsSignal) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const pid_t child = start(
            {"--sheet", manySpecies(120).toStdString(), "-o", dir.filePath("s.png").toStdString()});
        ASSERT_GT(child, 0);
        // Interrupted once the first pages wait as temporaries.
        for (int waited = 0; temporariesIn(dir.path()).size() < 2 && waited < 600; ++waited) QThread::msleep(100);
        EXPECT_GE(temporariesIn(dir.path()).size(), 2);
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The renderer must end by the signal itself and not by a normal exit, and WTERMSIG must
        // name the signal that was sent.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        // No temporary, page or partial output may remain.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }
}

TEST(SaveTargets, ASheetOfManyPagesNeedsNoOpenFilePerPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 100 pages under a limit of 64 open files.
    const pid_t child = start({"--sheet", manySpecies(1400).toStdString(), "-o", dir.filePath("s.svg").toStdString()},
                              64);
    // Blocks until the child ends; a normal exit with status 0 shows that no page failed for lack
    // of descriptors.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Every page is its own file, so the listing holds exactly 100 files, the last one named
    // s-100.svg.
    const QStringList pages = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(pages.size(), 100);
    EXPECT_TRUE(pages.contains("s-100.svg"));
}

}  // namespace
