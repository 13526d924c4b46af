// Replacing a file's contents safely. The new contents go to a temporary
// file beside the target, which is renamed over it only once complete, so
// the target is always either its old self or wholly the new one. Only
// files are replaced: a folder, device, named pipe or socket is refused
// untouched. A symbolic link is followed and the file it names replaced,
// the link kept; a replaced file keeps its permissions (and, where the
// saver may set it, its owner).
#pragma once

#include <cstddef>
#include <string>

namespace files {

// What stopped a save: a target that is no file, or a failed system call.
enum class NotAFile { No, Folder, Device, Pipe, Socket, Other };

struct SaveError {
    NotAFile notAFile = NotAFile::No;
    int error = 0;  // errno of the failed call; 0 when none failed

    bool failed() const { return notAFile != NotAFile::No || error != 0; }
};

// One phrase for people: "it is a folder, not a file", "the disk is full",
// or the system's own words for the error.
std::string describe(const SaveError& error);

// A save in progress: open, write, then commit. Destroyed uncommitted, it
// removes its temporary file and leaves the target as it was.
class SafeSave {
public:
    SafeSave() = default;
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;
    ~SafeSave();

    // Checks the target and makes the temporary file.
    SaveError open(const std::string& path);
    SaveError write(const void* data, std::size_t size);
    // Flushes the temporary file and renames it over the target.
    SaveError commit();
    // The temporary file, for writers that take a file name; between open
    // and commit, what is written there is what commit puts in place.
    const std::string& temporaryPath() const { return temporary_; }

private:
    SaveError fail(SaveError error);
    void abandon();

    int fd_ = -1;
    std::string temporary_, target_;
};

// open, write and commit in one call.
SaveError saveFile(const std::string& path, const void* data, std::size_t size);

}  // namespace files
