// The safe save on Windows: names as UTF-16 in the long-path form (so a
// 255-character name in a deep folder still saves), a temporary file of a
// short name beside the target, checked writes, FlushFileBuffers, and
// MoveFileExW with write-through to replace the target in one step.
#include <windows.h>

#include <random>

#include "platform/files/safe_save.h"
#include "platform/files/temporary_registry.h"

namespace files {
namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which mingw-w64's headers lack.
constexpr DWORD kDiskQuotaExceeded = 1295;

SaveError systemError(DWORD code) {
    const int number = static_cast<int>(code);
    switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_NETWORK_ACCESS_DENIED: return {Reason::NoPermission, number};
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case kDiskQuotaExceeded: return {Reason::DiskFull, number};
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return {Reason::NoFolder, number};
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_NO_UNICODE_TRANSLATION: return {Reason::NameNotAllowed, number};
    case ERROR_WRITE_PROTECT: return {Reason::ReadOnly, number};
    case ERROR_DIRECTORY: return {Reason::Folder, number};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return {Reason::InUse, number};
    case ERROR_FILE_TOO_LARGE: return {Reason::TooLarge, number};
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_CRC:
    case ERROR_IO_DEVICE: return {Reason::DeviceError, number};
    default: return {Reason::Other, number};
    }
}

bool toWide(const std::string& utf8, std::wstring& wide) {
    if (utf8.empty()) return false;
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
    if (length <= 0) return false;
    wide.assign(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), wide.data(), length);
    return true;
}

wchar_t upper(wchar_t c) {
    return c >= L'a' && c <= L'z' ? wchar_t(c - L'a' + L'A') : c;
}

// CON, CONIN$, CONOUT$, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices, whatever follows the
// first dot and in any case ("nul.svg", "Con.tar.png", "COM1 .png").
bool isReservedName(const std::wstring& name) {
    std::wstring stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ') stem.pop_back();
    for (wchar_t& c : stem) c = upper(c);
    if (stem == L"CON" || stem == L"CONIN$" || stem == L"CONOUT$" || stem == L"PRN" || stem == L"AUX" || stem == L"NUL")
        return true;
    // The superscript digits count too.
    return stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT")) &&
           ((stem[3] >= L'1' && stem[3] <= L'9') || stem[3] == L'\u00B9' || stem[3] == L'\u00B2' ||
            stem[3] == L'\u00B3');
}

// A last name part the system takes as given: no reserved device name, none
// of < > : " | ? * or control characters, and no trailing dot or space (which
// the system would silently drop, saving under another name).
bool isAllowedName(const std::wstring& name) {
    if (name.empty() || name == L"." || name == L".." || isReservedName(name)) return false;
    if (name.back() == L'.' || name.back() == L' ') return false;
    for (const wchar_t c : name)
        if (c < 32 || std::wstring_view(L"<>:\"|?*").find(c) != std::wstring_view::npos) return false;
    return true;
}

// The absolute long-path form of `path` ("\\?\C:\...", "\\?\UNC\server\..."),
// which the system takes past MAX_PATH.
bool longPathOf(const std::wstring& path, std::wstring& full) {
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return false;
    std::wstring buffer(length, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), length, buffer.data(), nullptr);
    if (written == 0 || written >= length) return false;
    buffer.resize(written);
    if (buffer.starts_with(L"\\\\?\\"))
        full = buffer;
    else if (buffer.starts_with(L"\\\\.\\"))
        return false;  // a device namespace path
    else if (buffer.starts_with(L"\\\\"))
        full = L"\\\\?\\UNC\\" + buffer.substr(2);
    else
        full = L"\\\\?\\" + buffer;
    return true;
}

// The file a symbolic link or junction names, so that the link is kept and
// its file replaced, as on POSIX.
bool finalPathOf(const std::wstring& path, std::wstring& final) {
    const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    std::wstring buffer(32768, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(file, buffer.data(), DWORD(buffer.size()), FILE_NAME_NORMALIZED);
    CloseHandle(file);
    if (length == 0 || length >= buffer.size()) return false;
    buffer.resize(length);
    final = buffer;
    return true;
}

}  // namespace

SafeSave::~SafeSave() {
    abandon();
}

SaveError SafeSave::open(const std::string& path) {
    abandon();
    std::wstring wide;
    if (!toWide(path, wide)) return {Reason::NameNotAllowed, 0};
    const std::size_t slash = wide.find_last_of(L"\\/");
    const std::wstring name = slash == std::wstring::npos ? wide : wide.substr(slash + 1);
    // The long-path form passes names to the file system unchecked, so the
    // names Windows would map to devices or alter are refused here.
    if (!isAllowedName(name)) return {Reason::NameNotAllowed, 0};
    if (!longPathOf(wide, target_)) return systemError(GetLastError());

    DWORD attributes = GetFileAttributesW(target_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        std::wstring final;
        if (finalPathOf(target_, final)) {
            target_ = final;
            attributes = GetFileAttributesW(target_.c_str());
        }
    }
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) return systemError(error);
    } else {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {Reason::Folder, 0};
        if (attributes & FILE_ATTRIBUTE_READONLY) return {Reason::ReadOnly, 0};
        if (attributes & FILE_ATTRIBUTE_DEVICE) return {Reason::NotAFile, 0};
    }
    const std::wstring folder = target_.substr(0, target_.find_last_of(L'\\') + 1);

    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        wchar_t suffix[16];
        swprintf(suffix, 16, L"%08x", unsigned(random()));
        temporary_ = folder + L".zelvaro-" + suffix + L".tmp";
        const HANDLE file = CreateFileW(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handle_ = file;
            registration_ = temporaries::remember(temporary_);
            return {};
        }
        const DWORD error = GetLastError();
        temporary_.clear();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return systemError(error);
    }
    return {Reason::Other, ERROR_FILE_EXISTS};
}

SaveError SafeSave::write(const void* data, std::size_t size) {
    if (!handle_) return {Reason::Other, ERROR_INVALID_HANDLE};
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const DWORD chunk = DWORD(std::min<std::size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle_, at, chunk, &written, nullptr)) return fail(systemError(GetLastError()));
        if (written == 0) return fail({Reason::DiskFull, ERROR_DISK_FULL});
        at += written;
        size -= written;
    }
    return {};
}

SaveError SafeSave::finish() {
    if (!handle_) return temporary_.empty() ? SaveError{Reason::Other, ERROR_INVALID_HANDLE} : SaveError{};
    if (!FlushFileBuffers(handle_)) return fail(systemError(GetLastError()));
    const BOOL closed = CloseHandle(handle_);
    handle_ = nullptr;
    if (!closed) return fail(systemError(GetLastError()));
    return {};
}

SaveError SafeSave::commit() {
    if (SaveError e = finish(); e.failed()) return e;
    // The target may have become a folder or read-only since the save began.
    const DWORD attributes = GetFileAttributesW(target_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return fail({Reason::Folder, 0});
        if (attributes & FILE_ATTRIBUTE_READONLY) return fail({Reason::ReadOnly, 0});
    }
    if (!MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail(systemError(GetLastError()));
    temporaries::forget(registration_);
    registration_ = nullptr;
    temporary_.clear();
    return {};
}

SaveError SafeSave::fail(SaveError error) {
    abandon();
    return error;
}

void SafeSave::abandon() {
    if (handle_) CloseHandle(handle_);
    handle_ = nullptr;
    if (!temporary_.empty()) DeleteFileW(temporary_.c_str());
    temporaries::forget(registration_);
    registration_ = nullptr;
    temporary_.clear();
}

}  // namespace files
