/*
 * Checks the RTF reader and writer on saved word processor files, on RTF spelled out in the tests
 * and on documents built with a cursor. A reading test passes bytes to leRtf, which fills a
 * QTextDocument and, where asked, an RtfPagina, and then looks up fragments, blocks, tables or
 * picture resources in the result. The writing tests turn a document into bytes with escreveRtf,
 * read those into a fresh document and compare the two through resume(), which spells both out as
 * lines of text. Other tests feed damaged, random, oversized or extreme input and check time,
 * memory and limits; their random changes come from fixed seeds, so a failure can be run again.
 * The expected words, sizes and colours of the fixtures are literals here, so a fixture and its
 * test must change together.
 */
#include "platform/controls/RtfReader.h"
#include "platform/controls/RtfWriter.h"

#include "platform/controls/LimitesTexto.h"
#include "support/GeradorFiguras.h"
#include "support/MensagensGravadas.h"
#include "support/RtfGrande.h"
#include "support/SharedFixtures.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/resource.h>

using namespace controls;

namespace {

// Gives the whole file, or an empty array when it cannot be opened. A test that needs the file
// asks for it with REQUIRE_SHARED_FIXTURE first; the damaged-input test relies on the empty result
// to go on without that source.
QByteArray leFixture(const QString& nome)
{
    QFile f(sharedfixtures::path(QStringLiteral("rtf/") + nome));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The fragment that holds `texto`, with its format; an invalid fragment when none does.
QTextFragment fragmento(const QTextDocument& doc, const QString& texto)
{
    // The first match in document order wins, and the text must lie inside a single fragment:
    // words that a format change cuts in two are not found here, though bloco() would find them.
    // The search tells capitals from small letters.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(texto))
                return it.fragment();
    // Blocks inside tables are also reached through begin()/next().
    return {};
}

// Gives the first block whose whole text holds the words, whatever their formats, or an invalid
// block when none does. Blocks inside table cells are searched too, so a match does not tell
// whether the text lies in a table.
QTextBlock bloco(const QTextDocument& doc, const QString& texto)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text().contains(texto))
            return b;
    return {};
}

// A format without a family of its own takes the document's default font, so a family left unset
// and the same family written out compare as equal. Of several families only the first counts.
QString familia(const QTextDocument& doc, const QTextCharFormat& f)
{
    const QStringList l = f.fontFamilies().toStringList();
    return l.isEmpty() ? doc.defaultFont().family() : l.first();
}

} // namespace

