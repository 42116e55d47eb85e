// The keys soak: the demo played in this process and walked at random for thousands of
// steps (tests/support/PasseioDemo.h): keys, clicks, menus, windows and questions opened
// and closed, films, the memory game, links out and back. Every Page Down in the lesson
// sequence once the navigation guard is over must move the screen on, every Page Up with a
// screen before it must go back; a key that does not answer even when pressed again is
// printed as stuck, with the player's state.
//
//   walk_soak [STEPS] [SEED]   (default 5000 steps, seed 1)
//
// With WALK_SOAK_STEPS set in the environment each step is printed as it starts; with
// WALK_SOAK_GUARD_MS the navigation guard lasts that long instead of its 1500 ms (a quicker
// walk: the guard's length changes no decision); with WALK_SOAK_X (on an X display, with
// QT_QPA_PLATFORM=xcb) the keys and the clicks into the window's body go through the X
// server by xdotool; with WALK_SOAK_LEARNER a learner named on the command line plays the
// demo (his answers counted, the exercises checked before each advance).
//
// Exits with 0 when no key stuck, 1 when one did, 2 when the demo did not start. Sound
// plays through the machine's default output (start a null sink without a sound card:
// scripts/audio-sink.sh).
#include "platform/forms/Aplicacao.h"
#include "platform/media/MotorMidia.h"
#include "platform/system/Vulkan.h"
#include "support/AmbienteOffscreen.h"
#include "support/PasseioDemo.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

static int soak(int argc, char** argv)
{
    const int passos = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    const quint32 semente = argc > 2 ? quint32(std::strtoul(argv[2], nullptr, 10)) : 1u;
    preparaAmbienteOffscreen();
    dispensaDriversVulkan();
    forms::Aplicacao app(argc, argv);

    PasseioDemo::Opcoes opcoes;
    opcoes.semente = semente;
    opcoes.relata = true;
    opcoes.passoAPasso = std::getenv("WALK_SOAK_STEPS") != nullptr;
    opcoes.pelaX = std::getenv("WALK_SOAK_X") != nullptr;
    opcoes.identificado = std::getenv("WALK_SOAK_LEARNER") != nullptr;
    if (const char* guarda = std::getenv("WALK_SOAK_GUARD_MS"))
        opcoes.intervaloGuarda = std::atoi(guarda);
    PasseioDemo passeio(opcoes);
    ResultadoPasseio r;
    QElapsedTimer tempo;
    tempo.start();
    if (!passeio.caminha(passos, r)) {
        std::fprintf(stderr, "the demo did not start\n");
        return 2;
    }
    std::printf("\nseed %u: %d steps in %.0f s\n", semente, r.passos, tempo.elapsed() / 1000.0);
    std::printf("Page Down checked in the sequence: %d\n", r.avancosConferidos);
    std::printf("Page Up checked: %d\n", r.recuosConferidos);
    std::printf("keys that answered only when pressed again: %d\n", r.repeticoes);
    std::printf("windows and questions closed: %d\n", r.janelasFechadas);
    std::printf("player ended and started again: %d\n", r.fimDoPlayer);
    std::printf("stuck keys: %d\n", int(r.travadas.size()));
    for (const QString& t : r.travadas)
        std::printf("  %s\n", qPrintable(t));
    std::printf("steps by kind:\n");
    for (const auto& [acao, n] : r.acoes)
        std::printf("  %-40s %d\n", qPrintable(acao), n);
    std::fflush(stdout);
    return r.travadas.empty() ? 0 : 1;
}

int main(int argc, char** argv) { media::terminaProcesso(soak(argc, argv)); }
