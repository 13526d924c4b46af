/*
 * Keeps a mutex-guarded set of the addresses of every engine::Object now alive. The constructor
 * inserts the address and the destructor erases it, so findLive can tell whether a caller's handle
 * still names a live object.
 */
#include "platform/gdiplus/object.h"

#include <mutex>
#include <unordered_set>

namespace engine {
namespace {

struct LiveTable {
    std::mutex mutex;
    std::unordered_set<const Object*> objects;
};

LiveTable& live() {
    static auto* table = new LiveTable;  // outlives every static object
    return *table;
}

}  // namespace

Object::Object(ObjectKind k) : kind(k) {
    std::lock_guard lock(live().mutex);
    live().objects.insert(this);
}

Object::~Object() {
    std::lock_guard lock(live().mutex);
    live().objects.erase(this);
}

const Object* findLive(const void* handle) {
    if (!handle) return nullptr;
    std::lock_guard lock(live().mutex);
    // The handle is cast only so that it can be used as a lookup key. An address that was never
    // inserted, or that has been erased, finds nothing.
    auto it = live().objects.find(static_cast<const Object*>(handle));
    return it == live().objects.end() ? nullptr : *it;
}

}  // namespace engine
