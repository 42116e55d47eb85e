/*
 * Wraps the layout's image handler in another one: sizes still come from the wrapped handler, so
 * the text flows as before, and only the painting differs. Painting looks the picture up in the
 * document's resources by the name in its format, and falls back to the wrapped handler when it
 * gets no image. The new handler is a child of the layout, so it and its cache of reduced copies
 * go when the layout does.
 */
#include "FigurasSuaves.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextObjectInterface>
#include <QUrl>

namespace controls {

namespace {

// The bytes of scaled pictures one document keeps: a screen's texts seldom show more than a
// few photos; past it the copies are made again as they are drawn.
constexpr qint64 kBytesGuardados = 64LL * 1024 * 1024;

class DesenhoSuave : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    DesenhoSuave(QObject* dono, QTextObjectInterface* anterior) : QObject(dono), m_anterior(anterior) {}

    QSizeF intrinsicSize(QTextDocument* doc, int posicao, const QTextFormat& formato) override
    {
        return m_anterior->intrinsicSize(doc, posicao, formato);
    }

    void drawObject(QPainter* p, const QRectF& lugar, QTextDocument* doc, int posicao,
                    const QTextFormat& formato) override
    {
        const QImage figura = figuraDe(*doc, formato.toImageFormat().name());
        if (figura.isNull()) {
            m_anterior->drawObject(p, lugar, doc, posicao, formato);
            return;
        }
        // The pixels the place covers on the device.
        const qreal escala = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        // A place of 300 x 200 under a painter scale of 1.5 on a device of ratio 2 covers 900 x
        // 600 pixels.
        const QSize pontos = (p->transform().mapRect(lugar).size() * escala).toSize();
        p->save();
        p->setRenderHint(QPainter::SmoothPixmapTransform, true);
        if (pontos.width() > 0 && pontos.height() > 0 && pontos.width() < figura.width()
            && pontos.height() < figura.height())
            p->drawImage(lugar, reduzida(figura, pontos));
        else
            p->drawImage(lugar, figura);
        p->restore();
    }

private:
    static QImage figuraDe(QTextDocument& doc, const QString& nome)
    {
        const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(nome));
        if (v.userType() == QMetaType::QImage)
            return v.value<QImage>();
        if (v.userType() == QMetaType::QPixmap)
            return v.value<QPixmap>().toImage();
        return {};
    }

    // The reference points into the cache, so it holds only until the next call, which may insert
    // or clear.
    const QImage& reduzida(const QImage& figura, const QSize& pontos)
    {
        // The image's cacheKey changes with its content, so a replaced picture never gets an old
        // copy.
        const QString chave = QStringLiteral("%1:%2x%3").arg(figura.cacheKey()).arg(pontos.width()).arg(pontos.height());
        const auto guardada = m_reduzidas.constFind(chave);
        if (guardada != m_reduzidas.constEnd())
            return *guardada;
        QImage nova = figura.scaled(pontos, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Everything is dropped at once: with 60 MiB kept, a copy of 8 MiB empties the cache and
        // leaves m_bytes at 8 MiB.
        if (m_bytes + nova.sizeInBytes() > kBytesGuardados) {
            m_reduzidas.clear();
            m_bytes = 0;
        }
        m_bytes += nova.sizeInBytes();
        return *m_reduzidas.insert(chave, std::move(nova));
    }

    // Borrowed, not deleted here; both overrides call it, so it must outlive this object.
    QTextObjectInterface* m_anterior;
    QHash<QString, QImage> m_reduzidas;
    qint64 m_bytes = 0;
};

} // namespace

void suavizaFiguras(QTextDocument& doc)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    QTextObjectInterface* anterior = layout->handlerForObject(QTextFormat::ImageObject);
    // A second wrapping would only stack handlers, each with its own cache.
    if (!anterior || dynamic_cast<DesenhoSuave*>(anterior))
        return;
    layout->registerHandler(QTextFormat::ImageObject, new DesenhoSuave(layout, anterior));
}

} // namespace controls

#include "FigurasSuaves.moc"
