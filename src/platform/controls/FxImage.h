#pragma once
// The effect picture: a picture drawn stretched to the control or at its own size, with a
// single-line border or the two-ring border of the effect controls, a colour of the
// picture that can be made transparent, and the appearing transitions of the effect label
// (FXEnabled, MEffect, MDelay, Notify; see FxLabel.h). It serves the plain pictures of
// the screen too (Stretch set, no effect). Properties under their form names take the
// stored values as they are (colours as colour Longs); a control array copies them from
// its template to each element it loads.
#include "platform/forms/EventosProtegidos.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/Transicao.h"
#include "platform/forms/Clique.h"

#include <QImage>
#include <QPolygon>
#include <QRegion>
#include <QWidget>

namespace controls {

class FxImage : public forms::EventosProtegidos<QWidget>, public AparicaoFx {
    Q_OBJECT
    Q_PROPERTY(QImage Picture READ picture WRITE setPicture)
    Q_PROPERTY(bool Stretch READ stretch WRITE setStretch)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(int TransparentColor READ transparentColor WRITE setTransparentColor)
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(int BOuterColor1 READ outerColor WRITE setOuterColor)
    Q_PROPERTY(int BInnerColor1 READ innerColor WRITE setInnerColor)
    Q_PROPERTY(int TBackColor READ tBackColor WRITE setTBackColor)
    Q_PROPERTY(bool FXEnabled READ fxEnabled WRITE setFxEnabled)
    Q_PROPERTY(int MEffect READ effect WRITE setEffect)
    Q_PROPERTY(int MDelay READ delay WRITE setDelay)
    Q_PROPERTY(bool Notify READ notify WRITE setNotify)
    Q_PROPERTY(QString FileName READ fileName WRITE setFileName)
public:
    explicit FxImage(QWidget* parent = nullptr);

    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);
    // Reads a picture file through the picture cache, at no more than the control shows
    // (see CacheFiguras.h); false (the picture left as it was) when it cannot be read. The
    // control reads it again when it grows or changes between stretched and own size.
    bool loadPicture(const QString& file);
    // The request loadPicture makes of the cache for `file`, and the picture it answered
    // taken as loadPicture takes it: many controls' pictures read together (LoteFiguras.h).
    CacheFiguras::Pedido pedidoDe(const QString& file) const;
    bool takePicture(const QString& file, const FiguraDecodificada& decodificada);
    // How a picture a screen's batch reads later (LoteFiguras.h) is put on the control: as
    // loadPicture puts it; as setFileName names it (the name taken at once, no picture when
    // the file cannot be read); or named, keeping the picture it had when it cannot be read.
    enum class ComoEspera { Figura, Nome, NomeMantendo };
    // The control waits for the picture of `file` from a screen's batch. Named again before
    // the batch reads (a transparent picture drawn again from its file), it goes on waiting
    // rather than reading the file alone; a picture put on it meanwhile ends the wait.
    void esperaFigura(const QString& file, ComoEspera como);
    bool esperando() const { return !m_esperada.isEmpty(); }
    const QString& esperada() const { return m_esperada; }
    // Takes what the batch read for `file`: false when the control no longer waits for it or
    // the file could not be read.
    bool tomaEsperada(const QString& file, const FiguraDecodificada& decodificada);
    // Takes the picture `other` shows; a picture read from a file is read again for this
    // control when it shows more of it (a picture dropped on a larger target).
    void setPictureOf(const FxImage& other);
    // The picture at its file's own size, read again from the file (within the pictures'
    // bounds: a larger one as large as they allow); the picture held when it was not read
    // from a file or its file cannot be read again.
    QImage naturalPicture() const;
    // The file the control reads itself: its picture becomes the file's ("" or a file
    // that cannot be read leaves no picture).
    const QString& fileName() const { return m_fileName; }
    void setFileName(const QString& file);

    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch);
    // 0 none, 1 a single black line.
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    int transparentColor() const { return m_transparentColor; }
    void setTransparentColor(int color);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    int outerColor() const { return m_outerColor; }
    void setOuterColor(int color);
    int innerColor() const { return m_innerColor; }
    void setInnerColor(int color);
    // The background behind the picture; -1 (the default) leaves it transparent.
    int tBackColor() const { return m_tBackColor; }
    void setTBackColor(int color);



    // The picture as drawn: the transparent colour removed when Transparent is set.
    QImage shownPicture() const;

    // A picture turned by an object function: the outline of the turned rectangle in the
    // control (the corners that were bottom-left, top-left, top-right and bottom-right), along
    // which the frame is drawn; an empty polygon for a control not turned.
    void setContornoGirado(const QPolygon& contorno);
    // The width of the frame's two rings over a stretched picture of `area` pixels: what a
    // stretched picture leaves to the frame on each side.
    static int moldura(int borderWidth, const QSize& area);

signals:
    void clicked(QPoint position);
    void doubleClicked();
    void drawingFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void paintContent(QPainter& painter);
    // The frame of a picture turned by an object function, along its turned outline.
    void pintaMolduraGirada(QPainter& painter);
    void poeFigura(const QImage& picture);
    Encaixe encaixe() const;
    QSize tamanhoPedido() const;
    // The part of the control a stretched picture fills.
    QRect areaEsticada() const;
    // `shown` as drawn over `area`: scaled down smoothly when it is larger.
    QImage reduzidaPara(const QImage& shown, const QSize& area) const;

    QImage m_picture;
    // The last picture scaled down to be drawn, and the one it was made from.
    struct Reduzida {
        qint64 chave = 0;
        QImage figura;
    };
    mutable Reduzida m_reduzida;
    FiguraLida m_lida;
    QString m_fileName;
    QString m_esperada;
    ComoEspera m_comoEspera = ComoEspera::Figura;
    bool m_stretch = true;
    int m_borderStyle = 0;
    bool m_transparent = false;
    int m_transparentColor = 0xFFFFFF;
    int m_borderWidth = 0;
    int m_outerColor = 0xFFFFFF;
    int m_innerColor = 0x808080;
    int m_tBackColor = -1;
    QPolygon m_contornoGirado;
    // The turned frame's rings as regions of the control, for the outline and frame they
    // were made for.
    struct MolduraGirada {
        QPolygon contorno;
        int linha = 0;
        int largura = 0;
        QRegion externa;
        QRegion interna;
        QRegion preta;
    };
    MolduraGirada m_molduraGirada;
    forms::Clique m_clique;
};

} // namespace controls
