/*
 * Draws documents through cairo and pango. writeDocumentPdf and writeDiagramPdf stream PDF bytes
 * through writeToSink into a ByteSink, while writeDocumentPagePng draws onto an image, encodes it
 * in memory and adds a pHYs chunk before one write to the sink. Each writer makes one TextPainter
 * on its context, so all text in a document shares one pango context with unhinted metrics.
 * drawPage places texts in millimetres and scales each diagram's geometry into its box, and
 * drawGeometry draws the ellipse, arcs and labels. Stream's failure flag is read by finish only
 * after cairo_surface_finish has flushed the last bytes.
 */
#include "diagram/cairo_document.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "diagram/diagram_geometry.h"

namespace diagram {

namespace {

// 210 mm is about 595.3 points.
constexpr double kPointsPerMm = 72.0 / 25.4;
// Picture pixels taken at 96 dpi, so 934 px is 700.5 points.
constexpr double kPointsPerPixel = 72.0 / 96.0;
// Comma-separated families that pango tries in turn for each character.
constexpr const char* kSerifFamilies = "Times New Roman,Liberation Serif,serif";
constexpr const char* kCjkFamilies = "Noto Sans CJK SC,Noto Sans CJK,WenQuanYi Micro Hei,sans-serif";

// Wraps a C free function as a unique_ptr deleter, so every surface, context and description is
// released on each early return.
template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;
using FontDescription =
    std::unique_ptr<PangoFontDescription, Deleter<PangoFontDescription, pango_font_description_free>>;

// The deleter for any GObject; the GObject alias stores it as a plain function pointer, so every
// such pointer is built with it.
void unrefObject(void* object) {
    g_object_unref(object);
}
template <typename T>
using GObject = std::unique_ptr<T, void (*)(void*)>;

// The sink behind cairo's stream: a refusal is kept, and cairo told, so the
// document fails rather than coming out short.
struct Stream {
    // Not owned: it must outlive the surface that writes through it.
    const ByteSink* sink;
    // Once set it stays set for the rest of the document.
    bool failed = false;
};

cairo_status_t writeToSink(void* closure, const unsigned char* data, unsigned int length) {
    Stream& stream = *static_cast<Stream*>(closure);
    // After one refusal later chunks never reach the sink, so it cannot receive data past a gap.
    if (stream.failed || !(*stream.sink)(data, length)) {
        stream.failed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

// Text through pango on one cairo context: unhinted metrics and unrounded
// glyph positions, so advances are the font's at any size and the same in
// PDF and PNG.
class TextPainter {
public:
    // Owns one pango context made for `cr`; the font options and language below apply to every
    // layout it makes.
    explicit TextPainter(cairo_t* cr) : cr_(cr), context_(pango_cairo_create_context(cr), unrefObject) {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context_.get(), options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context_.get(), FALSE);
        // Han characters in their simplified Chinese forms.
        pango_context_set_language(context_.get(), pango_language_from_string("zh-cn"));
        // Both descriptions are shared by all layouts and have their size set again on each call
        // to layout().
        serif_.reset(pango_font_description_from_string(kSerifFamilies));
        cjk_.reset(pango_font_description_from_string(kCjkFamilies));
    }

    // A one-line layout of `text` at `size` user units to the em.
    GObject<PangoLayout> layout(const std::string& text, PageFont font, double size) {
        // Brings the pango context up to date with cr's current transformation, which drawPage
        // changes for each diagram.
        pango_cairo_update_context(cr_, context_.get());
        GObject<PangoLayout> layout(pango_layout_new(context_.get()), unrefObject);
        PangoFontDescription* description = font == PageFont::Serif ? serif_.get() : cjk_.get();
        // Size in pango units: 36 user units become 36 × 1024 = 36864.
        pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
        pango_layout_set_font_description(layout.get(), description);
        pango_layout_set_text(layout.get(), text.data(), int(text.size()));
        return layout;
    }

    static double advance(PangoLayout* layout) {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        // The logical width in pango units, back in user units: 36864 becomes 36.
        return double(logical.width) / PANGO_SCALE;
    }

    // The layout's line with its baseline starting at (x, baseline).
    void show(PangoLayout* layout, double x, double baseline) {
        cairo_move_to(cr_, x, baseline);
        pango_cairo_show_layout_line(cr_, pango_layout_get_line_readonly(layout, 0));
    }

private:
    cairo_t* cr_;
    GObject<PangoContext> context_;
    FontDescription serif_{nullptr}, cjk_{nullptr};
};

void setColor(cairo_t* cr, ToolkitColor color) {
    // The toolkit form keeps red in the low byte, so each byte is read from there upward and
    // scaled to 0..1.
    cairo_set_source_rgb(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0);
}

// The diagram in picture pixels at the context's origin, clipped to the
// picture as the renderer's bitmap is.
void drawGeometry(cairo_t* cr, TextPainter& text, const DiagramGeometry& g) {
    // Saving here keeps this clip from reaching later diagrams or texts on the same page.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, g.width, g.height);
    cairo_clip(cr);
    if (g.whiteBackground) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    setColor(cr, g.color);
    cairo_set_line_width(cr, kGeometryPenWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);

    const FloatRect& e = g.nucleus;
    // A zero width or height would be a zero scale, which puts a cairo context into an error
    // state.
    if (e.width > 0 && e.height > 0) {
        cairo_save(cr);
        // The ellipse is drawn as a unit circle stretched to its box: a box 40 × 20 at (10, 10) is
        // centred at (30, 20) and scaled by 20 and 10.
        cairo_translate(cr, e.x + e.width / 2.0, e.y + e.height / 2.0);
        cairo_scale(cr, e.width / 2.0, e.height / 2.0);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr);  // the pen keeps its width under the scaling
        cairo_stroke(cr);
    }
    constexpr double kRadians = std::numbers::pi / 180.0;
    for (const GeometryArc& arc : g.arcs) {
        // The arc's square gives its centre: {50, 0, 100, -50, 40} is centred at (100, 50) with
        // radius 50, from -50° to -10°.
        const double r = arc.size / 2;
        // A new sub-path, so no line joins this arc to the previous one's end.
        cairo_new_sub_path(cr);
        const double from = arc.start * kRadians, to = (arc.start + arc.sweep) * kRadians;
        // A negative sweep needs cairo_arc_negative; cairo_arc with `to` below `from` would add a
        // full turn.
        if (arc.sweep >= 0)
            cairo_arc(cr, arc.x + r, arc.y + r, r, from, to);
        else
            cairo_arc_negative(cr, arc.x + r, arc.y + r, r, from, to);
    }
    // All arcs are stroked together with the same pen.
    cairo_stroke(cr);

    for (const GeometryText& t : g.texts) {
        // Only labels whose lines spill past the box get a clip of their own.
        if (t.clipped) {
            cairo_save(cr);
            cairo_rectangle(cr, t.box.x, t.box.y, t.box.width, t.box.height);
            cairo_clip(cr);
        }
        for (const GeometryLine& line : t.lines) {
            const auto layout = text.layout(line.text, PageFont::Serif, kGeometryEmSize);
            text.show(layout.get(), line.x, line.baseline);
        }
        if (t.clipped) cairo_restore(cr);
    }
    cairo_restore(cr);
}

// The page in millimetres at the context's origin.
void drawPage(cairo_t* cr, TextPainter& text, const DocumentPage& page) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const PageText& t : page.texts) {
        // Each run is laid out once and the layout kept, so it is measured and drawn from the same
        // layout.
        std::vector<GObject<PangoLayout>> layouts;
        double width = 0;
        for (const TextRun& run : t.runs) {
            layouts.push_back(text.layout(run.text, run.font, run.size));
            width += run.gap + TextPainter::advance(layouts.back().get());
        }
        // With Middle, x = 105 and width 40, the first run starts at 85; with End it would start
        // at 65.
        double x = t.anchor == TextAnchor::Start ? t.x : t.anchor == TextAnchor::Middle ? t.x - width / 2 : t.x - width;
        for (std::size_t i = 0; i < t.runs.size(); ++i) {
            x += t.runs[i].gap;
            // Subtracting the rise lifts a run, since y grows downward.
            text.show(layouts[i].get(), x, t.baseline - t.runs[i].rise);
            x += TextPainter::advance(layouts[i].get());
        }
    }
    for (const PageDiagram& d : page.diagrams) {
        // Each diagram's geometry is worked out again here from its parameters and blanks.
        const DiagramGeometry g = diagramGeometry(d.parameters, d.blanks);
        if (g.width <= 0 || g.height <= 0) continue;
        cairo_save(cr);
        cairo_translate(cr, d.x, d.y);
        // The picture's pixels are stretched into the box on each axis: 300 px into 60 mm is 0.2
        // mm per pixel.
        cairo_scale(cr, d.width / g.width, d.height / g.height);
        drawGeometry(cr, text, g);
        cairo_restore(cr);
    }
}

