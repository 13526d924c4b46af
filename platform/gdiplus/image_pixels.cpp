/*
 * Converts pixels between the GDI+ pixel formats and the QImage rows that hold them, both for
 * single ARGB values and for rectangular areas. Areas are read and written as straight ARGB. An
 * image whose format keeps straight alpha may hold its rows premultiplied while every pixel reads
 * back exactly, and is switched to straight ARGB32 rows as soon as one would not. The three
 * indexed formats are held as Indexed8 with a colour table padded to 256 entries, and colours are
 * matched to the palette by nearest distance. Caller rows in any format pass through decodeRow and
 * encodeRow, and each call that touches stored pixels runs finishDrawing first, so that pending
 * drawing lands before the rows are read or changed.
 */
#include "platform/gdiplus/image_pixels.h"

#include <algorithm>
#include <cstring>

#include "gdiplus/api/image.h"

namespace engine {
namespace {

// Widens a 5-bit channel to 8 bits by copying its top bits into the low ones, so 0 gives 0 and 31
// gives 255; for example 25 gives 200 | 6 = 206.
inline std::uint8_t expand5(unsigned v) {
    return static_cast<std::uint8_t>((v << 3) | (v >> 2));
}
// Widens a 6-bit channel the same way: 63 gives 252 | 3 = 255, and 32 gives 128 | 2 = 130.
inline std::uint8_t expand6(unsigned v) {
    return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}
inline ARGB pack(unsigned a, unsigned r, unsigned g, unsigned b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}
inline unsigned alphaOf(ARGB c) {
    return c >> 24;
}
inline unsigned redOf(ARGB c) {
    return (c >> 16) & 0xFF;
}
inline unsigned greenOf(ARGB c) {
    return (c >> 8) & 0xFF;
}
inline unsigned blueOf(ARGB c) {
    return c & 0xFF;
}

// Reads 16 bits low byte first, whatever the host's byte order.
inline std::uint16_t load16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// Writes the low 16 bits of v, low byte first; higher bits are dropped.
inline void store16(std::uint8_t* p, unsigned v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Per alpha and channel value: the premultiplied value, rounded, and the
// straight value of a premultiplied one, rounded and capped at 255.
struct ChannelTables {
    // Indexed [alpha][value]; for example alpha 128 and value 255 give (32640 + 127) / 255 = 128.
    std::uint8_t premultiply[256][256];
    // Alpha 128 and value 128 give (32640 + 64) / 128 = 255. Value 200 at alpha 128 would give
    // 398, so the cap keeps it at 255. The row for alpha 0 is all zero.
    std::uint8_t straighten[256][256];
    ChannelTables() {
        for (unsigned a = 0; a < 256; ++a)
            for (unsigned v = 0; v < 256; ++v) {
                premultiply[a][v] = static_cast<std::uint8_t>((v * a + 127) / 255);
                straighten[a][v] = static_cast<std::uint8_t>(a ? std::min(255u, (v * 255 + a / 2) / a) : 0);
            }
    }
};

// Both tables, 128 KiB in all, are built once on first use and shared by every caller.
const ChannelTables& tables() {
    static const ChannelTables t;
    return t;
}

// The integer weights sum to 1000, and the added 500 rounds to nearest, so white gives (255000 +
// 500) / 1000 = 255.
unsigned luminance(ARGB c) {
    return (299 * redOf(c) + 587 * greenOf(c) + 114 * blueOf(c) + 500) / 1000;
}

// Used as the whole 4-bit default palette and as the head of the 8-bit one.
const ARGB kSixteenColours[16] = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFF808080,
    0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

}  // namespace

// Opaque colours pass unchanged; alpha 0 clears the colour channels too, so every fully
// transparent pixel becomes 0.
ARGB premultiplied(ARGB c) {
    const unsigned a = alphaOf(c);
    if (a == 255) return c;
    if (a == 0) return 0;
    const auto& m = tables().premultiply[a];
    return pack(a, m[redOf(c)], m[greenOf(c)], m[blueOf(c)]);
}

// Inverse of premultiplied through the rounding tables; alpha 0 again gives 0.
ARGB straightened(ARGB c) {
    const unsigned a = alphaOf(c);
    if (a == 255) return c;
    if (a == 0) return 0;
    const auto& d = tables().straighten[a];
    return pack(a, d[redOf(c)], d[greenOf(c)], d[blueOf(c)]);
}

// True when storing c premultiplied and reading it back gives c. For 0x80FF0000, red premultiplies
// to 128 and straightens to 255, so it holds. A transparent pixel with any colour bits set fails,
// as does alpha 1 with small channels, which premultiply to 0.
bool premultipliesExactly(ARGB c) {
    const unsigned a = alphaOf(c);
    return a == 255 || c == 0 || (a != 0 && straightened(premultiplied(c)) == c);
}

// Premultiplied rows go through straightened so the results match what readArea gives for the same
// pixels; any other source is left to Qt's conversion. A null image is returned when allocation
// fails.
QImage straightImage(const QImage& source) {
    if (source.format() != QImage::Format_ARGB32_Premultiplied) return source.convertToFormat(QImage::Format_ARGB32);
    QImage out(source.size(), QImage::Format_ARGB32);
    if (out.isNull()) return out;
    out.setDotsPerMeterX(source.dotsPerMeterX());
    out.setDotsPerMeterY(source.dotsPerMeterY());
    const int w = source.width(), h = source.height();
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const ARGB*>(source.constScanLine(y));
        auto* row = reinterpret_cast<ARGB*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const ARGB c = in[x];
            const unsigned a = alphaOf(c);
            row[x] = a == 255 ? c : a == 0 ? 0 : straightened(c);
        }
    }
    return out;
}

