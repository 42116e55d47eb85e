#pragma once
// The shown screen as one picture: the body's background (its colour and picture) with the
// screen's objects drawn over it, one after another in the order their controls were
// created, so that a later object covers an earlier one. Three members use it: the
// capture (capturaFundo, kept as the body's own picture until restauraFundo), the
// animation background (GeraFundo, kept by the window for the frame animations) and the
// print of a screen (a recorded picture whose texts stay texts).
//
// Each kind word has its drawing method: pictures at their own size, cut at the object's
// rectangle with white where the picture does not reach ("imagem", "anigif"); rotating
// pictures stretched to the rectangle, with a black frame when their border style is 1
// ("gira"); lines and rectangles drawn anew; a transparent label masked onto the canvas
// (every label pixel that differs from its back colour); every other kind copied as its
// control shows itself. Controls of other kinds (guides, points, browsers, Flash movies,
// media-player films, exam-style tests, linking lines) are never drawn. Visibility is not
// consulted. A control whose drawing fails is left out and the walk goes on.
#include <QImage>
#include <QPicture>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class QWidget;
class controle;
namespace forms { class PictureBox; }
namespace paths { class PathMapper; }
namespace vb { struct Twips; }
class ColAnimas;

namespace renderizacao {

enum class Membro {
    Captura,   // all 26 kinds; a rectangle filled with its back colour
    Fundo,     // 23 kinds: no animations, no many-to-one pieces and targets
    Impressao, // all 26 kinds; a rectangle as its outline; a blank transparent label too
};

// The kind words that the member draws, in their order.
const QStringList& tiposDesenhados(Membro membro);

// The canvas of a body of so many twips: each side converted to pixels and rounded, a
// half going to the even neighbour.
QSize tamanhoCanvas(QSizeF twips, const vb::Twips& escala);

// The controls of the window that carry one of the member's kind words, in creation
// order.
std::vector<QWidget*> controlesDesenhados(const QWidget& janela, Membro membro);

// The body's persistent image: its back colour with its picture at the top left.
void desenhaFundoCorpo(QPainter& painter, const forms::PictureBox& corpo, QSize tamanho);

// Draws every control of the member's kinds of the window onto the painter, whose origin
// is the body's top-left corner. `raster` tells that the painter draws into pixels
// (transparent labels are masked by their back colour); otherwise a transparent label
// paints its own text, which stays text.
void desenhaControles(QPainter& painter, controle& janela, Membro membro, bool raster);

// Draws one control by its kind word at its place in the body; false when it failed
// (what it drew until then stays).
bool desenhaControle(QPainter& painter, QWidget& c, controle& janela, Membro membro, bool raster);

// The body's size in pixels, as the canvas takes it.
QSize tamanhoCorpo(const controle& janela);

// The screen of the window as a picture of the body's size.
QImage renderiza(controle& janela, Membro membro);

// The screen of the window recorded for print: texts stay texts, pictures keep their
// resolution. `tamanho` is the body's size in pixels.
struct TelaGravada {
    QPicture figura;
    QSize tamanho;
};
TelaGravada grava(controle& janela, Membro membro);

} // namespace renderizacao

// The members of the presentation window.
// capturaFundo: the body's picture becomes the rendered screen; the pointer shows the
// hourglass meanwhile and is the default one afterwards, whatever happened.
void capturaFundo(controle& janela);

// restauraFundo: the body gets the screen's own background back: its picture (a file
// ending in ".FUN" read as a bitmap, any other by its content; a web address through its
// local copy, kind "I", prefix "Fun", index 0) or none when the name has fewer than two
// characters, then its colour, and the window repaints. When a web background has no
// local copy the body keeps the capture and only the colour is set. A background file
// that cannot be read ends it there with 53, "File not found", for the caller.
struct FundoTela {
    QString arquivo;  // the background picture's name as the project gives it
    QString codigo;   // the screen's code
    int32_t cor = 0;  // its colour, &HBBGGRR
};
// The local copy of a web name for a screen code ("" when there is none).
using ObtemArquivoWebFundo = std::function<QString(const QString& nome, const QString& codigo)>;
void restauraFundo(controle& janela, const FundoTela& fundo, const ObtemArquivoWebFundo& obtemArquivoWeb,
                   const paths::PathMapper* mapa);

// GeraFundo: renders the animation background into the window's canvas hBmpFundo (an
// earlier one is released first). Three-state animations (tempos_3 not 0) are copied in
// first, under every other object; the other animations are hidden and stay out of it.
// The body shows the finished background.
void GeraFundo(controle& janela, const ColAnimas* animacoes);
