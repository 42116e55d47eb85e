// The values and names the Access import writes: GUID text, Decimal values, declared
// types and the engine's names for re-created indexes.
#include "platform/db/JetValues.h"

#include <QtEndian>
#include <array>
#include <gtest/gtest.h>
#include <mdbtools.h>

namespace {

TEST(JetValues, GuidsTakeTheStandardForm)
{
    unsigned char bytes[16];
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<unsigned char>(i + 1);
    EXPECT_EQ(db::formatJetGuid(bytes), QStringLiteral("{04030201-0605-0807-090A-0B0C0D0E0F10}"));
    const unsigned char zero[16] = {};
    EXPECT_EQ(db::formatJetGuid(zero), QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
}

TEST(JetValues, DecimalsReadTheirSignWordsAndScale)
{
    // 12345678901234567 = 0x002BDC545D6B4B87: the low word in the last four bytes.
    auto decimal = [](bool negative, quint32 high, quint32 low) {
        std::array<unsigned char, 17> b{};
        b[0] = negative ? 0x80 : 0x00;
        qToLittleEndian(high, b.data() + 9);
        qToLittleEndian(low, b.data() + 13);
        return b;
    };
    const auto big = decimal(false, 0x002BDC54u, 0x5D6B4B87u);
    const auto small = decimal(true, 0, 5);
    const struct {
        const char* name;
        const unsigned char* bytes;
        int scale;
        double value;
    } cases[] = {
        {"whole", big.data(), 0, 12345678901234567.0},
        {"four places", big.data(), 4, 1234567890123.4567},
        {"negative, more places than digits", small.data(), 3, -0.005},
        {"negative whole", small.data(), 0, -5.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(db::decodeJetDecimal(c.bytes, c.scale), c.value) << c.name;
    // The most significant word comes first.
    std::array<unsigned char, 17> top{};
    top[1] = 1;   // 2^96
    EXPECT_DOUBLE_EQ(db::decodeJetDecimal(top.data(), 0), 79228162514264337593543950336.0);
}

TEST(JetValues, DecimalsDeclarePrecisionThenScale)
{
    EXPECT_EQ(db::jetDeclaredType(MDB_NUMERIC, 17, 18, 4), QStringLiteral("DECIMAL(18,4)"));
    EXPECT_EQ(db::jetDeclaredType(MDB_TEXT, 50, 0, 0), QStringLiteral("VARCHAR(50) COLLATE NOCASE"));
}

TEST(JetValues, IndexNamesNeverClashWithTablesOrEachOther)
{
    QSet<QString> taken{QStringLiteral("orders"), QStringLiteral("customers"), QStringLiteral("categories"),
                        QStringLiteral("orders.primarykey")};
    const struct {
        const char* table;
        const char* index;
        const char* name;
    } cases[] = {
        {"Orders", "PrimaryKey", "PrimaryKey"},              // free: keeps its own name
        {"Customers", "PrimaryKey", "Customers.PrimaryKey"}, // taken by an index of another table
        {"Orders", "CATEGORIES", "Orders.CATEGORIES"},       // a table's name, in any letter case
        {"Orders", "sqlite_autoindex", "Orders.sqlite_autoindex"},
        {"Orders", "Customers", "Orders.Customers"},
        {"Orders", "Customers", "Orders.Customers2"},         // even that is taken now
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::engineIndexName(QString::fromLatin1(c.table), QString::fromLatin1(c.index), taken),
                  QString::fromLatin1(c.name))
            << c.table << " " << c.index;
}

} // namespace
