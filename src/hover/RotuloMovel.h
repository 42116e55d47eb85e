#pragma once
// The moving label of a presentation window (rotulo_movel): the hint shown beside the
// object under the mouse, with the object's text, a picture or both, placed by the
// descriptor's position code and shaped as a rectangle or as a balloon whose tail points
// at the object. All places and sizes are twips in the body's coordinates.
#include "common/Ganchos.h"
#include "platform/vb/Twips.h"

#include <QPoint>
#include <QRectF>
#include <QRegion>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct EstadoModelo;
struct ObjRotuloMovel;
class controle;
class QWidget;
namespace paths { class PathMapper; }

// What the mouse-over handlers use around the window: the object sounds, the screen
// sounds' stops, and the local copy of a remote picture.
struct ServicosHover {
    std::function<void(const QString& arquivo)> TocaMp3Obj;
    std::function<void(const QString& arquivo)> TocaTegoObj;
    std::function<void()> ParaMp3Obj;
    std::function<void()> ParaTegoObj;
    std::function<void()> ParaMp3;
    std::function<void()> ParaTego;
    // The local copy of an "HTTP:" or "FTP:" name (name, kind letter, screen code, prefix,
    // index); "" when it cannot be had.
    std::function<QString(const QString& nome, const QString& letra, const QString& tela, const QString& prefixo,
                          int16_t indice)> ObtemArquivoWeb;
};

// The hooks of ServicosHover by name.
inline auto ganchos(const ServicosHover& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, TocaMp3Obj),
        GANCHO(s, TocaTegoObj),
        GANCHO(s, ParaMp3Obj),
        GANCHO(s, ParaTegoObj),
        GANCHO(s, ParaMp3),
        GANCHO(s, ParaTego),
        GANCHO(s, ObtemArquivoWeb),
    });
}
GANCHOS_COMPLETOS(ServicosHover, 0);

struct ContextoHover {
    explicit ContextoHover(EstadoModelo& modelo) : modelo(modelo) {}
    EstadoModelo& modelo;
    const paths::PathMapper* mapa = nullptr; // stored names to local files
    ServicosHover servicos;
};

// Placement of an automatically placed label (code 0). The top: directly above the
// object when the label does not fit 50 twips below it inside the body and there is room
// above; else 50 twips below. The left: the label's right edge on the object's right edge
// when the text would pass the body's right side and there is room; else the object's
// left.
double getTopRotuloMovel(double nTop, double nHei, double nHeiText, double alturaCorpo);
double getLefRotuloMovel(double nWid, double nLef, double nWidText, double larguraCorpo);

// The screen-edge corrections of an automatically placed label: moved left until its
// right edge lies on the screen's width; moved above the object (its bottom 50 twips over
// the object's top) when it would pass the screen's bottom less a margin of 300 twips
// without a menu bar, 600 with one. Gives the label's box as corrected.
QRectF corrigeBordaTela(QRectF rotulo, double topoObjeto, QSizeF tela, bool menuInvisivel);

// The place of the label for position codes 1 to 5 (code 0 and 6 and above: nullopt); the
// size only for code 5, else the label's own size is kept.
QRectF lugarRotulo(const ObjRotuloMovel& r, QRectF objeto, QRectF rotuloAtual);

// A scroll bar as SobBarra sees it: visible, and its extent across its own axis (the
// vertical bar's left and width, the horizontal bar's top and height), in window twips.
struct BarraRolagem {
    bool visivel = false;
    double inicio = 0;
    double extensao = 0;
};
// True when the point lies on a visible scroll bar: within the vertical bar's horizontal
// extent (whatever y is) or the horizontal bar's vertical extent (whatever x is), edges
// included.
bool SobBarra(const BarraRolagem& barV, const BarraRolagem& barH, double x, double y);
bool SobBarra(const controle& janela, double x, double y);

// The outline of the label's window, in pixels from its top left: a rectangle for codes
// 0 and 5; for codes 1 to 4 an ellipse box (left, top, right, bottom) and the tail's three
// vertices, tip first; nothing for other codes. w and h are the label's size in twips.
struct ContornoBalao {
    bool balao = false;
    int esquerda = 0, topo = 0, direita = 0, base = 0; // the ellipse of a balloon
    std::vector<QPoint> poligono;                      // rectangle or tail
};
std::optional<ContornoBalao> contornoBalao(int nPosi, double w, double h, const vb::Twips& t);
// The region of an outline: the rectangle, or the ellipse joined with the tail.
QRegion regiaoContorno(const ContornoBalao& c);

// Box of a control of the body in twips, and placing a control by a box in twips.
QRectF caixaTwips(const controle& janela, const QWidget& w);
void poeCaixaTwips(const controle& janela, QWidget& w, QRectF caixa);
// Width and height of a text in twips as the window measures it (the widest line, the
// lines' total height).
QSizeF medeTexto(const controle& janela, const QString& texto);
// The display's size in twips.
QSizeF telaTwips(const controle& janela);

// Shows the moving label for an object whose control has the box `objeto` (twips). The
// caller has set sTipoObjAtual and nIndiceObjAtual to the object first. A label already
// showing the same text without a picture is left alone; one with a picture is rebuilt
// at every call.
void mostraRotuloMovel(ContextoHover& ctx, controle& janela, const ObjRotuloMovel& objRot, QRectF objeto,
                       const QString& cTipo, const QString& cPref, int16_t Index);

// Gives the moving label's window its outline for position code nPosi; for codes 1 to 4
// it first takes the label's size from the descriptor of the object under the mouse and
// centres the text; codes 0 and 5 leave the text uncentred.
void CriaBalaoRot(ContextoHover& ctx, controle& janela, int nPosi);

// The text-only label built by a handler for its own message (a deactivated object's):
// below the object, kept within the screen's width, above the object when it would pass
// the screen's bottom margin; rectangular; shown. Nothing is done while the label already
// shows that text.
void mostraRotuloTexto(ContextoHover& ctx, controle& janela, const QString& texto, QRectF objeto);
