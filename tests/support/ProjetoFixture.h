#pragma once
// A player folder in a temporary directory holding a project database trovo.mdb (SQLite)
// made from the project schema, with one-line helpers to fill it: a screen, an object
// (its posicao row and its row in the kind's table), a payload row, a settings row.
// Columns a test leaves out are Null.
#include "platform/db/Database.h"
#include "platform/db/ProjectDatabase.h"
#include "platform/vb/Value.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

class ProjetoFixture {
public:
    using Columns = db::Columns;

    ProjetoFixture();
    ~ProjetoFixture();

    // The player's folder and the project database in it.
    QString folder() const;
    QString databasePath() const;
    // The connection that fills the file (writable; the player opens its own).
    db::Database& database() { return *m_db; }

    // One row of any table with the given columns; gives its rowid.
    qint64 insert(const QString& table, const Columns& columns);

    // A row of `tela` with the code and the given columns.
    void addScreen(const QString& code, const Columns& columns = {});
    // An object on a screen: the posicao row (kind name, index, position) and the row of
    // the kind's table with tela = screen, indice = index and the given columns.
    void addObject(const QString& screen, const QString& kind, int index, int position, const Columns& columns = {});
    // The posicao row of an exercise object (exercicio = 1), without a row in its kind's
    // table: what the exercise register is built from.
    void addExercisePosition(const QString& screen, const QString& kind, int index, int position);
    // A payload row (objimagem, objtexto, objsom ...) keyed by screen, kind code and index.
    void addPayload(const QString& table, const QString& screen, int kindCode, int index, const Columns& columns = {});
    // A row of the settings table cl_cfg.
    void addSettings(const Columns& columns);
    // The project that autoexecutar names, with its descricao row.
    void addProject(const QString& code, const Columns& columns = {});
    // A screen of a project's lesson (aula_tela).
    void addLessonScreen(const QString& project, const QString& screen, int sequence);

    void dropTable(const QString& table);

    // The table that holds the objects of a kind name of posicao.objeto ("rotulo" ->
    // "rotulos"); raises std::invalid_argument for a kind without one in the schema.
    static QString tableOfKind(const QString& kind);

    // Opens the file as the player does (read-only, locked).
    std::unique_ptr<db::Database> openProject() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<db::Database> m_db;
};
