/*
 * Checks how recordsets move, find, edit and look up fields over an in-memory SQLite database. The
 * fixture fills one small table before a test begins; the test then opens a static snapshot or an
 * editable dynaset over it and compares positions, values and counts. Failures are read as numbers
 * through errorNumber, where 0 stands for nothing raised. Later tests change the table or its
 * schema between openings, to show that kept statements, remembered fields and key indexes follow
 * those changes. Two lookups by name work on a bare db::Fields, without a query.
 */
#include "support/ErrorNumber.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sqlite3.h>

namespace {

// GoogleTest constructs a new fixture object for each TEST_F, so the database is built again each
// time. A test may therefore delete rows, alter tables or close the database without affecting the
// next one.
class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = db::Database::openMemory();
        // Texto is declared with a capital T although many tests ask for "texto", which exercises
        // lookup without letter case. The BYTE declaration matters as well: a later test expects
        // tipoobj to read back as a byte value, not as a wider integer.
        db->executeScript(QStringLiteral(
            "CREATE TABLE objtexto (tela VARCHAR(50) COLLATE NOCASE, tipoobj BYTE, indice INTEGER, posicao BYTE,"
            " Texto LONGTEXT COLLATE NOCASE);"));
        // The tests count on this exact set: five rows of T01, two with tipoobj 3, two with
        // tipoobj 4 that share indice 1 and differ in posicao, and one with tipoobj 90 whose text
        // is Null. Adding or changing a row here shifts expected counts and positions in many
        // tests.
        const struct {
            const char* tela;
            int tipoobj;
            int indice;
            int posicao;
            vb::Value texto;
        } rows[] = {
            {"T01", 3, 1, 0, vb::Value("primeiro")},
            {"T01", 3, 2, 0, vb::Value("Segundo")},
            {"T01", 4, 1, 1, vb::Value("resposta a")},
            {"T01", 4, 1, 2, vb::Value("resposta b")},
            {"T01", 90, 0, 1, vb::Value::null()},
        };
        for (const auto& r : rows)
            db->execute(QStringLiteral("INSERT INTO objtexto VALUES (?, ?, ?, ?, ?)"),
                        {vb::Value(r.tela), vb::Value(int32_t(r.tipoobj)), vb::Value(int32_t(r.indice)),
                         vb::Value(int32_t(r.posicao)), r.texto});
    }

    // The ORDER BY fixes the row order the tests rely on: "primeiro" comes first, the tipoobj 90
    // row last, and "resposta b" just before it. Without it SQLite promises no order.
    std::unique_ptr<db::Recordset> snapshot()
    {
        return db->openSnapshot(QStringLiteral("SELECT * FROM objtexto WHERE tela = ? ORDER BY tipoobj, indice, posicao"),
                                {vb::Value("T01")});
    }

    // The member has the same name as the namespace. A name before :: is looked up among
    // namespaces, types and templates whose specializations are types, so db::Recordset still
    // means the namespace, while db on its own means this member.
    std::unique_ptr<db::Database> db;
};

// The "ordem" of every row a find visits, first then next.
std::vector<int> ordensAchadas(db::Recordset& rs, const db::Criteria& criteria)
{
    // The list stays empty when the first find fails. The loop ends because findNext searches
    // after the current row and sets noMatch once no further row fits.
    std::vector<int> found;
    rs.findFirst(criteria);
    while (!rs.noMatch()) {
        found.push_back(rs.field("ordem").toLong());
        rs.findNext(criteria);
    }
    return found;
}

TEST_F(RecordsetTest, WalksForwardAndBackward)
{
    auto rs = snapshot();
    EXPECT_EQ(rs->recordCount(), 5);
    EXPECT_FALSE(rs->bof());
    EXPECT_EQ(rs->field(QStringLiteral("texto")).toString(), QStringLiteral("primeiro"));   // any letter case
    int seen = 0;
    // Leaving the last row is not an error: the fifth moveNext just sets eof and ends the loop.
    // The sixth, made below from that position, is the one that raises, and so does reading a
    // field there.
    while (!rs->eof()) {
        ++seen;
        rs->moveNext();
    }
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(errorNumber([&] { rs->moveNext(); }), db::ErrNoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs->field(0); }), db::ErrNoCurrentRecord);
    // The recordset is usable again after passing the end: moveLast returns to the tipoobj 90 row,
    // and one step back reaches the row with tipoobj 4 and posicao 2.
    rs->moveLast();
    EXPECT_EQ(rs->field(QStringLiteral("tipoobj")).toLong(), 90);
    rs->movePrevious();
    EXPECT_EQ(rs->field(QStringLiteral("Texto")).toString(), QStringLiteral("resposta b"));
    rs->moveFirst();
    // The start mirrors the end: one step back from the first row sets bof quietly, and a second
    // step raises.
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    EXPECT_EQ(errorNumber([&] { rs->movePrevious(); }), db::ErrNoCurrentRecord);
}

