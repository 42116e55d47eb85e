#include "TableRecordset.h"

#include "DbError.h"
#include "Statement.h"

#include <QStringList>

namespace db {

namespace {

enum class Comparison { Equal, GreaterOrEqual, Greater };

Comparison parseComparison(const QString& text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("="))
        return Comparison::Equal;
    if (t == QLatin1String(">="))
        return Comparison::GreaterOrEqual;
    if (t == QLatin1String(">"))
        return Comparison::Greater;
    raise(ErrInvalidArgument);
}

// The condition "this key field comes after (or at) the value ?n in index order". Null
// sorts before every value, so it comes first in an ascending field and last in a
// descending one. Every form names its parameter, so that all keys are bound alike.
QString afterTerm(const IndexKey& key, int n, bool valueIsNull, bool strict)
{
    const QString c = quoteName(key.column);
    const QString p = QStringLiteral("?%1").arg(n);
    if (!key.descending) {
        if (valueIsNull)
            return strict ? QStringLiteral("%1 IS NOT %2").arg(c, p) : QStringLiteral("%1 IS NULL").arg(p);
        return QStringLiteral("%1 %2 %3").arg(c, strict ? QStringLiteral(">") : QStringLiteral(">="), p);
    }
    if (valueIsNull)
        return strict ? QStringLiteral("%1 IS NOT NULL").arg(p) : QStringLiteral("%1 IS %2").arg(c, p);
    return QStringLiteral("(%1 %2 %3 OR %1 IS NULL)").arg(c, strict ? QStringLiteral("<") : QStringLiteral("<="), p);
}

QString equalTerm(const IndexKey& key, int n, bool valueIsNull)
{
    return QStringLiteral("%1 %2 ?%3").arg(quoteName(key.column), valueIsNull ? QStringLiteral("IS") : QStringLiteral("="))
        .arg(n);
}

} // namespace

std::unique_ptr<TableRecordset> TableRecordset::open(std::shared_ptr<Connection> conn, const QString& table)
{
    const QString stored = conn->tableName(table);
    if (stored.isEmpty())
        raise(ErrTableNotFound, table);
    std::unique_ptr<TableRecordset> rs(new TableRecordset(std::move(conn), stored));
    rs->moveFirst();   // read at the first question about the row (see settle)
    return rs;
}

TableRecordset::TableRecordset(std::shared_ptr<Connection> conn, const QString& table)
    : m_conn(std::move(conn)), m_table(table)
{
    for (const auto& column : m_conn->columns(m_table))
        m_fields.add(column.first, fieldTypeOf(column.second));
}

TableRecordset::~TableRecordset() = default;

void TableRecordset::checkOpen() const
{
    if (m_closed || !m_conn->isOpen())
        raise(ErrObjectInvalid);
}

bool TableRecordset::isOpen() const { return !m_closed && m_conn->isOpen(); }

void TableRecordset::close()
{
    checkOpen();
    m_cursor = nullptr;
    m_hasRow = false;
    m_firstPending = false;
    m_statements.clear();
    m_closed = true;
}

Statement& TableRecordset::statement(const QString& sql) const
{
    auto& slot = m_statements[sql];
    if (!slot)
        slot = std::make_unique<Statement>(m_conn->handle(), sql);
    return *slot;
}

void TableRecordset::run(Statement& st) const
{
    m_firstPending = false;
    if (m_cursor && m_cursor != &st)
        m_cursor->reset();
    m_cursor = &st;
    m_hasRow = false;
    m_hasRow = st.step();
}

QString TableRecordset::orderBy() const
{
    QStringList terms;
    for (const IndexKey& key : m_index.keys)
        terms << quoteName(key.column) + (key.descending ? QStringLiteral(" DESC") : QString());
    terms << QStringLiteral("rowid");
    return terms.join(QStringLiteral(", "));
}

void TableRecordset::setIndex(const QString& name)
{
    checkOpen();
    const auto info = m_conn->indexOfStoredTable(m_table, name);
    if (!info)
        raise(ErrNotAnIndex, name);
    m_index = *info;
    m_index.name = name;
    moveFirst();
}

