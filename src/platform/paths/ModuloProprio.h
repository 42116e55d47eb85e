#pragma once
// The player's own libraries that it loads at their first use rather than links (the web
// browser's pages, the sound and film objects): each is a library built beside the player
// that links Qt's heavy modules, exports one C function and is found by its path.
#include <QString>
#include <QtGlobal>

namespace paths {

// Where the library `arquivo` ("libtrovoweb.so") is, without loading it: the file named by
// the environment variable `variavel` when that is set (the only place looked at then),
// else lib/<arquivo> beside the program's folder (the installed layout), else `construida`
// (the build tree's copy; may be empty). "" when none is there.
QString localizaModulo(const QString& arquivo, const char* variavel, const QString& construida);

// Loads the library `caminho` (never unloaded: what it makes lives to the end of the
// process) and finds its function `funcao`; null, with the reason in `erro`, when the file
// is missing, cannot be loaded or lacks the function.
QFunctionPointer abreModulo(const QString& caminho, const char* funcao, QString* erro);

} // namespace paths
