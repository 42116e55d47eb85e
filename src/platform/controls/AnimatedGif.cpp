#include "AnimatedGif.h"
#include "platform/controls/LoteFiguras.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/paths/SafeRead.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

#include <algorithm>

namespace controls {

namespace {

// The most pixels the screen of an animated GIF (the picture each frame is drawn on) may
// have to play. The movie's reader keeps that screen while it plays and decodes each frame
// into it; the control holds each frame made its own size, never the screen's. A phone's
// screen recording (1080 x 2400, 1940 x 1100) or a laptop's (2560 x 1600) plays; a larger
// animation shows its first frame still, read once at the control's size within the bounds
// of every picture. (A GIF of 499 bytes whose 20 frames declare 5,000 x 5,000 pixels kept a
// core busy and took 390 MB.)
constexpr qint64 kPixelsQuadroGif = 4LL * 1024 * 1024;

// The most pixels one round of an animation may decode, its frames times its screen's
// pixels: two hundred frames of a phone's screen recording, where a file of thousands of
// frames declaring a large screen would keep the window's thread decoding without end.
constexpr qint64 kPixelsVoltaGif = 512LL * 1024 * 1024;

enum class Leitura { Anima, Parada, Recusada };

// How the movie of `arquivo` is shown: played, its first frame still (its format has no
// frames, or playing it would pass what an animation may decode: the console then says so,
// whoever reads the still), or not at all with `motivo` saying why (its file is longer than
// a picture may be, or its header declares pixels its data do not hold). Reads the header and the frames' places.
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
        motivo = paths::whyWithoutItsData(tamanho);
        return Leitura::Recusada;
    }
    // A still picture (a PNG, a BMP) is read as every picture is, through the pictures' cache:
    // the movie's reader would read it with Qt's, which garbles some PNGs (16-bit RGB with a
    // transparent colour).
    if (!leitor.supportsAnimation())
        return Leitura::Parada;
    const qint64 pixels = qint64(tamanho.width()) * tamanho.height();
    if (pixels > kPixelsQuadroGif) {
        paths::avisaAnimacaoParada(
            arquivo, QStringLiteral("os seus quadros de %1 × %2 pontos passam dos %3 pontos que uma animação pode ter")
                         .arg(tamanho.width())
                         .arg(tamanho.height())
                         .arg(kPixelsQuadroGif));
        return Leitura::Parada;
    }
    // The frames are counted by their places in the file (within a picture's length), none
    // decoded.
    const qint64 quadros = std::max(1, leitor.imageCount());
    if (quadros * pixels > kPixelsVoltaGif) {
        paths::avisaAnimacaoParada(arquivo,
                                   QStringLiteral("os seus %1 quadros de %2 × %3 pontos passam do que uma animação pode ler")
                                       .arg(quadros)
                                       .arg(tamanho.width())
                                       .arg(tamanho.height()));
        return Leitura::Parada;
    }
    return Leitura::Anima;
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
        // Each frame is held at the control's size, as it is shown.
        if (testAttribute(Qt::WA_Resized) && !size().isEmpty())
            filme->setScaledSize(size());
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
    if (m_filme && !size().isEmpty())
        m_filme->setScaledSize(size());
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
