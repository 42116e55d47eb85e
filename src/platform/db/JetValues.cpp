/*
 * Turns raw column bytes, column types and index names of an Access file into the text, numbers
 * and SQL names the engine takes. The functions share no state; only the set of taken names, owned
 * by the caller, carries over from one call to the next.
 */
#include "JetValues.h"

#include <QtEndian>
#include <mdbtools.h>

namespace db {

QString formatJetGuid(const unsigned char* bytes)
{
    // Each number is padded with zeros to its full width, so bytes 33 22 11 00 start the text as
    // 00112233.
    const QString hex = QStringLiteral("%1-%2-%3-%4-%5")
                            .arg(qFromLittleEndian<quint32>(bytes), 8, 16, QLatin1Char('0'))
                            .arg(qFromLittleEndian<quint16>(bytes + 4), 4, 16, QLatin1Char('0'))
                            .arg(qFromLittleEndian<quint16>(bytes + 6), 4, 16, QLatin1Char('0'))
                            .arg(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes + 8), 2).toHex()))
                            .arg(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes + 10), 6).toHex()));
    return QLatin1Char('{') + hex.toUpper() + QLatin1Char('}');
}

double decodeJetDecimal(const unsigned char* bytes, int scale)
{
    // Four 32-bit words fill the 128 bits exactly, so no value overflows.
    unsigned __int128 whole = 0;
    for (int word = 0; word < 4; ++word)
        whole = (whole << 32) | qFromLittleEndian<quint32>(bytes + 1 + 4 * word);
    // The digits as text, then the engine's own conversion: the nearest double, as a
    // decimal literal of the same digits would give.
    QByteArray digits;
    // Runs at least once, so that zero still yields the digit 0.
    do {
        digits.prepend(static_cast<char>('0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole != 0);
    if (scale > 0) {
        // Zeros in front keep a digit before the point: 5 with scale 2 becomes "005", then "0.05".
        if (digits.size() <= scale)
            digits.prepend(QByteArray(scale - digits.size() + 1, '0'));
        digits.insert(digits.size() - scale, '.');
    }
    // The sign goes on last, since a minus would count as a digit when the point is placed.
    if (bytes[0] & 0x80)
        digits.prepend('-');
    return digits.toDouble();
}

QString jetDeclaredType(int columnType, int size, int precision, int scale)
{
    switch (columnType) {
    case MDB_BOOL: return QStringLiteral("BIT");
    case MDB_BYTE: return QStringLiteral("BYTE");
    case MDB_INT: return QStringLiteral("SMALLINT");
    case MDB_LONGINT:
    case MDB_COMPLEX: return QStringLiteral("INTEGER");
    case MDB_MONEY: return QStringLiteral("CURRENCY");
    case MDB_FLOAT: return QStringLiteral("SINGLE");
    case MDB_DOUBLE: return QStringLiteral("DOUBLE");
    case MDB_DATETIME: return QStringLiteral("DATETIME");
    case MDB_NUMERIC: return QStringLiteral("DECIMAL(%1,%2)").arg(precision).arg(scale);
    case MDB_TEXT: return QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(size);
    case MDB_MEMO: return QStringLiteral("LONGTEXT COLLATE NOCASE");
    case MDB_REPID: return QStringLiteral("GUID COLLATE NOCASE");
    default: return QStringLiteral("BLOB");   // binary, OLE and anything unknown keep their bytes
    }
}

// For an index "Id" already taken, table "B" gets "B.Id", then "B.Id2" if that is taken too.
QString engineIndexName(const QString& table, const QString& index, QSet<QString>& taken)
{
    // Names beginning "sqlite_" belong to the engine itself.
    auto isFree = [&](const QString& name) {
        const QString key = name.toLower();
        return !taken.contains(key) && !key.startsWith(QLatin1String("sqlite_"));
    };
    QString name = index;
    for (int n = 1; !isFree(name); ++n)
        name = table + QLatin1Char('.') + index + (n > 1 ? QString::number(n) : QString());
    // Stored in lower case because the engine's names ignore letter case: "ID" and "id" would
    // clash.
    taken.insert(name.toLower());
    return name;
}

} // namespace db
