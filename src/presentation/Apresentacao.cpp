/*
 * Turns the model's current window pointer into a reference, so callers need no null check.
 */
#include "Apresentacao.h"

#include "model/Modelo.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

controle& janelaDoNivel(ContextoApresentacao& ctx)
{
    controle* janela = janelaAtual(ctx.modelo);
    if (!janela)
        vb::raise(vb::ErrObjectRequired);
    return *janela;
}
