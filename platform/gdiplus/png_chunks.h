// The chunks of a PNG file as the decoder is given them.
#pragma once

#include <QByteArray>

namespace engine {

// `png` (signature included) up to its first chunk that runs past the end of
// the bytes. Such a chunk is kept only when it is picture data, which the
// reader takes as far as it goes; any other is replaced by the end chunk,
// as the PNG library would otherwise allocate it at its stated length (up to
// 2 GB) before finding the bytes missing.
QByteArray pngChunksForDecoding(const QByteArray& png);

}  // namespace engine