// A straight-alpha format also counts as already stored when its rows are premultiplied, since
// either form is allowed for it.
bool storesFormat(const QImage& pixels, PixelFormat format) {
    return pixels.format() == storageFormat(format) ||
           (keepsStraightAlpha(format) && pixels.format() == QImage::Format_ARGB32_Premultiplied);
}

// copy() gives the result its own rows, so later writes to it leave the source untouched.
QImage storageCopy(const QImage& pixels, PixelFormat format) {
    if (storesFormat(pixels, format)) return pixels.copy();
    if (keepsStraightAlpha(format)) return straightImage(pixels);
    return pixels.convertToFormat(storageFormat(format));
}

namespace {

// The caller's rows are straight: a bitmap working on them keeps them so.
bool mayPremultiply(const GpImage& image) {
    // Only bitmaps with wrapsCaller are held back; other image kinds and bitmaps owning their rows
    // may switch form.
    return keepsStraightAlpha(image.format) &&
           !(image.kind == ObjectKind::Bitmap && static_cast<const GpBitmap&>(image).wrapsCaller);
}

// Converts every pixel of `image` in place with `convert` and gives the
// rows the QImage format `to` (same depth).
template <class Convert>
void convertInPlace(QImage& image, QImage::Format to, Convert convert) {
    // Both the present and the target format must be 32-bit ARGB rows: each pixel is read and
    // written as one ARGB, and reinterpretAsFormat only relabels the bytes.
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<ARGB*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) row[x] = convert(row[x]);
    }
    image.reinterpretAsFormat(to);
}

}  // namespace

// After this, a straight-alpha image holds ARGB32 rows; other formats and rows already straight
// are left alone.
void storeStraight(GpImage& image) {
    finishDrawing(image);
    if (!keepsStraightAlpha(image.format) || image.pixels.format() != QImage::Format_ARGB32_Premultiplied) return;
    convertInPlace(image.pixels, QImage::Format_ARGB32, straightened);
}