TEST_F(RecordsetTest, AnEmptyResultIsAtBothEnds)
{
    auto rs = db->openSnapshot(QStringLiteral("SELECT * FROM objtexto WHERE tela = ?"), {vb::Value("T99")});
    EXPECT_TRUE(rs->bof());
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->recordCount(), 0);
    // With no rows a move raises, but a find does not: it reports noMatch, even for criteria that
    // hold no condition.
    EXPECT_EQ(errorNumber([&] { rs->moveFirst(); }), db::ErrNoCurrentRecord);
    rs->findFirst(db::Criteria());
    EXPECT_TRUE(rs->noMatch());
}

TEST_F(RecordsetTest, FindsWithBoundCriteria)
{
    auto rs = snapshot();
    // Expected rows follow the snapshot's order. For tipoobj greater than 3, both tipoobj 4 rows
    // and the 90 row qualify, and "resposta a" comes first. The NotEqual case selects the 90 row
    // by its number, yet finds nothing because its Null text satisfies no comparison, not even
    // "differs from x".
    const struct {
        const char* name;
        db::Criteria criteria;
        bool found;
        QString texto;
    } cases[] = {
        {"numbers", db::Criteria().equal("tipoobj", 3).equal("indice", 2).equal("posicao", 0), true, "Segundo"},
        {"a numeric text against a number", db::Criteria().equal("tipoobj", "4").equal("posicao", vb::Value::byte(2)), true, "resposta b"},
        {"text without letter case", db::Criteria().equal("texto", "SEGUNDO"), true, "Segundo"},
        {"comparison", db::Criteria().compare("tipoobj", db::Criteria::Op::Greater, 3), true, "resposta a"},
        {"Null field satisfies no comparison", db::Criteria().equal("tipoobj", 90).compare("texto", db::Criteria::Op::NotEqual, "x"), false, ""},
        {"Null test", db::Criteria().isNull("texto"), true, ""},
        {"no such row", db::Criteria().equal("tipoobj", 3).equal("indice", 12), false, ""},
        {"a predicate in code", db::Criteria([](const db::Row& r) { return r.field("texto").isString() && r.field("texto").toString().endsWith('a'); }), true, "resposta a"},
    };
    for (const auto& c : cases) {
        rs->moveFirst();
        rs->findFirst(c.criteria);
        EXPECT_EQ(!rs->noMatch(), c.found) << c.name;
        // An empty expected text means the text is not compared. The Null test needs this, because
        // the row it finds has no text to compare.
        if (c.found && !c.texto.isEmpty()) {
            EXPECT_EQ(rs->field("Texto").toString(), c.texto) << c.name;
        }
    }
}

TEST_F(RecordsetTest, FindNextContinuesAfterTheCurrentRowAndAFailedFindStaysPut)
{
    auto rs = snapshot();
    // These criteria fit exactly two rows, posicao 1 and posicao 2. The first find and one
    // findNext use them up, so the second findNext must fail.
    const auto tipo4 = db::Criteria().equal("tipoobj", 4).equal("indice", 1);
    rs->findFirst(tipo4);
    EXPECT_EQ(rs->field("posicao").toLong(), 1);
    rs->findNext(tipo4);
    EXPECT_EQ(rs->field("posicao").toLong(), 2);
    rs->findNext(tipo4);
    EXPECT_TRUE(rs->noMatch());
    EXPECT_EQ(rs->field("posicao").toLong(), 2);   // still on the last row found
}

TEST_F(RecordsetTest, BadCriteriaAndFieldsAreReported)
{
    auto rs = snapshot();
    // A text that cannot be read as a number, compared with a numeric field, raises a type
    // mismatch instead of quietly finding nothing. An unknown field name in the criteria raises
    // the same error as reading an unknown field.
    EXPECT_EQ(errorNumber([&] { rs->findFirst(db::Criteria().equal("tipoobj", "três")); }), db::ErrCriteriaTypeMismatch);
    EXPECT_EQ(errorNumber([&] { rs->findFirst(db::Criteria().equal("nada", 1)); }), db::ErrItemNotFound);
    EXPECT_EQ(errorNumber([&] { rs->field("nada"); }), db::ErrItemNotFound);
    EXPECT_EQ(errorNumber([&] { rs->field(99); }), db::ErrItemNotFound);
    rs->close();
    EXPECT_EQ(errorNumber([&] { rs->moveFirst(); }), db::ErrObjectInvalid);
}

TEST_F(RecordsetTest, ASnapshotIsAStaticReadOnlyCopy)
{
    auto rs = snapshot();
    // The rows are deleted from the table while the snapshot is open. It still counts five and
    // still reads its first row, so its content does not depend on the table after opening.
    db->execute(QStringLiteral("DELETE FROM objtexto"));
    EXPECT_EQ(rs->recordCount(), 5);
    EXPECT_EQ(rs->field("texto").toString(), QStringLiteral("primeiro"));
    EXPECT_EQ(errorNumber([&] { rs->edit(); }), db::ErrReadOnly);
    EXPECT_EQ(errorNumber([&] { rs->addNew(); }), db::ErrReadOnly);
    EXPECT_EQ(errorNumber([&] { rs->deleteRecord(); }), db::ErrReadOnly);
}

