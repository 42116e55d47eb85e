#include "app/ServicosExecucao.h"

#include "app/Inicio.h"
#include "evaluation/BuscaResposta.h"
#include "loading/ArquivoWeb.h"

#include "platform/forms/PausaViva.h"

// The pauses before a film and around a screen's sounds: the window paints and the window
// system gets its answers meanwhile, while keys, clicks and the window's timers wait for
// the end of the work that paused, as they waited on a thread that slept.
void esperaReal(int ms)
{
    forms::pausaViva(ms);
}

// Whether the exercise register holds the object of the shown screen as answered: an
// exercise registered but not answered yet leaves the object's first click to count.
mostra::RespostaFeita respostaFeita(EstadoPlayer& p)
{
    return [&p](const QString&, uint8_t tipoobj, int16_t indice) { return respostaDada(p.modelo, tipoobj, indice, 0); };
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
