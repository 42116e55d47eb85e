/*
 * Runs a database layer against a real file in a temporary folder: typed values, Null, bound
 * parameters, error numbers, transactions, locking between two connections, closing and prefix
 * reads. The fixture creates a fresh file with one wide table for each test, so no test sees rows
 * left by another. Most tests write through the connection, read back through a snapshot and
 * compare the values. Failures are compared as numbers, taken from an action by errorNumber, which
 * gives 0 when the action succeeds.
 */
#include "support/ErrorNumber.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <gtest/gtest.h>

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT ends only SetUp, but a fatal failure here also makes GoogleTest skip the test
        // body, so no test runs with a null db.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("dados.mdb"));
        db = db::Database::open(path, db::OpenMode::Create);
        // The last column has no declared type: it shows what a value reads back as when the
        // declaration says nothing.
        db->executeScript(QStringLiteral(
            "CREATE TABLE campos (sim_nao BIT, byte_ BYTE, inteiro SMALLINT, longo INTEGER, simples SINGLE,"
            " duplo DOUBLE, data DATETIME, texto VARCHAR(50) COLLATE NOCASE, memo LONGTEXT, bytes BLOB, livre)"));
    }

    // Declared first so that it is destroyed last: the connection closes before the folder and the
    // file in it are removed.
    QTemporaryDir dir;
    QString path;
    // The member has the name of the namespace; db::Database still compiles, because the lookup of
    // a name before :: ignores variables.
    std::unique_ptr<db::Database> db;
};

// Every kind of field comes back as the Variant type of its declared type.
TEST_F(DatabaseTest, ValuesComeBackTypedByTheirColumn)
{
    // The statement names no columns, so the eleven values must follow the order of CREATE TABLE.
    // 70000 does not fit in 16 bits, and 200 does not fit in a signed byte, so a narrower type on
    // the way would show. The binary value travels as a string with one character per byte; its
    // length 3 is given because it begins with a zero byte.
    db->execute(QStringLiteral("INSERT INTO campos VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {vb::Value::boolean(true), vb::Value::byte(200), vb::Value(int16_t(-1234)), vb::Value(int32_t(70000)),
                 vb::Value(2.5f), vb::Value(0.1), vb::Value::date(44532.75), vb::Value("Ação"), vb::Value("longo"),
                 vb::Value(QString::fromLatin1("\x00\xff\x10", 3)), vb::Value(int32_t(7))});
    auto rs = db->openSnapshot(QStringLiteral("SELECT * FROM campos"));
    ASSERT_EQ(rs->recordCount(), 1);

    // The binary column is left out of this table and checked below through bytes().
    const struct {
        const char* field;
        vb::Value expected;
    } cases[] = {
        {"sim_nao", vb::Value::boolean(true)},
        {"byte_", vb::Value::byte(200)},
        {"inteiro", vb::Value(int16_t(-1234))},
        {"longo", vb::Value(int32_t(70000))},
        {"simples", vb::Value(2.5f)},
        {"duplo", vb::Value(0.1)},
        {"data", vb::Value::date(44532.75)},
        {"texto", vb::Value("Ação")},
        {"memo", vb::Value("longo")},
        {"livre", vb::Value(int32_t(7))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rs->field(QString::fromLatin1(c.field)), c.expected) << c.field;
    // True converts to -1, as in Visual Basic, and not to the 1 of C++.
    EXPECT_EQ(rs->field(QStringLiteral("sim_nao")).toLong(), -1);
    EXPECT_EQ(rs->bytes(QStringLiteral("bytes")), QByteArray("\x00\xff\x10", 3));
}

TEST_F(DatabaseTest, NullStaysApartFromTheEmptyText)
{
    // Three cases in one row: texto gets an empty string, longo an explicit Null, and memo is not
    // mentioned.
    db->execute(QStringLiteral("INSERT INTO campos (texto, longo) VALUES (?, ?)"), {vb::Value(""), vb::Value::null()});
    auto rs = db->openSnapshot(QStringLiteral("SELECT texto, longo, memo FROM campos"));
    // The type check is what tells the two apart: in Qt a null QString compares equal to an empty
    // one, so the next line alone would not prove it.
    EXPECT_TRUE(rs->field(QStringLiteral("texto")).isString());
    EXPECT_EQ(rs->field(QStringLiteral("texto")).toString(), QString());
    EXPECT_TRUE(rs->field(QStringLiteral("longo")).isNull());
    EXPECT_TRUE(rs->field(QStringLiteral("memo")).isNull());   // a column left out is Null
}

TEST_F(DatabaseTest, OutsideValuesNeverBecomeSql)
{
    // Pasted between quotes, this text would close the string and the value list, then run a
    // second statement. It is bound once as an inserted value and once as a search value, and has
    // to match itself in full.
    const QString hostile = QStringLiteral("x'); DROP TABLE campos; --");
    db->execute(QStringLiteral("INSERT INTO campos (texto) VALUES (?)"), {vb::Value(hostile)});
    auto rs = db->openSnapshot(QStringLiteral("SELECT texto FROM campos WHERE texto = ?"), {vb::Value(hostile)});
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field(0).toString(), hostile);
    EXPECT_TRUE(db->hasTable(QStringLiteral("campos")));
}

