#pragma once
// The check every sound and film file of a lesson passes before a player is given it. A
// media pipeline reads what it is given until it finds a stream: a sparse file of 16 GiB
// named as a sound or a film kept it looking for minutes, a folder, a named pipe or a link
// to a device never gives it one. Such a file is refused at once, and said on the console.
#include "platform/paths/ArquivoAusente.h"

#include <QString>
#include <QUrl>

namespace media {

// Why the lesson's sound or film `arquivo` is not given to a player, as a sentence naming
// it; empty when it may be: a regular file that holds data (paths::whyHollowFile), and, when
// it is large, data that are not all zeros past its header.
QString porQueRecusaMidia(const QString& arquivo);

// Whether `arquivo`, of kind `tipo`, may be given to a player; when not, one console line
// says why (missing: paths::avisaArquivoAusente; otherwise paths::avisaMidiaRecusada).
bool aceitaArquivoMidia(paths::TipoArquivo tipo, const QString& arquivo);

// The sentence that says the player of `fonte` could not play it, its pipeline having said
// `motivo`.
QString motivoDaFalha(const QUrl& fonte, const QString& motivo);

} // namespace media
