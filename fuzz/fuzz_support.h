// What the fuzz targets share: a started engine, and reading typed values
// off the front of the fuzzer's input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gdiplus/flat.h"
#include "platform/win32/global_memory.h"

namespace fuzz {

inline void startEngine() {
    static const bool started = [] {
        ULONG_PTR token = 0;
        GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
        return GdiplusStartup(&token, &input, nullptr) == Ok;
    }();
    (void)started;
}

// The input, consumed from the front; reads past the end give zeros.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    template <class T>
    T take() {
        T value{};
        const std::size_t n = sizeof(T) < size_ ? sizeof(T) : size_;
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }
    const std::uint8_t* rest() const { return data_; }
    std::size_t restSize() const { return size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// A stream over a copy of `size` bytes, as a caller hands the engine one.
inline IStream* streamOver(const void* data, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (!block) return nullptr;
    if (size) std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    IStream* stream = nullptr;
    if (CreateStreamOnHGlobal(block, TRUE, &stream) != S_OK) {
        GlobalFree(block);
        return nullptr;
    }
    return stream;
}

}  // namespace fuzz
