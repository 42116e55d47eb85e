#pragma once
// The text drag-and-drop's gaps and the click-to-drag of every drag source: a text piece
// dropped on a gap is judged by its text, a gap's click shows its hint, and a source in
// click-to-select mode is dragged 100 ms after its click, by the window's timer timerArr.
#include <QString>

class controle;
struct ContextoExercicios;
struct OrigemArrasto;

// soltar_DragDrop: the piece `fonte` dropped on gap Index.
// - Only text pieces ("arrastar") count, and only on an open gap (empty caption).
// - Right (the piece's caption equals the gap's Texto, letter case counting): the gap
//   takes the text, the selection frame and the piece hide, the gap's sound starts and
//   the end of the screen's exercises is checked.
// - Wrong on a gap that takes wrong pieces (colar_errado 1): pasted all the same and the
//   gap marked pendente, silently.
// - Any other wrong drop is refused with a beep; while answers are counted it is one more
//   error of the drags and of the screen, and in register mode it is recorded (kind 8,
//   the piece's index, the gap as drop target, the gap's pending mark).
void soltar_DragDrop(ContextoExercicios& ctx, controle& janela, int Index, const OrigemArrasto& fonte);

// soltar_Click: a gap with a hint shows it in the message box, as plain text.
void soltar_Click(ContextoExercicios& ctx, controle& janela, int Index);

// soltar_MouseMove: hides the moving label; the pointer is the up arrow over a gap with a
// hint, else the arrow.
void soltar_MouseMove(ContextoExercicios& ctx, controle& janela, int Index);

// arrastar_MouseMove: hides the moving label and shows the four-headed arrow, on any level.
void arrastar_MouseMove(controle& janela);

// arrastar_Click, arrastar_imagem_Click, arrastar_n_Click: a click on source Index of the
// family ("arrastar", "arrastar_imagem" or "arrastar_n") whose descriptor has
// selecionarclic 1 arms timerArr: its Tag names the family, nIndiceArrastar the source,
// 100 ms. Element 0, another level's window and sources that drag by themselves arm
// nothing; a second click before the tick re-arms it with the newer source.
void armaArrastoClique(ContextoExercicios& ctx, controle& janela, const QString& familia, int Index);

// timerArr_Timer: the timer disarms itself (empty Tag, disabled, interval 0) and, when the
// window's level is current, drags the armed source of the family its Tag named.
void timerArr_Timer(ContextoExercicios& ctx, controle& janela);
