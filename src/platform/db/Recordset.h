#pragma once
// Snapshots and dynasets: the rows of a query held in memory, walked forwards and
// backwards and searched with find criteria. A dynaset also adds, edits and deletes
// rows of its table.
#include "Connection.h"
#include "Fields.h"
#include "platform/vb/Value.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {

// The condition of FindFirst/FindNext: comparisons of fields with values, all of which
// must hold, and/or a predicate written in code. Comparisons follow the engine's rules:
// texts compare without letter case, numbers (and Yes/No, dates) by value, a numeric
// text with a number as a number; a Null field or value satisfies no comparison.
class Criteria {
public:
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    Criteria() = default;   // every row qualifies
    Criteria(std::function<bool(const Row&)> predicate) : m_predicate(std::move(predicate)) {}

    Criteria& equal(const QString& field, const vb::Value& value) { return compare(field, Op::Equal, value); }
    Criteria& compare(const QString& field, Op op, const vb::Value& value);
    Criteria& isNull(const QString& field);
    Criteria& isNotNull(const QString& field);

    // Raises 3265 for a field the row lacks, 3464 for a text that is no number compared
    // with a number.
    bool matches(const Row& row) const;

private:
    friend class Recordset;
    enum class Kind { Compare, IsNull, IsNotNull };
    struct Condition {
        QString field;
        Kind kind;
        Op op;
        vb::Value value;
    };
    std::vector<Condition> m_conditions;
    std::function<bool(const Row&)> m_predicate;
};

class Recordset {
public:
    enum class Kind { Snapshot, Dynaset };
    enum class EditMode { None, Edit, AddNew };

    // `versaoEsquema`, when >= 0, is the schema version read before the query runs: the
    // fields found are then kept as the query's at that version (see emptySnapshot).
    static std::unique_ptr<Recordset> snapshot(std::shared_ptr<Connection> conn, const QString& sql,
                                               const std::vector<vb::Value>& params, int versaoEsquema = -1);
    // The snapshot of `sql` for values that give no row, made without running it: it has
    // the fields that a snapshot of the same query kept at schema version `versaoEsquema`
    // (the version now), and behaves in every way as that query's snapshot without rows.
    // Null when no fields were kept at that version.
    static std::unique_ptr<Recordset> emptySnapshot(std::shared_ptr<Connection> conn, const QString& sql,
                                                    int versaoEsquema);
    static std::unique_ptr<Recordset> dynaset(std::shared_ptr<Connection> conn, const QString& table,
                                              const QString& where, const std::vector<vb::Value>& params,
                                              const QString& orderBy);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    Kind kind() const { return m_kind; }
    bool isUpdatable() const { return m_kind == Kind::Dynaset; }

    int fieldCount() const { return m_fields.count(); }
    QString fieldName(int i) const { m_fields.check(i); return m_fields.name(i); }
    // A field of the current row (while adding or editing, the value being written).
    // Raises 3265 for an unknown field, 3021 without a current row, 3167 for a row
    // deleted through this recordset.
    vb::Value field(const QString& name) const;
    vb::Value field(const char* name) const;   // a name in UTF-8, usually a literal
    vb::Value field(int i) const;
    // The same field read in place, without a copy: valid until the recordset moves,
    // edits, updates or closes. For the loaders, which read dozens of fields per row.
    const vb::Value& fieldRef(const char* name) const;
    QByteArray bytes(const QString& name) const;

    bool bof() const;
    bool eof() const;
    // The number of rows (deleted ones no longer count).
    int recordCount() const;

    void moveFirst();
    void moveLast();
    // Raise 3021 when already past the end (or before the start).
    void moveNext();
    void movePrevious();

    // Move to the first (next) row that meets the criteria; when none does, noMatch()
    // is true and the current row stays as it was.
    void findFirst(const Criteria& criteria);
    void findNext(const Criteria& criteria);
    bool noMatch() const { return m_noMatch; }

    // Editing, on a dynaset only (a snapshot raises 3027). AddNew starts a new row,
    // Edit copies the current one; SetField changes the copy (3020 outside AddNew or
    // Edit); Update writes it (the new row joins the end of the recordset, the current
    // row stays where it was); CancelUpdate drops it. DeleteRecord deletes the current
    // row at once; it stays current, unreadable, until the next move.
    void addNew();
    void edit();
    void setField(const QString& name, const vb::Value& value);
    void setBytes(const QString& name, const QByteArray& bytes);
    void update();
    void cancelUpdate();
    void deleteRecord();
    EditMode editMode() const { return m_editMode; }

    void close();
    bool isOpen() const;

private:
    Recordset(std::shared_ptr<Connection> conn, Kind kind);
    void checkOpen() const;
    // Field i (already checked) of the current row, or its pending edit.
    const vb::Value& fieldAt(int i) const;
    void checkUpdatable() const;
    const std::vector<vb::Value>& currentRow() const;
    bool hasCurrent() const;
    void loadRows(const QString& sql, const std::vector<vb::Value>& params, bool withRowId, int versaoEsquema);
    std::vector<vb::Value> readRow(qint64 rowId) const;
    void find(const Criteria& criteria, int from);
    bool findByKey(const Criteria& criteria, int from);
    void moveTo(int from, int step);

    // The rows grouped by the values of some fields, for finds whose criteria are only
    // equalities: built at the first such find on those fields, dropped when rows change.
    // A row's key is a hash of its values as the comparison sees them (numbers by value,
    // texts folded per character): every row equal to a find's values has the find's key,
    // and the rows of a key are then compared in full, which passes over a row that only
    // shares the hash.
    struct KeyIndex {
        std::vector<int> columns;
        std::vector<QString> names;  // the field names of the find that built it, as spelt there
        std::vector<bool> numeric;   // per column: every value a number (or Null)
        std::vector<bool> text;      // per column: every value a text (or Null)
        std::vector<std::pair<quint64, int>> rows;   // (key, row) of every keyed row, in order
    };
    const KeyIndex* keyIndex(const int* columns, int count, const Criteria& criteria);

    std::shared_ptr<Connection> m_conn;
    Kind m_kind;
    QString m_table;
    Fields m_fields;
    // The rows read: a snapshot's may be shared with the connection's kept rows and with
    // other snapshots of the same query (see SnapshotsGuardados), and are never written;
    // a dynaset's are its own, written through dynasetRows().
    std::shared_ptr<const LinhasLidas> m_lidas;
    const std::vector<std::vector<vb::Value>>& rows() const { return m_lidas->linhas; }
    std::vector<std::vector<vb::Value>>& dynasetRows();
    std::vector<qint64> m_rowIds;          // dynaset: the row of the table behind each row
    std::vector<bool> m_deleted;
    int m_deletedCount = 0;                 // the rows of m_deleted set, so that counting is not a walk
    int m_pos = 0;                          // -1 before the first row, size() after the last
    bool m_noMatch = false;
    bool m_closed = false;
    EditMode m_editMode = EditMode::None;
    std::vector<std::optional<vb::Value>> m_buffer;   // the values being written
    std::vector<std::unique_ptr<KeyIndex>> m_keyIndexes;
};

} // namespace db
