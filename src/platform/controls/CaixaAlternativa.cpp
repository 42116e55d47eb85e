/*
 * Puts only plain text on the clipboard, taken from the selection after the breaks added for
 * display are removed.
 */
#include "platform/controls/CaixaAlternativa.h"
#include "platform/controls/LimitesTexto.h"

#include <QMimeData>
#include <QTextDocument>

namespace controls {

QMimeData* CaixaAlternativa::createMimeDataFromSelection() const
{
    auto* dados = new QMimeData;
    dados->setText(selecaoSemQuebrasDoLimite(textCursor())->toPlainText());
    return dados;
}

} // namespace controls
