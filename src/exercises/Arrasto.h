#pragma once
// Drag and drop of the exercises' pieces on the platform's drag and drop. A drag carries
// the family of the dragged control ("arrastar", "arrastar_imagem" or "arrastar_n"), its
// index and the window it belongs to; a drop target of the same window receives them and
// judges the drop by the control they name. Pieces of another window are refused.
#include <QString>
#include <functional>
#include <optional>

class QMimeData;
class QWidget;
class controle;
struct ContextoExercicios;

// The type of the drag's data.
inline constexpr char kMimeArrasto[] = "application/x-lumitrovo-arrasto";

// A dragged piece as its data names it.
struct OrigemArrasto {
    QString familia; // its control array's name, which is also its Tag
    int indice = 0;  // its element number
};

// The drag's data for element `indice` of the family's array of the window.
QMimeData* dadosArrasto(const controle& janela, const QString& familia, int indice);
// The piece named by a drag's data, when the data is a piece of this window.
std::optional<OrigemArrasto> origemArrasto(const QMimeData* dados, const controle& janela);

// Drags `fonte`, element `indice` of the family's array: its picture follows the mouse
// until it is dropped on a target or let go. Any control can be dragged so, a text piece
// or an FX picture.
void iniciaArrasto(ContextoExercicios& ctx, controle& janela, QWidget& fonte, const QString& familia, int indice);

// Makes `fonte` a drag source in the automatic mode: pressed and moved further than the
// platform's drag distance it is dragged, while its DragMode property is 1 (a control
// without that property always is). A source in the manual mode (DragMode 0) is dragged
// only when the click-to-drag timer starts it.
void arrastaAoMover(ContextoExercicios& ctx, controle& janela, QWidget& fonte, const QString& familia, int indice);

// Makes `alvo` take the drops of this window's pieces: each dropped piece is handed to
// `soltou`. Other data is refused while it is dragged over the target.
void recebeSoltura(controle& janela, QWidget& alvo, std::function<void(const OrigemArrasto&)> soltou);
