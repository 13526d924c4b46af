// The save dialog as a user drives it: the folder must exist, the name the
// picture will really get is confirmed before it is replaced, and using the
// dialog leaves no settings file behind.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "frontends/qt/export_commands.h"

namespace {

// Steps run one by one on whatever modal window is on top, each once that
// window is of the kind it expects.
struct Step {
    enum Kind { Dialog, Box } kind;
    std::function<void(QWidget*)> act;
};

// Runs chooseSaveFileName while `steps` drive it; `done` tells whether every
// step ran.
bool choose(std::deque<Step> steps, QString& fileName, bool& done) {
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (steps.empty()) return;
        QWidget* top = QApplication::activeModalWidget();
        const bool isBox = qobject_cast<QMessageBox*>(top) != nullptr;
        const bool isDialog = qobject_cast<QFileDialog*>(top) != nullptr;
        if ((steps.front().kind == Step::Box && !isBox) || (steps.front().kind == Step::Dialog && !isDialog)) return;
        Step step = steps.front();
        steps.pop_front();
        // Queued, so that a box the step raises runs its loop outside this timer.
        QMetaObject::invokeMethod(
            top, [top, step] { step.act(top); }, Qt::QueuedConnection);
    });
    poll.start();
    const bool chosen = ui::chooseSaveFileName(nullptr, fileName);
    done = steps.empty();
    return chosen;
}

Step typeAndAccept(const QString& name) {
    return {Step::Dialog, [name](QWidget* w) {
                auto* dialog = static_cast<QFileDialog*>(w);
                auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                edit->setText(name);
                static_cast<QDialog*>(dialog)->accept();  // as the Save button does
            }};
}

Step answer(QMessageBox::StandardButton button, QString* text = nullptr) {
    return {Step::Box, [button, text](QWidget* w) {
                auto* box = static_cast<QMessageBox*>(w);
                if (text) *text = box->text();
                if (QAbstractButton* b = box->button(button))
                    b->click();
                else
                    box->close();
            }};
}

Step cancel() {
    return {Step::Dialog, [](QWidget* w) { static_cast<QFileDialog*>(w)->reject(); }};
}

}  // namespace

class SaveDialogTest : public QObject {
    Q_OBJECT

public:
    QString configFolder;

private:
    QTemporaryDir dir;

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void refusesAFolderThatDoesNotExist() {
        QString fileName, said;
        bool done = false;
        const bool chosen = choose({typeAndAccept(dir.filePath("no/such/folder/a")), answer(QMessageBox::Ok, &said),
                                    cancel()},
                                   fileName, done);
        QVERIFY(done);
        QVERIFY(!chosen);
        QVERIFY2(said.contains(QStringLiteral("不存在")), qPrintable(said));
    }

    void asksBeforeReplacingTheNameWithPngAdded() {
        QFile existing(dir.filePath("a.png"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QString fileName, said;
        bool done = false;
        // "a" is saved as "a.png": refusing keeps the dialog open, agreeing chooses it.
        QVERIFY(choose({typeAndAccept(dir.filePath("a")), answer(QMessageBox::No, &said),
                        typeAndAccept(dir.filePath("a")), answer(QMessageBox::Yes)},
                       fileName, done));
        QVERIFY(done);
        QVERIFY2(said.contains(QStringLiteral("a.png")), qPrintable(said));
        QCOMPARE(fileName, dir.filePath("a"));

        // A name whose file does not exist yet is taken at once.
        QVERIFY(choose({typeAndAccept(dir.filePath("b"))}, fileName, done));
        QVERIFY(done);
        QCOMPARE(fileName, dir.filePath("b"));
    }

    void remembersTheFolderAndWritesNoSettings() {
        QString fileName;
        bool done = false;
        QString opened;
        QVERIFY(choose({typeAndAccept(dir.filePath("c"))}, fileName, done));
        const QStringList written = QDir(configFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QVERIFY2(written.isEmpty(), qPrintable(written.join(", ")));
        choose({{Step::Dialog,
                 [&opened](QWidget* w) {
                     opened = static_cast<QFileDialog*>(w)->directory().absolutePath();
                     static_cast<QFileDialog*>(w)->reject();
                 }}},
               fileName, done);
        QCOMPARE(opened, QDir(dir.path()).absolutePath());
    }
};

int main(int argc, char** argv) {
    // The user's settings folder, here an empty one of the test's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    SaveDialogTest test;
    test.configFolder = config.path();
    return QTest::qExec(&test, argc, argv);
}

#include "save_dialog_test.moc"
