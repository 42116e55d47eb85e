// An essay written, carried away by a jump out of its screen (the search, a label's link, the
// screen list), then emptied by the learner when he comes back, is no answer: whichever road
// records next (Alt+F4, "Sair", the close box, the end), no essay of his waits for the
// teacher, as when he closes on an essay he never wrote.
#include "support/OraculoNotas.h"

#include <gtest/gtest.h>

namespace {

using namespace oraculo;

enum class Ida { Busca, Rotulo, Lista };
enum class Regresso { Retornar, Origem, PaginaAcima, Lista };

struct Caso {
    const char* nome;
    bool exame;
    bool checaAntes; // the essay's screen is checked before a jump leaves it
    Ida ida;
    Regresso regresso;
    Saida saida;
};

// The essay rows waiting for the teacher, and the project total's pending mark (-1: none).
std::pair<long, long> redacoesPendentes(const LicaoNotas& licao)
{
    auto bd = db::Database::open(licao.arquivoProgresso(), db::OpenMode::ReadOnly, kSenhaProgresso);
    auto linhas = bd->openSnapshot("SELECT count(*) FROM TESTE_PROJ_USU WHERE tipoobj = ? AND pendente = 1",
                                   {vb::Value::byte(TipoObj::dissertativa)});
    auto total = bd->openSnapshot("SELECT pendente FROM PROJ_USU");
    return {linhas->field(0).toLong(), total->eof() ? -1L : long(total->field(0).toLong())};
}

void joga(const Caso& c)
{
    SCOPED_TRACE(c.nome);
    LicaoNotas licao(c.exame, true);
    if (c.checaAntes) {
        auto bd = db::Database::open(licao.pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
        bd->execute("UPDATE tela SET avalia_hiperlink = 1 WHERE codigo = 'n_prova'");
    }
    {
        Aluno aluno(licao);
        ASSERT_TRUE(aluno.inicia());
        ASSERT_TRUE(aluno.abre("n_prova"));
        EstadoPlayer& p = aluno.p();
        controle& janela = *p.objJanelaBase;
        // Both tests answered (a check before the jump lets him go only so), the essay written.
        alter_vest_opt_Click(*p.exercicios, janela, 2);
        alter_vest_opt_Click(*p.exercicios, janela, 6);
        ASSERT_TRUE(janela.Dissertativa.IsLoaded(1));
        janela.Dissertativa[1]->setPlainText(QStringLiteral("A água evapora e volta como chuva."));

        ASSERT_TRUE(aluno.livre());
        switch (c.ida) {
        case Ida::Busca: LinkTela(*p.nav, janela, QStringLiteral("n_fim")); break;
        case Ida::Rotulo: ASSERT_TRUE(aluno.seguePeloRotulo(QStringLiteral("n_fim"))); break;
        case Ida::Lista: aluno.vaiPelaLista(QStringLiteral("n_fim")); break;
        }
        ASSERT_TRUE(aluno.chega(QStringLiteral("n_fim")));

        ASSERT_TRUE(aluno.livre());
        switch (c.regresso) {
        case Regresso::Retornar: janela.mnuretornar->action()->trigger(); break;
        case Regresso::Origem: janela.mnuorigem->action()->trigger(); break;
        case Regresso::PaginaAcima: QTest::keyClick(janela.picCorpo, Qt::Key_PageUp); break;
        case Regresso::Lista: aluno.vaiPelaLista(QStringLiteral("n_prova")); break;
        }
        ASSERT_TRUE(aluno.chega(QStringLiteral("n_prova")));
        ASSERT_TRUE(janela.Dissertativa.IsLoaded(1));
        ASSERT_EQ(janela.Dissertativa[1]->toPlainText().trimmed(), QStringLiteral("A água evapora e volta como chuva."));
        janela.Dissertativa[1]->setPlainText(QString());

        ASSERT_TRUE(aluno.livre());
        switch (c.saida) {
        case Saida::AltF4: QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier); break;
        case Saida::Sair: janela.mnuabandonar->action()->trigger(); break;
        case Saida::CaixaFechar: janela.close(); break;
        case Saida::Fim:
            // On through the last screen to the end; the offer to review is declined.
            janela.servicos().mnuavancar_Click(janela);
            ASSERT_TRUE(aluno.chega(QStringLiteral("n_fim")));
            ASSERT_TRUE(aluno.livre());
            janela.servicos().mnuavancar_Click(janela);
            break;
        }
        ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
    }
    const auto [linhas, total] = redacoesPendentes(licao);
    EXPECT_EQ(linhas, 0);
    EXPECT_EQ(total, c.saida == Saida::Fim ? 0 : -1);
}

TEST(RedacaoEsvaziada, AnEssayEmptiedAfterAJumpWaitsForNoTeacher)
{
    const Caso casos[] = {
        {"individual, search, Retornar, Alt+F4", false, false, Ida::Busca, Regresso::Retornar, Saida::AltF4},
        {"individual, checked search, Origem, Sair", false, true, Ida::Busca, Regresso::Origem, Saida::Sair},
        {"individual, search, Page Up, close box", false, false, Ida::Busca, Regresso::PaginaAcima,
         Saida::CaixaFechar},
        {"individual, label link, Retornar, close box", false, false, Ida::Rotulo, Regresso::Retornar,
         Saida::CaixaFechar},
        {"individual, list and back, Alt+F4", false, false, Ida::Lista, Regresso::Lista, Saida::AltF4},
        {"exam style, checked search, Retornar, Alt+F4", true, true, Ida::Busca, Regresso::Retornar, Saida::AltF4},
        {"exam style, search, Page Up, Sair", true, false, Ida::Busca, Regresso::PaginaAcima, Saida::Sair},
        {"exam style, label link, Origem, close box", true, false, Ida::Rotulo, Regresso::Origem,
         Saida::CaixaFechar},
        {"exam style, list and back, Alt+F4", true, false, Ida::Lista, Regresso::Lista, Saida::AltF4},
        {"exam style, checked search, Retornar, the end", true, true, Ida::Busca, Regresso::Retornar, Saida::Fim},
    };
    for (const Caso& c : casos)
        joga(c);
}

} // namespace

