// A snapshot's short texts that repeat the text above them in their column share that
// row's string; what each row reads is the same as when each text was made on its own.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Lido {
    QString codigo;
    vb::Value fonte;
    vb::Value numero;
};

} // namespace

TEST(TextosRepetidos, ARepeatedShortTextSharesTheRowAbovesStringAndReadsTheSame)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto db = db::Database::open(dir.filePath(QStringLiteral("t.mdb")), db::OpenMode::Create);
    db->executeScript(QStringLiteral(
        "CREATE TABLE r (tela VARCHAR(50), fonte VARCHAR(50), numero, longo LONGTEXT, n INTEGER)"));
    const QString longo(200, QLatin1Char('x'));
    // Per row: the code (always the same), a font that changes and comes back, a column
    // without a type holding texts and numbers (a text under a number of the same digits
    // stays a text), a long text repeated (read whole each time).
    const struct {
        vb::Value fonte;
        vb::Value numero;
    } linhas[] = {
        {vb::Value("Arial"), vb::Value("7")},
        {vb::Value("Arial"), vb::Value(7)},
        {vb::Value("Arial"), vb::Value("7")},
        {vb::Value("Verdana"), vb::Value::null()},
        {vb::Value("Arial"), vb::Value("7")},
        {vb::Value("arial"), vb::Value("7")},
    };
    int n = 0;
    for (const auto& l : linhas)
        db->execute(QStringLiteral("INSERT INTO r VALUES ('T1', ?, ?, ?, ?)"),
                    {l.fonte, l.numero, vb::Value(longo), vb::Value(++n)});

    auto rs = db->openSnapshot(QStringLiteral("select * from r order by n"));
    std::vector<QString> telas, longos;
    n = 0;
    for (; !rs->eof(); rs->moveNext(), ++n) {
        const auto& l = linhas[n];
        EXPECT_EQ(rs->field("fonte").toString(), l.fonte.toString()) << n;
        EXPECT_EQ(rs->field("numero").type(), l.numero.type()) << n;
        if (!l.numero.isNull()) {
            EXPECT_EQ(rs->field("numero").toString(), "7") << n;
        }
        telas.push_back(rs->field("tela").toString());
        longos.push_back(rs->field("longo").toString());
        EXPECT_EQ(telas.back(), "T1");
        EXPECT_EQ(longos.back(), longo);
    }
    ASSERT_EQ(n, 6);
    // The screen's code is one string for every row; a long text is made for each.
    for (size_t i = 1; i < telas.size(); ++i) {
        EXPECT_EQ(telas[i].constData(), telas[0].constData()) << i;
        EXPECT_NE(longos[i].constData(), longos[0].constData()) << i;
    }
}
