// The ways the diagram leaves the program, without their dialogs: a
// transparent PNG file, an SVG file, and the BMP bytes that become the
// clipboard's CF_DIB block on white. The frontends ask for the name, show
// failures and hand the block to their clipboard. Every file is written
// through the safe save (platform/files): an existing file is replaced
// whole or not at all.
#pragma once

#include <string>
#include <string_view>

#ifndef _WIN32
#include <functional>

#include "diagram/cairo_document.h"
#endif
#include "graphics/conversions.h"
#include "platform/files/save_error.h"

namespace behaviour {

// How a save went. True when the file was written; otherwise either the
// picture could not be made (`encoderStatus`, a graphics status) or the
// file could not be written (`error`, with the reason to show).
struct SaveResult {
    files::SaveError error;
    int encoderStatus = 0;

    bool saved() const { return !error.failed() && encoderStatus == 0; }
    explicit operator bool() const { return saved(); }
};

// The name the PNG is saved under: the chosen name with ".png" appended,
// unless its last four bytes are exactly ".png" (so "x.PNG" becomes
// "x.PNG.png", and "a.p" becomes "a.p.png"). UTF-8 in, UTF-8 out.
std::string pngTargetName(std::string_view chosen);

// Renders on a transparent background and saves `target` (UTF-8) with the
// PNG encoder, `scale` (1 … 8) times the window's picture.
SaveResult savePng(const std::string& target, int scale = 1);

// Why a save failed, in words a user can act on (Chinese, as the rest of
// the window), ending in a full stop: "磁盘已满。".
std::string saveFailureReason(const SaveResult& result);

// Renders on white, `scale` (1 … 8) times the window's picture, and encodes
// it as a BMP file in memory, for the clipboard's DIB. The white-background
// flag is 0 again afterwards.
graphics::ByteArray renderClipboardBmp(int scale = 1);

// The name an SVG is saved under: ".svg" appended unless the name already
// ends in it (in any case).
std::string svgTargetName(std::string_view chosen);

// Writes the diagram as an SVG document, transparent around the drawing, to
// `target` (UTF-8).
SaveResult saveSvg(const std::string& target);

#ifndef _WIN32
// The name the PDF is saved under: ".pdf" appended unless the name ends in
// it, in any case.
std::string pdfTargetName(std::string_view chosen);

// Writes the diagram as a one-page PDF (paths and real text) to `target`.
SaveResult savePdf(const std::string& target);

// A document written as it is made: `write` hands its bytes to the sink,
// which puts them straight into the safe save's temporary; the first failed
// write fails the document (`error` says why), a writer that fails by
// itself leaves `why` and a non-zero encoderStatus.
SaveResult saveStreamed(const std::string& target,
                        const std::function<bool(const diagram::ByteSink&, std::string& why)>& write, std::string& why);
#endif

}  // namespace behaviour