TEST(RtfReader, ReadsTheFormattedDocumentOfAWordProcessor)
{
    REQUIRE_SHARED_FIXTURE("rtf/formatacao.rtf");
    QTextDocument doc;
    RtfPagina pagina;
    ASSERT_TRUE(leRtf(leFixture("formatacao.rtf"), doc, &pagina));
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("acentuação: ação, você, não, Çã, é, ü.")));
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("À direita")));
    // Page sizes are in twips, twenty to a point: 11906 by 16838 is an A4 sheet, and 1134 is 56.7
    // points.
    EXPECT_EQ(pagina, (RtfPagina{11906, 16838, 1134, 567, 567, 567}));

    const QTextFragment normal = fragmento(doc, QStringLiteral("Texto normal"));
    ASSERT_TRUE(normal.isValid());
    EXPECT_EQ(familia(doc, normal.charFormat()), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(normal.charFormat().fontPointSize(), 12);

    const QTextCharFormat negrito = fragmento(doc, QStringLiteral("Negrito 20")).charFormat();
    EXPECT_EQ(negrito.fontWeight(), QFont::Bold);
    EXPECT_EQ(negrito.fontPointSize(), 20);
    EXPECT_EQ(familia(doc, negrito), QStringLiteral("Liberation Serif"));
    // The words "negrito itálico" also hold "itálico", so this finds the plain italic run only
    // because that one comes first in the fixture. The bold one is looked up below by its longer
    // text.
    EXPECT_TRUE(fragmento(doc, QStringLiteral("itálico")).charFormat().fontItalic());
    EXPECT_FALSE(fragmento(doc, QStringLiteral("itálico")).charFormat().fontWeight() == QFont::Bold);
    EXPECT_EQ(fragmento(doc, QStringLiteral("sublinhado")).charFormat().underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_TRUE(fragmento(doc, QStringLiteral("riscado")).charFormat().fontStrikeOut());
    const QTextCharFormat ambos = fragmento(doc, QStringLiteral("negrito itálico")).charFormat();
    EXPECT_TRUE(ambos.fontItalic() && ambos.fontWeight() == QFont::Bold);

    const QTextBlock oito = bloco(doc, QStringLiteral("Oito pontos"));
    ASSERT_TRUE(oito.isValid());
    // Each change of format starts a new fragment, so a line with one lowered and one raised "2"
    // falls into five parts: text, "2", text, "2", text. That is why the two digits are at 1 and
    // 3.
    std::vector<std::pair<QString, QTextCharFormat::VerticalAlignment>> partes;
    for (auto it = oito.begin(); !it.atEnd(); ++it)
        partes.emplace_back(it.fragment().text(), it.fragment().charFormat().verticalAlignment());
    ASSERT_EQ(partes.size(), 5u);
    EXPECT_EQ(partes[1], std::make_pair(QStringLiteral("2"), QTextCharFormat::AlignSubScript));
    EXPECT_EQ(partes[3], std::make_pair(QStringLiteral("2"), QTextCharFormat::AlignSuperScript));
    EXPECT_EQ(oito.begin().fragment().charFormat().fontPointSize(), 8);

    EXPECT_EQ(fragmento(doc, QStringLiteral("vermelho")).charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(fragmento(doc, QStringLiteral("azul")).charFormat().foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(fragmento(doc, QStringLiteral("marca-texto")).charFormat().background().color(), QColor(255, 255, 0));
    // A highlight must leave the text colour unset, not set it to black: resumoCaractere tells the
    // two apart, and an unset colour follows the surroundings the text is shown in.
    EXPECT_FALSE(fragmento(doc, QStringLiteral("marca-texto")).charFormat().hasProperty(QTextFormat::ForegroundBrush));

    EXPECT_EQ(bloco(doc, QStringLiteral("Centralizado")).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(bloco(doc, QStringLiteral("direita")).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(bloco(doc, QStringLiteral("Justificado")).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    EXPECT_EQ(bloco(doc, QStringLiteral("Texto normal")).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    const QTextBlockFormat recuo = bloco(doc, QStringLiteral("Recuo")).blockFormat();
    // The file's twips become points by dividing by 20: 1134 gives a left margin of 56.7 and 567 a
    // first-line indent of 28.35.
    EXPECT_DOUBLE_EQ(recuo.leftMargin(), 1134 / 20.0);
    EXPECT_DOUBLE_EQ(recuo.textIndent(), 567 / 20.0);
    EXPECT_DOUBLE_EQ(recuo.bottomMargin(), 140 / 20.0);
    const QTextBlockFormat duplo = bloco(doc, QStringLiteral("Espaço duplo")).blockFormat();
    // A proportional height is a percentage of a single line, so double spacing is 200 and the 115
    // below is 1.15 lines.
    EXPECT_EQ(duplo.lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_DOUBLE_EQ(duplo.lineHeight(), 200);
    EXPECT_DOUBLE_EQ(recuo.lineHeight(), 115);
    // The document ends with its last paragraph.
    EXPECT_TRUE(doc.lastBlock().text().startsWith(QStringLiteral("Espaço duplo")));
}

TEST(RtfReader, ReadsTheTableWithItsBordersAndBoldCell)
{
    REQUIRE_SHARED_FIXTURE("rtf/tabela.rtf");
    QTextDocument doc;
    ASSERT_TRUE(leRtf(leFixture("tabela.rtf"), doc));
    QTextTable* tabela = nullptr;
    // In Qt a table is a kind of frame, so the first child frame that casts to a table is taken
    // and other frames are passed over. The pointer ends as null when there is none, which the
    // assertion after the loop catches before it is used.
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if ((tabela = qobject_cast<QTextTable*>(f)))
            break;
    ASSERT_NE(tabela, nullptr);
    ASSERT_EQ(tabela->rows(), 3);
    ASSERT_EQ(tabela->columns(), 3);
    // The cells run row by row, so row r and column c is at r * 3 + c: row 1, column 2 is entry 5,
    // "Aprovada".
    const QStringList esperado{"Aluno", "Nota", "Situação", "Ana", "9,5", "Aprovada", "João", "4,0", "Recuperação"};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const QTextTableCell cell = tabela->cellAt(r, c);
            QTextCursor cur = cell.firstCursorPosition();
            cur.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            EXPECT_EQ(cur.selectedText(), esperado[r * 3 + c]) << r << "," << c;
        }
    EXPECT_GT(tabela->format().border(), 0);
    EXPECT_EQ(tabela->format().columnWidthConstraints().size(), 3);
    EXPECT_EQ(fragmento(doc, QStringLiteral("Recuperação")).charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(fragmento(doc, QStringLiteral("Aprovada")).charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(bloco(doc, QStringLiteral("Aluno")).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The text after the table lies outside it.
    const QTextBlock depois = bloco(doc, QStringLiteral("Depois da tabela."));
    ASSERT_TRUE(depois.isValid());
    // bloco() would find these words inside a cell as well, so the missing table at the cursor is
    // what proves that the row's end closed the table.
    EXPECT_EQ(QTextCursor(depois).currentTable(), nullptr);
}

TEST(RtfReader, ReadsThePngPictureAtItsSizeAndSkipsTheMetafileCopy)
{
    REQUIRE_SHARED_FIXTURE("rtf/figura.rtf");
    QTextDocument doc;
    ASSERT_TRUE(leRtf(leFixture("figura.rtf"), doc));
    std::vector<QTextImageFormat> figuras;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                figuras.push_back(it.fragment().charFormat().toImageFormat());
    // A metafile that stands alone keeps its place as a grey box, as
    // ReadsPictureKindsAndKeepsThePlaceOfAMetafile shows. Here it only repeats the PNG, so a
    // second image in the list would mean that the copy was shown too.
    ASSERT_EQ(figuras.size(), 1u);
    EXPECT_DOUBLE_EQ(figuras[0].width(), 40);
    EXPECT_DOUBLE_EQ(figuras[0].height(), 20);
    // An image format holds only a name and the size to show. The pixels are a resource of the
    // document under that name, so they are checked apart from the format.
    const QImage imagem = doc.resource(QTextDocument::ImageResource, QUrl(figuras[0].name())).value<QImage>();
    ASSERT_EQ(imagem.size(), QSize(40, 20));
    const QImage original(sharedfixtures::path(QStringLiteral("rtf/quadrado.png")));
    // Two QImages with different pixel formats do not compare as equal even when they look the
    // same, so both are brought to one format first.
    EXPECT_EQ(imagem.convertToFormat(QImage::Format_RGB32), original.convertToFormat(QImage::Format_RGB32));
}

TEST(RtfReader, ReadsHyperlinkFieldsAndBookmarks)
{
    REQUIRE_SHARED_FIXTURE("rtf/ligacoes.rtf");
    QTextDocument doc;
    ASSERT_TRUE(leRtf(leFixture("ligacoes.rtf"), doc));
    const std::vector<std::pair<QString, QString>> casos{
        {"próxima tela", "T02.LTTROVO"},
        {"sítio", "http://example.org/"},
        {"um e-mail", "mailto:professor@example.org"},
        {"outra página", "outra.htm@parte2"},
        {"o fim", "#fim"},
    };
    for (const auto& [texto, href] : casos) {
        const QTextFragment f = fragmento(doc, texto);
        ASSERT_TRUE(f.isValid()) << texto.toStdString();
        // The lookup only asks that the fragment contain the words; equality also shows that the
        // link starts and ends exactly with them. The checks after the loop look at the
        // neighbouring text from the other side.
        EXPECT_EQ(f.text(), texto);
        EXPECT_TRUE(f.charFormat().isAnchor()) << texto.toStdString();
        EXPECT_EQ(f.charFormat().anchorHref(), href);
        EXPECT_EQ(f.charFormat().foreground().color(), QColor(0, 0, 128));
    }
    EXPECT_FALSE(fragmento(doc, QStringLiteral("Veja a")).charFormat().isAnchor());
    EXPECT_FALSE(fragmento(doc, QStringLiteral(", o ")).charFormat().isAnchor());
    // The bookmark marks the place where the last paragraph begins.
    const QTextBlock fim = bloco(doc, QStringLiteral("Fim do texto."));
    ASSERT_TRUE(fim.isValid());
    // A bookmark becomes an anchor name on the text that follows it, which gives the "#fim" link
    // above its target. It has no address, since with one the paragraph itself would act as a
    // link.
    EXPECT_EQ(fim.begin().fragment().charFormat().anchorNames(), QStringList{QStringLiteral("fim")});
    EXPECT_TRUE(fim.begin().fragment().charFormat().anchorHref().isEmpty());
}

TEST(RtfReader, RefusesWhatIsNotRtf)
{
    QTextDocument doc;
    // The document starts with text of its own and serves all the inputs in turn, so each pass
    // shows that a refusal returns false and leaves what was there untouched.
    doc.setPlainText(QStringLiteral("antes"));
    for (const QByteArray& dados : {QByteArray(), QByteArray("texto simples"), QByteArray("<html><body>x</body></html>"),
                                    QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), QByteArray("{\\rt")}) {
        EXPECT_FALSE(leRtf(dados, doc));
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("antes"));
    }
    // Blanks and line breaks before the first brace are allowed.
    EXPECT_TRUE(pareceRtf("  \r\n{\\rtf1 x}"));
}

TEST(RtfReader, DecodesEscapesAndSkipsUnknownDestinations)
{
    struct Caso {
        const char* rtf;
        // In UTF-8, with a line feed for the end of a paragraph. A literal is split after an
        // escape such as \xA0 where a hex digit follows, because the c there would otherwise be
        // taken as part of the escape.
        const char* texto;
    };
    const Caso casos[] = {
        {"{\\rtf1 a\\'e7\\'80b}", "aç€b"},
        {"{\\rtf1 \\u8364?x}", "€x"},
        {"{\\rtf1\\uc2 \\u8364\\'80\\'80x}", "€x"},
        {"{\\rtf1\\uc0 \\u8364 x}", "€x"},
        {"{\\rtf1 \\u-3913?}", "\xEF\x82\xB7"},
        {"{\\rtf1 a{\\*\\desconhecido {nada} aqui}b}", "ab"},
        {"{\\rtf1 a{\\*\\bkmkstart m}{\\*\\bkmkend m}b}", "ab"},
        {"{\\rtf1 a{\\info{\\title t}}b\\{\\}\\\\}", "ab{}\\"},
        {"{\\rtf1 a\\tab b\\~c\\emdash d\\line e}", "a\tb\xC2\xA0" "c\xE2\x80\x94" "d\xE2\x80\xA8" "e"},
        {"{\\rtf1 um\\par dois\\par}", "um\ndois"},
        {"{\\rtf1 {\\pntext 1.\\tab}item}", "item"},
    };
    for (const Caso& c : casos) {
        QTextDocument doc;
        ASSERT_TRUE(leRtf(QByteArray(c.rtf), doc)) << c.rtf;
        // toPlainText() would turn the no-break space into a plain one and the line separator into
        // a line feed, hiding the difference these cases check. The raw text keeps both, and ends
        // paragraphs with U+2029, so the expected line feeds are changed to that.
        EXPECT_EQ(doc.toRawText(), QString::fromUtf8(c.texto).replace(QLatin1Char('\n'), QChar::ParagraphSeparator)) << c.rtf;
    }
}

namespace {

// What the reader and writer keep of a document: the text of each block with its
// paragraph format, each fragment with its character format, tables by cell.
struct Resumo {
    QStringList linhas;
};

// Spells out a character format so that two documents can be compared as text. A picture gives its
// shown size, its size in pixels and its first pixel, but not its resource name, which may differ
// between a document and its copy; a null image gives 0 instead of a pixel read outside it. For
// text, weight counts only as bold or not, and a colour that is not set gives "-", which keeps it
// apart from black.
QString resumoCaractere(const QTextDocument& doc, const QTextCharFormat& f)
{
    if (f.isImageFormat()) {
        const QTextImageFormat i = f.toImageFormat();
        const QImage img = doc.resource(QTextDocument::ImageResource, QUrl(i.name())).value<QImage>();
        return QStringLiteral("img %1x%2 %3x%4 %5").arg(i.width()).arg(i.height()).arg(img.width()).arg(img.height())
            .arg(img.isNull() ? 0 : img.pixel(0, 0));
    }
    // fontPointSize() gives 0 when no size is set, so the default font's size stands in and an
    // unset size equals the same size written out.
    const double tamanho = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : doc.defaultFont().pointSizeF();
    return QStringList{familia(doc, f), QString::number(tamanho), QString::number(f.fontWeight() >= QFont::Bold),
                       QString::number(f.fontItalic()), QString::number(f.fontStrikeOut()),
                       QString::number(f.underlineStyle()),
                       f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QStringLiteral("-"),
                       f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color().name() : QStringLiteral("-"),
                       QString::number(f.verticalAlignment()), f.anchorHref(), f.anchorNames().join(QLatin1Char(','))}
        .join(QLatin1Char('|'));
}

// Spells out a paragraph's format, with its place in a list or table when it has one. Two
// paragraphs with the same words but in different cells therefore give different lines.
QString resumoBloco(const QTextBlock& b)
{
    const QTextBlockFormat f = b.blockFormat();
    QString s = QStringLiteral("P %1 %2 %3 %4 %5 %6 %7:%8")
                    .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
                    .arg(f.leftMargin()).arg(f.rightMargin()).arg(f.textIndent())
                    .arg(f.topMargin()).arg(f.bottomMargin())
                    .arg(f.lineHeightType()).arg(f.lineHeight());
    // The item number, counted from 0, shows whether items share a list: two items of one list
    // give #0 and #1, while a list broken into two would give #0 twice.
    if (QTextList* l = b.textList())
        s += QStringLiteral(" list %1/%2 #%3").arg(l->format().style()).arg(l->format().indent()).arg(l->itemNumber(b));
    if (QTextTable* t = QTextCursor(b).currentTable()) {
        const QTextTableCell c = t->cellAt(b.position());
        s += QStringLiteral(" cell %1,%2 of %3x%4").arg(c.row()).arg(c.column()).arg(t->rows()).arg(t->columns());
    }
    return s;
}

// Gives one line for each block, followed by an indented line for each of its fragments. Walking
// the blocks also enters the table cells, so a lost cell, a moved paragraph or a run wrongly cut
// in two shows as a different or extra line.
QStringList resume(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        out << resumoBloco(b);
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out << QStringLiteral("  [") + it.fragment().text() + QStringLiteral("] ") + resumoCaractere(doc, it.fragment().charFormat());
    }
    return out;
}

} // namespace

TEST(RtfWriter, WhatItWritesReadsBackAsTheSameDocument)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat centro;
    centro.setAlignment(Qt::AlignHCenter);
    centro.setTopMargin(6);
    centro.setBottomMargin(3.5);
    centro.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    // A new document already has one empty block, so that one takes the format; inserting a block
    // here would leave an empty paragraph above the title.
    c.setBlockFormat(centro);
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QStringLiteral("DejaVu Sans Mono")});
    f.setFontPointSize(18);
    f.setFontWeight(QFont::Bold);
    f.setForeground(QColor(10, 120, 200));
    // Braces and backslashes are RTF's own syntax and come back only if they are escaped. The euro
    // sign, the accents and the Greek letters of the next run lie outside ASCII.
    c.insertText(QStringLiteral("Título {com} \\chaves\\ e €uro, ação"), f);
    QTextCharFormat g;
    g.setFontPointSize(12);
    g.setFontItalic(true);
    g.setFontStrikeOut(true);
    g.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    g.setBackground(QColor(255, 255, 0));
    c.insertText(QStringLiteral(" grego αβγ\tfim"), g);

    QTextBlockFormat recuo;
    recuo.setAlignment(Qt::AlignJustify);
    // RTF stores lengths as whole twips, and the lengths here are whole ones: 56.7 is 1134 and
    // -14.15 is -283. A value between two twips would come back rounded and fail the comparison.
    // The negative indent lets the first line hang out to the left of the others.
    recuo.setLeftMargin(56.7);
    recuo.setRightMargin(10);
    recuo.setTextIndent(-14.15);
    recuo.setLineHeight(14, QTextBlockFormat::FixedHeight);
    c.insertBlock(recuo);
    QTextCharFormat sobe;
    sobe.setFontPointSize(10);
    sobe.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    QTextCharFormat desce = sobe;
    desce.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    QTextCharFormat marca;
    marca.setFontPointSize(10);
    marca.setAnchor(true);
    marca.setAnchorNames(QStringList{QStringLiteral("inicio")});
    c.insertText(QStringLiteral("x"), marca);
    c.insertText(QStringLiteral("2"), sobe);
    // This run has the same anchor name as the "x", with the raised "2" between them, so one
    // bookmark name lies on two separate runs and both must come back with it.
    c.insertText(QStringLiteral(" H"), QTextCharFormat(marca).toCharFormat());
    c.insertText(QStringLiteral("2"), desce);
    QTextCharFormat ligacao;
    ligacao.setFontPointSize(10);
    ligacao.setAnchor(true);
    ligacao.setAnchorHref(QStringLiteral("T02.LTTROVO"));
    ligacao.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    c.insertText(QStringLiteral("próxima"), ligacao);
    QTextCharFormat pontilhado;
    pontilhado.setFontPointSize(10);
    pontilhado.setUnderlineStyle(QTextCharFormat::DotLine);
    c.insertText(QStringLiteral(" pontos"), pontilhado);

    QTextBlockFormat minimo;
    // The third way to give a line height, after the proportional 150 and the fixed 14 above. RTF
    // writes all three with \sl, told apart by its sign and by \slmult, so confusing them would
    // change the type or the value in resumoBloco.
    minimo.setLineHeight(20, QTextBlockFormat::MinimumHeight);
    c.insertBlock(minimo);
    QTextListFormat numerada;
    numerada.setStyle(QTextListFormat::ListDecimal);
    c.createList(numerada);
    c.insertText(QStringLiteral("um"), g);
    // Without a format of its own the new block repeats the current one, its place in the list
    // included, so "dois" becomes the second item of the same list. The insertions below pass an
    // empty format to start afresh.
    c.insertBlock();
    c.insertText(QStringLiteral("dois"), g);
    c.insertBlock(QTextBlockFormat());
    QTextListFormat marcadores;
    marcadores.setStyle(QTextListFormat::ListDisc);
    marcadores.setIndent(2);
    c.createList(marcadores);
    c.insertText(QStringLiteral("ponto"), g);

    c.insertBlock(QTextBlockFormat());
    // The picture's paragraph must belong to no list. When the empty format has already taken the
    // block out, currentList() is null and there is nothing to remove.
    if (QTextList* l = c.currentList())
        l->remove(c.block());
    QImage azul(8, 4, QImage::Format_RGB32);
    azul.fill(QColor(0, 0, 255));
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("azul")), azul);
    QTextImageFormat img;
    img.setName(QStringLiteral("azul"));
    // Shown at twice its 8 by 4 pixels, so the summary has both "16x8" and "8x4", and a writer
    // that mixed up the two sizes would be noticed.
    img.setWidth(16);
    img.setHeight(8);
    c.insertImage(img);

    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setCellPadding(2);
    tf.setCellSpacing(0);
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 50), QTextLength(QTextLength::FixedLength, 80)});
    QTextTable* t = c.insertTable(2, 2, tf);
    const char* celulas[] = {"A1", "B1", "A2", "B2"};
    // Goes row by row: i = 3 is row 1, column 1, "B2", the cell in bold. "B1" gets a second,
    // centred paragraph, because a paragraph end inside a cell must not be taken for the end of
    // the cell.
    for (int i = 0; i < 4; ++i) {
        QTextCursor cc = t->cellAt(i / 2, i % 2).firstCursorPosition();
        cc.insertText(QString::fromLatin1(celulas[i]), i == 3 ? f : g);
        if (i == 1) {
            cc.insertBlock(centro);
            cc.insertText(QStringLiteral("segunda linha"), g);
        }
    }
    // The table's last position is still inside its last cell; one block further is the paragraph
    // that Qt keeps after a table, so "depois" lands outside.
    c = t->lastCursorPosition();
    c.movePosition(QTextCursor::NextBlock);
    c.insertText(QStringLiteral("depois"), g);

    const RtfPagina pagina{11906, 16838, 1134, 567, 850, 567};
    const QByteArray rtf = escreveRtf(doc, pagina);
    QTextDocument lido;
    RtfPagina paginaLida;
    ASSERT_TRUE(leRtf(rtf, lido, &paginaLida)) ;
    EXPECT_EQ(paginaLida, pagina);
    EXPECT_EQ(resume(lido).join(QLatin1Char('\n')).toStdString(), resume(doc).join(QLatin1Char('\n')).toStdString()) ;
    EXPECT_EQ(lido.toRawText(), doc.toRawText());
    // Writing the document read gives the same bytes.
    EXPECT_EQ(escreveRtf(lido, paginaLida), rtf);
}

