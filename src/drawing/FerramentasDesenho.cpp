/*
 * Turns mouse moves, clicks and keys into drawing on a bitmap, according to the tool chosen. Two
 * images carry the work: m_canvas is the lasting picture that is saved, and m_vista is what is
 * shown, a copy of the canvas plus outlines, previews or the enlarged region. A Click method picks
 * the tool and sets its flags, mouseMove tracks the pointer and draws previews or strokes, and
 * click and mouseUp commit to the canvas, after which the view is copied afresh. Since click takes
 * its point from the last mouseMove, a move has to come before it. Helpers at the end write the
 * bitmap and place the picture and its scroll bars.
 */
#include "drawing/FerramentasDesenho.h"

#include "platform/paths/SafeWrite.h"
#include "platform/vb/Conversions.h"

#include <QBuffer>
#include <QDebug>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cstdlib>

namespace desenho {

namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int arredonda(double x)
{
    return static_cast<int>(vb::roundHalfEven(x));
}

// Inverts one pixel of the picture when it lies inside it.
void inverte(QImage& img, int x, int y)
{
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return;
    QRgb* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
    // Only the colour bits are flipped and alpha is forced to opaque, so a second call on the same
    // pixel brings its colour back. The outlines rely on this to erase themselves.
    linha[x] = (linha[x] ^ 0x00FFFFFF) | 0xFF000000;
}

// The dotted focus rectangle, drawn by inversion: every outline pixel once, every other
// one inverted.
void focoXor(QImage& img, const QRect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const int l = r.left(), t = r.top(), dir = r.left() + r.width() - 1, baixo = r.top() + r.height() - 1;
    auto ponto = [&](int x, int y) {
        // The choice depends on the absolute position, so the same rectangle hits the same pixels
        // each time and drawing it again removes it.
        if (((x + y) & 1) == 0)
            inverte(img, x, y);
    };
    for (int x = l; x <= dir; ++x) {
        ponto(x, t);
        // In a rectangle one pixel high the top and bottom rows are the same; inverting both would
        // cancel the line. The test on the columns below does the same for one pixel of width, and
        // the corners belong to the rows alone.
        if (baixo > t)
            ponto(x, baixo);
    }
    for (int y = t + 1; y < baixo; ++y) {
        ponto(l, y);
        if (dir > l)
            ponto(dir, y);
    }
}

// The outline of a region, one pixel wide: its points with a neighbour outside it.
QRegion contorno(const QRegion& r)
{
    // A point stays in the intersection only when its left, right, upper and lower neighbours are
    // in the region too. A 3 x 3 square keeps its centre, so its outline is the other 8 points.
    const QRegion dentro = r & r.translated(1, 0) & r.translated(-1, 0) & r.translated(0, 1) & r.translated(0, -1);
    return r - dentro;
}

void preencheRegiao(QImage& img, const QRegion& r, QColor cor)
{
    QPainter p(&img);
    for (const QRect& q : r)
        p.fillRect(q, cor);
}

} // namespace

QRect retanguloDeCantos(QPoint a, QPoint b)
{
    const int l = std::min(a.x(), b.x()), t = std::min(a.y(), b.y());
    const int r = std::max(a.x(), b.x()), d = std::max(a.y(), b.y());
    // The corners may come in any order, and the right and bottom edges are left out: (7,9) and
    // (2,3) give left 2, top 3, width 5, height 6, ending at x 6 and y 8. Corners on one row or
    // column give an empty rectangle.
    return QRect(l, t, r - l, d - t);
}

