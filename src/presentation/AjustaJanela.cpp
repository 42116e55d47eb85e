/*
 * Turns a screen's content size and the window's measures into one set of coordinates, then moves
 * the widgets by it. AjustaJanelaTela takes all its measures first, since the border change and
 * the resize that follow would alter them. calculaLayout touches no widget: it settles the
 * window's own size, if it gets one, then the client area that results, and lays out body and bars
 * in that area.
 */
#include "AjustaJanela.h"

#include "model/Tela.h"
#include "platform/forms/Tag.h"
#include "platform/system/WindowServices.h"
#include "platform/vb/Conversions.h"
#include "window/controle.h"

#include <QScrollBar>

namespace {

QString textoExcesso(double twips)
{
    return vb::numberText(twips, 15);
}

// The place on one axis by the position code: the centre, the near edge, the far edge or
// no move (nullopt).
enum class Lugar { Centro, Inicio, Fim, Fica };

// Codes 5 to 9 repeat the places of 0 to 4: 1 and 6 are top left, 2 and 7 top right, 3 and 8
// bottom left, 4 and 9 bottom right. Each function gives one half of a corner, so the two must
// stay in step.
Lugar lugarHorizontal(uint8_t posicao)
{
    switch (posicao) {
    case 0: case 5: return Lugar::Centro;
    case 1: case 3: case 6: case 8: return Lugar::Inicio;
    case 2: case 4: case 7: case 9: return Lugar::Fim;
    default: return Lugar::Fica;
    }
}

Lugar lugarVertical(uint8_t posicao)
{
    switch (posicao) {
    case 0: case 5: return Lugar::Centro;
    case 1: case 2: case 6: case 7: return Lugar::Inicio;
    case 3: case 4: case 8: case 9: return Lugar::Fim;
    default: return Lugar::Fica;
    }
}

// The window's coordinate on one axis: the content centred, an edge of the display, or
// unchanged.
std::optional<double> lugar(Lugar l, double display, double conteudo, double janela)
{
    // The far edge goes by the outer size, which keeps the frame on the display, while the centre
    // goes by the content: a display of 19200 and a content of 9600 give 4800.
    switch (l) {
    case Lugar::Centro: return (display - conteudo) / 2.0;
    case Lugar::Inicio: return 0.0;
    case Lugar::Fim: return display - janela;
    case Lugar::Fica: break;
    }
    return std::nullopt;
}

} // namespace

LayoutJanela calculaLayout(const EntradaLayout& e)
{
    LayoutJanela r;
    double nAltura = e.nAltura;
    double nLargura = e.nLargura;
    // Slack of two pixels, 30 twips at 15 per pixel: exceeding the area by no more than this does
    // not count as overflow.
    const double mx = vb::roundHalfEven(2.0 * e.pixelX);
    const double my = vb::roundHalfEven(2.0 * e.pixelY);
    r.corpo.setSize(QSizeF(nLargura, nAltura));
    r.cliente = e.clienteAtual;

    if (e.mostrafundo == 1) {
        r.dimensiona = true;
        if (!e.msgbarra.isEmpty()) {
            r.caption = e.msgbarra;
            const double t = vb::roundHalfEven(e.naoClienteTitulo.height());
            r.tamanho = QSizeF(6.0 * e.pixelX + nLargura, 2.0 * e.pixelY + t + nAltura);
            r.cliente = r.tamanho - e.naoClienteTitulo;
            // From here the client size stands for the content, so the overflow tests find none
            // and the body goes to 0, 0; corpo keeps the content size it took above.
            nAltura = r.cliente.height();
            nLargura = r.cliente.width();
        } else {
            r.tamanho = QSizeF(nLargura, 2.0 * e.pixelY + nAltura);
            r.cliente = r.tamanho - e.naoClienteAtual;
        }
        // A content at least as wide as the display leaves left empty, and the window keeps its x;
        // the height is judged separately.
        if (nLargura < e.display.width())
            r.left = lugar(lugarHorizontal(e.posicao), e.display.width(), nLargura, r.tamanho.width());
        if (nAltura < e.display.height())
            r.top = lugar(lugarVertical(e.posicao), e.display.height(), nAltura, r.tamanho.height());
        // Codes above 9 count here too: they move nothing, yet ask for topmost.
        r.topmost = e.posicao > 4;
    }

    // Body and scroll bars in the client area.
    const double W = r.cliente.width();
    const double H = r.cliente.height();
    auto barraH = [&](double largura) {
        r.barH.visivel = true;
        r.barH.geometria = QRectF(0.0, H - e.hb, largura, e.hb);
        r.barH.tag = textoExcesso(nLargura - largura);
    };
    auto barraV = [&](double altura) {
        r.barV.visivel = true;
        r.barV.geometria = QRectF(W - e.vw, 0.0, e.vw, altura);
        r.barV.tag = textoExcesso(nAltura - altura);
    };
    auto semBarraH = [&] { r.barH.visivel = false; r.barH.tag = QStringLiteral("0"); };
    auto semBarraV = [&] { r.barV.visivel = false; r.barV.tag = QStringLiteral("0"); };

    if (nLargura > W + mx) {
        // Too wide.
        r.corpo.moveLeft(0.0);
        // The horizontal bar is already certain, so its height comes off the room: with H 6000, my
        // 30 and hb 255, a content 5800 high passes 5775 and needs both bars, and the vertical Tag
        // becomes 5800 - 5745 = 55.
        if (nAltura > H + my - e.hb) {
            r.corpo.moveTop(0.0);
            barraV(H - e.hb);
            barraH(W - e.vw);
        } else {
            semBarraV();
            r.corpo.moveTop((H - nAltura) / 2.0);
            barraH(W);
        }
    } else {
        semBarraH();
        r.corpo.moveLeft((W - nLargura) / 2.0);
        // A content of exactly the display's size with the menu shown gets a vertical bar even
        // within the slack.
        const bool telaCheiaComMenu = e.menu_invisivel == 0 && nLargura == e.display.width()
                                      && nAltura == e.display.height();
        if (nAltura > H + my || telaCheiaComMenu) {
            r.corpo.moveTop(0.0);
            // The vertical bar takes vw from the width, which may call for the other bar too.
            if (nLargura > W + mx - e.vw) {
                barraV(H - e.hb);
                barraH(W - e.vw);
            } else {
                barraV(H);
            }
        } else {
            semBarraV();
            r.corpo.moveTop((H - nAltura) / 2.0);
        }
    }
    return r;
}

