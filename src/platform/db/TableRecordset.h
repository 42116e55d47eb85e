#pragma once
// A table-type recordset: one table read in the order of one of its indexes, positioned
// by Seek on the index's key values and walked forward. It reads the table itself, so an
// indexed seek costs the same whatever the size of the table.
#include "Connection.h"
#include "Fields.h"
#include "platform/vb/Value.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace db {

class Statement;

class TableRecordset {
public:
    // Raises 3078 when the database has no table of that name.
    static std::unique_ptr<TableRecordset> open(std::shared_ptr<Connection> conn, const QString& table);
    ~TableRecordset();
    TableRecordset(const TableRecordset&) = delete;
    TableRecordset& operator=(const TableRecordset&) = delete;

    const QString& tableName() const { return m_table; }

    // Makes an index of the table the current one and moves to its first row. Raises
    // 3800 "'name' is not an index in this table." when the table has no such index.
    void setIndex(const QString& name);
    const QString& index() const { return m_index.name; }

    // Positions on the first row, in index order, whose key compares with `keys` as
    // `comparison` says: ">=", ">" or "=". Fewer keys than the index has compare only
    // the leading fields. When no row qualifies, noMatch() is true and there is no
    // current row. Raises 3019 without a current index, 3001 for another comparison or
    // more keys than the index has.
    void seek(const QString& comparison, const std::vector<vb::Value>& keys);
    bool noMatch() const { return m_noMatch; }

    // Moves to the first row (in index order when an index is current).
    void moveFirst();
    // Moves to the next row; raises 3021 when there is no current row.
    void moveNext();
    // True when there is no current row (past the last row, or after a failed seek).
    bool eof() const;

    int fieldCount() const { return m_fields.count(); }
    QString fieldName(int i) const { m_fields.check(i); return m_fields.name(i); }
    // A field of the current row; raises 3265 for an unknown field, 3021 when there is
    // no current row.
    vb::Value field(const QString& name) const;
    vb::Value field(const char* name) const;   // a name in UTF-8, usually a literal
    vb::Value field(int i) const;
    QByteArray bytes(const QString& name) const;

    // The number of rows of the table.
    qint64 recordCount() const;

    void close();
    bool isOpen() const;

private:
    TableRecordset(std::shared_ptr<Connection> conn, const QString& table);
    void checkOpen() const;
    Statement& statement(const QString& sql) const;
    void run(Statement& st) const;
    // Reads the first row when a moveFirst is still to be done.
    void settle() const;
    QString orderBy() const;

    std::shared_ptr<Connection> m_conn;
    QString m_table;
    Fields m_fields;
    IndexInfo m_index;
    bool m_closed = false;
    bool m_noMatch = false;
    // The position, read on demand: a moveFirst is done when the row is first asked for.
    mutable Statement* m_cursor = nullptr;   // the statement whose current row is the current row
    mutable bool m_hasRow = false;
    mutable bool m_firstPending = false;
    mutable std::map<QString, std::unique_ptr<Statement>> m_statements;   // prepared once, by text
};

} // namespace db