// A single pixel that would not read back exactly keeps the whole image straight, and the scan
// stops there.
void preferPremultiplied(GpImage& image) {
    if (!mayPremultiply(image) || image.pixels.format() != QImage::Format_ARGB32) return;
    for (int y = 0; y < image.pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const ARGB*>(image.pixels.constScanLine(y));
        for (int x = 0; x < image.pixels.width(); ++x)
            if (!premultipliesExactly(row[x])) return;
    }
    finishDrawing(image);
    convertInPlace(image.pixels, QImage::Format_ARGB32_Premultiplied, premultiplied);
}

// Everything else goes through writeArea, so indexed images get the nearest palette index and
// other formats get quantized values.
void fillImage(GpImage& image, ARGB color) {
    finishDrawing(image);
    if (keepsStraightAlpha(image.format) && image.pixels.depth() == 32) {
        // Every pixel is replaced, so the form can change without converting.
        const bool premultiply = mayPremultiply(image) && premultipliesExactly(color);
        // Relabelling before the fill is enough, since no old pixel survives to need converting.
        image.pixels.reinterpretAsFormat(premultiply ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
        image.pixels.fill(premultiply ? premultiplied(color) : color);
        return;
    }
    const std::vector<ARGB> all(static_cast<std::size_t>(image.pixels.width()) * image.pixels.height(), color);
    writeArea(image, image.pixels.rect(), all.data());
}

// Fourteen formats are accepted: the three indexed ones and the eleven direct-colour ones listed.
bool isKnownFormat(PixelFormat format) {
    switch (format) {
    case PixelFormat1bppIndexed:
    case PixelFormat4bppIndexed:
    case PixelFormat8bppIndexed:
    case PixelFormat16bppGrayScale:
    case PixelFormat16bppRGB555:
    case PixelFormat16bppRGB565:
    case PixelFormat16bppARGB1555:
    case PixelFormat24bppRGB:
    case PixelFormat32bppRGB:
    case PixelFormat32bppARGB:
    case PixelFormat32bppPARGB:
    case PixelFormat48bppRGB:
    case PixelFormat64bppARGB:
    case PixelFormat64bppPARGB: return true;
    default: return false;
    }
}

// Wide formats are held at 8 bits per channel: 48bpp in RGB32 and 64bpp ARGB in ARGB32. ARGB1555
// and both premultiplied formats are held premultiplied. Unknown formats give Invalid.
QImage::Format storageFormat(PixelFormat format) {
    switch (format) {
    case PixelFormat1bppIndexed:
    case PixelFormat4bppIndexed:
    case PixelFormat8bppIndexed: return QImage::Format_Indexed8;
    case PixelFormat16bppGrayScale: return QImage::Format_Grayscale16;
    case PixelFormat16bppRGB555: return QImage::Format_RGB555;
    case PixelFormat16bppRGB565: return QImage::Format_RGB16;
    case PixelFormat24bppRGB: return QImage::Format_BGR888;
    case PixelFormat32bppRGB:
    case PixelFormat48bppRGB: return QImage::Format_RGB32;
    case PixelFormat32bppARGB:
    case PixelFormat64bppARGB: return QImage::Format_ARGB32;
    case PixelFormat16bppARGB1555:
    case PixelFormat32bppPARGB:
    case PixelFormat64bppPARGB: return QImage::Format_ARGB32_Premultiplied;
    default: return QImage::Format_Invalid;
    }
}

// Unlike storageFormat, gives Invalid for the formats that storage widens or repacks: the 1- and
// 4-bit indexed ones, ARGB1555, and the 48- and 64-bit ones.
QImage::Format twinFormat(PixelFormat format) {
    switch (format) {
    case PixelFormat8bppIndexed: return QImage::Format_Indexed8;
    case PixelFormat16bppGrayScale: return QImage::Format_Grayscale16;
    case PixelFormat16bppRGB555: return QImage::Format_RGB555;
    case PixelFormat16bppRGB565: return QImage::Format_RGB16;
    case PixelFormat24bppRGB: return QImage::Format_BGR888;
    case PixelFormat32bppRGB: return QImage::Format_RGB32;
    case PixelFormat32bppARGB: return QImage::Format_ARGB32;
    case PixelFormat32bppPARGB: return QImage::Format_ARGB32_Premultiplied;
    default: return QImage::Format_Invalid;
    }
}

// Other formats get an empty palette.
std::vector<ARGB> defaultPalette(PixelFormat format) {
    switch (format) {
    case PixelFormat1bppIndexed: return {0xFF000000, 0xFFFFFFFF};
    case PixelFormat4bppIndexed: return {std::begin(kSixteenColours), std::end(kSixteenColours)};
    case PixelFormat8bppIndexed: {
        // A halftone palette: the sixteen standard colours, then a 6x6x6
        // colour cube, then black.
        std::vector<ARGB> palette(std::begin(kSixteenColours), std::end(kSixteenColours));
        // Steps of 51 give channel values 0, 51, 102, 153, 204 and 255, so the cube adds 216
        // entries after the 16; the resize then adds 24 opaque blacks to reach 256.
        for (unsigned r = 0; r < 6; ++r)
            for (unsigned g = 0; g < 6; ++g)
                for (unsigned b = 0; b < 6; ++b) palette.push_back(pack(255, r * 51, g * 51, b * 51));
        palette.resize(256, 0xFF000000);
        return palette;
    }
    default: return {};
    }
}

// The 4-bit palette and all other formats get no flags.
UINT defaultPaletteFlags(PixelFormat format) {
    switch (format) {
    case PixelFormat1bppIndexed: return PaletteFlagsGrayScale;
    case PixelFormat8bppIndexed: return PaletteFlagsHalftone;
    default: return 0;
    }
}

// Gives the colour as the format would read it back. RGB555 red 200 keeps 200 >> 3 = 25 and reads
// back as 206; ARGB1555 alpha becomes 255 from 128 up and 0 below; grayscale becomes an opaque
// grey of the luminance. Formats holding full alpha, and indexed ones, pass c unchanged.
ARGB quantize(PixelFormat format, ARGB c) {
    switch (format) {
    case PixelFormat16bppGrayScale: {
        unsigned y = luminance(c);
        return pack(255, y, y, y);
    }
    case PixelFormat16bppRGB555:
        return pack(255, expand5(redOf(c) >> 3), expand5(greenOf(c) >> 3), expand5(blueOf(c) >> 3));
    case PixelFormat16bppRGB565:
        return pack(255, expand5(redOf(c) >> 3), expand6(greenOf(c) >> 2), expand5(blueOf(c) >> 3));
    case PixelFormat16bppARGB1555:
        return pack(alphaOf(c) >= 128 ? 255 : 0, expand5(redOf(c) >> 3), expand5(greenOf(c) >> 3),
                    expand5(blueOf(c) >> 3));
    case PixelFormat24bppRGB:
    case PixelFormat32bppRGB:
    case PixelFormat48bppRGB: return c | 0xFF000000;
    default: return c;
    }
}

// Squared distance over all four channels; the first of equally near entries wins, an exact match
// stops the search, only the first 256 entries count, and an empty palette gives index 0.
std::uint8_t nearestIndex(const std::vector<ARGB>& palette, ARGB c) {
    std::size_t best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size() && i < 256; ++i) {
        ARGB p = palette[i];
        long dr = long(redOf(p)) - long(redOf(c)), dg = long(greenOf(p)) - long(greenOf(c)),
             db = long(blueOf(p)) - long(blueOf(c)), da = long(alphaOf(p)) - long(alphaOf(c));
        long distance = dr * dr + dg * dg + db * db + da * da;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0) break;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// Count is in pixels. 1-bit rows put the first pixel in the top bit, so byte 0xA5 gives
// 1,0,1,0,0,1,0,1; 4-bit rows put it in the high nibble.
void readIndices(PixelFormat format, const std::uint8_t* row, int count, std::uint8_t* out) {
    switch (bitsPerPixel(format)) {
    case 1:
        for (int i = 0; i < count; ++i) out[i] = (row[i / 8] >> (7 - i % 8)) & 1;
        break;
    case 4:
        for (int i = 0; i < count; ++i) out[i] = (i % 2 ? row[i / 2] : row[i / 2] >> 4) & 0x0F;
        break;
    default: std::memcpy(out, row, static_cast<std::size_t>(count));
    }
}

// Bits outside the written pixels are kept, so a partly used last byte keeps its padding. Indices
// are masked to the format's depth.
void writeIndices(PixelFormat format, const std::uint8_t* in, int count, std::uint8_t* row) {
    switch (bitsPerPixel(format)) {
    case 1:
        for (int i = 0; i < count; ++i) {
            std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (i % 8));
            row[i / 8] = static_cast<std::uint8_t>((in[i] & 1) ? row[i / 8] | bit : row[i / 8] & ~bit);
        }
        break;
    case 4:
        for (int i = 0; i < count; ++i) {
            std::uint8_t v = in[i] & 0x0F;
            row[i / 2] = static_cast<std::uint8_t>(i % 2 ? (row[i / 2] & 0xF0) | v : (row[i / 2] & 0x0F) | (v << 4));
        }
        break;
    default: std::memcpy(row, in, static_cast<std::size_t>(count));
    }
}

