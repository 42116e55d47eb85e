#pragma once
// The effect label: a text on a background colour or picture, with a two-colour border,
// that can be transparent, wrap its text and size its height to it. It paints itself and
// reports clicks and mouse movement with the position inside the label.
//
// The properties under their form names (Caption, ForeColor, FXEnabled, MEffect, ...)
// take the stored values of a screen object as they are: colours as colour Longs
// (&HBBGGRR), Alignment 0 left, 1 right, 2 centred. A control array copies them from its
// template to each element it loads.
//
// Appearing: when the label becomes visible with FXEnabled set and an effect number
// above 0, it shows itself through the transition of that number (Transicao.h) over the
// time of MDelay. With Notify set it then emits drawingFinished(); a label without an
// effect that is shown with Notify set emits it once it has been drawn.
#include "platform/forms/EventosProtegidos.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/Transicao.h"
#include "platform/forms/Clique.h"
#include "platform/forms/CopiaDoModelo.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

namespace controls {

// The frame of the effect controls: an outer ring and an inner ring, each `largura`
// pixels wide, inside `area`; nothing at width 0.
void pintaBordaDupla(QPainter& painter, const QRect& area, int largura, const QColor& externa, const QColor& interna);

class FxLabel : public forms::EventosProtegidos<QWidget>, public AparicaoFx, public forms::CopiaDoModelo {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(int ForeColor READ foreColorVb WRITE setForeColorVb)
    Q_PROPERTY(int BackColor READ backColorVb WRITE setBackColorVb)
    Q_PROPERTY(int BackStyle READ backStyle WRITE setBackStyle)
    Q_PROPERTY(bool Transparent READ isTransparent WRITE setTransparent)
    Q_PROPERTY(int TransparentColor READ transparentColor WRITE setTransparentColor)
    Q_PROPERTY(int Alignment READ alignmentVb WRITE setAlignmentVb)
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(QImage Picture READ picture WRITE setPicture)
    Q_PROPERTY(bool PictureVisible READ pictureVisible WRITE setPictureVisible)
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(int BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int BOuterColor1 READ outerColorVb WRITE setOuterColorVb)
    Q_PROPERTY(int BOuterColor2 READ outerColor2 WRITE setOuterColor2)
    Q_PROPERTY(int BOuterStyle READ outerStyle WRITE setOuterStyle)
    Q_PROPERTY(int BOuterWidth READ outerWidth WRITE setOuterWidth)
    Q_PROPERTY(int BInnerColor1 READ innerColorVb WRITE setInnerColorVb)
    Q_PROPERTY(int BInnerColor2 READ innerColor2 WRITE setInnerColor2)
    Q_PROPERTY(int BInnerStyle READ innerStyle WRITE setInnerStyle)
    Q_PROPERTY(int BInnerWidth READ innerWidth WRITE setInnerWidth)
    Q_PROPERTY(int MGrain READ grain WRITE setGrain)
    Q_PROPERTY(int TBackColor READ tBackColor WRITE setTBackColor)
    Q_PROPERTY(int FontShadowColor READ shadowColor WRITE setShadowColor)
    Q_PROPERTY(int FontOutlineColor READ outlineColor WRITE setOutlineColor)
    Q_PROPERTY(int ForeStyle READ foreStyle WRITE setForeStyle)
    Q_PROPERTY(int Font3D READ font3D WRITE setFont3D)
    Q_PROPERTY(int FontBlockSize READ fontBlockSize WRITE setFontBlockSize)
    Q_PROPERTY(bool FXEnabled READ fxEnabled WRITE setFxEnabled)
    Q_PROPERTY(int MEffect READ effect WRITE setEffect)
    Q_PROPERTY(int MDelay READ delay WRITE setDelay)
    Q_PROPERTY(bool Notify READ notify WRITE setNotify)
public:
    explicit FxLabel(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    const QString& caption() const { return m_caption; }

    void setForeColor(const QColor& color);
    const QColor& foreColor() const { return m_foreColor; }
    void setBackColor(const QColor& color);
    const QColor& backColor() const { return m_backColor; }

    // Transparent: neither background colour nor picture is drawn, what lies below shows.
    // BackStyle 0 does the same for the background colour.
    void setTransparent(bool transparent);
    bool isTransparent() const { return m_transparent; }
    int backStyle() const { return m_backStyle; }
    void setBackStyle(int style);

    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }

    void setWordWrap(bool wrap);
    bool wordWrap() const { return m_wordWrap; }

    // Automatic sizing: the height follows the text laid out at the current width (and
    // follows again when the caption, font, width or border change).
    void setAutoSize(bool autoSize);
    bool autoSize() const { return m_autoSize; }

