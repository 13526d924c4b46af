/*
 * Lays out a list of species on A4 worksheet pages and writes them as PDF, PNG or SVG.
 * writeWorksheet sizes the grid with sheetLayout, reserves one temporary per output file through
 * PendingFiles, fills the temporaries, and commits only after every page is written. For PDF and
 * PNG, each species is first rendered through the diagram renderer into a QImage, and PagePainter
 * then draws the title, labels and pictures in device pixels. For SVG, svgPage builds each page as
 * text with the diagrams as vector elements. Both paths share the millimetre geometry and cellAt,
 * so cells land in the same places in every format.
 */
#include "tools/zelvaro-render/worksheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>

#include "graphics/bitmap.h"
#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "diagram/diagram_svg.h"
#include "tools/zelvaro-render/pending_files.h"

namespace {

// Page geometry in millimetres: two columns of diagrams, the widest diagram
// (480 picture pixels) filling a column.
constexpr double kPageWidth = 210, kPageHeight = 297, kMargin = 15;
constexpr double kTitleHeight = 14, kFooterHeight = 8;
constexpr int kColumns = 2;
constexpr double kColumnGap = 10;
// (210 − 30 − 10) / 2 gives 85 mm per column, so kUnit is about 0.177 mm and a 120-pixel-tall
// diagram is 21.25 mm high.
constexpr double kColumnWidth = (kPageWidth - 2 * kMargin - (kColumns - 1) * kColumnGap) / kColumns;
constexpr double kUnit = kColumnWidth / 480.0;  // millimetres per picture pixel
constexpr double kDiagramHeight = 120 * kUnit;
constexpr double kLabelHeight = 8, kRowGap = 6;
constexpr double kRowPitch = kLabelHeight + kDiagramHeight + kRowGap;
constexpr int kRows = int((kPageHeight - 2 * kMargin - kTitleHeight - kFooterHeight + kRowGap) / kRowPitch);

// Label type, in millimetres.
constexpr double kSymbolSize = 5.2, kChargeSize = 3.3, kChargeRise = 2.1, kNameSize = 4.2, kTitleSize = 6;
constexpr const char* kSerif = "Times New Roman";
constexpr const char* kCjk = "Noto Sans CJK SC";
const char* const kTitle = "原子和离子的结构示意图";
const char* const kNameLine = "姓名 ____________   班级 ________";

// The diagram scale passed to renderDiagram is chosen per format and is higher for PDF.
constexpr int kPdfDpi = 300, kPngDpi = 150;
constexpr int kPdfDiagramScale = 3, kPngDiagramScale = 2;

struct Cell {
    double x, y;  // top-left of the label band
};

// Cells fill row by row from the page index. Index 3 is row 1, column 1, with x = 15 + 95 = 110
// and y = 15 + 14 + 35.25 = 64.25 mm.
Cell cellAt(int indexOnPage) {
    const int row = indexOnPage / kColumns, column = indexOnPage % kColumns;
    return {kMargin + column * (kColumnWidth + kColumnGap), kMargin + kTitleHeight + row * kRowPitch};
}

// "3+" for the superscript; "" for an atom. The minus is a real minus sign.
std::string plainCharge(int charge) {
    if (charge == 0) return {};
    // A magnitude of 1 writes no digit: charge 1 gives "+", −2 gives "2−" and 3 gives "3+".
    std::string text = std::abs(charge) == 1 ? "" : std::to_string(std::abs(charge));
    return text + (charge > 0 ? "+" : "−");
}

// Footer text is built around the 1-based page number and the page count.
std::string pageFooter(int page, int pages) {
    return "第 " + std::to_string(page) + " 页，共 " + std::to_string(pages) + " 页";
}

// Works on a copy of the global parameters, so svgPage can use it without touching the model.
// renderPictures assigns the result back to the global before rendering.
diagram::DiagramParameters parametersFor(const diagram::Species& species, diagram::ToolkitColor color) {
    diagram::DiagramParameters p = diagram::diagramParameters;
    diagram::applySpecies(species, p);
    p.drawColor = color;
    p.whiteBackground = 0;
    return p;
}

// The page files: `path` itself for one page, base-N.ext for several.
std::vector<std::string> pageFiles(const std::string& path, int pages, bool onePerPage) {
    // PDF output and single pages keep `path` as given. For example, "out/sheet.png" with three
    // pages becomes out/sheet-1.png, out/sheet-2.png and out/sheet-3.png.
    if (!onePerPage || pages == 1) return {path};
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot counts as an extension only after the last slash, so "dir.v2/sheet" has no extension
    // and becomes "dir.v2/sheet-1".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string base = hasExtension ? path.substr(0, dot) : path;
    const std::string extension = hasExtension ? path.substr(dot) : "";
    std::vector<std::string> names;
    for (int page = 1; page <= pages; ++page) names.push_back(base + "-" + std::to_string(page) + extension);
    return names;
}

// ---- Raster and PDF pages: QPainter in device pixels -----------------------

class PagePainter {
public:
    // Converts millimetres to device pixels: at 300 dpi there are about 11.81 pixels per
    // millimetre.
    PagePainter(QPainter& painter, double dpi) : painter_(painter), perMm_(dpi / 25.4) {}

