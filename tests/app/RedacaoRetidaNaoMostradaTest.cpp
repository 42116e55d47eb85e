// An essay written on a screen left by Page Up (held, unchecked) and not brought back on it
// is his answer as he left it: shown afresh elsewhere than by a road that puts the held answers
// back, the screen's box is empty, so there is nothing he could take back there, and the
// road that records keeps the essay with its document.
#include "support/OraculoNotas.h"

#include <gtest/gtest.h>

using namespace oraculo;

TEST(RedacaoRetidaNaoMostrada, AnEssayHeldAndNotShownIsRecordedAsWritten)
{
    constexpr Acao N = Acao::Nada, R = Acao::Certa, E = Acao::Esvazia;
    for (const Saida saida : {Saida::CaixaFechar, Saida::AltF4}) {
        SCOPED_TRACE(saida == Saida::AltF4 ? "Alt+F4" : "the close box");
        const Execucao x{{{.tela = "n_prova", .acoes = {N, N, R}, .saida = Passagem::Recua},
                          {.tela = "n_prova", .acoes = {N, N, E}}},
                         saida};
        Gravado g;
        for (const std::string& a : verifica({x}, false, &g, Gravacao::Copias))
            ADD_FAILURE() << a;
        EXPECT_EQ(g.linhas.count(Chave{"n_prova", TipoObj::dissertativa, 1, 0}), 1u);
        EXPECT_EQ(g.copias.size(), 1);
    }
}
