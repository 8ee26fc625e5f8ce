#pragma once
// Readable names for parameterised test cases, so a failure names its case
// ("Table/SqlMarkers.Rewrite/single_quotes" rather than ".../6"). Standard C++ and GoogleTest
// only: the Windows tests under Wine use it too.
//
//     INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::ValuesIn(kCases), NameOfCase());
//
// takes the name from each case's `name` field (text). UnnamedParameterisedTests lists the
// cases of this program still known by their index only.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

// A test name from any text: letters and digits kept, every run of other characters one "_".
inline std::string CaseNameOf(const std::string& text)
{
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? std::string("unnamed") : name;
}

struct NameOfCase {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return CaseNameOf(info.param.name);
    }
};

// "Suite.Test/3" for every parameterised case whose last part is a bare index.
inline std::vector<std::string> UnnamedParameterisedTests()
{
    std::vector<std::string> unnamed;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& info = *suite.GetTestInfo(t);
            if (!info.value_param())
                continue;
            const std::string name = info.name();
            const std::string last = name.substr(name.rfind('/') + 1);
            if (!last.empty() && last.find_first_not_of("0123456789") == std::string::npos)
                unnamed.push_back(std::string(suite.name()) + "." + name);
        }
    }
    return unnamed;
}
