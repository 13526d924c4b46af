// The places a save may be pointed at, each made in a folder of its own, and
// what must happen there: a file (plain, private, behind a link, named by a
// dangling link, 255 bytes long) is replaced whole; anything else (a pipe,
// a device, a folder, a read-only file, a full disk) is refused with its
// reason, the old file byte for byte as it was and no temporary left.
// POSIX only; the full disk is a small tmpfs (root, or the test is skipped).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/save_error.h"

namespace save_targets {

enum class Kind { Plain, Private, LinkToFile, DanglingLink, LongName, Fifo, Device, Folder, ReadOnly, FullDisk };

struct Target {
    Kind kind;
    const char* name;  // for test traces
    bool saves;
    files::Reason refusal;  // when it does not
};

// Every kind, in the order above.
const std::vector<Target>& all();

class Stage {
public:
    // Makes the target of `kind` for a file ending in `extension` (".png").
    Stage(Kind kind, std::string_view extension);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Empty when the target could be made; otherwise why not (to skip).
    const std::string& unavailable() const { return unavailable_; }
    // The name to save to.
    const std::string& path() const { return path_; }
    // Checks the folder after a save: `saved` as the kind expects, the new
    // file starting with `magic`, or everything as it was.
    void check(bool saved, std::string_view magic) const;

private:
    Kind kind_;
    std::string folder_, path_, file_, unavailable_;
    bool mounted_ = false;
    std::vector<std::string> before_;
};

}  // namespace save_targets