// Indices beyond the palette read as opaque black. 16-bit channels keep only their high byte, and
// premultiplied formats come out straightened.
void decodeRow(PixelFormat format, const std::uint8_t* row, int count, ARGB* out, const std::vector<ARGB>& palette) {
    if (isIndexed(format)) {
        std::vector<std::uint8_t> indices(static_cast<std::size_t>(count));
        readIndices(format, row, count, indices.data());
        for (int i = 0; i < count; ++i) out[i] = indices[i] < palette.size() ? palette[indices[i]] : 0xFF000000;
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Byte offset of pixel i: 2, 3, 4, 6 or 8 bytes per pixel by format.
        const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(i) * (bitsPerPixel(format) / 8);
        switch (format) {
        case PixelFormat16bppGrayScale: {
            unsigned y = load16(p) >> 8;
            out[i] = pack(255, y, y, y);
            break;
        }
        case PixelFormat16bppRGB555: {
            unsigned v = load16(p);
            out[i] = pack(255, expand5((v >> 10) & 31), expand5((v >> 5) & 31), expand5(v & 31));
            break;
        }
        case PixelFormat16bppRGB565: {
            unsigned v = load16(p);
            out[i] = pack(255, expand5((v >> 11) & 31), expand6((v >> 5) & 63), expand5(v & 31));
            break;
        }
        case PixelFormat16bppARGB1555: {
            unsigned v = load16(p);
            out[i] = pack(v & 0x8000 ? 255 : 0, expand5((v >> 10) & 31), expand5((v >> 5) & 31), expand5(v & 31));
            break;
        }
        case PixelFormat24bppRGB:
        case PixelFormat32bppRGB:  // the fourth byte is unused
            out[i] = pack(255, p[2], p[1], p[0]);
            break;
        case PixelFormat32bppARGB: out[i] = pack(p[3], p[2], p[1], p[0]); break;
        // Straightened through the same tables as every other premultiplied read, so the value
        // matches readArea.
        case PixelFormat32bppPARGB: out[i] = straightened(pack(p[3], p[2], p[1], p[0])); break;
        case PixelFormat48bppRGB: out[i] = pack(255, load16(p + 4) >> 8, load16(p + 2) >> 8, load16(p) >> 8); break;
        case PixelFormat64bppARGB:
            out[i] = pack(load16(p + 6) >> 8, load16(p + 4) >> 8, load16(p + 2) >> 8, load16(p) >> 8);
            break;
        case PixelFormat64bppPARGB:
            out[i] = straightened(pack(load16(p + 6) >> 8, load16(p + 4) >> 8, load16(p + 2) >> 8, load16(p) >> 8));
            break;
        default: out[i] = 0;
        }
    }
}