void TableRecordset::moveFirst()
{
    checkOpen();
    m_noMatch = false;
    // Most tables are opened, given their index and then only sought: the walk from the
    // first row is prepared and read only when a row is asked for before any seek.
    m_firstPending = true;
}

void TableRecordset::settle() const
{
    if (!m_firstPending)
        return;
    Statement& st = statement(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(quoteName(m_table), orderBy()));
    st.reset();
    run(st);
}

void TableRecordset::seek(const QString& comparison, const std::vector<vb::Value>& keys)
{
    checkOpen();
    if (m_index.keys.empty())
        raise(ErrNoCurrentIndex);
    const Comparison op = parseComparison(comparison);
    if (keys.empty() || keys.size() > m_index.keys.size())
        raise(ErrInvalidArgument);

    // The rows whose leading fields come at or after the keys in index order: for each
    // field i, the rows equal on the fields before it and after it on field i; the last
    // key field may also be equal unless the comparison is ">". Seeking "=" starts at
    // the same place and then requires the row found to equal the keys; the walk from
    // there goes on through the rest of the index either way.
    const int k = static_cast<int>(keys.size());
    auto isNull = [&](int i) { return keys[static_cast<size_t>(i)].isNull() || keys[static_cast<size_t>(i)].isEmpty(); };
    QStringList alternatives;
    QStringList equal;
    for (int i = 0; i < k; ++i) {
        QStringList terms = equal;
        const bool strict = op == Comparison::Greater || i < k - 1;
        terms << afterTerm(m_index.keys[static_cast<size_t>(i)], i + 1, isNull(i), strict);
        alternatives << QLatin1Char('(') + terms.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        equal << equalTerm(m_index.keys[static_cast<size_t>(i)], i + 1, isNull(i));
    }
    QString where = alternatives.join(QStringLiteral(" OR "));
    // A plain bound on the first field lets the engine start inside the index.
    const IndexKey& first = m_index.keys.front();
    if (!first.descending && !isNull(0))
        where = QStringLiteral("%1 >= ?1 AND (%2)").arg(quoteName(first.column), where);
    // The last column tells whether the row equals the keys (under the fields' own
    // comparison of text).
    const QString matches = equal.join(QStringLiteral(" AND "));

    Statement& st = statement(QStringLiteral("SELECT *, (%1) FROM %2 WHERE %3 ORDER BY %4")
                                  .arg(matches, quoteName(m_table), where, orderBy()));
    st.reset();
    for (int i = 0; i < k; ++i) {
        const vb::Value& key = keys[static_cast<size_t>(i)];
        st.bind(i + 1, key.isEmpty() ? vb::Value::null() : key);
    }
    run(st);
    if (m_hasRow && op == Comparison::Equal && st.int64(m_fields.count()) == 0) {
        st.reset();
        m_hasRow = false;
    }
    m_noMatch = !m_hasRow;
}

void TableRecordset::moveNext()
{
    checkOpen();
    settle();
    if (!m_hasRow)
        raise(ErrNoCurrentRecord);
    m_hasRow = m_cursor->step();
}

bool TableRecordset::eof() const
{
    checkOpen();
    settle();
    return !m_hasRow;
}

vb::Value TableRecordset::field(int i) const
{
    checkOpen();
    m_fields.check(i);
    settle();
    if (!m_hasRow)
        raise(ErrNoCurrentRecord);
    return m_cursor->value(i);
}

vb::Value TableRecordset::field(const QString& name) const
{
    checkOpen();
    return field(m_fields.require(name));
}

vb::Value TableRecordset::field(const char* name) const
{
    checkOpen();
    return field(m_fields.require(name));
}

QByteArray TableRecordset::bytes(const QString& name) const { return valueBytes(field(name)); }

qint64 TableRecordset::recordCount() const
{
    checkOpen();
    Statement st(m_conn->handle(), QStringLiteral("SELECT count(*) FROM %1").arg(quoteName(m_table)));
    st.step();
    return st.int64(0);
}

} // namespace db
