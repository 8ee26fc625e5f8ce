#pragma once
// Under Wine a skip is a verdict only when it names a limit of Wine (Harness.h): this listener
// notes every other skip, and the test program then exits with a failure, which CTest reports
// as the test's (tests/WindowsTests.cmake). Elsewhere it notes nothing.

#include "Harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

class UndeclaredSkips : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        const ::testing::TestResult& result = *info.result();
        if (!result.Skipped() || !harness::OnlyWineLimitSkips())
            return;
        std::string message;
        for (int i = 0; i < result.total_part_count(); ++i) {
            if (result.GetTestPartResult(i).skipped())
                message += result.GetTestPartResult(i).message();
        }
        if (harness::NamesAWineLimit(message))
            return;
        ++FCount;
        std::fprintf(stderr, "broken test harness: %s.%s was skipped without naming a limit of Wine: %s\n",
                     info.test_suite_name(), info.name(), message.c_str());
    }

    int Count() const { return FCount; }

private:
    int FCount = 0;
};
