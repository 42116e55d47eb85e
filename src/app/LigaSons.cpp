#include "app/LigaSons.h"
#include "app/ServicosExecucao.h"

#include "app/Inicio.h"
#include "loading/ObjetosTela.h"
#include "platform/controls/FiguraAntecipada.h"
#include "presentation/PreparaJanela.h"
#include "app/LigaFala.h"
#include "app/LigaUrna.h"
#include "accessories/RenderizaTela.h"
#include "loading/carregaImagens.h"
#include "loading/carregaAnimacao.h"
#include "loading/carregaImagensEfeito.h"
#include "loading/carregaGifs.h"
#include "loading/carregaNavegadores.h"
#include "loading/carregaFilmes.h"
#include "loading/carregaFlash.h"
#include "loading/carregaArrastarSoltar.h"
#include "loading/carregaArrastarSoltarImagens.h"
#include "loading/carregaArrastarN.h"
#include "loading/carregaLiga1.h"
#include "loading/carregaGiras.h"
#include "loading/carregaGirasEfeito.h"
#include "loading/carregaTestes.h"
#include "loading/carregaTestesVest.h"
#include "loading/carregaPreenchimentos.h"
#include "loading/carregaDissertativas.h"
#include "animation/AnimacaoNaJanela.h"
#include "hover/MouseSobre.h"
#include "app/LigaExercicios.h"
#include "app/CaixaMensagem.h"
#include "activation/MovimentoFuncao.h"
#include "app/LigaAtivacao.h"
#include "app/LigaFuncoes.h"
#include "app/PastasNota.h"
#include "app/LigaRegistros.h"
#include "app/LigaDesenho.h"
#include "app/LigaEditor.h"
#include "editor/AbreEditor.h"
#include "editor/ContextoEditor.h"
#include "editor/DialogosComuns.h"
#include "evaluation/MontaRegistro.h"
#include "evaluation/NotasRegistro.h"
#include "evaluation/BuscaResposta.h"
#include "loading/ArquivoWeb.h"
#include "loading/apagaTela.h"
#include "navigation/JanelasNavegacao.h"
#include "navigation/Navega.h"
#include "navigation/frmVerTela.h"
#include "loading/carregaTela.h"
#include "presentation/BotaoFilme.h"
#include "presentation/MostraArrastarImagens.h"
#include "presentation/MostraExercicios.h"
#include "presentation/MostraMidia.h"
#include "presentation/MostraObjetos.h"
#include "presentation/PreparaJanela.h"
#include "presentation/MostraTela.h"
#include "presentation/MostraWeb.h"
#include "platform/controls/TextoRico.h"
#include "platform/db/ProjectDatabase.h"
#include "platform/media/Reprodutor.h"
#include "platform/media/SoundService.h"
#include "platform/forms/MemoriaPintura.h"
#include "platform/forms/MousePointer.h"
#include "platform/system/ConfigFolder.h"
#include "platform/system/Desktop.h"
#include "platform/system/Folders.h"
#include "platform/system/Process.h"
#include "platform/system/WindowServices.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Dates.h"
#include "platform/vb/VbError.h"
#include "startup/frmFundo.h"
#include "startup/linhaComando.h"
#include "startup/parametrosProjeto.h"
#include "startup/programasAuto.h"
#include "startup/selecaoProjeto.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDateTime>
#include <QDebug>
#include <QDialog>
#include <QRandomGenerator>
#include <QTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <exception>

// The sound players of a window, made when it first plays a sound: a lesson without sound
// makes none. They go with the window.
namespace {

SonsJanela& sonsDe(EstadoPlayer& p, controle& janela)
{
    auto& sons = p.sons[&janela];
    if (!sons) {
        ServicosSons s;
        controle* j = &janela;
        s.fabrica = media::novaSaidaQt;
        s.espera = esperaReal;
        s.avanca = [j] {
            if (j->servicos().mnuavancar_Click)
                j->servicos().mnuavancar_Click(*j);
        };
        // The screen time that the screen was given, as its showing put it in Timer3.
        s.intervaloTela = [&p] {
            return p.modelo.objTelaAtual ? periodosTimer3(p.modelo.objTelaAtual->tempo_tela).interval : 0;
        };
        sons = std::make_unique<SonsJanela>(janela, p.modelo, std::move(s));
        QObject::connect(&janela, &QObject::destroyed, [&p, j] { p.sons.erase(j); });
    }
    return *sons;
}

} // namespace

// The players of the current window for a sound that starts.
void tocaNaJanela(EstadoPlayer& p, void (SonsJanela::*toca)(const QString&), const QString& arquivo)
{
    if (controle* j = janelaAtual(p.modelo))
        (sonsDe(p, *j).*toca)(arquivo);
}

// A stop where the current window never played anything has nothing to stop.
void paraNaJanela(EstadoPlayer& p, void (SonsJanela::*para)())
{
    if (controle* j = janelaAtual(p.modelo)) {
        const auto it = p.sons.find(j);
        if (it != p.sons.end())
            (it->second.get()->*para)();
    }
}

// The window's part of the screen clearing: its players fall silent.
void ligaSonsJanela(EstadoPlayer& p, controle& janela)
{
    controle* j = &janela;
    janela.servicos().paraSons = [&p, j] {
        const auto it = p.sons.find(j);
        if (it != p.sons.end())
            it->second->SetSilencio();
    };
}
