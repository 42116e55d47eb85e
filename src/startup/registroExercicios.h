#pragma once
// What the start-up asks of the exercise register of the evaluation (colExeTela), which
// the evaluation code provides. An operation left empty is skipped.
#include "common/Ganchos.h"
#include <QString>
#include <functional>
#include <vector>

struct RegistroExercicios {
    // colExeTela.cls: empties the register.
    std::function<void()> cls;
    // carregaExercicios: registers the exercises of every screen of the project.
    std::function<void()> carregaExercicios;
    // carregaExerciciosTelas: registers the exercises of the screens of the lesson
    // (vetCodTelas, codes from element 1).
    std::function<void(const std::vector<QString>& vetCodTelas)> carregaExerciciosTelas;
};

// The hooks of RegistroExercicios by name.
inline auto ganchos(const RegistroExercicios& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, cls),
        GANCHO(s, carregaExercicios),
        GANCHO(s, carregaExerciciosTelas),
    });
}
GANCHOS_COMPLETOS(RegistroExercicios, 0);
