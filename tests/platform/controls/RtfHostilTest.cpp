// Hostile RTF texts from a lesson: thousands of unreadable pictures of the largest size, a
// table of many megabytes, tens of thousands of list items in thousands of lists, one
// paragraph of millions of characters. Each is
// read within the document's bounds, and a shown box reads, lays out and paints it in a
// bounded time: about two tenths of a second on an idle machine. The test's limit keeps a
// margin for a machine with every core busy and for the sanitizers' build (several times
// slower); the speed itself is bench/rtf_bench's to measure.
#include "platform/controls/TextoRico.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

#include <set>

using controls::TextoRico;

namespace {

QByteArray figurasIlegiveis(int n)
{
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < n; ++i)
        rtf += "{\\pict\\wmetafile8\\picw2000\\pich2000\\picwgoal60000\\pichgoal60000 0102030405}";
    return rtf + "}";
}

QByteArray tabela(qsizetype bytes)
{
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; rtf.size() < bytes; ++i)
        rtf += "\\trowd\\cellx1000\\cellx2000\\cellx3000\\cellx4000 a\\cell b\\cell c\\cell " + QByteArray::number(i)
               + "\\cell\\row\n";
    return rtf + "}";
}

QByteArray listas(int itens, int listas)
{
    QByteArray rtf = "{\\rtf1{\\*\\listtable ";
    for (int i = 1; i <= listas; ++i)
        rtf += "{\\list\\listid" + QByteArray::number(i) + "{\\listlevel\\levelnfc0}}";
    rtf += "}{\\*\\listoverridetable ";
    for (int i = 1; i <= listas; ++i)
        rtf += "{\\listoverride\\listid" + QByteArray::number(i) + "\\ls" + QByteArray::number(i) + "}";
    rtf += "}";
    for (int i = 0; i < itens; ++i)
        rtf += "\\pard\\ls" + QByteArray::number(i % listas + 1) + "\\ilvl" + QByteArray::number(i % 9) + " item\\par ";
    return rtf + "}";
}

QByteArray paragrafoUnico(qsizetype bytes)
{
    return "{\\rtf1 " + QByteArray(bytes, 'x').replace(QByteArray("xxxxxxx"), "palavr ") + "}";
}

} // namespace

TEST(RtfHostil, LargeHostileDocumentsStayWithinTheirBoundsAndAnswerSoon)
{
    const struct {
        const char* nome;
        QByteArray rtf;
    } casos[] = {
        {"2,100 unreadable pictures of the largest size", figurasIlegiveis(2100)},
        {"a table of 8 MB", tabela(8 << 20)},
        {"50,000 list items in 2,000 lists", listas(50000, 2000)},
        {"one paragraph of 4 MB", paragrafoUnico(4 << 20)},
    };
    for (const auto& c : casos) {
        TextoRico caixa;
        caixa.resize(400, 300);
        caixa.show();
        QElapsedTimer relogio;
        relogio.start();
        ASSERT_TRUE(caixa.LoadFromMemory(c.rtf, controls::formatoRtf)) << c.nome;
        // The whole layout at the box's width at once, then a paint: at most what the window
        // waits for the text.
        EXPECT_GT(caixa.document()->size().height(), 0) << c.nome;
        (void)caixa.grab();
        EXPECT_LT(relogio.elapsed(), 5000) << c.nome;

        const QTextDocument& doc = *caixa.document();
        EXPECT_LE(doc.blockCount(), 10001) << c.nome;
        EXPECT_LE(doc.characterCount(), 500000 + doc.blockCount()) << c.nome;
        int celulas = 0;
        for (QTextFrame* quadro : doc.rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(quadro))
                celulas += t->rows() * t->columns();
        EXPECT_LE(celulas, 2000) << c.nome;
        int figuras = 0;
        std::set<QTextList*> feitas;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            if (b.textList())
                feitas.insert(b.textList());
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    figuras += it.fragment().length();
        }
        EXPECT_LE(figuras, 1000) << c.nome;
        EXPECT_LE(feitas.size(), 200u) << c.nome;
    }
}
