// One application object per test process, on the offscreen platform, so views can be
// created and driven without a display.
#include "UndeclaredSkips.h"
#include "View.QtCompat.h"

#include <QApplication>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QtCompat::EscalarComoQt6();  // the views are tested as the program shows them
#if defined(__SANITIZE_ADDRESS__)
    // Qt 5.15's offscreen platform never frees the screen it creates with the application
    // (Qt 6's does): what the application's start allocates is not this code's to check.
    __lsan_disable();
#endif
    QApplication app(argc, argv);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    auto* skips = new UndeclaredSkips;  // owned by gtest's list of listeners
    ::testing::UnitTest::GetInstance()->listeners().Append(skips);
    const int failed = RUN_ALL_TESTS();
    return failed != 0 || skips->Count() != 0 ? 1 : 0;
}
