// Test main: runs GoogleTest inside a QApplication on the offscreen platform, so real
// widgets, timers and painting work headless.
#include "support/AmbienteOffscreen.h"
#include "platform/forms/Aplicacao.h"
#include "platform/media/MotorMidia.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

#ifdef TROVO_SANITIZE
// Undefined behaviour found in a test is reported with the calls that led to it.
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
// Qt WebEngine's Chromium frees some of its own objects with the size of a base class
// (a page's web contents being torn down): AddressSanitizer's size check on delete stops
// every test that closes a browser box, so that one check is left off. It has no
// narrower form: its reports cannot be suppressed by library.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        // ctest's discovery only lists the tests: no application is needed for that.
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return RUN_ALL_TESTS();
    }
    preparaAmbienteOffscreen();
    // The player's own application, so that the tests' events are dispatched as the
    // player's are.
    int resultado = 0;
    {
        forms::Aplicacao app(argc, argv);
        resultado = RUN_ALL_TESTS();
    }
    media::terminaProcesso(resultado);
}
