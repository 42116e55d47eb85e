#pragma once
// One prepared SQL statement with bound parameters, and the mapping between the stored
// values and the player's Variant values.
#include "platform/vb/Value.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct Mem;   // the engine's sqlite3_value

namespace db {

// The kinds of field an Access table has, told apart by a column's declared type:
// BIT (Yes/No), BYTE, SMALLINT (Integer), INTEGER (Long), SINGLE, DOUBLE, REAL, FLOAT,
// CURRENCY, DECIMAL (as Double), DATETIME (days since 1899-12-30), CHAR/VARCHAR/TEXT/
// LONGTEXT (text), BLOB (binary and OLE). A column without one of these types gives its
// values by how they are stored.
enum class FieldType { Unknown, Boolean, Byte, Integer, Long, Single, Double, Date, Text, Binary };

FieldType fieldTypeOf(const QString& declaredType);

// A binary value travels as a text whose characters are its bytes (0 to 255), so that
// it fits into a Variant; these two convert between the forms.
QString bytesToValueText(const QByteArray& bytes);
QByteArray valueTextToBytes(const QString& text);

// Raises the failure that a result code of the engine stands for; `what` names the
// statement, table or file for the description.
[[noreturn]] void raiseEngineError(sqlite3* db, int rc, const QString& what);

struct Connection;
struct Preparada;
class Fields;

class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    // The statement of `sql` prepared once for the connection and lent while this object
    // lives (reset and its bindings cleared when given back).
    Statement(Connection& conn, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1. Empty and Null are stored as Null, True as -1.
    void bind(int index, const vb::Value& value, FieldType type = FieldType::Unknown);
    void bindAll(const std::vector<vb::Value>& values);
    // Binds `values` over and over to all the statement's marks: the marks must number a
    // whole multiple of the values.
    void bindRepeated(const std::vector<vb::Value>& values);
    void bindInt64(int index, qint64 value);

    // Runs to the next row: true while there is one.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    FieldType columnType(int column) const;
    // The value of a column of the current row, typed by its declared type.
    vb::Value value(int column) const;
    qint64 int64(int column) const;

    sqlite3_stmt* handle() const { return m_stmt; }

    // The field descriptions kept with a statement lent by its connection, for the next
    // loan (null when none were kept, the statement is not lent, or its columns are no
    // longer those they describe, after a change of the schema). Given the schema version
    // now (>= 0), descriptions kept at that version are taken without comparing columns.
    std::shared_ptr<const Fields> camposGuardados(int versaoEsquema = -1) const;
    // Keeps `campos` as the description of the statement's columns as they are now; with
    // a schema version (>= 0) read before the statement ran, notes that they were its
    // fields at that version. Keeping the same description again only adds the version.
    void guardaCampos(std::shared_ptr<const Fields> campos, int versaoEsquema = -1);

private:
    void prepare(const QString& sql);
    // The connection's entry of a lent statement; null when the statement is not lent
    // or the connection has let go of its statements since.
    Preparada* preparada() const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    Connection* m_emprestadaDe = nullptr;   // the connection that lent the statement
    Preparada* m_preparada = nullptr;       // its entry there
    quint64 m_fechamentos = 0;              // the connection's count of closings then
    QString m_sql;
    mutable std::vector<int> m_types;   // FieldType per column, -1 until asked
};

// The value of a column read under a declared field type.
vb::Value columnValue(sqlite3_stmt* stmt, int column, FieldType type);
// The same for a column's value already fetched (sqlite3_column_value), valid until its
// statement steps again.
vb::Value storedValueAs(Mem* value, FieldType type);

} // namespace db
