// Replacing a file's contents safely. The new contents go to a temporary
// file beside the target (a short name, so any name the folder takes can be
// saved), every write and the close are checked, the file is flushed to
// disk and only then renamed over the target: the target is always either
// its old self, byte for byte, or wholly the new one, and a failed save
// leaves no temporary behind.
//
// Only files are replaced: a folder, device, pipe or socket, and a
// read-only file, are refused untouched. A symbolic link is followed and
// the file it names replaced, the link kept; a replaced file keeps its
// permissions (and, where the saver may set it, its owner). On Windows the
// names are UTF-8, reserved device names (CON, NUL.svg, ...) are refused
// and long names are written through the system's long-path form.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/save_error.h"

namespace files {

// A save in progress: open, write, then commit. Destroyed uncommitted, it
// removes its temporary file and leaves the target as it was.
class SafeSave {
public:
    SafeSave() = default;
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;
    ~SafeSave();

    // Checks the target and makes the temporary file. `path` is UTF-8.
    SaveError open(const std::string& path);
    SaveError write(const void* data, std::size_t size);
    // Flushes the temporary file to disk and closes it; it waits, holding no
    // open file, for commit (or for the destructor, which removes it).
    SaveError finish();
    // Finishes when not yet done and renames the temporary over the target.
    SaveError commit();

private:
    SaveError fail(SaveError error);
    void abandon();

#ifdef _WIN32
    void* handle_ = nullptr;
    std::wstring temporary_, target_;
#else
    int fd_ = -1;
    std::string temporary_, target_;
#endif
    void* registration_ = nullptr;  // the temporary's entry for the signal clean-up
};

// open, write and commit in one call.
SaveError saveFile(const std::string& path, const void* data, std::size_t size);

// Several files saved all or nothing: each is written to its temporary when
// its bytes are ready (and closed at once, so a set of thousands of files
// holds no open file), and commit renames them all into place. Destroyed
// uncommitted, the set removes every temporary.
class SaveSet {
public:
    SaveError add(const std::string& path, const void* data, std::size_t size);
    // Renames every temporary onto its target, in the order added. When one
    // fails, the rest are removed (targets renamed already stay so) and
    // `failedPath` names the one that failed.
    SaveError commit(std::string* failedPath = nullptr);

private:
    std::vector<std::pair<std::unique_ptr<SafeSave>, std::string>> saves_;
};

// Makes an interrupt (SIGINT, SIGTERM, SIGHUP; Ctrl+C or a closed console on
// Windows) remove every temporary file still open before the program ends
// as the signal would end it. Signals the process ignores stay ignored.
// Programs call it once at start; the window's toolkit may have its own.
void removeTemporariesOnInterrupt();

}  // namespace files
