// The two ways the diagram leaves the program, without their dialogs: a
// transparent PNG file, and the BMP bytes that become the clipboard's CF_DIB
// block on white. The frontends ask for the name, show failures and hand the
// block to their clipboard.
#pragma once

#include <string>
#include <string_view>

#include "graphics/conversions.h"

namespace behaviour {

// The name the PNG is saved under: the chosen name with ".png" appended,
// unless its last four bytes are exactly ".png" (so "x.PNG" becomes
// "x.PNG.png", and "a.p" becomes "a.p.png"). UTF-8 in, UTF-8 out.
std::string pngTargetName(std::string_view chosen);

// Renders on a transparent background and saves `target` (UTF-8) with the
// PNG encoder. False when the file was not written; the graphics library's
// LastStatus then says why.
bool savePng(const std::string& target);

// Why a save of `target` failed with `status`, in words a user can act on
// (Chinese, as the rest of the window).
std::string saveFailureReason(const std::string& target, int status);

// Renders on white and encodes the picture as a BMP file in memory, for the
// clipboard's DIB. The white-background flag is 0 again afterwards.
graphics::ByteArray renderClipboardBmp();

}  // namespace behaviour
