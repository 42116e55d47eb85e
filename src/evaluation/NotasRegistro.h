#pragma once
// Clearing answers of the shown screen for a new attempt, and the weighted sums of the
// screen and of the whole project. The screen check calls the clearing procedures and
// calculaNotaTela only while the project records answer details; the grade summary and
// the percentage routine call calculaNotaProjeto.
//
// Weighing one answer: an essay (kind 20) never enters a sum (it waits for the teacher);
// a right answer (certoerrado not 0) adds peso x certoerrado to the right sum; a wrong
// answer that was given (feito 1) adds peso to the wrong sum; an exercise not answered
// takes the weight of its statement on its own screen (1 without a statement row), keeps
// it in peso and adds it to the wrong sum. Sums are kept exactly (whole ten-thousandths),
// so that the counters and the percentage do not depend on the order of the additions.
#include "evaluation/ContextoRegistro.h"

#include <QString>
#include <cstdint>

// limpaRespostasTela: every answer of the shown screen goes, but those an earlier run
// recorded (gravada): they stand as they were given.
void limpaRespostasTela(EstadoModelo& m, const QString& tela);

// The kinds whose wrong answers removeErradosTipos removes.
struct TiposErrados {
    bool preenchimento = false;   // 4
    bool gira = false;            // 12
    bool gira_efeito = false;     // 13
    bool teste = false;           // 7
    bool arrastar = false;        // 8
    bool arrastar_imagem = false; // 10
    bool arrastar_n = false;      // 23
    bool teste_vest = false;      // 28
};

// removeErradosTipos: removes the wrong answers (certoerrado 0) of the shown screen whose
// kind is flagged; wrong answers of other kinds (links, essays, clicked objects) stay, and
// so does every answer an earlier run recorded.
void removeErradosTipos(EstadoModelo& m, const QString& tela, const TiposErrados& tipos);

// removeErrados: removes every wrong answer of the shown screen, of any kind, except
// essays: an essay is not wrong but waits for the teacher, and its record holds the
// learner's text; nor the answers an earlier run recorded.
void removeErrados(EstadoModelo& m, const QString& tela);

// calculaNotaTela: the weighted right and wrong sums of the shown screen `tela` (both 0
// when it has no answers).
void calculaNotaTela(ContextoRegistro& c, const QString& tela, float& acertos, float& erros);

// The lesson's score counters that calculaNotaProjeto sets, held by their owners.
struct PlacarLicao {
    int16_t& nTotalAcertos;      // weighted right answers, rounded half to even
    int16_t& nTotalErros;        // weighted wrong answers, rounded
    int16_t& nTotalRespostas;    // right plus wrong, rounded once
    float& nPorcentagemAcertos;  // whole part of 100 x right / (right + wrong)
    bool& lAvaliacaoPendente;    // essays await evaluation; only ever set to True here
};

// calculaNotaProjeto: weighs the answers of every entry of the register, or, when the
// project identifies its user and an entry reached through links holds answers
// (verificaTelasLink False), only of the entries whose entrou_link is 1. With the
// learner's progress file open (`progresso`) the counters are those of the stretch since
// the last recording: exactly the answers the next recording takes (respostasDoTrecho),
// each counted once however often the lesson is started, closed and ended. With nothing
// weighed the four counters are 0. A rounded counter that does not fit in 16 bits keeps
// its previous value.
void calculaNotaProjeto(ContextoRegistro& c, PlacarLicao placar, db::Database* progresso = nullptr);
