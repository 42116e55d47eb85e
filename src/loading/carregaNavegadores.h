#pragma once
// The loader of web browser boxes: every row of table `iexplorer` of a screen becomes one
// LTiexplorer of the current level's colIEbrowsers, numbered by the collection's Count + 1
// in the order of the table's index (its own `indice` is not read), with the address it
// opens and its navigation-button and address-edit switches.
#include "loading/ContextoCarga.h"

#include <QString>

// The address a box opens: " " for a Null one; a stored text holding ":" or beginning with
// "HTTP" or "FTP" (any letter case) as it is; any other taken in the player's folder (an
// empty one giving the folder itself).
QString EnderecoNavegador(const paths::PathMapper& mapa, const vb::Value& endereco);

// Reads the browser boxes of screen `codigo`. A failing step (a Null `esquerdo`, `topo`,
// `largura`, `altura`, `botaonavega` or `editaurl`, a value that does not fit, a missing
// column) ends the loader: the boxes of the rows before stay, the failure goes to the
// caller.
void CarregaIEBrowsers(ContextoCarga& c, const QString& codigo);

// Whether any screen of the project's database holds a browser box (a row of `iexplorer`):
// a lesson reaches, by its links, any screen the database holds.
bool ProjetoTemNavegador(db::Database& bd);

// Registers CarregaIEBrowsers for the kind name "iebrowser" (the screen loader calls it
// only when a web browser is installed).
void registraCarregadorNavegadores(ContextoCarga& c);
