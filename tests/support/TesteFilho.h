#pragma once
// Runs one test of this test program in a process of its own, with some variables added to
// its environment: for what only a fresh process shows (nothing loaded or connected yet, a
// library missing, no sound server). The test that runs there skips unless its variable is set.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

struct TesteFilho {
    QByteArray saida;   // both channels
    QProcess::ExitStatus estado = QProcess::CrashExit;
    int codigo = -1;

    // It ended normally with its one test passed.
    bool passou() const
    {
        return estado == QProcess::NormalExit && codigo == 0 && saida.contains("[  PASSED  ] 1 test");
    }
};

// `teste`: "Suite.Name" of this program.
inline TesteFilho executaTesteFilho(const QString& teste, const QList<QPair<QString, QString>>& variaveis,
                                    int msMaximo = 120000)
{
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const auto& [nome, valor] : variaveis)
        ambiente.insert(nome, valor);
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + teste});
    const bool terminou = filho.waitForFinished(msMaximo);
    EXPECT_TRUE(terminou) << "the test " << teste.toStdString() << " did not end";
    if (!terminou)
        return {};
    return {filho.readAll(), filho.exitStatus(), filho.exitCode()};
}

// In a test that runs in a process of its own: from here on no file the process writes
// grows past `bytes` bytes, as under `ulimit -f`. The system's signal for a write beyond is
// left as it is: the player itself must turn it into a failed write.
inline bool limitaArquivos(rlim_t bytes)
{
    const rlimit limite{bytes, bytes};
    return setrlimit(RLIMIT_FSIZE, &limite) == 0;
}

// Runs `teste` in a process of its own with `variavel` naming the file `nome` of a new
// folder, a file that holds `antigo` before (none when it is empty). The test passes there,
// and afterwards the folder holds what it held: that file as it was, and nothing beside it.
inline void executaSobreArquivoAntigo(const QString& teste, const QString& variavel, const QString& nome,
                                      const QByteArray& antigo)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(nome);
    if (!antigo.isEmpty()) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(antigo), antigo.size());
    }
    const TesteFilho filho = executaTesteFilho(teste, {{variavel, caminho}});
    EXPECT_TRUE(filho.passou()) << filho.saida.toStdString();
    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden);
    if (antigo.isEmpty()) {
        EXPECT_EQ(arquivos, QStringList{});
        return;
    }
    EXPECT_EQ(arquivos, QStringList{nome});
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antigo);
}

