#pragma once
// The window's layout for one screen (AjustaJanelaTela), worked out as a pure function of
// the screen's fields and what the window and the display measure, all in twips, and then
// applied to the presentation window. A screen with mostrafundo 1 gets a window of its own
// size, placed by its position code and perhaps kept above the others; every screen gets
// its body picCorpo placed in the client area and the scroll bars that the content needs,
// each with the overflow in its Tag.
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>

class controle;
struct LTtela;

struct EntradaLayout {
    double nAltura = 0.0;  // content height (the screen's altura in twips)
    double nLargura = 0.0; // content width

    // Fields of the screen.
    uint8_t mostrafundo = 0;
    QString msgbarra;
    uint8_t posicao = 0;
    uint8_t menu_invisivel = 0;

    QSizeF display;          // the display's size
    double pixelX = 15.0;    // twips of one pixel, each axis
    double pixelY = 15.0;
    QSizeF clienteAtual;     // the client area as the window has it now (ScaleWidth, ScaleHeight)
    QSizeF naoClienteAtual;  // window size minus client size, with the border as it is now
    QSizeF naoClienteTitulo; // the same with border 1 and a caption
    double left = 0.0;       // the window's place now
    double top = 0.0;
    double hb = 0.0;         // height of barH
    double vw = 0.0;         // width of barV
};

struct BarraLayout {
    bool visivel = false;
    std::optional<QRectF> geometria; // set when the bar is shown: left, top, width, height
    QString tag;                     // the overflow in twips, "0" when the bar is not needed
};

struct LayoutJanela {
    // Only for mostrafundo 1: the window goes to the normal state with this outer size and
    // place; the caption with border 1 when msgbarra is set.
    bool dimensiona = false;
    std::optional<QString> caption;
    QSizeF tamanho;
    std::optional<double> left;
    std::optional<double> top;

    bool topmost = false;
    QSizeF cliente;  // the client area the body and the bars are laid out in
    QRectF corpo;    // picCorpo
    BarraLayout barH;
    BarraLayout barV;
};

// AjustaJanelaTela's arithmetic.
LayoutJanela calculaLayout(const EntradaLayout& e);

// AjustaJanelaTela(nAltura, nLargura) on the window: measures it, works out the layout for
// the current screen and applies it (window state, caption, size, place, topmost, body,
// scroll bars with their Value at 0).
void AjustaJanelaTela(controle& janela, const LTtela& tela, double nAltura, double nLargura);
