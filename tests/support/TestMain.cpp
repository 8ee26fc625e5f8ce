// One application object per test process, on the offscreen platform, so views can be
// created and driven without a display.
#include "UndeclaredSkips.h"
#include "View.QtCompat.h"

#include <QApplication>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
// Where the database client's TLS library is OpenSSL (Debian's Connector/C; the Windows SDK's
// uses Schannel and has no OpenSSL headers).
#if __has_include(<openssl/crypto.h>)
#include <openssl/crypto.h>
#define INSTALADOR_OPENSSL_NO_ATEXIT
#endif

int main(int argc, char** argv)
{
#if defined(INSTALADOR_OPENSSL_NO_ATEXIT)
    // OpenSSL's clean-up at exit frees the thread-local state of threads still ending (a pool
    // thread that opened a connection runs its own clean-up after Qt has joined it): a double
    // free that AddressSanitizer reports now and then. The process's end frees it all anyway.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
#endif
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
