// Test main: runs GoogleTest inside a QApplication on the offscreen platform, so real
// widgets, timers and painting work headless.
#include "support/AmbienteOffscreen.h"
#include "platform/forms/Aplicacao.h"
#include "platform/media/MotorMidia.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/vb/FalhasDaAula.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#ifdef TROVO_SANITIZE
#include <dlfcn.h>

// Mesa's software OpenGL driver, which Qt's xcb platform loads for OpenGL, keeps a few
// allocations for good and is unloaded as the process ends, before the leak check: its
// frames then have no library name to be told by. Loaded here first and for good
// (the driver's other names are the same file), it stays until the check.
void retemDriverOpenGl()
{
    const char* plataforma = std::getenv("QT_QPA_PLATFORM");
    if (!plataforma || std::strcmp(plataforma, "xcb") != 0)
        return;
    for (const char* pasta : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib64/dri",
                              "/usr/lib/dri"}) {
        const std::string driver = std::string(pasta) + "/swrast_dri.so";
        if (dlopen(driver.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE))
            return;
    }
}
#endif

// Each test starts as a new run of the player: the console's account of a lesson's faults
// (the files named once a run, the faults said and counted on the current screen) is
// forgotten, so that no test's lines depend on the tests before it.
class ConsoleNovoPorTeste : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        vb::esqueceFalhasDaAula();
        paths::esqueceArquivosDitos();
    }
};

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ConsoleNovoPorTeste);
    for (int i = 1; i < argc; ++i) {
        // ctest's discovery only lists the tests: no application is needed for that.
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return RUN_ALL_TESTS();
    }
    preparaAmbienteOffscreen();
#ifdef TROVO_SANITIZE
    retemDriverOpenGl();
#endif
    // The player's own application, so that the tests' events are dispatched as the
    // player's are.
    int resultado = 0;
    {
        forms::Aplicacao app(argc, argv);
        resultado = RUN_ALL_TESTS();
    }
    media::terminaProcesso(resultado);
}