// Indexed formats store the nearest entry of the given palette. 16-bit channels are widened by 257
// so that 255 becomes 65535, and grayscale stores luminance × 257.
void encodeRow(PixelFormat format, const ARGB* in, int count, std::uint8_t* row, const std::vector<ARGB>& palette) {
    if (isIndexed(format)) {
        std::vector<std::uint8_t> indices(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) indices[i] = nearestIndex(palette, in[i]);
        writeIndices(format, indices.data(), count, row);
        return;
    }
    for (int i = 0; i < count; ++i) {
        std::uint8_t* p = row + static_cast<std::ptrdiff_t>(i) * (bitsPerPixel(format) / 8);
        ARGB c = in[i];
        unsigned a = alphaOf(c), r = redOf(c), g = greenOf(c), b = blueOf(c);
        switch (format) {
        case PixelFormat16bppGrayScale: store16(p, luminance(c) * 257); break;
        case PixelFormat16bppRGB555: store16(p, ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)); break;
        case PixelFormat16bppRGB565: store16(p, ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); break;
        case PixelFormat16bppARGB1555:
            store16(p, (a >= 128 ? 0x8000 : 0) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
            break;
        case PixelFormat24bppRGB:
            p[0] = static_cast<std::uint8_t>(b), p[1] = static_cast<std::uint8_t>(g),
            p[2] = static_cast<std::uint8_t>(r);
            break;
        case PixelFormat32bppRGB:
            // Unlike decodeRow, which ignores the fourth byte, this writes 0xFF there.
            p[0] = static_cast<std::uint8_t>(b), p[1] = static_cast<std::uint8_t>(g),
            p[2] = static_cast<std::uint8_t>(r);
            p[3] = 0xFF;
            break;
        case PixelFormat32bppARGB:
            std::memcpy(p, &c, 4);  // little-endian: B, G, R, A
            break;
        case PixelFormat32bppPARGB: {
            // The stored channels are premultiplied and rounded; decodeRow straightens them on the
            // way back.
            ARGB pm = premultiplied(c);
            std::memcpy(p, &pm, 4);
            break;
        }
        case PixelFormat48bppRGB: store16(p, b * 257), store16(p + 2, g * 257), store16(p + 4, r * 257); break;
        case PixelFormat64bppARGB:
            store16(p, b * 257), store16(p + 2, g * 257), store16(p + 4, r * 257), store16(p + 6, a * 257);
            break;
        // Colour channels are premultiplied at 8 bits and then widened; alpha is widened as it is.
        case PixelFormat64bppPARGB: {
            ARGB pm = premultiplied(c);
            store16(p, blueOf(pm) * 257), store16(p + 2, greenOf(pm) * 257), store16(p + 4, redOf(pm) * 257);
            store16(p + 6, a * 257);
            break;
        }
        default: break;
        }
    }
}