TEST(RtfWriter, TheWordProcessorDocumentsSurviveOurWriter)
{
    for (const char* nome : {"formatacao.rtf", "tabela.rtf", "figura.rtf", "ligacoes.rtf"}) {
        REQUIRE_SHARED_FIXTURE(QStringLiteral("rtf/") + QLatin1String(nome));
        QTextDocument doc;
        ASSERT_TRUE(leRtf(leFixture(QLatin1String(nome)), doc));
        QTextDocument lido;
        ASSERT_TRUE(leRtf(escreveRtf(doc), lido));
        // The document read from the fixture is the reference here, not the fixture's bytes,
        // because a word processor words its RTF differently from our writer. Whether that first
        // reading is right is checked by the reader tests above.
        EXPECT_EQ(resume(lido).join(QLatin1Char('\n')).toStdString(), resume(doc).join(QLatin1Char('\n')).toStdString()) << nome;
    }
}

// Truncated fixture files and random byte changes, with fixed seeds: each read ends, in
// bounded time, without a crash.
TEST(RtfReader, DamagedInputNeverCrashesOrHangs)
{
    std::vector<QByteArray> fontes;
    for (const char* nome : {"formatacao.rtf", "tabela.rtf", "figura.rtf", "ligacoes.rtf"}) {
        const QByteArray dados = leFixture(QLatin1String(nome));
        // A fixture that is not there is left out, so the sources made below are still tried
        // without it.
        if (!dados.isEmpty())
            fontes.push_back(dados);
    }
    QTextDocument exemplo;
    exemplo.setHtml(QStringLiteral("<p>a <b>b</b> <a href='x'>c</a></p><table border=1><tr><td>1</td><td>2</td></tr></table><ul><li>i</li></ul>"));
    fontes.push_back(escreveRtf(exemplo));
    // Sources that strain one thing each: 5000 nested groups, 3000 cells with no row defined
    // before them, and stray cells and rows before a cut-off picture and a \bin that announces far
    // more bytes than follow.
    fontes.push_back(QByteArray("{\\rtf1 ") + QByteArray(5000, '{') + "x" + QByteArray(5000, '}'));
    fontes.push_back(QByteArray("{\\rtf1 ") + QByteArray(3000, 'x').replace("x", "\\cell ") + "\\row");
    fontes.push_back(QByteArray("{\\rtf1 \\intbl\\cell\\row\\cell\\pard\\cell{\\pict\\dibitmap0 28000000ffffff}\\bin999999999"));

    const char especiais[] = "{}\\\\'*0123456789- ;abcdefghijklmnopqrstuvwxyz";
    QElapsedTimer relogio;
    int leituras = 0;
    for (quint32 semente : {1u, 7u, 42u, 1234u}) {
        QRandomGenerator aleatorio(semente);
        for (const QByteArray& fonte : fontes) {
            for (int tentativa = 0; tentativa < 12; ++tentativa) {
                // The upper limit of bounded() is left out, so the cut can fall anywhere from
                // nothing to the whole source.
                QByteArray dados = fonte.left(qsizetype(aleatorio.bounded(quint32(fonte.size() + 1))));
                // "{\rtf1" is six bytes long. A shorter piece could lack the signature, and leRtf
                // would refuse it instead of reading it, so the signature is put in front.
                if (dados.size() < 6)
                    dados = QByteArray("{\\rtf1") + dados;
                // Tries 0, 3, 6 and 9 are only cut; the others also get 1 to 39 changed bytes.
                const int trocas = tentativa % 3 == 0 ? 0 : int(aleatorio.bounded(1, 40));
                for (int i = 0; i < trocas; ++i) {
                    // Changes start after the six bytes of the signature, so each input is still
                    // accepted as RTF. For a piece of exactly six bytes the range would be empty:
                    // max() keeps it at one, pos becomes 6, and the check below drops that change.
                    const qsizetype pos = 6 + qsizetype(aleatorio.bounded(quint32(std::max<qsizetype>(dados.size() - 6, 1))));
                    if (pos >= dados.size())
                        continue;
                    // Half of the changes take any byte, the other half a character that RTF
                    // syntax or control words are made of, which reaches the parser's branches far
                    // more often. The -1 leaves out the literal's closing NUL.
                    dados[pos] = aleatorio.bounded(2) ? char(aleatorio.bounded(256))
                                                      : especiais[aleatorio.bounded(quint32(sizeof especiais - 1))];
                }
                QTextDocument doc;
                relogio.start();
                EXPECT_TRUE(leRtf(dados, doc));
                EXPECT_LT(relogio.elapsed(), 10000) << "seed " << semente << " try " << tentativa;
                (void)doc.toPlainText();
                (void)escreveRtf(doc);
                ++leituras;
            }
        }
    }
    // Makes sure that the loops really ran: with all four fixtures there are 8 sources, so 4 seeds
    // * 8 * 12 tries = 384 readings.
    EXPECT_EQ(leituras, 4 * int(fontes.size()) * 12);
}

