/*
 * Runs SQL commands on SQLite and translates between engine values and vb::Value. A statement is
 * either compiled for itself or borrowed from the connection's table of prepared statements, keyed
 * by the SQL text, and the destructor gives a borrowed one back. Values are bound first, step()
 * then moves from row to row, and columns are read while a row is current. Reading combines the
 * declared type of the column with the storage class of the value at hand, because SQLite lets the
 * two differ. Engine failures go through raiseEngineError, which turns them into the numbered
 * errors that callers expect.
 */
#include "Statement.h"

#include "Connection.h"

#include "DbError.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace db {

// The exact names are tried before the substring test for texts, and a length or precision is cut
// off first: "varchar(50)" becomes "VARCHAR", is not in the table, contains "CHAR" and gives Text,
// while "DECIMAL(10,2)" gives Double. SMALLINT is the 16-bit Integer here and INTEGER the Long. A
// name that fits nowhere gives Unknown, which makes values be read by their storage alone.
FieldType fieldTypeOf(const QString& declaredType)
{
    QString t = declaredType.trimmed().toUpper();
    const int paren = t.indexOf(QLatin1Char('('));
    if (paren >= 0)
        t = t.left(paren).trimmed();
    if (t.isEmpty())
        return FieldType::Unknown;
    static const struct { const char* name; FieldType type; } exact[] = {
        {"BIT", FieldType::Boolean}, {"BOOLEAN", FieldType::Boolean}, {"BOOL", FieldType::Boolean},
        {"YESNO", FieldType::Boolean}, {"LOGICAL", FieldType::Boolean},
        {"BYTE", FieldType::Byte}, {"TINYINT", FieldType::Byte},
        {"SMALLINT", FieldType::Integer}, {"SHORT", FieldType::Integer},
        {"INTEGER", FieldType::Long}, {"INT", FieldType::Long}, {"LONG", FieldType::Long},
        {"COUNTER", FieldType::Long}, {"AUTOINCREMENT", FieldType::Long},
        {"SINGLE", FieldType::Single},
        {"DOUBLE", FieldType::Double}, {"FLOAT", FieldType::Double}, {"REAL", FieldType::Double},
        {"CURRENCY", FieldType::Double}, {"MONEY", FieldType::Double},
        {"DECIMAL", FieldType::Double}, {"NUMERIC", FieldType::Double},
        {"DATETIME", FieldType::Date}, {"DATE", FieldType::Date}, {"TIME", FieldType::Date},
        {"TIMESTAMP", FieldType::Date},
        {"BLOB", FieldType::Binary}, {"BINARY", FieldType::Binary}, {"VARBINARY", FieldType::Binary},
        {"LONGBINARY", FieldType::Binary}, {"OLE", FieldType::Binary}, {"IMAGE", FieldType::Binary},
    };
    for (const auto& e : exact) {
        if (t == QLatin1String(e.name))
            return e.type;
    }
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT"))
        || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("MEMO"))
        || t == QLatin1String("GUID"))
        return FieldType::Text;
    return FieldType::Unknown;
}

// Binary data travels inside a string value, one character per byte with the same code: byte 0xE9
// becomes U+00E9. valueTextToBytes is the inverse, and holds only for text whose character codes
// are at most 255.
QString bytesToValueText(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

QByteArray valueTextToBytes(const QString& text) { return text.toLatin1(); }

namespace {

// The prefix must occur in the message, which the caller checks first: with no match, indexOf
// would give -1 and the cut would fall at an arbitrary place.
QString afterPrefix(const QString& message, const QString& prefix)
{
    return message.mid(message.indexOf(prefix) + prefix.size()).trimmed();
}

} // namespace

// Relies on db::raise not returning, since the cases have no break and would run into one another.
// The parameter db does not hide the namespace in db::raise, because a name before :: is looked up
// only among namespaces and types.
void raiseEngineError(sqlite3* db, int rc, const QString& what)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    // The low byte is the primary result code; an extended code carries its detail above it. A
    // unique violation may arrive as 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT.
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        db::raise(ErrUnrecognizedFormat, what);
    case SQLITE_READONLY:
        db::raise(ErrReadOnly);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        db::raise(ErrLocked);
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
        db::raise(ErrDiskOrNetwork);
    // Only the message text tells a duplicate key from the other constraints, such as NOT NULL,
    // which keep the engine's own message.
    case SQLITE_CONSTRAINT:
        if (message.contains(QLatin1String("UNIQUE")) || message.contains(QLatin1String("PRIMARY KEY")))
            db::raise(ErrDuplicateValues);
        throw vb::VbError(ErrReserved, message);
    default:
        break;
    }
    const QString noTable = QStringLiteral("no such table:");
    if (message.startsWith(noTable))
        db::raise(ErrTableNotFound, afterPrefix(message, noTable));
    // A column name the engine does not know is reported as a missing parameter, not as an unknown
    // field.
    if (message.startsWith(QLatin1String("no such column:")))
        db::raise(ErrTooFewParameters);
    if (message.contains(QLatin1String("syntax error")))
        db::raise(ErrSyntax, what);
    throw vb::VbError(ErrReserved, message.isEmpty() ? QStringLiteral("Erro reservado.") : message);
}

