#pragma once
// What the two user windows (the identification window and the grades window) share: the
// places of their top part, the project's grades folder they start from, and the project's
// look: their background area, effect-label buttons with eight settings, groups of texts
// with seven settings and the users grid with a colour and one font.
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include <optional>

class QKeyEvent;
class QLabel;
class QTableWidget;
class ListaUsuarios;
namespace controls {
class FxLabel;
}
namespace vb {
class Twips;
}

// The window's background: a colour with a picture stretched over it.
class AreaSelecao : public QWidget {
public:
    explicit AreaSelecao(QWidget* parent) : QWidget(parent) {}
    QColor cor;
    QImage imagem;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The font that user windows are designed with.
inline const QString kFonteDesenhoUsuarios = QStringLiteral("MS Sans Serif");

// The settings of a styled button.
struct EstiloBotao {
    int32_t interna = 0;  // inner colour
    int32_t externa = 0;  // outer colour
    uint8_t borda = 0;
    int32_t letra = 0;    // letter colour
    int16_t tamanho = 0;  // letter size in points; 0 or less keeps the size
    uint8_t semTexto = 0; // 1 = no caption
    QString imagem;       // picture file as the project names it
};

// The settings of a group of texts.
struct EstiloTexto {
    int32_t cor = 0;
    int32_t fundo = 0;
    QString fonte;       // empty: the designed font
    uint8_t negrito = 0;
    uint8_t italico = 0;
    int16_t tamanho = 0; // 0 or less keeps the size
    uint8_t trans = 0;   // 1 = transparent background
};

// A picture file the project names, as a file of this machine.
using ArquivoImagem = std::function<QString(const QString&)>;

// A font of the project's look: its name (the designed one when empty), bold and italic
// when not 0, and its size in points when above 0.
QFont fonteEstilo(const QString& nome, uint8_t negrito, uint8_t italico, int16_t tamanho);

// The window area's picture (none when the name is empty or the file cannot be read: the
// window is shown all the same) and colour.
void aplicaEstiloArea(AreaSelecao& area, const QString& imagem, int32_t cor, const ArquivoImagem& arquivo);

// A button's settings in order: inner and outer colours, border, letter colour, size,
// caption (`legenda` unless semTexto is 1), picture shown when one is named and loads.
void aplicaEstiloBotao(controls::FxLabel& botao, const EstiloBotao& e, const QString& legenda,
                       const ArquivoImagem& arquivo);

// A text's settings in order: letter colour, background, font, bold, italic, size,
// transparency.
void aplicaEstiloTexto(QLabel& texto, const EstiloTexto& e);

// The users grid: its background colour, and one font for its cells and its headings.
void aplicaEstiloTabela(QTableWidget& grade, int32_t fundo, const QString& fonte, uint8_t negrito, uint8_t italico,
                        int16_t tamanho);

// A button of the designed look: centred caption, hand pointer, a thin white and grey frame.
void preparaBotaoUsuarios(controls::FxLabel& botao, const QString& legenda);

// The project's grades folder of a user window: `sPathNota` becomes grava_nota without a
// final "*" (empty without one); the result is its folder of this machine through
// `pastaProjeto`, when there is one.
std::optional<QString> pastaNotasProjeto(const QString& grava_nota,
                                         const std::function<std::optional<QString>(const QString&)>& pastaProjeto,
                                         QString& sPathNota);

// The window's inner size and the places of its top part, in twips: the area, the
// instruction, the two headings with their search boxes and the users grid.
void posicionaTopoUsuarios(const vb::Twips& twips, QWidget& janela, int largura, int alturaInterna, AreaSelecao& vs,
                           int alturaVs, QLabel& Label6, QLabel& label4, QLabel& label2, ListaUsuarios& lista,
                           bool listaVisivel);

// "Gravar em:" and the folder it shows, at their places in pixels: the caption made as
// large as its text needs in its present font (the designed place is too small for it),
// and the folder moved to its right when it would cover it, its own right edge kept.
void posicionaGravarEm(QLabel& lbArq, const QRect& arq, QLabel& Label7, const QRect& pasta);

// Esc closes no user window: only their buttons do. True when the key was Esc (taken).
bool engoleEsc(QKeyEvent& evento);
