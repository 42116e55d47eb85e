#include "AnimatedGif.h"
#include "platform/paths/SafeRead.h"

#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

namespace controls {

AnimatedGif::AnimatedGif(QWidget* parent) : EventosProtegidos(parent) {}

void AnimatedGif::setAnimatedGif(const QString& arquivo)
{
    if (arquivo == m_arquivo && (m_filme || arquivo.isEmpty()))
        return;
    delete m_filme;
    m_filme = nullptr;
    m_arquivo = arquivo;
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
