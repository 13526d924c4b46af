// The start-up guard of every entry point, in one place. The engine's other
// sources are compiled with each guarded name renamed to name_unguarded (see
// CMakeLists.txt); this file, compiled without the renaming, exports the real
// names. Each is an indirect function whose resolver hands the dynamic linker
// a thunk of the same signature: the thunk answers GdiplusNotInitialized
// unless the engine is started, and otherwise calls the implementation.
#include "gdiplus/flat.h"
#include "platform/gdiplus/status.h"

namespace {

template <auto Implementation>
struct Guarded;

template <class... Args, GpStatus (*Implementation)(Args...)>
struct Guarded<Implementation> {
    static GpStatus call(Args... args) {
        if (!engine::isStarted()) return engine::fail(GdiplusNotInitialized);
        return Implementation(args...);
    }
};

}  // namespace

// The implementations keep the declared signatures; hidden, so that nothing
// outside the engine can reach one past its guard.
#define GP_GUARDED(name) extern "C" __attribute__((visibility("hidden"))) decltype(::name) name##_unguarded;
#include "platform/gdiplus/guarded_entry_points.h"
#undef GP_GUARDED

// NOLINTBEGIN(bugprone-macro-parentheses): `name` is the name being declared, not an expression.
#define GP_GUARDED(name)                                   \
    extern "C" decltype(&::name) zelvaroResolve_##name() { \
        return &Guarded<&name##_unguarded>::call;          \
    }                                                      \
    decltype(::name) name __attribute__((ifunc("zelvaroResolve_" #name)));
// NOLINTEND(bugprone-macro-parentheses)
#include "platform/gdiplus/guarded_entry_points.h"
#undef GP_GUARDED