// insertRow quotes the names, binds the values and leaves the other columns Null.
TEST_F(DatabaseTest, InsertRowAddsOneRowWithItsColumns)
{
    // The spaces and the accented letters make these names depend on quoting.
    db->executeScript(QStringLiteral("CREATE TABLE \"Umsätze do dia\" (\"código\" VARCHAR(10), valor DOUBLE)"));
    const qint64 id = db->insertRow(QStringLiteral("Umsätze do dia"), {{QStringLiteral("código"), vb::Value("a'b")}});
    EXPECT_GT(id, 0);
    EXPECT_GT(db->insertRow(QStringLiteral("campos"), {}), 0);   // no column: every one Null

    auto rs = db->openSnapshot(QStringLiteral("SELECT \"código\", valor FROM \"Umsätze do dia\""));
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field(0).toString(), "a'b");
    // valor was not among the columns given to insertRow.
    EXPECT_TRUE(rs->field(1).isNull());
    auto vazio = db->openSnapshot(QStringLiteral("SELECT texto FROM campos"));
    ASSERT_EQ(vazio->recordCount(), 1);
    EXPECT_TRUE(vazio->field(0).isNull());
}

TEST_F(DatabaseTest, FailuresCarryTheEngineNumbers)
{
    QFile text(dir.filePath(QStringLiteral("texto.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("isto não é um banco de dados, só um texto qualquer de teste");
    // Closing flushes the text to disk before the table's action opens the file by name.
    text.close();

    // The actions only run in the loop below. They capture by reference, so they use the fixture's
    // open connection and the file written above.
    const struct {
        const char* name;
        std::function<void()> action;
        int number;
    } cases[] = {
        {"missing file", [&] { db::Database::open(dir.filePath("nada.mdb"), db::OpenMode::ReadWrite); }, db::ErrFileNotFound},
        {"creating over a file", [&] { db::Database::open(path, db::OpenMode::Create); }, db::ErrDatabaseExists},
        {"creating in a missing folder", [&] { db::Database::open(dir.filePath("x/y.mdb"), db::OpenMode::Create); }, db::ErrInvalidPath},
        {"not a database", [&] { db::Database::open(text.fileName(), db::OpenMode::ReadOnly); }, db::ErrUnrecognizedFormat},
        {"missing table", [&] { db->openSnapshot(QStringLiteral("SELECT * FROM ausente")); }, db::ErrTableNotFound},
        {"missing field in a query", [&] { db->openSnapshot(QStringLiteral("SELECT nada FROM campos")); }, db::ErrTooFewParameters},
        {"wrong number of values", [&] { db->execute(QStringLiteral("INSERT INTO campos (texto) VALUES (?)"), {}); }, db::ErrInvalidArgument},
        {"commit outside a transaction", [&] { db->commit(); }, db::ErrNoTransaction},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorNumber(c.action), c.number) << c.name;

    // The fixture's connection is still open on the same file: the refusal comes from the mode of
    // this second one.
    auto readOnly = db::Database::open(path, db::OpenMode::ReadOnly);
    EXPECT_EQ(errorNumber([&] { readOnly->execute(QStringLiteral("INSERT INTO campos (texto) VALUES ('a')")); }), db::ErrReadOnly);
}

TEST_F(DatabaseTest, TransactionsCommitOrRollBack)
{
    // Counts through the same connection, so it would also see rows not yet committed.
    auto count = [&] { return db->scalar(QStringLiteral("SELECT count(*) FROM campos")).toLong(); };
    {
        db::Transaction t(*db);
        db->execute(QStringLiteral("INSERT INTO campos (longo) VALUES (1)"));
    }   // not committed: rolled back
    EXPECT_EQ(count(), 0);
    {
        db::Transaction outer(*db);
        db->execute(QStringLiteral("INSERT INTO campos (longo) VALUES (1)"));
        {
            db::Transaction inner(*db);
            db->execute(QStringLiteral("INSERT INTO campos (longo) VALUES (2)"));
        }   // only the inner part is undone
        // Leaving the inner scope takes the depth from 2 to 1; the outer transaction stays open
        // and can still commit its own row.
        EXPECT_EQ(db->transactionDepth(), 1);
        outer.commit();
    }
    // Of the two rows inserted, the one with 1 stays and the one with 2 went with the inner
    // transaction.
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(db->transactionDepth(), 0);

    // What a transaction committed is in the file for any later opener.
    db.reset();
    auto again = db::Database::open(path, db::OpenMode::ReadOnly);
    EXPECT_EQ(again->scalar(QStringLiteral("SELECT longo FROM campos")).toLong(), 1);
}

// A second connection that writes while another holds the write lock waits for it
// instead of failing at once, and writes once the lock is let go.
TEST_F(DatabaseTest, ASecondWriterWaitsThroughAShortLock)
{
    // Opened before the lock is taken, so that only the write below has to wait.
    auto second = db::Database::open(path, db::OpenMode::ReadWrite);
    db->beginTransaction();
    db->execute(QStringLiteral("INSERT INTO campos (longo) VALUES (1)"));

    // The second write blocks its thread, so it runs on another one while this thread stays free
    // to commit. errorNumber turns a failure into a number, which the future carries back.
    auto writer = std::async(std::launch::async, [&] {
        return errorNumber([&] { second->execute(QStringLiteral("INSERT INTO campos (longo) VALUES (2)")); });
    });
    // A timeout is the expected result: after 300 ms the writer must be neither done nor failed.
    // The commit has to come after this check, since it is what releases the writer.
    EXPECT_EQ(writer.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout) << "the writer did not wait";
    db->commit();
    EXPECT_EQ(writer.get(), 0);
    // 1 + 2 = 3 shows that both rows arrived, the second seen from the first connection.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT sum(longo) FROM campos")).toLong(), 3);
}

TEST_F(DatabaseTest, ClosingInvalidatesItsRecordsets)
{
    db->execute(QStringLiteral("INSERT INTO campos (longo) VALUES (1)"));
    auto rs = db->openSnapshot(QStringLiteral("SELECT * FROM campos"));
    db->close();
    EXPECT_FALSE(rs->isOpen());
    EXPECT_EQ(errorNumber([&] { rs->field(QStringLiteral("longo")); }), db::ErrObjectInvalid);
    EXPECT_EQ(errorNumber([&] { db->execute(QStringLiteral("SELECT 1")); }), db::ErrObjectInvalid);
}

} // namespace

// A snapshot that reads one column only up to a prefix: characters of a text, bytes of a
// binary value, Null kept, the other columns whole, names quoted and values bound.
TEST_F(DatabaseTest, ASnapshotReadsOneColumnOnlyUpToItsPrefix)
{
    // The emoji is one character but two UTF-16 units, so the text tells counting characters from
    // counting units.
    const QString texto = QString::fromUtf8("Açaí \xF0\x9F\x98\x80 fim");
    db->execute(QStringLiteral("INSERT INTO campos (longo, texto, memo, bytes) VALUES (?, ?, ?, ?)"),
                {vb::Value(int32_t(1)), vb::Value("a'b"), vb::Value(texto), vb::Value::null()});
    // The cast stores the UTF-8 bytes C3 A9 7A as binary; bound alone, the value would go in as
    // text.
    db->execute(QStringLiteral("INSERT INTO campos (longo, memo, bytes) VALUES (?, ?, CAST(? AS BLOB))"),
                {vb::Value(int32_t(2)), vb::Value::null(), vb::Value("\xC3\xA9z")});
    db->execute(QStringLiteral("INSERT INTO campos (longo, memo) VALUES (?, ?)"), {vb::Value(int32_t(3)), vb::Value("")});
    // A quote inside a quoted SQL name is doubled, so the column is called me"mo; the table name
    // holds an apostrophe.
    db->executeScript(QStringLiteral("CREATE TABLE \"o'utra\" (\"me\"\"mo\" LONGTEXT, n INTEGER)"));
    db->insertRow(QStringLiteral("o'utra"), {{QStringLiteral("me\"mo"), vb::Value("abcdef")}, {"n", vb::Value(int32_t(9))}});

    // In the first case 7 characters are four letters, a space, the emoji and a space: 8 units,
    // hence left(8). The column is asked for as MEMO, so case must not matter. A column the table
    // lacks shortens nothing, and memo comes back whole.
    const struct {
        const char* nome;
        QString tabela, coluna;
        qint64 prefixo;
        QString onde;
        db::Values valores;
        QString lida;        // the column as read, in the first row chosen
        int linhas;
    } casos[] = {
        {"characters of a text, a letter of two units whole", "campos", "MEMO", 7, "longo >= ?", {vb::Value(int32_t(1))},
         texto.left(8), 3},
        {"a prefix longer than the text", "campos", "memo", 1000, "longo = ?", {vb::Value(int32_t(1))}, texto, 1},
        {"an empty text", "campos", "memo", 5, "longo = ?", {vb::Value(int32_t(3))}, "", 1},
        {"no prefix", "campos", "memo", 0, "longo = ?", {vb::Value(int32_t(1))}, "", 1},
        {"names with quotes", "o'utra", "me\"mo", 3, "n = ?", {vb::Value(int32_t(9))}, "abc", 1},
        {"a column the table lacks", "campos", "outra", 1, "longo = ?", {vb::Value(int32_t(1))}, texto, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The field read is the real column, even where the case asks for MEMO or outra.
        const QString coluna = c.tabela == "campos" ? QStringLiteral("memo") : QStringLiteral("me\"mo");
        // Ordering by longo puts row 1 first, which the case that returns three rows relies on.
        auto rs = db->openSnapshotPrefix(c.tabela, c.coluna, c.prefixo, c.onde, c.valores,
                                         c.tabela == "campos" ? QStringLiteral("longo") : QString());
        ASSERT_EQ(rs->recordCount(), c.linhas);
        EXPECT_EQ(rs->field(coluna).toString(), c.lida);
    }
    // Rows 1 and 2 in that order: the first has Null in the binary column, the second has Null in
    // memo.
    auto rs = db->openSnapshotPrefix("campos", "bytes", 1, "longo <= ?", {vb::Value(int32_t(2))}, "longo");
    ASSERT_EQ(rs->recordCount(), 2);
    EXPECT_EQ(rs->field("texto").toString(), "a'b"); // the other columns whole
    EXPECT_EQ(rs->field("memo").toString(), texto);
    EXPECT_TRUE(rs->field("bytes").isNull());
    rs->moveNext();
    EXPECT_TRUE(rs->field("memo").isNull());
    // One byte is C3, half of the letter é: a binary value is cut by bytes, even inside a letter.
    EXPECT_EQ(rs->bytes("bytes"), QByteArray("\xC3")); // bytes of a binary value
    // The table does not exist yet; the script below creates it, and the same name must then work.
    EXPECT_THROW(db->openSnapshotPrefix("nenhuma", "memo", 1, QString(), {}), vb::VbError);
    // The same queries after the schema changed read the tables as they now are.
    db->executeScript(QStringLiteral("ALTER TABLE campos ADD COLUMN novo TEXT; CREATE TABLE nenhuma (memo LONGTEXT)"));
    db->execute(QStringLiteral("UPDATE campos SET novo = 'n' WHERE longo = 1"));
    db->execute(QStringLiteral("INSERT INTO nenhuma (memo) VALUES ('abcdef')"));
    rs = db->openSnapshotPrefix("campos", "memo", 3, "longo = ?", {vb::Value(int32_t(1))}, "longo");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field("novo").toString(), "n");
    EXPECT_EQ(rs->field("memo").toString(), texto.left(3));
    // An empty condition with no values chooses every row.
    rs = db->openSnapshotPrefix("nenhuma", "memo", 2, QString(), {});
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field("memo").toString(), "ab");
}
