#pragma once
// The demo written into a folder of its own and started in this process, with a
// configuration folder of its own and scripted dialogs. For test targets that link the
// player (app) and the demo's generator (demo_gerador).
#include "GeradorDemo.h"
#include "app/Inicio.h"
#include "platform/forms/Dialogs.h"
#include "support/EnvGuard.h"

#include <QDir>
#include <QTemporaryDir>

struct DemoIniciada {
    QTemporaryDir pasta;
    QTemporaryDir config;
    EnvGuard configuracao{"XDG_CONFIG_HOME", config.path().toUtf8()};
    QString pastaAntes = QDir::currentPath();
    forms::ScriptedDialogs dialogs;
    ServicosInicio servicos{dialogs};
    EstadoPlayer p;

    DemoIniciada() { GeraProjetoDemo(pasta.path()); }
    ~DemoIniciada() { QDir::setCurrent(pastaAntes); }
    ResultadoInicio inicia() { return Main(p, OpcoesInicio{pasta.path(), {}, {}}, servicos); }
};
