#include "platform/controls/FiguraAntecipada.h"
#include "platform/fios/FioTrabalho.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/paths/SafeRead.h"

#include <QFileInfo>

namespace controls {

namespace {

QImage decodifica(const QString& arquivo, const QByteArray& formato)
{
    return paths::readImage(arquivo, formato.isEmpty() ? nullptr : formato.constData());
}

// A file's size as the console says it: in bytes below a megabyte, else in megabytes
// rounded up.
QString tamanhoDoArquivo(qint64 bytes)
{
    if (bytes < (1 << 20))
        return QStringLiteral("%1 bytes").arg(bytes);
    return QStringLiteral("%1 MB").arg((bytes + (1 << 20) - 1) >> 20);
}

} // namespace

FiguraAntecipada& FiguraAntecipada::instancia()
{
    static FiguraAntecipada slot;
    return slot;
}

FiguraAntecipada::Carimbo FiguraAntecipada::carimbo(const QString& arquivo, const QByteArray& formato)
{
    const QFileInfo info(arquivo);
    return {arquivo, formato, info.lastModified(), info.size()};
}

void FiguraAntecipada::antecipa(const QString& arquivo, const QByteArray& formato)
{
    m_pedido.reset();
    m_pedido.emplace(Pedido{carimbo(arquivo, formato),
                            fios::FioTrabalho::instancia().executa([arquivo, formato] { return decodifica(arquivo, formato); })});
}

QImage FiguraAntecipada::le(const QString& arquivo, const QByteArray& formato)
{
    const Carimbo agora = carimbo(arquivo, formato);
    // A guess for another file, or for a file changed since, is dropped: the worker ends its
    // decoding and nobody waits for it.
    std::optional<Pedido> pedido;
    pedido.swap(m_pedido);
    QImage figura;
    if (pedido && pedido->carimbo == agora)
        figura = pedido->figura.get();
    else if (m_lida && m_lida->carimbo == agora)
        figura = m_lida->figura;
    else
        figura = decodifica(arquivo, formato);
    if (figura.isNull()) {
        m_lida.reset();
        if (!arquivo.isEmpty() && !QFileInfo::exists(arquivo))
            paths::avisaArquivoAusente(paths::TipoArquivo::Figura, arquivo);
        else if (!arquivo.isEmpty())
            // Cut short, damaged, or declaring more than a picture may hold: named with its
            // size, as every picture refused is.
            paths::avisaFiguraRecusada(arquivo, QStringLiteral("o arquivo tem %1 e não pôde ser lido como figura, ou "
                                                                "passa do que uma figura pode ter")
                                                    .arg(tamanhoDoArquivo(QFileInfo(arquivo).size())));
    } else {
        m_lida = Lida{agora, figura};
    }
    return figura;
}

} // namespace controls
