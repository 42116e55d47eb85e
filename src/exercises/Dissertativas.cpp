#include "Dissertativas.h"

#include "ContextoExercicios.h"

#include "model/Modelo.h"
#include "window/controle.h"

void Dissertativa_MouseDown(ContextoExercicios& ctx, controle& janela, int Index, int Button)
{
    if (Button != 2 || !janela.nivelCorrente() || !janela.Dissertativa.IsLoaded(Index))
        return;
    ctx.modelo.nIndiceObjAtual = static_cast<int16_t>(Index);
    controls::TextoRico* caixa = janela.Dissertativa[Index];
    caixa->setReadOnly(false);
    caixa->setTextInteractionFlags(Qt::TextEditorInteraction);
    caixa->setFocus(Qt::MouseFocusReason);
}
