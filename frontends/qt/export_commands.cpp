#include "frontends/qt/export_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <string>

#include "behaviour/clipboard_bitmap.h"
#include "behaviour/export_commands.h"
#include "behaviour/texts.h"
#include "diagram/diagram_parameters.h"
#include "diagram/diagram_svg.h"
#include "frontends/qt/toolkit/clipboard.h"
#include "platform/win32/global_memory.h"

namespace ui {

namespace {

QString qt(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The save dialog's own checks, on the name the file will really get: the
// chosen folder must exist, and an existing file of the final name is
// replaced only when the user agrees. Qt's dialog would check only the
// typed name, so its own confirmation is off.
class NameRuleSaveDialog : public QFileDialog {
public:
    NameRuleSaveDialog(QWidget* parent, const behaviour::ExportAction& action) : QFileDialog(parent), action(action) {}

protected:
    void accept() override {
        const QStringList files = selectedFiles();
        const QFileInfo chosen(files.isEmpty() ? QString() : files.constFirst());
        if (files.isEmpty() || chosen.isDir()) {
            QFileDialog::accept();  // Qt opens the folder
            return;
        }
        if (!chosen.absoluteDir().exists()) {
            QMessageBox::warning(
                this, windowTitle(),
                qt(behaviour::texts::missingFolder(QDir::toNativeSeparators(chosen.absolutePath()).toStdString())));
            return;
        }
        const std::string typed = chosen.absoluteFilePath().toStdString();
        const QString target = QString::fromStdString(action.targetName(typed));
        if (behaviour::needsReplaceQuestion(action, typed, QFileInfo::exists(target), false) &&
            QMessageBox::question(this, windowTitle(),
                                  qt(behaviour::texts::replaceQuestion(QFileInfo(target).fileName().toStdString())),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        QFileDialog::accept();
    }

private:
    const behaviour::ExportAction& action;
};

// Qt's file dialog keeps its state (last folder, view) in the user's
// QtProject.conf. This program stores nothing, so while a dialog lives its
// settings go to a folder of its own that is thrown away afterwards.
class ThrowawayDialogSettings {
public:
    ThrowawayDialogSettings() {
        if (folder_.isValid()) QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    }
    ~ThrowawayDialogSettings() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

private:
    QTemporaryDir folder_;
};

// The diagram as an SVG block on white, as the bitmap forms are, for
// programs that paste vectors; null when memory runs out. Always the 1×
// size: a scaled copy's bitmap forms say N × 96 dpi and paste at that size
// too, and vectors need no more pixels.
HGLOBAL svgBlock() {
    diagram::DiagramParameters onWhite = diagram::diagramParameters;
    onWhite.whiteBackground = 1;
    const std::string document = diagram::diagramSvg(onWhite);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, document.size());
    if (!block) return nullptr;
    std::memcpy(GlobalLock(block), document.data(), document.size());
    GlobalUnlock(block);
    return block;
}

// The folder of the last save through the name rule, remembered while the
// program runs.
QString& lastFolder() {
    static QString folder;
    return folder;
}

void copyToClipboard(int scale) {
    const std::vector<std::uint8_t> dib = behaviour::clipboardDib(scale);
    HGLOBAL block = dib.empty() ? nullptr : GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, dib.size());
    if (block) {
        std::memcpy(GlobalLock(block), dib.data(), dib.size());
        GlobalUnlock(block);
    }
    OpenClipboard(nullptr);
    EmptyClipboard();
    // The clipboard owns the block once it takes it; one it refused (say,
    // while another program holds the clipboard) is ours to free.
    if (block && !SetClipboardData(CF_DIB, block)) GlobalFree(block);
    if (HGLOBAL svg = svgBlock(); svg && !SetClipboardData(RegisterClipboardFormatA("image/svg+xml"), svg))
        GlobalFree(svg);
    CloseClipboard();
}

}  // namespace

QString pngTargetName(const QString& chosen) {
    return QString::fromStdString(behaviour::pngTargetName(chosen.toStdString()));
}

bool chooseFileName(QWidget* parent, const behaviour::ExportAction& action, QString& fileName) {
    const ThrowawayDialogSettings settings;
    const bool dialogAddsEnding = !action.dialogExtension.empty();
    std::unique_ptr<QFileDialog> dialog;
    if (dialogAddsEnding) {
        dialog = std::make_unique<QFileDialog>(parent);
        // The dialog adds the ending itself, so its overwrite question is
        // about the file that will really be written.
        dialog->setDefaultSuffix(qt(action.dialogExtension));
    } else {
        dialog = std::make_unique<NameRuleSaveDialog>(parent, action);
        // Qt's own dialog, so that the checks above see the name; a native
        // one would confirm only the typed name.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->setOption(QFileDialog::ReadOnly, false);
        if (!lastFolder().isEmpty()) dialog->setDirectory(lastFolder());
    }
    if (!action.dialogTitle.empty()) dialog->setWindowTitle(qt(action.dialogTitle));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The filter shows as its label; the pattern in brackets is what Qt matches.
    dialog->setNameFilter(qt(action.filterLabel) + QStringLiteral(" (") + qt(action.filterPattern) +
                          QStringLiteral(")"));
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
    fileName = dialog->selectedFiles().constFirst();
    if (!dialogAddsEnding) lastFolder() = QFileInfo(fileName).absolutePath();
    return true;
}

bool runExportAction(QWidget* parent, const behaviour::ExportAction& action, const FileChooser& choose) {
    if (action.kind == behaviour::ExportKind::Copy) {
        copyToClipboard(action.scale);
        return true;
    }
    QString chosen;
    const bool named = choose ? choose(parent, chosen) : chooseFileName(parent, action, chosen);
    if (!named) return false;
    const behaviour::SaveOutcome outcome = behaviour::runSave(action, chosen.toStdString());
    if (!outcome.written) QMessageBox::warning(parent, qt(outcome.failureTitle), qt(outcome.failureMessage));
    return outcome.written;
}

bool chooseSaveFileName(QWidget* parent, QString& fileName) {
    return chooseFileName(parent, behaviour::exportAction(behaviour::ExportId::SavePng), fileName);
}

bool savePngCommand(QWidget* parent, const FileChooser& choose) {
    return runExportAction(parent, behaviour::exportAction(behaviour::ExportId::SavePng), choose);
}

void copyToClipboardCommand() {
    runExportAction(nullptr, behaviour::exportAction(behaviour::ExportId::Copy));
}

}  // namespace ui
