/*
 * Implements SaveSet on top of SafeSave, plus a single-file saveFile. add opens, writes and
 * finishes each temporary at once, and commit renames them in the order added.
 */
#include "platform/files/safe_save.h"

namespace files {

SaveError SaveSet::add(const std::string& path, const void* data, std::size_t size) {
    auto save = std::make_unique<SafeSave>();
    SaveError e = save->open(path);
    if (!e.failed()) e = save->write(data, size);
    if (!e.failed()) e = save->finish();
    if (e.failed()) return e;
    // Only saves that finished are kept; a failed add's SafeSave is destroyed here, which removes
    // its temporary.
    saves_.emplace_back(std::move(save), path);
    return {};
}

SaveError SaveSet::commit(std::string* failedPath) {
    for (auto& [save, path] : saves_) {
        if (const SaveError e = save->commit(); e.failed()) {
            if (failedPath) *failedPath = path;
            saves_.clear();  // the rest remove their temporaries
            return e;
        }
    }
    saves_.clear();
    return {};
}

SaveError saveFile(const std::string& path, const void* data, std::size_t size) {
    SafeSave save;
    if (SaveError e = save.open(path); e.failed()) return e;
    if (SaveError e = save.write(data, size); e.failed()) return e;
    return save.commit();
}

}  // namespace files
