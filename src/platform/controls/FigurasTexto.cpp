#include "platform/controls/FigurasTexto.h"

#include "platform/controls/CacheFiguras.h"
#include "platform/controls/LimitesTexto.h"

#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <utility>

namespace controls {

namespace {

// The name as the text wrote it: a file URL's path, a drive letter's name ("C:\x.bmp",
// which Qt reads as a URL of scheme "c"), a plain name; "" for remote and other URLs.
QString nomeEscrito(const QUrl& url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    const QString esquema = url.scheme();
    if (esquema.size() == 1)
        return esquema + QLatin1Char(':') + url.path();
    if (esquema.isEmpty())
        return url.path();
    return QString();
}

// Qt takes a null picture or text for no answer, and then reads the name itself: what is
// refused is answered with a transparent pixel, or an empty text that is not null.
QImage nada()
{
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(Qt::transparent);
    return pixel;
}

} // namespace

QVariant recursoDeTexto(int tipo, const QUrl& nome, const LocalizaFigura& localiza)
{
    if (tipo != QTextDocument::ImageResource)
        return QStringLiteral("");
    const QString escrito = nomeEscrito(nome);
    const QString local = escrito.isEmpty() || !localiza ? QString() : localiza(escrito);
    // The text takes the size it shows it at from the file's (tamanhoOriginal).
    const QImage figura = local.isEmpty() ? QImage() : figuraParaTexto(local);
    return figura.isNull() ? nada() : figura;
}

QImage figuraParaTexto(const QString& arquivo, QString* erro)
{
    // No larger than a text shows a picture, in its proportions: a small file may declare
    // millions of pixels, which a text would otherwise hold and scale at each paint.
    return CacheFiguras::instancia()
        .figura(arquivo, QSize(kLadoFiguraMaximo, kLadoFiguraMaximo), Encaixe::Proporcional, erro)
        .figura;
}

void leFigurasDoTexto(QTextDocument& doc, const LocalizaFigura& localiza, Cota& cota)
{
    if (!localiza)
        return;
    // Each name once, in the order the text shows them: the first keep their pictures when
    // the screen's reading runs out.
    QStringList nomes;
    QHash<QString, QString> locais;
    // The size each is read at: the largest the text gives it (a photo shown as a thumbnail is
    // averaged down to it as its rows are read), or the largest a text shows a picture at
    // where the text gives it no size and it is shown at the file's own.
    const QSize maior(kLadoFiguraMaximo, kLadoFiguraMaximo);
    QHash<QString, QSize> tamanhos;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QTextImageFormat figura = f.toImageFormat();
            const QString nome = figura.name();
            const bool dado = figura.hasProperty(QTextFormat::ImageWidth)
                && figura.hasProperty(QTextFormat::ImageHeight) && figura.width() >= 1 && figura.height() >= 1;
            const QSize aqui = dado ? QSize(int(std::ceil(std::min<qreal>(figura.width(), kLadoFiguraMaximo))),
                                            int(std::ceil(std::min<qreal>(figura.height(), kLadoFiguraMaximo))))
                                    : maior;
            if (locais.contains(nome)) {
                tamanhos[nome] = tamanhos.value(nome).expandedTo(aqui);
                continue;
            }
            const QString escrito = nomeEscrito(QUrl(nome));
            const QString local = escrito.isEmpty() ? QString() : localiza(escrito);
            locais.insert(nome, local);
            tamanhos.insert(nome, aqui);
            // A name refused or not a local file is answered as the text is laid out, at once.
            if (!local.isEmpty())
                nomes << nome;
        }
    if (nomes.isEmpty())
        return;
    std::vector<CacheFiguras::Pedido> pedidos;
    pedidos.reserve(size_t(nomes.size()));
    for (const QString& nome : std::as_const(nomes))
        pedidos.push_back(CacheFiguras::Pedido{locais.value(nome), tamanhos.value(nome), Encaixe::Proporcional});
    CacheFiguras& cache = CacheFiguras::instancia();
    const qint64 podeLer =
        std::min(cache.limites().lidosPorTela, kPixelsFigurasPorTela - std::max<qint64>(0, cota.pixelsFigurasAntes));
    qint64 lidos = 0;
    const std::vector<FiguraDecodificada> lidas = cache.figuras(pedidos, podeLer, &lidos);
    cota.pixelsFiguras += lidos;
    // The document holds them, as it would hold what it asked for itself.
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        const QImage& figura = lidas[size_t(i)].figura;
        doc.addResource(QTextDocument::ImageResource, QUrl(nomes[i]), figura.isNull() ? nada() : figura);
    }
}

GuardaRecursos::GuardaRecursos(QTextDocument& doc, LocalizaFigura localiza)
    : m_doc(doc)
    , m_parente(doc.parent())
    , m_localiza(std::move(localiza))
{
    m_doc.setParent(this);
}

GuardaRecursos::~GuardaRecursos() { m_doc.setParent(m_parente); }

QVariant GuardaRecursos::loadResource(int tipo, const QUrl& nome) { return recursoDeTexto(tipo, nome, m_localiza); }

} // namespace controls
