#pragma once
// What the drop targets of the picture and many-to-one drag-and-drop share: the wrong
// drop counted and recorded, the click that shows a hint or plays a sound, the pointer
// over a target, and the drawing-finished report.
#include <QString>
#include <cstdint>

struct ContextoExercicios;
class controle;
class QWidget;
namespace controls { class FxImage; }

// The file of a picture named in the project: a remote one's local copy (cached under the
// prefix and index), a local one in the player's folder; "" when there is none.
QString arquivoFigura(ContextoExercicios& ctx, const QString& nome, const QString& prefixo, int16_t indice);

// A refused drop: while errors are counted, the drag-and-drop counter given and
// nErrosTela grow by one and, when the project records answer details, the answer is
// recorded as wrong (kind, the source's index, the target's index, the pending mark, the
// item number) on the shown screen; the beep sounds in every case.
void recusaArrasto(ContextoExercicios& ctx, int32_t& contador, uint8_t tipoobj, int16_t fonte, int16_t alvo,
                   uint8_t pendente, int32_t indiceObj);

// A click on a target: with a hint, the pointer back to the default and the hint in the
// message box; else its sound, when it has one; the pointer ends as the default.
void dicaOuSom(ContextoExercicios& ctx, controle& janela, const QString& dica, const QString& som);

// The target's own pointer: the pointing hand when it has a hint or a sound.
void ponteiroAlvo(QWidget& alvo, const QString& dica, const QString& som);

// A drawing-finished report of a target: it reports no more; when it is transparent and
// the project does not clip its controls, the current window is redrawn.
void notificaAlvo(ContextoExercicios& ctx, controls::FxImage& alvo);
