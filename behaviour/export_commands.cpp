#include "behaviour/export_commands.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "diagram/diagram_svg.h"
#include "graphics/bitmap.h"
#include "graphics/image_encoders.h"
#include "graphics/last_status.h"

namespace behaviour {
namespace {

// Puts a finished temporary file in the target's place in one step; when it
// cannot, the temporary goes and the save fails with AccessDenied.
bool renameIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& final) {
    std::error_code error;
    std::filesystem::rename(temporary, final, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    graphics::LastStatus = AccessDenied;
    return false;
}

}  // namespace

std::string pngTargetName(std::string_view chosen) {
    // Bytes, as the name is stored: upper and lower case differ.
    std::string target(chosen);
    if (!target.ends_with(".png")) target += ".png";
    return target;
}

bool savePng(const std::string& target, int scale) {
    diagram::diagramParameters.whiteBackground = 0;
    diagram::renderDiagram(scale);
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
    if (!diagram::diagramBitmap->SaveToFileWide(name)) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return renameIntoPlace(temporary, final);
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

graphics::ByteArray renderClipboardBmp(int scale) {
    diagram::diagramParameters.whiteBackground = 1;
    diagram::renderDiagram(scale);
    return diagram::diagramBitmap->SaveToBytes(std::string(graphics::kBmpFormat));
}

std::string svgTargetName(std::string_view chosen) {
    std::string target(chosen);
    std::string ending = target.size() >= 4 ? target.substr(target.size() - 4) : std::string();
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ending != ".svg") target += ".svg";
    return target;
}

bool saveSvg(const std::string& target) {
    namespace fs = std::filesystem;
    diagram::DiagramParameters transparent = diagram::diagramParameters;
    transparent.whiteBackground = 0;
    const std::string document = diagram::diagramSvg(transparent);

    const fs::path final = fs::u8path(target);
    fs::path temporary = final;
    temporary += ".saving";
    std::error_code error;
    if (fs::is_directory(final, error)) {
        graphics::LastStatus = AccessDenied;
        return false;
    }
    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
        const int why = errno;
        graphics::LastStatus = (why == EACCES || why == EPERM || why == EROFS) ? AccessDenied : FileNotFound;
        return false;
    }
    out.write(document.data(), std::streamsize(document.size()));
    out.close();
    if (!out) {
        fs::remove(temporary, error);
        graphics::LastStatus = Win32Error;
        return false;
    }
    return renameIntoPlace(temporary, final);
}

}  // namespace behaviour
