// A lesson that does not ask who its learner is keeps no progress file: its grade is the one
// its end records in the learner's grades file (the learner and the folder named on the
// command line). An activation exit on the way records nothing there, so it takes nothing
// away either: the end's grade holds every answer of the run, in a lesson that keeps answer
// rows and in one that keeps counts only alike.
#include "ModosDeContagem.h"

#include <gtest/gtest.h>

namespace {

using namespace modos;

constexpr Acao N = Acao::Nada, R = Acao::Certa, W = Acao::Errada, WR = Acao::ErradaDepoisCerta;

// The exit of "n_arrasta" (its title label), which checks it and leads to "n_liga".
Visita saidaDeArrasta(std::vector<Acao> acoes)
{
    Visita v{.tela = "n_arrasta", .acoes = std::move(acoes)};
    v.ativacao = true;
    return v;
}

} // namespace

// Histories played against the grade oracle in both kinds of lesson: the grades file holds
// what the oracle gives (the counts and the percentage taken over them), and in a lesson of
// counts only the counts written down here.
TEST(NotaSemIdentificacao, TheEndsGradeHoldsTheAnswersGivenBeforeAnActivationExit)
{
    struct Caso {
        const char* nome;
        bool exame;
        std::vector<Execucao> historia;
        std::pair<int, int> contagem; // the counts-only grade's right and wrong answers
    };
    const Caso casos[] = {
        {"everything right, an exit between two screens",
         false,
         {{{{.tela = "n_escolha", .acoes = {R, R, R}}, saidaDeArrasta({R, R, R}), {.tela = "n_liga", .acoes = {R, R, R}}},
           Saida::Fim}},
         {9, 0}},
        {"exam style, screens partly answered and one untouched",
         true,
         {{{{.tela = "n_escolha", .acoes = {R, W, N}}, saidaDeArrasta({R, N, N}), {.tela = "n_liga", .acoes = {N, N, N}}},
           Saida::Fim}},
         {2, 1}},
        {"a run closed, then a run with an exit played to the end: its grade alone",
         false,
         {{{{.tela = "n_escolha", .acoes = {R, R, R}}, {.tela = "n_arrasta", .acoes = {R, N, N}}}, Saida::AltF4},
          {{saidaDeArrasta({R, R, R}), {.tela = "n_liga", .acoes = {R, R, R}}}, Saida::Fim}},
         {6, 0}},
        // The end counts the held screen before it takes the percentage over the answers.
        {"a screen left by Page Up, held until the end",
         false,
         {{{{.tela = "n_escolha", .acoes = {R, R, R}},
            {.tela = "n_liga", .acoes = {N, WR, N}, .saida = Passagem::Recua},
            {.tela = "n_escolha", .acoes = {R, R, R}}},
           Saida::Fim}},
         {7, 1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const Gravacao gravacao : {Gravacao::Respostas, Gravacao::Contagem}) {
            SCOPED_TRACE(gravacao == Gravacao::Contagem ? "counts only" : "answer rows");
            Gravado g;
            EXPECT_EQ(emTexto(verifica(c.historia, c.exame, &g, gravacao, false)), "");
            ASSERT_TRUE(g.total) << "no grade in the grades file";
            if (gravacao == Gravacao::Contagem) {
                EXPECT_EQ(g.acertos, c.contagem.first);
                EXPECT_EQ(g.erros, c.contagem.second);
            }
        }
    }
}

// The same history in a lesson that keeps answer rows and in one that keeps counts only,
// every statement weighing 1: one screen checked by Page Down, the next left by its
// activation exit, the lesson played to its end. Both grades count all six answers.
TEST(NotaSemIdentificacao, CountsOnlyGradeEqualsTheAnswerRowsGradeAcrossAnExit)
{
    const auto prepara = [](LicaoNotas& licao) {
        licao.saidaPorAtivacao(QStringLiteral("n_arrasta"), QStringLiteral("n_liga"));
    };
    confereModos(
        false, prepara,
        [](Jogada& j) {
            ASSERT_TRUE(j.aluno.abre("n_escolha"));
            j.responde("n_escolha", {R, R, R});
            ASSERT_TRUE(j.livre());
            j.janela.servicos().mnuavancar_Click(j.janela);
            ASSERT_TRUE(j.chega("n_arrasta"));
            j.responde("n_arrasta", {R, R, R});
            ASSERT_TRUE(j.livre());
            QTest::mouseClick(j.janela.rotulo[1], Qt::LeftButton);
            ASSERT_TRUE(j.chega("n_liga"));
            j.fim();
        },
        false);
}
