// Why a save failed, in terms a user can act on, the same on every system.
#pragma once

#include <string>

namespace files {

enum class Reason {
    None,            // saved
    NoPermission,    // the folder or file may not be written by this user
    DiskFull,        // no room left (or the user's quota is used up)
    NoFolder,        // the folder does not exist
    NameNotAllowed,  // the system does not take this name (reserved, bad characters, too long)
    ReadOnly,        // the file, or the disk it is on, is read-only
    Folder,          // the name is a folder's
    NotAFile,        // a device, pipe, socket or a loop of links: nothing a picture can replace
    InUse,           // another program holds the file
    TooLarge,        // larger than the file system takes in one file
    DeviceError,     // the disk reported a read or write fault
    Other,           // anything else; `code` holds the system's number
};

struct SaveError {
    Reason reason = Reason::None;
    int code = 0;  // errno, or GetLastError() on Windows; 0 when the save was refused by a check of ours

    bool failed() const { return reason != Reason::None; }
};

// The reason as a short Chinese phrase for the windows' message boxes
// ("磁盘已满"), without a full stop.
std::string describe(Reason reason);
// As describe(reason); for Other the system's number is added, since no
// better words are known.
std::string describe(const SaveError& error);

// The reason in English, for the command line's messages ("the disk is full").
std::string describeInEnglish(const SaveError& error);

}  // namespace files