TEST_F(RecordsetTest, ADynasetAddsEditsAndDeletesRowsOfItsTable)
{
    // A dynaset is given a table name, a condition with its bound values and an order, rather than
    // a whole SELECT. The condition leaves the two tipoobj 3 rows, with indice 1 and 2.
    auto rs = db->openDynaset(QStringLiteral("objtexto"), QStringLiteral("tela = ? AND tipoobj = ?"),
                              {vb::Value("T01"), vb::Value(int32_t(3))}, QStringLiteral("indice"));
    ASSERT_EQ(rs->recordCount(), 2);

    // Between addNew and update, field() reads the row being built, not the current one: indice
    // gives the 3 just set, and texto, not set yet, gives Null. After update, reads go back to the
    // row that was current before.
    rs->addNew();
    rs->setField("tela", "T01");
    rs->setField("tipoobj", 3);
    rs->setField("indice", 3);
    EXPECT_EQ(rs->field("indice").toLong(), 3);     // the value being written
    EXPECT_TRUE(rs->field("texto").isNull());
    rs->update();
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_EQ(rs->field("indice").toLong(), 1);     // the current row stays where it was
    rs->moveLast();
    EXPECT_EQ(rs->field("indice").toLong(), 3);
    EXPECT_TRUE(rs->field("texto").isNull());       // columns left out are Null

    rs->moveFirst();
    rs->edit();
    rs->setField("texto", "mudado");
    rs->update();
    rs->moveNext();
    // cancelUpdate drops the pending value, so the row reads "Segundo" again. The row stays
    // current, and the deletion that follows therefore removes indice 2.
    rs->edit();
    rs->setField("texto", "descartado");
    rs->cancelUpdate();
    EXPECT_EQ(rs->field("texto").toString(), QStringLiteral("Segundo"));
    // Deleting does not move to another row. The position stays on the deleted one, where reading
    // raises ErrRecordDeleted, until a move leaves it. The next row is the added one with indice
    // 3, and the count falls from 3 to 2.
    rs->deleteRecord();
    EXPECT_EQ(errorNumber([&] { rs->field("texto"); }), db::ErrRecordDeleted);
    rs->moveNext();
    EXPECT_EQ(rs->field("indice").toLong(), 3);
    EXPECT_EQ(rs->recordCount(), 2);

    // A separate snapshot reads the table itself, which shows that the changes were written and
    // not just kept in the dynaset: indice 1 has its new text, 2 is gone and 3 is present.
    auto check = db->openSnapshot(QStringLiteral("SELECT indice, Texto FROM objtexto WHERE tipoobj = 3 ORDER BY indice"));
    ASSERT_EQ(check->recordCount(), 2);
    EXPECT_EQ(check->field("Texto").toString(), QStringLiteral("mudado"));
    check->moveNext();
    EXPECT_EQ(check->field("indice").toLong(), 3);
}

// Every row deleted in turn, first to last and last to first: the count, the ends and the
// moves follow, and a dynaset emptied by deletions is at both ends.
TEST_F(RecordsetTest, ADynasetEmptiedRowByRowCountsAndMovesOverItsDeletedRows)
{
    for (const bool doFim : {false, true}) {
        SCOPED_TRACE(doFim ? "last to first" : "first to last");
        auto rs = db->openDynaset(QStringLiteral("objtexto"), QStringLiteral("tela = ? AND tipoobj = ?"),
                                  {vb::Value("T01"), vb::Value(int32_t(4))}, QStringLiteral("posicao"));
        // A third row is added through the dynaset, so the deletions below cover a row it wrote
        // itself as well as the two it read.
        rs->addNew();
        rs->setField("tela", "T01");
        rs->setField("tipoobj", 4);
        rs->setField("indice", 1);
        rs->setField("posicao", 3);
        rs->update();
        ASSERT_EQ(rs->recordCount(), 3);
        // Starting from three rows, the expected count after each deletion is 2, then 1, then 0.
        // Both ends may be reported together only at 0; before that, the moves must step over
        // deleted rows to reach one that remains.
        for (int restantes = 2; restantes >= 0; --restantes) {
            if (doFim)
                rs->moveLast();
            else
                rs->moveFirst();
            rs->deleteRecord();
            EXPECT_EQ(rs->recordCount(), restantes);
            EXPECT_EQ(rs->eof() && rs->bof(), restantes == 0);
        }
        EXPECT_EQ(errorNumber([&] { rs->moveFirst(); }), db::ErrNoCurrentRecord);
        EXPECT_EQ(db->openSnapshot(QStringLiteral("SELECT * FROM objtexto WHERE tipoobj = 4"))->recordCount(), 0);
        // The rows come back for the next round.
        db->execute(QStringLiteral("INSERT INTO objtexto (tela, tipoobj, indice, posicao, Texto) VALUES ('T01', 4, 1, 1, 'a'), ('T01', 4, 1, 2, 'b')"));
    }
}

TEST_F(RecordsetTest, DynasetEditingNeedsAddNewOrEdit)
{
    // Without a condition the dynaset covers the whole table. setField and update both need an
    // addNew or edit before them, and an absent table is reported when the dynaset is opened, not
    // at its first use.
    auto rs = db->openDynaset(QStringLiteral("objtexto"));
    EXPECT_EQ(errorNumber([&] { rs->setField("texto", "x"); }), db::ErrUpdateWithoutEdit);
    EXPECT_EQ(errorNumber([&] { rs->update(); }), db::ErrUpdateWithoutEdit);
    EXPECT_EQ(errorNumber([&] { db->openDynaset(QStringLiteral("ausente")); }), db::ErrTableNotFound);
    // Stepping past the last row leaves no current row, which is why edit is refused here.
    rs->moveLast();
    rs->moveNext();
    EXPECT_EQ(errorNumber([&] { rs->edit(); }), db::ErrNoCurrentRecord);
}

