/*
 * Hands Qt strings to the shared integer conversions: text goes in as a UTF-16 view over the
 * QString's own buffer and comes back from UTF-8.
 */
#include "frontends/qt/toolkit/text_conversion.h"

#include "diagram/text_conversion.h"

namespace toolkit {

std::int32_t textToInteger(const QString& text) {
    return text::textToInteger(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

QString integerToText(std::int32_t value) {
    return QString::fromStdString(text::integerToUtf8(value));
}

}  // namespace toolkit
