// Font families over Qt's font database. A family is looked up by name among
// the installed fonts; "Times New Roman", "Arial" and "Courier New" fall back
// to their metric-compatible Liberation families, and the engine carries a
// Liberation Serif of its own, so a serif is always found.
#include "gdiplus/api/font_family.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QRawFont>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/gdiplus/objects/font_family.h"
#include "platform/gdiplus/status.h"

namespace engine {
namespace {

// Maps a family name a caller asks for to a family that may be installed in its place;
// resolveFontFamily uses it only when the requested name is not installed itself.
struct Substitute {
    const char* requested;
    const char* installed;
};

// Families that draw with the same advance widths and vertical metrics.
constexpr Substitute kMetricSubstitutes[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

// A function-local static, so the mutex is built on first use. It guards both the family list and
// the metrics hash in cache().
std::mutex& fontMutex() {
    static std::mutex m;
    return m;
}

// Cached while the font database stays the same: resolving runs for every
// font the program makes.
struct FamilyCache {
    // Cleared without the lock: the signal may come while it is held.
    std::atomic<bool> valid = false;
    // Starts true because the metrics hash starts empty. The database-change handler sets it
    // false, and the next fontDesignMetrics call clears the hash once, through exchange(true).
    std::atomic<bool> metricsValid = true;
    // Set only under fontMutex, so the change signal is connected at most once.
    bool watching = false;
    QStringList families;
    QHash<QPair<QString, int>, FontDesignMetrics> metrics;
};

// Allocated once and never destroyed, so it stays usable for any call made while the process
// exits.
FamilyCache& cache() {
    static auto* c = new FamilyCache;
    return *c;
}

// Returns without connecting when no QGuiApplication exists. The lambda reaches the cache through
// cache() rather than capturing it, and it only stores into the atomics, so it takes no lock.
void watchFontDatabase(FamilyCache& c) {
    if (c.watching || !qGuiApp) return;
    c.watching = true;
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] {
        cache().valid = false;
        cache().metricsValid = false;
    });
}

// The database appends " [foundry]" to a family that several foundries
// provide; the family name itself is what callers ask for.
QString withoutFoundry(const QString& family) {
    // bracket > 0 keeps a name that begins with " [" whole. For example, "Sans [foundry]" becomes
    // "Sans", while "Sans" is returned as it is.
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    return bracket > 0 && family.endsWith(QLatin1Char(']')) ? family.left(bracket) : family;
}

// Font tables store big-endian values. The caller checks each table's size before reading at an
// offset.
quint16 readU16(const QByteArray& table, int offset) {
    return qFromBigEndian<quint16>(table.constData() + offset);
}
qint16 readS16(const QByteArray& table, int offset) {
    return qFromBigEndian<qint16>(table.constData() + offset);
}

// Fills `out` with design units for the family in the given bold and italic style. It returns
// false when Qt has no raw font for it or when the em height comes out as 0.
bool loadMetrics(const QString& qtFamily, int style, FontDesignMetrics& out) {
    QFont font(qtFamily);
    font.setBold((style & FontStyleBold) != 0);
    font.setItalic((style & FontStyleItalic) != 0);
    font.setPixelSize(64);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) return false;

