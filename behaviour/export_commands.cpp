#include "behaviour/export_commands.h"

#include <filesystem>
#include <system_error>

#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "graphics/bitmap.h"
#include "graphics/image_encoders.h"

namespace behaviour {

std::string pngTargetName(std::string_view chosen) {
    // Bytes, as the name is stored: upper and lower case differ.
    std::string target(chosen);
    if (!target.ends_with(".png")) target += ".png";
    return target;
}

bool savePng(const std::string& target) {
    diagram::diagramParameters.whiteBackground = 0;
    diagram::renderDiagram();
    // The engine writes beside the target and renames, so a failed save
    // never leaves an existing file half-written.
    return diagram::diagramBitmap->SaveToFile(target);
}

std::string saveFailureReason(const std::string& target, int status) {
    std::error_code error;
    const auto path = std::filesystem::u8path(target);
    if (std::filesystem::is_directory(path, error)) return "已有同名的文件夹。";
    switch (status) {
    case AccessDenied: return "没有写入该位置的权限（文件夹受保护或文件只读）。";
    case Win32Error:
    case FileNotFound: return "无法写入该文件：文件夹不存在，或文件名无效。";
    default: return "无法生成图片文件（错误代码 " + std::to_string(status) + "）。";
    }
}

graphics::ByteArray renderClipboardBmp() {
    diagram::diagramParameters.whiteBackground = 1;
    diagram::renderDiagram();
    return diagram::diagramBitmap->SaveToBytes(std::string(graphics::kBmpFormat));
}

}  // namespace behaviour
