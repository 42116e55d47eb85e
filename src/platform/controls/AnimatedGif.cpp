#include "AnimatedGif.h"
#include "platform/controls/LoteFiguras.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/paths/SafeRead.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

namespace controls {

namespace {

// The most pixels a frame of an animated GIF may declare to play: a movie decodes each frame
// as it plays, several times a second, and the control paints it stretched at each: a GIF of
// 499 bytes whose 20 frames declare 5,000 x 5,000 pixels kept a core busy and took 390 MB.
// An animation as large as a screen (1920 x 1080) plays; a larger one shows its first frame
// still, read once at the control's size within the bounds of every picture.
constexpr qint64 kPixelsQuadroGif = 2LL * 1024 * 1024;

enum class Leitura { Anima, Parada, Recusada };

// How the movie of `arquivo` is shown: played, its first frame still (its frames declare
// more than a frame may hold to play, or its format has no frames), or not at all with
// `motivo` saying why (its file is longer than a picture may be, or its header declares
// pixels its data do not hold). Reads the header only.
Leitura leituraDaAnimacao(const QString& arquivo, QString& motivo)
{
    QFile dados(arquivo);
    if (!paths::openForReading(dados))
        return Leitura::Anima;
    QImageReader leitor;
    if (!paths::readFrom(leitor, dados, arquivo, {}, &motivo))
        return Leitura::Recusada;
    const QSize tamanho = leitor.size();
    if (!tamanho.isValid())
        return Leitura::Anima;
    if (paths::pictureWithoutItsData(leitor)) {
        motivo = QStringLiteral("o arquivo não tem os %1 × %2 pontos que declara").arg(tamanho.width()).arg(tamanho.height());
        return Leitura::Recusada;
    }
    // A still picture (a PNG, a BMP) is read as every picture is, through the pictures' cache:
    // the movie's reader would read it with Qt's, which garbles some PNGs (16-bit RGB with a
    // transparent colour).
    if (!leitor.supportsAnimation())
        return Leitura::Parada;
    return qint64(tamanho.width()) * tamanho.height() > kPixelsQuadroGif ? Leitura::Parada : Leitura::Anima;
}

} // namespace

AnimatedGif::AnimatedGif(QWidget* parent) : EventosProtegidos(parent) {}

void AnimatedGif::setAnimatedGif(const QString& arquivo) { setAnimatedGif(arquivo, nullptr); }

void AnimatedGif::setAnimatedGif(const QString& arquivo, LoteFiguras* lote)
{
    if (arquivo == m_arquivo && (m_filme || !m_parada.isNull() || arquivo.isEmpty() || m_esperada == arquivo))
        return;
    delete m_filme;
    m_filme = nullptr;
    m_parada = QImage();
    m_esperada.clear();
    m_lida = FiguraLida{};
    m_recusada = false;
    m_arquivo = arquivo;
    QString motivo;
    const Leitura leitura = arquivo.isEmpty() ? Leitura::Anima : leituraDaAnimacao(arquivo, motivo);
    if (leitura == Leitura::Recusada)
        recusa(motivo);
    if (leitura == Leitura::Parada && lote) {
        // Read at the size the control has once the screen's objects are placed.
        lote->pede(*this, arquivo);
        return;
    }
    if (leitura == Leitura::Parada) {
        // The cache names a file it cannot read.
        m_parada = m_lida.le(arquivo, testAttribute(Qt::WA_Resized) ? size() : QSize(), Encaixe::Esticada);
        if (m_parada.isNull())
            recusa({});
    }
    if (leitura != Leitura::Anima) {
        update();
        return;
    }
    // The movie reads its frames from the file while it plays: the file is its own.
    auto* dados = new QFile(arquivo);
    if (!arquivo.isEmpty() && paths::openForReading(*dados)) {
        auto* filme = new QMovie(dados, QByteArray(), this);
        dados->setParent(filme);
        // A movie whose first frame gives nothing (its screen declares more pixels than a
        // frame may be made of, over a true frame of its own size) is not shown.
        if (filme->isValid() && filme->jumpToFrame(0) && !filme->currentImage().isNull()) {
            m_filme = filme;
            connect(m_filme, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
        } else {
            recusa(paths::motivoFiguraIlegivel(filme->lastErrorString()));
            delete filme;
        }
    } else {
        delete dados;
    }
    update();
}

CacheFiguras::Pedido AnimatedGif::pedidoDe(const QString& arquivo) const
{
    return CacheFiguras::Pedido{arquivo, testAttribute(Qt::WA_Resized) ? size() : QSize(), Encaixe::Esticada};
}

bool AnimatedGif::tomaEsperada(const QString& arquivo, const FiguraDecodificada& decodificada)
{
    if (m_esperada != arquivo)
        return false;
    m_esperada.clear();
    // The cache named a file it could not read.
    m_parada = m_lida.toma(arquivo, Encaixe::Esticada, decodificada);
    if (m_parada.isNull())
        recusa({});
    update();
    return !m_recusada;
}

void AnimatedGif::recusa(const QString& motivo)
{
    if (!motivo.isEmpty())
        paths::avisaFiguraRecusada(m_arquivo, motivo);
    m_recusada = true;
    m_parada = m_sinal;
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
    return m_filme ? m_filme->frameCount() : m_parada.isNull() ? 0 : 1;
}

QImage AnimatedGif::quadroAtual() const
{
    return m_filme ? m_filme->currentImage() : m_parada;
}

void AnimatedGif::paintEvent(QPaintEvent*)
{
    if (!m_filme && m_parada.isNull())
        return;
    QPainter p(this);
    p.drawImage(rect(), quadroAtual());
}

void AnimatedGif::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QImage relida = m_lida.relePara(size(), Encaixe::Esticada, m_parada);
    if (!relida.isNull())
        m_parada = relida;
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
