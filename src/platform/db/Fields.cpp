#include "Fields.h"

#include "DbError.h"

namespace db {

void Fields::add(const QString& name, FieldType type)
{
    const QString key = name.toLower();
    if (!m_index.contains(key)) {   // a query may name one column twice: the first counts
        m_index.insert(key, count());
        m_exact.insert(name, count());
    }
    m_names.push_back(name);
    m_types.push_back(type);
}

int Fields::find(const QString& name) const
{
    const auto exact = m_exact.constFind(name);
    if (exact != m_exact.cend())
        return *exact;
    return m_index.value(name.toLower(), -1);
}

int Fields::require(const QString& name) const
{
    const int i = find(name);
    if (i < 0)
        raise(ErrItemNotFound);
    return i;
}

void Fields::check(int i) const
{
    if (i < 0 || i >= count())
        raise(ErrItemNotFound);
}

QByteArray valueBytes(const vb::Value& value)
{
    if (value.isNull() || value.isEmpty())
        return QByteArray();
    if (value.isString())
        return valueTextToBytes(value.stringRef());
    return value.toString().toUtf8();
}

} // namespace db
