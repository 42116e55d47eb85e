// Damaged Access files, made from copies of the shared fixtures by editing their bytes:
// a file cut short, a zeroed page, a field whose size is negative, a chain of long-value
// pages that loops, a Yes/No column missing from a row, a Decimal column, and an index
// named like a table. None may crash the player or open with rows missing.
#include "JetFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/ProjectDatabase.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableRecordset.h"
#include "support/ErrorNumber.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <gtest/gtest.h>
#include <map>
#include <mdbtools.h>

namespace {

// Where a row of a fixture lies, as libmdb finds it in the undamaged file.
struct JetRow {
    qint64 pageSize = 0;
    qint64 page = 0;         // the data page holding the row
    int start = 0;           // the row's place in its page
    int size = 0;
    qint64 tablePage = 0;    // the table's definition page
    int rowCountAt = 0;      // where that page declares the table's count of rows
    int columnEntries = 0;   // where the column entries start in that page
    int columnEntrySize = 0;
    int columnCount = 0;
    std::map<QString, std::pair<int, int>> fields;   // column → (place in the page, size)

    qint64 at(int inPage) const { return page * pageSize + inPage; }
};

// The `ordinal`-th row (from 0) of `table`.
JetRow findRow(const QString& path, const char* table, int ordinal)
{
    JetRow row;
    MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb)
        return row;
    mdb_read_catalog(mdb, MDB_TABLE);
    QByteArray name(table);
    MdbTableDef* t = mdb_read_table_by_name(mdb, name.data(), MDB_TABLE);
    if (t) {
        mdb_read_columns(t);
        mdb_read_indices(t);
        mdb_rewind_table(t);
        for (int n = 0; mdb_fetch_row(t); ++n) {
            if (n != ordinal)
                continue;
            int start = 0;
            size_t size = 0;
            mdb_find_row(mdb, static_cast<int>(t->cur_row) - 1, &start, &size);
            row.pageSize = mdb->fmt->pg_size;
            row.page = t->cur_phys_pg;
            row.start = start & 0x1fff;
            row.size = static_cast<int>(size);
            row.tablePage = static_cast<qint64>(t->entry->table_pg);
            row.rowCountAt = static_cast<int>(mdb->fmt->tab_num_rows_offset);
            row.columnEntries = mdb->fmt->tab_cols_start_offset + t->num_real_idxs * mdb->fmt->tab_ridx_entry_size;
            row.columnEntrySize = mdb->fmt->tab_col_entry_size;
            row.columnCount = static_cast<int>(t->num_cols);
            std::vector<MdbField> fields(t->num_cols);
            mdb_crack_row(t, row.start, size, fields.data());
            for (unsigned i = 0; i < t->num_cols; ++i) {
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
                row.fields[QString::fromUtf8(col->name)] = {fields[i].start, fields[i].siz};
            }
            break;
        }
        mdb_free_tabledef(t);
    }
    mdb_close(mdb);
    return row;
}

// The failure of opening the file, with how long the open took.
std::pair<vb::VbError, qint64> openFailure(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    try {
        db::openProjectDatabase(path);
    } catch (const vb::VbError& e) {
        return {e, timer.elapsed()};
    }
    return {vb::VbError(0, QStringLiteral("the file opened")), timer.elapsed()};
}