    const QByteArray head = raw.fontTable("head");
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray hhea = raw.fontTable("hhea");
    // Each size is the last offset read plus two bytes (18+2, 76+2, 8+2), so no read runs past the
    // table.
    if (head.size() >= 20 && os2.size() >= 78 && hhea.size() >= 10) {
        out.emHeight = readU16(head, 18);
        out.cellAscent = readU16(os2, 74);
        out.cellDescent = readU16(os2, 76);
        // The larger of the Windows cell and the typographic line (ascender,
        // descender and line gap of 'hhea'): the line gap lies outside the cell.
        const int hheaLine = readS16(hhea, 4) - readS16(hhea, 6) + readS16(hhea, 8);
        // The descender in 'hhea' is negative, so subtracting it adds its size. For example, 1800
        // - (-400) + 100 gives 2300, which wins over a cell of 1800 + 400 = 2200.
        out.lineSpacing = std::max(out.cellAscent + out.cellDescent, hheaLine);
    } else {
        // A font without those tables: Qt's own metrics at one pixel per unit.
        QRawFont sized(raw);
        // With the pixel size equal to units per em, one pixel is one design unit, so Qt's ascent
        // and descent come out in design units.
        sized.setPixelSize(raw.unitsPerEm());
        out.emHeight = qRound(raw.unitsPerEm());
        out.cellAscent = qRound(sized.ascent());
        out.cellDescent = qRound(sized.descent());
        out.lineSpacing = qRound(sized.ascent() + sized.descent() + sized.leading());
    }
    // Callers cast these to UINT16. The sum of two 16-bit cell values can reach 131070, and the
    // fallback can give negatives, so every value is held to 0..65535 first.
    auto clamp16 = [](int v) { return std::clamp(v, 0, 0xFFFF); };
    out.emHeight = clamp16(out.emHeight);
    out.cellAscent = clamp16(out.cellAscent);
    out.cellDescent = clamp16(out.cellDescent);
    out.lineSpacing = clamp16(out.lineSpacing);
    return out.emHeight > 0;
}

}  // namespace

// Rebuilds the list only after the database changes or on the first call. It returns a copy, so
// callers can keep using it after the lock is released.
QStringList installedFontFamilies() {
    std::lock_guard lock(fontMutex());
    FamilyCache& c = cache();
    if (!c.valid) {
        watchFontDatabase(c);
        QStringList families;
        for (const QString& family : QFontDatabase::families()) {
            const QString name = withoutFoundry(family);
            // Duplicates differing only in case or foundry are dropped, keeping the spelling seen
            // first.
            if (!families.contains(name, Qt::CaseInsensitive)) families.append(name);
        }
        c.families = families;
        c.valid = true;
    }
    return c.families;
}

// On success `qtFamily` gets the installed spelling; on failure it is left untouched. For example,
// "arial" with Arial absent and Liberation Sans present resolves to "Liberation Sans".
bool resolveFontFamily(const QString& requested, QString& qtFamily) {
    if (requested.isEmpty()) return false;
    const QStringList families = installedFontFamilies();
    auto installed = [&](const QString& name) -> QString {
        for (const QString& family : families)
            if (family.compare(name, Qt::CaseInsensitive) == 0) return family;
        return {};
    };
    // An installed family of the requested name always wins, so a substitute is used only when the
    // requested family itself is missing.
    QString found = installed(requested);
    for (const Substitute& s : kMetricSubstitutes) {
        if (!found.isEmpty()) break;
        if (requested.compare(QLatin1String(s.requested), Qt::CaseInsensitive) == 0)
            found = installed(QLatin1String(s.installed));
    }
    if (found.isEmpty()) return false;
    qtFamily = found;
    return true;
}

bool fontDesignMetrics(const QString& qtFamily, int style, FontDesignMetrics& out) {
    // The key keeps only the bold and italic bits of the style, so styles that differ in other
    // bits share one cache entry.
    const QPair<QString, int> key(qtFamily, style & FontStyleBoldItalic);
    {
        std::lock_guard lock(fontMutex());
        // Clears the hash at most once per database change: exchange(true) returns false only for
        // the first caller after the change handler ran.
        if (!cache().metricsValid.exchange(true)) cache().metrics.clear();
        auto it = cache().metrics.constFind(key);
        if (it != cache().metrics.constEnd()) {
            out = *it;
            return true;
        }
    }
    FontDesignMetrics metrics;
    // The font is loaded without the lock held, so two threads can load the same key at once. The
    // later insert replaces an equal entry. A failure is not cached and is tried again on each
    // call.
    if (!loadMetrics(qtFamily, key.second, metrics)) return false;
    std::lock_guard lock(fontMutex());
    cache().metrics.insert(key, metrics);
    out = metrics;
    return true;
}

}  // namespace engine

