// The floor of a screen of labels, on its own: in a window as big as the screen, already
// shown, N labels created and shown as the player's labels of the screen benchmark look,
// the previous ones deleted first, the paint waited for (RotulosChao.h); the median time
// per screen for N = 10, 100 and 1000, one line each:
//
//   floor_same labels=1000 ms=12.3
//
// Offscreen unless QT_QPA_PLATFORM names another platform. An optional first argument
// scales the number of screens measured (1 by default); further arguments name the
// numbers of labels instead of 10, 100 and 1000.
//
//   floor_same --serve
//
// says "pronto" once its window is shown, then
// reads lines "N K [W]" from its input and answers each with the median ms of K screens of
// N labels after W not counted (by default the same warm-up as above), and the ms of the
// first of all, one line each: screen_bench runs its floor so, after
// the player's screens of each size, in a process of its own as an outside floor runs (in
// the player's process the floor would pay for the player's heap and windows).
#include "RotulosChao.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The median ms of `telas` screens of `n` labels, after `aquecimento` not counted (by
// default a tenth as many, at least two); the first of those in `primeira`.
double mediana(chao::Janela& janela, int n, int telas, double* primeira = nullptr, int aquecimento = -1)
{
    if (aquecimento < 1)
        aquecimento = std::max(2, telas / 10);
    for (int i = 0; i < aquecimento; ++i) {
        const double ms = janela.mostra(n);
        if (i == 0 && primeira)
            *primeira = ms;
    }
    std::vector<double> tempos;
    tempos.reserve(telas);
    for (int i = 0; i < telas; ++i)
        tempos.push_back(janela.mostra(n));
    std::nth_element(tempos.begin(), tempos.begin() + telas / 2, tempos.end());
    return tempos[telas / 2];
}

int serve(chao::Janela& janela)
{
    // Its window is up: the program that started it may now measure without this
    // process's start-up running beside it on the same processor.
    std::printf("pronto\n");
    std::fflush(stdout);
    std::string linha;
    while (std::getline(std::cin, linha)) {
        int n = 0;
        int telas = 0;
        int aquecimento = -1;
        if (std::sscanf(linha.c_str(), "%d %d %d", &n, &telas, &aquecimento) < 2 || n <= 0 || telas <= 0)
            break;
        double primeira = 0;
        const double ms = mediana(janela, n, telas, &primeira, aquecimento);
        std::printf("%.6f %.6f\n", ms, primeira);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    chao::Janela janela;
    if (argc > 1 && std::strcmp(argv[1], "--serve") == 0)
        return serve(janela);
    const double escala = argc > 1 ? std::max(0.01, std::atof(argv[1])) : 1.0;
    std::vector<int> tamanhos;
    for (int i = 2; i < argc; ++i)
        tamanhos.push_back(std::max(1, std::atoi(argv[i])));
    if (tamanhos.empty())
        tamanhos = {10, 100, 1000};
    for (const int n : tamanhos) {
        // About two seconds of screens per size on an ordinary machine.
        const int telas = std::max(5, static_cast<int>(escala * (n == 10 ? 2000 : n == 100 ? 400 : 40)));
        std::printf("floor_same labels=%d ms=%.3f\n", n, mediana(janela, n, telas));
        std::fflush(stdout);
    }
    return 0;
}
