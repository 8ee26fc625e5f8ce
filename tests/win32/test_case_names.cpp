// Every parameterised case of this program is known by its own name, so a failure under Wine
// says which case it was.
#include "CaseName.h"

#include <gtest/gtest.h>

TEST(Win32CaseNames, EveryParameterisedCaseHasAName)
{
    EXPECT_EQ(UnnamedParameterisedTests(), std::vector<std::string>{});
}
