// Basic Windows types, as the graphics library and the engine see them on a
// build that has no Windows headers. Sizes follow the Windows ABI where it
// matters for records passed by address (DWORD and LONG are 32-bit, WCHAR is
// a UTF-16 unit).
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
// On Windows the system's own headers declare all of this.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <objbase.h>
#else

#define WINAPI
#define STDMETHODCALLTYPE

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = int;
using WCHAR = char16_t;
using CHAR = char;
using HRESULT = std::int32_t;
using ULONGLONG = std::uint64_t;
using LONGLONG = std::int64_t;
using SIZE_T = std::size_t;
using UINT_PTR = std::uintptr_t;
using ULONG_PTR = std::uintptr_t;
using LPCSTR = const char*;
using LPSTR = char*;
using LPCWSTR = const WCHAR*;
using LPWSTR = WCHAR*;
using LPVOID = void*;
using LPCVOID = const void*;
using COLORREF = DWORD;

#ifndef TRUE
// Defined only when absent, so a header that already supplies them wins; both are plain ints to
// match BOOL.
#define TRUE 1
#define FALSE 0
#endif

// Only QuadPart is declared, so code sets and reads the 64-bit value through QuadPart, as it would
// on Windows.
union LARGE_INTEGER {
    LONGLONG QuadPart;
};
union ULARGE_INTEGER {
    ULONGLONG QuadPart;
};

// The fields take 4 + 2 + 2 + 8 = 16 bytes with no padding, which the static_assert below
// enforces.
struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
using CLSID = GUID;
using IID = GUID;
using REFCLSID = const GUID&;
using REFIID = const GUID&;
using LPCLSID = GUID*;
static_assert(sizeof(GUID) == 16);

// Compares the 16 raw bytes one by one and stops at the first mismatch. Because the layout has no
// padding, equal bytes mean equal fields.
inline bool operator==(const GUID& a, const GUID& b) {
    const auto* x = reinterpret_cast<const std::uint8_t*>(&a);
    const auto* y = reinterpret_cast<const std::uint8_t*>(&b);
    for (int i = 0; i < 16; ++i)
        if (x[i] != y[i]) return false;
    return true;
}

// Handles are opaque pointers to objects of this layer.
struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;
// Each handle is a pointer to its own incomplete type, so an HDC cannot be passed where an HWND is
// wanted. HBITMAP, HFONT, HPALETTE, HRGN and HBRUSH share one type and convert freely.
struct HDC__;
using HDC = HDC__*;
struct HWND__;
using HWND = HWND__*;
struct HGDIOBJ__;
using HGDIOBJ = HGDIOBJ__*;
using HBITMAP = HGDIOBJ;
using HFONT = HGDIOBJ;
using HPALETTE = HGDIOBJ;
using HRGN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
struct HICON__;
using HICON = HICON__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
using HANDLE = void*;

// HRESULT values.
constexpr HRESULT S_OK = 0;
// Non-negative, so SUCCEEDED holds for it as it does for S_OK.
constexpr HRESULT S_FALSE = 1;
// These codes have the top bit set, so as a signed 32-bit HRESULT each is negative and FAILED
// reports it.
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);
constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);
constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070u);
constexpr HRESULT STG_E_INVALIDPOINTER = static_cast<HRESULT>(0x80030009u);
constexpr HRESULT STG_E_REVERTED = static_cast<HRESULT>(0x80030102u);

// The test is by sign alone, so S_FALSE (1) counts as success too.
inline constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
inline constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

// Device-independent bitmap records (the packed DIB layout).
#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
// With 2-byte packing the fields take 2 + 4 + 2 + 2 + 4 = 14 bytes. Natural alignment would pad
// the DWORD after bfType and give 16.
static_assert(sizeof(BITMAPFILEHEADER) == 14);

// Every field lands on its natural alignment, so no packing is needed for the 40 bytes.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

// bmiColors holds one entry, so sizeof is 40 + 4 = 44. Entries past the first lie in memory after
// the record.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// BI_RGB marks uncompressed pixels. BI_BITFIELDS means colour masks follow the header.
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;

struct RECT {
    LONG left, top, right, bottom;
};
struct POINT {
    LONG x, y;
};

#endif  // _WIN32
