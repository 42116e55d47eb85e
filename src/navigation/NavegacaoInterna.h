#pragma once
// Small steps shared by the navigation's files: the mouse pointer, a step passed over when
// it fails, and the program's message box.
#include "navigation/Navegacao.h"
#include "platform/forms/MousePointer.h"
#include "platform/vb/VbError.h"

#include <functional>

namespace navegacao {

using forms::MousePointer;

inline void ponteiro(MousePointer p) { forms::setMousePointer(p); }

template <class F>
void pula(F&& passo)
{
    vb::resumeNext(std::forward<F>(passo), "navigation");
}

inline void mensagem(ContextoNavegacao& c, const QString& texto)
{
    if (c.servicos.exibeMensagem)
        c.servicos.exibeMensagem(texto);
}

// A move asked for during a pause of a screen's show (a voice command, a film's end, an
// object activated by voice) waits for the end of the pause, as a key pressed then does: the
// show that paused still holds the screen it is showing. True when the move was put off; it
// then runs once after the pause, unless the window is gone.
bool aposPausa(controle& janela, std::function<void()> movimento);

// Writes a grade file whole; false when it cannot be written.
bool gravaArquivoNota(const QString& caminho, const QByteArray& conteudo);

} // namespace navegacao

// Puts the answers saved on a screen back on it, now shown again in `janela`: its
// exercises, the clicked objects and the error counts as they stood when it was left.
void restauraRespostasSalvas(ContextoNavegacao& c, controle& janela, const RespostasSalvas& s);
// Puts the held answers back when the screen shown is the one they were held for; the
// screen then holds them, and a check or a close on it records them.
void devolveRespostasSalvas(ContextoNavegacao& c, controle& janela);
// The same with answers taken out of the held ones (`tiraRespostasDe`); `s` is emptied once
// they are back on the screen.
void devolveRespostas(ContextoNavegacao& c, controle& janela, RespostasSalvas& s);
// Takes the held answers out when they are the answers of screen `tela`, so that the hold of
// the screen shown before a move to `tela` does not take them into the register: they go
// back on `tela` with `devolveRespostas`. Empty when the answers held are another screen's.
RespostasSalvas tiraRespostasDe(ContextoNavegacao& c, const QString& tela);