Statement::Statement(sqlite3* db, const QString& sql) : m_db(db), m_sql(sql) { prepare(sql); }

// Three outcomes: a free entry for this text is borrowed without compiling; with no entry and room
// in the table, the new statement is compiled and entered as in use; otherwise it stays private to
// this object. The last case covers two live statements with the same SQL, which must not share
// one cursor and one set of bindings.
Statement::Statement(Connection& conn, const QString& sql) : m_db(conn.handle()), m_sql(sql)
{
    const auto found = conn.preparadas.find(sql);
    if (found != conn.preparadas.end() && !found->second.emUso) {
        m_stmt = found->second.stmt;
        found->second.emUso = true;
        m_emprestadaDe = &conn;
        m_preparada = &found->second;
        // The connection's count of closes at the time of borrowing; preparada() compares it
        // before touching m_preparada, whose entry is gone after a close.
        m_fechamentos = conn.fechamentos;
        return;
    }
    prepare(sql);
    if (found == conn.preparadas.end() && conn.preparadas.size() < Connection::kMaxPreparadas) {
        Preparada& nova = conn.preparadas[sql];
        nova.stmt = m_stmt;
        nova.emUso = true;
        m_emprestadaDe = &conn;
        m_preparada = &nova;
        m_fechamentos = conn.fechamentos;
    }
}

Preparada* Statement::preparada() const
{
    // An entry stays where it is while the connection keeps it (its table never moves
    // entries); a close empties the table and counts itself.
    if (!m_emprestadaDe || m_emprestadaDe->fechamentos != m_fechamentos || m_preparada->stmt != m_stmt)
        return nullptr;
    return m_preparada;
}

// Gives the kept description of the columns only if it still fits. When the version is unknown
// (-1) or differs, each column's name and declared type is compared with the copies kept, and a
// single difference or another column count gives null.
std::shared_ptr<const Fields> Statement::camposGuardados(int versaoEsquema) const
{
    const Preparada* p = preparada();
    if (!p || !p->campos)
        return nullptr;
    // The engine prepares a statement again only when the schema changed: at the version
    // they were described at, its columns are those described.
    if (versaoEsquema >= 0 && p->versaoEsquema == versaoEsquema)
        return p->campos;
    const auto& colunas = p->colunas;
    const int n = columnCount();
    if (static_cast<int>(colunas.size()) != n)
        return nullptr;
    for (int i = 0; i < n; ++i) {
        // The declared type is null for an expression column; it is compared as an empty text,
        // just as guardaCampos stored it.
        const char* tipo = sqlite3_column_decltype(m_stmt, i);
        if (std::strcmp(sqlite3_column_name(m_stmt, i), colunas[size_t(i)].first.constData()) != 0
            || std::strcmp(tipo ? tipo : "", colunas[size_t(i)].second.constData()) != 0)
            return nullptr;
    }
    return p->campos;
}

void Statement::guardaCampos(std::shared_ptr<const Fields> campos, int versaoEsquema)
{
    Preparada* p = preparada();
    if (!p)
        return;
    // When the same description is handed in again, only its version needs to move on. A new one
    // drops the old version first, so that a call with -1 cannot leave the new fields marked with
    // the version of the former ones.
    if (p->campos != campos) {
        p->campos = std::move(campos);
        p->versaoEsquema = -1;
        p->colunas.clear();
        for (int i = 0; i < columnCount(); ++i) {
            const char* tipo = sqlite3_column_decltype(m_stmt, i);
            // The names are copied because the engine's pointers do not outlive a new preparation
            // of the statement.
            p->colunas.emplace_back(QByteArray(sqlite3_column_name(m_stmt, i)), QByteArray(tipo ? tipo : ""));
        }
    }
    if (versaoEsquema >= 0)
        p->versaoEsquema = versaoEsquema;
}