TEST_F(RecordsetTest, ADynasetKeepsBinaryValuesByteForByte)
{
    db->execute(QStringLiteral("CREATE TABLE arquivos (nome VARCHAR(20), dados BLOB)"));
    // The value begins and ends with a zero byte and holds bytes above 0x7F, so treating it as a C
    // string or as text would cut or change it. The explicit length 5 keeps the zeros, and
    // SQLite's length() of a BLOB counts bytes, so 5 is expected back.
    const QByteArray bytes("\x00\x01\x80\xff\x00", 5);
    auto rs = db->openDynaset(QStringLiteral("arquivos"));
    rs->addNew();
    rs->setField("nome", "a");
    rs->setBytes("dados", bytes);
    rs->update();
    auto check = db->openSnapshot(QStringLiteral("SELECT dados, length(dados) FROM arquivos"));
    EXPECT_EQ(check->bytes("dados"), bytes);
    EXPECT_EQ(check->field(1).toLong(), 5);
}

// Finds by equality go through an index of the rows by their key values; they must find
// exactly the rows the comparison rules find, in the recordset's order.
TEST_F(RecordsetTest, EqualityFindsFollowTheComparisonRulesOnManyRows)
{
    // SQLite's INTEGER affinity does not round a fraction, so n can hold 1.5 beside whole numbers,
    // and equality has to work across both.
    db->execute(QStringLiteral("CREATE TABLE misto (n INTEGER, t VARCHAR(20), m VARCHAR(20), d DATETIME, ordem INTEGER)"));
    const struct {
        vb::Value n, t, m, d;
    } rows[] = {
        {vb::Value(int32_t(1)), vb::Value("Ação"), vb::Value("7"), vb::Value::date(45000.5)},
        {vb::Value(1.5), vb::Value("ação"), vb::Value(int32_t(7)), vb::Value::date(45001.0)},
        {vb::Value::null(), vb::Value::null(), vb::Value("7.0"), vb::Value::null()},
        {vb::Value(int32_t(0)), vb::Value("B"), vb::Value::null(), vb::Value::date(0.0)},
        {vb::Value(int32_t(1)), vb::Value("AÇÃO"), vb::Value("07"), vb::Value::date(45000.5)},
    };
    // It is incremented before use, so rows are numbered from 1 in the order listed above. The
    // expected lists in the cases name rows by these numbers.
    int ordem = 0;
    for (const auto& r : rows)
        db->execute(QStringLiteral("INSERT INTO misto VALUES (?, ?, ?, ?, ?)"), {r.n, r.t, r.m, r.d, vb::Value(int32_t(++ordem))});
    auto rs = db->openSnapshot(QStringLiteral("SELECT * FROM misto ORDER BY ordem"));

    // Values that compare equal must lead to the same rows whatever their form: byte 1, integer 1
    // and the text "1" all give rows 1 and 5, and -0.0 must find 0 although their bits differ. For
    // m equal to 7, the texts "7.0" and "07" count too, giving 1, 2, 3 and 5. Row 3 has a Null n,
    // yet searching for Null does not find it.
    const struct {
        const char* name;
        db::Criteria criteria;
        std::vector<int> found;   // the ordem of each row found, first then next
    } cases[] = {
        {"a whole number", db::Criteria().equal("n", 1), {1, 5}},
        {"a number of another type", db::Criteria().equal("n", vb::Value::byte(1)), {1, 5}},
        {"a fraction", db::Criteria().equal("n", 1.5), {2}},
        {"zero, negative or not", db::Criteria().equal("n", -0.0), {4}},
        {"a numeric text against numbers", db::Criteria().equal("n", "1"), {1, 5}},
        {"text without letter case, accents folded", db::Criteria().equal("t", "AçãO"), {1, 2, 5}},
        {"two fields", db::Criteria().equal("t", "ação").equal("n", 1), {1, 5}},
        {"a date", db::Criteria().equal("d", vb::Value::date(45000.5)), {1, 5}},
        {"a field of numbers and numeric texts", db::Criteria().equal("m", 7), {1, 2, 3, 5}},
        {"Null matches nothing", db::Criteria().equal("n", vb::Value::null()), {}},
        {"no such key", db::Criteria().equal("n", 2).equal("t", "ação"), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ordensAchadas(*rs, c.criteria), c.found) << c.name;
    }
    // A text that is no number, compared with a number, is still an error.
    EXPECT_EQ(errorNumber([&] { rs->findFirst(db::Criteria().equal("t", 8)); }), db::ErrCriteriaTypeMismatch);
}