TEST(JetDamage, AFileCutShortIsRefused)
{
    REQUIRE_FIXTURE("nwind.mdb");
    REQUIRE_FIXTURE("DateTestDatabase.mdb");
    const QByteArray nwind = jetfixture::bytes("nwind.mdb");
    const QByteArray dates = jetfixture::bytes("DateTestDatabase.mdb");
    const struct {
        const char* name;
        QByteArray content;
        const char* says;
    } cases[] = {
        {"cut mid-page", nwind.left(1536 * 1024 + 1000), "não é um número inteiro das suas páginas de 2048 bytes"},
        {"cut at 20 KB", nwind.left(20 * 1024), "catálogo tem 106 objetos, dos quais 0 puderam ser lidos"},
        {"cut at 1.5 MB", nwind.left(1536 * 1024), "tem 830 linhas, das quais 182 puderam ser lidas"},
        {"Jet 4 cut before its rows", dates.left(20 * 4096), "tabela 'DateTest' tem 6 linhas, das quais 0"},
        {"the header alone", nwind.left(2048), "curto demais"},
    };
    for (const auto& c : cases) {
        const auto [e, ms] = openFailure(jetfixture::variant(QString::fromLatin1(c.name), c.content));
        EXPECT_EQ(e.number, db::ErrUnrecognizedFormat) << c.name << ": " << e.description.toStdString();
        EXPECT_TRUE(e.description.contains(QString::fromUtf8(c.says))) << c.name << ": " << e.description.toStdString();
        EXPECT_LT(ms, 30000) << c.name;
    }
}

TEST(JetDamage, AZeroedDataPageRefusesTheFileInsteadOfDroppingRows)
{
    REQUIRE_FIXTURE("nwind.mdb");
    const JetRow row = findRow(jetfixture::copy("nwind.mdb"), "Orders", 100);
    ASSERT_GT(row.page, 0);
    QByteArray content = jetfixture::bytes("nwind.mdb");
    content.replace(row.page * row.pageSize, row.pageSize, QByteArray(row.pageSize, '\0'));
    const auto [e, ms] = openFailure(jetfixture::variant(QStringLiteral("zeroed page.mdb"), content));
    EXPECT_EQ(e.number, db::ErrUnrecognizedFormat) << e.description.toStdString();
    EXPECT_TRUE(e.description.contains(QStringLiteral("A tabela 'Orders' tem 830 linhas"))) << e.description.toStdString();
}

// A recent Access may leave more rows in a table than its definition declares; the
// file is intact and opens with every row. Fewer rows than declared is what a damaged
// file shows, and that file is refused.
TEST(JetDamage, OnlyFewerRowsThanDeclaredRefuseTheFile)
{
    REQUIRE_FIXTURE("nwind.mdb");
    const JetRow row = findRow(jetfixture::copy("nwind.mdb"), "Orders", 0);
    ASSERT_GT(row.rowCountAt, 0);
    const qint64 countAt = row.tablePage * row.pageSize + row.rowCountAt;
    const QByteArray original = jetfixture::bytes("nwind.mdb");
    ASSERT_EQ(qFromLittleEndian<quint32>(original.constData() + countAt), 830u);
    const struct {
        const char* name;
        quint32 declared;
        const char* refusal;   // empty: the file opens
    } cases[] = {
        {"declares fewer rows", 800, ""},
        {"declares one row", 1, ""},
        {"declares more rows", 900, "A tabela 'Orders' tem 900 linhas, das quais 830 puderam ser lidas"},
    };
    for (const auto& c : cases) {
        QByteArray content = original;
        qToLittleEndian<quint32>(c.declared, content.data() + countAt);
        const QString path = jetfixture::variant(QString::fromLatin1(c.name) + QStringLiteral(".mdb"), content);
        if (*c.refusal) {
            const auto [e, ms] = openFailure(path);
            EXPECT_EQ(e.number, db::ErrUnrecognizedFormat) << c.name << ": " << e.description.toStdString();
            EXPECT_TRUE(e.description.contains(QString::fromUtf8(c.refusal))) << c.name << ": " << e.description.toStdString();
            continue;
        }
        auto db = db::openProjectDatabase(path);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Orders")).toLong(), 830) << c.name;
    }
}

