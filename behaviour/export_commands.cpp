/*
 * Writes the diagram as PNG, SVG or, off Windows, PDF, and encodes BMP bytes for the clipboard.
 * PNG and BMP render through the shared diagramParameters and diagramBitmap after setting their
 * white-background flag. SVG and PDF work on a copy with the flag cleared, leaving the shared
 * parameters untouched. Files go through files::saveFile or SafeSave, and SaveResult keeps a
 * failed picture apart from a failed write for saveFailureReason.
 */
#include "behaviour/export_commands.h"

#include <cctype>

#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "diagram/diagram_svg.h"
#include "graphics/bitmap.h"
#include "graphics/image_encoders.h"
#include "graphics/last_status.h"
#include "platform/files/safe_save.h"

namespace behaviour {

std::string pngTargetName(std::string_view chosen) {
    // Bytes, as the name is stored: upper and lower case differ.
    std::string target(chosen);
    // The comparison is exact, so ".PNG" does not count.
    if (!target.ends_with(".png")) target += ".png";
    return target;
}

SaveResult savePng(const std::string& target, int scale) {
    diagram::diagramParameters.whiteBackground = 0;
    diagram::renderDiagram(scale);
    // Encoded in memory and written through the safe save, on every system:
    // a failed encoding is told apart from a failed write, and the file is
    // never written in place by the encoder.
    graphics::LastStatus = Ok;
    // LastStatus was cleared just before, so only this encoding's status is tested.
    const graphics::ByteArray png = diagram::diagramBitmap->SaveToBytes();
    // Empty bytes with status Ok still fail, reported as GenericError so encoderStatus is
    // non-zero.
    if (graphics::LastStatus != Ok || png.empty())
        return {{}, graphics::LastStatus != Ok ? int(graphics::LastStatus) : int(GenericError)};
    return {files::saveFile(target, png.data(), png.size())};
}

std::string saveFailureReason(const SaveResult& result) {
    // A file error is reported first; otherwise the message shows the graphics status number.
    if (result.error.failed()) return files::describe(result.error) + "。";
    return "无法生成图片（图形库状态 " + std::to_string(result.encoderStatus) + "）。";
}

graphics::ByteArray renderClipboardBmp(int scale) {
    diagram::diagramParameters.whiteBackground = 1;
    diagram::renderDiagram(scale);
    return diagram::diagramBitmap->SaveToBytes(std::string(graphics::kBmpFormat));
}

namespace {

// `chosen` with `ending` (".svg") appended unless it ends in it, in any case.
std::string withEnding(std::string_view chosen, std::string_view ending) {
    std::string target(chosen);
    // Compares only the last ending.size() bytes, lowercased: "A.SVG" is kept, and "a.sv" becomes
    // "a.sv.svg".
    std::string last = target.size() >= ending.size() ? target.substr(target.size() - ending.size()) : std::string();
    for (char& c : last) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (last != ending) target += ending;
    return target;
}

}  // namespace

std::string svgTargetName(std::string_view chosen) {
    return withEnding(chosen, ".svg");
}

SaveResult saveSvg(const std::string& target) {
    // Works on a copy, so the shared flag keeps its value.
    diagram::DiagramParameters transparent = diagram::diagramParameters;
    transparent.whiteBackground = 0;
    const std::string document = diagram::diagramSvg(transparent);
    return {files::saveFile(target, document.data(), document.size())};
}

#ifndef _WIN32
std::string pdfTargetName(std::string_view chosen) {
    return withEnding(chosen, ".pdf");
}

SaveResult savePdf(const std::string& target) {
    diagram::DiagramParameters transparent = diagram::diagramParameters;
    transparent.whiteBackground = 0;
    std::string why;
    return saveStreamed(
        target,
        [&](const diagram::ByteSink& sink, std::string& error) {
            return diagram::writeDiagramPdf(transparent, sink, error);
        },
        why);
}

SaveResult saveStreamed(const std::string& target,
                        const std::function<bool(const diagram::ByteSink&, std::string& why)>& write,
                        std::string& why) {
    files::SafeSave save;
    // If opening fails, nothing is written and the error is returned.
    if (const files::SaveError e = save.open(target); e.failed()) return {e};
    files::SaveError failure;
    // Keeps the first write failure and refuses later bytes, returning false so the writer can
    // stop.
    const diagram::ByteSink sink = [&](const unsigned char* data, std::size_t size) {
        if (!failure.failed()) failure = save.write(data, size);
        return !failure.failed();
    };
    // A failed document is never committed. After a write failure the error is returned with
    // status 0; a writer that failed on its own gets GenericError.
    if (!write(sink, why)) return {failure, failure.failed() ? 0 : int(GenericError)};
    // Only the commit's own error decides whether the save succeeded.
    return {save.commit()};
}
#endif

}  // namespace behaviour
