// A lesson that keeps counts only counts what the learner answered, the same on every road
// out of a screen: a wrong drop or link he gave counts as wrong on a close and on the
// exam-style check as on the check; a screen a link reached that shows its right answers
// counts none of them; the answers of a screen left unchecked (Page Up, a jump that does
// not check it) are counted by the next road that records, as a close on it would.
#include "support/OraculoNotas.h"

#include <gtest/gtest.h>

namespace {

using namespace oraculo;

constexpr Acao N = Acao::Nada, R = Acao::Certa, W = Acao::Errada, WR = Acao::ErradaDepoisCerta;

struct Caso {
    const char* nome;
    bool exame;
    std::vector<Visita> visitas; // the last one is the screen the run closes on (Alt+F4)
    std::pair<int, int> trecho;  // the stretch's right and wrong counts
};

} // namespace

TEST(ContagemEmTodaSaida, EveryRoadCountsWhatTheLearnerAnswered)
{
    const Caso casos[] = {
        {"a close after a wrong link made right", false, {{.tela = "n_liga", .acoes = {R, R, WR}}}, {3, 1}},
        {"the exam-style check after a wrong drop",
         true,
         {{.tela = "n_arrasta", .acoes = {W, N, R}}, {.tela = "n_liga", .acoes = {N, N, N}}},
         {1, 1}},
        {"a close on a screen a link reached showing its right answers",
         true,
         {{.tela = "n_arrasta", .acoes = {N, N, N}, .volta = Volta::Fica, .acoesAlvo = {N, N, N}}},
         {0, 0}},
        {"a close after a jump that did not check the screen left",
         false,
         {{.tela = "n_escolha",
           .acoes = {R, W, R},
           .volta = Volta::Fica,
           .acoesAlvo = {N, N, N, N, N},
           .busca = true}},
         {2, 1}},
        {"a close after Page Up", false,
         {{.tela = "n_arrasta", .acoes = {R, R, R}, .saida = Passagem::Recua}, {.tela = "n_escolha", .acoes = {N, N, N}}},
         {3, 0}},
        {"a close after Page Down, everything right", false,
         {{.tela = "n_escolha", .acoes = {R, R, R}}, {.tela = "n_arrasta", .acoes = {N, N, N}}},
         {3, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Gravado g;
        EXPECT_EQ(emTexto(verifica({Execucao{c.visitas, Saida::AltF4}}, c.exame, &g, Gravacao::Contagem)), "");
        EXPECT_EQ(g.trechos, (std::vector<std::pair<int, int>>{c.trecho}));
        EXPECT_TRUE(g.linhas.empty());
    }
}
