// An essay kept as a document copy in the grades folder, then withdrawn by the learner (he
// empties its box and leaves by a road that forgets it): the copy this run wrote leaves the
// grades folder with the record, so the teacher finds no text the learner took back. An
// essay he keeps keeps its copy.
#include "support/OraculoNotas.h"

#include <gtest/gtest.h>

namespace {

using namespace oraculo;

enum class Via { Verificacao, Rotulo, Busca };

struct Caso {
    const char* nome;
    bool exame;
    Via via;        // the road out after the learner came back to the essay
    bool esvaziada; // he empties the essay before that road
    bool anterior;  // the essay and its copy were recorded by an earlier run
};

const QString kTexto = QStringLiteral("Texto doc");

// The essay copies in the grades folder.
QStringList copias(const LicaoNotas& licao)
{
    return QDir(licao.notas.path()).entryList({QStringLiteral("*.doc")}, QDir::Files);
}

bool chega(Aluno& aluno, const QString& codigo)
{
    EstadoPlayer& p = aluno.p();
    return QTest::qWaitFor([&] { return p.modelo.objTelaAtual && p.modelo.objTelaAtual->codigo == codigo; }, 20000);
}

bool livre(Aluno& aluno)
{
    controle& janela = *aluno.p().objJanelaBase;
    return QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000);
}

// In by the link; both tests answered (a checked screen lets him go only so), the essay
// written; out by the link, which takes its text and writes the copy.
void escreve(Aluno& aluno)
{
    EstadoPlayer& p = aluno.p();
    controle& janela = *p.objJanelaBase;
    ASSERT_TRUE(aluno.seguePeloRotulo(QStringLiteral("n_prova")));
    alter_vest_opt_Click(*p.exercicios, janela, 2);
    alter_vest_opt_Click(*p.exercicios, janela, 6);
    ASSERT_TRUE(janela.Dissertativa.IsLoaded(1));
    janela.Dissertativa[1]->setPlainText(kTexto);
    ASSERT_TRUE(aluno.seguePeloRotulo(QStringLiteral("n_fim")));
}

void fecha(Aluno& aluno)
{
    controle& janela = *aluno.p().objJanelaBase;
    QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
}

void joga(const Caso& c)
{
    SCOPED_TRACE(c.nome);
    LicaoNotas licao(c.exame, true);
    {
        auto bd = db::Database::open(licao.pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
        bd->execute("UPDATE descricao SET grava_dissert_ext = 1");
        if (c.via == Via::Verificacao)
            bd->execute("UPDATE tela SET avalia_hiperlink = 1 WHERE codigo = 'n_prova'");
    }
    if (c.anterior) {
        Aluno antes(licao);
        ASSERT_TRUE(antes.inicia());
        ASSERT_TRUE(antes.abre("n_fim"));
        ASSERT_NO_FATAL_FAILURE(escreve(antes));
        ASSERT_NO_FATAL_FAILURE(fecha(antes));
    }
    Aluno aluno(licao);
    ASSERT_TRUE(aluno.inicia());
    ASSERT_TRUE(aluno.abre("n_fim"));
    EstadoPlayer& p = aluno.p();
    controle& janela = *p.objJanelaBase;
    if (!c.anterior) {
        ASSERT_NO_FATAL_FAILURE(escreve(aluno));
    }
    const QStringList escritas = copias(licao);
    ASSERT_EQ(escritas.size(), 1);
    ASSERT_TRUE(escritas.first().endsWith(kAluno + QStringLiteral(".doc"))) << escritas.first().toStdString();

    // Back by "Retornar" (in by the link in a later run); the essay emptied or kept; out
    // again by the road.
    if (c.anterior) {
        ASSERT_TRUE(aluno.seguePeloRotulo(QStringLiteral("n_prova")));
    } else {
        ASSERT_TRUE(livre(aluno));
        janela.mnuretornar->action()->trigger();
        ASSERT_TRUE(chega(aluno, QStringLiteral("n_prova")));
    }
    ASSERT_TRUE(janela.Dissertativa.IsLoaded(1));
    if (c.esvaziada)
        janela.Dissertativa[1]->setPlainText(QString());
    ASSERT_TRUE(livre(aluno));
    const size_t perguntas = aluno.dialogs().asked().size();
    switch (c.via) {
    case Via::Rotulo: ASSERT_TRUE(aluno.seguePeloRotulo(QStringLiteral("n_fim"))); break;
    case Via::Busca:
        LinkTela(*p.nav, janela, QStringLiteral("n_fim"));
        ASSERT_TRUE(chega(aluno, QStringLiteral("n_fim")));
        break;
    case Via::Verificacao:
        // The check lets him go, or keeps him on the screen asking for the essay.
        LinkTela(*p.nav, janela, QStringLiteral("n_fim"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return p.modelo.objTelaAtual->codigo == "n_fim" || aluno.dialogs().asked().size() > perguntas; },
            20000));
        break;
    }

    // A copy of an earlier run's row stays with the row the progress file keeps.
    const bool retirada = c.esvaziada && !c.anterior;
    if (retirada) {
        EXPECT_EQ(copias(licao), QStringList{});
    } else {
        ASSERT_EQ(copias(licao), escritas);
        QFile copia(QDir(licao.notas.path()).filePath(escritas.first()));
        ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
        EXPECT_TRUE(copia.readAll().contains(kTexto.toUtf8()));
    }
    ASSERT_NO_FATAL_FAILURE(fecha(aluno));
    EXPECT_EQ(copias(licao).size(), retirada ? 0 : 1);
}

} // namespace

TEST(CopiaRedacaoRetirada, AWithdrawnEssayLeavesNoCopyAKeptOneKeepsIt)
{
    const Caso casos[] = {
        {"individual, emptied, the check", false, Via::Verificacao, true, false},
        {"individual, emptied, the label link", false, Via::Rotulo, true, false},
        {"individual, emptied, the search", false, Via::Busca, true, false},
        {"exam style, emptied, the check", true, Via::Verificacao, true, false},
        {"exam style, emptied, the label link", true, Via::Rotulo, true, false},
        {"exam style, emptied, the search", true, Via::Busca, true, false},
        {"individual, kept, the label link", false, Via::Rotulo, false, false},
        {"exam style, kept, the check", true, Via::Verificacao, false, false},
        {"individual, kept, the search", false, Via::Busca, false, false},
        {"individual, an earlier run's, emptied, the label link", false, Via::Rotulo, true, true},
        {"exam style, an earlier run's, emptied, the search", true, Via::Busca, true, true},
    };
    for (const Caso& c : casos)
        joga(c);
}
