#include "ChildModes.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const int child = win32test::RunChildMode();
    if (child >= 0)
        return child;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
