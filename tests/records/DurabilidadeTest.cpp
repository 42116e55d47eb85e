// Recordings that are on disk survive: a child process that records grades and progress
// in a loop is killed at random moments, and a child whose disk fills up stops with a
// message; every file still opens, passes its check and holds every recording the child
// reported done, each whole.
#include "records/BancoNotas.h"
#include "platform/db/Database.h"
#include "support/MataFilho.h"

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>

namespace {

const QString kSenha = QStringLiteral("chave-de-teste");
const QString kGravador = QStringLiteral(TROVO_BINARY_DIR "/tests/records/records_gravador");

struct Conteudo {
    int notas = 0, respostas = 0, saidas = 0;
};

Conteudo confere(const QString& notas, const QString& progresso)
{
    EXPECT_TRUE(ValidaBancoNotas(notas, kSenha));
    EXPECT_TRUE(ValidaBancoNotasCBT(progresso, kSenha));
    Conteudo c;
    auto bn = db::Database::open(notas, db::OpenMode::ReadOnly, kSenha);
    c.notas = bn->scalar("SELECT count(*) FROM PROJ_USU").toLong();
    c.respostas = bn->scalar("SELECT count(*) FROM TESTE_PROJ_USU").toLong();
    EXPECT_EQ(bn->scalar("PRAGMA integrity_check").toString(), "ok");
    auto bp = db::Database::open(progresso, db::OpenMode::ReadOnly, kSenha);
    c.saidas = bp->scalar("SELECT count(*) FROM LINK_PROJ_USU").toLong();
    EXPECT_EQ(bp->scalar("PRAGMA integrity_check").toString(), "ok");
    return c;
}

// The last count the child reported done.
int ultimoFeito(const QByteArray& saida)
{
    int n = 0;
    for (const QByteArray& linha : saida.split('\n')) {
        bool ok = false;
        const int v = linha.trimmed().toInt(&ok);
        if (ok)
            n = v;
    }
    return n;
}

class DurabilidadeTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString notas = dir.filePath("notas.mdb");
    QString progresso = dir.filePath("progresso.mdb");

    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(kGravador).isExecutable());
        ASSERT_TRUE(CriaBancoNotas(notas, kSenha));
        ASSERT_TRUE(CriaBancoNotasCBT(progresso, kSenha));
    }
};

TEST_F(DurabilidadeTest, AKillAtAnyMomentLosesNoRecordingThatWasDone)
{
    const quint32 semente = QRandomGenerator::global()->generate();
    QRandomGenerator acaso(semente);
    // What the file held before the round: the grade and the exit of one loop are two
    // recordings, so a kill between them leaves one more grade than exits.
    Conteudo antes;
    for (int rodada = 0; rodada < 12; ++rodada) {
        // Wait for a few recordings, then kill it somewhere in the next one.
        const int espera = 1 + acaso.bounded(3);
        const QByteArray saida = rodaEMata(
            kGravador, {notas, progresso, kSenha}, [&](const QByteArray& s) { return ultimoFeito(s) >= espera; }, 60,
            acaso);
        ASSERT_FALSE(HasFailure());
        const int feitos = ultimoFeito(saida);

        const Conteudo c = confere(notas, progresso);
        SCOPED_TRACE(testing::Message() << "seed " << semente << ", round " << rodada);
        // Everything reported is there; at most the loop under way besides it.
        EXPECT_GE(c.notas, antes.notas + feitos);
        EXPECT_LE(c.notas, antes.notas + feitos + 1);
        EXPECT_EQ(c.respostas, 2 * c.notas);
        EXPECT_GE(c.saidas, antes.saidas + feitos);
        EXPECT_LE(c.saidas, antes.saidas + feitos + 1);
        antes = c;
        ASSERT_FALSE(HasFailure());
    }
}

TEST_F(DurabilidadeTest, AFullDiskStopsWithAMessageAndKeepsThePreviousContent)
{
    const qint64 limite = QFileInfo(notas).size() + 64 * 1024;
    QProcess filho;
    filho.start(kGravador, {notas, progresso, kSenha, QString::number(limite)});
    ASSERT_TRUE(filho.waitForFinished(60000));
    const QByteArray saida = filho.readAllStandardOutput();
    EXPECT_EQ(filho.exitCode(), 3) << saida.toStdString();
    EXPECT_TRUE(saida.contains("falhou: ")) << saida.toStdString();
    const int feitos = ultimoFeito(saida);
    EXPECT_GT(feitos, 0);

    const Conteudo c = confere(notas, progresso);
    EXPECT_EQ(c.notas, feitos);
    EXPECT_EQ(c.respostas, 2 * feitos);
    EXPECT_GE(c.saidas, feitos);
}

// The files are first made as a start makes them, and the child is killed at a random
// moment of that making (the span measured on a run beforehand): every later start finds
// no file or a whole one, readies both and records; a learner is never locked out.
TEST(DurabilidadeCriacao, AKillWhileTheFilesAreFirstMadeNeverLocksTheLearnerOut)
{
    ASSERT_TRUE(QFileInfo(kGravador).isExecutable());
    const quint32 semente = QRandomGenerator::global()->generate();
    QRandomGenerator acaso(semente);
    QTemporaryDir medida;
    const QStringList argsMedida{medida.filePath("n.mdb"), medida.filePath("p.mdb"), kSenha, "prepara"};
    const int preparo = tempoEntreLinhas(kGravador, argsMedida, "preparando", "preparado");
    int cortados = 0;
    for (int rodada = 0; rodada < 10; ++rodada) {
        SCOPED_TRACE(testing::Message() << "seed " << semente << ", round " << rodada << ", making " << preparo << " ms");
        QTemporaryDir dir;
        const QString notas = dir.filePath("U01         P01.mdb");
        const QString progresso = dir.filePath("U01         P02.mdb");
        const QStringList args{notas, progresso, kSenha, "prepara"};
        const QByteArray morto = rodaEMata(
            kGravador, args, [](const QByteArray& s) { return s.contains("preparando"); }, preparo + 1, acaso);
        ASSERT_FALSE(HasFailure());
        cortados += morto.contains("preparado") ? 0 : 1;
        for (const QString& arquivo : {notas, progresso}) {
            if (QFileInfo::exists(arquivo)) {
                EXPECT_TRUE(ValidaBancoNotas(arquivo, kSenha)) << "a file at the name is a whole one";
            }
        }

        // The next start readies the files and records.
        const QByteArray saida =
            rodaEMata(kGravador, args, [](const QByteArray& s) { return ultimoFeito(s) >= 1; }, 1, acaso);
        ASSERT_FALSE(HasFailure());
        EXPECT_FALSE(saida.contains("falhou")) << saida.toStdString();
        const Conteudo c = confere(notas, progresso);
        EXPECT_GE(c.notas, 1);
        EXPECT_GE(c.saidas, 1);
        ASSERT_FALSE(HasFailure());
    }
    // The span is the making's own: some kills fell inside it.
    EXPECT_GT(cortados, 0);
}

} // namespace
