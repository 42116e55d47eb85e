#include "platform/controls/FxImage.h"

#include "platform/controls/FxLabel.h"
#include "platform/vb/Colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace controls {

FxImage::FxImage(QWidget* parent)
    : EventosProtegidos(parent), AparicaoFx(*this, &avisaDesenhoTerminado<FxImage>)
{
}

void FxImage::setPicture(const QImage& picture)
{
    m_esperada.clear();
    m_lida = FiguraLida{};
    poeFigura(picture);
}

void FxImage::setPictureOf(const FxImage& other)
{
    m_esperada.clear();
    m_lida = other.m_lida;
    poeFigura(other.m_picture);
    const QImage relida = m_lida.relePara(tamanhoPedido(), encaixe(), m_picture);
    if (!relida.isNull())
        poeFigura(relida);
}

QImage FxImage::naturalPicture() const
{
    // The control holds its picture at the size it shows it: the file holds the rest.
    if (m_lida.arquivo.isEmpty())
        return m_picture;
    const QImage natural = CacheFiguras::instancia().figura(m_lida.arquivo, QSize(), Encaixe::Esticada).figura;
    return natural.isNull() ? m_picture : natural;
}

void FxImage::poeFigura(const QImage& picture)
{
    m_picture = picture;
    update();
}

Encaixe FxImage::encaixe() const { return m_stretch ? Encaixe::Esticada : Encaixe::Natural; }