TEST(RtfReader, ReadsPictureKindsAndKeepsThePlaceOfAMetafile)
{
    QImage verde(6, 3, QImage::Format_RGB32);
    verde.fill(QColor(0, 255, 0));
    // Gives the encoded picture file as raw bytes; they become the hex digits of the RTF only
    // where the text is put together below.
    const auto emHex = [&](const char* formato) {
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        verde.save(&b, formato);
        return bytes;
    };
    // A device-independent bitmap is the BMP file without its 14-byte file header.
    const QByteArray dib = emHex("BMP").mid(14);
    struct Caso {
        QByteArray palavra;
        QByteArray dados;
        QRgb cor;
    };
    // The metafile is not drawn, so the colour expected for it is the grey of the box that keeps
    // its place.
    const Caso casos[] = {
        {"\\pngblip", emHex("PNG"), qRgb(0, 255, 0)},
        {"\\jpegblip", emHex("JPEG"), qRgb(0, 255, 0)},
        {"\\dibitmap0", dib, qRgb(0, 255, 0)},
        {"\\wmetafile8", QByteArray("\x01\x00\x09\x00", 4), qRgb(0xC0, 0xC0, 0xC0)},
    };
    for (const Caso& c : casos) {
        const QByteArray rtf = "{\\rtf1 a{\\pict" + c.palavra + "\\picw6\\pich3\\picwgoal180\\pichgoal90 " + c.dados.toHex() + "}b}";
        QTextDocument doc;
        ASSERT_TRUE(leRtf(rtf, doc)) << c.palavra.constData();
        const QTextBlock b = doc.begin();
        auto it = b.begin();
        // Steps over the fragment "a" to the picture between the two letters.
        ++it;
        ASSERT_FALSE(it.atEnd());
        const QTextCharFormat f = it.fragment().charFormat();
        ASSERT_TRUE(f.isImageFormat()) << c.palavra.constData();
        // The goal size decides, not the 6 by 3 pixels of the picture: 180 twips at 15 to a pixel
        // (1440 to an inch, 96 pixels to an inch) are 12 pixels, and 90 are 6.
        EXPECT_DOUBLE_EQ(f.toImageFormat().width(), 12);
        EXPECT_DOUBLE_EQ(f.toImageFormat().height(), 6);
        const QImage img = doc.resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name())).value<QImage>();
        ASSERT_FALSE(img.isNull()) << c.palavra.constData();
        const QColor cor(img.pixel(1, 1));
        // JPEG does not keep colours exactly, so each channel may be off by up to 8.
        EXPECT_NEAR(cor.red(), qRed(c.cor), 8) << c.palavra.constData();
        EXPECT_NEAR(cor.green(), qGreen(c.cor), 8) << c.palavra.constData();
        EXPECT_NEAR(cor.blue(), qBlue(c.cor), 8) << c.palavra.constData();
        EXPECT_EQ(doc.toPlainText().size(), 3);
    }
}

