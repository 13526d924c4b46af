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

#include "behaviour/export_commands.h"
#include "diagram/diagram_parameters.h"
#include "diagram/diagram_svg.h"
#include "frontends/qt/toolkit/clipboard.h"
#include "frontends/qt/toolkit/image_conversion.h"
#include "graphics/last_status.h"
#include "platform/win32/global_memory.h"

namespace ui {

QString pngTargetName(const QString& chosen) {
    return QString::fromStdString(behaviour::pngTargetName(chosen.toStdString()));
}

namespace {

// The save dialog's own checks, on the name the file will really get: the
// chosen folder must exist, and an existing file of the final name (".png"
// added) is replaced only when the user agrees. Qt's dialog would check
// only the typed name, so its own confirmation is off.
class PngSaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override {
        const QStringList files = selectedFiles();
        const QFileInfo chosen(files.isEmpty() ? QString() : files.constFirst());
        if (files.isEmpty() || chosen.isDir()) {
            QFileDialog::accept();  // Qt opens the folder
            return;
        }
        if (!chosen.absoluteDir().exists()) {
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("文件夹“%1”不存在。").arg(QDir::toNativeSeparators(chosen.absolutePath())));
            return;
        }
        const QString target = pngTargetName(chosen.absoluteFilePath());
        if (QFileInfo::exists(target) &&
            QMessageBox::question(this, windowTitle(),
                                  QStringLiteral("“%1”已存在。\n要替换它吗？").arg(QFileInfo(target).fileName()),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        QFileDialog::accept();
    }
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

// A save that failed, in a message box naming the file and the reason.
void reportFailedSave(QWidget* parent, const std::string& target) {
    const QString reason = QString::fromStdString(behaviour::saveFailureReason(target, graphics::LastStatus));
    QMessageBox::warning(parent, QStringLiteral("保存失败"),
                         QStringLiteral("无法保存文件“%1”。\n%2").arg(QString::fromStdString(target), reason));
}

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

// The folder of the last save, remembered while the program runs.
QString& lastFolder() {
    static QString folder;
    return folder;
}

}  // namespace

bool chooseSaveFileName(QWidget* parent, QString& fileName) {
    const ThrowawayDialogSettings settings;
    PngSaveDialog dialog(parent);
    // Qt's own dialog, so that the checks above see the name; a native one
    // would confirm only the typed name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!lastFolder().isEmpty()) dialog.setDirectory(lastFolder());
    // The filter shows as "图片文件（*.png）"; the pattern in brackets is what Qt matches.
    dialog.setNameFilter(QStringLiteral("图片文件（*.png） (*.png)"));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().constFirst();
    lastFolder() = QFileInfo(fileName).absolutePath();
    return true;
}

bool savePngCommand(QWidget* parent, const FileChooser& choose) {
    return saveScaledPngCommand(parent, 1, choose);
}

void copyToClipboardCommand() {
    copyScaledToClipboardCommand(1);
}

void copyScaledToClipboardCommand(int scale) {
    const graphics::ByteArray bmp = behaviour::renderClipboardBmp(scale);

    toolkit::DecodedImage* cell = nullptr;
    toolkit::decodeImageFromBytes(cell, bmp, 0);
    OpenClipboard(nullptr);
    EmptyClipboard();
    HGLOBAL block = toolkit::copyImageToGlobal(cell);
    // The clipboard owns the block once it takes it; one it refused (say,
    // while another program holds the clipboard) is ours to free.
    if (!SetClipboardData(CF_DIB, block) && block) GlobalFree(block);
    if (HGLOBAL svg = svgBlock(); svg && !SetClipboardData(RegisterClipboardFormatA("image/svg+xml"), svg))
        GlobalFree(svg);
    CloseClipboard();
    toolkit::freeImage(cell);
}

bool saveScaledPngCommand(QWidget* parent, int scale, const FileChooser& choose) {
    QString chosen;
    if (!choose(parent, chosen)) return false;
    const std::string target = behaviour::pngTargetName(chosen.toStdString());
    if (behaviour::savePng(target, scale)) return true;
    reportFailedSave(parent, target);
    return false;
}

bool chooseSvgFileName(QWidget* parent, QString& fileName) {
    const ThrowawayDialogSettings settings;
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("SVG 矢量图（*.svg） (*.svg)"));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The dialog adds the ending itself, so its overwrite question is about
    // the file that will really be written.
    dialog.setDefaultSuffix(QStringLiteral("svg"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().constFirst();
    return true;
}

bool saveSvgCommand(QWidget* parent, const FileChooser& choose) {
    QString chosen;
    if (!choose(parent, chosen)) return false;
    const std::string target = behaviour::svgTargetName(chosen.toStdString());
    if (behaviour::saveSvg(target)) return true;
    reportFailedSave(parent, target);
    return false;
}

}  // namespace ui