QImage makeStorage(int width, int height, PixelFormat format, const std::vector<ARGB>& palette) {
    // Zero premultiplies exactly: a new image of straight alpha starts in
    // the form that is fast to draw on.
    QImage image(width, height,
                 keepsStraightAlpha(format) ? QImage::Format_ARGB32_Premultiplied : storageFormat(format));
    if (image.isNull()) return image;
    // Zero is index 0 in indexed rows and transparent black in ARGB rows. A null image is returned
    // without filling when allocation fails.
    image.fill(0);
    if (isIndexed(format)) {
        // The table is padded to 256 with opaque black so any index outside the palette reads as
        // black.
        QList<QRgb> table(palette.begin(), palette.end());
        table.resize(256, 0xFF000000);
        image.setColorTable(table);
    }
    return image;
}

// Only Indexed8 rows get the colour table; other storage keeps the palette just as data.
void applyPalette(GpImage& image, std::vector<ARGB> palette, UINT flags) {
    image.palette = std::move(palette);
    image.paletteFlags = flags;
    if (image.pixels.format() == QImage::Format_Indexed8) {
        QList<QRgb> table(image.palette.begin(), image.palette.end());
        table.resize(256, 0xFF000000);
        image.pixels.setColorTable(table);
    }
}

std::vector<ARGB> readArea(const GpImage& image, const QRect& area) {
    finishDrawing(image);
    // The area is not clipped, so it must lie inside the image; an empty area gives an empty
    // result.
    std::vector<ARGB> out(static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()));
    if (out.empty()) return out;
    const QImage::Format form = image.pixels.format();
    if (form == QImage::Format_ARGB32 || form == QImage::Format_ARGB32_Premultiplied) {
        for (int y = 0; y < area.height(); ++y) {
            const auto* in = reinterpret_cast<const ARGB*>(image.pixels.constScanLine(area.y() + y)) + area.x();
            ARGB* row = &out[static_cast<std::size_t>(y) * area.width()];
            if (form == QImage::Format_ARGB32)
                std::memcpy(row, in, static_cast<std::size_t>(area.width()) * 4);
            else
                for (int x = 0; x < area.width(); ++x) row[x] = straightened(in[x]);
        }
        return out;
    }
    // Any other storage is copied for the area and converted by Qt to straight ARGB32, row by row
    // into the output.
    QImage straight = image.pixels.copy(area).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(&out[static_cast<std::size_t>(y) * area.width()], straight.constScanLine(y),
                    static_cast<std::size_t>(area.width()) * 4);
    return out;
}

