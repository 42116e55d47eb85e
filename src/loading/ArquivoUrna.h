#pragma once
// Where a screen's ballot files lie and how a ballot's totals are read: one rule for the
// ballot box that writes them, the animation loader that gives each counter its votes and
// the votes report.
//
// The lesson names the folder (the screen's arquivo_contagem); the files lie where the
// player keeps the records a lesson names, below the grades root, under the same mapping
// as the grade files ("D:\votos\" gives <root>/D/votos): a lesson never chooses where on
// the machine the player writes.
#include "platform/paths/PathMapper.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace db {
class Database;
}

// The stored name of the main file: the folder trimmed (ending in "\"), the screen code
// trimmed and ".mdb" joined; with `copia` the name of the copy, "_copia.mdb" instead.
QString NomeBancoVotos(const QString& pasta, const QString& codigo, bool copia = false);

// The file of this machine that a stored ballot name (a folder or a file) stands for;
// nullopt when the name is refused (remote, "..", outside the root).
std::optional<QString> ArquivoBancoVotos(const paths::PathMapper& mapa, const QString& nome);

// The votes of one option of a screen in a ballot database: the sum of votos_objetos'
// counters of the running project's rows for that screen and index (0 when there is none).
// The votes of other projects kept in the same file are not counted.
int32_t VotosOpcao(db::Database& urna, const QString& projeto, const QString& tela, int32_t indice);
