#include "support/ErrorNumber.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class EncryptedDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("urna.mdb"));
        auto db = db::Database::open(path, db::OpenMode::Create, key);
        db->execute(QStringLiteral("CREATE TABLE votos_soma (tela VARCHAR(50) COLLATE NOCASE, indice INTEGER, contador INTEGER)"));
        db::Transaction t(*db);
        for (int i = 1; i <= 50; ++i)
            db->execute(QStringLiteral("INSERT INTO votos_soma VALUES (?, ?, ?)"), {vb::Value("T01"), vb::Value(i), vb::Value(i * 10)});
        t.commit();
    }

    QByteArray fileBytes(const QString& name) const
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString path;
    const QString key = QStringLiteral("chave de teste");
};

TEST_F(EncryptedDatabaseTest, TheEngineIsSqlCipherAndTheFileIsNotPlainSqlite)
{
    auto db = db::Database::open(path, db::OpenMode::ReadOnly, key);
    EXPECT_FALSE(db->scalar(QStringLiteral("PRAGMA cipher_version")).toString().isEmpty());
    const QByteArray bytes = fileBytes(path);
    ASSERT_GE(bytes.size(), 1024);
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("votos_soma"));   // not even the table's name is readable
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT sum(contador) FROM votos_soma")).toLong(), 12750);
}

TEST_F(EncryptedDatabaseTest, AWrongKeyOrAForeignFileIsAClearFailure)
{
    QFile text(dir.filePath(QStringLiteral("texto.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("não é banco de dados");
    text.close();
    const QString plainPath = dir.filePath(QStringLiteral("simples.mdb"));
    db::Database::open(plainPath, db::OpenMode::Create)->execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));

    const struct {
        const char* name;
        QString path;
        QString key;
        int number;
    } cases[] = {
        {"wrong key", path, QStringLiteral("outra chave"), db::ErrInvalidPassword},
        {"no key", path, QString(), db::ErrUnrecognizedFormat},
        {"a text file", text.fileName(), key, db::ErrUnrecognizedFormat},
        {"a plain SQLite file", plainPath, key, db::ErrUnrecognizedFormat},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorNumber([&] { db::Database::open(c.path, db::OpenMode::ReadWrite, c.key); }), c.number) << c.name;
}

TEST_F(EncryptedDatabaseTest, TheBackupIsAWholeCopyUnderTheSameKey)
{
    auto db = db::Database::open(path, db::OpenMode::ReadWrite, key);
    const QString copyPath = dir.filePath(QStringLiteral("urna_copia.mdb"));
    QFile::copy(path, copyPath);   // an older copy is replaced
    db->execute(QStringLiteral("UPDATE votos_soma SET contador = contador + 1 WHERE indice = 1"));
    db->backupTo(copyPath, key);

    auto copy = db::Database::open(copyPath, db::OpenMode::ReadOnly, key);
    auto rows = [](db::Database& d) {
        auto rs = d.openSnapshot(QStringLiteral("SELECT * FROM votos_soma ORDER BY indice"));
        QStringList all;
        for (; !rs->eof(); rs->moveNext())
            all << rs->field(0).toString() + QLatin1Char('/') + rs->field(1).toString() + QLatin1Char('/') + rs->field(2).toString();
        return all;
    };
    EXPECT_EQ(rows(*copy), rows(*db));
    EXPECT_EQ(copy->scalar(QStringLiteral("SELECT contador FROM votos_soma WHERE indice = 1")).toLong(), 11);
    EXPECT_EQ(fileBytes(copyPath).size(), fileBytes(path).size());
    EXPECT_EQ(errorNumber([&] { db::Database::open(copyPath, db::OpenMode::ReadOnly, QStringLiteral("x")); }), db::ErrInvalidPassword);
}

} // namespace
