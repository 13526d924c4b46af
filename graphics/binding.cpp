#include "graphics/binding.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace graphics {
namespace {

FatalErrorReporter fatalReporter = nullptr;

std::map<std::string, EntryPoint, std::less<>>& entries() {
    static auto* table = new std::map<std::string, EntryPoint, std::less<>>;
    return *table;
}

std::map<std::string, void*>& libraries() {
    static auto* table = new std::map<std::string, void*>;
    return *table;
}

#ifdef _WIN32
// The system's libraries come from System32 alone: searched by bare name, the
// program's own folder comes first, so a planted gdiplus.dll beside the .exe
// would run in its place.
HMODULE openSystemLibrary(const char* library) {
    // Library names are ASCII: widen them byte for byte.
    const std::wstring name(library, library + std::char_traits<char>::length(library));
    if (HMODULE handle = LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return handle;
    // Windows 7 without its loader update refuses that flag: name the file by
    // its full path, and let its own dependencies be searched from there.
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
#else
// Where the install rules put the engine, relative to the programs' folder
// (the build passes the one it installs to).
#ifndef ZELVARO_ENGINE_DIR_FROM_PROGRAM
#define ZELVARO_ENGINE_DIR_FROM_PROGRAM "../lib/zelvaro"
#endif

// In the build tree the engine lives beside the program; installed, in the
// private library folder. Looking in both by full path does not depend on
// who calls dlopen (a sanitizer's interceptor has no $ORIGIN of ours).
void* openBesideThisModule(const char* library) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&openBesideThisModule), &info) && info.dli_fname) {
        std::string path = info.dli_fname;
        // For the program itself dladdr gives argv[0], a bare name when it
        // was started through PATH.
        if (path.find('/') == std::string::npos) {
            char self[4096];
            const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
            path = length > 0 ? std::string(self, std::size_t(length)) : std::string();
        }
        const auto slash = path.rfind('/');
        if (slash != std::string::npos) {
            const std::string folder = path.substr(0, slash + 1);
            for (const std::string& candidate :
                 {folder + library, folder + ZELVARO_ENGINE_DIR_FROM_PROGRAM + "/" + library}) {
                if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
            }
        }
    }
    return dlopen(library, RTLD_NOW | RTLD_LOCAL);
}
#endif

[[noreturn]] void fatal(const EntryPoint& entry, const std::string& why) {
    std::string message = "Cannot bind the entry point " + std::string(entry.name) + " from the library " +
                          entry.library + (why.empty() ? "" : ": " + why);
    if (fatalReporter) {
        fatalReporter(message.c_str());
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
        std::fflush(stderr);
    }
    // No exit handlers: they would call into the library that just failed.
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

EntryPoint& entryPoint(const char* library, const char* name) {
    auto it = entries().find(std::string_view(name));
    if (it == entries().end()) it = entries().emplace(name, EntryPoint{library, name}).first;
    return it->second;
}

void bindEntryPoint(EntryPoint& entry) {
    void*& library = libraries()[entry.library];
#ifdef _WIN32
    if (!library) library = reinterpret_cast<void*>(openSystemLibrary(entry.library));
    if (!library) fatal(entry, "the library cannot be loaded");
    entry.address = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), entry.name));
    if (!entry.address) fatal(entry, "the library has no such entry point");
#else
    if (!library) library = openBesideThisModule(entry.library);
    if (!library) fatal(entry, dlerror());
    dlerror();
    entry.address = dlsym(library, entry.name);
    if (!entry.address) {
        const char* why = dlerror();
        fatal(entry, why ? why : "the library has no such entry point");
    }
#endif
}

void setFatalErrorReporter(FatalErrorReporter reporter) {
    fatalReporter = reporter;
}

std::uint64_t callCount(std::string_view name) {
    auto it = entries().find(name);
    return it == entries().end() ? 0 : it->second.calls;
}

void resetCallCounts() {
    for (auto& [name, entry] : entries()) entry.calls = 0;
}

}  // namespace graphics
