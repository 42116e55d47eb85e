/*
 * Turns a control index into the rich-text box it names and opens the matching editor.
 */
#include "editor/AbreEditor.h"

#include "editor/EditorRico.h"
#include "window/controle.h"

namespace editor {

void mostraEditorTexto(ContextoEditor& ctx, controle& janela, int16_t indice)
{
    const controls::TextoRico* fonte = indice > 0 && janela.Texto.IsLoaded(indice) ? janela.Texto[indice] : nullptr;
    mostraFrmCfgTx(ctx, fonte, &janela);
}

void mostraEditorDissertativa(ContextoEditor& ctx, controle& janela, int16_t indice)
{
    // The essay editor takes its box by reference, so there must be one.
    if (!janela.Dissertativa.IsLoaded(indice))
        return;
    // The callback holds janela by reference, so the window must outlive it.
    mostraFrmTxDissert(ctx, *janela.Dissertativa[indice], [&janela] { janela.AtualizaTx(); }, &janela);
}

controls::TextoRico* editorDissertativa(const ContextoEditor& ctx)
{
    return ctx.frmTxDissert ? ctx.frmTxDissert->TXTextControl1 : nullptr;
}

} // namespace editor
