/*
 * Draws a text label with its background, picture, two-ring border and shadowed, outlined or
 * picture-filled letters, and handles its automatic height and its clicks. Setters that affect the
 * text layout refit the height through fitHeight, and those that affect how the background covers
 * the label go through atualizaOpacidade. Painting runs from paintEvent through the animation to
 * paintContent, then to paintText. A picture is either set directly or taken from a file by
 * tomaEsperada, which accepts only the file named in m_esperada.
 */
#include "platform/controls/FxLabel.h"

#include "platform/vb/Colors.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace controls {

// Each ring is a path holding two nested rectangles: the default odd-even rule fills only the band
// between them. With largura 3, the outer ring takes pixels 0 to 2 from each edge and the inner
// ring 3 to 5, so the frame uses 6 pixels a side, the inset textRect allows for.
void pintaBordaDupla(QPainter& painter, const QRect& area, int largura, const QColor& externa, const QColor& interna)
{
    if (largura <= 0)
        return;
    const int w = largura;
    const QRect inner = area.adjusted(w, w, -w, -w);
    QPainterPath outerRing;
    outerRing.addRect(area);
    outerRing.addRect(inner);
    painter.fillPath(outerRing, externa);
    QPainterPath innerRing;
    innerRing.addRect(inner);
    innerRing.addRect(inner.adjusted(w, w, -w, -w));
    painter.fillPath(innerRing, interna);
}

FxLabel::FxLabel(QWidget* parent)
    : EventosProtegidos(parent), AparicaoFx(*this, &avisaDesenhoTerminado<FxLabel>)
{
    // Without tracking, Qt sends move events only while a button is held, and mouseMoved would
    // miss plain hovering.
    setMouseTracking(true);
    atualizaOpacidade();
}

// A label that covers its whole rectangle with an opaque colour tells Qt so: Qt then
// paints nothing of what lies below it, and stops looking for what lies above a label
// being repainted at the first such label that covers it. A label that has ever run a
// transition (which shows what lies below until it ends) stays as Qt paints any widget.
void FxLabel::atualizaOpacidade()
{
    // The first three conditions are those under which paintContent fills the whole rectangle with
    // a solid colour. Keep the two in step: with the attribute set Qt does not clear what lies
    // under the label, so unpainted pixels would show garbage.
    const bool opaca = !m_transparent && m_backStyle != 0 && m_backColor.alpha() == 255 && !animacao().feito();
    if (opaca != testAttribute(Qt::WA_OpaquePaintEvent))
        setAttribute(Qt::WA_OpaquePaintEvent, opaca);
}

namespace {

// One design property from the template, written only where it differs.
template <class Ler, class Escrever>
void copiaSeDifere(FxLabel& para, const FxLabel& de, Ler ler, Escrever escrever)
{
    // The reference binds to getters that return a reference and also keeps alive the value of
    // those that return a copy. Skipping equal values spares the setters' side effects, such as a
    // refit, a repaint or the end of a picture wait.
    const auto& valor = (de.*ler)();
    if (!(valor == (para.*ler)()))
        (para.*escrever)(valor);
}

} // namespace

