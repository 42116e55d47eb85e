#pragma once
// The animated picture: plays the frames of a GIF (or any animation Qt reads) as the file
// defines their timing and looping, scaled to the control. AnimatedGif names the file;
// Play starts the animation from its first frame. An animation whose frames are too large to
// play shows its first frame still, read at the control's size. A file that is there but
// cannot be shown is named on the console and shows the sign given by setSinalRecusada (a
// picture box's sign for such a file); without one, the control stays empty.
//
// Named while a screen is shown, a still is read with the screen's other pictures
// (LoteFiguras.h): decoded off the window's thread beside them, at the control's size, within
// what one screen's pictures may read.
#include "platform/forms/EventosProtegidos.h"
#include "platform/forms/Clique.h"
#include "platform/controls/CacheFiguras.h"

#include <QImage>
#include <QWidget>

class QMovie;

namespace controls {

class LoteFiguras;

class AnimatedGif : public forms::EventosProtegidos<QWidget> {
    Q_OBJECT
    Q_PROPERTY(QString AnimatedGif READ animatedGif WRITE setAnimatedGif)
public:
    explicit AnimatedGif(QWidget* parent = nullptr);

    const QString& animatedGif() const { return m_arquivo; }
    void setAnimatedGif(const QString& arquivo);
    // The same, a still read by the screen's batch `lote` (none: at once).
    void setAnimatedGif(const QString& arquivo, LoteFiguras* lote);
    void Play();

    // The control waits for the still of `arquivo` from a screen's batch, read as the
    // control reads it alone; naming another file ends the wait.
    void esperaFigura(const QString& arquivo) { m_esperada = arquivo; }
    const QString& esperada() const { return m_esperada; }
    CacheFiguras::Pedido pedidoDe(const QString& arquivo) const;
    // Takes what the batch read for `arquivo`: false when the control no longer waits for
    // it or the file could not be read (its sign is then shown).
    bool tomaEsperada(const QString& arquivo, const FiguraDecodificada& decodificada);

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
    QString m_esperada; // the file whose still the screen's batch is to give
    bool m_recusada = false;
    FiguraLida m_lida;
    forms::Clique m_clique;
};

} // namespace controls
