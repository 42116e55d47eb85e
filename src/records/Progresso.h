#pragma once
// The identified learner's progress database while the lesson runs: opened at the start
// for the whole run, read back into memory once (the saved object states and answers),
// and asked by the screen loaders for the learner's state of each label and animation.
#include "model/ExeTela.h"
#include "platform/db/Database.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// One saved activation state of a label (3) or animation (14).
struct EstadoObjeto {
    QString tela;
    uint8_t tipoobj = 0;
    int32_t indice = 0;
    uint8_t desativado = 0; // 3 activated, 2 deactivated by the learner's progress
};

// The most states the list holds.
constexpr int kMaxEstadosObjeto = 32767;

// What is read back of a progress file, which may come from anywhere and hold any number
// of rows and texts of any size: the first answers written (more than a lesson's screens
// hold), a typed text up to its length (the field holds 100 characters), and the essay
// documents up to a size each and all together (an essay with pictures fits). What lies
// beyond is left out with a line on the console; the lesson goes on.
constexpr int kMaxRespostasLidas = 20000;
constexpr int kMaxCaracteresPreenchimentoLido = 4096;
constexpr qint64 kMaxBytesDocumentoLido = 8LL * 1024 * 1024;
constexpr qint64 kMaxBytesDocumentosLidos = 64LL * 1024 * 1024;

struct EstadoProgresso {
    // The learner's progress database; null in a run without an identified learner.
    std::unique_ptr<db::Database> objBdNotasCbt;
    QString arquivo; // its file
    // The saved states, from position 1 (position 0 is never used).
    std::vector<EstadoObjeto> vetEstadoObjetos{EstadoObjeto{}};
};

// CarregaEstadoUsuario: fills vetEstadoObjetos afresh from OBJ_PROJ_USU and merges the
// saved answers of TESTE_PROJ_USU into the register: an answer with the kind, object and
// item of one the screen's entry holds updates it in place, any other is appended, and a
// screen the register lacks gets a new entry after the others. An answer read back is
// marked done (feito 1) when the row shows the learner gave it; a record already done
// stays so. A row or field that
// cannot be read is passed over, and so is what lies beyond the bounds above.
void CarregaEstadoUsuario(EstadoProgresso& p, ColExeTela& colExeTela);

// EstadoObjetoUsuario: the saved state of an object of a screen (the first entry with the
// same screen code, letter case counting, kind and index), -1 when there is none.
int16_t EstadoObjetoUsuario(const EstadoProgresso& p, const QString& tela, uint8_t tipoobj, int32_t indice);

// Sets an object's state in the list: the first entry of the object is overwritten and
// its previous state given; a missing one is appended (while the list has room) and
// nullopt given.
std::optional<uint8_t> defineEstadoObjeto(EstadoProgresso& p, const QString& tela, uint8_t tipoobj, int32_t indice,
                                          uint8_t desativado);