// A phone photo pasted into a text, stored as the sensor saw it with the orientation the
// camera noted (a JPEG's EXIF, a PNG's eXIf chunk), is shown upright in the text as
// everywhere else a picture is read.
TEST(RtfReader, APhotoOnItsSideInATextIsShownUpright)
{
    // As the sensor saw it, 40 x 30: the left half red, the right half blue. Upright (turned
    // a quarter clockwise) it is 30 x 40, red on top.
    QImage sensor(40, 30, QImage::Format_RGB32);
    sensor.fill(Qt::blue);
    // The painter is a temporary that ends with this statement, so it no longer holds the image
    // when the encoders below read it.
    QPainter(&sensor).fillRect(0, 0, 20, 30, Qt::red);
    const struct {
        const char* palavra;
        // Orientation 6 asks for a quarter turn clockwise, which brings the left side, the red
        // one, to the top.
        QByteArray dados;
    } casos[] = {{"\\jpegblip", geradorfiguras::jpegComOrientacao(sensor, 6)},
                 {"\\pngblip", geradorfiguras::pngComOrientacao(sensor, 6)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.palavra);
        const QByteArray rtf = QByteArray("{\\rtf1 a{\\pict") + c.palavra + " " + c.dados.toHex() + "}b}";
        QTextDocument doc;
        ASSERT_TRUE(leRtf(rtf, doc));
        auto it = doc.begin().begin();
        ++it;
        ASSERT_FALSE(it.atEnd());
        const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
        const QImage img = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
        ASSERT_EQ(img.size(), QSize(30, 40));
        // Both points lie far from the middle row, 20, where the colours meet and JPEG blurs them:
        // row 3 must be red and row 36 blue.
        EXPECT_GT(qRed(img.pixel(15, 3)), 200);
        EXPECT_GT(qBlue(img.pixel(15, 36)), 200);
    }
}

namespace {

// The most memory the process has held so far, in kilobytes.
long picoMemoriaKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// Looks only at the frames directly under the root, so a table nested in a cell is not found.
// Gives null when there is none, so callers check before using it.
QTextTable* primeiraTabela(const QTextDocument& doc)
{
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            return t;
    return nullptr;
}

// Selects from the first to the last position of the cell. Several paragraphs come joined by
// U+2029, not by a line feed, and an empty cell gives an empty text.
QString textoDaCelula(const QTextTableCell& cell)
{
    QTextCursor cur = cell.firstCursorPosition();
    cur.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cur.selectedText();
}

} // namespace

