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

// The links a jump from the search shows drawn on a screen that does not check it are the
// player's, not the learner's: back in the sequence ("Voltar" past the chain, or Page Up to
// the screen he jumped from) and on to that screen by Page Down, he finds it to answer, and a
// close there records and counts nothing of it.
TEST(LigasDevolvidas, LinksTheSearchShowedAreNotHisWhenPageDownReachesTheScreen)
{
    struct Caso {
        const char* nome;
        Gravacao gravacao;
        std::vector<Visita> visitas;
        std::pair<int, int> trecho; // counts only: the run's stretch, right | wrong
    };
    Visita voltar{.tela = "n_arrasta", .acoes = {R, R, R}, .saida = Passagem::Recua, .volta = Volta::Fica,
                  .acoesAlvo = {N, N, N}, .busca = true};
    Visita paginaAcima{.tela = "n_arrasta", .acoes = {R, R, R}, .volta = Volta::PaginaAcima,
                       .acoesAlvo = {N, N, N}, .busca = true};
    const Visita desce{.tela = "n_arrasta", .acoes = {R, R, R}};
    const Visita fecha{.tela = "n_liga", .acoes = {N, N, N}};
    // "Voltar": the jump's check and the check of the screen shown afresh count it twice;
    // Page Up brings its answers back counted.
    const Caso casos[] = {
        {"every answer, Voltar", Gravacao::Respostas, {voltar, desce, fecha}, {}},
        {"every answer, Page Up", Gravacao::Respostas, {paginaAcima, fecha}, {}},
        {"counts only, Voltar", Gravacao::Contagem, {voltar, desce, fecha}, {6, 0}},
        {"counts only, Page Up", Gravacao::Contagem, {paginaAcima, fecha}, {3, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Gravado g;
        EXPECT_EQ(emTexto(verifica({Execucao{c.visitas, Saida::AltF4}}, false, &g, c.gravacao)), "");
        for (const auto& [k, v] : g.linhas)
            EXPECT_NE(std::get<0>(k), QStringLiteral("n_liga")) << "a row of link " << std::get<2>(k);
        if (c.gravacao == Gravacao::Contagem) {
            ASSERT_FALSE(g.trechos.empty());
            EXPECT_EQ(g.trechos.back(), c.trecho);
        } else {
            EXPECT_EQ(g.linhas.size(), 3u);
        }
    }
}
