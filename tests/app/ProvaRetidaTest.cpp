// The choices of the exam-style tests on a screen the learner leaves unchecked (Page Up in
// individual style, a link, a jump from the search, the screen list) go with his other
// answers: back on the screen they show chosen again and are his choice, so the road that
// records next records each of them once, right or wrong as he chose.
#include "ProvasRetidas.h"

#include <gtest/gtest.h>

namespace {

using namespace oraculo;

constexpr Acao N = Acao::Nada, R = Acao::Certa, W = Acao::Errada;

} // namespace

// Page Up holds the screen's answers, Page Down on the screen before puts them back; then
// every road that records, on that screen or past a second hold.
TEST(ProvaRetida, ChoicesPutBackByPageDownAreRecordedOnEveryRoad)
{
    struct Caso {
        const char* nome;
        std::vector<Acao> acoes; // the two tests and the essay
        bool deNovo;             // held again by Page Up once back, the run ends on the screen before
        Saida saida;
        float segunda; // the second test's row
    };
    const Caso casos[] = {
        {"Alt+F4", {R, R, R}, false, Saida::AltF4, 1.0f},
        {"Sair, a wrong choice", {R, W, R}, false, Saida::Sair, 0.0f},
        {"the close box", {R, R, R}, false, Saida::CaixaFechar, 1.0f},
        {"held again, Alt+F4", {R, R, R}, true, Saida::AltF4, 1.0f},
        {"held again, Sair, a wrong choice", {R, W, R}, true, Saida::Sair, 0.0f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<Visita> visitas = {{.tela = "n_prova", .acoes = c.acoes, .saida = Passagem::Recua},
                                       {.tela = "n_figuras", .acoes = {R, R, R, R, R}},
                                       {.tela = "n_prova", .acoes = {N, N, N}}};
        if (c.deNovo) {
            visitas.back().saida = Passagem::Recua;
            visitas.push_back({.tela = "n_figuras", .acoes = {N, N, N, N, N}});
        }
        Gravado g;
        for (const std::string& a : verifica({Execucao{visitas, c.saida}}, false, &g))
            ADD_FAILURE() << a;
        EXPECT_EQ(linhasDasProvas(g), (std::map<Chave, float>{{prova(1), 1.0f}, {prova(2), c.segunda}}));
    }
}

// Every road that holds the screen's answers and puts them back, in both styles: the option
// pictures show his choices again, and a close records them.
TEST(ProvaRetida, ChoicesComeBackChosenOnEveryReturn)
{
    enum class Ida { PaginaAcima, Busca, Lista };
    enum class Regresso { PaginaAbaixo, Retornar, Origem, PaginaAcima, Lista };
    struct Caso {
        const char* nome;
        bool exame;
        Ida ida;
        Regresso regresso;
    };
    const Caso casos[] = {
        {"individual, Page Up, Page Down", false, Ida::PaginaAcima, Regresso::PaginaAbaixo},
        {"individual, search, Retornar", false, Ida::Busca, Regresso::Retornar},
        {"individual, search, Origem", false, Ida::Busca, Regresso::Origem},
        {"individual, search, Page Up", false, Ida::Busca, Regresso::PaginaAcima},
        {"individual, list and back", false, Ida::Lista, Regresso::Lista},
        {"exam style, search, Origem", true, Ida::Busca, Regresso::Origem},
        {"exam style, search, Retornar", true, Ida::Busca, Regresso::Retornar},
        {"exam style, list and back", true, Ida::Lista, Regresso::Lista},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LicaoNotas licao(c.exame, true);
        {
            Aluno aluno(licao);
            ASSERT_TRUE(aluno.inicia());
            ASSERT_TRUE(aluno.abre("n_prova"));
            EstadoPlayer& p = aluno.p();
            controle& janela = *p.objJanelaBase;
            // The first test's second alternative and the second test's third (both right),
            // the essay written.
            for (const Exercicio& e : exerciciosDe(QStringLiteral("n_prova")))
                aluno.responde(e, R);

            ASSERT_TRUE(aluno.livre());
            const QString fora = c.ida == Ida::PaginaAcima ? QStringLiteral("n_figuras") : QStringLiteral("n_fim");
            switch (c.ida) {
            case Ida::PaginaAcima: QTest::keyClick(janela.picCorpo, Qt::Key_PageUp); break;
            case Ida::Busca: LinkTela(*p.nav, janela, fora); break;
            case Ida::Lista: aluno.vaiPelaLista(fora); break;
            }
            ASSERT_TRUE(aluno.chega(fora));
            // The screen before is answered: Page Down checks it.
            for (const Exercicio& e : exerciciosDe(fora))
                aluno.responde(e, R);

            ASSERT_TRUE(aluno.livre());
            switch (c.regresso) {
            case Regresso::PaginaAbaixo: QTest::keyClick(janela.picCorpo, Qt::Key_PageDown); break;
            case Regresso::Retornar: janela.mnuretornar->action()->trigger(); break;
            case Regresso::Origem: janela.mnuorigem->action()->trigger(); break;
            case Regresso::PaginaAcima: QTest::keyClick(janela.picCorpo, Qt::Key_PageUp); break;
            case Regresso::Lista: aluno.vaiPelaLista(QStringLiteral("n_prova")); break;
            }
            ASSERT_TRUE(aluno.chega(QStringLiteral("n_prova")));
            ASSERT_TRUE(aluno.livre());

            esperaEscolhasCertasMostradas(janela);
            QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
        }
        EXPECT_EQ(linhasDasProvas(leGravado(licao)), (std::map<Chave, float>{{prova(1), 1.0f}, {prova(2), 1.0f}}));
    }
}
