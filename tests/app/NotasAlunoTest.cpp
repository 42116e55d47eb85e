// An identified learner plays a lesson of every exercise kind over several runs, leaving it
// by every road; after each run his progress file holds what the oracle works out from the
// rules alone: the first answer of each exercise, each answer counted once, and a project
// total that agrees with both.
#include "support/OraculoNotas.h"

#include <gtest/gtest.h>

namespace {

using namespace oraculo;

const Acao N = Acao::Nada, R = Acao::Certa, W = Acao::Errada, WR = Acao::ErradaDepoisCerta;

std::string junta(const std::vector<std::string>& linhas)
{
    std::string s;
    for (const std::string& l : linhas)
        s += l + "\n";
    return s;
}

// Every exercise of the screen answered right.
Visita certa(const QString& tela)
{
    return {tela, std::vector<Acao>(exerciciosDe(tela).size(), R)};
}

// The whole lesson answered right and played to its end.
Execucao tudoCertoAteOFim()
{
    Execucao x;
    for (int t = 0; t + 1 < kTelas.size(); ++t)
        x.visitas.push_back(certa(kTelas.at(t)));
    x.saida = Saida::Fim;
    return x;
}

} // namespace

// The learner answers two screens and the turned pictures right, makes one wrong link
// before the right ones, closes on the next screen, then starts again, answers the rest and
// goes to the end: every exercise counts once, the wrong link as wrong.
TEST(NotasAluno, TwoRunsCountEachAnswerOnceAndTheTotalAgreesWithTheRows)
{
    for (const bool exame : {false, true}) {
        SCOPED_TRACE(exame ? "exam style" : "individual");
        Execucao primeira;
        primeira.visitas = {certa("n_escolha"), certa("n_arrasta"), {"n_liga", {WR, R, R}}, certa("n_figuras")};
        primeira.saida = Saida::AltF4;
        Execucao segunda;
        segunda.visitas = {certa("n_figuras"), certa("n_prova")};
        segunda.saida = Saida::Fim;
        EXPECT_EQ(junta(verifica({primeira, segunda}, exame)), "");
    }
}

// Closing on a screen keeps what was answered on it, right or wrong, and leaves what was
// not answered for the next start; a start closed at once and a second end add nothing.
TEST(NotasAluno, EachKindClosedOnIsKeptAsAnsweredAndCountedOnce)
{
    const struct {
        const char* tela;
        std::vector<Acao> acoes;
    } casos[] = {
        {"n_escolha", {W, R, N}},        // multiple choice wrong and right, the blank left
        {"n_escolha", {N, N, W}},        // only the blank, which weighs 2, wrong
        {"n_arrasta", {W, R, W}},        // a wrong drop, a right one, the picture turned wrong
        {"n_arrasta", {N, N, R}},        // only the picture turned
        {"n_liga", {WR, N, R}},          // a wrong link then right, one left, one right
        {"n_figuras", {R, W, W, R, W}},  // picture drops, many-to-one drops, picture with effects
        {"n_figuras", {N, N, N, N, R}},  // only the picture with effects turned to the right one
        {"n_prova", {R, W, R}},          // exam tests right and wrong, the essay written
        {"n_prova", {N, R, N}},          // one test chosen, the essay not written
    };
    const Saida fechos[] = {Saida::AltF4, Saida::Sair, Saida::CaixaFechar};
    int k = 0;
    for (const bool exame : {false, true}) {
        for (const auto& c : casos) {
            Execucao fecha;
            fecha.visitas = {{QString::fromLatin1(c.tela), c.acoes}};
            fecha.saida = fechos[k++ % 3];
            Execucao deNovo;
            deNovo.saida = fechos[k % 3];
            SCOPED_TRACE(std::string(exame ? "exam style, " : "individual, ") + descreve(fecha));
            EXPECT_EQ(junta(verifica({fecha, deNovo, tudoCertoAteOFim(), Execucao{}}, exame)), "");
        }
    }
}

// Random histories of one to four runs, in both modes (more seeds: bench/grade_oracle).
TEST(NotasAluno, RandomHistoriesAgreeWithTheOracle)
{
    for (const bool exame : {false, true}) {
        for (unsigned semente = 1; semente <= 3; ++semente) {
            std::mt19937 sorte(semente);
            const std::vector<Execucao> historia = historiaAleatoria(sorte, exame);
            std::string texto;
            for (const Execucao& x : historia)
                texto += descreve(x) + "; ";
            SCOPED_TRACE(std::string(exame ? "exam style, seed " : "individual, seed ") + std::to_string(semente) +
                         ": " + texto);
            EXPECT_EQ(junta(verifica(historia, exame)), "");
        }
    }
}
