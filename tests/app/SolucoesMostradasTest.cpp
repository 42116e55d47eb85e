// A screen reached by a jump that does not check it shows its exercises solved: the right
// answers there are the player's, never the learner's, also when he goes on from it by the
// advance (the end of a film or an animation that advances, which puts the lesson back in
// sequence before checking the screen).
#include "support/OraculoNotas.h"

#include <gtest/gtest.h>

namespace {

using namespace oraculo;

TEST(SolucoesMostradas, GoingOnFromASolvedScreenRecordsNoneOfItsAnswers)
{
    for (const bool exame : {false, true}) {
        SCOPED_TRACE(exame ? "exam style" : "individual");
        LicaoNotas licao(exame, true);
        {
            Aluno aluno(licao);
            ASSERT_TRUE(aluno.inicia());
            ASSERT_TRUE(aluno.abre("n_escolha"));
            EstadoPlayer& p = aluno.p();
            controle& janela = *p.objJanelaBase;
            // The search's jump: "n_escolha" does not check its exercises before it, and
            // "n_liga" is not checked when reached so: every pair shows linked.
            LinkTela(*p.nav, janela, QStringLiteral("n_liga"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return p.modelo.objTelaAtual->codigo == "n_liga"; }, 20000));
            for (int i = 1; i <= 3; ++i)
                ASSERT_EQ(p.modelo.atual.colLiga1->Item(i)->liga_ponto_feito, 1) << "pair " << i;
            // The lesson goes on as the end of a film or of an animation that advances takes
            // it on from a screen reached by a jump (the key and the menu wait for Retornar).
            ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000));
            janela.servicos().mnuavancar_Click(janela);
            ASSERT_TRUE(QTest::qWaitFor([&] { return p.modelo.objTelaAtual->codigo == "n_arrasta"; }, 20000));
            QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
        }
        {
            auto bd = db::Database::open(licao.arquivoProgresso(), db::OpenMode::ReadOnly, kSenhaProgresso);
            auto linhas = bd->openSnapshot("SELECT count(*) FROM TESTE_PROJ_USU WHERE tela = 'n_liga'");
            EXPECT_EQ(linhas->field(0).toLong(), 0);
            auto trechos = bd->openSnapshot("SELECT coalesce(sum(acertos), 0) FROM LINK_PROJ_USU");
            EXPECT_EQ(trechos->field(0).toDouble(), 0.0);
        }
        // At the next start the pairs wait for his own lines.
        Aluno aluno(licao);
        ASSERT_TRUE(aluno.inicia());
        ASSERT_TRUE(aluno.abre("n_liga"));
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(aluno.p().modelo.atual.colLiga1->Item(i)->liga_ponto_feito, 0) << "pair " << i;
        controle& janela = *aluno.p().objJanelaBase;
        janela.close();
        ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
    }
}

} // namespace
