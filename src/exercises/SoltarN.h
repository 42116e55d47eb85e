#pragma once
// The counting targets of the many-to-one drag-and-drop (soltar_n): a picture dropped on
// the target its posicao.indice names, and that is no distractor, is counted there; the
// count shows as "Total = n" beside a counting target under the mouse. Each handler but the
// drawing-finished report acts only while the window's level is current.
#include <QString>
#include <cstdint>

struct ContextoExercicios;
class controle;

// A drop on counting target n of the picture `fonte` of family "arrastar_n" (others are
// ignored). Right: the picture hides, the target's total grows by one, its sound plays,
// it shows the picture's drop picture when there is one, and the end of the screen's
// exercises is checked. Wrong (another target, or a distractor): a target that takes wrong
// pictures takes it silently and marks the picture pendente; any other beeps and, while
// errors are counted, adds to nErrosArrastarN and nErrosTela and, when the project records
// details, records the answer (kind 23, the picture's index, target n, its item number).
void soltar_n_DragDrop(ContextoExercicios& ctx, controle& janela, int16_t n, const QString& familia, int16_t fonte);
// A click on target n: its hint in the message box, else its sound.
void soltar_n_Click(ContextoExercicios& ctx, controle& janela, int16_t n);
// The mouse over target n: the moving label hides; the pointing hand over a target with a
// hint or a sound; a counting target (Contador) shows "Total = " and its total in the
// moving label below it (above it near the screen's bottom, kept within its width).
void soltar_n_MouseMove(ContextoExercicios& ctx, controle& janela, int16_t n);
// Target n has finished drawing: as the picture targets' report.
void soltar_n_Notify(ContextoExercicios& ctx, controle& janela, int16_t n);
