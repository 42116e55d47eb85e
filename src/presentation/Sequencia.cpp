/*
 * Walks through the entries of the current level's position collection, one position at a time.
 * The two show functions call each other: a timed entry that cannot be shown passes control back
 * to mostraProximoObjeto, which raises the position, so a run of such entries ends at the
 * collection's end. When a timed object is shown, the chain stops until fimObjetoTemporizado
 * resumes it.
 */
#include "Sequencia.h"

#include "Apresentacao.h"
#include "MostraObjetos.h"

#include "common/Auxiliares.h"
#include "model/Modelo.h"
#include "platform/vb/VbError.h"

namespace {

LTtela& telaAtual(ContextoApresentacao& ctx)
{
    if (!ctx.modelo.objTelaAtual)
        vb::raise(vb::ErrObjectRequired);
    return *ctx.modelo.objTelaAtual;
}

int32_t totalEntradas(const ContextoApresentacao& ctx)
{
    return ctx.modelo.atual.colPosicaoObj ? ctx.modelo.atual.colPosicaoObj->Count() : 0;
}

} // namespace

void mostraProximoObjeto(ContextoApresentacao& ctx)
{
    LTtela& tela = telaAtual(ctx);
    tela.posi_sequencia_objetos = static_cast<int16_t>(tela.posi_sequencia_objetos + 1);
    const int16_t posicao = tela.posi_sequencia_objetos;
    // Positions count from 1: with 3 entries, position 3 is the last and 4 is past the end. A
    // missing collection counts as 0 entries.
    if (posicao > totalEntradas(ctx)) {
        mostraObjetos(ctx, posicao);
        return;
    }
    if (TipoTemporizado(ctx.modelo.atual.colPosicaoObj->Item(posicao)->tipoobj))
        mostraObjetoSequencia(ctx);
    else
        mostraObjetos(ctx, posicao);
}

void mostraObjetoSequencia(ContextoApresentacao& ctx)
{
    const LTtela& tela = telaAtual(ctx);
    const LTposicaoObj& entrada = *ctx.modelo.atual.colPosicaoObj->Item(tela.posi_sequencia_objetos);
    if (!TipoTemporizado(entrada.tipoobj))
        return;
    const RotinaMostra* rotina = ctx.rotinas.rotina(entrada.tipoobj);
    // A kind without a routine or without a counter counts as having no objects.
    const int32_t quantos = rotina && rotina->conta ? rotina->conta(ctx.modelo.atual) : 0;
    if (quantos >= entrada.indice) {
        // A kind whose show routine is not there yet counts its objects but cannot show
        // them: the sequence goes on as for an object that gives no end event.
        if (rotina->mostra) {
            rotina->mostra(entrada.indice);
            return;
        }
    }
    mostraProximoObjeto(ctx);
}

void fimObjetoTemporizado(ContextoApresentacao& ctx)
{
    const LTtela* tela = ctx.modelo.objTelaAtual.get();
    if (tela && tela->sequencia_objetos == 1 && ctx.lSequenciaObjetos)
        mostraProximoObjeto(ctx);
}
