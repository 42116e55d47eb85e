// Counts only: the screen list's move back from the screen it showed leaves that screen
// unchecked, its answers held as a close on it would count them. The list's move onto it
// again puts them back on it: the picture the learner turned there is counted once, by the
// road that records it, with what he answers there since; never at the move back and again
// on his return.
#include "support/OraculoNotas.h"

#include <gtest/gtest.h>

namespace {

using namespace oraculo;

constexpr Acao N = Acao::Nada, R = Acao::Certa;

} // namespace

TEST(ListaDeVoltaRetida, AnswersTheListHoldsAndPutsBackAreCountedOnce)
{
    struct Caso {
        const char* nome;
        bool exame;
        Passagem passagem; // how he leaves "n_escolha" after the first move back
        std::vector<Acao> naVolta; // what he answers on "n_figuras" once the list brings him back
        Saida saida; // on "n_escolha", where the list leaves him again
        std::pair<int, int> trecho; // the run's stretch, right | wrong
    };
    // The rotating picture turned right on the first move there; back on the screen it shows
    // turned, and he leaves it as it is or places a counted piece right too.
    const std::vector<Acao> nada{N, N, N, N, R}, peca{N, N, N, R, R};
    const Caso casos[] = {
        {"exam style, Page Up, Alt+F4", true, Passagem::Recua, nada, Saida::AltF4, {1, 0}},
        {"exam style, Page Up, the close box", true, Passagem::Recua, nada, Saida::CaixaFechar, {1, 0}},
        {"exam style, Page Up, Sair", true, Passagem::Recua, nada, Saida::Sair, {1, 0}},
        {"exam style, Page Up, a piece placed, Alt+F4", true, Passagem::Recua, peca, Saida::AltF4, {2, 0}},
        {"exam style, Page Up, Page Down to the end", true, Passagem::Recua, nada, Saida::Fim, {1, 0}},
        {"exam style, Page Down, a piece placed, the end", true, Passagem::Avanca, peca, Saida::Fim, {2, 0}},
        {"individual, Page Up, Alt+F4", false, Passagem::Recua, nada, Saida::AltF4, {1, 0}},
        {"individual, Page Up, a piece placed, Sair", false, Passagem::Recua, peca, Saida::Sair, {2, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Visita primeira{.tela = "n_escolha", .acoes = {N, N, N}, .saida = c.passagem, .volta = Volta::Origem,
                        .acoesAlvo = {N, N, N, N, R}};
        primeira.lista = true;
        Visita segunda{.tela = "n_escolha", .acoes = {N, N, N}, .saida = Passagem::Avanca, .volta = Volta::Origem,
                       .acoesAlvo = c.naVolta};
        segunda.lista = true;
        Execucao x{{primeira, segunda}, c.saida};
        Gravado g;
        EXPECT_EQ(emTexto(verifica({x}, c.exame, &g, Gravacao::Contagem)), "");
        ASSERT_FALSE(g.trechos.empty());
        EXPECT_EQ(g.trechos.back(), c.trecho);
    }
}
