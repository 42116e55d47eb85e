// Exam style: the choices of a screen held by a jump out of the sequence (the search, the
// screen list) come back chosen when Page Up from the screen the jump reached leaves the
// chain for the screen before it, and the road that records next records each of them once,
// as he chose it.
#include "ProvasRetidas.h"

#include <gtest/gtest.h>

using namespace oraculo;

TEST(ProvaRetidaForaDaCadeia, PageUpFromTheScreenAJumpReachedPutsTheHeldChoicesBack)
{
    enum class Ida { Busca, Lista };
    struct Caso {
        const char* nome;
        Ida ida;
        bool avanca; // on by Page Down once back, the run closes on the screen after
    };
    const Caso casos[] = {
        {"the list, Page Up, Alt+F4", Ida::Lista, false},
        {"the search, Page Up, Page Down, Alt+F4", Ida::Busca, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LicaoNotas licao(true, true);
        {
            Aluno aluno(licao);
            ASSERT_TRUE(aluno.inicia());
            ASSERT_TRUE(aluno.abre("n_prova"));
            EstadoPlayer& p = aluno.p();
            controle& janela = *p.objJanelaBase;
            // Both tests chosen right, the essay written.
            for (const Exercicio& e : exerciciosDe(QStringLiteral("n_prova")))
                aluno.responde(e, Acao::Certa);

            ASSERT_TRUE(aluno.livre());
            const QString fora = QStringLiteral("n_fim");
            if (c.ida == Ida::Busca)
                LinkTela(*p.nav, janela, fora);
            else
                aluno.vaiPelaLista(fora);
            ASSERT_TRUE(aluno.chega(fora));
            ASSERT_TRUE(aluno.livre());
            QTest::keyClick(janela.picCorpo, Qt::Key_PageUp);
            ASSERT_TRUE(aluno.chega(QStringLiteral("n_prova")));
            ASSERT_TRUE(aluno.livre());

            esperaEscolhasCertasMostradas(janela);
            if (c.avanca) {
                QTest::keyClick(janela.picCorpo, Qt::Key_PageDown);
                ASSERT_TRUE(QTest::qWaitFor([&] { return p.modelo.objTelaAtual && p.modelo.objTelaAtual->codigo != "n_prova"; },
                                            20000));
                ASSERT_TRUE(aluno.livre());
            }
            QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
        }
        const Gravado g = leGravado(licao);
        EXPECT_EQ(linhasDasProvas(g), (std::map<Chave, float>{{prova(1), 1.0f}, {prova(2), 1.0f}}));
        EXPECT_EQ(g.repetidas, 0);
    }
}
