#pragma once
// A command button in graphical style: its caption and its picture together, the picture
// above the caption. The picture is a property (Picture), so that a control array copies
// it from its template with the caption.
#include "platform/controls/CacheFiguras.h"
#include "platform/forms/EventosProtegidos.h"
#include <QImage>
#include <QPushButton>

namespace controls {

class BotaoGrafico : public forms::EventosProtegidos<QPushButton> {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(QImage Picture READ picture WRITE setPicture)
public:
    explicit BotaoGrafico(QWidget* parent = nullptr);

    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);
    // Reads a picture file; false (the picture left as it was) when it cannot be read.
    bool loadPicture(const QString& file);
    // The button waits for the picture of `file` from a screen's batch (LoteFiguras.h),
    // read through the picture cache whole within the button's size; a picture put on it
    // meanwhile ends the wait.
    void esperaFigura(const QString& file) { m_esperada = file; }
    const QString& esperada() const { return m_esperada; }
    CacheFiguras::Pedido pedidoDe(const QString& file) const;
    // Takes what the batch read for `file`: false (the picture left as it was) when the
    // button no longer waits for it or the file could not be read.
    bool tomaEsperada(const QString& file, const FiguraDecodificada& decodificada);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    QString m_esperada;
};

} // namespace controls
