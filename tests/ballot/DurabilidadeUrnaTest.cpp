// Votes that are on disk survive: a child process that counts votes in a loop is killed at
// random moments, many times; both files still open whole, no vote the child reported done
// is lost, and a completed vote leaves the copy equal to the main file.
#include "UrnaFixture.h"
#include "platform/paths/SafeWrite.h"
#include "support/MataFilho.h"
#include "support/TesteFilho.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <csignal>

namespace {

const QString kVotante = QStringLiteral(TROVO_BINARY_DIR "/tests/ballot/ballot_votante");

struct Linha {
    int n = 0, principal = 0, copia = 0;
};

// The votes the child reported done, in order.
std::vector<Linha> linhas(const QByteArray& saida)
{
    std::vector<Linha> v;
    for (const QByteArray& l : saida.split('\n')) {
        const QList<QByteArray> partes = l.trimmed().split(' ');
        if (partes.size() == 3)
            v.push_back({partes[0].toInt(), partes[1].toInt(), partes[2].toInt()});
    }
    return v;
}

int total(const QString& arquivo)
{
    auto bd = db::Database::open(arquivo, db::OpenMode::ReadWrite, kChaveTeste);
    EXPECT_EQ(bd->scalar("PRAGMA integrity_check").toString(), "ok");
    const int soma = bd->scalar("SELECT coalesce(sum(contador), 0) FROM votos_soma").toLong();
    EXPECT_EQ(bd->scalar("SELECT coalesce(sum(contador), 0) FROM votos_objetos").toLong(), soma)
        << "the screen's total and its options' counters agree";
    return soma;
}

TEST(DurabilidadeUrna, AKillAtAnyMomentLosesNoCompletedVote)
{
    ASSERT_TRUE(QFileInfo(kVotante).isExecutable());
    QTemporaryDir dir;
    const QString principal = dir.filePath("D/votos/T05.mdb");
    const QString copia = dir.filePath("D/votos/T05_copia.mdb");
    const quint32 semente = QRandomGenerator::global()->generate();
    QRandomGenerator acaso(semente);
    int antesPrincipal = 0;
    for (int rodada = 0; rodada < 15; ++rodada) {
        SCOPED_TRACE(testing::Message() << "seed " << semente << ", round " << rodada);
        const int espera = 1 + acaso.bounded(4);
        const QByteArray saida = rodaEMata(
            kVotante, {dir.path(), kChaveTeste}, [&](const QByteArray& s) { return int(linhas(s).size()) >= espera; },
            40, acaso);
        ASSERT_FALSE(HasFailure());
        const std::vector<Linha> feitos = linhas(saida);
        ASSERT_GE(int(feitos.size()), espera);

        // Each completed vote raised both files by one, and the copy equals the main file:
        // a kill that fell between the two files' writes in an earlier round left it one
        // behind, and the ballot's opening made it level again.
        for (size_t i = 0; i < feitos.size(); ++i) {
            EXPECT_EQ(feitos[i].principal, antesPrincipal + int(i) + 1);
            EXPECT_EQ(feitos[i].copia, feitos[i].principal);
        }
        // Both files open whole; every reported vote is there, at most the one under way
        // besides it, and the copy is at most that one vote behind the main file.
        const int p = total(principal);
        const int c = total(copia);
        const int n = int(feitos.size());
        EXPECT_GE(p, antesPrincipal + n);
        EXPECT_LE(p, antesPrincipal + n + 1);
        EXPECT_GE(c, antesPrincipal + n);
        EXPECT_LE(c, p);
        antesPrincipal = p;
        ASSERT_FALSE(HasFailure());
    }
}

// A kill between a vote's write in the main file and in its copy: the copy's write is held
// (this test holds the copy's write lock), the child is killed once the vote is in the main
// file, and the copy is one vote behind. The next opening of the ballot makes the copy
// level with the main file, without a word to the voter.
TEST(DurabilidadeUrna, AKillBetweenTheTwoFilesIsMadeGoodAtTheNextOpening)
{
    ASSERT_TRUE(QFileInfo(kVotante).isExecutable());
    UrnaFixture f;
    f.prepara();
    ASSERT_TRUE(f.mensagens.isEmpty()) << f.mensagens.join('\n').toStdString();
    fechaBancosVoto(*f.u);
    {
        auto trava = db::Database::open(f.copia(), db::OpenMode::ReadWrite, kChaveTeste);
        db::Transaction escrita(*trava);
        trava->execute("INSERT INTO votos_urna (urna) VALUES ('trava')");
        auto leitura = db::Database::open(f.principal(), db::OpenMode::ReadOnly, kChaveTeste);

        QProcess filho;
        filho.start(kVotante, {f.dir.filePath("registros"), kChaveTeste});
        ASSERT_TRUE(filho.waitForStarted());
        // The vote is in the main file once a reader sees it there: the child then waits for
        // the copy.
        QElapsedTimer espera;
        espera.start();
        while (leitura->scalar("SELECT coalesce(sum(contador), 0) FROM votos_soma").toLong() == 0
               && filho.state() == QProcess::Running && espera.elapsed() < 60000)
            filho.waitForFinished(5);
        ASSERT_EQ(filho.state(), QProcess::Running) << filho.readAll().toStdString();
        ::kill(static_cast<pid_t>(filho.processId()), SIGKILL);
        ASSERT_TRUE(filho.waitForFinished());
        EXPECT_EQ(filho.exitStatus(), QProcess::CrashExit);
    }
    ASSERT_EQ(contagem(f.principal()).soma, 1);
    ASSERT_EQ(contagem(f.copia()).soma, -1) << "the copy's write was held";

    f.prepara();
    EXPECT_TRUE(f.mensagens.isEmpty()) << f.mensagens.join('\n').toStdString();
    EXPECT_EQ(contagem(f.copia()), contagem(f.principal()));
    EXPECT_EQ(contagem(f.copia()).soma, 1);
    // The ballot goes on in both files.
    ContaVoto(*f.u, *f.janela, 2);
    EXPECT_EQ(contagem(f.principal()).soma, 2);
    EXPECT_EQ(contagem(f.copia()), contagem(f.principal()));
}

// A copy behind that cannot be made again (here no file may grow, as on a full disk): the
// difference is said, the copy stays as it was and the ballot goes on. Run in a process of
// its own.
TEST(DurabilidadeUrna, ACopyThatCannotBeMadeLevelIsSaid)
{
    if (qgetenv("TROVO_URNA_DISCO_CHEIO").isEmpty()) {
        const TesteFilho filho = executaTesteFilho(QStringLiteral("DurabilidadeUrna.ACopyThatCannotBeMadeLevelIsSaid"),
                                                   {{QStringLiteral("TROVO_URNA_DISCO_CHEIO"), QStringLiteral("1")}});
        EXPECT_TRUE(filho.passou()) << filho.saida.toStdString();
        return;
    }
    UrnaFixture f;
    f.prepara();
    ASSERT_TRUE(f.mensagens.isEmpty()) << f.mensagens.join('\n').toStdString();
    fechaBancosVoto(*f.u);
    // A vote in the main file alone, as a kill between the two writes leaves it.
    {
        auto bd = db::Database::open(f.principal(), db::OpenMode::ReadWrite, kChaveTeste);
        db::Transaction t(*bd);
        votos::somaVoto(*bd, "P1", "T05", 1, 0);
        t.commit();
    }
    paths::ignoreFileSizeSignal(); // as the player does at its start
    ASSERT_TRUE(limitaArquivos(0));
    f.prepara();
    EXPECT_EQ(f.mensagens, QStringList{kMsgCopiaDesigual.arg("D:\\votos\\")});
    EXPECT_EQ(f.tela->arquivo_contagem, "D:\\votos\\");
    EXPECT_EQ(contagem(f.principal()).soma, 1);
    EXPECT_EQ(contagem(f.copia()).soma, -1);
    EXPECT_EQ(QDir(f.pasta()).entryList(QDir::Files | QDir::Hidden), (QStringList{"T05.mdb", "T05_copia.mdb"}));
}

// The ballot's files are first made when the screen is first shown, and the child is
// killed at a random moment of that making (the span measured on a run beforehand): every
// later showing finds no main file or whole files, opens both and counts the vote.
TEST(DurabilidadeUrna, AKillWhileTheFilesAreFirstMadeNeverTurnsTheBallotOff)
{
    ASSERT_TRUE(QFileInfo(kVotante).isExecutable());
    const quint32 semente = QRandomGenerator::global()->generate();
    QRandomGenerator acaso(semente);
    QTemporaryDir medida;
    // From the line before the making to the first vote counted.
    const int preparo = tempoEntreLinhas(kVotante, {medida.path(), kChaveTeste}, "preparando", "1 1 1");
    int cortados = 0;
    for (int rodada = 0; rodada < 10; ++rodada) {
        SCOPED_TRACE(testing::Message() << "seed " << semente << ", round " << rodada << ", making " << preparo << " ms");
        QTemporaryDir dir;
        const QString principal = dir.filePath("D/votos/T05.mdb");
        const QString copia = dir.filePath("D/votos/T05_copia.mdb");
        const QByteArray morto = rodaEMata(
            kVotante, {dir.path(), kChaveTeste}, [](const QByteArray& s) { return s.contains("preparando"); },
            preparo + 1, acaso);
        ASSERT_FALSE(HasFailure());
        cortados += linhas(morto).empty() ? 1 : 0;
        if (QFileInfo::exists(principal)) {
            EXPECT_TRUE(QFileInfo::exists(copia)) << "the main file takes its name last";
            total(principal);
        }

        const QByteArray saida = rodaEMata(
            kVotante, {dir.path(), kChaveTeste}, [](const QByteArray& s) { return !linhas(s).empty(); }, 1, acaso);
        ASSERT_FALSE(HasFailure());
        EXPECT_FALSE(saida.contains("falhou")) << saida.toStdString();
        EXPECT_GE(total(principal), 1);
        EXPECT_GE(total(copia), 1);
        ASSERT_FALSE(HasFailure());
    }
    EXPECT_GT(cortados, 0);
}

} // namespace