TEST_F(RecordsetTest, EqualityFindsByKeyTellApartValuesThatRunTogetherAndFoldAsTheComparisonFolds)
{
    db->execute(QStringLiteral("CREATE TABLE chaves (a VARCHAR(20), b VARCHAR(20), n INTEGER, ordem INTEGER)"));
    // "ab" with "c" and "a" with "bc" both join to "abc", so a key has to keep the boundary
    // between its fields. The text after the emoji is a separate literal because a hex escape
    // takes in every hex digit that follows, and "a" is one.
    const struct {
        const char* a;
        const char* b;
        int n;
    } rows[] = {
        {"ab", "c", 1}, {"a", "bc", 1}, {"école", "x", 2}, {"kelvin", "x", 3}, {"\xF0\x9F\x98\x80" "a", "x", 4},
        {"ab", "c", 5}, {"AB", "C", 1},
    };
    int ordem = 0;
    for (const auto& r : rows)
        db->execute(QStringLiteral("INSERT INTO chaves VALUES (?, ?, ?, ?)"),
                    {vb::Value(QString::fromUtf8(r.a)), vb::Value(QString::fromUtf8(r.b)), vb::Value(r.n),
                     vb::Value(++ordem)});
    // Many more rows, each its own key, so that the keys share as little as they can.
    for (int i = 0; i < 500; ++i)
        db->execute(QStringLiteral("INSERT INTO chaves VALUES (?, ?, ?, ?)"),
                    {vb::Value(QStringLiteral("k%1").arg(i)), vb::Value(QStringLiteral("v%1").arg(i % 7)),
                     vb::Value(i), vb::Value(++ordem)});
    auto rs = db->openSnapshot(QStringLiteral("SELECT * FROM chaves ORDER BY ordem"));

    const auto texto = [](const char* utf8) { return vb::Value(QString::fromUtf8(utf8)); };
    // The seven rows above take ordem 1 to 7, so k0 is 8 and, in general, k followed by i is i +
    // 8: k250 gives 258 and k25 gives 33. Since 250 % 7 is 5, k250 goes with v5, and asking for v4
    // finds nothing.
    const struct {
        const char* name;
        db::Criteria criteria;
        std::vector<int> found;   // the ordem of each row found, first then next
    } cases[] = {
        {"texts that run together differently", db::Criteria().equal("a", "ab").equal("b", "c"), {1, 6, 7}},
        {"the other split of the same letters", db::Criteria().equal("a", "a").equal("b", "bc"), {2}},
        {"a text and a number", db::Criteria().equal("a", "ab").equal("n", 1), {1, 7}},
        {"field names in other letter case", db::Criteria().equal("A", "AB").equal("N", 1), {1, 7}},
        {"a letter beyond ASCII in other case", db::Criteria().equal("a", texto("ÉCOLE")), {3}},
        {"the Kelvin sign folds to k", db::Criteria().equal("a", texto("\xE2\x84\xAA" "elvin")), {4}},
        {"a text with a surrogate pair", db::Criteria().equal("a", texto("\xF0\x9F\x98\x80" "A")), {5}},
        {"one of many keys", db::Criteria().equal("a", "K250").equal("b", "v5"), {258}},
        {"a key of no row", db::Criteria().equal("a", "k250").equal("b", "v4"), {}},
        {"a shorter text is no prefix match", db::Criteria().equal("a", "k25"), {33}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ordensAchadas(*rs, c.criteria), c.found) << c.name;
    }
    // Every one of the many keys finds its own row, after the others' indexes were built.
    for (int i = 0; i < 500; ++i) {
        // The stored text starts with a small v and the search uses a capital one, so each of
        // these finds depends on letter case being folded. n was stored as i, which identifies the
        // row.
        rs->findFirst(db::Criteria().equal("a", QStringLiteral("k%1").arg(i)).equal("b", QStringLiteral("V%1").arg(i % 7)));
        ASSERT_FALSE(rs->noMatch()) << i;
        ASSERT_EQ(rs->field("n").toLong(), i);
    }
}

