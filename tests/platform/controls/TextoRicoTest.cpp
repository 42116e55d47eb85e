#include "platform/controls/TextoRico.h"
#include "platform/controls/LeituraTexto.h"
#include "platform/controls/RtfReader.h"

#include "support/CanoVigiado.h"
#include "support/SharedFixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <gtest/gtest.h>

using controls::TextoRico;

namespace {

QByteArray leArquivo(const QString& nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A document with a bold word and a character outside ASCII.
void preencheExemplo(TextoRico& caixa)
{
    caixa.setPlainText(QStringLiteral("Ação em "));
    QTextCursor c(caixa.document());
    c.movePosition(QTextCursor::End);
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("negrito"), negrito);
}

bool temNegrito(const QTextDocument& doc, const QString& palavra)
{
    const QTextCursor achado = doc.find(palavra);
    return !achado.isNull() && achado.charFormat().fontWeight() == QFont::Bold;
}

} // namespace

TEST(TextoRico, FormatCodeComesFromTheLastThreeCharactersOfTheName)
{
    const struct { const char* nome; int formato; } casos[] = {
        {"a.tx", 3}, {"A.TX", 3}, {"b.rtf", 5}, {"c.TXT", 2}, {"d.htm", 4}, {"d.html", 0},
        {"e.Doc", 9}, {"f.png", 0}, {"", 0}, {"tx", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(controls::formatoPorNome(QString::fromLatin1(c.nome)), c.formato) << c.nome;
}

TEST(TextoRico, IsReadOnlyWithClickableLinks)
{
    TextoRico caixa;
    EXPECT_TRUE(caixa.isReadOnly());
    EXPECT_TRUE(caixa.textInteractionFlags() & Qt::LinksAccessibleByMouse);
    EXPECT_FALSE(caixa.textInteractionFlags() & Qt::TextEditable);
}

// Every writable format read back by the same code keeps the text; the rich ones keep bold.
TEST(TextoRico, EachFormatSavesAndLoadsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct { const char* nome; bool rico; } casos[] = {
        {"t.txt", false}, {"t.tx", true}, {"t.htm", true}, {"t.rtf", true}, {"t.doc", true},
    };
    for (const auto& c : casos) {
        TextoRico origem;
        preencheExemplo(origem);
        const QString nome = dir.filePath(QString::fromLatin1(c.nome));
        const int formato = controls::formatoPorNome(nome);
        ASSERT_TRUE(origem.Save(nome, formato)) << c.nome;
        TextoRico destino;
        ASSERT_TRUE(destino.Load(nome, formato)) << c.nome;
        EXPECT_EQ(destino.toPlainText(), QStringLiteral("Ação em negrito")) << c.nome;
        EXPECT_EQ(temNegrito(*destino.document(), QStringLiteral("negrito")), c.rico) << c.nome;
    }
    // Plain text is code page 1252; the word-processor document is RTF under its name.
    EXPECT_EQ(leArquivo(dir.filePath("t.txt")), QByteArray("A\xE7\xE3o em negrito"));
    EXPECT_TRUE(controls::pareceRtf(leArquivo(dir.filePath("t.doc"))));
    EXPECT_TRUE(controls::pareceRtf(leArquivo(dir.filePath("t.tx"))));
}

// A plain text in UTF-8 (today's files, in any script) reads as written, with or without
// its byte-order mark; the player's own texts in code page 1252 as before. Saved as plain
// text, a text the code page can hold stays in it; any other is kept whole in UTF-8.
TEST(TextoRico, APlainTextReadsInUtf8OrCodePage1252AndIsSavedWhole)
{
    const QString tailandes = QStringLiteral("\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22 e a\u00E7\u00E3o");
    const struct {
        const char* nome;
        QByteArray dados;
        QString texto;
    } casos[] = {
        {"utf-8", tailandes.toUtf8(), tailandes},
        {"utf-8 with its mark", "\xEF\xBB\xBF" + QStringLiteral("a\u00E7\u00E3o").toUtf8(), QStringLiteral("a\u00E7\u00E3o")},
        {"code page 1252", QByteArray("a\xE7\xE3o \x93x\x94"), QStringLiteral("a\u00E7\u00E3o \u201Cx\u201D")},
        {"ascii", QByteArray("plain"), QStringLiteral("plain")},
    };
    QTemporaryDir dir;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (int formato : {controls::formatoTextoSimples, controls::formatoProprio}) {
            TextoRico caixa;
            ASSERT_TRUE(caixa.LoadFromMemory(c.dados, formato));
            EXPECT_EQ(caixa.toPlainText(), c.texto);
        }
        TextoRico caixa;
        ASSERT_TRUE(caixa.LoadFromMemory(c.dados, controls::formatoTextoSimples));
        const QString arquivo = dir.filePath(QStringLiteral("t.txt"));
        ASSERT_TRUE(caixa.Save(arquivo, controls::formatoTextoSimples));
        TextoRico lida;
        ASSERT_TRUE(lida.Load(arquivo, controls::formatoTextoSimples));
        EXPECT_EQ(lida.toPlainText(), c.texto);
    }
    TextoRico portugues;
    ASSERT_TRUE(portugues.LoadFromMemory(QStringLiteral("a\u00E7\u00E3o").toUtf8(), controls::formatoTextoSimples));
    EXPECT_EQ(portugues.SaveToMemory(controls::formatoTextoSimples), QByteArray("a\xE7\xE3o"));
}

TEST(TextoRico, MemoryTransferInFormat3MovesTheWholeDocument)
{
    TextoRico origem;
    preencheExemplo(origem);
    const QByteArray bytes = origem.SaveToMemory(3);
    EXPECT_TRUE(controls::pareceRtf(bytes));
    TextoRico destino;
    ASSERT_TRUE(destino.LoadFromMemory(bytes, 3));
    EXPECT_EQ(destino.toPlainText(), origem.toPlainText());
    EXPECT_TRUE(temNegrito(*destino.document(), QStringLiteral("negrito")));
}

// Format 3 takes RTF, HTML, and anything else as its plain text (UTF-8 or cp1252), never failing;
// a NUL byte shows nothing.
TEST(TextoRico, Format3ReadsRtfHtmlOrPlainText)
{
    const struct { QByteArray dados; QString texto; bool negrito; } casos[] = {
        {"{\\rtf1 um {\\b dois}}", "um dois", true},
        {"  <html><body>um <b>dois</b></body></html>", "um dois", true},
        {"um <b>dois</b> sem html", "um <b>dois</b> sem html", false},
        {"caf\xE9", QStringLiteral("café"), false},
        {QByteArray("\x00\x01\xFFz\x00", 5), QString(QChar(1)) + QChar(0xFF) + 'z', false},
    };
    for (const auto& c : casos) {
        TextoRico caixa;
        ASSERT_TRUE(caixa.LoadFromMemory(c.dados, 3)) << c.dados.toStdString();
        EXPECT_EQ(caixa.toPlainText(), c.texto) << c.dados.toStdString();
        EXPECT_EQ(temNegrito(*caixa.document(), QStringLiteral("dois")), c.negrito) << c.dados.toStdString();
    }
}

// A load that fails leaves the box as it was: non-RTF bytes as RTF, a binary Word file
// as a document, an unknown code, a missing file.
TEST(TextoRico, FailedLoadKeepsTheDocument)
{
    QTemporaryDir dir;
    const QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest", 13);
    const struct { QByteArray dados; int formato; } casos[] = {
        {"texto simples", 5}, {ole, 9}, {"texto simples", 9}, {"{\\rtf1 x}", 7},
    };
    for (const auto& c : casos) {
        TextoRico caixa;
        caixa.setPlainText(QStringLiteral("antes"));
        EXPECT_FALSE(caixa.LoadFromMemory(c.dados, c.formato)) << c.formato;
        EXPECT_EQ(caixa.toPlainText(), QStringLiteral("antes"));
    }
    TextoRico caixa;
    caixa.setPlainText(QStringLiteral("antes"));
    EXPECT_FALSE(caixa.Load(dir.filePath("falta.rtf"), 5));
    EXPECT_FALSE(caixa.Save(dir.filePath("x.bin"), 7));
    EXPECT_EQ(caixa.toPlainText(), QStringLiteral("antes"));
}

// The reader every named text goes through refuses what is no text it can read, and says
// why to the user in Portuguese, naming the file; a text within the bound is read whole.
TEST(TextoRico, TheTextReaderSaysWhyItRefusesAFile)
{
    QTemporaryDir dir;
    CanoVigiado cano(dir.filePath("cano.txt"));
    ASSERT_TRUE(cano.feito());
    const QString grande = dir.filePath("grande.txt");
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(controls::kBytesTextoMaximos + 1));
    }
    const QString pequeno = dir.filePath("pequeno.txt");
    {
        QFile f(pequeno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("um texto");
    }
    const struct {
        QString nome;
        QString motivo;
    } casos[] = {
        {dir.filePath("cano.txt"), dir.filePath("cano.txt") + " não é um arquivo comum: é um canal de comunicação (FIFO)."},
        {dir.filePath("falta.txt"), "O arquivo " + dir.filePath("falta.txt") + " não existe."},
        {dir.path(), dir.path() + " não é um arquivo comum: é uma pasta."},
        {grande, "O arquivo " + grande + " tem mais de 4 MB, mais do que um texto pode ter."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        QByteArray dados("antes");
        QString erro;
        EXPECT_FALSE(controls::leArquivoTexto(c.nome, dados, &erro));
        EXPECT_EQ(erro, c.motivo);
        EXPECT_EQ(dados, "antes");
    }
    QByteArray dados;
    QString erro;
    EXPECT_TRUE(controls::leArquivoTexto(pequeno, dados, &erro));
    EXPECT_EQ(dados, "um texto");
    EXPECT_TRUE(erro.isEmpty());
    cano.release();
    EXPECT_FALSE(cano.blocked());
}

// An HTML text whose tables nest deeper than the layout can take is refused at once, as
// HTML and as format 3, and the box keeps its document; tables named in a comment or
// nested a few deep are read.
TEST(TextoRico, HtmlWithTablesNestedTooDeepIsRefused)
{
    const auto aninhadas = [](int n, const QString& dentro) {
        return QStringLiteral("<html><body>") + QStringLiteral("<table><tr><td>").repeated(n) + dentro
               + QStringLiteral("</td></tr></table>").repeated(n) + QStringLiteral("</body></html>");
    };
    const struct {
        const char* nome;
        QString html;
        bool lido;
    } casos[] = {
        {"three levels", aninhadas(3, QStringLiteral("fundo")), true},
        {"eight levels", aninhadas(8, QStringLiteral("fundo")), true},
        {"nine levels", aninhadas(9, QStringLiteral("fundo")), false},
        {"3,000 levels", aninhadas(3000, QStringLiteral("fundo")), false},
        {"tables in a comment", aninhadas(2, QStringLiteral("<!--") + QStringLiteral("<TABLE>").repeated(50) + "-->fundo"), true},
        {"unclosed tables", QStringLiteral("<html><body>") + QStringLiteral("<Table border=1><tr><td>x").repeated(20), false},
    };
    for (const auto& c : casos) {
        for (int formato : {controls::formatoHtml, controls::formatoProprio}) {
            TextoRico caixa;
            caixa.setPlainText(QStringLiteral("antes"));
            QElapsedTimer relogio;
            relogio.start();
            EXPECT_EQ(caixa.LoadFromMemory(c.html.toUtf8(), formato), c.lido) << c.nome << ", format " << formato;
            caixa.document()->setTextWidth(400);
            (void)caixa.document()->size();
            EXPECT_LT(relogio.elapsed(), 5000) << c.nome;
            EXPECT_EQ(caixa.toPlainText().contains(QStringLiteral("fundo")), c.lido) << c.nome << ", format " << formato;
            EXPECT_EQ(caixa.toPlainText() == QStringLiteral("antes"), !c.lido) << c.nome << ", format " << formato;
        }
    }
}

// The word processor's own documents: the RTF loads as RTF and as format 3 alike; its
// binary .doc twin is refused as a document and as RTF.
TEST(TextoRico, WordProcessorDocumentsLoadAndTheirDocTwinsAreRefused)
{
    for (const char* base : {"formatacao", "tabela", "figura", "ligacoes"}) {
        const QString rtf = QStringLiteral("rtf/%1.rtf").arg(QLatin1String(base));
        const QString doc = QStringLiteral("rtf/%1.doc").arg(QLatin1String(base));
        REQUIRE_SHARED_FIXTURE(rtf);
        REQUIRE_SHARED_FIXTURE(doc);
        TextoRico comoRtf, comoProprio;
        ASSERT_TRUE(comoRtf.Load(sharedfixtures::path(rtf), 5)) << base;
        ASSERT_TRUE(comoProprio.Load(sharedfixtures::path(rtf), 3)) << base;
        EXPECT_FALSE(comoRtf.toPlainText().trimmed().isEmpty()) << base;
        EXPECT_EQ(comoProprio.toPlainText(), comoRtf.toPlainText()) << base;
        for (const int formato : {9, 5}) {
            TextoRico caixa;
            caixa.setPlainText(QStringLiteral("antes"));
            EXPECT_FALSE(caixa.Load(sharedfixtures::path(doc), formato)) << base << " " << formato;
            EXPECT_EQ(caixa.toPlainText(), QStringLiteral("antes"));
        }
    }
}

TEST(TextoRico, HtmlFollowsItsDeclaredCharsetOrCp1252)
{
    TextoRico utf8, semDeclaracao;
    ASSERT_TRUE(utf8.LoadFromMemory("<html><head><meta charset=\"utf-8\"></head><body>a\xC3\xA7\xC3\xA3o</body></html>", 4));
    EXPECT_EQ(utf8.toPlainText(), QStringLiteral("ação"));
    ASSERT_TRUE(semDeclaracao.LoadFromMemory("<html><body>a\xE7\xE3o</body></html>", 4));
    EXPECT_EQ(semDeclaracao.toPlainText(), QStringLiteral("ação"));
}

TEST(TextoRico, TypedTextTakesOneFontSizeAndColour)
{
    TextoRico caixa;
    preencheExemplo(caixa);
    caixa.formataTudo(QStringLiteral("Arial"), 14, 0x0000FF); // &HFF = red
    for (const QString& palavra : {QStringLiteral("Ação"), QStringLiteral("negrito")}) {
        const QTextCharFormat f = caixa.document()->find(palavra).charFormat();
        EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
        EXPECT_EQ(f.fontPointSize(), 14);
        EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0));
    }
}

