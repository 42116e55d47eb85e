/*
 * Moves what the last check of an exam-style screen counted out of the running totals into the
 * saved answers, and puts the screen's counting state back to what it was before that check.
 */
#include "navigation/ContagemDoLinkVerificado.h"

#include "navigation/Navegacao.h"

#include "model/Modelo.h"

#include <optional>
#include <utility>

void retemContagemVerificada(ContextoNavegacao& c, RespostasSalvas& s)
{
    EstadoModelo& m = c.modelo;
    // Emptied before the conditions are tested, so that an early return also leaves no check
    // pending and none is subtracted twice.
    std::optional<ContagemDaVerificacao> v = std::exchange(m.ultimaVerificacao, std::nullopt);
    if (!v || !m.objProjetoAtual || !m.objTelaAtual || m.objProjetoAtual->teste_vest != 1 ||
        m.objProjetoAtual->grava_teste_detalhe == 1 || v->tela != m.objTelaAtual->codigo)
        return;
    s.nAcertosAoFechar = v->acertos;
    s.nErrosAoFechar = v->erros;
    m.nTotalAcertos = static_cast<int16_t>(m.nTotalAcertos - v->acertos);
    m.nTotalErros = static_cast<int16_t>(m.nTotalErros - v->erros);
    // Has to run before the older set is moved back below: only the exercises this check added are
    // held.
    for (const auto& exercicio : m.exerciciosContados)
        if (!v->contados.contains(exercicio))
            s.contadosAoFechar.insert(exercicio);
    m.lTelaContada = v->contada;
    m.exerciciosContados = std::move(v->contados);
    s.nSalvoErrosTela = v->errosTela;
}
