#include "platform/media/ArquivoMidia.h"
#include "platform/paths/SafeRead.h"

#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace media {

namespace {

// Whether the large file open on `fd` reads as zeros wherever it is looked at: a few short
// stretches spread over it past its first megabyte (a header, however true, is there). A
// sound or a film is compressed data, never a run of zeros, and a recording's silence has
// the noise of its microphone; a demuxer given a header over gigabytes of zeros goes
// through them all. Files under a few megabytes are left to the pipeline, which goes over
// them at once.
bool soZeros(int fd, qint64 bytes)
{
    constexpr qint64 kBytesJulgados = 16 << 20;
    constexpr qint64 kInicio = 1 << 20;
    constexpr int kTrechos = 8;
    constexpr int kBytesTrecho = 4096;
    if (bytes < kBytesJulgados)
        return false;
    char trecho[kBytesTrecho];
    for (int i = 0; i < kTrechos; ++i) {
        const qint64 onde = kInicio + (bytes - kInicio - kBytesTrecho) / (kTrechos - 1) * i;
        const ssize_t lidos = ::pread(fd, trecho, sizeof trecho, off_t(onde));
        if (lidos <= 0)
            return false;
        for (ssize_t j = 0; j < lidos; ++j)
            if (trecho[j] != 0)
                return false;
    }
    return true;
}

} // namespace

QString porQueRecusaMidia(const QString& arquivo)
{
    QString motivo;
    const int fd = paths::openRegularFile(arquivo, &motivo);
    if (fd < 0)
        return motivo;
    motivo = paths::whyHollowFile(arquivo, fd);
    struct stat st {};
    if (motivo.isEmpty() && ::fstat(fd, &st) == 0) {
        const qint64 bytes = st.st_size;
        if (soZeros(fd, bytes))
            motivo = QStringLiteral("O arquivo %1 tem %2 MB, mas depois do seu começo só há zeros, sem som nem imagem.")
                         .arg(arquivo)
                         .arg((bytes + (1 << 20) - 1) >> 20);
    }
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
