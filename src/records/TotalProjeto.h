#pragma once
// What the end of an identified learner's lesson recorded as his total in his progress
// file (PROJ_USU): the summary at the end says this figure and no other.
#include <cstdint>

struct TotalProjeto {
    int32_t acertos = 0;
    int32_t erros = 0;
    float nota = 0.0f; // right x 100 / (right + wrong), 0 when nothing was answered
    bool pendente = false; // an essay of the learner waits for the teacher's evaluation
};
