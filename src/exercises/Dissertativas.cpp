/*
 * Makes the right-clicked essay box the current object, then opens the essay editor on its window.
 */
#include "Dissertativas.h"

#include "ContextoExercicios.h"

#include "model/Modelo.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

void Dissertativa_MouseDown(ContextoExercicios& ctx, controle& janela, int Index, int Button)
{
    if (Button != 2 || !janela.nivelCorrente() || !janela.Dissertativa.IsLoaded(Index))
        return;
    ctx.modelo.nIndiceObjAtual = static_cast<int16_t>(Index);
    // A widget still holding the mouse grab would keep receiving the mouse input meant for the
    // editor.
    if (QWidget* captura = QWidget::mouseGrabber())
        captura->releaseMouse();
    if (ctx.servicos.frmTxDissert)
        vb::resumeNext([&] { ctx.servicos.frmTxDissert(janela); }, "essay editor");
}