    // The picture drawn over the background, stretched to the label; with PictureVisible
    // it fills the letters instead. False (and no picture) when the file cannot be read
    // as a picture. The file is read through the picture cache at no more than the label's
    // size (see CacheFiguras.h), and again when the label grows.
    bool loadPicture(const QString& file);
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    // The label waits for the picture of `file` from a screen's batch (LoteFiguras.h), read
    // as loadPicture reads it; a picture put on it meanwhile ends the wait.
    void esperaFigura(const QString& file) { m_esperada = file; }
    const QString& esperada() const { return m_esperada; }
    CacheFiguras::Pedido pedidoDe(const QString& file) const;
    // Takes what the batch read for `file` as loadPicture takes it: false when the label no
    // longer waits for it or the file could not be read.
    bool tomaEsperada(const QString& file, const FiguraDecodificada& decodificada);
    bool pictureVisible() const { return m_pictureVisible; }
    void setPictureVisible(bool visible);

    // The border: an outer ring and an inner ring, each borderWidth pixels wide; no
    // border at width 0.
    void setBorderWidth(int width);
    int borderWidth() const { return m_borderWidth; }
    void setOuterColor(const QColor& color);
    const QColor& outerColor() const { return m_outerColor; }
    void setInnerColor(const QColor& color);
    const QColor& innerColor() const { return m_innerColor; }

    // The area the text is laid out in.
    QRect textRect() const;
    // The height the label needs to show its whole text at the given width.
    int heightForTextWidth(int width) const;

    // Form-named values (colour Longs, VB alignment).
    int foreColorVb() const;
    void setForeColorVb(int color);
    int backColorVb() const;
    void setBackColorVb(int color);
    int transparentColor() const { return m_transparentColor; }
    void setTransparentColor(int color) { m_transparentColor = color; }
    int alignmentVb() const;
    void setAlignmentVb(int alignment);
    int borderColor() const { return m_borderColor; }
    void setBorderColor(int color) { m_borderColor = color; }
    int outerColorVb() const;
    void setOuterColorVb(int color);
    int outerColor2() const { return m_outerColor2; }
    void setOuterColor2(int color) { m_outerColor2 = color; }
    int outerStyle() const { return m_outerStyle; }
    void setOuterStyle(int style) { m_outerStyle = style; }
    int outerWidth() const { return m_outerWidth; }
    void setOuterWidth(int width) { m_outerWidth = width; }
    int innerColorVb() const;
    void setInnerColorVb(int color);
    int innerColor2() const { return m_innerColor2; }
    void setInnerColor2(int color) { m_innerColor2 = color; }
    int innerStyle() const { return m_innerStyle; }
    void setInnerStyle(int style) { m_innerStyle = style; }
    int innerWidth() const { return m_innerWidth; }
    void setInnerWidth(int width) { m_innerWidth = width; }
    int grain() const { return m_grain; }
    void setGrain(int grain) { m_grain = grain; }
    int tBackColor() const { return m_tBackColor; }
    void setTBackColor(int color) { m_tBackColor = color; }
    // The 3-D font: bit 1 a shadow in FontShadowColor, FontBlockSize pixels down and to
    // the right (at least 1); bit 2 an outline in FontOutlineColor.
    int shadowColor() const { return m_shadowColor; }
    void setShadowColor(int color);
    int outlineColor() const { return m_outlineColor; }
    void setOutlineColor(int color);
    int foreStyle() const { return m_foreStyle; }
    void setForeStyle(int style) { m_foreStyle = style; }
    int font3D() const { return m_font3D; }
    void setFont3D(int font3D);
    int fontBlockSize() const { return m_fontBlockSize; }
    void setFontBlockSize(int size);



    // Every design property above, from a label loaded as the template of an array.
    void copiaDoModelo(const QObject& modelo) override;

    // The window's reaction to a click on a label it loaded, run before the clicked
    // signal's receivers and, like them, not while the label's signals are blocked (an
    // unloaded label): a connection of its own would cost every label a screen loads
    // some heap blocks.
    void setAoClicar(std::function<void()> aoClicar) { m_aoClicar = std::move(aoClicar); }

signals:
    void clicked(QPoint position);
    void mouseMoved(QPoint position);
    // The label has finished drawing itself (only while Notify is set).
    void drawingFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int textFlags() const;
    QString shownText() const;
    void atualizaOpacidade();
    void fitHeight();
    void paintContent(QPainter& painter);
    void paintText(QPainter& painter);

    QString m_caption;
    QColor m_foreColor = Qt::black;
    QColor m_backColor = Qt::lightGray;
    bool m_transparent = false;
    int m_backStyle = 1;
    int m_transparentColor = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    bool m_wordWrap = true;
    bool m_autoSize = false;
    QImage m_picture;
    FiguraLida m_lida;
    QString m_esperada;
    bool m_pictureVisible = false;
    int m_borderWidth = 0;
    QColor m_outerColor = Qt::white;
    QColor m_innerColor = Qt::gray;
    int m_borderColor = 0;
    int m_outerColor2 = 0;
    int m_outerStyle = 0;
    int m_outerWidth = 0;
    int m_innerColor2 = 0;
    int m_innerStyle = 0;
    int m_innerWidth = 0;
    int m_grain = 0;
    int m_tBackColor = 0;
    int m_shadowColor = 0x808080;
    int m_outlineColor = 0;
    int m_foreStyle = 0;
    int m_font3D = 0;
    int m_fontBlockSize = 1;
    forms::Clique m_clique;
    std::function<void()> m_aoClicar;
    bool m_fitting = false;
};

} // namespace controls
