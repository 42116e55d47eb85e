#pragma once
// The loaders of the simple display objects: lines (`linhas`), message buttons
// (`mensagens`), search boxes (`buscas`), rectangles (`retangulos`) and rich texts
// (`textos`). Each reads the screen's rows from its table recordset (one indexed seek on
// the screen code, then a forward walk while `tela` equals the code exactly) and appends
// one descriptor per row to the kind's collection of the current level, numbered by the
// collection's Count + 1, without a key.
#include "loading/ContextoCarga.h"

#include <QString>

// Lines, message buttons, search boxes and rectangles stop at their first failure (a Null
// in a field without a default, a value that is no number or does not fit, a Null
// payload of a message button, a table that is not open): the items of the rows before
// stay, and the failure goes to the caller.
void CarregaLinhas(ContextoCarga& c, const QString& codigo);
void CarregaMensagens(ContextoCarga& c, const QString& codigo);
void CarregaBuscas(ContextoCarga& c, const QString& codigo);
void CarregaRetangulos(ContextoCarga& c, const QString& codigo);

// Rich texts go on past every failure: a row whose place or size fails adds no item; a
// lookup that fails gives an empty file name or text. A typed text (flag `Texto`) takes
// precedence over a file (flag `arquivo`) and gets its text, colour and font after the
// add. Nothing is reported.
void CarregaTextos(ContextoCarga& c, const QString& codigo);
