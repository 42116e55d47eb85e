#pragma once
// Runs one test of this test program in a process of its own, with some variables added to
// its environment: for what only a fresh process shows (nothing loaded or connected yet, a
// library missing, no sound server). The test that runs there skips unless its variable is set.
#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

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
