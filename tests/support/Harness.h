#pragma once
// What a test does when a part of the harness it needs is missing (the fixture server, network
// namespaces): under CTest the harness is broken and the test fails; a developer running one
// test binary by hand gets a skip that says why.
//
// CTest is told apart by INSTALADOR_UNDER_CTEST, which tests/CMakeLists.txt sets on every
// test it discovers.

#include <QtGlobal>

#include <gtest/gtest.h>

namespace harness {

inline bool UnderCTest()
{
    return qEnvironmentVariableIsSet("INSTALADOR_UNDER_CTEST");
}

}  // namespace harness

// Ends the test: a failure under CTest, a skip otherwise. `why` is streamed, so it may be
// any text gtest can print.
#define CANNOT_RUN_HERE(why)                                                                  \
    do {                                                                                      \
        if (harness::UnderCTest())                                                            \
            FAIL() << "broken test harness: " << why;                                         \
        else                                                                                  \
            GTEST_SKIP() << why;                                                              \
    } while (0)
