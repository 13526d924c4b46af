// Files written beside their final names and renamed into place together,
// so that a failure leaves every target as it was and no temporary behind.
#pragma once

#include <string>
#include <utility>
#include <vector>

class PendingFiles {
public:
    PendingFiles() = default;
    PendingFiles(const PendingFiles&) = delete;
    PendingFiles& operator=(const PendingFiles&) = delete;
    // Removes every temporary not yet renamed.
    ~PendingFiles();

    // Makes an empty temporary file beside `target`, with the mode a new file
    // gets, and returns its name; empty with `error` set when it cannot.
    std::string add(const std::string& target, std::string& error);

    // Renames every temporary onto its target. On failure the rest are
    // removed (targets already renamed stay renamed) and `error` says why.
    bool commit(std::string& error);

private:
    std::vector<std::pair<std::string, std::string>> files_;  // temporary, target
};

// Writes `bytes` to the file `path`; false with `error` set on failure.
bool writeBytes(const std::string& path, const std::string& bytes, std::string& error);
