// Counts only, individual style: the screen list's move onto the screen whose answers Page Up
// holds puts them back on it. What the learner answers there is counted with them, once: a
// right answer he gave before the hold is not counted again beside the hold.
#include "support/OraculoNotas.h"

#include <gtest/gtest.h>

namespace {

using namespace oraculo;

constexpr Acao N = Acao::Nada, R = Acao::Certa, W = Acao::Errada;

} // namespace

TEST(ListaSobreRetida, HeldAnswersTheListPutsBackAreCountedOnce)
{
    struct Caso {
        const char* nome;
        Saida saida; // on the screen the list went back to, or Page Down from it and the end
        std::pair<int, int> trecho; // the run's stretch, right | wrong
    };
    // Before the hold: two wrong drops (counted as given) and the picture turned right; after
    // it, all five right on the screen the list shows: 5 | 2 for it, 3 | 0 for "n_escolha".
    const Caso casos[] = {
        {"Sair", Saida::Sair, {8, 2}},
        {"Page Down, the end", Saida::Fim, {8, 2}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Visita pelaLista{.tela = "n_escolha", .acoes = {R, R, R}, .volta = Volta::Origem, .acoesAlvo = {R, R, R, R, R}};
        pelaLista.lista = true;
        Execucao x{{{.tela = "n_figuras", .acoes = {W, N, N, W, R}, .saida = Passagem::Recua}, pelaLista}, c.saida};
        Gravado g;
        EXPECT_EQ(emTexto(verifica({x}, false, &g, Gravacao::Contagem)), "");
        ASSERT_FALSE(g.trechos.empty());
        EXPECT_EQ(g.trechos.back(), c.trecho);
    }
}
