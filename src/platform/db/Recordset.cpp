#include "Recordset.h"

#include "DbError.h"
#include "Statement.h"
#include "platform/vb/Conversions.h"

#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace db {

// ---- Criteria ----

namespace {

bool isMissing(const vb::Value& v) { return v.isNull() || v.isEmpty(); }

double numberOf(const vb::Value& v)
{
    if (v.isString()) {
        double d = 0.0;
        if (!vb::parseNumericText(v.stringRef(), d))
            raise(ErrCriteriaTypeMismatch);
        return d;
    }
    return v.type() == vb::VarType::Date ? v.toDate() : v.toDouble();
}

// -1, 0 or 1 as the engine orders the two values; nothing when either is Null.
std::optional<int> compareValues(const vb::Value& a, const vb::Value& b)
{
    if (isMissing(a) || isMissing(b))
        return std::nullopt;
    if (a.isString() && b.isString()) {
        const int c = QString::compare(a.stringRef(), b.stringRef(), Qt::CaseInsensitive);
        return (c > 0) - (c < 0);
    }
    const double x = numberOf(a);
    const double y = numberOf(b);
    return (x > y) - (x < y);
}

// A find key: a hash of values as the comparison sees them, numbers by value and texts
// folded per character as the comparison without letter case folds them; values that
// satisfy no equality (Null, Empty) have none. Equal values give equal keys; two
// different values may share one, which the full comparison of the rows found sorts out.
quint64 mixKey(quint64 key, quint64 part)
{
    key = (key ^ part) * 0x9E3779B97F4A7C15ull;
    return key ^ (key >> 29);
}

quint64 numberKey(quint64 key, double d)
{
    if (d == 0.0)
        d = 0.0;   // -0 equals 0
    quint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return mixKey(key, bits);
}

quint64 textKey(quint64 key, const QString& text)
{
    key = mixKey(key, quint64(text.size()) | (quint64(1) << 63));
    quint64 part = 0;
    int held = 0;
    for (const QChar c : text) {
        char16_t u = c.unicode();
        if (u < 0x80) {
            if (u >= u'A' && u <= u'Z')
                u = char16_t(u + (u'a' - u'A'));   // ASCII folds to lower case, nothing else
        } else {
            u = c.toCaseFolded().unicode();
        }
        part = (part << 16) | u;
        if (++held == 4) {
            key = mixKey(key, part);
            part = 0;
            held = 0;
        }
    }
    return held ? mixKey(key, part) : key;
}

quint64 valueKey(quint64 key, const vb::Value& v)
{
    if (v.isString())
        return textKey(key, v.stringRef());
    return numberKey(key, v.type() == vb::VarType::Date ? v.toDate() : v.toDouble());
}

bool holdsSurrogates(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

bool holds(Criteria::Op op, int c)
{
    switch (op) {
    case Criteria::Op::Equal: return c == 0;
    case Criteria::Op::NotEqual: return c != 0;
    case Criteria::Op::Less: return c < 0;
    case Criteria::Op::LessOrEqual: return c <= 0;
    case Criteria::Op::Greater: return c > 0;
    case Criteria::Op::GreaterOrEqual: return c >= 0;
    }
    return false;
}

} // namespace

Criteria& Criteria::compare(const QString& field, Op op, const vb::Value& value)
{
    if (m_conditions.empty())
        m_conditions.reserve(4);   // a find's few conditions in one allocation
    m_conditions.push_back({field, Kind::Compare, op, value});
    return *this;
}

Criteria& Criteria::isNull(const QString& field)
{
    m_conditions.push_back({field, Kind::IsNull, Op::Equal, vb::Value()});
    return *this;
}

Criteria& Criteria::isNotNull(const QString& field)
{
    m_conditions.push_back({field, Kind::IsNotNull, Op::Equal, vb::Value()});
    return *this;
}

bool Criteria::matches(const Row& row) const
{
    for (const Condition& c : m_conditions) {
        const vb::Value& v = row.field(c.field);
        switch (c.kind) {
        case Kind::IsNull:
            if (!v.isNull())
                return false;
            break;
        case Kind::IsNotNull:
            if (v.isNull())
                return false;
            break;
        case Kind::Compare: {
            const auto order = compareValues(v, c.value);
            if (!order || !holds(c.op, *order))
                return false;
            break;
        }
        }
    }
    return !m_predicate || m_predicate(row);
}

// ---- Recordset ----

namespace {

// The rows of a recordset without any (a closed one's, one made without running its query).
const std::shared_ptr<const LinhasLidas>& semLinhas()
{
    static const std::shared_ptr<const LinhasLidas> nenhuma = std::make_shared<const LinhasLidas>();
    return nenhuma;
}

} // namespace

Recordset::Recordset(std::shared_ptr<Connection> conn, Kind kind)
    : m_conn(std::move(conn)), m_kind(kind), m_lidas(semLinhas())
{
}

std::vector<std::vector<vb::Value>>& Recordset::dynasetRows()
{
    // A dynaset's rows were made by its own loadRows, never kept nor shared: writing them
    // writes no other recordset's.
    return const_cast<LinhasLidas&>(*m_lidas).linhas;
}

Recordset::~Recordset() = default;

std::unique_ptr<Recordset> Recordset::snapshot(std::shared_ptr<Connection> conn, const QString& sql,
                                               const std::vector<vb::Value>& params, int versaoEsquema)
{
    std::unique_ptr<Recordset> rs(new Recordset(std::move(conn), Kind::Snapshot));
    rs->loadRows(sql, params, false, versaoEsquema);
    return rs;
}

std::unique_ptr<Recordset> Recordset::emptySnapshot(std::shared_ptr<Connection> conn, const QString& sql,
                                                    int versaoEsquema)
{
    if (versaoEsquema < 0)
        return nullptr;
    const auto found = conn->preparadas.find(sql);
    if (found == conn->preparadas.end() || !found->second.campos || found->second.versaoEsquema != versaoEsquema)
        return nullptr;
    std::unique_ptr<Recordset> rs(new Recordset(std::move(conn), Kind::Snapshot));
    // As loadRows leaves a query without rows.
    rs->m_fields = *found->second.campos;
    rs->m_pos = 0;
    return rs;
}

std::unique_ptr<Recordset> Recordset::dynaset(std::shared_ptr<Connection> conn, const QString& table,
                                              const QString& where, const std::vector<vb::Value>& params,
                                              const QString& orderBy)
{
    const QString stored = conn->tableName(table);
    if (stored.isEmpty())
        raise(ErrTableNotFound, table);
    std::unique_ptr<Recordset> rs(new Recordset(std::move(conn), Kind::Dynaset));
    rs->m_table = stored;
    QString sql = QStringLiteral("SELECT rowid, * FROM %1").arg(quoteName(stored));
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY ") + (orderBy.trimmed().isEmpty() ? QStringLiteral("rowid") : orderBy);
    rs->loadRows(sql, params, true, -1);
    return rs;
}

void Recordset::loadRows(const QString& sql, const std::vector<vb::Value>& params, bool withRowId, int versaoEsquema)
{
    // The schema version before the query runs, so that the fields kept with the statement
    // are known to describe it without comparing its columns one by one.
    if (versaoEsquema < 0 && !withRowId)
        versaoEsquema = m_conn->schemaVersion();
    // A snapshot on a connection that only reads (a lesson's project) takes the rows kept
    // of the same query over the same values while the database is as it was then.
    const bool guardavel = !withRowId && m_conn->readOnly;
    EstadoDados estado;
    if (guardavel) {
        estado = m_conn->estadoDados(versaoEsquema);
        if (std::shared_ptr<const LinhasLidas> guardadas = m_conn->snapshots.procura(sql, params, estado)) {
            m_fields = *guardadas->campos;
            m_lidas = std::move(guardadas);
            m_deleted.assign(rows().size(), false);
            m_deletedCount = 0;
            m_pos = 0;
            return;
        }
    }
    // A snapshot's query is prepared once per connection (a screen's payload queries run
    // at every screen); a dynaset's text names its table and is prepared each time.
    std::optional<Statement> prepared;
    if (withRowId)
        prepared.emplace(m_conn->handle(), sql);
    else
        prepared.emplace(*m_conn, sql);
    Statement& st = *prepared;
    st.bindAll(params);
    const int first = withRowId ? 1 : 0;
    // The fields are described after the first step: a change of the schema since the
    // statement was prepared makes the engine prepare it again there, with its new columns.
    bool temLinha = st.step();
    const int colunas = st.columnCount();
    auto lidas = std::make_shared<LinhasLidas>();
    // A statement lent again describes its fields as before: their names and declared
    // types are read from the engine once, not at every screen.
    if (std::shared_ptr<const Fields> guardados = st.camposGuardados(versaoEsquema)) {
        m_fields = *guardados;
        st.guardaCampos(guardados, versaoEsquema);
        lidas->campos = std::move(guardados);
    } else {
        for (int i = first; i < colunas; ++i)
            m_fields.add(st.columnName(i), st.columnType(i));
        lidas->campos = std::make_shared<const Fields>(m_fields);
        st.guardaCampos(lidas->campos, versaoEsquema);
    }
    std::vector<std::vector<vb::Value>>& linhas = lidas->linhas;
    // A short text equal to the one above it in its column (the screen's code in each of
    // its rows, a label's font) shares that row's value instead of being made again: a
    // screen's rows would otherwise make a string for each, and free it with the screen.
    // The same stored text in the same column gives the same value, so nothing read changes.
    constexpr int kTextoCurto = 64;
    std::vector<std::string> textoAcima(static_cast<size_t>(std::max(colunas, 0)));
    std::vector<char> temTextoAcima(textoAcima.size(), 0);
    // What the rows take in memory, about: each row's values, and the characters of the
    // texts and bytes of their own (two bytes each).
    qint64 bytes = 0;
    for (; temLinha; temLinha = st.step()) {
        std::vector<vb::Value> row;
        row.reserve(static_cast<size_t>(m_fields.count()));
        bytes += static_cast<qint64>(sizeof(row) + sizeof(vb::Value) * static_cast<size_t>(m_fields.count()));
        for (int i = first; i < colunas; ++i) {
            sqlite3_value* v = sqlite3_column_value(st.handle(), i);
            const int tipo = sqlite3_value_type(v);
            if (tipo == SQLITE_TEXT && sqlite3_value_bytes(v) <= kTextoCurto) {
                const char* texto = reinterpret_cast<const char*>(sqlite3_value_text(v));
                const auto tamanho = static_cast<size_t>(sqlite3_value_bytes(v));
                std::string& acima = textoAcima[static_cast<size_t>(i)];
                if (temTextoAcima[static_cast<size_t>(i)] && acima.size() == tamanho
                    && std::memcmp(acima.data(), texto, tamanho) == 0) {
                    row.push_back(linhas.back()[static_cast<size_t>(i - first)]);
                    continue;
                }
                acima.assign(texto, tamanho);
                temTextoAcima[static_cast<size_t>(i)] = 1;
            } else {
                temTextoAcima[static_cast<size_t>(i)] = 0;
            }
            if (tipo == SQLITE_TEXT || tipo == SQLITE_BLOB)
                bytes += 2 * static_cast<qint64>(sqlite3_value_bytes(v));
            row.push_back(storedValueAs(v, m_fields.type(i - first)));
        }
        linhas.push_back(std::move(row));
        if (withRowId)
            m_rowIds.push_back(st.int64(0));
    }
    lidas->bytes = bytes;
    m_deleted.assign(linhas.size(), false);
    m_deletedCount = 0;
    m_pos = 0;
    m_lidas = lidas;
    if (guardavel)
        m_conn->snapshots.guarda(sql, params, std::move(lidas), estado);
}

std::vector<vb::Value> Recordset::readRow(qint64 rowId) const
{
    Statement st(m_conn->handle(), QStringLiteral("SELECT * FROM %1 WHERE rowid = ?1").arg(quoteName(m_table)));
    st.bindInt64(1, rowId);
    std::vector<vb::Value> row;
    if (st.step()) {
        for (int i = 0; i < st.columnCount(); ++i)
            row.push_back(st.value(i));
    }
    return row;
}

void Recordset::checkOpen() const
{
    if (m_closed || !m_conn->isOpen())
        raise(ErrObjectInvalid);
}

void Recordset::checkUpdatable() const
{
    checkOpen();
    if (m_kind != Kind::Dynaset)
        raise(ErrReadOnly);
}

bool Recordset::isOpen() const { return !m_closed && m_conn->isOpen(); }

void Recordset::close()
{
    checkOpen();
    m_closed = true;
    m_lidas = semLinhas();
    m_rowIds.clear();
    m_deleted.clear();
    m_deletedCount = 0;
    m_buffer.clear();
    m_editMode = EditMode::None;
    m_keyIndexes.clear();
}

bool Recordset::hasCurrent() const { return m_pos >= 0 && m_pos < static_cast<int>(rows().size()); }

const std::vector<vb::Value>& Recordset::currentRow() const
{
    if (!hasCurrent())
        raise(ErrNoCurrentRecord);
    if (m_deleted[static_cast<size_t>(m_pos)])
        raise(ErrRecordDeleted);
    return rows()[static_cast<size_t>(m_pos)];
}

vb::Value Recordset::field(int i) const
{
    checkOpen();
    m_fields.check(i);
    return fieldAt(i);
}

const vb::Value& Recordset::fieldAt(int i) const
{
    if (m_editMode != EditMode::None) {
        const auto& pending = m_buffer[static_cast<size_t>(i)];
        if (pending)
            return *pending;
        if (m_editMode == EditMode::AddNew) {
            static const vb::Value nulo = vb::Value::null();
            return nulo;
        }
    }
    return currentRow()[static_cast<size_t>(i)];
}

vb::Value Recordset::field(const QString& name) const
{
    checkOpen();
    return fieldAt(m_fields.require(name));
}

vb::Value Recordset::field(const char* name) const { return fieldRef(name); }

const vb::Value& Recordset::fieldRef(const char* name) const
{
    checkOpen();
    const int i = m_fields.require(name);
    // The loaders' case, read dozens of times a row: a snapshot's current row, nothing
    // being written and no row deleted, read where it lies.
    if (m_editMode == EditMode::None && m_deletedCount == 0 && m_pos >= 0
        && m_pos < static_cast<int>(rows().size()))
        return rows()[static_cast<size_t>(m_pos)][static_cast<size_t>(i)];
    return fieldAt(i);
}

QByteArray Recordset::bytes(const QString& name) const { return valueBytes(field(name)); }

bool Recordset::bof() const
{
    checkOpen();
    return recordCount() == 0 || m_pos < 0;
}

bool Recordset::eof() const
{
    checkOpen();
    return recordCount() == 0 || m_pos >= static_cast<int>(rows().size());
}

int Recordset::recordCount() const
{
    checkOpen();
    return static_cast<int>(rows().size()) - m_deletedCount;
}

// Moves from `from` in direction `step` to the first row not deleted, or past the end.
void Recordset::moveTo(int from, int step)
{
    const int size = static_cast<int>(rows().size());
    int i = from;
    while (i >= 0 && i < size && m_deleted[static_cast<size_t>(i)])
        i += step;
    m_pos = i < 0 ? -1 : (i > size ? size : i);
}

void Recordset::moveFirst()
{
    checkOpen();
    if (recordCount() == 0)
        raise(ErrNoCurrentRecord);
    moveTo(0, 1);
}

void Recordset::moveLast()
{
    checkOpen();
    if (recordCount() == 0)
        raise(ErrNoCurrentRecord);
    moveTo(static_cast<int>(rows().size()) - 1, -1);
}

void Recordset::moveNext()
{
    checkOpen();
    if (eof())
        raise(ErrNoCurrentRecord);
    moveTo(m_pos + 1, 1);
}

void Recordset::movePrevious()
{
    checkOpen();
    if (bof())
        raise(ErrNoCurrentRecord);
    moveTo(m_pos - 1, -1);
}

void Recordset::find(const Criteria& criteria, int from)
{
    checkOpen();
    if (findByKey(criteria, from))
        return;
    for (int i = std::max(from, 0); i < static_cast<int>(rows().size()); ++i) {
        if (m_deleted[static_cast<size_t>(i)])
            continue;
        if (criteria.matches(Row(m_fields, rows()[static_cast<size_t>(i)]))) {
            m_pos = i;
            m_noMatch = false;
            return;
        }
    }
    m_noMatch = true;
}

const Recordset::KeyIndex* Recordset::keyIndex(const int* columns, int count, const Criteria& criteria)
{
    for (const auto& index : m_keyIndexes) {
        if (std::equal(index->columns.begin(), index->columns.end(), columns, columns + count))
            return index.get();
    }
    auto index = std::make_unique<KeyIndex>();
    index->columns.assign(columns, columns + count);
    for (const auto& c : criteria.m_conditions)
        index->names.push_back(c.field);
    index->numeric.assign(index->columns.size(), true);
    index->text.assign(index->columns.size(), true);
    for (const auto& row : rows()) {
        for (size_t c = 0; c < index->columns.size(); ++c) {
            const vb::Value& v = row[static_cast<size_t>(index->columns[c])];
            if (isMissing(v))
                continue;
            if (v.isString())
                index->numeric[c] = false;
            else
                index->text[c] = false;
        }
    }
    index->rows.reserve(rows().size());
    for (int r = 0; r < static_cast<int>(rows().size()); ++r) {
        const auto& row = rows()[static_cast<size_t>(r)];
        quint64 key = 0;
        bool keyed = true;
        for (size_t c = 0; c < index->columns.size() && keyed; ++c) {
            const vb::Value& v = row[static_cast<size_t>(index->columns[c])];
            if (isMissing(v))
                keyed = false;
            else if (v.isString() || index->numeric[c])
                key = valueKey(key, v);
            // A column of numbers and texts gives no part: no find by key reads it.
        }
        if (keyed)
            index->rows.emplace_back(key, r);
    }
    std::sort(index->rows.begin(), index->rows.end());
    m_keyIndexes.push_back(std::move(index));
    return m_keyIndexes.back().get();
}

// A find whose criteria are only equalities of fields with numbers, or with texts, on
// fields that hold only numbers (or only texts), goes straight to the rows of its key
// instead of testing every row: a screen's payload lookups stay linear in its objects.
// Any other find (and one that would raise an error) is left to the scan; false then.
bool Recordset::findByKey(const Criteria& criteria, int from)
{
    const auto& conditions = criteria.m_conditions;
    if (criteria.m_predicate || conditions.empty() || rows().empty())
        return false;
    for (const auto& c : conditions) {
        if (c.kind != Criteria::Kind::Compare || c.op != Criteria::Op::Equal || isMissing(c.value))
            return false;
        if (c.value.isString() && holdsSurrogates(c.value.stringRef()))
            return false;
    }
    // The index built for the same field names, spelt the same way, or the one of the
    // fields these names find.
    const KeyIndex* index = nullptr;
    for (const auto& built : m_keyIndexes) {
        if (std::equal(built->names.begin(), built->names.end(), conditions.begin(), conditions.end(),
                       [](const QString& name, const Criteria::Condition& c) { return name == c.field; })) {
            index = built.get();
            break;
        }
    }
    if (!index) {
        QVarLengthArray<int, 8> columns;
        for (const auto& c : conditions) {
            const int column = m_fields.find(c.field);
            if (column < 0)
                return false;
            columns.push_back(column);
        }
        index = keyIndex(columns.constData(), static_cast<int>(columns.size()), criteria);
    }
    quint64 key = 0;
    for (size_t c = 0; c < conditions.size(); ++c) {
        const vb::Value& v = conditions[c].value;
        if (v.isString() ? !index->text[c] : !index->numeric[c])
            return false;
        key = valueKey(key, v);
    }
    // The rows of the key, from `from` on, each compared in full as the scan compares it.
    const auto equalAt = [&](const std::vector<vb::Value>& row) {
        for (size_t c = 0; c < conditions.size(); ++c) {
            const auto order = compareValues(row[static_cast<size_t>(index->columns[c])], conditions[c].value);
            if (!order || *order != 0)
                return false;
        }
        return true;
    };
    m_noMatch = true;
    const auto end = index->rows.end();
    for (auto i = std::lower_bound(index->rows.begin(), end, std::make_pair(key, std::max(from, 0)));
         i != end && i->first == key; ++i) {
        const size_t r = static_cast<size_t>(i->second);
        if (!m_deleted[r] && equalAt(rows()[r])) {
            m_pos = i->second;
            m_noMatch = false;
            return true;
        }
    }
    return true;
}

void Recordset::findFirst(const Criteria& criteria) { find(criteria, 0); }

void Recordset::findNext(const Criteria& criteria) { find(criteria, m_pos + 1); }

void Recordset::addNew()
{
    checkUpdatable();
    m_buffer.assign(static_cast<size_t>(m_fields.count()), std::nullopt);
    m_editMode = EditMode::AddNew;
}

void Recordset::edit()
{
    checkUpdatable();
    currentRow();
    m_buffer.assign(static_cast<size_t>(m_fields.count()), std::nullopt);
    m_editMode = EditMode::Edit;
}

void Recordset::setField(const QString& name, const vb::Value& value)
{
    checkOpen();
    const int i = m_fields.require(name);
    if (m_editMode == EditMode::None)
        raise(m_kind == Kind::Dynaset ? ErrUpdateWithoutEdit : ErrReadOnly);
    m_buffer[static_cast<size_t>(i)] = value;
}

void Recordset::setBytes(const QString& name, const QByteArray& bytes)
{
    setField(name, vb::Value(bytesToValueText(bytes)));
}

void Recordset::update()
{
    checkUpdatable();
    if (m_editMode == EditMode::None)
        raise(ErrUpdateWithoutEdit);

    QStringList names;
    std::vector<int> columns;
    for (int i = 0; i < m_fields.count(); ++i) {
        if (m_buffer[static_cast<size_t>(i)]) {
            names << quoteName(m_fields.name(i));
            columns.push_back(i);
        }
    }

    sqlite3* handle = m_conn->handle();
    if (m_editMode == EditMode::AddNew) {
        QString sql;
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(m_table));
        } else {
            QStringList marks;
            for (size_t n = 1; n <= columns.size(); ++n)
                marks << QStringLiteral("?%1").arg(n);
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoteName(m_table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        Statement st(handle, sql);
        for (size_t n = 0; n < columns.size(); ++n) {
            const int i = columns[n];
            st.bind(static_cast<int>(n) + 1, *m_buffer[static_cast<size_t>(i)], m_fields.type(i));
        }
        st.step();
        const qint64 rowId = sqlite3_last_insert_rowid(handle);
        const int oldSize = static_cast<int>(rows().size());
        dynasetRows().push_back(readRow(rowId));
        m_rowIds.push_back(rowId);
        m_deleted.push_back(false);
        if (m_pos >= oldSize)   // past the end stays past the end
            m_pos = oldSize + 1;
    } else {
        const size_t row = static_cast<size_t>(m_pos);
        if (!names.isEmpty()) {
            QStringList sets;
            for (size_t n = 0; n < columns.size(); ++n)
                sets << QStringLiteral("%1 = ?%2").arg(names[static_cast<int>(n)]).arg(n + 1);
            Statement st(handle, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                     .arg(quoteName(m_table), sets.join(QStringLiteral(", ")))
                                     .arg(columns.size() + 1));
            for (size_t n = 0; n < columns.size(); ++n) {
                const int i = columns[n];
                st.bind(static_cast<int>(n) + 1, *m_buffer[static_cast<size_t>(i)], m_fields.type(i));
            }
            st.bindInt64(static_cast<int>(columns.size()) + 1, m_rowIds[row]);
            st.step();
            dynasetRows()[row] = readRow(m_rowIds[row]);
        }
    }
    m_buffer.clear();
    m_editMode = EditMode::None;
    m_keyIndexes.clear();
}

void Recordset::cancelUpdate()
{
    checkUpdatable();
    if (m_editMode == EditMode::None)
        raise(ErrUpdateWithoutEdit);
    m_buffer.clear();
    m_editMode = EditMode::None;
}

void Recordset::deleteRecord()
{
    checkUpdatable();
    currentRow();
    const size_t row = static_cast<size_t>(m_pos);
    Statement st(m_conn->handle(), QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(quoteName(m_table)));
    st.bindInt64(1, m_rowIds[row]);
    st.step();
    m_deleted[row] = true;
    ++m_deletedCount;
}

} // namespace db
