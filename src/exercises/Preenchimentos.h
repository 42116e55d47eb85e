#pragma once
// The fill-in blanks' keys: Tab or Enter moves on to the next blank (from the last back
// to the first) and checks the end of the screen's exercises; a blank that holds one
// character and takes no more has it replaced by each character typed. Nothing is
// recorded: the screen's check reads the blanks' texts.
class controle;
struct ContextoExercicios;

// preenchimento_KeyPress: KeyAscii is the typed character's code, set to 0 when the key
// is swallowed (Tab 9 and Enter 13 leave nothing in the blank). Other levels' windows
// leave the key alone.
void preenchimento_KeyPress(ContextoExercicios& ctx, controle& janela, int Index, int& KeyAscii);
// preenchimento_GotFocus: the blank is the object last focused (the animations give the
// focus back to it).
void preenchimento_GotFocus(ContextoExercicios& ctx, int Index);
// preenchimento_MouseMove: hides the moving label and shows the I-beam, on any level.
void preenchimento_MouseMove(controle& janela);
