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

// A pause that lets no event run.
void esperaReal(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
}

// Whether the exercise register holds the object of the shown screen as answered.
mostra::RespostaFeita respostaFeita(EstadoPlayer& p)
{
    return [&p](const QString&, uint8_t tipoobj, int16_t indice) { return existeResposta(p.modelo, tipoobj, indice, 0); };
}

// Remote payloads are copied into the run's private download folder and listed for
// deletion; without that folder nothing is fetched.
QString arquivoWeb(EstadoPlayer& p, const QString& nome, const QString& letra, const QString& tela,
                   const QString& prefixo, int indice)
{
    if (!p.pastaDownloads)
        return QString();
    ContextoDownload download{p.pastaDownloads->path(), p.inicio.vetArqBaixados, p.inicio.nArqBaixados,
                              p.site.limitesDownload};
    // A screen's transfers together get the time one transfer may take.
    p.transferencias.setOrcamento(p.site.limitesDownload.timeout);
    download.transferencias = &p.transferencias;
    return ObtemArquivoWeb(download, nome, letra, tela, prefixo, int32_t(indice));
}

// A disk or network failure while a screen loads or shows: the main window unloads,
// which closes the databases, deletes the downloads and ends the player.
void encerraPlayer(EstadoPlayer& p)
{
    if (p.objJanelaBase)
        p.objJanelaBase->Unload();
}