bool finish(cairo_surface_t* surface, const Stream& stream, std::string& error) {
    // Finishing flushes the last output through writeToSink, so the flag and status are read only
    // afterwards.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    // A refused write is checked first, so the message names the write rather than cairo's status.
    if (stream.failed) {
        error = "the document could not be written";
        return false;
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("the document could not be made: ") + cairo_status_to_string(status);
        return false;
    }
    return true;
}

// PNG's CRC-32 (ISO 3309), for the chunk added below.
std::uint32_t crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0xFFFFFFFFu) {
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in only then, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

void putBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<unsigned char>(value >> shift));
}

// A pHYs chunk of `dpi`, which cairo's PNG writer does not record.
std::vector<unsigned char> physChunk(double dpi) {
    // 96 dpi gives 96 / 0.0254 = 3779.5, rounded to 3780 per metre.
    const auto perMetre = static_cast<std::uint32_t>(std::lround(dpi / 0.0254));
    std::vector<unsigned char> chunk;
    // The length counts the data only: two 4-byte values and the unit byte.
    putBigEndian(chunk, 9);
    for (char c : {'p', 'H', 'Y', 's'}) chunk.push_back(static_cast<unsigned char>(c));
    putBigEndian(chunk, perMetre);
    putBigEndian(chunk, perMetre);
    chunk.push_back(1);  // the unit is the metre
    // The CRC covers the type and the data, skipping the 4 length bytes; the final XOR completes
    // PNG's CRC.
    putBigEndian(chunk, crc32(chunk.data() + 4, chunk.size() - 4) ^ 0xFFFFFFFFu);
    return chunk;
}

}  // namespace

