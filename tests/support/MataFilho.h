#pragma once
// The durability tests' child process, killed at a random moment: started with its
// arguments, left running until what it wrote satisfies `pronto`, then for a random time
// of up to `esperaMaxMs` more, then killed with SIGKILL. Gives everything it wrote; a child
// that ended on its own, or that was not killed by the signal, fails the test.
#include <QElapsedTimer>
#include <algorithm>
#include <QProcess>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>
#include <csignal>

inline QByteArray rodaEMata(const QString& programa, const QStringList& argumentos,
                            const std::function<bool(const QByteArray&)>& pronto, int esperaMaxMs,
                            QRandomGenerator& acaso)
{
    QProcess filho;
    filho.start(programa, argumentos);
    if (!filho.waitForStarted()) {
        ADD_FAILURE() << "the child did not start";
        return {};
    }
    // A generous wait for each line: a child built with the sanitizers on a loaded machine
    // takes seconds to open and key its files.
    QByteArray saida;
    while (!pronto(saida) && filho.waitForReadyRead(60000))
        saida += filho.readAllStandardOutput();
    filho.waitForReadyRead(acaso.bounded(esperaMaxMs));
    const qint64 pid = filho.processId();
    if (pid <= 0) {
        saida += filho.readAllStandardOutput();
        ADD_FAILURE() << "the child ended on its own: " << saida.toStdString();
        return saida;
    }
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    filho.waitForFinished();
    saida += filho.readAllStandardOutput();
    EXPECT_EQ(filho.exitStatus(), QProcess::CrashExit) << saida.toStdString();
    return saida;
}

// How long the child takes from the line `de` to the line `ate` on its output (in ms, at
// least 1), measured on one run that is then killed: the span a test kills inside.
inline int tempoEntreLinhas(const QString& programa, const QStringList& argumentos, const QByteArray& de,
                            const QByteArray& ate)
{
    QProcess filho;
    filho.start(programa, argumentos);
    QByteArray saida;
    QElapsedTimer relogio;
    while (!saida.contains(ate) && filho.waitForReadyRead(60000)) {
        saida += filho.readAllStandardOutput();
        if (!relogio.isValid() && saida.contains(de))
            relogio.start();
    }
    const qint64 ms = relogio.isValid() ? relogio.elapsed() : 0;
    EXPECT_TRUE(saida.contains(ate)) << saida.toStdString();
    filho.kill();
    filho.waitForFinished();
    return static_cast<int>(std::max<qint64>(ms, 1));
}
