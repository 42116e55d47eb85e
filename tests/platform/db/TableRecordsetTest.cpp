/*
 * Checks how a table recordset moves through rows by index, against seven rows held in memory. The
 * fixture stores them out of index order and opens the recordset with no index, so a test sets one
 * before it seeks. A seek places the recordset on a row, and walking on from there shows both
 * where it landed and the order that follows. The remaining tests cover returning to the first
 * row, an empty table, the error number for each misuse, and a row written after the recordset was
 * opened.
 */
#include "support/ErrorNumber.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/TableRecordset.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture for each test and SetUp fills it again, so the rows one test deletes
// or inserts do not reach the next.
class TableRecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = db::Database::openMemory();
        // The first index has two fields, which lets a seek give one key or both; the second runs
        // downwards, so "after" means a smaller number there.
        db->executeScript(QStringLiteral(
            "CREATE TABLE linhas (tela VARCHAR(50) COLLATE NOCASE, indice INTEGER, cor INTEGER);"
            "CREATE INDEX linhas_pk ON linhas (tela, indice);"
            "CREATE INDEX por_cor ON linhas (cor DESC);"));
        // Stored out of order: the index gives the order.
        const struct {
            vb::Value tela;
            vb::Value indice;
            // Different in each row, so reading cor alone tells which row is current.
            int cor;
        } rows[] = {
            {vb::Value("T02"), vb::Value(int32_t(2)), 5},
            {vb::Value("T01"), vb::Value(int32_t(2)), 3},
            {vb::Value("t01"), vb::Value(int32_t(1)), 1},
            {vb::Value("T02"), vb::Value(int32_t(1)), 4},
            {vb::Value("T03"), vb::Value::null(), 6},
            {vb::Value("T03"), vb::Value(int32_t(1)), 7},
            {vb::Value::null(), vb::Value(int32_t(1)), 0},
        };
        for (const auto& r : rows)
            db->execute(QStringLiteral("INSERT INTO linhas VALUES (?, ?, ?)"), {r.tela, r.indice, vb::Value(int32_t(r.cor))});
        // Opened after the inserts and without an index: until setIndex is called the rows come as
        // stored, T02/2 first.
        rs = db->openTable(QStringLiteral("linhas"));
    }

    // The rows from the current one to the end, as "tela/indice".
    QStringList rest()
    {
        // Walks the recordset to its end, so a caller must seek or move first before reading
        // again. A null is written "-", which keeps it apart from an empty text.
        QStringList seen;
        while (!rs->eof()) {
            const vb::Value tela = rs->field("tela");
            const vb::Value indice = rs->field("indice");
            seen << (tela.isNull() ? QStringLiteral("-") : tela.toString()) + QLatin1Char('/')
                        + (indice.isNull() ? QStringLiteral("-") : indice.toString());
            rs->moveNext();
        }
        return seen;
    }

    // Members are destroyed in reverse order, so the recordset goes before the database it was
    // opened from; keep rs declared last.
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::TableRecordset> rs;
};

// A seek compares only the keys given: ">" with T02 passes both T02 rows and lands on T03/-, while
// "=" with T03 takes the first of its two. "=" fixes only the landing row, so walking on leaves
// the key: from T02/2 it goes on to T03. T015 matches no row, yet ">=" lands on the next one,
// T02/1. Null sorts before every text and number.
TEST_F(TableRecordsetTest, SeeksInIndexOrderAndWalksOn)
{
    rs->setIndex(QStringLiteral("linhas_pk"));
    const struct {
        const char* comparison;
        std::vector<vb::Value> keys;
        bool found;
        QStringList rows;
    } cases[] = {
        {">=", {vb::Value("T02")}, true, {"T02/1", "T02/2", "T03/-", "T03/1"}},
        {">=", {vb::Value("T015")}, true, {"T02/1", "T02/2", "T03/-", "T03/1"}},
        {">=", {vb::Value("T02"), vb::Value(int32_t(2))}, true, {"T02/2", "T03/-", "T03/1"}},
        {">", {vb::Value("T02")}, true, {"T03/-", "T03/1"}},
        {"=", {vb::Value("T03")}, true, {"T03/-", "T03/1"}},
        {"=", {vb::Value("T02"), vb::Value(int32_t(2))}, true, {"T02/2", "T03/-", "T03/1"}},
        {"=", {vb::Value("T03"), vb::Value::null()}, true, {"T03/-", "T03/1"}},
        {"=", {vb::Value("T025")}, false, {}},
        {">=", {vb::Value("T99")}, false, {}},
        // Letter case does not count in the index: "t01" and "T01" are one key, ordered
        // by the next field.
        {">=", {vb::Value("T01")}, true, {"t01/1", "T01/2", "T02/1", "T02/2", "T03/-", "T03/1"}},
        {">=", {vb::Value::null()}, true, {"-/1", "t01/1", "T01/2", "T02/1", "T02/2", "T03/-", "T03/1"}},
    };
    for (const auto& c : cases) {
        // The previous case left the recordset at its end, so each seek must find its row from
        // there.
        rs->seek(QString::fromLatin1(c.comparison), c.keys);
        EXPECT_EQ(!rs->noMatch(), c.found) << c.comparison << " " << c.keys.front().toString().toStdString();
        EXPECT_EQ(rest(), c.rows) << c.comparison << " " << c.keys.front().toString().toStdString();
    }
}

