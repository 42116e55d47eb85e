#pragma once
// The openers of the editor windows on the presentation window: the text editor on the
// rich-text box Texto(indice) (an empty document for an index without a box, as function
// code 320 asks with 0), the essay editor on the essay box Dissertativa(indice), whose
// answer goes back through the window's AtualizaTx.
#include <cstdint>

class controle;

namespace controls {
class TextoRico;
}

namespace editor {

struct ContextoEditor;

void mostraEditorTexto(ContextoEditor& ctx, controle& janela, int16_t indice);
void mostraEditorDissertativa(ContextoEditor& ctx, controle& janela, int16_t indice);
// The essay editor's text control while it is open; null otherwise.
controls::TextoRico* editorDissertativa(const ContextoEditor& ctx);

} // namespace editor
