// The edit boxes' text conversions on Qt's strings; the reading itself is
// the shared one in diagram/text_conversion.h.
#pragma once

#include <QString>

#include <cstdint>

namespace toolkit {

std::int32_t textToInteger(const QString& text);
QString integerToText(std::int32_t value);

}  // namespace toolkit
