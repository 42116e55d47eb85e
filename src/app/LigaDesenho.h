#pragma once
// The drawing tool in the run: the hooks of the object functions that open it over the
// shown screen (319) and that save the shown screen as a bitmap file (318).
#include <QString>
#include <functional>

struct EstadoPlayer;
namespace forms { class Dialogs; }

// The local copy of a remote media file in the run's download folder (empty when nothing
// came), named from the kind letter, the screen's code, the prefix and the index.
using ArquivoWebDesenho = std::function<QString(const QString& nome, const QString& letra, const QString& tela,
                                                const QString& prefixo, int indice)>;
void preparaDesenho(EstadoPlayer& p, forms::Dialogs& dialogs, ArquivoWebDesenho web);
