// Files written beside their final names and renamed into place together,
// so that a failure leaves every target as it was and no temporary behind.
// Off Windows each goes through the safe save the engine uses
// (platform/files): only a file is replaced, a link is followed and kept, a
// file keeps its mode.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include "platform/files/safe_save.h"
#endif

class PendingFiles {
public:
    PendingFiles() = default;
    PendingFiles(const PendingFiles&) = delete;
    PendingFiles& operator=(const PendingFiles&) = delete;
    // Removes every temporary not yet renamed.
    ~PendingFiles();

    // Makes an empty temporary file beside `target` (beside the file a link
    // names), with the mode the target has or a new file gets, and returns
    // its name; empty with `error` set when it cannot, or when the target is
    // no file.
    std::string add(const std::string& target, std::string& error);

    // Renames every temporary onto its target. On failure the rest are
    // removed (targets already renamed stay renamed) and `error` says why.
    bool commit(std::string& error);

private:
#ifdef _WIN32
    std::vector<std::pair<std::string, std::string>> files_;  // temporary, target
#else
    std::vector<std::pair<std::unique_ptr<files::SafeSave>, std::string>> files_;  // save, target
#endif
};

// Writes `bytes` to the file `path`; false with `error` set on failure
// ("the disk is full", ...).
bool writeBytes(const std::string& path, const std::string& bytes, std::string& error);
