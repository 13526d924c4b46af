#include "frontends/qt/export_commands.h"

#include <QFileDialog>
#include <QMessageBox>

#include "behaviour/export_commands.h"
#include "frontends/qt/toolkit/clipboard.h"
#include "frontends/qt/toolkit/image_conversion.h"
#include "graphics/last_status.h"
#include "platform/win32/global_memory.h"

namespace ui {

QString pngTargetName(const QString& chosen) {
    return QString::fromStdString(behaviour::pngTargetName(chosen.toStdString()));
}

bool chooseSaveFileName(QWidget* parent, QString& fileName) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The filter shows as "图片文件（*.png）"; the pattern in brackets is what Qt matches.
    dialog.setNameFilter(QStringLiteral("图片文件（*.png） (*.png)"));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().constFirst();
    return true;
}

bool savePngCommand(QWidget* parent, const FileChooser& choose) {
    QString chosen;
    if (!choose(parent, chosen)) return false;
    const std::string target = behaviour::pngTargetName(chosen.toStdString());
    if (behaviour::savePng(target)) return true;
    const QString reason = QString::fromStdString(behaviour::saveFailureReason(target, graphics::LastStatus));
    QMessageBox::warning(parent, QStringLiteral("保存失败"),
                         QStringLiteral("无法保存文件“%1”。\n%2").arg(QString::fromStdString(target), reason));
    return false;
}

void copyToClipboardCommand() {
    const graphics::ByteArray bmp = behaviour::renderClipboardBmp();

    toolkit::DecodedImage* cell = nullptr;
    toolkit::decodeImageFromBytes(cell, bmp, 0);
    OpenClipboard(nullptr);
    EmptyClipboard();
    HGLOBAL block = toolkit::copyImageToGlobal(cell);
    // The clipboard owns the block once it takes it; one it refused (say,
    // while another program holds the clipboard) is ours to free.
    if (!SetClipboardData(CF_DIB, block) && block) GlobalFree(block);
    CloseClipboard();
    toolkit::freeImage(cell);
}

}  // namespace ui