void FxLabel::copiaDoModelo(const QObject& modelo)
{
    // The cast is unchecked, so the template must really be an FxLabel. The font and the click
    // callback are not copied here.
    const auto& m = static_cast<const FxLabel&>(modelo);
    // In the order the properties are declared, as the meta-object walk writes them.
    copiaSeDifere(*this, m, &FxLabel::caption, &FxLabel::setCaption);
    copiaSeDifere(*this, m, &FxLabel::foreColorVb, &FxLabel::setForeColorVb);
    copiaSeDifere(*this, m, &FxLabel::backColorVb, &FxLabel::setBackColorVb);
    copiaSeDifere(*this, m, &FxLabel::backStyle, &FxLabel::setBackStyle);
    copiaSeDifere(*this, m, &FxLabel::isTransparent, &FxLabel::setTransparent);
    copiaSeDifere(*this, m, &FxLabel::transparentColor, &FxLabel::setTransparentColor);
    copiaSeDifere(*this, m, &FxLabel::alignmentVb, &FxLabel::setAlignmentVb);
    copiaSeDifere(*this, m, &FxLabel::wordWrap, &FxLabel::setWordWrap);
    copiaSeDifere(*this, m, &FxLabel::autoSize, &FxLabel::setAutoSize);
    copiaSeDifere(*this, m, &FxLabel::picture, &FxLabel::setPicture);
    copiaSeDifere(*this, m, &FxLabel::pictureVisible, &FxLabel::setPictureVisible);
    copiaSeDifere(*this, m, &FxLabel::borderWidth, &FxLabel::setBorderWidth);
    copiaSeDifere(*this, m, &FxLabel::borderColor, &FxLabel::setBorderColor);
    copiaSeDifere(*this, m, &FxLabel::outerColorVb, &FxLabel::setOuterColorVb);
    copiaSeDifere(*this, m, &FxLabel::outerColor2, &FxLabel::setOuterColor2);
    copiaSeDifere(*this, m, &FxLabel::outerStyle, &FxLabel::setOuterStyle);
    copiaSeDifere(*this, m, &FxLabel::outerWidth, &FxLabel::setOuterWidth);
    copiaSeDifere(*this, m, &FxLabel::innerColorVb, &FxLabel::setInnerColorVb);
    copiaSeDifere(*this, m, &FxLabel::innerColor2, &FxLabel::setInnerColor2);
    copiaSeDifere(*this, m, &FxLabel::innerStyle, &FxLabel::setInnerStyle);
    copiaSeDifere(*this, m, &FxLabel::innerWidth, &FxLabel::setInnerWidth);
    copiaSeDifere(*this, m, &FxLabel::grain, &FxLabel::setGrain);
    copiaSeDifere(*this, m, &FxLabel::tBackColor, &FxLabel::setTBackColor);
    copiaSeDifere(*this, m, &FxLabel::shadowColor, &FxLabel::setShadowColor);
    copiaSeDifere(*this, m, &FxLabel::outlineColor, &FxLabel::setOutlineColor);
    copiaSeDifere(*this, m, &FxLabel::foreStyle, &FxLabel::setForeStyle);
    copiaSeDifere(*this, m, &FxLabel::font3D, &FxLabel::setFont3D);
    copiaSeDifere(*this, m, &FxLabel::fontBlockSize, &FxLabel::setFontBlockSize);
    copiaSeDifere(*this, m, &FxLabel::fxEnabled, &FxLabel::setFxEnabled);
    copiaSeDifere(*this, m, &FxLabel::effect, &FxLabel::setEffect);
    copiaSeDifere(*this, m, &FxLabel::delay, &FxLabel::setDelay);
    copiaSeDifere(*this, m, &FxLabel::notify, &FxLabel::setNotify);
}

int FxLabel::foreColorVb() const { return vb::fromQColor(m_foreColor); }
void FxLabel::setForeColorVb(int color) { setForeColor(vb::toQColor(color)); }
int FxLabel::backColorVb() const { return vb::fromQColor(m_backColor); }
void FxLabel::setBackColorVb(int color) { setBackColor(vb::toQColor(color)); }
int FxLabel::outerColorVb() const { return vb::fromQColor(m_outerColor); }
void FxLabel::setOuterColorVb(int color) { setOuterColor(vb::toQColor(color)); }
int FxLabel::innerColorVb() const { return vb::fromQColor(m_innerColor); }
void FxLabel::setInnerColorVb(int color) { setInnerColor(vb::toQColor(color)); }

void FxLabel::setBackStyle(int style)
{
    // Any value other than 0 counts as 1, so 5 is stored and read back as 1.
    m_backStyle = style == 0 ? 0 : 1;
    atualizaOpacidade();
    update();
}

int FxLabel::alignmentVb() const
{
    // Anything neither right nor centred reads as 0, left.
    if (m_alignment & Qt::AlignRight)
        return 1;
    if (m_alignment & Qt::AlignHCenter)
        return 2;
    return 0;
}

void FxLabel::setAlignmentVb(int alignment)
{
    // Only the horizontal part is replaced: 2 on a top-aligned label gives AlignHCenter with
    // AlignTop kept. Values other than 1 and 2 mean left.
    const Qt::Alignment horizontal = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    setAlignment(horizontal | (m_alignment & Qt::AlignVertical_Mask));
}

