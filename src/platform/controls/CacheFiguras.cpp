#include "platform/controls/CacheFiguras.h"
#include "platform/controls/PngEntrelacado.h"
#include "platform/controls/PngReduzida.h"
#include "platform/controls/PngReduzido.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/paths/SafeRead.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

qint64 pixels(const QSize& s) { return s.isValid() ? qint64(s.width()) * s.height() : 0; }

// `s` shrunk, keeping its proportions, to at most `limite` pixels.
QSize reduzPara(const QSize& s, qint64 limite)
{
    if (pixels(s) <= limite)
        return s;
    const double f = std::sqrt(double(limite) / double(pixels(s)));
    return QSize(std::max(1, int(s.width() * f)), std::max(1, int(s.height() * f)));
}

// The part of a picture of size `original` that a control of `tamanho` can show.
QSize parteVisivel(const QSize& original, const QSize& tamanho)
{
    if (tamanho.isEmpty())
        return original;
    return QSize(std::min(original.width(), tamanho.width()), std::min(original.height(), tamanho.height()));
}

// The fraction (1, 2, 4 or 8) of its size a JPEG of `original` is decoded at by its
// decoder's own scaling to be shown at `alvo` (both as the file holds them, or both upright):
// the smallest of these pictures not smaller than `alvo`, which is then scaled down smoothly.
// Qt's reader, asked for `alvo` itself, has its decoder work at three, five, six or seven
// eighths of the size, which drops detail: a detailed photo came out jagged.
int divisorJpeg(const QSize& original, const QSize& alvo)
{
    int divisor = 1;
    while (divisor < 8 && original.width() / (2 * divisor) >= alvo.width()
           && original.height() / (2 * divisor) >= alvo.height())
        divisor *= 2;
    return divisor;
}

// The pixels the reader of `formato` goes through to decode a picture of `original`, a JPEG
// at 1 / `divisor` of its size (`recorte`: only a part of it is asked for, which every
// reader goes through whole first).
qint64 pixelsLidos(const QByteArray& formato, const QSize& original, int divisor, bool recorte)
{
    if (recorte || formato != "jpeg")
        return pixels(original);
    return pixels(QSize((original.width() + divisor - 1) / divisor, (original.height() + divisor - 1) / divisor));
}

// f(i) for every i below `n`, on the pool's threads, waited for: the waiting thread (the
// window's) does none of the decoding, so that what it does itself stays its widgets' work.
template <class R, class F>
std::vector<R> nosFios(size_t n, F f)
{
    std::vector<R> r(n);
    QSemaphore feitos;
    for (size_t i = 0; i < n; ++i)
        QThreadPool::globalInstance()->start([&r, &f, &feitos, i] {
            r[i] = f(i);
            feitos.release();
        });
    feitos.acquire(int(n));
    return r;
}

// The text key that carries the file's picture size on a picture decoded smaller.
const QString kChaveOriginal = QStringLiteral("original");