// Pixels arrive straight, one row of area width after another. Indexed rows take the nearest
// palette index with no quantizing.
void writeArea(GpImage& image, const QRect& area, const ARGB* pixels) {
    finishDrawing(image);
    const int w = area.width(), h = area.height();
    if (w <= 0 || h <= 0) return;
    if (image.pixels.format() == QImage::Format_Indexed8) {
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = image.pixels.scanLine(area.y() + y) + area.x();
            for (int x = 0; x < w; ++x)
                row[x] = nearestIndex(image.palette, pixels[static_cast<std::size_t>(y) * w + x]);
        }
        return;
    }
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // If any incoming pixel would not read back exactly from premultiplied rows, the whole image
    // turns straight first, so every written value is kept as given.
    if (keepsStraightAlpha(image.format) && image.pixels.format() == QImage::Format_ARGB32_Premultiplied &&
        !std::all_of(pixels, pixels + count, premultipliesExactly))
        storeStraight(image);
    const QImage::Format form = image.pixels.format();
    if (form == QImage::Format_ARGB32 || form == QImage::Format_ARGB32_Premultiplied) {
        // Straight values as they are; premultiplied ones rounded as every
        // premultiplied pixel is read back.
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<ARGB*>(image.pixels.scanLine(area.y() + y)) + area.x();
            const ARGB* in = pixels + static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w; ++x) {
                // Quantized first, so that readArea returns what the format can hold; for example
                // 32bppRGB forces alpha to 255.
                const ARGB c = quantize(image.format, in[x]);
                row[x] = form == QImage::Format_ARGB32 ? c : premultiplied(c);
            }
        }
        return;
    }
    // Other storage: the quantized pixels are converted by Qt into the stored format and their
    // bytes copied into the area, depth / 8 bytes per pixel.
    QImage straight(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<ARGB*>(straight.scanLine(y));
        for (int x = 0; x < w; ++x) row[x] = quantize(image.format, pixels[static_cast<std::size_t>(y) * w + x]);
    }
    QImage stored = straight.convertToFormat(image.pixels.format());
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(stored.depth() / 8);
    for (int y = 0; y < h; ++y)
        std::memcpy(image.pixels.scanLine(area.y() + y) + static_cast<std::size_t>(area.x()) * (stored.depth() / 8),
                    stored.constScanLine(y), bytes);
}

