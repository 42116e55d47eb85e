// Exam style: answers held for a screen the screen list took the learner away from come back
// on it when Page Down reaches it; he leaves it again by the list, which holds them once more.
// When a jump from the search later shows that screen afresh and he leaves open there what he
// had answered before, his earlier answers stand: the check on leaving keeps them, and the
// close records each of them once.
#include "support/OraculoNotas.h"

#include <gtest/gtest.h>

namespace {

using namespace oraculo;

constexpr Acao N = Acao::Nada, R = Acao::Certa, W = Acao::Errada;

} // namespace

TEST(RetidasVistasDeNovo, HeldAnswersPageDownReachesAreRecordedOnceWhenTheScreenIsShownAfresh)
{
    struct Caso {
        const char* nome;
        Gravacao gravacao;
        std::vector<Acao> primeiras; // on "n_figuras", reached by the list
        std::vector<Acao> depois;    // on "n_figuras" shown afresh by the search
    };
    const Caso casos[] = {
        {"a drag and a turned picture left open afresh", Gravacao::Respostas, {N, N, R, N, R}, {R, W, N, W, N}},
        {"the same with essay documents", Gravacao::Copias, {N, N, R, N, R}, {R, W, N, W, N}},
        {"wrong answers left open afresh", Gravacao::Respostas, {W, N, W, N, W}, {N, R, N, R, N}},
        {"counts only", Gravacao::Contagem, {N, N, R, N, R}, {R, W, N, W, N}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Visita pelaLista{.tela = "n_escolha", .acoes = {W, N, R}, .volta = Volta::Origem, .acoesAlvo = c.primeiras};
        pelaLista.lista = true;
        // Page Down from "n_liga" reaches "n_figuras", whose answers the list holds.
        const Visita antes{.tela = "n_liga", .acoes = {N, N, N}};
        const Visita pelaBusca{
            .tela = "n_escolha", .acoes = {N, R, N}, .volta = Volta::Fica, .acoesAlvo = c.depois, .busca = true};
        const Execucao x{{pelaLista, antes, pelaBusca, {.tela = "n_prova", .acoes = {N, N, R}}}, Saida::CaixaFechar};
        EXPECT_EQ(emTexto(verifica({x}, true, nullptr, c.gravacao)), "");
    }
}
