/*
 * Learns what a close would count by letting it count for real, taking the differences and then
 * restoring the saved values.
 */
#include "model/ContagemDoFecho.h"

#include <utility>

ContagemAoFechar contagemDoFechoSemContar(EstadoModelo& m, const std::function<void()>& fecha)
{
    const int16_t acertos = m.nTotalAcertos;
    const int16_t erros = m.nTotalErros;
    const bool contada = m.lTelaContada;
    ExerciciosContados contados = m.exerciciosContados;
    fecha();
    // With 5 right before and 7 after, acertos is 2; the exchange hands out the new exercises
    // while putting the saved ones back.
    ContagemAoFechar r{m.nTotalAcertos - acertos, m.nTotalErros - erros,
                       std::exchange(m.exerciciosContados, std::move(contados))};
    m.nTotalAcertos = acertos;
    m.nTotalErros = erros;
    m.lTelaContada = contada;
    return r;
}