TEST(JetDamage, AFieldWithANegativeSizeIsNull)
{
    REQUIRE_FIXTURE("nwind.mdb");
    const JetRow row = findRow(jetfixture::copy("nwind.mdb"), "Customers", 0);
    ASSERT_GT(row.size, 0);
    ASSERT_LT(row.size, 256);   // one-byte offsets, no jump table
    // Jet 3 keeps the offsets of the variable columns at the row's end, before the
    // null mask and the count: the offset of CompanyName is raised past the next one's.
    const auto [companyStart, companySize] = row.fields.at(QStringLiteral("CompanyName"));
    ASSERT_GT(companySize, 0);
    QByteArray content = jetfixture::bytes("nwind.mdb");
    const int rowEnd = row.start + row.size - 1;
    const int maskSize = (11 + 7) / 8;
    bool edited = false;
    for (int p = rowEnd - maskSize - 1; p > row.start; --p) {
        if (static_cast<unsigned char>(content[row.at(p)]) == companyStart - row.start) {
            content[row.at(p)] = static_cast<char>(companyStart - row.start + companySize + 3);
            edited = true;
            break;
        }
    }
    ASSERT_TRUE(edited);
    auto db = db::openProjectDatabase(jetfixture::variant(QStringLiteral("negative size.mdb"), content));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Customers")).toLong(), 91);
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT CompanyName FROM Customers WHERE ContactName = 'Maria Anders'")).isNull());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT CompanyName FROM Customers WHERE CustomerID = 'ANATR'")).toString(),
              QStringLiteral("Ana Trujillo Emparedados y helados"));
}

TEST(JetDamage, ALoopingChainOfLongValuePagesEndsWithAnError)
{
    REQUIRE_FIXTURE("nwind.mdb");
    const JetRow row = findRow(jetfixture::copy("nwind.mdb"), "Categories", 0);
    const auto [start, size] = row.fields.at(QStringLiteral("Picture"));
    ASSERT_GE(size, 12);
    QByteArray content = jetfixture::bytes("nwind.mdb");
    const quint32 header = qFromLittleEndian<quint32>(content.constData() + row.at(start));
    ASSERT_EQ(header & 0xC0000000u, 0u);   // a picture over many pages: a chain
    // The first row of the chain names itself as the next.
    const quint32 pageRow = qFromLittleEndian<quint32>(content.constData() + row.at(start) + 4);
    const qint64 page = pageRow >> 8;
    const int rowNumber = static_cast<int>(pageRow & 0xff);
    const qint64 table = page * row.pageSize + 8 + 2 + 2 * rowNumber;   // Jet 3: row offsets after the count at 8
    const int rowStart = qFromLittleEndian<quint16>(content.constData() + table) & 0x1fff;
    qToLittleEndian(pageRow, content.data() + page * row.pageSize + rowStart);

    const auto [e, ms] = openFailure(jetfixture::variant(QStringLiteral("looping chain.mdb"), content));
    EXPECT_EQ(e.number, db::ErrUnrecognizedFormat) << e.description.toStdString();
    EXPECT_TRUE(e.description.contains(QStringLiteral("andam em círculo"))) << e.description.toStdString();
    EXPECT_TRUE(e.description.contains(QStringLiteral("tabela 'Categories'"))) << e.description.toStdString();
}

TEST(JetDamage, AYesNoColumnMissingFromARowReadsNo)
{
    REQUIRE_FIXTURE("nwind.mdb");
    // Product 5 is discontinued. Its row is made one written before the last column
    // (Discontinued) was added: its column count drops from 10 to 9.
    const JetRow row = findRow(jetfixture::copy("nwind.mdb"), "Products", 4);
    const auto [idStart, idSize] = row.fields.at(QStringLiteral("ProductID"));
    QByteArray content = jetfixture::bytes("nwind.mdb");
    ASSERT_EQ(qFromLittleEndian<qint32>(content.constData() + row.at(idStart)), 5);
    ASSERT_EQ(content[row.at(row.start)], 10);
    content[row.at(row.start)] = 9;

    auto db = db::openProjectDatabase(jetfixture::variant(QStringLiteral("yes-no added.mdb"), content));
    auto products = db->openSnapshot(QStringLiteral("SELECT * FROM Products WHERE ProductID IN (4, 5) ORDER BY ProductID"));
    ASSERT_EQ(products->recordCount(), 2);
    EXPECT_EQ(products->field("Discontinued").toLong(), 0);
    products->moveNext();
    EXPECT_FALSE(products->field("Discontinued").isNull());
    EXPECT_EQ(products->field("Discontinued").toLong(), 0);
    EXPECT_EQ(products->field("ProductName").toString(), QStringLiteral("Chef Anton's Gumbo Mix"));
    EXPECT_EQ(products->field("ReorderLevel").toLong(), 0);
}

