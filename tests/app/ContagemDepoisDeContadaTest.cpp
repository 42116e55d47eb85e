// A lesson that keeps counts alone, on a screen whose answers were counted already (by the
// exam-style check of Page Down, or by a link's check): the learner comes back and answers an
// exercise he had left unanswered, and closes the lesson there. The close counts that new
// answer, once, as a lesson keeping answer rows records it; the answers counted before are
// not counted again.
#include "ModosDeContagem.h"

#include <gtest/gtest.h>

using namespace modos;

TEST(ContagemDepoisDeContada, AnAnswerGivenAfterTheScreenWasCountedIsCountedByTheClose)
{
    enum class Volta { PaginaAbaixoEAcima, LinkERetornar, LinkEOrigem };
    struct Caso {
        const char* nome;
        bool exame;
        Volta volta;
        std::vector<Acao> antes;  // before the screen is counted
        std::vector<Acao> depois; // on the return, before the close
    };
    const Caso casos[] = {
        {"exam style, a letter, Page Down and Page Up, the blank",
         true, Volta::PaginaAbaixoEAcima, {Acao::Certa, Acao::Nada, Acao::Nada}, {Acao::Nada, Acao::Nada, Acao::Certa}},
        {"exam style, a letter wrong, Page Down and Page Up, the other letter",
         true, Volta::PaginaAbaixoEAcima, {Acao::Errada, Acao::Nada, Acao::Nada}, {Acao::Nada, Acao::Certa, Acao::Nada}},
        {"exam style, a piece, the link and Retornar, the picture",
         true, Volta::LinkERetornar, {Acao::Certa, Acao::Nada, Acao::Nada}, {Acao::Nada, Acao::Nada, Acao::Certa}},
        {"exam style, a piece, the link and Origem, the other piece",
         true, Volta::LinkEOrigem, {Acao::Certa, Acao::Nada, Acao::Nada}, {Acao::Nada, Acao::Certa, Acao::Nada}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        confereModos(c.exame, {}, [&c](Jogada& j) {
            const bool link = c.volta != Volta::PaginaAbaixoEAcima;
            const QString tela = link ? QStringLiteral("n_arrasta") : QStringLiteral("n_escolha");
            ASSERT_TRUE(j.aluno.abre(tela));
            j.responde(tela, c.antes);
            ASSERT_TRUE(j.livre());
            if (link) {
                ASSERT_TRUE(j.aluno.seguePeloRotulo(QStringLiteral("n_liga")));
                ASSERT_TRUE(j.livre());
                if (c.volta == Volta::LinkERetornar)
                    j.janela.mnuretornar->action()->trigger();
                else
                    j.janela.mnuorigem->action()->trigger();
            } else {
                QTest::keyClick(j.janela.picCorpo, Qt::Key_PageDown);
                ASSERT_TRUE(j.chega(QStringLiteral("n_arrasta")));
                ASSERT_TRUE(j.livre());
                QTest::keyClick(j.janela.picCorpo, Qt::Key_PageUp);
            }
            ASSERT_TRUE(j.chega(tela));
            ASSERT_TRUE(j.livre());
            j.responde(tela, c.depois);
            ASSERT_TRUE(j.livre());
            j.altF4();
        });
    }
}

// The screen is checked by the label link that leaves it; the learner comes back to it
// ("Origem", "Retornar", Page Up), where his answers show again, counted, and goes on by
// Page Down, whose check must not count them a second time; an exercise he answers only on
// the return is counted, once. He goes on to the lesson's end.
TEST(ContagemDepoisDeContada, PageDownOnAScreenWhoseCountedAnswersCameBackCountsOnlyTheNewOnes)
{
    enum class Volta { Origem, Retornar, PaginaAcima };
    struct Caso {
        const char* nome;
        bool exame;
        Volta volta;
        std::vector<Acao> antes;  // before the link out
        std::vector<Acao> depois; // on the return, before Page Down
    };
    const Caso casos[] = {
        {"exam style, Origem, nothing changed",
         true, Volta::Origem, {Acao::Certa, Acao::Errada, Acao::Certa}, {}},
        {"exam style, Retornar, the picture turned only on the return",
         true, Volta::Retornar, {Acao::Certa, Acao::Certa, Acao::Nada}, {Acao::Nada, Acao::Nada, Acao::Certa}},
        {"exam style, Page Up, a piece placed only on the return",
         true, Volta::PaginaAcima, {Acao::Nada, Acao::Certa, Acao::Errada}, {Acao::Errada, Acao::Nada, Acao::Nada}},
        {"individual, Origem, all right", false, Volta::Origem, {Acao::Certa, Acao::Certa, Acao::Certa}, {}},
        {"individual, Page Up, all right", false, Volta::PaginaAcima, {Acao::Certa, Acao::Certa, Acao::Certa}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        confereModos(c.exame, {}, [&c](Jogada& j) {
            ASSERT_TRUE(j.aluno.abre(QStringLiteral("n_arrasta")));
            j.responde(QStringLiteral("n_arrasta"), c.antes);
            ASSERT_TRUE(j.livre());
            ASSERT_TRUE(j.aluno.seguePeloRotulo(QStringLiteral("n_liga")));
            ASSERT_TRUE(j.livre());
            switch (c.volta) {
            case Volta::Origem: j.janela.mnuorigem->action()->trigger(); break;
            case Volta::Retornar: j.janela.mnuretornar->action()->trigger(); break;
            case Volta::PaginaAcima: QTest::keyClick(j.janela.picCorpo, Qt::Key_PageUp); break;
            }
            ASSERT_TRUE(j.chega(QStringLiteral("n_arrasta")));
            ASSERT_TRUE(j.livre());
            j.responde(QStringLiteral("n_arrasta"), c.depois);
            ASSERT_TRUE(j.livre());
            QTest::keyClick(j.janela.picCorpo, Qt::Key_PageDown);
            ASSERT_TRUE(j.chega(QStringLiteral("n_liga")));
            ASSERT_TRUE(j.livre());
            LinkTela(*j.p.nav, j.janela, QStringLiteral("n_fim"));
            ASSERT_TRUE(j.chega(QStringLiteral("n_fim")));
            ASSERT_TRUE(j.livre());
            j.janela.servicos().mnuavancar_Click(j.janela);
        });
    }
}
