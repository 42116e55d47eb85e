#pragma once
// Small services of the run that several wirings share: a pause, whether the shown screen's
// object was answered, remote payloads through the run's downloads and the orderly end.
#include "presentation/AuxiliaresMostra.h"

#include <QString>

struct EstadoPlayer;

// A pause during which the window paints while keys, clicks and its timers wait for its end.
void esperaReal(int ms);

// Whether the exercise register holds the object of the shown screen as answered.
mostra::RespostaFeita respostaFeita(EstadoPlayer& p);

// A remote payload copied into the run's private download folder; empty without that folder.
QString arquivoWeb(EstadoPlayer& p, const QString& nome, const QString& letra, const QString& tela,
                   const QString& prefixo, int indice);

// A disk or network failure while a screen loads or shows: the main window unloads.
void encerraPlayer(EstadoPlayer& p);
