#pragma once
// Small steps shared by the navigation's files: the mouse pointer, a step passed over when
// it fails, and the program's message box.
#include "navigation/Navegacao.h"
#include "platform/forms/MousePointer.h"
#include "platform/vb/VbError.h"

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

// Writes a grade file whole; false when it cannot be written.
bool gravaArquivoNota(const QString& caminho, const QByteArray& conteudo);

} // namespace navegacao
