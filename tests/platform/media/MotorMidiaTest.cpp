// Qt Multimedia's library, loaded at the first sound: where it is looked for, why it cannot
// be loaded, and what sounds and films do in a player whose library is missing.
#include "platform/media/MotorFilme.h"
#include "platform/media/MotorMidia.h"
#include "platform/media/Reprodutor.h"
#include "platform/media/SoundService.h"
#include "support/EnvGuard.h"
#include "support/MensagensGravadas.h"
#include "support/TestFiles.h"
#include "support/TesteFilho.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace media;

namespace {

QString escreve(const QTemporaryDir& pasta, const QString& nome, const QByteArray& conteudo)
{
    const QString caminho = pasta.filePath(nome);
    EXPECT_TRUE(testfiles::write(caminho, conteudo));
    return caminho;
}

} // namespace

TEST(MotorMidia, IsFoundWhereTheVariableSaysOrInTheBuildTree)
{
    QTemporaryDir pasta;
    const QString falsa = escreve(pasta, "libtrovomidia.so", "nada");
    {
        EnvGuard variavel("TROVO_BIBLIOTECA_MIDIA", pasta.filePath("outra.so").toUtf8());
        EXPECT_TRUE(bibliotecaMidia().isEmpty());
    }
    {
        EnvGuard variavel("TROVO_BIBLIOTECA_MIDIA", falsa.toUtf8());
        EXPECT_EQ(bibliotecaMidia(), falsa);
    }
    // The test program is not installed: the build tree's copy.
    EXPECT_TRUE(bibliotecaMidia().endsWith("/libtrovomidia.so")) << bibliotecaMidia().toStdString();
}

TEST(MotorMidia, ALibraryThatCannotBeLoadedGivesItsReason)
{
    QTemporaryDir pasta;
    const QString qtCore = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + "/libQt6Core.so.6";
    ASSERT_TRUE(QFile::exists(qtCore)) << qtCore.toStdString();
    struct Caso {
        const char* nome;
        QString arquivo;
        QString motivo;   // a part of the reason given
    };
    const Caso casos[] = {
        {"missing file", pasta.filePath("libtrovomidia.so"), "was not found"},
        {"no file named", QString(), "was not found"},
        {"not a library", escreve(pasta, "texto.so", "isto não é uma biblioteca"), "texto.so"},
        {"a library without the function", qtCore, "lacks trovo_motor_midia_5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString erro;
        EXPECT_EQ(carregaMotorMidia(c.arquivo, &erro), nullptr);
        EXPECT_TRUE(erro.contains(c.motivo)) << erro.toStdString();
    }
    // The build tree's library loads and answers.
    QString erro;
    multimedia::Motor* motor = carregaMotorMidia(bibliotecaMidia(), &erro);
    ASSERT_NE(motor, nullptr) << erro.toStdString();
    EXPECT_TRUE(erro.isEmpty());
    EXPECT_EQ(motor, motorMidia());
    EXPECT_TRUE(motorMidiaCarregado());
}

// Run by the test below in a process of its own, whose library is missing (the loaded
// library stays for the rest of a process).
TEST(MotorMidia, SemBiblioteca)
{
    if (!qEnvironmentVariableIsSet("TROVO_TESTE_SEM_MIDIA"))
        GTEST_SKIP() << "run by WithoutTheLibrarySoundsEndAndFilmsAreRefusedWithAWarning";
    QTemporaryDir pasta;
    const QString som = escreve(pasta, "som.wav", QByteArray(64, '\0'));
    MensagensGravadas<QtWarningMsg> avisos;

    // A sound opens (the file is there) and, with nothing to play it on, ends at once.
    Mp3Player mp3("mp3", novaSaidaQt);
    QSignalSpy fim(&mp3, &Mp3Player::PlayEnd);
    ASSERT_EQ(mp3.Open(som, QString()), 0);
    mp3.Play();
    ASSERT_TRUE(fim.wait(5000));
    EXPECT_EQ(mp3.GetStatus(), 0);
    // The sound service plays nothing and makes no player.
    QtSoundService servico;
    servico.play(som, SoundKind::Wave);
    EXPECT_EQ(servico.player(SoundKind::Wave), nullptr);
    servico.stop();
    // A film is refused, as one that cannot be opened.
    std::unique_ptr<MotorFilme> filme = novoMotorFilmeQt("filme");
    EXPECT_FALSE(filme->abre(som));
    EXPECT_EQ(sinkDoMotor(*filme), nullptr);
    EXPECT_FALSE(existeSaidaAudio());
    EXPECT_FALSE(existeEntradaAudio());
    EXPECT_FALSE(motorMidiaCarregado());
    // Said once, with the library's name.
    EXPECT_EQ(avisos.linhas.filter("libtrovomidia.so").size(), 1) << avisos.linhas.join('\n').toStdString();
    EXPECT_TRUE(avisos.linhas.filter("Sound, films and speech are off").size() == 1);
}

TEST(MotorMidia, WithoutTheLibrarySoundsEndAndFilmsAreRefusedWithAWarning)
{
    const TesteFilho filho = executaTesteFilho("MotorMidia.SemBiblioteca",
                                               {{"TROVO_TESTE_SEM_MIDIA", "1"},
                                                {"TROVO_BIBLIOTECA_MIDIA", "/nonexistent/libtrovomidia.so"}});
    EXPECT_TRUE(filho.passou()) << filho.saida.toStdString();
}

// Run by the test below in a process of its own: writes a line without flushing it, loads
// the library when asked, and ends through terminaProcesso with code 7. An exit handler of
// its own says whether the process's teardown ran.
TEST(MotorMidia, TerminaFilho)
{
    const QByteArray modo = qgetenv("TROVO_TESTE_TERMINA");
    if (modo.isEmpty())
        GTEST_SKIP() << "run by AfterTheLibraryIsLoadedTheProcessEndsWithoutTheLibrariesTeardown";
    std::atexit([] { std::fputs("[teardown ran]", stdout); });
    if (modo == "carrega") {
        ASSERT_NE(motorMidia(), nullptr);
    }
    std::fputs("[written before the end]", stdout);
    terminaProcesso(7);
}

TEST(MotorMidia, AfterTheLibraryIsLoadedTheProcessEndsWithoutTheLibrariesTeardown)
{
    struct Caso {
        const char* modo;
        bool teardown;
    };
    // Without the library the process ends as any other; with it, the teardown is skipped.
    for (const Caso& c : {Caso{"sem", true}, Caso{"carrega", false}}) {
        SCOPED_TRACE(c.modo);
        const TesteFilho filho = executaTesteFilho("MotorMidia.TerminaFilho", {{"TROVO_TESTE_TERMINA", c.modo}});
        const QByteArray& saida = filho.saida;
        EXPECT_EQ(filho.estado, QProcess::NormalExit) << saida.toStdString();
        EXPECT_EQ(filho.codigo, 7) << saida.toStdString();
        EXPECT_TRUE(saida.contains("[written before the end]")) << saida.toStdString();
        EXPECT_EQ(saida.contains("[teardown ran]"), c.teardown) << saida.toStdString();
    }
}
