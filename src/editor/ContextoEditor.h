#pragma once
// What the editor windows and their dialogs share for the run: the modal windows' service,
// the common dialogs, the colour dialog's services, the program's message box, and the two
// editor windows while they are open (each exists once; the dialogs reach the one their
// kind code names).
#include "editor/frmCorGer.h"

#include <QString>
#include <functional>

namespace editor {

class DialogosComuns;
class EditorRico;

// Kind codes of the edited objects: the text editor's and the essay editor's.
constexpr int kTipoTexto = 18;
constexpr int kTipoDissertativa = 20;

inline const QString kTituloMensagem = QStringLiteral("Lumitrovo - Apresentação");

struct ContextoEditor {
    ContextoEditor(forms::Dialogs& dialogs, DialogosComuns& comuns) : dialogs(dialogs), comuns(comuns), cores(dialogs) {}
    forms::Dialogs& dialogs;
    DialogosComuns& comuns;
    // The colour dialog's services and the colour holder it shares with its callers.
    ServicosCor cores;
    // The program's message box with an OK button.
    std::function<void(const QString& titulo, const QString& texto)> exibeMensagem;

    EditorRico* frmCfgTx = nullptr;
    EditorRico* frmTxDissert = nullptr;
    // The editor window a dialog opened with kind code `nTipoTx` acts on.
    EditorRico* editor(int nTipoTx) const { return nTipoTx == kTipoTexto ? frmCfgTx : frmTxDissert; }
};

} // namespace editor
