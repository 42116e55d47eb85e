#pragma once
// The picture targets of the picture drag-and-drop (soltar_imagem) and the composition
// targets laid over them (imgSol): drops judged by index (source n belongs on target n),
// the target's hint or sound on a click, its pointer under the mouse, its drawing-finished
// report. A dropped source is named by its family (the control array it comes from) and
// its index. Each handler but the report acts only while the window's level is current.
#include <QString>
#include <cstdint>

struct ContextoExercicios;
class controle;

// A drop on picture target n. Only pictures of "arrastar_imagem" count. The right picture
// is taken by the target, hidden at its source, stamped into the body's picture; the
// target's sound plays and the end of the screen's exercises is checked. A wrong picture
// on a target that takes wrong pictures is pasted the same way and the target marked
// pendente, silently. Any other wrong drop beeps and, while errors are counted, adds to
// nErrosArrastar and nErrosTela and, when the project records details, records the
// answer (kind 10, the source's index, target n).
void soltar_imagem_DragDrop(ContextoExercicios& ctx, controle& janela, int16_t n, const QString& familia,
                            int16_t fonte);
// A click on target n: its hint in the message box, else its sound.
void soltar_imagem_Click(ContextoExercicios& ctx, controle& janela, int16_t n);
// The mouse over target n: the moving label hides; the target shows the pointing hand when
// it has a hint or a sound.
void soltar_imagem_MouseMove(ContextoExercicios& ctx, controle& janela, int16_t n);
// Target n has finished drawing: it reports no more; a transparent one on a window that
// does not clip its controls has the current window redrawn.
void soltar_imagem_Notify(ContextoExercicios& ctx, controle& janela, int16_t n);

// A drop on composition target n: the right picture is composed onto the target, hidden
// at its source, the target's sound plays and the end of the exercises is checked; a wrong
// one is composed and the target marked pendente when it takes wrong pictures, else
// counted, recorded and refused with a beep as on the picture targets.
void imgSol_DragDrop(ContextoExercicios& ctx, controle& janela, int16_t n, const QString& familia, int16_t fonte);
// A click on composition target n: the target's hint, else its sound.
void imgSol_Click(ContextoExercicios& ctx, controle& janela, int16_t n);