QImage FxImage::reduzidaPara(const QImage& shown, const QSize& area) const
{
    // One held larger (put on the control, or read before its frame grew) is scaled down
    // smoothly, as its reader would have, once for each picture and size: stretched by the
    // painter it would lose whole rows and columns of its pixels.
    if (area.isEmpty() || (shown.width() <= area.width() && shown.height() <= area.height()))
        return shown;
    if (m_reduzida.chave != shown.cacheKey() || m_reduzida.figura.size() != area) {
        m_reduzida.chave = shown.cacheKey();
        m_reduzida.figura = shown.scaled(area, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return m_reduzida.figura;
}

int FxImage::moldura(int borderWidth, const QSize& area)
{
    return std::max(0, std::min({2 * borderWidth, (area.width() - 1) / 2, (area.height() - 1) / 2}));
}

QRect FxImage::areaEsticada() const
{
    // A picture turned by an object function fills its turned outline: it was turned with
    // the frame's place left around it (rotacionaFigura).
    const int m = !mask().isEmpty() ? 0 : moldura(m_borderWidth, size());
    return rect().adjusted(m, m, -m, -m);
}

void FxImage::setContornoGirado(const QPolygon& contorno)
{
    m_contornoGirado = contorno;
    update();
}

// A control never sized takes the file's own size; a sized one no more than it shows: a
// stretched picture is decoded at the size of what its frame leaves, so that it is drawn
// pixel for pixel, as smoothly as its reader scaled it.
QSize FxImage::tamanhoPedido() const
{
    if (!testAttribute(Qt::WA_Resized))
        return QSize();
    return m_stretch ? areaEsticada().size() : size();
}

bool FxImage::loadPicture(const QString& file)
{
    m_esperada.clear();
    const CacheFiguras::Pedido pedido = pedidoDe(file);
    return takePicture(file, CacheFiguras::instancia().figura(pedido.arquivo, pedido.tamanho, pedido.encaixe));
}

CacheFiguras::Pedido FxImage::pedidoDe(const QString& file) const
{
    return CacheFiguras::Pedido{file, tamanhoPedido(), encaixe()};
}

bool FxImage::takePicture(const QString& file, const FiguraDecodificada& decodificada)
{
    const QImage picture = m_lida.toma(file, encaixe(), decodificada);
    if (picture.isNull())
        return false;
    poeFigura(picture);
    return true;
}

void FxImage::setFileName(const QString& file)
{
    // An element loaded from the template takes its empty name: a picture set before
    // stays, only a name that was there is taken away.
    if (file.isEmpty() && m_fileName.isEmpty())
        return;
    m_fileName = file;
    const bool esperaNome = esperando() && m_comoEspera != ComoEspera::Figura;
    if (esperaNome && (file.isEmpty() || file == m_esperada)) {
        // Named again, or painted once without its file, while the batch has still to read
        // it: the picture comes with the batch, if the name is still the file's then.
        if (file.isEmpty()) {
            m_lida = FiguraLida{};
            poeFigura(QImage());
        }
        return;
    }
    if (file.isEmpty() || !loadPicture(file))
        setPicture(QImage());
}

void FxImage::esperaFigura(const QString& file, ComoEspera como)
{
    m_esperada = file;
    m_comoEspera = como;
    if (como != ComoEspera::Figura)
        m_fileName = file;
}

bool FxImage::tomaEsperada(const QString& file, const FiguraDecodificada& decodificada)
{
    if (m_esperada != file)
        return false;
    const ComoEspera como = m_comoEspera;
    m_esperada.clear();
    if (como != ComoEspera::Figura && m_fileName != file)
        return false;
    if (takePicture(file, decodificada))
        return true;
    if (como == ComoEspera::Nome)
        setPicture(QImage());
    return false;
}

void FxImage::setStretch(bool stretch)
{
    m_stretch = stretch;
    const QImage relida = m_lida.relePara(tamanhoPedido(), encaixe(), m_picture);
    if (!relida.isNull())
        poeFigura(relida);
    update();
}

void FxImage::setBorderStyle(int style)
{
    m_borderStyle = style;
    update();
}

void FxImage::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

void FxImage::setTransparentColor(int color)
{
    m_transparentColor = color;
    update();
}

void FxImage::setBorderWidth(int width)
{
    m_borderWidth = std::max(0, width);
    update();
}

void FxImage::setOuterColor(int color)
{
    m_outerColor = color;
    update();
}

void FxImage::setInnerColor(int color)
{
    m_innerColor = color;
    update();
}

void FxImage::setTBackColor(int color)
{
    m_tBackColor = color;
    update();
}

QImage FxImage::shownPicture() const
{
    if (!m_transparent || m_picture.isNull())
        return m_picture;
    QImage shown = m_picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb chave = vb::toQColor(m_transparentColor).rgb() | 0xFF000000u;
    for (int y = 0; y < shown.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if ((linha[x] | 0xFF000000u) == chave)
                linha[x] = qRgba(0, 0, 0, 0);
    }
    return shown;
}

void FxImage::paintContent(QPainter& painter)
{
    const QImage shown = shownPicture();
    // A picture turned by an object function has the turned outline as its region: its frame
    // goes along that outline, turned with the picture (a frame around the box would show
    // only as specks where the outline touches the box's corners).
    const bool girada = !mask().isEmpty();
    // A stretched picture fills what its frame leaves (the frame's two rings), so that the
    // frame hides none of it.
    const QRect figura = shown.isNull() ? QRect() : m_stretch ? areaEsticada() : QRect(QPoint(0, 0), shown.size());
    if (m_tBackColor >= 0 && !m_transparent) {
        // The ground fills what the picture leaves; a picture with a transparent ground of
        // its own (a clip-art PNG) shows what lies under it, as on a plain picture box.
        QRegion fundo(rect());
        if (shown.hasAlphaChannel())
            fundo -= figura;
        for (const QRect& parte : fundo)
            painter.fillRect(parte, vb::toQColor(m_tBackColor));
    }
    if (!shown.isNull())
        painter.drawImage(figura, m_stretch ? reduzidaPara(shown, figura.size()) : shown);
    if (!girada) {
        pintaBordaDupla(painter, rect(), m_borderWidth, vb::toQColor(m_outerColor), vb::toQColor(m_innerColor));
        if (m_borderStyle == 1) {
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        return;
    }
    pintaMolduraGirada(painter);
}

namespace {

// The region without its outermost pixels: those with a side on its edge, and with
// `cantos`, those with a corner on it too. Peeled in turn with and without the corners, a
// turned side loses about as many pixels across it as a straight one.
QRegion semBorda(const QRegion& r, bool cantos = false)
{
    QRegion dentro = r & r.translated(1, 0) & r.translated(-1, 0) & r.translated(0, 1) & r.translated(0, -1);
    if (cantos)
        dentro &= r.translated(1, 1) & r.translated(-1, -1) & r.translated(1, -1) & r.translated(-1, 1);
    return dentro;
}

// The widest ring a turned frame draws, in pixels: a ring is peeled off the region a pixel at
// a time.
constexpr int kAnelGiradoMaximo = 32;

} // namespace

void FxImage::pintaMolduraGirada(QPainter& painter)
{
    if (m_contornoGirado.isEmpty() || (m_borderStyle != 1 && m_borderWidth <= 0))
        return;
    // The frame follows what shows of the box, its region, to the pixel: its rings are the
    // region's outermost pixels, peeled off it; made again when the outline or the frame changes.
    MolduraGirada& m = m_molduraGirada;
    if (m.contorno != m_contornoGirado || m.linha != m_borderStyle || m.largura != m_borderWidth) {
        m = MolduraGirada{m_contornoGirado, m_borderStyle, m_borderWidth, {}, {}, {}};
        QRegion resto = mask();
        int peladas = 0;
        const auto descasca = [&](int passos) {
            const QRegion antes = resto;
            for (int i = 0; i < passos && !resto.isEmpty(); ++i)
                resto = semBorda(resto, ++peladas % 2 == 0);
            return antes - resto;
        };
        if (m_borderStyle == 1)
            m.preta = mask() - semBorda(mask());
        if (m_borderWidth > 0) {
            // The inner ring a pixel wider, over the edge of the picture turned inside it.
            const int w = std::min(m_borderWidth, kAnelGiradoMaximo);
            m.externa = descasca(w);
            m.interna = descasca(w + 1);
        }
    }
    for (const QRect& r : m.externa)
        painter.fillRect(r, vb::toQColor(m_outerColor));
    for (const QRect& r : m.interna)
        painter.fillRect(r, vb::toQColor(m_innerColor));
    for (const QRect& r : m.preta)
        painter.fillRect(r, Qt::black);
}

void FxImage::paintEvent(QPaintEvent* event)
{
    animacao().pinta(event->rect(), [this](QPainter& p) { paintContent(p); });
}

void FxImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QImage relida = m_lida.relePara(tamanhoPedido(), encaixe(), m_picture);
    if (!relida.isNull())
        poeFigura(relida);
}

void FxImage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    aparece();
}

void FxImage::mousePressEvent(QMouseEvent* event)
{
    m_clique.pressiona(*event);
    QWidget::mousePressEvent(event);
}

void FxImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_clique.solta(*event, rect()))
        emit clicked(event->position().toPoint());
    QWidget::mouseReleaseEvent(event);
}

void FxImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_clique.pressiona(*event))
        emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace controls
