#pragma once
// Loading a screen: carregar_tela turns a screen code into the loaded screen of the
// current nesting level and, when asked, shows it. It is the one entry by which every
// move of the player brings a screen in; the caller clears the shown screen first
// (apagar_Tela), since a load only adds to the collections of the current level.
#include "loading/ContextoCarga.h"

#include <QString>
#include <cstdint>

// The messages of a load's failures.
inline const QString kMsgPathNaoEncontrado = QStringLiteral("Path não encontrado. Drive ou Pasta não disponível !");
inline const QString kMsgErroAcessoArquivo = QStringLiteral("Erro de acesso a arquivo. Saia do sistema e reinicie !");

// Loads the screen `codigo`: the per-screen payload snapshots; the exercise register
// entry; the `tela` row into a new screen record, which opens a child level (any non-zero
// tela_filha) or is copied into the current level's record; the object list of `posicao`
// (code trimmed, rows in `posicao` order) into colPosicaoObj; one loader per distinct
// kind name, in the order of first appearance (a name without a loader calls none,
// `iebrowser` only while a browser is installed); CarregaFuncoes last; the loading-time
// snapshots closed. With `mostrar` non-zero it then selects and loads a child screen's
// window, shows the screen, and lets the ballot take its part.
//
// The load never stops on a failure. Up to the opening of the object list a failure
// closes the start-up backdrop and shows, once per load and kind, "number:description"
// (3021, and any other number; 53, 380 and 481 show nothing; 76 shows the path message);
// a disk or network failure (3043) shows its message and ends the player the orderly way.
// From the object list on, a failure only closes the backdrop. An object list that
// cannot be opened is taken as empty.
void carregar_tela(ContextoCarga& c, const QString& codigo, int16_t mostrar);

// Registers the loaders of labels, texts, rectangles, message buttons, lines and search
// boxes under their kind names.
void registraCarregadoresBasicos(ContextoCarga& c);
