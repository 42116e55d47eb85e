// An essay the learner empties on a screen he then leaves by Page Up (held, unchecked) is
// no answer any more: the road that takes the held answers (a close, another hold before
// the end) leaves it out, and its document leaves the grades folder, while the other answers
// of the screen are recorded. Put back on its screen by Page Down, it comes back empty, and
// the road that then leaves the screen (here the end) leaves it out too.
#include "support/OraculoNotas.h"

#include <gtest/gtest.h>

using namespace oraculo;

TEST(RedacaoRetidaEsvaziada, AnEssayEmptiedOnAHeldScreenIsNotRecorded)
{
    constexpr Acao N = Acao::Nada, R = Acao::Certa, E = Acao::Esvazia;
    struct Caso {
        const char* nome;
        Passagem deixaFiguras; // how the learner leaves the screen after the held one
        Saida saida;
        bool mantida; // the essay stays recorded, with its document
    };
    const Caso casos[] = {
        {"taken by Alt+F4", Passagem::Avanca, Saida::AltF4, false},
        {"taken by the next hold, then the end", Passagem::Recua, Saida::Fim, false},
        {"put back by Page Down, then the end", Passagem::Avanca, Saida::Fim, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Execucao x{{{.tela = "n_prova", .acoes = {R, R, R}},
                          {.tela = "n_prova", .acoes = {N, N, E}, .saida = Passagem::Recua},
                          {.tela = "n_figuras", .acoes = {R, R, R, R, R}, .saida = c.deixaFiguras}},
                         c.saida};
        Gravado g;
        for (const std::string& a : verifica({x}, false, &g, Gravacao::Copias))
            ADD_FAILURE() << a;
        EXPECT_EQ(g.linhas.count(Chave{"n_prova", TipoObj::dissertativa, 1, 0}), c.mantida ? 1u : 0u);
        EXPECT_EQ(g.linhas.count(Chave{"n_prova", TipoObj::teste_vest, 1, 0}), 1u);
        EXPECT_EQ(g.copias.size(), c.mantida ? 1 : 0);
    }
}
