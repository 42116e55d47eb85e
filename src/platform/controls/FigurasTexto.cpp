#include "platform/controls/FigurasTexto.h"

#include "platform/controls/CacheFiguras.h"
#include "platform/controls/LimitesTexto.h"

#include <QImage>
#include <QTextDocument>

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