// Documents of one or two megabytes of each kind are read and laid out in bounded time
// and memory, and their text reaches the end. Unreadable pictures share one grey image;
// a table holds no more than the cells a document may have, its further rows follow as
// paragraphs.
TEST(RtfReader, LargeDocumentsReadInBoundedTimeAndMemory)
{
    using rtfgrande::Tipo;
    struct Caso {
        const char* nome;
        Tipo tipo;
        qsizetype bytes;
    };
    const Caso casos[] = {
        {"lesson", Tipo::Licao, 1 << 20},
        {"table", Tipo::Tabela, 2 << 20},
        {"pictures", Tipo::Figuras, 1300 * 1024},
        {"damaged", Tipo::Danificado, 1 << 20},
    };
    for (const Caso& c : casos) {
        const QByteArray rtf = rtfgrande::documento(c.bytes, c.tipo);
        const long antes = picoMemoriaKb();
        QElapsedTimer relogio;
        relogio.start();
        QTextDocument doc;
        ASSERT_TRUE(leRtf(rtf, doc)) << c.nome;
        // Qt lays a document out only when asked, so the width and the size() that follows bring
        // the layout inside the measured time and memory.
        doc.setTextWidth(600);
        EXPECT_GT(doc.size().height(), 0) << c.nome;
        // Generous: about a second each in an optimised build on a busy machine, about
        // three times that with the sanitizers (a quadratic reader took minutes).
        EXPECT_LT(relogio.elapsed(), 20000) << c.nome;
        // The peak never goes down, so the difference is the growth above all that ran before: a
        // case that needs less than an earlier one may show 0. The limit is 600 MB, written in
        // kilobytes.
        EXPECT_LT(picoMemoriaKb() - antes, 600 * 1024) << c.nome;

        // A document holds at most 10,000 paragraphs and cells, 2,000 table cells and
        // 1,000 pictures: the rest of a larger one is left out.
        EXPECT_LE(doc.blockCount(), 10001) << c.nome;
        const QString texto = doc.toPlainText();
        if (c.tipo == Tipo::Licao) {
            EXPECT_GT(texto.count(QStringLiteral("segundo item")), 1000) << c.nome;
            // The text may stop early at the document's limits but must not repeat itself, so
            // there can be no more items than were written.
            EXPECT_LE(texto.count(QStringLiteral("segundo item")), rtf.count("segundo item")) << c.nome;
        } else if (c.tipo == Tipo::Tabela) {
            const QTextTable* t = primeiraTabela(doc);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->columns(), 4);
            EXPECT_LE(t->rows() * t->columns(), 2000);
            // The last row must hold its own index, counted from 0, in its first column: with 500
            // rows of 4 cells, the most that 2,000 cells allow, that is "499". A row dropped or
            // doubled on the way would shift the number.
            EXPECT_EQ(textoDaCelula(t->cellAt(t->rows() - 1, 0)), QString::number(t->rows() - 1));
            // The rows past the table's cells follow as paragraphs.
            EXPECT_TRUE(texto.contains(QStringLiteral("\n%1\n").arg(t->rows() + 1))) << c.nome;
        } else if (c.tipo == Tipo::Figuras) {
            int figuras = 0;
            QSet<QString> nomes;
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    if (it.fragment().charFormat().isImageFormat()) {
                        // Pictures side by side with one format form a single fragment with one
                        // character each, so its length is the number of pictures; counting
                        // fragments would give too few.
                        figuras += it.fragment().length();
                        nomes.insert(it.fragment().charFormat().toImageFormat().name());
                    }
            EXPECT_GE(rtf.count("\\pict"), 20000);
            EXPECT_EQ(figuras, 1000);
            // All the unreadable pictures point to one grey image. A separate image for each would
            // cost memory for every box.
            EXPECT_EQ(nomes.size(), 1);
        }
    }
}

// A paragraph longer than a lesson ever has goes on as new paragraphs of at most 50,000
// characters, and a document's text ends after 500,000 characters: what is read is the
// text as written, in its order.
TEST(RtfReader, AnOverlongParagraphGoesOnAsNewOnesAndTheTextEndsAtItsBound)
{
    struct Caso {
        const char* nome;
        int paragrafos;
        int tamanho;
        int blocos;     // expected
        int maiorBloco; // expected
        int lidos;      // characters, expected
    };
    // 120,000 characters go into blocks of 50,000, 50,000 and 20,000. Exactly 50,000 still fit in
    // one block, with no empty one after it. 600 paragraphs of 1,000 make 600,000, so reading
    // stops after 500 of them.
    const Caso casos[] = {
        {"one paragraph of 120,000", 1, 120000, 3, 50000, 120000},
        {"one paragraph of exactly 50,000", 1, 50000, 1, 50000, 50000},
        {"600 paragraphs of 1,000", 600, 1000, 500, 1000, 500000},
    };
    for (const Caso& c : casos) {
        QByteArray rtf = "{\\rtf1 ";
        QString escrito;
        for (int p = 0; p < c.paragrafos; ++p) {
            QByteArray paragrafo;
            // Each paragraph starts seven letters further on, the second with "h", so a lost or
            // swapped paragraph shows in the comparison and not only in the length.
            for (int i = 0; i < c.tamanho; ++i)
                paragrafo += char('a' + (p * 7 + i) % 26);
            rtf += paragrafo + "\\par ";
            escrito += QString::fromLatin1(paragrafo);
        }
        rtf += "}";
        QTextDocument doc;
        ASSERT_TRUE(leRtf(rtf, doc)) << c.nome;
        EXPECT_EQ(doc.blockCount(), c.blocos) << c.nome;
        int maior = 0;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            maior = std::max(maior, int(b.text().size()));
        EXPECT_EQ(maior, c.maiorBloco) << c.nome;
        // The line feeds between blocks are taken out, those from the reader's own cuts included,
        // so that only the letters are compared with what was written.
        const QString lido = doc.toPlainText().remove(QLatin1Char('\n'));
        EXPECT_EQ(lido.size(), c.lidos) << c.nome;
        // Compared inside EXPECT_TRUE so that a failure does not print both texts, up to 500,000
        // characters each.
        EXPECT_TRUE(lido == escrito.left(c.lidos)) << c.nome;
    }
}

// A word processor writes a cell that spans columns as one wider cell (or as a first cell
// and cells that continue it), and a cell that spans rows as a first cell and the cells
// below that continue it: each becomes one cell of the table, and stays one through our
// writer.
TEST(RtfReader, MergedTableCellsKeepTheirMerge)
{
    struct Celula {
        // The place of the cell's first row and column, then how many rows and columns it covers.
        int linha, coluna, linhas, colunas;
        const char* texto;
    };
    struct Caso {
        const char* nome;
        QByteArray linhas;
        int totalLinhas, totalColunas;
        std::vector<Celula> celulas;
    };
    // The table's columns come from the cell edges of all its rows together. In the second case
    // the edges 1000, 2000 and 3000 make three columns, so the lower row's cell from 1000 to 3000
    // covers columns 1 and 2. With \clmgf and \clmrg, or \clvmgf and \clvmrg, the continuing cells
    // still have a \cell of their own, but an empty one that must not become a cell or add text.
    const Caso casos[] = {
        {"wide first row",
         "\\trowd\\cellx4000\\pard\\intbl T\\'edtulo\\cell\\row"
         "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row",
         2, 2, {{0, 0, 1, 2, "Título"}, {1, 0, 1, 1, "a"}, {1, 1, 1, 1, "b"}}},
        {"wide middle cell",
         "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl a\\cell b\\cell c\\cell\\row"
         "\\trowd\\cellx1000\\cellx3000\\pard\\intbl d\\cell bc\\cell\\row",
         2, 3, {{0, 1, 1, 1, "b"}, {1, 0, 1, 1, "d"}, {1, 1, 1, 2, "bc"}}},
        {"first and continuing cells",
         "\\trowd\\clmgf\\cellx2000\\clmrg\\cellx4000\\pard\\intbl junto\\cell\\cell\\row"
         "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row",
         2, 2, {{0, 0, 1, 2, "junto"}, {1, 1, 1, 1, "b"}}},
        {"cell over three rows",
         "\\trowd\\clvmgf\\cellx2000\\cellx4000\\pard\\intbl alto\\cell x\\cell\\row"
         "\\trowd\\clvmrg\\cellx2000\\cellx4000\\pard\\intbl\\cell y\\cell\\row"
         "\\trowd\\clvmrg\\cellx2000\\cellx4000\\pard\\intbl\\cell z\\cell\\row",
         3, 2, {{0, 0, 3, 1, "alto"}, {0, 1, 1, 1, "x"}, {2, 1, 1, 1, "z"}}},
    };
    for (const Caso& c : casos) {
        const QByteArray rtf = "{\\rtf1\\ansi antes\\par " + c.linhas + "\\pard depois\\par}";
        QTextDocument lido;
        ASSERT_TRUE(leRtf(rtf, lido)) << c.nome;
        QTextDocument reescrito;
        ASSERT_TRUE(leRtf(escreveRtf(lido), reescrito)) << c.nome;
        // The same checks run on the document as read and on its copy through our writer, so a
        // merge lost in writing is reported apart from one lost in reading.
        for (const QTextDocument* doc : {&lido, &reescrito}) {
            const char* qual = doc == &lido ? "read" : "written and read again";
            const QTextTable* t = primeiraTabela(*doc);
            ASSERT_NE(t, nullptr) << c.nome << ", " << qual;
            EXPECT_EQ(t->rows(), c.totalLinhas) << c.nome << ", " << qual;
            EXPECT_EQ(t->columns(), c.totalColunas) << c.nome << ", " << qual;
            for (const Celula& e : c.celulas) {
                const QTextTableCell cell = t->cellAt(e.linha, e.coluna);
                // cellAt() gives the merged cell for each place that it covers, so its own row and
                // column are compared too: they differ when the expected place is only a covered
                // one.
                EXPECT_EQ(cell.row(), e.linha) << c.nome << ", " << qual << ": " << e.texto;
                EXPECT_EQ(cell.column(), e.coluna) << c.nome << ", " << qual << ": " << e.texto;
                EXPECT_EQ(cell.rowSpan(), e.linhas) << c.nome << ", " << qual << ": " << e.texto;
                EXPECT_EQ(cell.columnSpan(), e.colunas) << c.nome << ", " << qual << ": " << e.texto;
                EXPECT_EQ(textoDaCelula(cell), QString::fromUtf8(e.texto)) << c.nome << ", " << qual;
            }
            EXPECT_TRUE(doc->toPlainText().endsWith(QStringLiteral("depois"))) << c.nome << ", " << qual;
        }
    }
}

