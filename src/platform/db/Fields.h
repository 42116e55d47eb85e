#pragma once
// The fields of a recordset: names (compared without letter case, as the player writes
// them in any case) and declared types, and a view of one record's values.
#include "Statement.h"
#include "platform/vb/Value.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace db {

class Fields {
public:
    void add(const QString& name, FieldType type);
    int count() const { return static_cast<int>(m_names.size()); }
    const QString& name(int i) const { return m_names.at(i); }
    FieldType type(int i) const { return m_types.at(i); }
    // The position of a field, -1 when there is none.
    int find(const QString& name) const;
    // The position of a field; raises 3265 "Item not found in this collection." when
    // there is none.
    int require(const QString& name) const;
    // The same for a name in UTF-8, as the loaders spell their column names in literals:
    // an answer is kept by the text's address (and checked against its bytes, unless the
    // text lies in the program's read-only memory, as literals do), so that a name asked
    // again is neither converted nor hashed.
    int find(const char* name) const;
    int require(const char* name) const;
    // A field's position checked against the count; raises 3265 when out of range.
    void check(int i) const;

private:
    // Implicitly shared, as are the hashes: a recordset copies the description its
    // prepared query kept at every opening, which then costs a few reference counts.
    QList<QString> m_names;
    QList<FieldType> m_types;
    QHash<QString, int> m_index;   // lower-case name -> position
    // The first field of each lower-case name by its name as given: most lookups spell a
    // name as the table does and are found here without lower-casing it.
    QHash<QString, int> m_exact;
    // Answers by the address of the name asked, in a small table placed by a hash of that
    // address: a name takes the first free place among a few from its own (a loader asks
    // some sixty names of one table, which then all keep their places), and only when
    // those are all taken by other names does it replace the first. Shared by the copies
    // of one description (a prepared query lends its description to every recordset it
    // opens), and made anew when a field is added to a description whose table has
    // answers or is shared (a description being built keeps its one empty table).
    struct Resposta {
        const char* endereco = nullptr;
        QByteArray nome;
        int indice = -1;
        bool fixo = false;   // the text is in read-only memory: it cannot have changed
    };
    static constexpr int kBitsPorEndereco = 8;
    static constexpr size_t kSondagens = 8;
    struct PorEndereco {
        std::array<Resposta, size_t(1) << kBitsPorEndereco> lugares;
        bool usada = false;   // some answer was kept
    };
    std::shared_ptr<PorEndereco> m_porEndereco;
};

// One record as a find criterion sees it.
class Row {
public:
    Row(const Fields& fields, const std::vector<vb::Value>& values) : m_fields(fields), m_values(values) {}
    const vb::Value& field(const QString& name) const { return m_values[static_cast<size_t>(m_fields.require(name))]; }
    const vb::Value& field(const char* name) const { return m_values[static_cast<size_t>(m_fields.require(name))]; }
    const vb::Value& field(int i) const { m_fields.check(i); return m_values[static_cast<size_t>(i)]; }
    const Fields& fields() const { return m_fields; }

private:
    const Fields& m_fields;
    const std::vector<vb::Value>& m_values;
};

// The bytes of a binary value (a Null or Empty value has none).
QByteArray valueBytes(const vb::Value& value);

} // namespace db
