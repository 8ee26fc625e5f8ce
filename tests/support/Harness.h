#pragma once
// What a test does when a part of the harness it needs is missing (the fixture server, network
// namespaces): under CTest the harness is broken and the test fails; a developer running one
// test binary by hand gets a skip that says why.
//
// CTest is told apart by INSTALADOR_UNDER_CTEST, which tests/CMakeLists.txt sets on every
// test it discovers.

#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>

namespace harness {

inline bool UnderCTest()
{
    return qEnvironmentVariableIsSet("INSTALADOR_UNDER_CTEST");
}

// What Wine cannot do that Windows does: under Wine (tests/WindowsTests.cmake sets
// INSTALADOR_ONLY_WINE_LIMIT_SKIPS) a skip is a test's verdict only when it names one of
// these, through SKIP_FOR_WINE_LIMIT; any other skip under CTest fails the program
// (support/TestMain.cpp). CTest's SKIP_REGULAR_EXPRESSION there matches these same words.
enum class WineLimit { ElevationPrompt, RemoteServiceManager, LinkRunAsFlag, FolderLinks, Processes32Bit };

inline constexpr const char* kWineLimitPrefix = "Wine cannot do this: ";

inline const char* WineLimitName(WineLimit limit)
{
    switch (limit) {
    case WineLimit::ElevationPrompt: return "elevation prompt";
    case WineLimit::RemoteServiceManager: return "another machine's service manager";
    case WineLimit::LinkRunAsFlag: return "a link's run-as flag";
    case WineLimit::FolderLinks: return "folder links";
    case WineLimit::Processes32Bit: return "32-bit processes";
    }
    return "";
}

inline bool OnlyWineLimitSkips()
{
    return UnderCTest() && qEnvironmentVariableIsSet("INSTALADOR_ONLY_WINE_LIMIT_SKIPS");
}

// True when a skip's message names a declared limit of Wine.
inline bool NamesAWineLimit(const std::string& message)
{
    for (WineLimit limit : {WineLimit::ElevationPrompt, WineLimit::RemoteServiceManager, WineLimit::LinkRunAsFlag,
                            WineLimit::FolderLinks, WineLimit::Processes32Bit}) {
        if (message.find(std::string(kWineLimitPrefix) + WineLimitName(limit)) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace harness

// Ends the test as skipped because Wine lacks what it needs; `limit` is a harness::WineLimit
// and `why` is streamed after its name.
#define SKIP_FOR_WINE_LIMIT(limit, why) \
    GTEST_SKIP() << harness::kWineLimitPrefix << harness::WineLimitName(limit) << ": " << why

// Ends the test: a failure under CTest, a skip otherwise. `why` is streamed, so it may be
// any text gtest can print.
#define CANNOT_RUN_HERE(why)                                                                  \
    do {                                                                                      \
        if (harness::UnderCTest())                                                            \
            FAIL() << "broken test harness: " << why;                                         \
        else                                                                                  \
            GTEST_SKIP() << why;                                                              \
    } while (0)
