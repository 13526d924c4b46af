// The temporary files that exist right now, so that an interrupt can remove
// them: entries are added and dropped by the saves, and read by a signal
// handler, which may only load atomics and call unlink.
#pragma once

#include <string>

namespace files::temporaries {

#ifdef _WIN32
using NativePath = std::wstring;
#else
using NativePath = std::string;
#endif

// An entry for `path`, to be passed to forget once the file is gone or renamed.
void* remember(const NativePath& path);
void forget(void* entry);

// Removes every remembered file (from a signal handler or console handler).
void removeAll();

}  // namespace files::temporaries
