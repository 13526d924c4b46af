// Known departures of Wine's gdiplus.dll from documented GDI+ behaviour.
//
// Under Wine (the Windows build's tests run there), a case where Wine does
// not do what the documentation promises is marked with the documented fact
// instead of failing or passing quietly:
//
//     if (ZELVARO_WINE_DIFFERENCE("a zero em size is refused (InvalidParameter)")) {
//         EXPECT_EQ(status, Ok);  // what Wine does instead
//     } else {
//         EXPECT_EQ(status, InvalidParameter);
//     }
//
// or, where Wine cannot run the case at all (it crashes inside Wine):
//
//     ZELVARO_SKIP_ON_WINE("...documented fact...");
//
// Each use prints "[ WINE DIFF ]" with the fact and records it as a test
// property, so that the run lists every known difference it met. Off Wine
// the macro is false and the documented behaviour is checked.
#pragma once

#include <gtest/gtest.h>

#include <iostream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace test_wine {

// True in a process run by Wine: its ntdll exports wine_get_version.
inline bool runningUnderWine() {
#ifdef _WIN32
    static const bool wine = [] {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
#else
    return false;
#endif
}

inline bool differs(const char* documentedFact, const char* file, int line) {
    if (!runningUnderWine()) return false;
    std::cout << "[ WINE DIFF ] " << file << ":" << line << ": documented: " << documentedFact << '\n';
    ::testing::Test::RecordProperty("wine_difference", documentedFact);
    return true;
}

}  // namespace test_wine

// True (and recorded) when running under Wine, which departs from the
// documented fact given.
#define ZELVARO_WINE_DIFFERENCE(documented_fact) (::test_wine::differs((documented_fact), __FILE__, __LINE__))

// Ends the test as skipped under Wine, naming the documented fact.
#define ZELVARO_SKIP_ON_WINE(documented_fact)                                     \
    do {                                                                          \
        if (ZELVARO_WINE_DIFFERENCE(documented_fact))                             \
            GTEST_SKIP() << "Wine difference; documented: " << (documented_fact); \
    } while (false)
