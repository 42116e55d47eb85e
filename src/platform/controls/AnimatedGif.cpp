#include "AnimatedGif.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/paths/SafeRead.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

namespace controls {

namespace {

// The most pixels a frame of an animated GIF may declare: a movie decodes each frame as it
// plays, several times a second, and the control paints it stretched at each: a GIF of 499
// bytes whose 20 frames declare 5,000 x 5,000 pixels kept a core busy and took 390 MB. An
// animation as large as a screen (1920 x 1080) plays.
constexpr qint64 kPixelsQuadroGif = 2LL * 1024 * 1024;

// Why the movie of `arquivo` is not played (empty: it may be): its header declares more
// than a frame may hold, or pixels its data do not hold. Reads the header only.
QString recusaAnimacao(const QString& arquivo)
{
    QFile dados(arquivo);
    if (!paths::openForReading(dados))
        return {};
    QImageReader leitor;
    paths::readFrom(leitor, dados, arquivo);
    const QSize tamanho = leitor.size();
    if (!tamanho.isValid())
        return {};
    if (paths::pictureWithoutItsData(leitor))
        return QStringLiteral("o arquivo não tem os %1 × %2 pontos que declara").arg(tamanho.width()).arg(tamanho.height());
    if (qint64(tamanho.width()) * tamanho.height() > kPixelsQuadroGif)
        return QStringLiteral("animar os seus %1 × %2 pontos passaria do que uma animação pode mostrar")
            .arg(tamanho.width())
            .arg(tamanho.height());
    return {};
}

} // namespace

AnimatedGif::AnimatedGif(QWidget* parent) : EventosProtegidos(parent) {}

void AnimatedGif::setAnimatedGif(const QString& arquivo)
{
    if (arquivo == m_arquivo && (m_filme || arquivo.isEmpty()))
        return;
    delete m_filme;
    m_filme = nullptr;
    m_arquivo = arquivo;
    if (const QString motivo = arquivo.isEmpty() ? QString() : recusaAnimacao(arquivo); !motivo.isEmpty()) {
        paths::avisaFiguraRecusada(arquivo, motivo);
        update();
        return;
    }
    // The movie reads its frames from the file while it plays: the file is its own.
    auto* dados = new QFile(arquivo);
    if (!arquivo.isEmpty() && paths::openForReading(*dados)) {
        auto* filme = new QMovie(dados, QByteArray(), this);
        dados->setParent(filme);
        if (filme->isValid()) {
            m_filme = filme;
            connect(m_filme, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
            m_filme->jumpToFrame(0);
        } else {
            delete filme;
        }
    } else {
        delete dados;
    }
    update();
}

void AnimatedGif::Play()
{
    if (!m_filme)
        return;
    m_filme->stop();
    m_filme->start();
}

bool AnimatedGif::tocando() const
{
    return m_filme && m_filme->state() == QMovie::Running;
}

int AnimatedGif::quadros() const
{
    return m_filme ? m_filme->frameCount() : 0;
}

QImage AnimatedGif::quadroAtual() const
{
    return m_filme ? m_filme->currentImage() : QImage();
}

void AnimatedGif::paintEvent(QPaintEvent*)
{
    if (!m_filme)
        return;
    QPainter p(this);
    p.drawImage(rect(), m_filme->currentImage());
}

void AnimatedGif::mousePressEvent(QMouseEvent* event)
{
    m_clique.pressiona(*event);
    QWidget::mousePressEvent(event);
}

void AnimatedGif::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_clique.solta(*event, rect()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace controls
