// Individual style: a linking screen answered with a link wrong first, left by Page Up, comes
// back with its links drawn when Page Up from the screen after it reaches it again. A link
// drawn takes no new line, so what the learner tries on those items gives no answer: only the
// link he had left open counts, and the wrong link of the first visit counts once, on every
// road that then records the screen (a close on it, Page Down and a close further on, Page Down
// and the lesson's end, Page Up again and a close on the screen it shows).
#include "support/OraculoNotas.h"

#include <gtest/gtest.h>

namespace {

using namespace oraculo;

constexpr Acao N = Acao::Nada, R = Acao::Certa, WR = Acao::ErradaDepoisCerta;

} // namespace

TEST(LigasDevolvidas, LinksDrawnWhenTheScreenComesBackTakeNoWrongLinkOnAnyRoad)
{
    struct Caso {
        const char* nome;
        Gravacao gravacao;
        Saida saida;
        std::vector<Visita> depois; // after the links come back: from "n_liga", then on
        std::pair<int, int> trecho; // counts only: the run's stretch, right | wrong
    };
    const Visita fechaAqui{.tela = "n_liga", .acoes = {R, WR, WR}};
    const Visita desce{.tela = "n_liga", .acoes = {R, WR, WR}, .saida = Passagem::Avanca};
    const Visita sobe{.tela = "n_liga", .acoes = {R, WR, WR}, .saida = Passagem::Recua};
    const Visita prova{.tela = "n_prova", .acoes = {N, N, N}};
    const Visita arrasta{.tela = "n_arrasta", .acoes = {N, N, N}};
    // Three links right (two given on the first visit, one now), one wrong first: 3 | 1.
    const Caso casos[] = {
        {"counts only, Alt+F4 on it", Gravacao::Contagem, Saida::AltF4, {fechaAqui}, {3, 1}},
        {"counts only, the close box on it", Gravacao::Contagem, Saida::CaixaFechar, {fechaAqui}, {3, 1}},
        {"counts only, Page Down, Sair further on", Gravacao::Contagem, Saida::Sair, {desce, prova}, {3, 1}},
        {"counts only, Page Down, the end", Gravacao::Contagem, Saida::Fim, {desce}, {3, 1}},
        {"counts only, Page Up again, Alt+F4 there", Gravacao::Contagem, Saida::AltF4, {sobe, arrasta}, {3, 1}},
        {"every answer, Alt+F4 on it", Gravacao::Respostas, Saida::AltF4, {fechaAqui}, {}},
        {"every answer, Page Up again, Alt+F4 there", Gravacao::Respostas, Saida::AltF4, {sobe, arrasta}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The first link left open, the second right, the third wrong and then right; Page Up
        // holds the screen. "n_figuras" left untouched by Page Up brings it back.
        Execucao x{{{.tela = "n_liga", .acoes = {N, R, WR}, .saida = Passagem::Recua},
                    {.tela = "n_figuras", .acoes = {N, N, N, N, N}, .saida = Passagem::Recua}},
                   c.saida};
        x.visitas.insert(x.visitas.end(), c.depois.begin(), c.depois.end());
        Gravado g;
        EXPECT_EQ(emTexto(verifica({x}, false, &g, c.gravacao)), "");
        if (c.gravacao == Gravacao::Contagem) {
            ASSERT_FALSE(g.trechos.empty());
            EXPECT_EQ(g.trechos.back(), c.trecho);
        } else {
            // The wrong link is the third item's first answer, kept; the others are right.
            for (int i = 1; i <= 3; ++i) {
                const Chave k{"n_liga", TipoObj::liga1, i, 0};
                EXPECT_EQ(g.linhas[k], i == 3 ? 0.0f : 1.0f) << "link " << i;
            }
        }
    }
}
