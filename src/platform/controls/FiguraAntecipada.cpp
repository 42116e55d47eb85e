#include "platform/controls/FiguraAntecipada.h"
#include "platform/fios/FioTrabalho.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/controls/PngReduzida.h"
#include "platform/controls/PngReduzido.h"
#include "platform/paths/SafeRead.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

namespace controls {

namespace {

// The rows a background's reader goes through at most: as many as a photo's PNG read
// smaller in a picture box.
constexpr qint64 kPixelsLidosFundo = 64LL * 1024 * 1024;

// The part a display of `tela` pixels can show of a background whose PNG is larger than a
// picture may be decoded whole (a plain 8,000 x 6,000 background exported by a drawing
// program, a few kilobytes; a camera's photo of 24 million pixels saved as PNG), from its
// top-left corner where the screen's body draws it, read row by row and no further than
// the display shows; null for any other file, or one cut short.
QImage parteDoFundo(const QString& arquivo, const QSize& tela)
{
    QFile dados(arquivo);
    QImageReader leitor;
    if (!paths::openForReading(dados) || !paths::readFrom(leitor, dados, arquivo))
        return QImage();
    const QSize tamanho = leitor.size();
    if (leitor.format() != "png" || !tamanho.isValid()
        || qint64(tamanho.width()) * tamanho.height() <= paths::kPixelsMaximos
        || !(pngDePaletaOuCinza(dados) || pngDeFoto(dados))
        || paths::orientationOf(leitor) != QImageIOHandler::TransformationNone || paths::pngCutShort(leitor))
        return QImage();
    const QSize parte = tamanho.boundedTo(tela);
    if (qint64(tamanho.width()) * parte.height() > kPixelsLidosFundo || !dados.seek(0))
        return QImage();
    return lePngReduzida(dados, QRect(QPoint(0, 0), parte), parte);
}

FiguraAntecipada::Decodificada decodifica(const QString& arquivo, const QByteArray& formato, const QSize& tela)
{
    FiguraAntecipada::Decodificada d;
    d.figura = paths::readImage(arquivo, formato.isEmpty() ? nullptr : formato.constData(), nullptr, &d.motivo);
    if (d.figura.isNull() && formato.isEmpty())
        d.figura = parteDoFundo(arquivo, tela);
    return d;
}

// The most of a background a display shows (its own size, a window being no larger).
QSize telaDoFundo()
{
    const QScreen* tela = QGuiApplication::primaryScreen();
    return tela ? tela->size() : QSize(4096, 4096);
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
    const QSize tela = telaDoFundo();
    m_pedido.emplace(Pedido{carimbo(arquivo, formato), fios::FioTrabalho::instancia().executa(
                                                          [arquivo, formato, tela] { return decodifica(arquivo, formato, tela); })});
}

QImage FiguraAntecipada::le(const QString& arquivo, const QByteArray& formato)
{
    const Carimbo agora = carimbo(arquivo, formato);
    // A guess for another file, or for a file changed since, is dropped: the worker ends its
    // decoding and nobody waits for it.
    std::optional<Pedido> pedido;
    pedido.swap(m_pedido);
    Decodificada lida;
    if (pedido && pedido->carimbo == agora)
        lida = pedido->figura.get();
    else if (m_lida && m_lida->carimbo == agora)
        lida.figura = m_lida->figura;
    else
        lida = decodifica(arquivo, formato, telaDoFundo());
    if (lida.figura.isNull()) {
        m_lida.reset();
        if (!arquivo.isEmpty() && !QFileInfo::exists(arquivo))
            paths::avisaArquivoAusente(paths::TipoArquivo::Figura, arquivo);
        else if (!arquivo.isEmpty())
            // Cut short, damaged, lying, too large: named with what happened, in the words
            // of every other reader of a lesson's picture.
            paths::avisaFiguraRecusada(arquivo, lida.motivo);
    } else {
        m_lida = Lida{agora, lida.figura};
    }
    return lida.figura;
}

} // namespace controls