namespace {

// Each call returns the same object, which is what GdipNewInstalledFontCollection hands out.
GpFontCollection* installedCollection() {
    // Lives as long as the process: callers never delete it.
    static auto* collection = new GpFontCollection;
    return collection;
}

// The caller owns the returned family and releases it with GdipDeleteFontFamily.
GpFontFamily* newFamily(const QString& qtFamily) {
    auto* family = new GpFontFamily;
    // A substituted family reports the name of the font that draws it, not
    // the one asked for: the name tells which font is in use.
    family->name = qtFamily;
    family->qtFamily = qtFamily;
    return family;
}

QString fromWide(const WCHAR* text) {
    return QString::fromUtf16(text);
}

// The first of `names` that resolves, else the system's family for `hint`.
GpStatus genericFamily(std::initializer_list<const char*> names, QFont::StyleHint hint, GpFontFamily** out) {
    GP_CHECK_ARG(out);
    QString qtFamily;
    bool found = false;
    for (const char* name : names)
        if ((found = engine::resolveFontFamily(QLatin1String(name), qtFamily))) break;
    if (!found) {
        QFont font;
        font.setStyleHint(hint);
        // Clearing the families leaves only the style hint for Qt to match on.
        font.setFamilies({});
        found = engine::resolveFontFamily(QFontInfo(font).family(), qtFamily);
    }
    if (!found) return engine::fail(FontFamilyNotFound);
    *out = newFamily(qtFamily);
    return Ok;
}

template <class Get>
GpStatus metric(const GpFontFamily* family, INT style, UINT16* out, Get get) {
    auto* f = engine::lookup<GpFontFamily>(family);
    GP_CHECK_ARG(f && out);
    engine::FontDesignMetrics metrics;
    if (!engine::fontDesignMetrics(f->qtFamily, style, metrics)) return engine::fail(NotTrueTypeFont);
    *out = static_cast<UINT16>(get(metrics));
    return Ok;
}

}  // namespace

GpStatus WINGDIPAPI GdipNewInstalledFontCollection(GpFontCollection** fontCollection) {
    GP_CHECK_ARG(fontCollection);
    *fontCollection = installedCollection();
    return Ok;
}

GpStatus WINGDIPAPI GdipGetFontCollectionFamilyCount(GpFontCollection* fontCollection, INT* numFound) {
    auto* c = engine::lookup<GpFontCollection>(fontCollection);
    GP_CHECK_ARG(c && numFound);
    *numFound = static_cast<INT>(c->families().size());
    return Ok;
}

GpStatus WINGDIPAPI GdipGetFontCollectionFamilyList(GpFontCollection* fontCollection, INT numSought,
                                                    GpFontFamily* gpfamilies[], INT* numFound) {
    auto* c = engine::lookup<GpFontCollection>(fontCollection);
    GP_CHECK_ARG(c && gpfamilies && numFound && numSought > 0);
    const QStringList families = c->families();
    // Returns at most numSought families. Each one is a new object the caller must delete.
    const INT n = std::min<INT>(numSought, static_cast<INT>(families.size()));
    for (INT i = 0; i < n; ++i) gpfamilies[i] = newFamily(families[i]);
    *numFound = n;
    return Ok;
}

GpStatus WINGDIPAPI GdipCreateFontFamilyFromName(GDIPCONST WCHAR* name, GpFontCollection* fontCollection,
                                                 GpFontFamily** fontFamily) {
    GP_CHECK_ARG(name && fontFamily);
    // A collection, when given, is only checked for validity; the name is always resolved against
    // the installed fonts.
    GP_CHECK_ARG(!fontCollection || engine::lookup<GpFontCollection>(fontCollection));
    QString qtFamily;
    if (!engine::resolveFontFamily(fromWide(name), qtFamily)) return engine::fail(FontFamilyNotFound);
    *fontFamily = newFamily(qtFamily);
    return Ok;
}

