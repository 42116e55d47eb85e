#pragma once
// Which answers of the exercise register one recording of an identified learner's progress
// takes. The counts of the stretch and the answer rows written come from this one list, so
// that the project's total always agrees with the answers the file keeps.
#include "model/ExeTela.h"

#include <QString>
#include <memory>
#include <vector>

namespace db {
class Database;
}

struct RespostaDoTrecho {
    std::shared_ptr<ExeTela> tela;
    std::shared_ptr<ExeObjeto> resposta;
};

// The answers of `registro`, in register order, whose exercise (screen, kind, index and
// item) the progress file holds no row of yet for project `codigoAula`: every answer the
// learner gave (feito 1) and, at the lesson's end (`fimDaLicao`), every exercise still
// without an answer, which the end counts as wrong. An answer is thus counted and written
// once, in the stretch in which it was given, however often the lesson is started, closed
// and ended; the first answer recorded for an exercise is the one kept. An exercise the
// learner has not answered yet is never taken before the end, so that his later answer is
// the one that counts. When the file cannot be read, nothing is taken.
std::vector<RespostaDoTrecho> respostasDoTrecho(db::Database& progresso, const ColExeTela& registro,
                                                const QString& codigoAula, bool fimDaLicao);