// An empty numbered item just before a table is an item of its own above the table; the
// table's own place is no list item, whose number would be drawn over the table.
TEST(RtfReader, AnEmptyNumberedItemBeforeATableStaysAboveIt)
{
    const QByteArray rtf = "{\\rtf1\\ansi{\\*\\listtable{\\list{\\listlevel\\levelnfc0}\\listid7}}"
                           "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}"
                           "\\pard\\ls1\\ilvl0 primeiro\\par\\pard\\ls1\\ilvl0\\par"
                           "\\trowd\\clbrdrt\\brdrs\\cellx3000\\pard\\intbl c\\'e9lula\\cell\\row\\pard depois\\par}";
    QTextDocument doc;
    ASSERT_TRUE(leRtf(rtf, doc));
    doc.setTextWidth(400);
    QTextTable* t = primeiraTabela(doc);
    ASSERT_NE(t, nullptr);
    const double topo = doc.documentLayout()->frameBoundingRect(t).top();
    int itens = 0;
    // Looks only at blocks in front of the table's first position, and each list item found there
    // must end above the table's top edge.
    for (QTextBlock b = doc.begin(); b.isValid() && b.position() < t->firstPosition(); b = b.next()) {
        if (!b.textList())
            continue;
        ++itens;
        EXPECT_LE(doc.documentLayout()->blockBoundingRect(b).bottom(), topo) << "item " << itens;
    }
    // Fewer than two would mean that the empty item was dropped, more that the table's own place
    // had joined the list.
    EXPECT_EQ(itens, 2);
    EXPECT_EQ(textoDaCelula(t->cellAt(0, 0)), QStringLiteral("célula"));
}

// A word processor saves its headings as a list whose level shows nothing ("\\levelnfc255"
// with an empty level text, LibreOffice's outline): they read as plain paragraphs, with no
// bullet before them, while a bulleted or numbered level beside it keeps its mark.
TEST(RtfReader, AListLevelWithoutAMarkShowsNoBullet)
{
    // The first byte of \leveltext is its length: \'00 is an empty mark, \'01 one character, here
    // the bullet U+2022 (8226). Each \ls leads through the override table to a \listid and so to
    // its level. The \listtext group repeats the mark for older readers and must not reach the
    // text.
    const QByteArray rtf = "{\\rtf1\\ansi{\\*\\listtable"
                           "{\\list{\\listlevel\\levelnfc255{\\leveltext\\'00;}}\\listid1}"
                           "{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}\\listid2}}"
                           "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}"
                           "{\\listtext\\pard\\plain \\tab}\\ls1\\ilvl0 Texto com foto\\par"
                           "\\pard\\ls2\\ilvl0 item\\par\\pard depois\\par}";
    QTextDocument doc;
    ASSERT_TRUE(leRtf(rtf, doc));
    const QTextBlock titulo = doc.begin();
    EXPECT_EQ(titulo.text(), QStringLiteral("Texto com foto"));
    EXPECT_EQ(titulo.textList(), nullptr) << "a heading, not a bulleted item";
    const QTextBlock item = titulo.next();
    EXPECT_EQ(item.text(), QStringLiteral("item"));
    ASSERT_NE(item.textList(), nullptr);
    EXPECT_EQ(item.textList()->format().style(), QTextListFormat::ListDisc);
}

// Sizes at the ends of the number range: a picture's side stays within 1 to 4000 pixels
// and a cell edge within the page, with no arithmetic overflow on the way.
TEST(RtfReader, ExtremeSizesStayInRange)
{
    struct Figura {
        QByteArray palavras;
        double largura, altura;
    };
    // The data 0102 is no picture, so the grey box shows which size came out of the words. Numbers
    // beyond 32 bits count as very large ones, not as wrapped ones: a positive side ends at 4000
    // even after scaling, a negative one at 1.
    const Figura figuras[] = {
        {"\\pngblip\\picw2000000000\\pich2000000000\\picscalex1000\\picscaley1000", 4000, 4000},
        {"\\wmetafile8\\picwgoal-2000000000\\pichgoal2000000000\\picscalex-5", 1, 4000},
        {"\\jpegblip\\picw99999999999\\pich-99999999999\\picscaley99999999999", 4000, 1},
    };
    for (const Figura& f : figuras) {
        QTextDocument doc;
        ASSERT_TRUE(leRtf("{\\rtf1 a{\\pict" + f.palavras + " 0102}b}", doc));
        // An inline picture stands in the text as the object replacement character, which makes it
        // findable like a word.
        const QTextFragment frag = fragmento(doc, QString(QChar::ObjectReplacementCharacter));
        ASSERT_TRUE(frag.charFormat().isImageFormat()) << f.palavras.constData();
        EXPECT_DOUBLE_EQ(frag.charFormat().toImageFormat().width(), f.largura) << f.palavras.constData();
        EXPECT_DOUBLE_EQ(frag.charFormat().toImageFormat().height(), f.altura) << f.palavras.constData();
    }

    QTextDocument doc;
    ASSERT_TRUE(leRtf("{\\rtf1 \\trowd\\cellx-2000000000\\cellx2000000000\\cellx99999999999"
                      "\\pard\\intbl a\\cell b\\cell c\\cell\\row\\pard fim\\par}",
                      doc));
    const QTextTable* t = primeiraTabela(doc);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->columns(), 3);
    const QList<QTextLength> larguras = t->format().columnWidthConstraints();
    ASSERT_EQ(larguras.size(), 3);
    // The first edge lies left of the page and the third is not beyond the second once both are
    // limited, yet each column keeps some width. The plain difference between the first two edges,
    // 4,000,000,000, would not fit in a signed 32-bit number.
    for (const QTextLength& l : larguras)
        EXPECT_GT(l.rawValue(), 0);
    // The middle cell, from the far left to the far right, is the widest.
    EXPECT_GT(larguras[1].rawValue(), larguras[0].rawValue());
    EXPECT_GT(larguras[1].rawValue(), larguras[2].rawValue());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(textoDaCelula(t->cellAt(0, i)), QString(QChar(u'a' + i)));
}