TEST(JetDamage, ADecimalColumnDeclaresItsPrecisionThenItsScale)
{
    REQUIRE_FIXTURE("DateTestDatabase.mdb");
    // The column DateCol of the Jet 4 file is turned into a Decimal of precision 18 and
    // scale 4 in the table's definition (its entry: type at 0, number at 5, precision
    // at 11, scale at 12, size at 23).
    const QString path = jetfixture::copy("DateTestDatabase.mdb");
    const JetRow row = findRow(path, "DateTest", 0);
    ASSERT_GT(row.tablePage, 0);
    QByteArray content = jetfixture::bytes("DateTestDatabase.mdb");
    ASSERT_EQ(row.columnEntrySize, 25);
    const qint64 entries = row.tablePage * row.pageSize + row.columnEntries;
    const int columns = row.columnCount;
    // Column names follow the entries, each with a 2-byte length, in entry order.
    qint64 name = entries + 25 * columns;
    int target = -1;
    for (int i = 0; i < columns; ++i) {
        const int length = qFromLittleEndian<quint16>(content.constData() + name);
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(content.constData() + name + 2), length / 2);
        if (text == QLatin1String("DateCol"))
            target = i;
        name += 2 + length;
    }
    ASSERT_GE(target, 0);
    const qint64 entry = entries + 25 * target;
    content[entry] = MDB_NUMERIC;
    content[entry + 11] = 18;
    content[entry + 12] = 4;
    qToLittleEndian<quint16>(17, content.data() + entry + 23);

    auto db = db::openProjectDatabase(jetfixture::variant(QStringLiteral("decimal.mdb"), content));
    QString declared;
    for (const auto& [column, type] : db->connection()->columns(QStringLiteral("DateTest")))
        if (column == QLatin1String("DateCol"))
            declared = type;
    EXPECT_EQ(declared, QStringLiteral("DECIMAL(18,4)"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM DateTest")).toLong(), 6);
}

TEST(JetDamage, AnIndexNamedLikeATableOpens)
{
    REQUIRE_FIXTURE("nwind.mdb");
    // The index EmployeeID of Orders is renamed Categories (as long a name), the name
    // of another table; the column of the same name comes first in the definition.
    const JetRow row = findRow(jetfixture::copy("nwind.mdb"), "Orders", 0);
    QByteArray content = jetfixture::bytes("nwind.mdb");
    const QByteArray page = content.mid(row.tablePage * row.pageSize, row.pageSize);
    const qsizetype at = page.lastIndexOf(QByteArray("\x0a" "EmployeeID"));
    ASSERT_GT(at, page.indexOf(QByteArray("\x0a" "EmployeeID")));
    content.replace(row.tablePage * row.pageSize + at + 1, 10, QByteArray("Categories"));

    auto db = db::openProjectDatabase(jetfixture::variant(QStringLiteral("index like a table.mdb"), content));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Categories")).toLong(), 8);
    auto orders = db->openTable(QStringLiteral("Orders"));
    orders->setIndex(QStringLiteral("Categories"));
    orders->seek(QStringLiteral("="), {vb::Value(int32_t(5))});
    ASSERT_FALSE(orders->noMatch());
    EXPECT_EQ(orders->field("EmployeeID").toLong(), 5);
}

} // namespace