// Within `pedido` in `original`'s proportions, never larger than `original`.
QSize proporcional(const QSize& original, const QSize& pedido)
{
    if (pedido.isEmpty() || (original.width() <= pedido.width() && original.height() <= pedido.height()))
        return original;
    return original.scaled(pedido, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// Why a PNG whose data end before the `original` pixels it declares is refused.
QString curtoDemais(const QSize& original)
{
    return QStringLiteral("o arquivo é curto demais ou cortado para os %1 × %2 pontos que declara")
        .arg(original.width())
        .arg(original.height());
}

} // namespace

QSize tamanhoOriginal(const QImage& figura)
{
    const QStringList lados = figura.text(kChaveOriginal).split(QLatin1Char('x'));
    if (lados.size() == 2) {
        const QSize s(lados[0].toInt(), lados[1].toInt());
        if (!s.isEmpty())
            return s;
    }
    return figura.size();
}

CacheFiguras& CacheFiguras::instancia()
{
    static CacheFiguras cache;
    return cache;
}

void CacheFiguras::soltaSemUso()
{
    m_entradas.remove_if([](const Entrada& e) { return e.decodificada.figura.isDetached(); });
}

qint64 CacheFiguras::pixelsEmUso()
{
    soltaSemUso();
    qint64 total = 0;
    for (const Entrada& e : m_entradas)
        total += pixels(e.decodificada.figura.size());
    return total;
}

qint64 CacheFiguras::bytesEmUso()
{
    soltaSemUso();
    qint64 total = 0;
    for (const Entrada& e : m_entradas)
        total += e.decodificada.figura.sizeInBytes();
    return total;
}

QSize CacheFiguras::tamanhoDecodificado(const QSize& original, const QSize& pedido, qint64 disponivel) const
{
    const qint64 limite = std::min(m_limites.pixelsPorFigura, std::max(disponivel, m_limites.pisoPixels));
    return reduzPara(parteVisivel(original, pedido), limite);
}

const CacheFiguras::Entrada* CacheFiguras::guardada(const QString& caminho, const QFileInfo& info, const QSize& pedido,
                                                   Encaixe encaixe) const
{
    for (const Entrada& e : m_entradas)
        if (e.arquivo == caminho && e.modificado == info.lastModified() && e.bytesArquivo == info.size()
            && e.pedido == pedido && e.encaixe == encaixe)
            return &e;
    return nullptr;
}

qint64 CacheFiguras::disponivel()
{
    soltaSemUso();
    qint64 emUso = 0;
    for (const Entrada& e : m_entradas)
        emUso += pixels(e.decodificada.figura.size());
    return m_limites.orcamentoPixels - emUso;
}

void CacheFiguras::guarda(const QString& caminho, const QFileInfo& info, const QSize& pedido, Encaixe encaixe,
                          const Decodificacao& feita)
{
    if (!feita.motivo.isEmpty()) {
        paths::avisaFiguraRecusada(caminho, feita.motivo);
        return;
    }
    if (feita.d.figura.isNull())
        return;
    if (feita.comDefeito)
        paths::avisaFiguraComDefeito(caminho);
    ++m_decodificacoes;
    m_entradas.push_back(Entrada{caminho, info.lastModified(), info.size(), pedido, encaixe, feita.d});
}

FiguraDecodificada CacheFiguras::figura(const QString& arquivo, const QSize& tamanho, Encaixe encaixe, QString* erro)
{
    const QFileInfo info(arquivo);
    if (erro) {
        // Told to the user: why the name leads to no file that can be opened, in the words
        // of every place a user's file is opened.
        QFile aberto(arquivo);
        if (!paths::openForReading(aberto, erro))
            return {};
    }
    if (arquivo.isEmpty() || !info.isFile()) {
        if (!arquivo.isEmpty() && !info.exists())
            paths::avisaArquivoAusente(paths::TipoArquivo::Figura, arquivo);
        else if (!arquivo.isEmpty())
            paths::avisaFiguraRecusada(info.absoluteFilePath(), paths::whyNotRegularFile(arquivo));
        return {};
    }
    const QString caminho = info.absoluteFilePath();
    const QSize pedido = tamanho.isEmpty() ? QSize() : tamanho;
    if (const Entrada* e = guardada(caminho, info, pedido, encaixe))
        return e->decodificada;
    const Decodificacao feita = decodifica(caminho, pedido, encaixe, disponivel());
    if (erro && (!feita.motivo.isEmpty() || feita.d.figura.isNull())) {
        *erro = feita.erroLeitor ? paths::whyNotReadImage(*feita.erroLeitor, arquivo)
            : feita.motivo.isEmpty() ? paths::whyNotReadImage(QImageReader::UnknownError, arquivo)
                                     : paths::whyPictureRefused(arquivo, feita.motivo);
        return {};
    }
    guarda(caminho, info, pedido, encaixe, feita);
    return feita.motivo.isEmpty() ? feita.d : FiguraDecodificada{};
}

std::vector<FiguraDecodificada> CacheFiguras::figuras(const QStringList& arquivos, const QSize& tamanho,
                                                      Encaixe encaixe)
{
    std::vector<Pedido> pedidos;
    pedidos.reserve(size_t(arquivos.size()));
    for (const QString& arquivo : arquivos)
        pedidos.push_back(Pedido{arquivo, tamanho, encaixe});
    return figuras(pedidos);
}

std::vector<FiguraDecodificada> CacheFiguras::figuras(const std::vector<Pedido>& pedidos)
{
    return figuras(pedidos, m_limites.lidosPorTela, nullptr);
}

std::vector<FiguraDecodificada> CacheFiguras::figuras(const std::vector<Pedido>& pedidos, qint64 podeLer,
                                                      qint64* lidosAgora)
{
    if (lidosAgora)
        *lidosAgora = 0;
    // A request as the cache keeps it: the file's full name and the size asked.
    const auto chave = [](const Pedido& p) {
        return Pedido{QFileInfo(p.arquivo).absoluteFilePath(), p.tamanho.isEmpty() ? QSize() : p.tamanho, p.encaixe};
    };
    const auto mesmo = [](const Pedido& a, const Pedido& b) {
        return a.arquivo == b.arquivo && a.tamanho == b.tamanho && a.encaixe == b.encaixe;
    };
    // The pictures no control holds any longer are let go first: one let go between the
    // look for what is missing and the answer would be decoded again, alone.
    soltaSemUso();
    // The pictures not held yet, each once however many controls show it.
    std::vector<Pedido> faltam;
    for (const Pedido& p : pedidos) {
        const QFileInfo info(p.arquivo);
        if (p.arquivo.isEmpty() || !info.isFile())
            continue;
        const Pedido k = chave(p);
        if (!guardada(k.arquivo, info, k.tamanho, k.encaixe)
            && std::none_of(faltam.begin(), faltam.end(), [&](const Pedido& f) { return mesmo(f, k); }))
            faltam.push_back(k);
    }
    if (!faltam.empty()) {
        // Each one decoded gets an equal part of what the budget has left, so that together
        // they stay within it as one after another would.
        const qint64 parte = disponivel() / qint64(faltam.size());
        // What the screen's pictures may read is given in the screen's order, from their
        // headers, before any is decoded: the same pictures are shown at every visit, not
        // those whose decoding happened to start first.
        const std::vector<qint64> lidos = nosFios<qint64>(faltam.size(), [&](size_t i) {
            const Pedido& p = faltam[i];
            qint64 l = -1;
            decodifica(p.arquivo, p.tamanho, p.encaixe, parte, nullptr, &l);
            return l;
        });
        std::vector<bool> cabe(faltam.size(), true);
        qint64 resta = std::max<qint64>(0, podeLer);
        for (size_t i = 0; i < faltam.size(); ++i) {
            const qint64 l = lidos[i];
            if (l < 0)
                continue;
            cabe[i] = l <= resta;
            if (cabe[i])
                resta -= l;
        }
        if (lidosAgora)
            *lidosAgora = std::max<qint64>(0, podeLer) - resta;
        // A picture past the bound meets a screen with nothing left to read, and is refused.
        std::atomic<qint64> nadaResta{0};
        const std::vector<Decodificacao> feitas = nosFios<Decodificacao>(faltam.size(), [&](size_t i) {
            const Pedido& p = faltam[i];
            return decodifica(p.arquivo, p.tamanho, p.encaixe, parte, cabe[i] ? nullptr : &nadaResta);
        });
        for (size_t i = 0; i < faltam.size(); ++i)
            guarda(faltam[i].arquivo, QFileInfo(faltam[i].arquivo), faltam[i].tamanho, faltam[i].encaixe, feitas[i]);
    }
    std::vector<FiguraDecodificada> r;
    r.reserve(pedidos.size());
    for (const Pedido& p : pedidos) {
        const QFileInfo info(p.arquivo);
        const Pedido k = chave(p);
        const Entrada* e = info.isFile() ? guardada(k.arquivo, info, k.tamanho, k.encaixe) : nullptr;
        const bool decodificada =
            std::any_of(faltam.begin(), faltam.end(), [&](const Pedido& f) { return mesmo(f, k); });
        // A file decoded above and refused was named then: it is not read again.
        if (e || (info.isFile() && decodificada))
            r.push_back(e ? e->decodificada : FiguraDecodificada{});
        else
            r.push_back(figura(p.arquivo, p.tamanho, p.encaixe));
    }
    return r;
}

CacheFiguras::Decodificacao CacheFiguras::decodifica(const QString& caminho, const QSize& pedido, Encaixe encaixe,
                                                     qint64 disponivel, std::atomic<qint64>* restaDaTela,
                                                     qint64* soLidos) const
{
    QFile dados(caminho);
    if (!paths::openForReading(dados))
        return {};
    QImageReader leitor;
    if (QString motivo; !paths::readFrom(leitor, dados, caminho, {}, &motivo))
        return Decodificacao{{}, motivo, false, {}};
    return decodificaDe(leitor, pedido, encaixe, disponivel, restaDaTela, soLidos);
}

FiguraDecodificada CacheFiguras::decodificaBytes(const QByteArray& bytes, const QByteArray& formato,
                                                 const QSize& tamanho, std::atomic<qint64>& restaLer,
                                                 QString* motivo) const
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer, formato);
    leitor.setAutoTransform(true);
    const Decodificacao feita =
        decodificaDe(leitor, tamanho, Encaixe::Proporcional, m_limites.pixelsPorFigura, &restaLer, nullptr);
    if (motivo)
        *motivo = feita.erroLeitor ? QString() : feita.motivo;
    if (!feita.motivo.isEmpty())
        return {};
    if (!feita.d.figura.isNull())
        ++m_decodificacoesDeTextos;
    return feita.d;
}

