#include "behaviour/export_commands.h"

#include <filesystem>
#include <system_error>

#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "graphics/bitmap.h"
#include "graphics/image_encoders.h"
#include "graphics/last_status.h"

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
#ifdef _WIN32
    // The system's encoder writes in place: write beside the target and
    // rename, so that a failed save never leaves an existing file
    // half-written. Names go as UTF-16, whatever the ANSI code page is.
    namespace fs = std::filesystem;
    const fs::path final = fs::u8path(target);
    fs::path temporary = final;
    temporary += L".saving";
    const std::wstring wide = temporary.wstring();
    graphics::ByteArray name((wide.size() + 1) * 2, 0);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        name[2 * i] = std::uint8_t(wide[i]);
        name[2 * i + 1] = std::uint8_t(wide[i] >> 8);
    }
    std::error_code error;
    if (!diagram::diagramBitmap->SaveToFileWide(name)) {
        fs::remove(temporary, error);
        return false;
    }
    fs::rename(temporary, final, error);
    if (!error) return true;
    fs::remove(temporary, error);
    graphics::LastStatus = AccessDenied;
    return false;
#else
    // The engine writes beside the target and renames, so a failed save
    // never leaves an existing file half-written.
    return diagram::diagramBitmap->SaveToFile(target);
#endif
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
