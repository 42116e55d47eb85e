#pragma once
// The player's real start in a program of its own (inicio_vigiado) that watches every
// change of the environment: getenv() reads the variables without a lock, so a change made
// while another thread runs may free what that thread is reading.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

struct EscritaAmbiente {
    QString funcao;
    QString variavel;
    int threads = 0;
    bool existia = false; // the variable was set before
};

struct InicioVigiado {
    bool primeiraTela = false;
    bool paginaCarregada = false;
    QList<EscritaAmbiente> escritas;
    QByteArray saida;
};

// Starts the player on the project `pasta` with `variaveis` added to its environment (and
// configuration, data and cache folders of its own) and waits for its end.
inline InicioVigiado executaInicioVigiado(const QString& pasta, const QList<QPair<QString, QString>>& variaveis)
{
    QTemporaryDir config;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TROVO_PASTA"), pasta);
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), config.filePath(QStringLiteral("config")));
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), config.filePath(QStringLiteral("dados")));
    ambiente.insert(QStringLiteral("XDG_CACHE_HOME"), config.filePath(QStringLiteral("cache")));
    for (const auto& [nome, valor] : variaveis)
        ambiente.insert(nome, valor);
    QProcess player;
    player.setProcessEnvironment(ambiente);
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.start(QStringLiteral(INICIO_VIGIADO_PATH), {});
    InicioVigiado inicio;
    const bool terminou = player.waitForFinished(120000);
    EXPECT_TRUE(terminou) << "the player did not end";
    if (!terminou) {
        player.kill();
        player.waitForFinished();
    }
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    inicio.saida = player.readAllStandardOutput();
    for (const QByteArray& linha : inicio.saida.split('\n')) {
        const QList<QByteArray> partes = linha.split(' ');
        if (linha == "primeira tela")
            inicio.primeiraTela = true;
        else if (linha == "pagina carregada")
            inicio.paginaCarregada = true;
        else if (partes.size() == 5 && partes[0] == "escrita")
            inicio.escritas.push_back({QString::fromUtf8(partes[1]), QString::fromUtf8(partes[2]), partes[3].toInt(),
                                       partes[4] == "1"});
    }
    return inicio;
}

// Every change of the environment made while other threads ran gave a new value to a
// variable already set, which leaves the block of variables that getenv() walks as it was
// (a variable added may move the block and free the old one under a reader).
inline void esperaSoSubstituicoesComThreads(const InicioVigiado& inicio)
{
    for (const EscritaAmbiente& e : inicio.escritas) {
        if (e.threads == 1)
            continue;
        EXPECT_TRUE((e.funcao == QLatin1String("setenv") || e.funcao == QLatin1String("putenv")) && e.existia)
            << e.funcao.toStdString() << " of " << e.variavel.toStdString() << (e.existia ? "" : ", not set before,")
            << " with " << e.threads << " threads running";
    }
}

// The start reached its first screen, changed the environment (the watch works), and made
// every change while its thread was the process's only one, but for the browser engine's
// start (a lesson with pages starts it before its first screen, beside the player's
// threads), whose changes only replace values.
inline void esperaAmbienteMudadoSoSemThreads(const InicioVigiado& inicio)
{
    EXPECT_TRUE(inicio.primeiraTela) << inicio.saida.toStdString();
    EXPECT_FALSE(inicio.escritas.isEmpty()) << "no change of the environment was seen";
    EXPECT_TRUE(std::any_of(inicio.escritas.begin(), inicio.escritas.end(),
                            [](const EscritaAmbiente& e) { return e.threads == 1; }))
        << "no change of the environment was made before the threads";
    esperaSoSubstituicoesComThreads(inicio);
}

// The player reached a lesson's web page, whose browser engine starts beside the player's
// threads: its changes of the environment only replace values.
inline void esperaPaginaSoSubstituindoAmbiente(const InicioVigiado& inicio)
{
    ASSERT_TRUE(inicio.primeiraTela && inicio.paginaCarregada) << inicio.saida.toStdString();
    esperaSoSubstituicoesComThreads(inicio);
}
