#pragma once
// Recording an identified learner's progress while the lesson runs: at each activation
// exit the screen left (its counts and minutes), the objects the exit switches on and off
// (and the chain of exits they belong to), and the answers not yet recorded; at the end,
// the project's total.
#include "Progresso.h"
#include "TotalProjeto.h"
#include "model/Modelo.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Database;
}

// The lesson's counters that a recording reads and starts afresh.
struct PlacarProgresso {
    int16_t& nTotalAcertos;
    int16_t& nTotalErros;
    int16_t& nTotalRespostas;
    float& nPorcentagemAcertos;
    QDateTime& dHoraInicio; // the start of the stretch being counted
};

// What the recorder works on.
struct ContextoProgresso {
    EstadoProgresso& progresso;
    EstadoModelo& modelo;           // the project, the shown screen, its collections, the register
    PlacarProgresso placar;
    db::Database* objBdProjeto;     // the project database: the chains of activation records
    // Who works: the user code, or in pair mode ("individual" not set) the first code.
    QString sModoTrabalho;
    QString sCodigoAluno;
    QString sCodigoAluno1;
    QString sCodigoAluno2;
    std::function<QDateTime()> agora; // the clock (the system's when empty)
};

// The minutes of a stretch: the minute boundaries between its start and its end, plus
// one (a stretch within one minute counts 1). Full date-times: a stretch across midnight
// counts right.
int32_t minutosDoTrecho(const QDateTime& inicio, const QDateTime& fim);

// The exit's targets: the screen the exit leads to, the objects it switches on and off,
// and the clicked object (kind and index) whose exit a chain may lead elsewhere.
struct SaidaTela {
    QString sTelaAtiva;
    uint8_t nTipoObjAtiva = 0;
    int32_t nIndiceAtiva = 0;
    uint8_t nTipoObjDesativa = 0;
    int32_t nIndiceDesativa = 0;
    int32_t nIndiceClicado = 0;
    int32_t nTipoClicado = 0;
};

// gravaSaidaTela: with a progress database open, records in one transaction the screen
// left (LINK_PROJ_USU), the objects' states (gravaEstadoObjetos) and, when the project
// records answer details, the answers of the stretch (respostasDoTrecho: those the file
// does not hold yet, given since, or at the lesson's end still unanswered); the screens
// entered are then marked recorded. Answers go on being counted: what the learner answers
// after the exit belongs to the next stretch. A file that holds a total already (the
// lesson was finished once) has it brought up to date in the same transaction; then the
// counters and the stretch start afresh. Without a database nothing is recorded and nothing
// starts afresh: the counts and minutes are the whole lesson's, for its end. A failure of the screen
// row or of the exit's own targets rolls everything back, keeps the counters and raises
// the failure for the caller.
void gravaSaidaTela(ContextoProgresso& c, const SaidaTela& s);

// gravaEstadoObjetos: the exit's targets stored (OBJ_PROJ_USU), set in the list of states
// and on the shown screen; when the object switched off had been switched on by the
// learner, its own activation record is applied too, and so on along the chain (at most
// as many steps as the project has activation records). A step on another screen leads
// the clicked object's exit to that screen.
void gravaEstadoObjetos(ContextoProgresso& c, const SaidaTela& s);

// gravaTotalProjeto: the sums of LINK_PROJ_USU into the file's one PROJ_USU row (added
// when there is none), pending while an essay of the project's answer rows waits for the
// teacher, and what was written; nothing (nullopt) when no progress database
// is open or no row was recorded. One transaction; a failure leaves the file as it was and
// is raised.
std::optional<TotalProjeto> gravaTotalProjeto(ContextoProgresso& c);
