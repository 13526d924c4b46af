/*
 * Gives the calling process a fixed pseudo handle with all bits set. WriteProcessMemory copies
 * with memmove only within this process and refuses any other handle.
 */
#include "platform/win32/process_memory.h"

#include <cstring>

namespace {
// NOLINTNEXTLINE(performance-no-int-to-ptr): what Windows returns for the calling process, (HANDLE)-1.
HANDLE const kCurrentProcess = reinterpret_cast<HANDLE>(~std::uintptr_t{0});
}  // namespace

HANDLE WINAPI GetCurrentProcess() {
    return kCurrentProcess;
}

BOOL WINAPI WriteProcessMemory(HANDLE process, LPVOID address, LPCVOID buffer, SIZE_T size, SIZE_T* written) {
    if (written) *written = 0;
    if (process != kCurrentProcess) return FALSE;
    // A zero-byte write succeeds even when the pointers are null.
    if (size == 0) return TRUE;
    if (!address || !buffer) return FALSE;
    std::memmove(address, buffer, size);
    if (written) *written = size;
    return TRUE;
}