// The essay's screen reached by a link that does not check it: its label link out records
// the essay's text; back by "Retornar", the learner empties it and leaves again by the link
// or by a search jump that does not check the screen (its answers held aside, never to come
// back), then closes the lesson on the screen it leads to.
TEST(RedacaoEsvaziada, AnEssayEmptiedBeforeALinkOutAgainWaitsForNoTeacher)
{
    for (const bool exame : {false, true})
    for (const bool pelaBusca : {false, true}) {
        SCOPED_TRACE(exame ? "exam style" : "individual");
        SCOPED_TRACE(pelaBusca ? "out again by the search" : "out again by the link");
        LicaoNotas licao(exame, true);
        {
            Aluno aluno(licao);
            ASSERT_TRUE(aluno.inicia());
            ASSERT_TRUE(aluno.abre("n_fim"));
            EstadoPlayer& p = aluno.p();
            controle& janela = *p.objJanelaBase;
            ASSERT_TRUE(aluno.seguePeloRotulo(QStringLiteral("n_prova")));
            ASSERT_TRUE(janela.Dissertativa.IsLoaded(1));
            janela.Dissertativa[1]->setPlainText(QStringLiteral("A água evapora e volta como chuva."));
            ASSERT_TRUE(aluno.seguePeloRotulo(QStringLiteral("n_fim")));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000));
            janela.mnuretornar->action()->trigger();
            ASSERT_TRUE(QTest::qWaitFor([&] { return p.modelo.objTelaAtual->codigo == "n_prova"; }, 20000));
            ASSERT_TRUE(janela.Dissertativa.IsLoaded(1));
            ASSERT_FALSE(janela.Dissertativa[1]->toPlainText().trimmed().isEmpty());
            janela.Dissertativa[1]->setPlainText(QString());
            if (pelaBusca) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000));
                LinkTela(*p.nav, janela, QStringLiteral("n_fim"));
                ASSERT_TRUE(QTest::qWaitFor([&] { return p.modelo.objTelaAtual->codigo == "n_fim"; }, 20000));
            } else {
                ASSERT_TRUE(aluno.seguePeloRotulo(QStringLiteral("n_fim")));
            }
            QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
        }
        EXPECT_EQ(redacoesPendentes(licao).first, 0);
    }
}
