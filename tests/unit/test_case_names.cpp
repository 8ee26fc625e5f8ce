// Every parameterised case of this program is known by its own name, so a failure says which
// case it was.
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

TEST(CaseNames, EveryParameterisedCaseHasAName)
{
    EXPECT_EQ(UnnamedParameterisedTests(), std::vector<std::string>{});
    EXPECT_EQ(CaseNameOf("doubled single quote"), "doubled_single_quote");
    EXPECT_EQ(CaseNameOf(" a -- b. "), "a_b");
    EXPECT_EQ(CaseNameOf("çã"), "unnamed");
}

}  // namespace