void areaToRaw(const GpImage& image, const QRect& area, PixelFormat format, std::uint8_t* rows, int stride) {
    const int w = area.width();
    // Same indexed format on both sides: indices are packed straight from the stored bytes, with
    // no palette lookup.
    if (isIndexed(format) && format == image.format && image.pixels.format() == QImage::Format_Indexed8) {
        for (int y = 0; y < area.height(); ++y)
            writeIndices(format, image.pixels.constScanLine(area.y() + y) + area.x(), w,
                         rows + static_cast<std::ptrdiff_t>(y) * stride);
        return;
    }
    // Otherwise the area is read straight and encoded row by row, each output row starting stride
    // bytes after the last.
    std::vector<ARGB> straight = readArea(image, area);
    for (int y = 0; y < area.height(); ++y)
        encodeRow(format, &straight[static_cast<std::size_t>(y) * w], w, rows + static_cast<std::ptrdiff_t>(y) * stride,
                  image.palette);
}

void rawToArea(GpImage& image, const QRect& area, PixelFormat format, const std::uint8_t* rows, int stride) {
    const int w = area.width();
    // Same indexed format: the caller's indices are unpacked into the stored rows as they are,
    // even if they lie beyond the palette.
    if (isIndexed(format) && format == image.format && image.pixels.format() == QImage::Format_Indexed8) {
        for (int y = 0; y < area.height(); ++y)
            readIndices(format, rows + static_cast<std::ptrdiff_t>(y) * stride, w,
                        image.pixels.scanLine(area.y() + y) + area.x());
        return;
    }
    // Decoded rows go through writeArea, which quantizes them and switches the storage form when
    // needed.
    std::vector<ARGB> straight(static_cast<std::size_t>(w) * static_cast<std::size_t>(area.height()));
    for (int y = 0; y < area.height(); ++y)
        decodeRow(format, rows + static_cast<std::ptrdiff_t>(y) * stride, w, &straight[static_cast<std::size_t>(y) * w],
                  image.palette);
    writeArea(image, area, straight.data());
}

QImage convertForStorage(const QImage& source, PixelFormat format, const std::vector<ARGB>& palette) {
    const QImage::Format target = storageFormat(format);
    // Indexed targets get fresh storage with the given palette, each pixel taking the nearest
    // entry of its straight colour.
    if (target == QImage::Format_Indexed8) {
        QImage out = makeStorage(source.width(), source.height(), format, palette);
        if (out.isNull()) return out;
        QImage straight = source.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < out.height(); ++y) {
            const auto* in = reinterpret_cast<const ARGB*>(straight.constScanLine(y));
            std::uint8_t* row = out.scanLine(y);
            for (int x = 0; x < out.width(); ++x) row[x] = nearestIndex(palette, in[x]);
        }
        return out;
    }
    // Premultiplied pixels of a straight-alpha image stay so: that form
    // holds what they read back as.
    if (keepsStraightAlpha(format) && source.format() == QImage::Format_ARGB32_Premultiplied) {
        return source;
    }
    QImage straight = straightImage(source);
    // The probe colour has alpha below 255, so every format whose quantize changes colours changes
    // it; for the others the per-pixel loop is skipped.
    if (quantize(format, 0x80818283) != 0x80818283) {
        for (int y = 0; y < straight.height(); ++y) {
            auto* row = reinterpret_cast<ARGB*>(straight.scanLine(y));
            for (int x = 0; x < straight.width(); ++x) row[x] = quantize(format, row[x]);
        }
    }
    QImage out = straight.convertToFormat(target);
    // The source's resolution is carried to the result.
    out.setDotsPerMeterX(source.dotsPerMeterX());
    out.setDotsPerMeterY(source.dotsPerMeterY());
    return out;
}

}  // namespace engine
