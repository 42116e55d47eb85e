/*
 * Lets an answer reach the register only when the project keeps details, a register exists and a
 * screen is shown; otherwise the answer is dropped silently.
 */
#include "RespostaExercicio.h"

#include "ContextoExercicios.h"

#include "model/Modelo.h"
#include "model/Projeto.h"
#include "model/Tela.h"

bool contaErros(const ContextoExercicios& ctx)
{
    // A null lContaErros means that errors are counted.
    return !ctx.lContaErros || *ctx.lContaErros;
}

bool gravaDetalhe(const ContextoExercicios& ctx)
{
    return ctx.modelo.objProjetoAtual && ctx.modelo.objProjetoAtual->grava_teste_detalhe == 1;
}

void registraRespostaTela(ContextoExercicios& ctx, const RespostaDada& r)
{
    if (!gravaDetalhe(ctx) || !ctx.registro || !ctx.modelo.objTelaAtual)
        return;
    registraResposta(*ctx.registro, ctx.modelo.objTelaAtual->codigo, r);
}