void FxLabel::setPictureVisible(bool visible)
{
    m_pictureVisible = visible;
    update();
}

void FxLabel::setShadowColor(int color)
{
    m_shadowColor = color;
    update();
}

void FxLabel::setOutlineColor(int color)
{
    m_outlineColor = color;
    update();
}

void FxLabel::setFont3D(int font3D)
{
    m_font3D = font3D;
    update();
}

void FxLabel::setFontBlockSize(int size)
{
    m_fontBlockSize = size;
    update();
}

void FxLabel::setCaption(const QString& caption)
{
    m_caption = caption;
    fitHeight();
    update();
}

void FxLabel::setForeColor(const QColor& color)
{
    m_foreColor = color;
    update();
}

void FxLabel::setBackColor(const QColor& color)
{
    m_backColor = color;
    atualizaOpacidade();
    update();
}

void FxLabel::setTransparent(bool transparent)
{
    m_transparent = transparent;
    atualizaOpacidade();
    update();
}

void FxLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void FxLabel::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    fitHeight();
    update();
}

void FxLabel::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    fitHeight();
}

bool FxLabel::loadPicture(const QString& file)
{
    const CacheFiguras::Pedido pedido = pedidoDe(file);
    // Must come before tomaEsperada, which rejects a file the label is not waiting for. It also
    // replaces a wait for another file.
    m_esperada = file;
    return tomaEsperada(file, CacheFiguras::instancia().figura(pedido.arquivo, pedido.tamanho, pedido.encaixe));
}

CacheFiguras::Pedido FxLabel::pedidoDe(const QString& file) const
{
    // Until a widget is given a size, size() returns Qt's own default, which says nothing about
    // the label; an empty size is passed instead.
    return CacheFiguras::Pedido{file, testAttribute(Qt::WA_Resized) ? size() : QSize(), Encaixe::Esticada};
}

bool FxLabel::tomaEsperada(const QString& file, const FiguraDecodificada& decodificada)
{
    // A result that arrives after the label was given another picture or another file is dropped,
    // leaving the current picture alone.
    if (m_esperada != file)
        return false;
    const QImage picture = m_lida.toma(file, Encaixe::Esticada, decodificada);
    if (picture.isNull()) {
        // Going through setPicture removes the old picture and ends the wait as well.
        setPicture(QImage());
        return false;
    }
    m_esperada.clear();
    // Assigned directly because setPicture would reset m_lida, which toma has just been given and
    // which resizeEvent needs to read the file again.
    m_picture = picture;
    update();
    return true;
}

void FxLabel::setPicture(const QImage& picture)
{
    m_esperada.clear();
    // Forgets the earlier file, so a later resize cannot bring its picture back over this one.
    m_lida = FiguraLida{};
    m_picture = picture;
    update();
}

void FxLabel::setBorderWidth(int width)
{
    m_borderWidth = std::max(0, width);
    fitHeight();
    update();
}

void FxLabel::setOuterColor(const QColor& color)
{
    m_outerColor = color;
    update();
}

void FxLabel::setInnerColor(const QColor& color)
{
    m_innerColor = color;
    update();
}

QRect FxLabel::textRect() const
{
    const int inset = 2 * m_borderWidth;
    return rect().adjusted(inset, inset, -inset, -inset);
}

