#pragma once
// The demo written into a folder of its own and started in this process, with a
// configuration folder of its own and scripted dialogs. For test targets that link the
// player (app) and the demo's generator (demo_gerador).
#include "GeradorDemo.h"
#include "app/Inicio.h"
#include "model/Arrastar.h"
#include "model/Giras.h"
#include "model/Modelo.h"
#include "model/Testes.h"
#include "window/controle.h"
#include "platform/forms/Dialogs.h"
#include "support/EnvGuard.h"

#include <QDir>
#include <QTemporaryDir>

struct DemoIniciada {
    QTemporaryDir pasta;
    QTemporaryDir config;
    EnvGuard configuracao{"XDG_CONFIG_HOME", config.path().toUtf8()};
    // Grades and downloads of the run stay in the test's folders too.
    EnvGuard dados{"XDG_DATA_HOME", (config.path() + "/dados").toUtf8()};
    EnvGuard cache{"XDG_CACHE_HOME", (config.path() + "/cache").toUtf8()};
    QString pastaAntes = QDir::currentPath();
    forms::ScriptedDialogs dialogs;
    forms::RealDialogs dialogosReais;
    ServicosInicio servicos;
    EstadoPlayer p;

    // With `identificacao` the demo asks who the learner is and keeps his progress. With
    // `reais` its windows and questions show and wait in their own event loops, as in the
    // player, instead of taking the scripted answers.
    explicit DemoIniciada(bool identificacao = false, bool reais = false)
        : servicos{reais ? static_cast<forms::Dialogs&>(dialogosReais) : dialogs}
    {
        GeraProjetoDemo(pasta.path(), identificacao);
    }
    ~DemoIniciada() { QDir::setCurrent(pastaAntes); }
    ResultadoInicio inicia(const QStringList& argumentos = {})
    {
        return Main(p, OpcoesInicio{pasta.path(), argumentos, {}}, servicos);
    }
};

// Answers on the demo's exercise screen as the learner gives them: the letter on the
// test's panel with its alternative, the word in the blank, both pieces in their gaps and
// the right picture on the rotating object.
inline void respondeExerciciosDemo(EstadoPlayer& p, const QString& letra, const QString& palavra)
{
    controle& janela = *p.objJanelaBase;
    const NivelModelo& n = p.modelo.atual;
    janela.teste[1]->setCaption(letra);
    n.colTestes->Item(1)->escolhida = true; // turned by the learner, as his clicks mark it
    janela.alternativa[1]->setPlainText(n.colTestes->Item(1)->alternativas->Item(letra.at(0).unicode() - u'A' + 1)->alternativa);
    janela.preenchimento[1]->setText(palavra);
    for (int i = 1; i <= n.colArrastar->Count(); ++i) {
        janela.soltar[i]->setCaption(janela.arrastar[i]->caption());
        janela.arrastar[i]->setVisible(false);
    }
    LTgira& gira = *n.colGiras->Item(1);
    gira.qual_escolhi = static_cast<int16_t>(gira.resposta);
    gira.clicadas = gira.qual_escolhi;
    gira.girada = true;
    janela.gira[1]->loadPicture(p.mapa.toLocal(gira.Figuras_gira->Item(gira.resposta)->arquivo));
}
