#pragma once
// The programs a project asks to start when the player starts (table programas_auto),
// once per computer or on every start, waited for or not. "Once per computer" is kept in
// trovoprg.ini in the Windows folder (the player's configuration folder): section
// PROGRAMAS, key = the program's name, value "S".
#include "platform/paths/PathMapper.h"
#include "platform/vb/Value.h"

#include <QString>
#include <optional>
#include <vector>

namespace db { class Database; }

// One row of programas_auto. A field the table does not have is nullopt; a Null field is
// a Null Value.
struct ProgramaAutoLinha {
    std::optional<vb::Value> programa;      // file name, relative to the player's folder or to `pasta`
    std::optional<vb::Value> verificaini;   // 1: only when the INI file does not say "S"
    std::optional<vb::Value> copiapasta;    // 0: in the player's folder; else in `pasta`
    std::optional<vb::Value> pasta;         // subfolder of the player's folder
    std::optional<vb::Value> parametros;    // the program's parameters, split into words
    std::optional<vb::Value> modal;         // 1: wait until the program has ended
    std::optional<vb::Value> gravaini;      // 1: record in the INI file that it has run
};

// The rows in the order the database returns them; nullopt when the table is missing.
using TabelaProgramasAuto = std::optional<std::vector<ProgramaAutoLinha>>;

// The INI file of the programs already run: pastaWindows + "trovoprg.ini".
QString ArquivoProgramasIni(const QString& pastaWindows);

// ExecutaProgramasAuto: starts the rows' programs in order, without a shell. Failures are
// silent. Until the first program that is to run has been found, a failing row (a field
// missing, a Null name) ends the whole procedure; from then on a failing step is passed
// over and the next rows still run. A program is recorded as run ("S") only when it was
// started. Only programs inside the player's folder are started: a name (with its `pasta`)
// that is absolute, holds ":" or climbs out with ".." is refused with a warning in the log.
void ExecutaProgramasAuto(const TabelaProgramasAuto& tabela, const paths::PathMapper& mapa,
                          const QString& pastaWindows);

// The rows of programas_auto as the read-only snapshot "select * from programas_auto"
// gives them; nullopt when the table cannot be read.
TabelaProgramasAuto LeProgramasAuto(db::Database& objBdProjeto);

// ExecutaProgramasAuto on the open project database.
void ExecutaProgramasAuto(db::Database& objBdProjeto, const paths::PathMapper& mapa,
                          const QString& pastaWindows);