// The caption as drawn: a carriage return before a line feed is part of the line break.
QString FxLabel::shownText() const
{
    QString text = m_caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

int FxLabel::textFlags() const
{
    return static_cast<int>(m_alignment) | (m_wordWrap ? Qt::TextWordWrap : 0);
}

// The border takes two rings at the top and two at the bottom. With border 3 and width 100, the
// text is laid out 88 wide and 12 is added to its height. An empty caption counts as one line, so
// the label does not collapse.
int FxLabel::heightForTextWidth(int width) const
{
    const int inset = 2 * m_borderWidth;
    const int textWidth = std::max(1, width - 2 * inset);
    const QFontMetrics metrics(font());
    const QRect needed = metrics.boundingRect(QRect(0, 0, textWidth, 1 << 20), textFlags(), shownText());
    const int textHeight = m_caption.isEmpty() ? metrics.height() : needed.height();
    return textHeight + 2 * inset;
}

void FxLabel::fitHeight()
{
    // resize can call resizeEvent at once, which calls back here; m_fitting stops that recursion.
    if (!m_autoSize || m_fitting)
        return;
    m_fitting = true;
    resize(width(), heightForTextWidth(width()));
    m_fitting = false;
}

void FxLabel::paintText(QPainter& painter)
{
    const QString text = shownText();
    painter.setFont(font());
    const QRect area = textRect();
    // Shadow and outline are drawn first so that the letters end up on top. The bits combine: 3
    // draws both.
    if (m_font3D & 1) {
        const int d = std::max(1, m_fontBlockSize);
        painter.setPen(vb::toQColor(m_shadowColor));
        painter.drawText(area.translated(d, d), textFlags(), text);
    }
    if (m_font3D & 2) {
        painter.setPen(vb::toQColor(m_outlineColor));
        for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
            painter.drawText(area.translated(d), textFlags(), text);
    }
    if (m_pictureVisible && !m_picture.isNull()) {
        // The picture letters: the text is the mask through which the picture shows. The
        // mask covers only the part of the label being painted.
        const QRect parte =
            painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() & rect() : rect();
        QImage letras(parte.size(), QImage::Format_ARGB32_Premultiplied);
        // Nothing to paint gives an empty part and a null image, which cannot be painted on.
        if (letras.isNull())
            return;
        letras.fill(Qt::transparent);
        QPainter p(&letras);
        // Maps label coordinates onto the cropped mask: with the part starting at (20, 10), label
        // point (25, 12) falls on mask pixel (5, 2).
        p.translate(-parte.topLeft());
        p.setFont(font());
        p.setPen(Qt::black);
        p.drawText(area, textFlags(), text);
        // SourceIn keeps the picture only where the letters have opacity, so the pen needs to be
        // opaque but its colour is lost. The picture is stretched over the whole label, not the
        // part, so partial repaints line up.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.drawImage(rect(), m_picture);
        p.end();
        painter.drawImage(parte.topLeft(), letras);
        return;
    }
    painter.setPen(m_foreColor);
    painter.drawText(area, textFlags(), text);
}

// Transparent drops both the background colour and the background picture, while BackStyle 0 drops
// only the colour. The border and text, picture letters included, are drawn in either case.
void FxLabel::paintContent(QPainter& painter)
{
    if (!m_transparent) {
        if (m_backStyle != 0)
            painter.fillRect(rect(), m_backColor);
        if (!m_picture.isNull() && !m_pictureVisible)
            painter.drawImage(rect(), m_picture);
    }
    pintaBordaDupla(painter, rect(), m_borderWidth, m_outerColor, m_innerColor);
    paintText(painter);
}

void FxLabel::paintEvent(QPaintEvent* event)
{
    animacao().pinta(event->rect(), [this](QPainter& p) { paintContent(p); });
}

void FxLabel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    aparece();
    // Comes after aparece, since a transition started there changes what feito answers and the
    // label may no longer claim to be opaque.
    atualizaOpacidade();
}

void FxLabel::mousePressEvent(QMouseEvent* event)
{
    m_clique.pressiona(*event);
    QWidget::mousePressEvent(event);
}

void FxLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_clique.solta(*event, rect())) {
        // Blocking signals stops the emit below but not a direct call, hence the explicit test.
        // The callback must leave the label alive, as the lines after it still use it.
        if (m_aoClicar && !signalsBlocked())
            m_aoClicar();
        emit clicked(event->position().toPoint());
    }
    QWidget::mouseReleaseEvent(event);
}

void FxLabel::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void FxLabel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The height is fitted first so that size() below is the final one when the picture is read
    // again. A null result keeps the current picture.
    fitHeight();
    const QImage relida = m_lida.relePara(size(), Encaixe::Esticada, m_picture);
    if (!relida.isNull()) {
        m_picture = relida;
        update();
    }
}

void FxLabel::changeEvent(QEvent* event)
{
    // A new font changes line heights and wrapping, so an automatically sized label must be
    // measured again.
    if (event->type() == QEvent::FontChange)
        fitHeight();
    QWidget::changeEvent(event);
}

} // namespace controls
