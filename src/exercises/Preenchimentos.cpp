/*
 * Handles the keys, focus and mouse moves of the fill-in blanks. The key handler answers through
 * KeyAscii, where 0 tells the caller to swallow the key.
 */
#include "Preenchimentos.h"

#include "ContextoExercicios.h"
#include "FimExercicios.h"

#include "model/Modelo.h"
#include "model/Preenchimentos.h"
#include "platform/forms/MousePointer.h"
#include "window/controle.h"

void preenchimento_KeyPress(ContextoExercicios& ctx, controle& janela, int Index, int& KeyAscii)
{
    if (!janela.nivelCorrente())
        return;
    if (KeyAscii == 9 || KeyAscii == 13) {
        KeyAscii = 0;
        const int32_t total = ctx.modelo.atual.colPreenchimentos ? ctx.modelo.atual.colPreenchimentos->Count() : 0;
        // With three blanks, 1 leads to 2 and 3 leads back to 1.
        const int proxima = Index < total ? Index + 1 : 1;
        // A missing blank leaves the focus where it is.
        if (janela.preenchimento.IsLoaded(proxima))
            janela.preenchimento[proxima]->setFocus(Qt::TabFocusReason);
        verificaFimExercicios(ctx, janela);
        return;
    }
    if (!janela.preenchimento.IsLoaded(Index))
        return;
    QLineEdit* caixa = janela.preenchimento[Index];
    // A full box refuses further characters, so the replacement is made here; the key then goes on
    // to a box that is full again and adds nothing. Backspace (8) is left out so that it can still
    // erase.
    if (caixa->maxLength() == 1 && caixa->text().size() == 1 && KeyAscii != 8 && KeyAscii > 0)
        caixa->setText(QString(QChar(KeyAscii)));
}

void preenchimento_GotFocus(ContextoExercicios& ctx, int Index)
{
    ctx.modelo.sTipoObjAtual = QStringLiteral("preenchimento");
    ctx.modelo.nIndiceObjAtual = static_cast<int16_t>(Index);
}

void preenchimento_MouseMove(controle& janela)
{
    janela.escondeRotulo();
    forms::setMousePointer(forms::MousePointer::IBeam);
}
