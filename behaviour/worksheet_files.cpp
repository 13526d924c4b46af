/*
 * Turns a Worksheet into files. PDF off Windows is streamed as one document through saveStreamed.
 * SVG and PNG produce one file per page, each held as a temporary in a files::SaveSet until commit
 * renames them all. Every error is returned as text that begins with the path it concerns. Writers
 * for a chosen list of pages and for a single diagram reuse the same streamed PDF save.
 */
#include "behaviour/worksheet_files.h"

#include <cctype>
#include <functional>

#include "behaviour/export_commands.h"
#include "diagram/document_svg.h"
#include "platform/files/safe_save.h"
#ifdef _WIN32
#include "behaviour/page_bitmap.h"
#else
#include "diagram/cairo_document.h"
#endif

namespace {

// A4 at 150 dpi is about 1240 by 1754 pixels.
constexpr double kPngDpi = 150;

// The page files: `path` itself for one page, base-N.ext for several.
std::vector<std::string> pageFiles(const std::string& path, int pages, bool onePerPage) {
    // For "out/ws.png" with 3 pages this gives out/ws-1.png … out/ws-3.png. For "out.d/sheet", the
    // dot lies before the slash, so the names become out.d/sheet-1 and so on, with no extension.
    if (!onePerPage || pages == 1) return {path};
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string base = hasExtension ? path.substr(0, dot) : path;
    const std::string extension = hasExtension ? path.substr(dot) : "";
    std::vector<std::string> names;
    for (int page = 1; page <= pages; ++page) names.push_back(base + "-" + std::to_string(page) + extension);
    return names;
}

// Why a file could not be written, in English and in Chinese.
std::string reasonText(const files::SaveError& e) {
    // Gives the English description first, with the one from files::describe after it in
    // parentheses.
    return files::describeInEnglish(e) + " (" + files::describe(e) + ")";
}

#ifndef _WIN32
// One document file written as it is made (behaviour::saveStreamed), its
// failure named with the path.
bool saveDocument(const std::string& path, const std::function<bool(const diagram::ByteSink&, std::string&)>& write,
                  std::string& error) {
    std::string why;
    const behaviour::SaveResult result = behaviour::saveStreamed(path, write, why);
    // Prefers the save error when the save itself failed. Otherwise the writer's own reason
    // explains the failure.
    if (!result) error = path + ": " + (result.error.failed() ? reasonText(result.error) : why);
    return bool(result);
}
#endif

bool writePagePng(const diagram::DocumentPage& page, std::string& bytes, std::string& error) {
#ifdef _WIN32
    return behaviour::pagePng(page, kPngDpi, bytes, error);
#else
    // Collects the encoded page into `bytes` in memory. The sink reports success for every chunk.
    const diagram::ByteSink collect = [&bytes](const unsigned char* data, std::size_t size) {
        bytes.append(reinterpret_cast<const char*>(data), size);
        return true;
    };
    return diagram::writeDocumentPagePng(page, kPngDpi, collect, error);
#endif
}

}  // namespace

std::optional<SheetFormat> sheetFormatOf(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    // Rejects a name without a dot, and one whose last dot lies before a '/' or '\' (for example
    // "a.pdf/x"), as having no extension.
    if (dot == std::string::npos || path.find_first_of("/\\", dot) != std::string::npos) return std::nullopt;
    std::string extension = path.substr(dot);
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".pdf") return SheetFormat::Pdf;
    if (extension == ".png") return SheetFormat::Png;
    if (extension == ".svg") return SheetFormat::Svg;
    return std::nullopt;
}

bool sheetFormatAvailable(SheetFormat format) {
#ifdef _WIN32
    // Only PDF is refused here. SVG and PNG are written on both platforms.
    return format != SheetFormat::Pdf;
#else
    (void)format;
    return true;
#endif
}

bool writeWorksheet(const worksheet::Worksheet& sheet, const std::string& path, SheetFormat format,
                    std::vector<std::string>& written, std::string& error) {
    // The page count fixes how many file names are made and how many pages are drawn.
    const int pages = sheet.pageCount();
    if (!sheetFormatAvailable(format)) {
        error = path + ": PDF is not written by this build";
        return false;
    }
#ifndef _WIN32
    if (format == SheetFormat::Pdf) {
        // Each page is made by sheet.page only as the PDF writer asks for it.
        const auto pdf = [&](const diagram::ByteSink& sink, std::string& why) {
            return diagram::writeDocumentPdf(
                pages, [&](int i) { return sheet.page(i); }, sheet.title(), sink, why);
        };
        if (!saveDocument(path, pdf, error)) return false;
        written = {path};
        return true;
    }
#endif

    // The second argument is the page count, so one page keeps `path` unchanged and two or more
    // get numbered names.
    const std::vector<std::string> targets = pageFiles(path, pages, true);
    // Each page goes to its temporary file as soon as it is made (closed at
    // once, so a sheet of a thousand pages holds no open file per page), and
    // the set is renamed into place only when every page is written.
    files::SaveSet set;
    for (int page = 0; page < pages; ++page) {
        const std::string& target = targets[std::size_t(page)];
        std::string bytes;
        if (format == SheetFormat::Svg) {
            bytes = diagram::documentPageSvg(sheet.page(page));
        } else {
            // A PNG failure comes back without a path, so the page's file name is put in front of
            // it.
            if (!writePagePng(sheet.page(page), bytes, error)) {
                error = target + ": " + error;
                return false;
            }
        }
        // Returning here drops the SaveSet before commit, and no target file has been replaced.
        if (const files::SaveError e = set.add(target, bytes.data(), bytes.size()); e.failed()) {
            error = target + ": " + reasonText(e);
            return false;
        }
    }
    std::string failed;
    // commit reports which file failed, so the message names that file rather than `path`.
    if (const files::SaveError e = set.commit(&failed); e.failed()) {
        error = failed + ": " + reasonText(e);
        return false;
    }
    // `written` is set only on success; every failure above leaves it as the caller passed it.
    written = targets;
    return true;
}

#ifndef _WIN32
bool writeWorksheetPdfPages(const worksheet::Worksheet& sheet, const std::vector<int>& pages, const std::string& path,
                            std::string& error) {
    for (const int page : pages) {
        // Checks all indices before anything is written. The message counts pages from 1, so index
        // 4 is reported as "page 5".
        if (page < 0 || page >= sheet.pageCount()) {
            error = "the sheet has no page " + std::to_string(page + 1);
            return false;
        }
    }
    const auto pdf = [&](const diagram::ByteSink& sink, std::string& why) {
        return diagram::writeDocumentPdf(
            int(pages.size()), [&](int i) { return sheet.page(pages[std::size_t(i)]); }, sheet.title(), sink, why);
    };
    return saveDocument(path, pdf, error);
}

bool writeDiagramPdfFile(const diagram::DiagramParameters& parameters, const std::string& path, std::string& error) {
    const auto pdf = [&](const diagram::ByteSink& sink, std::string& why) {
        return diagram::writeDiagramPdf(parameters, sink, why);
    };
    return saveDocument(path, pdf, error);
}
#endif