TEST_F(TableRecordsetTest, ADescendingIndexReadsBackwards)
{
    rs->setIndex(QStringLiteral("por_cor"));
    // The index order is 7, 6, 5, 4, 3, 1, 0, so ">=" lands on 4 and walks down to 0.
    rs->seek(QStringLiteral(">="), {vb::Value(int32_t(4))});   // at or after 4 in descending order
    QStringList cores;
    while (!rs->eof()) {
        cores << rs->field("cor").toString();
        rs->moveNext();
    }
    EXPECT_EQ(cores, (QStringList{"4", "3", "1", "0"}));
}

TEST_F(TableRecordsetTest, SettingTheIndexMovesToItsFirstRow)
{
    EXPECT_EQ(rs->recordCount(), 7);
    rs->setIndex(QStringLiteral("LINHAS_PK"));   // index names in any letter case
    // The name comes back as the caller wrote it, not as the index was created.
    EXPECT_EQ(rs->index(), QStringLiteral("LINHAS_PK"));
    // No move is needed after setIndex: the null tela sorts first and is already current.
    EXPECT_TRUE(rs->field("tela").isNull());
    rs->moveNext();
    EXPECT_EQ(rs->field("tela").toString(), QStringLiteral("t01"));
}

TEST_F(TableRecordsetTest, MovingFirstReturnsToTheFirstRowOfTheCurrentOrder)
{
    // Opened in stored order: walking on at once starts from its first row.
    rs->moveNext();
    // The second row stored is T01/2, whose cor is 3.
    EXPECT_EQ(rs->field("cor").toLong(), 3);

    rs->setIndex(QStringLiteral("linhas_pk"));
    rs->seek(QStringLiteral("="), {vb::Value("T03")});
    rs->moveFirst();
    EXPECT_FALSE(rs->noMatch());
    EXPECT_EQ(rest(), (QStringList{"-/1", "t01/1", "T01/2", "T02/1", "T02/2", "T03/-", "T03/1"}));

    // After a seek that found nothing, moving first finds the rows again.
    rs->seek(QStringLiteral("="), {vb::Value("T99")});
    ASSERT_TRUE(rs->eof());
    rs->moveFirst();
    EXPECT_FALSE(rs->eof());
    EXPECT_TRUE(rs->field("tela").isNull());

    // An index set and then left for a seek before any row is read.
    rs->setIndex(QStringLiteral("por_cor"));
    rs->seek(QStringLiteral(">="), {vb::Value(int32_t(1))});
    // The first row of this index has cor 7, so reading 1 shows that the seek, not setIndex,
    // decided the position.
    EXPECT_EQ(rs->field("cor").toLong(), 1);
}

TEST_F(TableRecordsetTest, AnEmptyTableHasNoRowFromTheStart)
{
    db->execute(QStringLiteral("DELETE FROM linhas"));
    // A second recordset is opened because rs dates from when the table still had rows.
    auto vazia = db->openTable(QStringLiteral("linhas"));
    EXPECT_TRUE(vazia->eof());
    EXPECT_EQ(errorNumber([&] { vazia->moveNext(); }), db::ErrNoCurrentRecord);
    vazia->setIndex(QStringLiteral("linhas_pk"));
    // Setting an index on an empty table raises nothing; the error comes when a field is read.
    EXPECT_EQ(errorNumber([&] { vazia->field("tela"); }), db::ErrNoCurrentRecord);
}

TEST_F(TableRecordsetTest, MisuseIsReported)
{
    const struct {
        const char* name;
        std::function<void()> action;
        int number;
    } before[] = {
        {"seek without an index", [&] { rs->seek(">=", {vb::Value("T01")}); }, db::ErrNoCurrentIndex},
        {"unknown index", [&] { rs->setIndex("nada_pk"); }, db::ErrNotAnIndex},
        {"unknown table", [&] { db->openTable("nada"); }, db::ErrTableNotFound},
        {"unknown field", [&] { rs->field("nada"); }, db::ErrItemNotFound},
    };
    // These run before any index is set, or the first case would not report the missing index.
    for (const auto& c : before)
        EXPECT_EQ(errorNumber(c.action), c.number) << c.name;

    // With an index in place, the seeks below fail for their arguments and not for lack of an
    // index.
    rs->setIndex(QStringLiteral("linhas_pk"));
    const struct {
        const char* name;
        std::function<void()> action;
        int number;
    } after[] = {
        {"unknown comparison", [&] { rs->seek("<", {vb::Value("T01")}); }, db::ErrInvalidArgument},
        {"more keys than the index has", [&] { rs->seek("=", {vb::Value("T01"), vb::Value(1), vb::Value(2)}); }, db::ErrInvalidArgument},
        {"no keys", [&] { rs->seek("=", {}); }, db::ErrInvalidArgument},
    };
    for (const auto& c : after)
        EXPECT_EQ(errorNumber(c.action), c.number) << c.name;

    rs->seek(QStringLiteral("="), {vb::Value("T99")});
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(errorNumber([&] { rs->field("tela"); }), db::ErrNoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs->moveNext(); }), db::ErrNoCurrentRecord);
    rs->close();
    EXPECT_FALSE(rs->isOpen());
    EXPECT_EQ(errorNumber([&] { rs->seek(">=", {vb::Value("T01")}); }), db::ErrObjectInvalid);
    // Closing twice is an error too, not a silent repeat.
    EXPECT_EQ(errorNumber([&] { rs->close(); }), db::ErrObjectInvalid);
}

TEST_F(TableRecordsetTest, ReadsWhatTheTableHoldsNow)
{
    rs->setIndex(QStringLiteral("linhas_pk"));
    // Written after rs was opened and its index set; the seek finds the row without reopening
    // either.
    db->execute(QStringLiteral("INSERT INTO linhas VALUES ('T04', 1, 9)"));
    rs->seek(QStringLiteral("="), {vb::Value("T04")});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->field("cor").toLong(), 9);
}

} // namespace