void Statement::prepare(const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // Cleaned up here because the destructor does not run when a constructor throws.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        raiseEngineError(m_db, rc, sql);
    }
    // The engine accepts a text that is empty or only a comment and returns no statement for it.
    if (!m_stmt)
        throw vb::VbError(ErrInvalidArgument, QStringLiteral("Comando SQL vazio."));
}

Statement::~Statement()
{
    // A borrowed statement goes back rewound and with its values cleared, so the next borrower
    // starts with every parameter null and no read left open. A private one, or one whose
    // connection has closed since, is finalized instead.
    if (Preparada* p = preparada()) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        p->emUso = false;
        return;
    }
    sqlite3_finalize(m_stmt);
}

// Indexes start at 1. The engine refuses new values while a statement is in the middle of its
// rows, so bind before the first step() or after reset().
void Statement::bind(int index, const vb::Value& value, FieldType type)
{
    int rc = SQLITE_OK;
    switch (value.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
        rc = sqlite3_bind_null(m_stmt, index);
        break;
    case vb::VarType::Boolean:
        // True is stored as -1, so SQL that tests for 1 would miss it; reading takes any nonzero
        // number as true.
        rc = sqlite3_bind_int(m_stmt, index, value.toBool() ? -1 : 0);
        break;
    case vb::VarType::Byte:
    case vb::VarType::Integer:
    case vb::VarType::Long:
        rc = sqlite3_bind_int64(m_stmt, index, value.toLong());
        break;
    case vb::VarType::Single:
    case vb::VarType::Double:
    case vb::VarType::Date:
        rc = sqlite3_bind_double(m_stmt, index, value.type() == vb::VarType::Date ? value.toDate() : value.toDouble());
        break;
    case vb::VarType::String:
        if (type == FieldType::Binary) {
            const QByteArray bytes = valueTextToBytes(value.stringRef());
            // SQLITE_TRANSIENT makes the engine copy the bytes at once, as the local array is gone
            // when this block ends; the text below needs the same.
            rc = sqlite3_bind_blob(m_stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        } else {
            const QByteArray text = value.stringRef().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        break;
    }
    if (rc != SQLITE_OK)
        raiseEngineError(m_db, rc, m_sql);
}

void Statement::bindAll(const std::vector<vb::Value>& values)
{
    // A parameter without a value would silently count as null, so the counts must agree exactly.
    if (static_cast<int>(values.size()) != sqlite3_bind_parameter_count(m_stmt))
        throw vb::VbError(ErrInvalidArgument,
                          QStringLiteral("O comando SQL recebe %1 valores; foram dados %2.")
                              .arg(sqlite3_bind_parameter_count(m_stmt))
                              .arg(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        bind(static_cast<int>(i) + 1, values[i]);
}

// Serves SQL that repeats the same group of marks: 2 values and 6 marks bind as 1, 2, 1, 2, 1, 2.
void Statement::bindRepeated(const std::vector<vb::Value>& values)
{
    const int marks = sqlite3_bind_parameter_count(m_stmt);
    // The empty list is tested apart because the remainder would divide by zero.
    if (values.empty() ? marks != 0 : marks % static_cast<int>(values.size()) != 0)
        throw vb::VbError(ErrInvalidArgument,
                          QStringLiteral("O comando SQL recebe %1 valores, que não são um múltiplo de %2.").arg(marks).arg(values.size()));
    for (int i = 0; i < marks; ++i)
        bind(i + 1, values[static_cast<size_t>(i) % values.size()]);
}

void Statement::bindInt64(int index, qint64 value)
{
    const int rc = sqlite3_bind_int64(m_stmt, index, value);
    if (rc != SQLITE_OK)
        raiseEngineError(m_db, rc, m_sql);
}

// Reads the full 64 bits, where value() would turn a number beyond 32 bits into a Double. A null
// column reads as 0.
qint64 Statement::int64(int column) const { return sqlite3_column_int64(m_stmt, column); }

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Rewinds the failed run so that the statement can be used again; the error raised is the one
    // step returned.
    sqlite3_reset(m_stmt);
    raiseEngineError(m_db, rc, m_sql);
}

// Keeps the bound values, so the same query can run again with only some of them changed.
void Statement::reset()
{
    sqlite3_reset(m_stmt);
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

// Declared types are worked out once per column and remembered, as this is asked for every value
// of every row; -1 marks a column not yet looked up. An expression has no declared type and gives
// Unknown.
FieldType Statement::columnType(int column) const
{
    if (m_types.empty())
        m_types.assign(static_cast<size_t>(columnCount()), -1);
    int& type = m_types[static_cast<size_t>(column)];
    if (type < 0)
        type = static_cast<int>(fieldTypeOf(QString::fromUtf8(sqlite3_column_decltype(m_stmt, column))));
    return static_cast<FieldType>(type);
}

vb::Value Statement::value(int column) const { return columnValue(m_stmt, column, columnType(column)); }

namespace {

// Numbers outside 32 bits become Double: 2147483647 stays an integer, 2147483648 does not. Beyond
// 2^53 a Double can no longer hold every integer exactly.
vb::Value integerValue(sqlite3_int64 v)
{
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        return vb::Value(static_cast<int32_t>(v));
    return vb::Value(static_cast<double>(v));
}

vb::Value textValue(sqlite3_value* v)
{
    // The text must be fetched before its length: the fetch may convert the value, and the length
    // then counts the UTF-8 bytes of the result.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return vb::Value(QString::fromUtf8(text, sqlite3_value_bytes(v)));
}

vb::Value blobValue(sqlite3_value* v)
{
    const auto* data = static_cast<const char*>(sqlite3_value_blob(v));
    return vb::Value(bytesToValueText(QByteArray(data, sqlite3_value_bytes(v))));
}

vb::Value storedValue(sqlite3_value* v, int storage)
{
    switch (storage) {
    case SQLITE_INTEGER: return integerValue(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return vb::Value(sqlite3_value_double(v));
    case SQLITE_BLOB: return blobValue(v);
    case SQLITE_NULL: return vb::Value::null();
    default: return textValue(v);
    }
}

} // namespace

vb::Value columnValue(sqlite3_stmt* stmt, int column, FieldType type)
{
    // The column's value is fetched once and read through it: each sqlite3_column_*
    // call finds the column anew. The statement's connection is used by one thread at a
    // time, so reading the value this way is safe until the statement steps again.
    return storedValueAs(sqlite3_column_value(stmt, column), type);
}

// The declared type decides only when the stored value suits it; otherwise the value comes back as
// stored, without an error. A text in a DATE column stays a text, and 2.5 in a SMALLINT column
// comes back as a Double.
vb::Value storedValueAs(sqlite3_value* v, FieldType type)
{
    // Read before anything else, because fetching a value as text may convert it and make its type
    // unreliable.
    const int storage = sqlite3_value_type(v);
    if (storage == SQLITE_NULL)
        return vb::Value::null();
    const bool numeric = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    switch (type) {
    case FieldType::Boolean:
        if (numeric)
            return vb::Value::boolean(sqlite3_value_double(v) != 0.0);
        break;
    case FieldType::Byte:
        if (storage == SQLITE_INTEGER) {
            const sqlite3_int64 n = sqlite3_value_int64(v);
            // A number too large for the declared type is widened, not cut: 300 in a BYTE column
            // comes back as a 32-bit 300.
            if (n >= 0 && n <= 255)
                return vb::Value::byte(static_cast<uint8_t>(n));
            return integerValue(n);
        }
        break;
    case FieldType::Integer:
        if (storage == SQLITE_INTEGER) {
            const sqlite3_int64 n = sqlite3_value_int64(v);
            if (n >= std::numeric_limits<int16_t>::min() && n <= std::numeric_limits<int16_t>::max())
                return vb::Value(static_cast<int16_t>(n));
            return integerValue(n);
        }
        break;
    case FieldType::Long:
        if (storage == SQLITE_INTEGER)
            return integerValue(sqlite3_value_int64(v));
        break;
    case FieldType::Single:
        if (numeric)
            return vb::Value(static_cast<float>(sqlite3_value_double(v)));
        break;
    case FieldType::Double:
        if (numeric)
            return vb::Value(sqlite3_value_double(v));
        break;
    case FieldType::Date:
        if (numeric)
            return vb::Value::date(sqlite3_value_double(v));
        break;
    case FieldType::Text:
    case FieldType::Binary:
        // A number in a text column is returned as its digits. Blobs are told apart so that their
        // bytes are not decoded as UTF-8.
        return storage == SQLITE_BLOB ? blobValue(v) : textValue(v);
    case FieldType::Unknown:
        break;
    }
    return storedValue(v, storage);
}

} // namespace db
