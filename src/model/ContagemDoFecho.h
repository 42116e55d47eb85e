#pragma once
// What a close on the shown screen of a lesson that keeps counts only would add to the
// lesson's counts, taken without counting it: the check holds it for a close that comes over
// one of its boxes, a link that leaves the screen unchecked holds it for the road that records.
#include "model/Modelo.h"

#include <cstdint>
#include <functional>

// What the close would add to the right and wrong counts, and the exercises it would count.
struct ContagemAoFechar {
    int32_t acertos = 0;
    int32_t erros = 0;
    ExerciciosContados contados;
};

// Runs `fecha`, the close's count on the shown screen, and puts the lesson's counts, the
// screen's counted mark and its counted exercises back as they were.
ContagemAoFechar contagemDoFechoSemContar(EstadoModelo& m, const std::function<void()>& fecha);