GpStatus WINGDIPAPI GdipDeleteFontFamily(GpFontFamily* fontFamily) {
    auto* f = engine::lookup<GpFontFamily>(fontFamily);
    GP_CHECK_ARG(f);
    delete f;
    return Ok;
}

GpStatus WINGDIPAPI GdipCloneFontFamily(GpFontFamily* fontFamily, GpFontFamily** clonedFontFamily) {
    auto* f = engine::lookup<GpFontFamily>(fontFamily);
    GP_CHECK_ARG(f && clonedFontFamily);
    auto* clone = new GpFontFamily;
    clone->name = f->name;
    clone->qtFamily = f->qtFamily;
    *clonedFontFamily = clone;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetGenericFontFamilySansSerif(GpFontFamily** nativeFamily) {
    return genericFamily({"Microsoft Sans Serif", "Arial"}, QFont::SansSerif, nativeFamily);
}

GpStatus WINGDIPAPI GdipGetGenericFontFamilySerif(GpFontFamily** nativeFamily) {
    return genericFamily({"Times New Roman", "Liberation Serif"}, QFont::Serif, nativeFamily);
}

GpStatus WINGDIPAPI GdipGetGenericFontFamilyMonospace(GpFontFamily** nativeFamily) {
    return genericFamily({"Courier New"}, QFont::TypeWriter, nativeFamily);
}

GpStatus WINGDIPAPI GdipGetFamilyName(GDIPCONST GpFontFamily* family, WCHAR name[32], LANGID) {
    auto* f = engine::lookup<GpFontFamily>(family);
    GP_CHECK_ARG(f && name);
    // The buffer holds 32 units, so at most 31 are copied and a terminator follows. For example, a
    // 40-unit name becomes 31 units with 0 in name[31].
    const qsizetype units = std::min<qsizetype>(f->name.size(), 31);
    std::copy_n(reinterpret_cast<const WCHAR*>(f->name.utf16()), units, name);
    name[units] = 0;
    return Ok;
}

GpStatus WINGDIPAPI GdipIsStyleAvailable(GDIPCONST GpFontFamily* family, INT style, BOOL* isStyleAvailable) {
    auto* f = engine::lookup<GpFontFamily>(family);
    GP_CHECK_ARG(f && isStyleAvailable);
    // A style counts as available only if some face has exactly this bold and italic combination.
    // A family with no faces gives FALSE.
    const bool bold = (style & FontStyleBold) != 0;
    const bool italic = (style & FontStyleItalic) != 0;
    bool available = false;
    for (const QString& face : QFontDatabase::styles(f->qtFamily)) {
        if (QFontDatabase::bold(f->qtFamily, face) == bold && QFontDatabase::italic(f->qtFamily, face) == italic) {
            available = true;
            break;
        }
    }
    *isStyleAvailable = available ? TRUE : FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetEmHeight(GDIPCONST GpFontFamily* family, INT style, UINT16* EmHeight) {
    return metric(family, style, EmHeight, [](const auto& m) { return m.emHeight; });
}

GpStatus WINGDIPAPI GdipGetCellAscent(GDIPCONST GpFontFamily* family, INT style, UINT16* CellAscent) {
    return metric(family, style, CellAscent, [](const auto& m) { return m.cellAscent; });
}

GpStatus WINGDIPAPI GdipGetCellDescent(GDIPCONST GpFontFamily* family, INT style, UINT16* CellDescent) {
    return metric(family, style, CellDescent, [](const auto& m) { return m.cellDescent; });
}

GpStatus WINGDIPAPI GdipGetLineSpacing(GDIPCONST GpFontFamily* family, INT style, UINT16* LineSpacing) {
    return metric(family, style, LineSpacing, [](const auto& m) { return m.lineSpacing; });
}
