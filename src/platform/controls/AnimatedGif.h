#pragma once
// The animated picture: plays the frames of a GIF (or any animation Qt reads) as the file
// defines their timing and looping, scaled to the control. AnimatedGif names the file;
// Play starts the animation from its first frame. An animation whose frames are too large to
// play shows its first frame still, read at the control's size. A file that is there but
// cannot be shown is named on the console and shows the sign given by setSinalRecusada (a
// picture box's sign for such a file); without one, the control stays empty.
#include "platform/forms/EventosProtegidos.h"
#include "platform/forms/Clique.h"
#include "platform/controls/CacheFiguras.h"

#include <QImage>
#include <QWidget>

class QMovie;

namespace controls {

class AnimatedGif : public forms::EventosProtegidos<QWidget> {
    Q_OBJECT
    Q_PROPERTY(QString AnimatedGif READ animatedGif WRITE setAnimatedGif)
public:
    explicit AnimatedGif(QWidget* parent = nullptr);

    const QString& animatedGif() const { return m_arquivo; }
    void setAnimatedGif(const QString& arquivo);
    void Play();

    // The picture shown still in place of a file that is there but cannot be shown.
    void setSinalRecusada(const QImage& sinal) { m_sinal = sinal; }
    // Whether the file named is there but nothing of it can be shown.
    bool recusada() const { return m_recusada; }

    bool tocando() const;
    int quadros() const;
    // The frame now shown; null without a picture.
    QImage quadroAtual() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A file that is there but cannot be shown: named with `motivo` (none: named already)
    // and its sign shown.
    void recusa(const QString& motivo);

    QString m_arquivo;
    QMovie* m_filme = nullptr;
    QImage m_parada;   // the first frame shown still, or the sign of a refused file
    QImage m_sinal;
    bool m_recusada = false;
    FiguraLida m_lida;
    forms::Clique m_clique;
};

} // namespace controls