// A snapshot of a group whose query finds no row is made without running the query once
// its fields are known; it behaves as that query's own snapshot without rows, follows
// changes of the schema, and a query that cannot run reports as openSnapshot reports.
TEST_F(RecordsetTest, SnapshotsOpenedTogetherBehaveAsEachOpenedAlone)
{
    // The only sound belongs to T02. T01 therefore has texts but no sounds, T02 has one sound but
    // no texts, and T03 has neither, which covers the combinations of empty and filled results.
    db->execute(QStringLiteral("CREATE TABLE objsom (tela VARCHAR(50) COLLATE NOCASE, tipoobj BYTE, indice INTEGER,"
                               " arquivo VARCHAR(255))"));
    db->execute(QStringLiteral("INSERT INTO objsom VALUES ('T02', 90, 0, 'a.wav')"));
    const QString textos = QStringLiteral("SELECT * FROM objtexto WHERE tela = ? ORDER BY tipoobj, indice, posicao");
    const QString sons = QStringLiteral("select * from objsom where tela=? order by tipoobj, indice");
    const QString ausente = QStringLiteral("SELECT * FROM ausente WHERE tela = ?");
    const db::SnapshotGroup grupo({textos, sons});

    // What a test sees of a recordset: its fields, rows, and what its moves and reads raise.
    const auto comportamento = [](db::Recordset& rs) {
        // The list has a fixed layout: field names, then the row count, eof and bof, then one
        // entry per row, then noMatch and the error numbers. The checks below pick entries by
        // position, so a change of order here must be carried over to them.
        QStringList visto;
        for (int i = 0; i < rs.fieldCount(); ++i)
            visto << rs.fieldName(i);
        visto << QString::number(rs.recordCount()) << QString::number(rs.eof()) << QString::number(rs.bof());
        for (; !rs.eof(); rs.moveNext())
            visto << rs.field(0).toString() + '|' + rs.field(2).toString();
        rs.findFirst(db::Criteria().equal("tipoobj", 90).equal("indice", 0));
        visto << QString::number(rs.noMatch());
        // The steps run in this order on one recordset, and each move sets the position for the
        // next step. Both ways of opening go through the same sequence, so a difference in
        // position shows up as a different error number.
        for (const auto& passo : std::vector<std::function<void()>>{
                 [&] { rs.moveNext(); }, [&] { rs.moveFirst(); }, [&] { rs.movePrevious(); },
                 [&] { rs.field("tipoobj"); }, [&] { rs.field("nada"); }, [&] { rs.field(99); },
                 [&] { rs.findFirst(db::Criteria().equal("nada", 1)); }, [&] { rs.edit(); }})
            visto << QString::number(errorNumber(passo));
        // The recordset is used up here: it was walked to its end and is now closed, and even eof
        // must raise afterwards.
        rs.close();
        visto << QString::number(errorNumber([&] { rs.eof(); }));
        return visto;
    };
    // A query that fails to open yields a list holding just its error number, the same shape
    // juntos gives for a failed entry, so the two can be compared directly.
    const auto sozinho = [&](const QString& sql, const vb::Value& tela) {
        QStringList visto;
        const int erro = errorNumber([&] { visto = comportamento(*db->openSnapshot(sql, {tela})); });
        return erro ? QStringList{QString::number(erro)} : visto;
    };
    const auto juntos = [&](const vb::Value& tela, const db::SnapshotGroup& consultas) {
        std::vector<QStringList> vistos;
        for (db::OpenedSnapshot& aberto : db->openSnapshots(consultas, {tela})) {
            // Comparing the two negations requires exactly one of recordset and error to be
            // present; both or neither fails the check.
            EXPECT_NE(!aberto.recordset, !aberto.error);
            vistos.push_back(aberto.recordset ? comportamento(*aberto.recordset)
                                              : QStringList{QString::number(aberto.error->number)});
        }
        return vistos;
    };
    const auto esperado = [&](const vb::Value& tela) {
        return std::vector<QStringList>{sozinho(textos, tela), sozinho(sons, tela)};
    };
    // The statement that reads the sounds: it must not run for a screen without sounds.
    const auto passosSons = [&] {
        // The kept statement is looked up by the query's exact text. The final 0 tells SQLite not
        // to reset the step counter when it is read, so two equal readings mean that the statement
        // did no work in between.
        return sqlite3_stmt_status(db->connection()->preparadas.at(sons).stmt, SQLITE_STMTSTATUS_VM_STEP, 0);
    };

    // T01 comes back after T02 has returned a sound, so an empty result is compared again after a
    // filled one for the same query.
    for (const char* tela : {"T01", "T02", "T01", "T03"})
        EXPECT_EQ(juntos(vb::Value(tela), grupo), esperado(vb::Value(tela))) << tela;
    // objsom has four columns, so entries 0 to 3 are field names and the three from position 4 are
    // the count, eof and bof: no rows, at both ends.
    EXPECT_EQ(esperado(vb::Value("T01"))[1].mid(4, 3), (QStringList{"0", "1", "1"})) << "no row: at both ends";
    const int antes = passosSons();
    juntos(vb::Value("T01"), grupo);
    EXPECT_EQ(passosSons(), antes) << "the fields were known: the query did not run";
    // In SQL a comparison with Null is never true, so a Null screen has no sounds either, and the
    // query must again not run.
    juntos(vb::Value::null(), grupo);
    EXPECT_EQ(passosSons(), antes);

    // A column added is among the fields at once.
    db->execute(QStringLiteral("ALTER TABLE objsom ADD COLUMN volume INTEGER"));
    // SELECT * now gives one more field. T01 still has no sounds, so its result shows the new
    // column only if the remembered fields were renewed after the schema change.
    EXPECT_EQ(juntos(vb::Value("T01"), grupo), esperado(vb::Value("T01")));
    EXPECT_TRUE(juntos(vb::Value("T03"), grupo)[1].contains("volume"));
    // A table dropped, then made anew with other columns.
    db->execute(QStringLiteral("DROP TABLE objsom"));
    // The text query must go on working beside the failing one, whose fields were known before the
    // table was dropped. Those must not be used to present an empty recordset for a table that no
    // longer exists.
    EXPECT_EQ(juntos(vb::Value("T01"), grupo), esperado(vb::Value("T01")));
    EXPECT_EQ(juntos(vb::Value("T01"), grupo)[1], QStringList{QString::number(db::ErrTableNotFound)});
    db->execute(QStringLiteral("CREATE TABLE objsom (tela VARCHAR(50), tipoobj BYTE, indice INTEGER, som VARCHAR(255))"));
    EXPECT_EQ(juntos(vb::Value("T01"), grupo), esperado(vb::Value("T01")));
    EXPECT_TRUE(juntos(vb::Value("T03"), grupo)[1].contains("som"));

    // A query that cannot run fails alone; the others open as they would alone.
    const std::vector<QStringList> comAusente = juntos(vb::Value("T02"), db::SnapshotGroup({textos, ausente, sons}));
    // objsom was created anew without rows, so T02 has no sounds at this point. The missing table
    // sits between the two valid queries, to show that results keep the order of the group.
    const std::vector<QStringList> semAusente = esperado(vb::Value("T02"));
    EXPECT_EQ(comAusente, (std::vector<QStringList>{semAusente[0], sozinho(ausente, vb::Value("T02")), semAusente[1]}));
    EXPECT_EQ(comAusente[1], QStringList{QString::number(db::ErrTableNotFound)});

    // On a closed database the failure arrives in the error of the returned entries; openSnapshots
    // itself does not raise.
    db->close();
    for (const QStringList& visto : juntos(vb::Value("T01"), grupo))
        EXPECT_EQ(visto, QStringList{QString::number(db::ErrObjectInvalid)});
}