namespace {

void aplicaBarra(QScrollBar& barra, const BarraLayout& b, const vb::Twips& twips)
{
    if (b.geometria) {
        const QRectF& g = *b.geometria;
        barra.setGeometry(twips.toPixels(g.left(), g.top(), g.width(), g.height()));
        barra.setValue(0);
    }
    forms::setTag(&barra, b.tag);
    barra.setVisible(b.visivel);
    if (b.visivel)
        barra.raise();
}

} // namespace

void AjustaJanelaTela(controle& janela, const LTtela& tela, double nAltura, double nLargura)
{
    const vb::Twips& twips = janela.twips();
    const double px = twips.perPixel;
    auto emTwips = [px](QSize s) { return QSizeF(s.width() * px, s.height() * px); };

    EntradaLayout e;
    e.nAltura = nAltura;
    e.nLargura = nLargura;
    e.mostrafundo = tela.mostrafundo;
    e.msgbarra = tela.msgbarra;
    e.posicao = tela.posicao;
    e.menu_invisivel = tela.menu_invisivel;
    e.display = emTwips(janela.tamanhoDisplay());
    e.pixelX = px;
    e.pixelY = px;
    e.clienteAtual = emTwips(janela.tamanhoCliente());
    e.naoClienteAtual = emTwips(janela.tamanhoNaoCliente());
    e.naoClienteTitulo = emTwips(janela.tamanhoNaoClienteComTitulo());
    e.left = janela.x() * px;
    e.top = janela.y() * px;
    e.hb = janela.barH->sizeHint().height() * px;
    e.vw = janela.barV->sizeHint().width() * px;

    const LayoutJanela l = calculaLayout(e);
    if (l.dimensiona) {
        janela.setWindowStateVb(0);
        // The border goes before the size, because tamanho counts the frame of border 1.
        if (l.caption) {
            janela.setBorderStyle(1);
            janela.setCaption(*l.caption);
        }
        janela.setTamanhoExterno(QSize(twips.toPixels(l.tamanho.width()), twips.toPixels(l.tamanho.height())));
        const QPoint lugar(l.left ? twips.toPixels(*l.left) : janela.x(), l.top ? twips.toPixels(*l.top) : janela.y());
        janela.move(lugar);
    }
    // Runs for the other screens too, with false, so that a topmost state does not last into them.
    sys::JanelaSempreVisivel(&janela, l.topmost);
    janela.picCorpo->setGeometry(twips.toPixels(l.corpo.left(), l.corpo.top(), l.corpo.width(), l.corpo.height()));
    aplicaBarra(*janela.barH, l.barH, twips);
    aplicaBarra(*janela.barV, l.barV, twips);
}
