/*
 * Global memory handles are heap records holding a malloc'd buffer, its requested size and a lock
 * count, with a set of live handles behind one mutex. Each function checks that set before
 * touching a handle, so a freed or foreign handle gets null, FALSE or 0. Locking only counts and
 * hands out the buffer. GlobalReAlloc refuses a block whose count is nonzero, because realloc may
 * move the buffer.
 */
#include "platform/win32/global_memory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

struct HGLOBAL__ {
    std::byte* data = nullptr;
    SIZE_T size = 0;
    unsigned locks = 0;
};

namespace {

// Live handles, so that a stale or foreign handle is refused instead of
// dereferenced.
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::unordered_set<HGLOBAL>& registry() {
    static auto* live = new std::unordered_set<HGLOBAL>;
    return *live;
}
bool isLive(HGLOBAL h) {
    return h && registry().count(h) != 0;
}

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
    auto* block = new (std::nothrow) HGLOBAL__;
    if (!block) return nullptr;
    // malloc(0) may give null; keep one byte so the block always has an address.
    block->data = static_cast<std::byte*>((flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1)
                                                                  : std::malloc(bytes ? bytes : 1));
    if (!block->data) {
        delete block;
        return nullptr;
    }
    // The requested size is recorded, so GlobalSize reports 0 for a zero-byte block even though
    // one byte was allocated.
    block->size = bytes;
    std::lock_guard lock(registryMutex());
    registry().insert(block);
    return block;
}

HGLOBAL WINAPI GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags) {
    std::lock_guard lock(registryMutex());
    if (!isLive(block) || block->locks) return nullptr;
    auto* grown = static_cast<std::byte*>(std::realloc(block->data, bytes ? bytes : 1));
    // When realloc fails, the old buffer stays valid and still belongs to the block.
    if (!grown) return nullptr;
    // Only bytes past the old size are zeroed: growing from 4 to 10 clears bytes 4 through 9.
    if ((flags & GMEM_ZEROINIT) && bytes > block->size) std::memset(grown + block->size, 0, bytes - block->size);
    block->data = grown;
    block->size = bytes;
    return block;
}

LPVOID WINAPI GlobalLock(HGLOBAL block) {
    std::lock_guard lock(registryMutex());
    if (!isLive(block)) return nullptr;
    ++block->locks;
    return block->data;
}

BOOL WINAPI GlobalUnlock(HGLOBAL block) {
    std::lock_guard lock(registryMutex());
    if (!isLive(block) || block->locks == 0) return FALSE;
    --block->locks;
    // The return value follows the remaining count: after two locks, the first unlock gives TRUE
    // and the second gives FALSE.
    return block->locks != 0;
}

SIZE_T WINAPI GlobalSize(HGLOBAL block) {
    std::lock_guard lock(registryMutex());
    return isLive(block) ? block->size : 0;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL block) {
    std::lock_guard lock(registryMutex());
    // An unknown handle is handed back unchanged to signal failure.
    if (!isLive(block)) return block;
    registry().erase(block);
    std::free(block->data);
    delete block;
    return nullptr;
}