TEST_F(RecordsetTest, EqualityFindsSeeTheRowsADynasetAddsEditsAndDeletes)
{
    auto rs = db->openDynaset(QStringLiteral("objtexto"), QStringLiteral("tela = ?"), {vb::Value("T01")},
                              QStringLiteral("tipoobj, indice, posicao"));
    const auto chave = [](int tipoobj, int indice) { return db::Criteria().equal("tipoobj", tipoobj).equal("indice", indice); };
    rs->findFirst(chave(3, 2));
    ASSERT_FALSE(rs->noMatch());
    // The edit changes a field the finds use as a key, after a find by that key. The old key (3,
    // 2) must stop matching, and (3, 7) must lead to the same row, recognised by its unchanged
    // text.
    rs->edit();
    rs->setField("indice", 7);
    rs->update();
    rs->findFirst(chave(3, 2));
    EXPECT_TRUE(rs->noMatch());
    rs->findFirst(chave(3, 7));
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->field("Texto").toString(), QStringLiteral("Segundo"));

    // update leaves the current row where it was, so the new row is reached through a find by its
    // key.
    rs->addNew();
    rs->setField("tela", "T01");
    rs->setField("tipoobj", 3);
    rs->setField("indice", 8);
    rs->setField("texto", "novo");
    rs->update();
    rs->findFirst(chave(3, 8));
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->field("Texto").toString(), QStringLiteral("novo"));

    rs->findFirst(chave(4, 1));
    rs->deleteRecord();
    rs->findFirst(chave(4, 1));
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->field("posicao").toLong(), 2);   // the deleted row is passed over
}

// A snapshot's query is prepared once and lent again for every later opening: each
// opening sees its own values and the table as it is then, and closing the database
// with the statement kept is clean.
TEST_F(RecordsetTest, ASnapshotQueryServesEveryOpeningWithItsOwnValues)
{
    db->execute(QStringLiteral("INSERT INTO objtexto VALUES ('T02', 3, 1, 0, 'outra tela')"));
    const QString sql = QStringLiteral("SELECT * FROM objtexto WHERE tela = ? ORDER BY tipoobj, indice, posicao");
    // The second snapshot is opened from the same query text while the first is still open. The
    // first must keep its single T02 row, unaffected by the values bound for the second.
    auto primeira = db->openSnapshot(sql, {vb::Value("T02")});
    auto segunda = db->openSnapshot(sql, {vb::Value("T01")});
    EXPECT_EQ(primeira->recordCount(), 1);
    EXPECT_EQ(primeira->field("Texto").toString(), QStringLiteral("outra tela"));
    EXPECT_EQ(segunda->recordCount(), 5);

    // Two of the five T01 rows have tipoobj 4, so the next opening must count 3: the statement is
    // reused, its earlier rows are not.
    db->execute(QStringLiteral("DELETE FROM objtexto WHERE tela = 'T01' AND tipoobj = 4"));
    EXPECT_EQ(db->openSnapshot(sql, {vb::Value("T01")})->recordCount(), 3);
    EXPECT_EQ(db->openSnapshot(sql, {vb::Value::null()})->recordCount(), 0);
    // The same failing query is opened twice and must give the same number, so a failed first
    // attempt may not change what the second reports.
    EXPECT_EQ(errorNumber([&] { db->openSnapshot(QStringLiteral("SELECT * FROM ausente")); }),
              errorNumber([&] { db->openSnapshot(QStringLiteral("SELECT * FROM ausente")); }));

    db->close();
    EXPECT_EQ(errorNumber([&] { db->openSnapshot(sql, {vb::Value("T01")}); }), db::ErrObjectInvalid);
}