bool writeDocumentPdf(int pageCount, const std::function<DocumentPage(int)>& page, const std::string& title,
                      const ByteSink& sink, std::string& error) {
    Stream stream{&sink};
    // Created at A4; each page sets its own size before it is drawn.
    Surface surface(cairo_pdf_surface_create_for_stream(writeToSink, &stream, 210 * kPointsPerMm, 297 * kPointsPerMm));
    if (!title.empty()) cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "zelvaro-render");
    {
        // Scoped so the context and its pango objects are released before finish() finishes the
        // surface.
        Context cr(cairo_create(surface.get()));
        TextPainter text(cr.get());
        // No further page is asked for once the sink has refused a write.
        for (int i = 0; i < pageCount && !stream.failed; ++i) {
            const DocumentPage p = page(i);
            // cairo takes a new page size only before anything is drawn on that page.
            cairo_pdf_surface_set_size(surface.get(), p.width * kPointsPerMm, p.height * kPointsPerMm);
            cairo_save(cr.get());
            cairo_scale(cr.get(), kPointsPerMm, kPointsPerMm);
            drawPage(cr.get(), text, p);
            cairo_restore(cr.get());
            cairo_show_page(cr.get());
            // A cairo context's error stays set, so later pages could not be drawn either.
            if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) break;
        }
        // A sink failure is left for finish(), which names the write.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS && !stream.failed) {
            error = std::string("the document could not be drawn: ") + cairo_status_to_string(cairo_status(cr.get()));
            return false;
        }
    }
    return finish(surface.get(), stream, error);
}

bool writeDocumentPagePng(const DocumentPage& page, double dpi, const ByteSink& sink, std::string& error) {
    // Millimetres to pixels: 210 mm at 96 dpi is 793.7, rounded to 794.
    const int width = int(std::lround(page.width / 25.4 * dpi)), height = int(std::lround(page.height / 25.4 * dpi));
    // RGB24 has no alpha, so the white paint below is the page's background.
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    {
        Context cr(cairo_create(surface.get()));
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        // Scaled so that drawPage works in millimetres, as it does in the PDF.
        cairo_scale(cr.get(), dpi / 25.4, dpi / 25.4);
        TextPainter text(cr.get());
        drawPage(cr.get(), text, page);
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
            error = std::string("the page could not be drawn: ") + cairo_status_to_string(cairo_status(cr.get()));
            return false;
        }
    }
    // Encoded in memory first, so that the resolution goes in after the
    // header, and a failed encoding is told apart from a failed write.
    std::vector<unsigned char> png;
    // Always accepts, so a failure here can only come from the encoder.
    const ByteSink collect = [&png](const unsigned char* data, std::size_t size) {
        png.insert(png.end(), data, data + size);
        return true;
    };
    Stream stream{&collect};
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), writeToSink, &stream);
    // The 8-byte signature, then IHDR: 4 length, 4 type, 13 data and 4 CRC bytes. Inserting pHYs
    // there puts it before the image data, as PNG requires.
    constexpr std::size_t kHeaderEnd = 8 + 25;  // the signature and IHDR
    // The size check also keeps the insertion offset inside the buffer.
    if (status != CAIRO_STATUS_SUCCESS || png.size() < kHeaderEnd) {
        error = std::string("the PNG encoder failed: ") + cairo_status_to_string(status);
        return false;
    }
    const std::vector<unsigned char> phys = physChunk(dpi);
    png.insert(png.begin() + kHeaderEnd, phys.begin(), phys.end());
    // The whole file goes to the sink in a single call.
    if (!sink(png.data(), png.size())) {
        error = "the document could not be written";
        return false;
    }
    return true;
}

bool writeDiagramPdf(const DiagramParameters& parameters, const ByteSink& sink, std::string& error) {
    // The geometry is worked out once and gives the page its size as well as its drawing.
    const DiagramGeometry g = diagramGeometry(parameters);
    Stream stream{&sink};
    Surface surface(cairo_pdf_surface_create_for_stream(writeToSink, &stream, g.width * kPointsPerPixel,
                                                        g.height * kPointsPerPixel));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "zelvaro-render");
    {
        Context cr(cairo_create(surface.get()));
        TextPainter text(cr.get());
        // Drawing happens in picture pixels, which the scale turns into points.
        cairo_scale(cr.get(), kPointsPerPixel, kPointsPerPixel);
        drawGeometry(cr.get(), text, g);
        cairo_show_page(cr.get());
    }
    return finish(surface.get(), stream, error);
}

}  // namespace diagram
