#pragma once
// What a program writes on the console while it lives: the Qt messages that reach the
// handler installed before it (the player's own handler passes on to it), and what the
// libraries write themselves on the standard error (libpng, ALSA), for tests of what a
// teacher sees there.
#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>

// What reaches the console: every message that reaches the handler the watcher passes on
// to, and what the libraries write themselves on the standard error.
struct ConsoleCapturado {
    static inline QStringList linhas;
    QtMessageHandler anterior;
    FILE* erros = std::tmpfile();
    int errosAntes = ::dup(STDERR_FILENO);
    ConsoleCapturado()
    {
        linhas.clear();
        anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& texto) { linhas << texto; });
        std::fflush(stderr);
        ::dup2(::fileno(erros), STDERR_FILENO);
    }
    ~ConsoleCapturado()
    {
        std::fflush(stderr);
        ::dup2(errosAntes, STDERR_FILENO);
        ::close(errosAntes);
        std::fclose(erros);
        qInstallMessageHandler(anterior);
    }
    ConsoleCapturado(const ConsoleCapturado&) = delete;
    ConsoleCapturado& operator=(const ConsoleCapturado&) = delete;

    // The lines of both, the standard error's taken.
    QStringList tudo()
    {
        std::fflush(stderr);
        std::rewind(erros);
        QByteArray escrito;
        char bloco[4096];
        while (const size_t lidos = std::fread(bloco, 1, sizeof bloco, erros))
            escrito.append(bloco, qsizetype(lidos));
        std::rewind(erros);
        [[maybe_unused]] const int vazio = ::ftruncate(::fileno(erros), 0);
        linhas += QString::fromLocal8Bit(escrito).split(u'\n', Qt::SkipEmptyParts);
        const QStringList todas = linhas;
        linhas.clear();
        return todas;
    }
};
