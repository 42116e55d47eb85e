#pragma once
// Dragging the pictures of the picture drag-and-drop (arrastar_imagem) and of the
// many-to-one drag-and-drop (arrastar_n) with the platform's drag and drop. The dragged
// data names the source's family (its control array) and index; the picture targets
// (soltar_imagem), the composition targets (imgSol) and the counting targets (soltar_n)
// take such drops and hand them to their drop handlers with that family and index. A
// source in automatic drag mode (DragMode 1) starts its drag when the mouse is pressed on
// it and moved; one in manual mode (click-to-select) only through iniciaArrastoImagem.
#include <QString>
#include <cstdint>
#include <functional>

struct ContextoExercicios;
class controle;
class QDrag;
class QMimeData;

// The data type of a dragged exercise piece; its content is the family, a line break and
// the index.
inline const QString kTipoArrasto = QStringLiteral("application/x-trovo-arrastar");

// New drag data for the source `indice` of the family.
QMimeData* dadosArrasto(const QString& familia, int16_t indice);
// The family and index of drag data; false when it is not an exercise piece's.
bool leArrasto(const QMimeData& dados, QString& familia, int16_t& indice);

// Starts the drag of element `indice` of the window's control array named `familia`
// ("arrastar_imagem" or "arrastar_n"), showing its picture under the mouse, and returns
// when it has been dropped or given up. False, and nothing dragged, for another family or
// an element that is not loaded. The click-to-drag timer calls it for click-to-select
// sources.
bool iniciaArrastoImagem(ContextoExercicios& ctx, controle& janela, const QString& familia, int16_t indice);

// How a drag is carried out once its data and picture are set: by default the platform's
// drag loop (QDrag::exec), which returns when the drag ends. The window keeps its own;
// tests put one that only notes the drag.
using ExecutaArrasto = std::function<void(QDrag& arrasto)>;
void defineExecutaArrasto(controle& janela, ExecutaArrasto executa);

// Connects the picture sources and targets that the window loads from now on: drags start
// from the sources; drops, clicks, mouse moves and drawing-finished reports of the
// targets go to their handlers (SoltarImagens.h, SoltarN.h).
void ligaArrastarImagens(ContextoExercicios& ctx, controle& janela);
