#include "platform/media/ArquivoMidia.h"
#include "platform/paths/SafeRead.h"

#include <QFileInfo>
#include <unistd.h>

namespace media {

QString porQueRecusaMidia(const QString& arquivo)
{
    QString motivo;
    const int fd = paths::openRegularFile(arquivo, &motivo);
    if (fd < 0)
        return motivo;
    motivo = paths::whyHollowFile(arquivo, fd);
    ::close(fd);
    return motivo;
}

bool aceitaArquivoMidia(paths::TipoArquivo tipo, const QString& arquivo)
{
    // A name leading nowhere, a dangling link among them, is said as a missing file.
    if (!QFileInfo::exists(arquivo)) {
        paths::avisaArquivoAusente(tipo, arquivo);
        return false;
    }
    const QString motivo = porQueRecusaMidia(arquivo);
    if (motivo.isEmpty())
        return true;
    paths::avisaMidiaRecusada(tipo, motivo);
    return false;
}

QString motivoDaFalha(const QUrl& fonte, const QString& motivo)
{
    // Both filled in one pass, so that no "%" in either is taken for a place to fill.
    return QStringLiteral("o seu reprodutor não pôde tocar o arquivo %1 (%2).")
        .arg(fonte.toDisplayString(QUrl::PreferLocalFile), motivo);
}

} // namespace media