// A left click on a link reports its kind and target; a click beside it or with the right
// button reports nothing.
TEST(TextoRico, ClickOnALinkReportsItsKindAndTarget)
{
    TextoRico caixa;
    caixa.resize(400, 200);
    ASSERT_TRUE(caixa.LoadFromMemory("<html><body><p><a href=\"pasta\\t.01.LTTROVO\">tela</a></p>"
                                     "<p><a href=\"#parte2\">marca</a></p><p>sem nada</p></body></html>",
                                     4));
    caixa.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&caixa));
    QList<std::pair<int, QString>> cliques;
    QObject::connect(&caixa, &TextoRico::ligacaoClicada,
                     [&](int tipo, const QString& alvo) { cliques.append({tipo, alvo}); });
    const auto ponto = [&](const QString& palavra) {
        QTextCursor c = caixa.document()->find(palavra);
        c.setPosition(c.selectionStart() + 1);
        return caixa.cursorRect(c).center();
    };
    QTest::mouseClick(caixa.viewport(), Qt::LeftButton, {}, ponto(QStringLiteral("tela")));
    QTest::mouseClick(caixa.viewport(), Qt::LeftButton, {}, ponto(QStringLiteral("marca")));
    QTest::mouseClick(caixa.viewport(), Qt::RightButton, {}, ponto(QStringLiteral("tela")));
    QTest::mouseClick(caixa.viewport(), Qt::LeftButton, {}, ponto(QStringLiteral("nada")));
    const QList<std::pair<int, QString>> esperado = {{1, QStringLiteral("pasta\\t.01.LTTROVO")},
                                                     {2, QStringLiteral("parte2")}};
    EXPECT_EQ(cliques, esperado);
}