CacheFiguras::Decodificacao CacheFiguras::decodificaDe(QImageReader& leitor, const QSize& pedido, Encaixe encaixe,
                                                       qint64 disponivel, std::atomic<qint64>* restaDaTela,
                                                       qint64* soLidos) const
{
    const auto recusa = [](const QString& motivo) { return Decodificacao{{}, motivo, false, {}}; };
    FiguraDecodificada d;
    // The size a photo saved as PNG is averaged down to by lePngReduzido; empty otherwise.
    QSize pngReduzidoA;
    // The size, as its file holds it, an interlaced PNG shown smaller is averaged down to by
    // lePngEntrelacado; empty otherwise.
    QSize entrelacadoA;
    // The size, upright, a JPEG decoded at a fraction of its size is scaled down to; empty
    // otherwise.
    QSize jpegAlvo;
    // The fraction of its size a whole JPEG is decoded at (divisorJpeg, or less where the
    // bound of pixels read asks).
    int divisorDoJpeg = 1;
    // Whether that reading goes through more than Qt's reader may: a file it cannot read
    // to its end is then refused, not read whole.
    bool soLinhaALinha = false;
    // The picture as shown: a photo whose camera noted how it was held is shown upright, as
    // the desktop's viewers show it, though its file holds it on its side.
    const QImageIOHandler::Transformations giro = paths::orientationOf(leitor);
    const bool deitada = giro.testFlag(QImageIOHandler::TransformationRotate90);
    d.original = deitada ? leitor.size().transposed() : leitor.size();
    // The part a control shows at its own size of a turned picture lies elsewhere in its
    // file: it is read whole and cut afterwards, as a picture whose size is known only then.
    // A PNG of a palette or of grey (a clip-art, a background of one colour) is read smaller
    // by our own reader, row by row, its colours expanded as each row is read: Qt's reader,
    // asked for a smaller picture, gives it back dithered into a palette of its own, and
    // read whole a background of 8,000 x 6,000 pixels takes 192 MB. Turned by its file, it
    // is read so when it is shown whole, and turned once smaller; the part of it a control
    // shows at its own size is read whole and cut afterwards, its palette expanded then.
    const bool simples = leitor.format() == "png" && d.original.isValid() && leitor.device()
        && pngDePaletaOuCinza(*leitor.device());
    const QImage::Format forma = leitor.imageFormat();
    const bool paleta = leitor.format() == "png"
        && (forma == QImage::Format_Indexed8 || forma == QImage::Format_Mono || forma == QImage::Format_MonoLSB);
    const bool parteDeGirada = encaixe == Encaixe::Natural && giro != QImageIOHandler::TransformationNone
        && parteVisivel(d.original, pedido) != d.original;
    const bool pngSimplesLinhaALinha = simples && !parteDeGirada;
    const bool cortaDepois = !d.original.isValid() || (paleta && !pngSimplesLinhaALinha) || parteDeGirada;
        if (d.original.isValid()) {
        if (paths::pictureWithoutItsData(leitor)) {
            return recusa(paths::whyWithoutItsData(d.original));
        }
        // Stretched: the whole picture at no more than the control's size. At its own
        // size: the part inside the control, as it is. In its proportions: the whole
        // picture within the control's size.
        const QSize visivel = parteVisivel(d.original, pedido);
        QSize alvo = tamanhoDecodificado(
            d.original, encaixe == Encaixe::Proporcional ? proporcional(d.original, pedido) : pedido, disponivel);
        const QSize decodificado = encaixe == Encaixe::Natural && !cortaDepois ? visivel : d.original;
        const bool recorte = decodificado != d.original || cortaDepois;
        // A whole JPEG is decoded at the fraction of its size just above the size shown (at
        // most four times the pixels shown); one too large to be read so is read at the
        // largest fraction the bound allows, rather than not at all.
        if (leitor.format() == "jpeg" && !recorte && !alvo.isEmpty()) {
            divisorDoJpeg = divisorJpeg(d.original, alvo);
            while (divisorDoJpeg < 8
                   && pixelsLidos(leitor.format(), d.original, divisorDoJpeg, recorte) > m_limites.lidosPorFigura) {
                divisorDoJpeg *= 2;
                alvo = alvo.boundedTo(QSize(d.original.width() / divisorDoJpeg, d.original.height() / divisorDoJpeg));
            }
        }
        const qint64 lidos = pixelsLidos(leitor.format(), d.original, divisorDoJpeg, recorte);
        // A PNG read smaller is scaled by its reader row by row, holding a few rows: a
        // phone's photo of 48 or 50 million pixels saved as PNG is read so, when its file
        // holds a photo's bytes to its end.
        const bool leReduzida = pngSimplesLinhaALinha && (decodificado != d.original || alvo != d.original);
        const bool pngLinhaALinha = leReduzida
            || (leitor.format() == "png" && !cortaDepois && decodificado == d.original && alvo != d.original);
        const qint64 limiteLidos = pngLinhaALinha ? m_limites.lidosPorFotoPng : m_limites.lidosPorFigura;
        // An RGB or RGBA PNG (8 or 16 bits a sample) read row by row by our own reader, which
        // inflates no more rows than the picture declares: what it goes through is bounded
        // so, whatever the file's size (a background of one colour takes a few kilobytes).
        const bool fotoLinhaALinha = pngLinhaALinha && !leReduzida && giro == QImageIOHandler::TransformationNone
            && leitor.device() && pngDeFoto(*leitor.device());
        // Read whole by Qt's reader, a photo's PNG holds a byte for a few pixels; read row by
        // row, only its end is asked for.
        if (lidos > m_limites.lidosPorFigura && lidos <= limiteLidos
            && (leReduzida || fotoLinhaALinha ? paths::pngCutShort(leitor) : paths::pngShortOfItsPhoto(leitor))) {
            return recusa(curtoDemais(d.original));
        }
        soLinhaALinha = fotoLinhaALinha && lidos > m_limites.lidosPorFigura;
        // What a reader went through for a picture decoded before is paid: only the reading
        // about to be done is bounded (seven photos of 12 million pixels make a memory game).
        if (lidos > limiteLidos) {
            return recusa(paths::whyTooManyPixels(d.original));
        }
        if (soLidos) {
            *soLidos = lidos;
            return {};
        }
        if (restaDaTela && restaDaTela->fetch_sub(lidos) < lidos) {
            restaDaTela->fetch_add(lidos);
            return recusa(QStringLiteral("ler os seus %1 × %2 pontos passaria do que as figuras de uma tela "
                                         "podem ler")
                              .arg(d.original.width())
                              .arg(d.original.height()));
        }
        if (encaixe == Encaixe::Proporcional) {
            // A picture a text names is decoded within 16 million pixels where its reader
            // skips the work (a camera's JPEG at a half, a quarter or an eighth of its
            // size); any other within the bounds above, as in a picture box (a phone's photo
            // of 48 million pixels saved as PNG is averaged down row by row).
            if (const QSize dentro = paths::sizeWithinPixelBound(d.original, leitor.format()); dentro.isValid())
                alvo = alvo.boundedTo(dentro);
        }
        if (leReduzida) {
            QIODevice& arquivo = *leitor.device();
            // Read as its file holds it, then turned (a turned one is read whole).
            const QRect guardada(QPoint(0, 0), deitada ? decodificado.transposed() : decodificado);
            const QSize alvoGuardado = deitada ? alvo.transposed() : alvo;
            d.figura = arquivo.seek(0) ? paths::turned(lePngReduzida(arquivo, guardada, alvoGuardado), giro) : QImage();
            if (d.figura.isNull())
                return recusa(QStringLiteral("o arquivo está cortado ou danificado para os %1 × %2 pontos que declara")
                                  .arg(d.original.width())
                                  .arg(d.original.height()));
            d.figura.setText(kChaveOriginal,
                             QStringLiteral("%1x%2").arg(d.original.width()).arg(d.original.height()));
            return Decodificacao{d, {}, false, {}};
        }
        if (!cortaDepois && decodificado != d.original)
            leitor.setClipRect(QRect(QPoint(0, 0), decodificado));
        // The reader scales the picture as its file holds it, then turns it. A whole JPEG is
        // decoded at its decoder's fraction just above the size shown, and scaled smoothly
        // below.
        if (!cortaDepois && alvo != decodificado) {
            const QSize alvoGuardado = deitada ? alvo.transposed() : alvo;
            if (leitor.format() == "jpeg" && !recorte) {
                jpegAlvo = alvo;
                const QSize guardado = leitor.size();
                // Asked for its size divided and rounded down, the reader has the decoder work
                // at that fraction and no larger one (a side the fraction does not divide,
                // which the decoder rounds up, it brings back by a pixel, smoothly).
                if (const int divisor = std::max(divisorDoJpeg, divisorJpeg(guardado, alvoGuardado)); divisor > 1)
                    leitor.setScaledSize(QSize(guardado.width() / divisor, guardado.height() / divisor));
            } else {
                leitor.setScaledSize(alvoGuardado);
            }
        }
        // A file cut short is read once, by Qt's reader, with its complaint: the row reader
        // would go through its rows only to give nothing, and Qt's then again.
        // An interlaced one is averaged into the sums of no more pixels than its own reader's.
        if (pngLinhaALinha && giro == QImageIOHandler::TransformationNone && !paths::pngCutShort(leitor))
            pngReduzidoA = pngEntrelacado(*leitor.device()) ? reduzPara(alvo, kPixelsEntrelacadoReduzido) : alvo;
        if (pngLinhaALinha)
            entrelacadoA = deitada ? alvo.transposed() : alvo;
    }
    const quint64 queixasAntes = paths::decoderComplaints();
    // A photo saved as PNG is inflated on this thread and averaged on another; a file that
    // reader does not take, or cannot read to its end, is read by Qt's as any other.
    // Our own readers read the file from its start; when they give nothing, Qt's reader, should
    // it read the file after all, goes on from where it stood.
    const auto doInicio = [&leitor](auto&& le) {
        QIODevice& arquivo = *leitor.device();
        const qint64 lugar = arquivo.pos();
        QImage lida = arquivo.seek(0) ? le(arquivo) : QImage();
        if (lida.isNull())
            arquivo.seek(lugar);
        return lida;
    };
    if (!pngReduzidoA.isEmpty()) {
        d.figura = doInicio([&](QIODevice& arquivo) { return lePngReduzido(arquivo, pngReduzidoA); });
        if (d.figura.isNull() && soLinhaALinha)
            return recusa(curtoDemais(d.original));
    }
    // An interlaced one the row reader does not take (turned by its file, of grey or of a
    // palette) is averaged pass by pass into the smaller picture's sums by libpng, then turned
    // as its file notes: read whole, a phone's photo of 48 million pixels passes what Qt's
    // reader may hold.
    if (d.figura.isNull() && !entrelacadoA.isEmpty() && pngEntrelacado(*leitor.device()))
        d.figura = doInicio([&](QIODevice& arquivo) {
            return paths::turned(lePngEntrelacado(arquivo, reduzPara(entrelacadoA, kPixelsEntrelacadoReduzido)), giro);
        });
    if (d.figura.isNull())
        d.figura = paths::readUpright(leitor);
    if (!jpegAlvo.isEmpty() && !d.figura.isNull() && d.figura.size() != jpegAlvo)
        d.figura = d.figura.scaled(jpegAlvo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const bool comDefeito = paths::decoderComplaints() != queixasAntes;
    if (d.figura.isNull()) {
        // A damaged or cut file: its reader's own complaint names nothing.
        Decodificacao ilegivel = recusa(paths::motivoFiguraIlegivel(leitor.errorString()));
        ilegivel.erroLeitor = leitor.error();
        return ilegivel;
    }
    if (cortaDepois) {
        // Cut down afterwards: a format that cannot tell its size before decoding, and the
        // pictures above.
        if (!d.original.isValid())
            d.original = d.figura.size();
        const QSize alvo = tamanhoDecodificado(
            d.original, encaixe == Encaixe::Proporcional ? proporcional(d.original, pedido) : pedido, disponivel);
        if (encaixe == Encaixe::Natural && parteVisivel(d.original, pedido) != d.original)
            d.figura = d.figura.copy(QRect(QPoint(0, 0), parteVisivel(d.original, pedido)));
        if (d.figura.size() != alvo) {
            // A picture of a palette is scaled in its colours, not dithered back into one.
            if (d.figura.colorCount() > 0)
                d.figura = d.figura.convertToFormat(d.figura.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                                : QImage::Format_RGB32);
            d.figura = d.figura.scaled(alvo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    if (d.figura.size() != d.original)
        d.figura.setText(kChaveOriginal, QStringLiteral("%1x%2").arg(d.original.width()).arg(d.original.height()));
    return Decodificacao{d, {}, comDefeito, {}};
}

QImage FiguraLida::le(const QString& nome, const QSize& tamanho, Encaixe modo)
{
    return toma(nome, modo, CacheFiguras::instancia().figura(nome, tamanho, modo));
}

QImage FiguraLida::toma(const QString& nome, Encaixe modo, const FiguraDecodificada& d)
{
    if (d.figura.isNull())
        return QImage();
    arquivo = nome;
    original = d.original;
    encaixe = modo;
    return d.figura;
}

QImage FiguraLida::relePara(const QSize& tamanho, Encaixe modo, const QImage& atual)
{
    if (arquivo.isEmpty() || atual.isNull() || !original.isValid())
        return QImage();
    const QSize desejado = parteVisivel(original, tamanho);
    if (modo == encaixe && desejado.width() <= atual.width() && desejado.height() <= atual.height())
        return QImage();
    return le(arquivo, tamanho, modo);
}

} // namespace controls