void FerramentasDesenho::desenhaTela(const QImage& figura, QSize tamanho)
{
    nFerramenta = Aponta;
    nLarguraLinha = 1;
    nLarguraCarimbo = nAlturaCarimbo = kCarimboInicial;
    nCorAtual = Qt::black;
    lDesenhando = lFerramentaAtiva = false;
    ponteiro = 0;
    // The fill, the pixel inversion and the region code work on 32-bit pixels, so the canvas is
    // made as RGB32, at least 1 x 1. The picture is drawn unscaled at the top left; what exceeds
    // the size is cut off and the rest stays white.
    m_canvas = QImage(tamanho.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_canvas.fill(Qt::white);
    {
        QPainter p(&m_canvas);
        p.drawImage(0, 0, figura);
    }
    m_figura = figura;
    canvasParaVista();
}

void FerramentasDesenho::SelAponta()
{
    ponteiro = 0;
    barraCores = false;
    paletaVisivel = true;
    nFerramenta = Aponta;
}

void FerramentasDesenho::escolheDesenho(Ferramenta f, int imagem, bool ativa)
{
    ponteiro = imagem;
    barraCores = true;
    nFerramenta = f;
    lFerramentaAtiva = ativa;
}

void FerramentasDesenho::ClickLinha()
{
    // The line is made by two clicks and not by dragging, so the tool is left inactive and
    // mouseMove skips its drag branch.
    escolheDesenho(Linha, 2, false);
    lAguardaInicioLinha = true;
}

void FerramentasDesenho::ClickApaga()
{
    escolheDesenho(Apaga, 0, true);
}

void FerramentasDesenho::ClickRecorta()
{
    ponteiro = 5;
    nFerramenta = Recorta;
    lFerramentaAtiva = true;
    lAreaFechada = false;
    m_rgnOrigem = m_rgnDestino = QRegion();
    // The sides of the cut polygon are drawn on this copy, which leaves the canvas untouched until
    // the area is pasted.
    m_copia = m_canvas.copy();
    vetPontos.clear();
}

void FerramentasDesenho::ClickZoom()
{
    barraCores = true;
    nFerramenta = Zoom;
    lFerramentaAtiva = true;
    // Here true means that no zoom outline is on the view yet, so the first move draws one without
    // trying to erase an old one.
    lDesenhando = true;
}

void FerramentasDesenho::ClickImagem()
{
    nFerramenta = Aponta;
    barraCores = false;
    lFerramentaAtiva = false;
    paletaVisivel = false;
}

void FerramentasDesenho::fimEscolhaImagem(bool escolheu)
{
    if (escolheu)
        nFerramenta = Carimbo;
    else
        SelAponta();
}

void FerramentasDesenho::LeFigura(const QImage& figura)
{
    m_figura = figura;
    nLarguraCarimbo = nAlturaCarimbo = kCarimboInicial;
    lFerramentaAtiva = true;
    // Tells the next buttonless move that no stamp outline is on the view, so it draws one and
    // erases nothing.
    lDesenhando = true;
    paletaVisivel = false;
}

void FerramentasDesenho::ClickCfgImagem()
{
    contornoCarimbo();
}

void FerramentasDesenho::FimZoom()
{
    canvasParaVista();
    lZoomAtivo = false;
}

void FerramentasDesenho::ChecaStatusZoom()
{
    if (nFerramenta == Zoom)
        FimZoom();
    else if (nFerramenta == Carimbo)
        ClickCfgImagem();
}

QColor FerramentasDesenho::corPincel() const
{
    // The eraser's brush is white whatever the colour chosen while it is in use.
    return nFerramenta == Apaga ? QColor(Qt::white) : nCorAtual;
}

void FerramentasDesenho::setCor(QColor cor)
{
    nCorAtual = cor;
}

void FerramentasDesenho::aumentaLargura()
{
    // This width serves as pen thickness, as border of the shapes and as side of the eraser's
    // square.
    nLarguraLinha = std::min(nLarguraLinha + 1, kLarguraMaxima);
}

void FerramentasDesenho::diminuiLargura()
{
    nLarguraLinha = std::max(nLarguraLinha - 1, kLarguraMinima);
}

void FerramentasDesenho::canvasParaVista()
{
    // A full copy, so whatever was drawn on the view alone (outline, preview, enlargement)
    // disappears. An outline wanted afterwards has to be drawn again.
    m_vista = m_canvas.copy();
}

QSize FerramentasDesenho::tamanhoZoom() const
{
    return QSize(m_canvas.width() / kAmpliacao, m_canvas.height() / kAmpliacao);
}

void FerramentasDesenho::ampliada()
{
    // The region's top-left corner is the point of the click that started the zoom. Scaling
    // without smoothing keeps each pixel a plain block, and the result is brought back to RGB32
    // because the inversion writes 32-bit pixels.
    const QImage regiao = m_canvas.copy(QRect(QPoint(nXZoom, nYZoom), tamanhoZoom()));
    m_vista = regiao.scaled(m_canvas.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                  .convertToFormat(QImage::Format_RGB32);
}

void FerramentasDesenho::foco(QPoint a, QPoint b)
{
    focoXor(m_vista, retanguloDeCantos(a, b));
}

void FerramentasDesenho::contornoCarimbo()
{
    foco(QPoint(nXAtual, nYAtual), QPoint(nXAtual + nLarguraCarimbo, nYAtual + nAlturaCarimbo));
}

void FerramentasDesenho::contornoBorracha()
{
    foco(QPoint(nXAtual, nYAtual), QPoint(nXAtual + nLarguraLinha, nYAtual + nLarguraLinha));
}

void FerramentasDesenho::contornoZoom(QPoint p)
{
    foco(p, QPoint(arredonda(p.x() + m_canvas.width() / double(kAmpliacao)),
                   arredonda(p.y() + m_canvas.height() / double(kAmpliacao))));
}

void FerramentasDesenho::carimba(QPoint p)
{
    if (m_figura.isNull() || nLarguraCarimbo <= 0 || nAlturaCarimbo <= 0)
        return;
    QPainter painter(&m_canvas);
    // The picture is stretched to the stamp's width and height, whatever its own proportions.
    painter.drawImage(QRect(p, QSize(nLarguraCarimbo, nAlturaCarimbo)), m_figura);
}

void FerramentasDesenho::apaga(QPoint p)
{
    QPainter painter(&m_canvas);
    painter.fillRect(QRect(p, QSize(nLarguraLinha, nLarguraLinha)), corPincel());
}

void FerramentasDesenho::pintaPixelZoom(QPoint p)
{
    // Maps a point of the enlarged view back to the canvas. With nXZoom at 100, x = 2 gives pixel
    // 100, and one kAmpliacao further right gives 101. A result off the canvas paints nothing.
    const int x = arredonda((p.x() - 2) / double(kAmpliacao) + nXZoom);
    const int y = arredonda((p.y() - 2) / double(kAmpliacao) + nYZoom);
    if (m_canvas.valid(x, y))
        m_canvas.setPixel(x, y, nCorAtual.rgb());
    ampliada();
}

void FerramentasDesenho::linhaCanvas(QPoint a, QPoint b)
{
    QPainter p(&m_canvas);
    p.setPen(QPen(nCorAtual, nLarguraLinha, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Equal ends happen on a plain click with the pencil, which leaves a dot as wide as the pen.
    if (a == b)
        p.drawPoint(a);
    else
        p.drawLine(a, b);
}

void FerramentasDesenho::mouseMove(Qt::MouseButtons botoes, QPoint p)
{
    const int X = p.x(), Y = p.y();
    if (ponteiro == 0) {
        switch (nFerramenta) {
        case Lapis: ponteiro = 1; break;
        case Linha: ponteiro = 2; break;
        case Quadrado:
        case QuadradoCheio: ponteiro = 3; break;
        case Elipse:
        case ElipseCheia: ponteiro = 4; break;
        case Preenche: ponteiro = 6; break;
        case Recorta: ponteiro = 5; break;
        default: break;
        }
    }
    if (botoes == Qt::LeftButton && lFerramentaAtiva) {
        // The first move of a drag only fixes the anchor; nX2 and nY2 hold the opposite corner of
        // a shape from here on.
        if (!lDesenhando) {
            nXAtual = nX2 = X;
            nYAtual = nY2 = Y;
            lDesenhando = true;
            return;
        }
        switch (nFerramenta) {
        case Lapis:
            linhaCanvas(p, QPoint(nXAtual, nYAtual));
            canvasParaVista();
            nXAtual = X;
            nYAtual = Y;
            break;
        case Quadrado:
        case Elipse:
        case QuadradoCheio:
        case ElipseCheia:
            // Inverting the previous rectangle removes it before the new one is drawn. While the
            // second corner still equals the anchor nothing has been drawn, so there is nothing to
            // remove.
            if (nX2 != nXAtual || nY2 != nYAtual)
                foco(QPoint(nXAtual, nYAtual), QPoint(nX2, nY2));
            foco(QPoint(nXAtual, nYAtual), p);
            nX2 = X;
            nY2 = Y;
            break;
        case Carimbo:
            contornoCarimbo();
            // The stamp lands where the pointer was before this move, and only then does the
            // position advance; the eraser below works at the new point instead.
            carimba(QPoint(nXAtual, nYAtual));
            canvasParaVista();
            nXAtual = X;
            nYAtual = Y;
            contornoCarimbo();
            break;
        case Apaga:
            contornoBorracha();
            apaga(p);
            canvasParaVista();
            nXAtual = X;
            nYAtual = Y;
            contornoBorracha();
            break;
        case Zoom:
            if (lZoomAtivo) {
                pintaPixelZoom(p);
                nXAtual = X;
                nYAtual = Y;
            }
            break;
        default: break;
        }
        return;
    }
    const bool semBotao = botoes == Qt::NoButton;
    // With the start of the line fixed, each move rebuilds the view and draws a thin black
    // preview. The click that ends the line uses the chosen colour and width.
    if (semBotao && nFerramenta == Linha && !lAguardaInicioLinha) {
        canvasParaVista();
        QPainter painter(&m_vista);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(QPoint(nX2, nY2), p);
        nXAtual = X;
        nYAtual = Y;
    } else if (semBotao && nFerramenta == Carimbo) {
        // True means that no outline is on the view, after a drag or a newly read picture: only
        // the new one is drawn. Otherwise the old one is inverted away first, at the old position,
        // before nXAtual and nYAtual change.
        if (lDesenhando) {
            nXAtual = X;
            nYAtual = Y;
            contornoCarimbo();
            lDesenhando = false;
        } else {
            contornoCarimbo();
            nXAtual = X;
            nYAtual = Y;
            contornoCarimbo();
        }
    } else if (semBotao && nFerramenta == Preenche) {
        nXAtual = X;
        nYAtual = Y;
    } else if (semBotao && nFerramenta == Apaga) {
        // The flag reads the other way round than for the stamp: true inverts the old outline
        // first, false only draws the new one and sets the flag.
        if (lDesenhando)
            contornoBorracha();
        else
            lDesenhando = true;
        nXAtual = X;
        nYAtual = Y;
        contornoBorracha();
    } else if (semBotao && nFerramenta == Recorta && !vetPontos.empty()) {
        m_vista = m_copia.copy();
        QPainter painter(&m_vista);
        if (lAreaFechada) {
            // The destination follows the pointer by the distance moved since the last event, so
            // nXAtual and nYAtual may be updated only after this.
            m_rgnDestino.translate(X - nXAtual, Y - nYAtual);
            // Qt allows one active painter per image, and preencheRegiao opens its own on the same
            // view.
            painter.end();
            preencheRegiao(m_vista, contorno(m_rgnOrigem), Qt::black);
            preencheRegiao(m_vista, contorno(m_rgnDestino), Qt::black);
        } else {
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(p, vetPontos.back());
        }
        nXAtual = X;
        nYAtual = Y;
    } else if (semBotao && nFerramenta == Zoom && !lZoomAtivo) {
        if (lDesenhando)
            lDesenhando = false;
        else
            contornoZoom(QPoint(nXAtual, nYAtual));
        contornoZoom(p);
        nXAtual = X;
        nYAtual = Y;
    } else {
        nXAtual = X;
        nYAtual = Y;
        // For the line, nX2 and nY2 are the start fixed by the first click, so a move with a
        // button held must not overwrite them.
        if (nFerramenta != Linha) {
            nX2 = X;
            nY2 = Y;
        }
    }
}

void FerramentasDesenho::cometeForma()
{
    const QRect r = retanguloDeCantos(QPoint(nXAtual, nYAtual), QPoint(nX2, nY2));
    const int w = nLarguraLinha;
    const QColor cor = corPincel();
    switch (nFerramenta) {
    case Quadrado:
    case QuadradoCheio: {
        const QRegion regiao(r);
        // The border is the rectangle minus itself shrunk by the width on each side: 10 x 8 with
        // width 2 leaves a hole of 6 x 4. A rectangle too small for a hole, such as 5 x 3, is
        // filled whole.
        preencheRegiao(m_canvas, regiao - QRegion(r.adjusted(w, w, -w, -w)), cor);
        if (nFerramenta == QuadradoCheio)
            preencheRegiao(m_canvas, regiao, cor);
        break;
    }
    case Elipse: {
        const QRegion regiao(r, QRegion::Ellipse);
        const QRect interno = r.adjusted(w, w, -w, -w);
        preencheRegiao(m_canvas, interno.isValid() ? regiao - QRegion(interno, QRegion::Ellipse) : regiao, cor);
        break;
    }
    case ElipseCheia: {
        if (r.width() <= 0 || r.height() <= 0)
            break;
        QPainter p(&m_canvas);
        p.setPen(QPen(nCorAtual, w));
        p.setBrush(cor);
        // Qt's outline of a rectangle reaches one pixel beyond its width and height, hence the -1.
        // The pen is centred on that outline, so a thick one also spreads outwards.
        p.drawEllipse(r.adjusted(0, 0, -1, -1));
        break;
    }
    default: break;
    }
}

void FerramentasDesenho::mouseUp()
{
    // The shape is committed only after a drag has really begun; a press and release without a
    // move leaves the canvas as it was.
    if (lDesenhando && lFerramentaAtiva
        && (nFerramenta == Quadrado || nFerramenta == Elipse || nFerramenta == QuadradoCheio
            || nFerramenta == ElipseCheia)) {
        foco(QPoint(nXAtual, nYAtual), QPoint(nX2, nY2));
        cometeForma();
        canvasParaVista();
    }
    // Cleared for all tools, also those that read the flag as the state of their outline on the
    // next move.
    lDesenhando = false;
}

void FerramentasDesenho::preenche(QPoint p)
{
    if (!m_canvas.valid(p))
        return;
    const QRgb alvo = m_canvas.pixel(p);
    const QRgb nova = corPincel().rgb();
    // Without this exit the painted pixels would still match the target colour and the loop would
    // never end.
    if (alvo == nova)
        return;
    const int w = m_canvas.width(), h = m_canvas.height();
    std::vector<QPoint> pilha{p};
    while (!pilha.empty()) {
        const QPoint q = pilha.back();
        pilha.pop_back();
        QRgb* linha = reinterpret_cast<QRgb*>(m_canvas.scanLine(q.y()));
        // A point may have been painted through another run since it was pushed.
        if (linha[q.x()] != alvo)
            continue;
        int esq = q.x(), dir = q.x();
        while (esq > 0 && linha[esq - 1] == alvo)
            --esq;
        while (dir < w - 1 && linha[dir + 1] == alvo)
            ++dir;
        for (int x = esq; x <= dir; ++x)
            linha[x] = nova;
        // Only the rows above and below are searched, so the fill does not pass through a diagonal
        // gap.
        for (const int y : {q.y() - 1, q.y() + 1}) {
            if (y < 0 || y >= h)
                continue;
            const QRgb* vizinha = reinterpret_cast<const QRgb*>(m_canvas.constScanLine(y));
            // One point is pushed for each run of matching pixels: if the span is 2 to 8 and the
            // next row matches at 2, 3, 6, 7 and 8, only 2 and 6 go onto the stack. Each run is
            // widened when its point is taken off, even beyond this span.
            for (int x = esq; x <= dir; ++x)
                if (vizinha[x] == alvo && (x == esq || vizinha[x - 1] != alvo))
                    pilha.emplace_back(x, y);
        }
    }
}

void FerramentasDesenho::copiaArea()
{
    const QRect origem = m_rgnOrigem.boundingRect();
    const QPoint destino = m_rgnDestino.boundingRect().topLeft();
    // Both regions have the same shape, so the distance between their bounding boxes is the shift
    // of every pixel: lefts of 10 and 34 give dx 24. Pixels whose target lies off the canvas are
    // dropped.
    const int dx = destino.x() - origem.left(), dy = destino.y() - origem.top();
    for (int x = origem.left(); x <= origem.left() + origem.width(); ++x)
        for (int y = origem.top(); y <= origem.top() + origem.height(); ++y)
            if (m_rgnOrigem.contains(QPoint(x, y)) && m_canvas.valid(x, y) && m_canvas.valid(x + dx, y + dy))
                m_canvas.setPixel(x + dx, y + dy, m_canvas.pixel(x, y));
}

void FerramentasDesenho::click()
{
    const QPoint P(nXAtual, nYAtual);
    switch (nFerramenta) {
    case Lapis:
        linhaCanvas(P, P);
        canvasParaVista();
        break;
    case Linha:
        // The first click stores the start, the second draws the line and makes the tool wait for
        // a new start.
        if (lAguardaInicioLinha) {
            lAguardaInicioLinha = false;
            nX2 = P.x();
            nY2 = P.y();
        } else {
            linhaCanvas(QPoint(nX2, nY2), P);
            canvasParaVista();
            lAguardaInicioLinha = true;
        }
        break;
    case Carimbo:
        carimba(P);
        canvasParaVista();
        break;
    case Preenche:
        preenche(P);
        canvasParaVista();
        break;
    case Apaga:
        apaga(P);
        canvasParaVista();
        break;
    case Recorta:
        // The cut tool has three kinds of click: add a corner, close the polygon, and, once it is
        // closed, paste the area at its moved place and return to the pointer. A click closes it
        // when it is less than 5 pixels from the first corner on both axes: with (10,10) first,
        // (14,6) closes and (15,10) adds a corner.
        if (lAreaFechada) {
            copiaArea();
            canvasParaVista();
            lDesenhando = lFerramentaAtiva = false;
            SelAponta();
        } else if (!vetPontos.empty() && std::abs(P.x() - vetPontos.front().x()) < 5
                   && std::abs(P.y() - vetPontos.front().y()) < 5) {
            const QPolygon poligono(QList<QPoint>(vetPontos.begin(), vetPontos.end()));
            // Both regions start out equal; mouseMove then shifts only the destination, so the
            // origin still tells where to copy from. With the odd-even rule, parts that the
            // polygon encloses twice stay out of the area.
            m_rgnOrigem = m_rgnDestino = QRegion(poligono, Qt::OddEvenFill);
            lAreaFechada = true;
        } else {
            vetPontos.push_back(P);
            if (vetPontos.size() >= 2) {
                QPainter painter(&m_copia);
                painter.setPen(QPen(Qt::black, 1));
                painter.drawLine(P, vetPontos[vetPontos.size() - 2]);
                painter.end();
                m_vista = m_copia.copy();
            }
        }
        break;
    case Zoom:
        // The first click chooses the corner of the region and enlarges it; further clicks paint
        // single pixels in it.
        if (lZoomAtivo) {
            pintaPixelZoom(P);
        } else {
            nXZoom = P.x();
            nYZoom = P.y();
            ampliada();
            lZoomAtivo = true;
            ponteiro = 1;
        }
        break;
    default: break;
    }
}

void FerramentasDesenho::teclaEsc()
{
    SelAponta();
    // Drops previews, outlines and the enlargement from the view; what was already committed to
    // the canvas stays.
    canvasParaVista();
}

void FerramentasDesenho::teclaSeta(int tecla)
{
    if (nFerramenta != Carimbo)
        return;
    // The outline has to be inverted at the old size before the size changes, or it would stay on
    // the view. For other keys the two calls cancel each other out.
    contornoCarimbo();
    switch (tecla) {
    case Qt::Key_Left:
        // The limit keeps the size above zero: 8 shrinks to 3, while 7 or less stays as it is.
        if (nLarguraCarimbo > 7)
            nLarguraCarimbo -= 5;
        break;
    case Qt::Key_Right: nLarguraCarimbo += 5; break;
    case Qt::Key_Up:
        if (nAlturaCarimbo > 7)
            nAlturaCarimbo -= 5;
        break;
    case Qt::Key_Down: nAlturaCarimbo += 5; break;
    default: break;
    }
    contornoCarimbo();
}

void FerramentasDesenho::pinta()
{
    if (m_canvas.isNull())
        return;
    // The view is rebuilt from the canvas, so the stamp's outline has to be added again, but only
    // when the flag says that it was showing.
    if (nFerramenta == Zoom && lZoomAtivo)
        ampliada();
    else
        canvasParaVista();
    if (nFerramenta == Carimbo && !lDesenhando)
        contornoCarimbo();
}

bool FerramentasDesenho::grava(const QString& caminho, QString* erro) const
{
    // The canvas is written and not the view, so outlines and previews never reach the file.
    return gravaBmp(m_canvas, caminho, erro);
}

bool gravaBmp(const QImage& figura, const QString& caminho, QString* erro)
{
    // The bitmap is made in memory, then written whole by the player's one safe write: a
    // disk that fills up leaves no short or empty file behind and is reported. Only a
    // regular file of the chosen folder is replaced: a device, a pipe, or a link that leads
    // out of the folder is refused.
    QByteArray bytes;
    QBuffer memoria(&bytes);
    QString motivo;
    // The steps stop at the first failure, so nothing is written unless the bitmap was made. An
    // empty motivo is taken below as a failure before the write.
    const bool ok = memoria.open(QIODevice::WriteOnly) && figura.save(&memoria, "BMP")
                    && paths::writeFileWhole(caminho, bytes, paths::Links::WithinFolder, &motivo);
    if (!ok) {
        if (motivo.isEmpty())
            qWarning().noquote() << "Picture not saved:" << caminho << "its bitmap could not be made";
        if (erro)
            *erro = kMsgNaoGravouFigura.arg(caminho);
    }
    return ok;
}

LayoutDesenho PosicionaTelaDesenho(int SW, int SH, int B, int hH, int wV, int nAlt, int nLar)
{
    LayoutDesenho l;
    if (SW < nLar) {
        l.esquerda = 0;
        l.barH = QRect(0, SH - hH - B, 0, hH);
        l.barHVisivel = true;
        // Too wide for the screen: the horizontal bar takes hH from the height, and if the picture
        // no longer fits, the vertical bar takes wV from the width. With a screen of 800 x 600, B
        // 40, both bars 20 thick and a picture 1000 wide and 700 high, barH is 780 wide, barV 540
        // high, and the extents are 220 and 160.
        if (SH - B - hH > 0 && SH - B - hH < nAlt) {
            l.topo = 0;
            l.barH.setWidth(SW - wV);
            l.barV = QRect(SW - wV, 0, wV, SH - hH - B);
            l.barVVisivel = true;
            l.extensaoV = nAlt - l.barV.height();
        } else {
            l.barH.setWidth(SW);
            l.topo = (SH - B - hH - nAlt) / 2;
        }
        l.extensaoH = nLar - l.barH.width();
    } else {
        l.esquerda = (SW - nLar) / 2;
        if (SH - B < nAlt) {
            l.topo = 0;
            l.barVVisivel = true;
            // The vertical bar itself can make the width too small: with the same screen, a
            // picture 790 wide fits in 800 but not in 780, so the horizontal bar is shown as well,
            // with an extent of 10.
            if (SW - wV < nLar) {
                l.barV = QRect(SW - wV, 0, wV, SH - hH - B);
                l.barH = QRect(0, SH - hH - B, SW - wV, hH);
                l.barHVisivel = true;
                l.esquerda = 0;
                l.extensaoH = nLar - l.barH.width();
            } else {
                l.barV = QRect(SW - wV, 0, wV, SH - B);
                // Centred in the width left of the bar: a picture 600 wide gives (800 - 600 - 20)
                // / 2 = 90.
                l.esquerda = (SW - nLar - wV) / 2;
            }
            l.extensaoV = nAlt - l.barV.height();
        } else {
            l.topo = (SH - nAlt - B) / 2;
        }
    }
    return l;
}

int deslocamento(int extensao, int valor)
{
    // The bar's value is a percentage of the hidden extent, and the picture moves the opposite
    // way. The division drops the fraction: extent 160 at 33 gives -52.
    return -(extensao * valor / 100);
}

} // namespace desenho