    double px(double mm) const { return mm * perMm_; }

    QFont font(const char* family, double sizeMm) const {
        QFont f(QString::fromUtf8(family));
        // Sizes are rounded to whole pixels and kept at least 1. For example, 4.2 mm at 150 dpi is
        // 24.8 pixels, which rounds to 25.
        f.setPixelSize(std::max(1, int(std::lround(px(sizeMm)))));
        return f;
    }

    // Text with its baseline at (x, y) millimetres; returns its advance in mm.
    double text(const std::string& utf8, const char* family, double sizeMm, double x, double y) {
        const QFont f = font(family, sizeMm);
        const QString s = QString::fromStdString(utf8);
        painter_.setFont(f);
        painter_.drawText(QPointF(px(x), px(y)), s);
        // The advance is measured against the painter's device so it is in that device's pixels,
        // then converted back to millimetres. The label pieces are chained with this value.
        return QFontMetricsF(f, painter_.device()).horizontalAdvance(s) / perMm_;
    }

    void page(const std::vector<diagram::Species>& species, const std::vector<QImage>& pictures, int first,
              int count, int pageNumber, int pages) {
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        painter_.setRenderHint(QPainter::TextAntialiasing);
        painter_.setPen(Qt::black);
        text(kTitle, kCjk, kTitleSize, kMargin, kMargin + kTitleSize);
        // QPainter::drawText anchors text at its left edge, so the name line is measured first and
        // placed so that its right end meets the right margin.
        const double nameWidth = QFontMetricsF(font(kCjk, kNameSize), painter_.device())
                                     .horizontalAdvance(QString::fromUtf8(kNameLine)) / perMm_;
        text(kNameLine, kCjk, kNameSize, kPageWidth - kMargin - nameWidth, kMargin + kTitleSize);
        for (int i = 0; i < count; ++i) {
            const diagram::Species& s = species[std::size_t(first) + std::size_t(i)];
            const Cell cell = cellAt(i);
            // The baseline sits 2 mm above the bottom of the 8 mm label band.
            const double baseline = cell.y + kLabelHeight - 2;
            // The symbol, charge and name follow each other by their returned advances. The charge
            // is raised by kChargeRise, and an atom's empty charge adds no width.
            double x = cell.x + text(s.element->symbol, kSerif, kSymbolSize, cell.x, baseline);
            x += text(plainCharge(s.charge), kSerif, kChargeSize, x, baseline - kChargeRise);
            text(diagram::speciesChineseName(*s.element, s.charge), kCjk, kNameSize, x + 2.5, baseline);

            const QImage& picture = pictures[std::size_t(first) + std::size_t(i)];
            // Width follows the picture's aspect ratio at a fixed height, so a 480×120 picture
            // fills the 85 mm column.
            const double width = kDiagramHeight * picture.width() / picture.height();
            painter_.drawImage(QRectF(px(cell.x), px(cell.y + kLabelHeight), px(width), px(kDiagramHeight)),
                               picture);
        }
        // Footers appear only when there is more than one page.
        if (pages > 1) {
            const std::string footer = pageFooter(pageNumber, pages);
            const double width = QFontMetricsF(font(kCjk, kNameSize), painter_.device())
                                     .horizontalAdvance(QString::fromStdString(footer)) / perMm_;
            text(footer, kCjk, kNameSize, (kPageWidth - width) / 2, kPageHeight - kMargin);
        }
    }

private:
    QPainter& painter_;
    double perMm_;
};

// Every diagram through the program's renderer, as straight-alpha images.
bool renderPictures(const std::vector<diagram::Species>& species, diagram::ToolkitColor color, int scale,
                    std::vector<QImage>& pictures, std::string& error) {
    // Pictures are pushed in species order, so page() finds each picture at the same index as its
    // species.
    for (const diagram::Species& s : species) {
        diagram::diagramParameters = parametersFor(s, color);
        diagram::renderDiagram(scale);
        // The rendered bitmap is read back as PNG bytes and decoded into a QImage. Empty bytes or
        // a failed decode end the run, leaving the pictures rendered so far in `pictures`.
        const graphics::ByteArray png = diagram::diagramBitmap->SaveToBytes();
        QImage picture;
        if (png.empty() || !picture.loadFromData(png.data(), int(png.size()), "PNG")) {
            error = std::string("the diagram of ") + s.element->symbol + " could not be drawn";
            return false;
        }
        pictures.push_back(std::move(picture));
    }
    return true;
}

// ---- SVG pages ---------------------------------------------------------------

std::string mm(double value) {
    // Two decimals, e.g. 21.25, with QString::number giving a '.' separator regardless of locale.
    return QString::number(value, 'f', 2).toStdString();
}

std::string svgText(const std::string& utf8, const char* family, double size, double x, double y) {
    return "<text x=\"" + mm(x) + "\" y=\"" + mm(y) + "\" font-family=\"'" + family + "', serif\" font-size=\"" +
           mm(size) + "\">" + utf8 + "</text>\n";
}

std::string svgPage(const std::vector<diagram::Species>& species, diagram::ToolkitColor color, int first, int count,
                    int pageNumber, int pages) {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"210mm\" height=\"297mm\" "
        "viewBox=\"0 0 210 297\">\n"
        "<rect x=\"0\" y=\"0\" width=\"210\" height=\"297\" fill=\"#ffffff\"/>\n";
    svg += svgText(kTitle, kCjk, kTitleSize, kMargin, kMargin + kTitleSize);
    // The name line is right-aligned with text-anchor="end" instead of being measured, as the
    // raster path has to do.
    svg += "<text x=\"" + mm(kPageWidth - kMargin) + "\" y=\"" + mm(kMargin + kTitleSize) +
           "\" text-anchor=\"end\" font-family=\"'" + kCjk + "', sans-serif\" font-size=\"" + mm(kNameSize) + "\">" +
           kNameLine + "</text>\n";
    for (int i = 0; i < count; ++i) {
        const diagram::Species& s = species[std::size_t(first) + std::size_t(i)];
        const Cell cell = cellAt(i);
        const double baseline = cell.y + kLabelHeight - 2;
        svg += "<text x=\"" + mm(cell.x) + "\" y=\"" + mm(baseline) + "\" font-family=\"'" + kSerif +
               "', 'Liberation Serif', serif\" font-size=\"" + mm(kSymbolSize) + "\">" + s.element->symbol;
        // The charge tspan is raised with a negative dy. The name tspan below lowers text back by
        // the same kChargeRise, and by nothing for an atom.
        if (s.charge != 0) {
            svg += "<tspan dy=\"-" + mm(kChargeRise) + "\" font-size=\"" + mm(kChargeSize) + "\">" +
                   plainCharge(s.charge) + "</tspan>";
        }
        svg += "<tspan dx=\"2.5\" dy=\"" + mm(s.charge != 0 ? kChargeRise : 0) + "\" font-family=\"'" + kCjk +
               "', sans-serif\" font-size=\"" + mm(kNameSize) + "\">" +
               diagram::speciesChineseName(*s.element, s.charge) + "</tspan></text>\n";

        const diagram::DiagramParameters p = parametersFor(s, color);
        // Converts the diagram's picture-pixel width to millimetres with kUnit, matching the width
        // the raster pages derive from the image.
        const double width = kUnit * diagram::widthForShells(p.shellCounts);
        svg += diagram::diagramSvgElement(p, cell.x, cell.y + kLabelHeight, width, kDiagramHeight);
    }
    if (pages > 1) {
        // x = 105 is the centre of the 210 mm page.
        svg += "<text x=\"105\" y=\"" + mm(kPageHeight - kMargin) + "\" text-anchor=\"middle\" font-family=\"'" +
               kCjk + "', sans-serif\" font-size=\"" + mm(kNameSize) + "\">" + pageFooter(pageNumber, pages) +
               "</text>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace

SheetLayout sheetLayout(std::size_t speciesCount) {
    const int perPage = kRows * kColumns;
    // This is a ceiling division with at least one page. With 15 species and 14 per page, (15 +
    // 13) / 14 gives 2 pages, and zero species still gives one empty page.
    const int pages = std::max(1, int((speciesCount + std::size_t(perPage) - 1) / std::size_t(perPage)));
    return {perPage, pages};
}

bool writeWorksheet(const std::vector<diagram::Species>& species, diagram::ToolkitColor color,
                    const std::string& path, SheetFormat format, std::vector<std::string>& written,
                    std::string& error) {
    const SheetLayout layout = sheetLayout(species.size());
    const auto onPage = [&](int page) {
        // Full pages hold perPage diagrams and the last holds the remainder. With 15 species, page
        // 1 holds min(14, 15 − 14) = 1.
        return std::min<int>(layout.perPage, int(species.size()) - page * layout.perPage);
    };
    const std::vector<std::string> targets = pageFiles(path, layout.pages, format != SheetFormat::Pdf);
    PendingFiles pending;
    std::vector<std::string> temporaries;
    // Every temporary is reserved before any drawing, so a target that cannot be created stops the
    // run before rendering starts. Any early return lets `pending` clean up the temporaries
    // already made.
    for (const std::string& target : targets) {
        temporaries.push_back(pending.add(target, error));
        if (temporaries.back().empty()) {
            error = target + ": " + error;
            return false;
        }
    }

    if (format == SheetFormat::Svg) {
        for (int page = 0; page < layout.pages; ++page) {
            const std::string svg =
                svgPage(species, color, page * layout.perPage, onPage(page), page + 1, layout.pages);
            if (!writeBytes(temporaries[std::size_t(page)], svg, error)) {
                error = targets[std::size_t(page)] + ": " + error;
                return false;
            }
        }
    } else {
        std::vector<QImage> pictures;
        const int scale = format == SheetFormat::Pdf ? kPdfDiagramScale : kPngDiagramScale;
        if (!renderPictures(species, color, scale, pictures, error)) return false;

        if (format == SheetFormat::Pdf) {
            // PDF has a single target, so the writer draws into the first temporary.
            QPdfWriter writer(QString::fromStdString(temporaries.front()));
            writer.setResolution(kPdfDpi);
            // Zero margins let page millimetres map straight from the paper edge at kPdfDpi.
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            writer.setTitle(QString::fromUtf8(kTitle));
            writer.setCreator("zelvaro-render");
            QPainter painter;
            if (!painter.begin(&writer)) {
                error = path + ": the PDF could not be started";
                return false;
            }
            PagePainter pagePainter(painter, kPdfDpi);
            for (int page = 0; page < layout.pages; ++page) {
                // Every page after the first starts with newPage.
                if (page > 0) writer.newPage();
                pagePainter.page(species, pictures, page * layout.perPage, onPage(page), page + 1, layout.pages);
            }
            if (!painter.end()) {
                error = path + ": the PDF could not be finished";
                return false;
            }
        } else {
            // A4 at 150 dpi is 210 / 25.4 × 150 ≈ 1240.2 by 297 / 25.4 × 150 ≈ 1753.9, giving 1240
            // × 1754 pixels.
            const QSize size(int(std::lround(kPageWidth / 25.4 * kPngDpi)), int(std::lround(kPageHeight / 25.4 * kPngDpi)));
            for (int page = 0; page < layout.pages; ++page) {
                QImage image(size, QImage::Format_RGB32);
                image.fill(Qt::white);
                // 150 / 0.0254 ≈ 5905.5, which rounds to 5906 dots per metre, so the PNG records
                // its 150 dpi.
                image.setDotsPerMeterX(int(std::lround(kPngDpi / 0.0254)));
                image.setDotsPerMeterY(int(std::lround(kPngDpi / 0.0254)));
                {
                    QPainter painter(&image);
                    PagePainter(painter, kPngDpi)
                        .page(species, pictures, page * layout.perPage, onPage(page), page + 1, layout.pages);
                }
                if (!image.save(QString::fromStdString(temporaries[std::size_t(page)]), "PNG")) {
                    error = targets[std::size_t(page)] + ": the PNG encoder failed";
                    return false;
                }
            }
        }
    }
    // `written` is set only after every rename has succeeded.
    if (!pending.commit(error)) return false;
    written = targets;
    return true;
}