TEST_F(RecordsetTest, ASnapshotQueryReadAgainKeepsItsFieldsAndTypesAndSeesAColumnAddedMeanwhile)
{
    const QString sql = QStringLiteral("SELECT * FROM objtexto WHERE tela = ? ORDER BY tipoobj, indice, posicao");
    // The first round prepares the query and the second uses the kept statement; names, spelling
    // and types must be the same in both.
    for (int vez = 0; vez < 2; ++vez) {
        auto rs = db->openSnapshot(sql, {vb::Value("T01")});
        ASSERT_EQ(rs->fieldCount(), 5) << "opening " << vez;
        EXPECT_EQ(rs->fieldName(4), QStringLiteral("Texto"));
        // Found by its name as the table spells it and in any other case.
        EXPECT_EQ(rs->field("Texto").toString(), QStringLiteral("primeiro"));
        EXPECT_EQ(rs->field("TEXTO").toString(), QStringLiteral("primeiro"));
        // A BYTE column still reads as a byte the second time.
        EXPECT_EQ(rs->field("tipoobj").type(), vb::Value::byte(3).type());
    }
    // The query text is unchanged, but its SELECT * must now yield six fields instead of five.
    // Existing rows read Null in a column added without a default.
    db->execute(QStringLiteral("ALTER TABLE objtexto ADD COLUMN extra INTEGER"));
    auto depois = db->openSnapshot(sql, {vb::Value("T01")});
    EXPECT_EQ(depois->fieldCount(), 6);
    EXPECT_TRUE(depois->field("extra").isNull());
}

TEST_F(RecordsetTest, ANameInATextWhoseBufferIsReusedIsFoundByItsNewText)
{
    // A name asked by the address of its text is remembered by that address: the same
    // buffer holding another name later must find that other field (or none).
    auto rs = snapshot();
    char nome[16] = "indice";
    EXPECT_EQ(rs->field(nome).toLong(), 1);
    // The address passed to field() stays the same while the text changes, so an answer remembered
    // for "indice" must not be given for "TEXTO".
    std::strcpy(nome, "TEXTO");
    EXPECT_EQ(rs->field(nome).toString(), QStringLiteral("primeiro"));
    std::strcpy(nome, "nada");
    EXPECT_EQ(errorNumber([&] { rs->field(nome); }), db::ErrItemNotFound);
    std::strcpy(nome, "posicao");
    EXPECT_EQ(rs->field(nome).toLong(), 0);
    // A buffer of the program's own (not on the stack) that is written to is checked the same
    // way; only text in read-only memory, as literals are, is trusted by its address alone.
    static char global[16] = "indice";
    EXPECT_EQ(rs->field(global).toLong(), 1);
    std::strcpy(global, "TEXTO");
    EXPECT_EQ(rs->field(global).toString(), QStringLiteral("primeiro"));
    EXPECT_EQ(rs->field("indice").toLong(), 1);
    EXPECT_EQ(rs->field("indice").toLong(), 1);
    // A field added to a description after a name was looked up is found by that name.
    db::Fields campos;
    campos.add(QStringLiteral("a"), db::FieldType::Long);
    // The failed lookup comes first on purpose: if "no such field" is remembered for this address,
    // adding B must discard that answer. The result is 1, the place of the second field, found
    // without regard to letter case.
    const char* extra = "b";
    EXPECT_EQ(campos.find(extra), -1);
    campos.add(QStringLiteral("B"), db::FieldType::Long);
    EXPECT_EQ(campos.find(extra), 1);
}

TEST(Fields, ManyMoreNamesThanPlacesAreEachFoundAsTheirOwnFieldRoundAfterRound)
{
    // More names than the table of answers has places, asked from buffers packed side by
    // side as literals are, round after round: a name that displaced another, or was
    // displaced, is still answered with its own field, and a name of no field with none.
    db::Fields campos;
    constexpr int kCampos = 600;
    for (int i = 0; i < kCampos; ++i)
        campos.add(QStringLiteral("Coluna%1").arg(i), db::FieldType::Long);
    // Offsets are stored instead of pointers because the vector may move its characters as it
    // grows. Each name gets its own terminating zero, since find() receives nothing but the start
    // of the text.
    std::vector<char> textos;
    std::vector<size_t> inicios;
    for (int i = 0; i <= kCampos; ++i) {   // the last one names no field
        const QByteArray nome = QByteArray("coluna") + QByteArray::number(i);
        inicios.push_back(textos.size());
        textos.insert(textos.end(), nome.begin(), nome.end());
        textos.push_back('\0');
    }
    // The buffer no longer grows here, so each name keeps its address through the three rounds,
    // and later rounds can meet answers remembered in earlier ones. The fields are spelled
    // "Coluna" and the names "coluna", so letter case is ignored throughout.
    for (int volta = 0; volta < 3; ++volta) {
        for (int i = 0; i <= kCampos; ++i)
            ASSERT_EQ(campos.find(textos.data() + inicios[size_t(i)]), i < kCampos ? i : -1) << volta << ' ' << i;
    }
}

TEST_F(RecordsetTest, AColumnNamedTwiceInOtherCaseIsFoundAsItsFirstOccurrence)
{
    // Two rounds check the lookup on a newly prepared query and again on the kept one.
    for (int vez = 0; vez < 2; ++vez) {
        auto rs = db->openSnapshot(
            QStringLiteral("SELECT indice AS n, posicao AS N FROM objtexto WHERE tela = ? AND tipoobj = 4 ORDER BY posicao"),
            {vb::Value("T01")});
        EXPECT_EQ(rs->field("n").toInteger(), 1);
        EXPECT_EQ(rs->field("N").toInteger(), 1) << "the first column of the name counts, whatever its case";
    }
}

} // namespace
