#pragma once
// What the exercise handlers ask before they count or record an answer: whether answers
// are counted now, whether the project records every answer, and the recording itself
// for the shown screen.
#include "evaluation/RegistraResposta.h"

struct ContextoExercicios;

// Answers and errors are counted (lContaErros).
bool contaErros(const ContextoExercicios& ctx);
// The project records every answer in the register (grava_teste_detalhe 1).
bool gravaDetalhe(const ContextoExercicios& ctx);
// Records the answer for the shown screen's code when the project records every answer.
void registraRespostaTela(ContextoExercicios& ctx, const RespostaDada& r);
