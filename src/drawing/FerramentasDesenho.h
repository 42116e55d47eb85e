#pragma once
// The drawing tools on a canvas of pixels, apart from any window: the canvas holds the
// drawing; the view is what the window shows of it (the canvas at 1 : 1 or magnified 5
// times, with the rubber bands and outlines that the tools draw over it and that vanish
// when the view is painted again from the canvas). The window hands every mouse move,
// release, click and key of its view to these members, in canvas pixels.
//
// Tools: pointer, pencil, line (two clicks), rectangle and ellipse (empty or filled, drawn
// by a drag), flood fill, eraser (white squares of the line width), copy of a polygonal
// area to another place, zoom (a fifth of the canvas magnified, single pixels painted) and
// the picture stamp. Focus rectangles are drawn by inverting every other pixel of their
// outline, so that drawing one twice removes it.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

namespace desenho {

// The tool codes.
enum Ferramenta : int16_t {
    Aponta = 0,
    Lapis = 1,
    Linha = 2,
    Quadrado = 3,
    Elipse = 4,
    Carimbo = 5,
    Preenche = 6,
    Apaga = 7,
    Recorta = 9,
    Zoom = 10,
    QuadradoCheio = 18,
    ElipseCheia = 19,
};

inline constexpr int kLarguraMinima = 1;
inline constexpr int kLarguraMaxima = 40;
inline constexpr int kCarimboInicial = 50;
inline constexpr int kAmpliacao = 5;

// The rectangle of two corners: left and top the smaller, right and bottom (outside) the
// larger coordinates.
QRect retanguloDeCantos(QPoint a, QPoint b);

class FerramentasDesenho {
public:
    // desenhaTela: a white canvas of the size with the picture copied at its origin; the
    // picture is also the stamp's picture until another is chosen; pointer tool, black,
    // width 1.
    void desenhaTela(const QImage& figura, QSize tamanho);
    bool temCanvas() const { return !m_canvas.isNull(); }
    const QImage& canvas() const { return m_canvas; }
    const QImage& vista() const { return m_vista; }

    // Tool members.
    void SelAponta();
    void ClickLapis() { escolheDesenho(Lapis, 1, true); }
    void ClickLinha();
    void ClickQuadrado() { escolheDesenho(Quadrado, 3, true); }
    void ClickQuadradoCheio() { escolheDesenho(QuadradoCheio, 3, true); }
    void ClickElipse() { escolheDesenho(Elipse, 4, true); }
    void ClickElipseCheia() { escolheDesenho(ElipseCheia, 4, true); }
    void ClickPreenche() { escolheDesenho(Preenche, 6, lFerramentaAtiva); }
    void ClickApaga();
    void ClickRecorta();
    void ClickZoom();
    // Before the picture window: no tool, bar and palette hidden. After it: the stamp when
    // a picture was chosen, otherwise the pointer.
    void ClickImagem();
    void fimEscolhaImagem(bool escolheu);
    // The stamp's picture (a null picture stamps nothing); the stamp becomes 50 x 50.
    void LeFigura(const QImage& figura);
    void ClickCfgImagem();

    // The view's state between tools.
    void SetZoom(bool ativo) { lZoomAtivo = ativo; }
    void FimZoom();
    void ChecaStatusZoom();

    // Colour and width.
    void setCor(QColor cor);
    void aumentaLargura();
    void diminuiLargura();

    // Events of the view, in canvas pixels.
    void mouseMove(Qt::MouseButtons botoes, QPoint p);
    void mouseUp();
    void click();
    // Esc: the pointer tool and the canvas shown at 1 : 1.
    void teclaEsc();
    // The arrow keys change the stamp's size (stamp tool only).
    void teclaSeta(int tecla);
    // The view painted anew from the canvas (exposure).
    void pinta();

    // The canvas as a Windows bitmap file, written whole; false with the reason.
    bool grava(const QString& caminho, QString* erro = nullptr) const;

    // State.
    int16_t nFerramenta = Aponta;
    bool lFerramentaAtiva = false;
    bool lDesenhando = false;
    bool lAguardaInicioLinha = false;
    bool lZoomAtivo = false;
    bool lAreaFechada = false;
    int nXAtual = 0, nYAtual = 0, nX2 = 0, nY2 = 0;
    int nXZoom = 0, nYZoom = 0;
    QColor nCorAtual = Qt::black;
    int nLarguraLinha = 1;
    int nLarguraCarimbo = kCarimboInicial, nAlturaCarimbo = kCarimboInicial;
    std::vector<QPoint> vetPontos;
    // The pointer the window shows: 0 the default arrow, n the tool picture n.
    int ponteiro = 0;
    bool barraCores = false;   // the colour bar is shown
    bool paletaVisivel = true; // the palette is shown

    const QImage& figura() const { return m_figura; }
    const QRegion& regiaoOrigem() const { return m_rgnOrigem; }
    const QRegion& regiaoDestino() const { return m_rgnDestino; }

private:
    void escolheDesenho(Ferramenta f, int imagem, bool ativa);
    void canvasParaVista();
    void ampliada();
    void foco(QPoint a, QPoint b);
    void contornoCarimbo();
    void contornoBorracha();
    void contornoZoom(QPoint p);
    void carimba(QPoint p);
    void apaga(QPoint p);
    void pintaPixelZoom(QPoint p);
    void linhaCanvas(QPoint a, QPoint b);
    void preenche(QPoint p);
    void cometeForma();
    void copiaArea();
    QSize tamanhoZoom() const;
    QColor corPincel() const;

    QImage m_canvas;
    QImage m_vista;
    QImage m_figura;
    QImage m_copia;
    QRegion m_rgnOrigem, m_rgnDestino;
};

inline const QString kMsgNaoGravouFigura = QStringLiteral("Não foi possível gravar o arquivo %1");

// A picture as a Windows bitmap file, written whole (an earlier file stays as it was when
// the writing fails); false with the message that names the file.
bool gravaBmp(const QImage& figura, const QString& caminho, QString* erro = nullptr);

// Where the window puts its view and scroll bars for a picture of nLar x nAlt inside an
// inner area of SW x SH, with a colour bar B high at the bottom (0 when hidden), a
// horizontal bar hH high and a vertical bar wV wide.
struct LayoutDesenho {
    int esquerda = 0, topo = 0; // the view
    bool barHVisivel = false, barVVisivel = false;
    QRect barH, barV;           // where the bars go (meaningful when shown)
    int extensaoH = 0, extensaoV = 0;
};
LayoutDesenho PosicionaTelaDesenho(int SW, int SH, int B, int hH, int wV, int nAlt, int nLar);
// The view's offset for a bar's value 0..100 over its extent.
int deslocamento(int extensao, int valor);

} // namespace desenho