// Long streams of random control words (tables, merges, pictures, lists, fields, binary
// data) with numbers at and past the ends of their range, from fixed seeds: each read
// ends in bounded time without a crash, and what it built writes and reads back.
TEST(RtfReader, RandomLongInputsWithHugeNumbersNeverCrashOrHang)
{
    const QByteArray palavras[] = {
        "par", "pard", "plain", "b", "i", "ul", "fs", "f", "cf", "cb", "li", "ri", "fi", "sb", "sa", "sl", "slmult",
        "qc", "qj", "intbl", "cell", "row", "trowd", "cellx", "clmgf", "clmrg", "clvmgf", "clvmrg", "brdrs", "ls",
        "ilvl", "u", "uc", "tab", "line", "page", "paperw", "margl", "super", "sub", "up", "dn", "bin", "listid",
        "levelnfc", "picw", "pich", "picwgoal", "pichgoal", "picscalex", "picscaley", "deff", "red", "green", "blue"};
    const QByteArray destinos[] = {"pict\\pngblip", "pict\\dibitmap", "pict\\wmetafile8", "fonttbl", "colortbl",
                                   "field", "*\\fldinst HYPERLINK ", "fldrslt", "*\\bkmkstart ", "*\\listtable",
                                   "*\\listoverridetable", "*\\desconhecido", "list", "listoverride"};
    // The ends of the 16-bit and 32-bit ranges and values beyond them, where a conversion or a sum
    // would overflow.
    const qint64 numeros[] = {0, 1, -1, 255, 32767, -32768, 65535, 2000000000, -2000000000, 2147483647,
                              -2147483648LL, 99999999999LL, -99999999999LL};
    QElapsedTimer relogio;
    for (quint32 semente : {3u, 17u, 99u, 2024u, 65537u, 900001u}) {
        QRandomGenerator aleatorio(semente);
        QByteArray rtf("{\\rtf1\\ansi ");
        while (rtf.size() < 256 * 1024) {
            // Groups close as often as they open.
            switch (aleatorio.bounded(9)) {
            case 0: rtf += "{\\" + destinos[aleatorio.bounded(quint32(std::size(destinos)))] + " "; break;
            case 1:
            case 2: rtf += "}"; break;
            case 3: rtf += "{"; break;
            case 4:
            case 8: {
                // A word other than \bin gets a number three times in four, and two thirds of
                // those come from the list of extremes, so about half of these words carry one of
                // them.
                const QByteArray& palavra = palavras[aleatorio.bounded(quint32(std::size(palavras)))];
                rtf += "\\" + palavra;
                // Binary data takes as many bytes as it says: a few, or the rest would be skipped.
                if (palavra == "bin")
                    rtf += QByteArray::number(aleatorio.bounded(64));
                else if (aleatorio.bounded(4))
                    rtf += QByteArray::number(aleatorio.bounded(3) ? numeros[aleatorio.bounded(quint32(std::size(numeros)))]
                                                                  : qint64(aleatorio.bounded(10000)));
                // The space ends the control word; without it, letters or digits added next would
                // become part of its name or number.
                rtf += " ";
                break;
            }
            // \' takes exactly two hex digits, so the value 10 is padded to "0a".
            case 5: rtf += "\\'" + QByteArray::number(aleatorio.bounded(256), 16).rightJustified(2, '0'); break;
            // Bare hex digits are data inside a picture and plain text elsewhere.
            case 6: rtf += QByteArray::number(aleatorio.generate64(), 16); break;
            default: rtf += "texto ;"; break;
            }
        }
        QTextDocument doc;
        relogio.start();
        EXPECT_TRUE(leRtf(rtf, doc)) << "seed " << semente;
        doc.setTextWidth(500);
        (void)doc.size();
        EXPECT_LT(relogio.elapsed(), 20000) << "seed " << semente;
        QTextDocument reescrito;
        // The random document need not come back the same; what our writer made of it only has to
        // be accepted as RTF again.
        EXPECT_TRUE(leRtf(escreveRtf(doc), reescrito)) << "seed " << semente;
    }
}

// A picture inside a text that lacks the data its header declares, or cannot be read, is left
// out and named on the console, with the text it lies in, as a picture file is.
TEST(RtfReader, APictureLeftOutOfATextIsNamedOnTheConsole)
{
    const struct {
        const char* palavra;
        QByteArray dados;
        const char* motivo;
    } casos[] = {
        {"\\jpegblip", geradorfiguras::jpegQueDiz(9000, 9000), "os seus dados não têm os 9000 × 9000 pontos que declara"},
        {"\\dibitmap0", geradorfiguras::bmpComBytes(56692, 485, 64).mid(14),
         "os seus dados não têm os 56692 × 485 pontos que declara"},
        {"\\pngblip", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x'),
         "os seus dados não puderam ser lidos como figura"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.palavra);
        // The + 1 skips the backslash, so the names are like "aulajpegblip.rtf" and differ from
        // case to case.
        const QString nomeTexto = QStringLiteral("aula%1.rtf").arg(caso.palavra + 1);
        // leRtf is not given the text's name, so the warning can have it only from this object,
        // which must be made before the reading and live through it.
        const NomeDoTextoLido nome(nomeTexto);
        // Made anew in each round, before the reading, so it holds only the warnings of its own
        // case and the count below can ask for exactly one.
        const MensagensGravadas<QtWarningMsg> avisos;
        const QByteArray rtf = QByteArray("{\\rtf1 a{\\pict") + caso.palavra + " " + caso.dados.toHex() + "}b}";
        QTextDocument doc;
        ASSERT_TRUE(leRtf(rtf, doc));
        EXPECT_EQ(avisos.linhas
                      .filter(QStringLiteral("Figura da aula não mostrada: figura do texto %1 (%2)")
                                  .arg(nomeTexto, QString::fromUtf8(caso.motivo)))
                      .size(),
                  1)
            << avisos.linhas.join(QLatin1Char('\n')).toStdString();
    }
}

// NUL bytes (a file of zeros behind its first group, a damaged file) show nothing, as in a
// plain text: they would each show as a box.
TEST(RtfReader, NulBytesShowNothing)
{
    // Made with a length, so the zeros are real content of the array; a C string would end at the
    // first of them.
    const QByteArray nulos(5000, '\0');
    const struct {
        const char* nome;
        QByteArray rtf;
        const char* texto;
    } casos[] = {
        {"after the document", "{\\rtf1 abc}" + nulos, "abc"},
        {"inside the text", "{\\rtf1 a" + nulos + "b\\par c}", "ab\nc"},
    };
    for (const auto& caso : casos) {
        QTextDocument doc;
        ASSERT_TRUE(leRtf(caso.rtf, doc)) << caso.nome;
        // In the second case "b" and "c" come after the zeros, so reading must go on past a NUL
        // and not take it for the end of the text.
        EXPECT_EQ(doc.toPlainText(), QString::fromLatin1(caso.texto)) << caso.nome;
    }
}
