#include "platform/files/temporary_registry.h"

#include <atomic>
#include <cstring>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#include "platform/files/safe_save.h"

namespace files::temporaries {
namespace {

// Entries form a list that only grows; a dropped entry is reused by a later
// path that fits. A handler walking the list sees whole entries only: an
// entry's path is written before it is marked live.
struct Entry {
    std::atomic<Entry*> next{nullptr};
    std::atomic<bool> live{false};
    std::size_t capacity = 0;
    NativePath::value_type* path = nullptr;
};

std::atomic<Entry*> head{nullptr};
std::mutex changing;

}  // namespace

void* remember(const NativePath& path) {
    const std::lock_guard lock(changing);
    Entry* entry = head.load();
    while (entry && (entry->live.load() || entry->capacity < path.size() + 1)) entry = entry->next.load();
    if (!entry) {
        entry = new Entry;
        entry->capacity = path.size() + 1;
        entry->path = new NativePath::value_type[entry->capacity];
        entry->next.store(head.load());
        head.store(entry);
    }
    std::memcpy(entry->path, path.c_str(), (path.size() + 1) * sizeof(NativePath::value_type));
    entry->live.store(true, std::memory_order_release);
    return entry;
}

void forget(void* entry) {
    if (!entry) return;
    const std::lock_guard lock(changing);
    static_cast<Entry*>(entry)->live.store(false, std::memory_order_release);
}

void removeAll() {
    for (Entry* entry = head.load(std::memory_order_acquire); entry;
         entry = entry->next.load(std::memory_order_acquire)) {
        if (!entry->live.load(std::memory_order_acquire)) continue;
#ifdef _WIN32
        DeleteFileW(entry->path);
#else
        ::unlink(entry->path);
#endif
    }
}

}  // namespace files::temporaries

namespace files {
namespace {

#ifdef _WIN32
// Runs on a thread of its own; returning FALSE lets the system's handler
// end the process as it would have.
BOOL WINAPI onConsoleEvent(DWORD) {
    temporaries::removeAll();
    return FALSE;
}
#else
void onSignal(int signal) {
    temporaries::removeAll();
    // SA_RESETHAND has put the default action back: the signal, blocked
    // while this handler runs, then ends the process with its usual status.
    ::raise(signal);
}
#endif

}  // namespace

void removeTemporariesOnInterrupt() {
#ifdef _WIN32
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
#else
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;  // nohup's SIGHUP stays ignored
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
#endif
}

}  // namespace files
