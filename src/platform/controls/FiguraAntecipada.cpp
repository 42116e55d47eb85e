#include "platform/controls/FiguraAntecipada.h"

#include <QFileInfo>

namespace controls {

namespace {

QImage decodifica(const QString& arquivo, const QByteArray& formato)
{
    return QImage(arquivo, formato.isEmpty() ? nullptr : formato.constData());
}

} // namespace

FiguraAntecipada& FiguraAntecipada::instancia()
{
    static FiguraAntecipada slot;
    return slot;
}

void FiguraAntecipada::antecipa(const QString& arquivo, const QByteArray& formato)
{
    const QFileInfo info(arquivo);
    m_pedido.reset();
    m_pedido.emplace(Pedido{arquivo, formato, info.lastModified(), info.size(),
                            std::async(std::launch::async, decodifica, arquivo, formato)});
}

QImage FiguraAntecipada::le(const QString& arquivo, const QByteArray& formato)
{
    std::optional<Pedido> pedido;
    pedido.swap(m_pedido);
    if (pedido && pedido->arquivo == arquivo && pedido->formato == formato) {
        const QFileInfo info(arquivo);
        if (info.lastModified() == pedido->modificado && info.size() == pedido->bytes)
            return pedido->figura.get();
    }
    // A guess for another file, or for a file changed since, is dropped; dropping it waits
    // for its decoding to end.
    return decodifica(arquivo, formato);
}

} // namespace controls