// The box's other events: a double click, each button going down (numbered as the form
// runtime numbers them), the mouse moving over it without a button and the focus coming
// in; the right button opens no menu of the box's own.
TEST(TextoRico, ReportsDoubleClicksButtonsMovesAndFocus)
{
    QWidget janela;
    janela.resize(400, 200);
    TextoRico caixa(&janela);
    caixa.setGeometry(0, 0, 300, 150);
    caixa.setPlainText(QStringLiteral("um texto qualquer"));
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    QStringList eventos;
    QObject::connect(&caixa, &TextoRico::cliqueDuplo, [&] { eventos << "duplo"; });
    QObject::connect(&caixa, &TextoRico::botaoPressionado, [&](int b) { eventos << QString("botao %1").arg(b); });
    QObject::connect(&caixa, &TextoRico::mouseMovido, [&] { eventos << "move"; });
    QObject::connect(&caixa, &TextoRico::focoRecebido, [&] { eventos << "foco"; });

    QTest::mouseMove(caixa.viewport(), QPoint(20, 10));
    EXPECT_EQ(eventos, QStringList{"move"});
    eventos.clear();
    QTest::mousePress(caixa.viewport(), Qt::RightButton, {}, QPoint(20, 10));
    QTest::mouseRelease(caixa.viewport(), Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_EQ(eventos.filter("botao"), QStringList{"botao 2"});
    EXPECT_EQ(caixa.contextMenuPolicy(), Qt::PreventContextMenu);
    eventos.clear();
    QTest::mouseDClick(caixa.viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(eventos.contains("duplo"));
    EXPECT_FALSE(eventos.contains("botao 2"));
    eventos.clear();
    caixa.clearFocus();
    caixa.setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(eventos, QStringList{"foco"});
}

// The page margins and the background colour of the box, kept for documents loaded later.
TEST(TextoRico, PageMarginsAndBackgroundColourStayOverLoads)
{
    TextoRico caixa;
    const QTextFrameFormat antes = caixa.document()->rootFrame()->frameFormat();
    caixa.setPageMarginL(12);
    caixa.setPageMarginT(7);
    caixa.setPageMarginB(9);
    caixa.setPageMarginR(20);
    caixa.setBackColorVb(0x00FFFF);
    ASSERT_TRUE(caixa.LoadFromMemory("{\\rtf1 outro documento}", controls::formatoProprio));
    const QTextFrameFormat f = caixa.document()->rootFrame()->frameFormat();
    EXPECT_EQ(f.leftMargin(), 12);
    EXPECT_EQ(f.topMargin(), 7);
    EXPECT_EQ(f.bottomMargin(), 9);
    EXPECT_EQ(caixa.pageMarginL(), 12);
    EXPECT_EQ(caixa.pageMarginT(), 7);
    EXPECT_EQ(caixa.pageMarginB(), 9);
    EXPECT_EQ(caixa.pageMarginR(), 20);
    EXPECT_EQ(caixa.backColorVb(), 0x00FFFF);
    // The background colour is kept while the box is transparent.
    caixa.setBackStyle(0);
    EXPECT_EQ(caixa.backColorVb(), 0x00FFFF);
    // A box whose margins were never set keeps its document's own.
    TextoRico outra;
    ASSERT_TRUE(outra.LoadFromMemory("{\\rtf1 texto}", controls::formatoProprio));
    EXPECT_EQ(outra.document()->rootFrame()->frameFormat().leftMargin(), antes.leftMargin());
}
