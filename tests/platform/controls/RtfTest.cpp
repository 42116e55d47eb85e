#include "platform/controls/RtfReader.h"
#include "platform/controls/RtfWriter.h"

#include "support/SharedFixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

using namespace controls;

namespace {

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
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(texto))
                return it.fragment();
    // Blocks inside tables are also reached through begin()/next().
    return {};
}

QTextBlock bloco(const QTextDocument& doc, const QString& texto)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text().contains(texto))
            return b;
    return {};
}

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
    EXPECT_EQ(pagina, (RtfPagina{11906, 16838, 1134, 567, 567, 567}));

    const QTextFragment normal = fragmento(doc, QStringLiteral("Texto normal"));
    ASSERT_TRUE(normal.isValid());
    EXPECT_EQ(familia(doc, normal.charFormat()), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(normal.charFormat().fontPointSize(), 12);

    const QTextCharFormat negrito = fragmento(doc, QStringLiteral("Negrito 20")).charFormat();
    EXPECT_EQ(negrito.fontWeight(), QFont::Bold);
    EXPECT_EQ(negrito.fontPointSize(), 20);
    EXPECT_EQ(familia(doc, negrito), QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(fragmento(doc, QStringLiteral("itálico")).charFormat().fontItalic());
    EXPECT_FALSE(fragmento(doc, QStringLiteral("itálico")).charFormat().fontWeight() == QFont::Bold);
    EXPECT_EQ(fragmento(doc, QStringLiteral("sublinhado")).charFormat().underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_TRUE(fragmento(doc, QStringLiteral("riscado")).charFormat().fontStrikeOut());
    const QTextCharFormat ambos = fragmento(doc, QStringLiteral("negrito itálico")).charFormat();
    EXPECT_TRUE(ambos.fontItalic() && ambos.fontWeight() == QFont::Bold);

    const QTextBlock oito = bloco(doc, QStringLiteral("Oito pontos"));
    ASSERT_TRUE(oito.isValid());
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
    EXPECT_FALSE(fragmento(doc, QStringLiteral("marca-texto")).charFormat().hasProperty(QTextFormat::ForegroundBrush));

    EXPECT_EQ(bloco(doc, QStringLiteral("Centralizado")).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(bloco(doc, QStringLiteral("direita")).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(bloco(doc, QStringLiteral("Justificado")).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    EXPECT_EQ(bloco(doc, QStringLiteral("Texto normal")).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    const QTextBlockFormat recuo = bloco(doc, QStringLiteral("Recuo")).blockFormat();
    EXPECT_DOUBLE_EQ(recuo.leftMargin(), 1134 / 20.0);
    EXPECT_DOUBLE_EQ(recuo.textIndent(), 567 / 20.0);
    EXPECT_DOUBLE_EQ(recuo.bottomMargin(), 140 / 20.0);
    const QTextBlockFormat duplo = bloco(doc, QStringLiteral("Espaço duplo")).blockFormat();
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
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if ((tabela = qobject_cast<QTextTable*>(f)))
            break;
    ASSERT_NE(tabela, nullptr);
    ASSERT_EQ(tabela->rows(), 3);
    ASSERT_EQ(tabela->columns(), 3);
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
    ASSERT_EQ(figuras.size(), 1u);
    EXPECT_DOUBLE_EQ(figuras[0].width(), 40);
    EXPECT_DOUBLE_EQ(figuras[0].height(), 20);
    const QImage imagem = doc.resource(QTextDocument::ImageResource, QUrl(figuras[0].name())).value<QImage>();
    ASSERT_EQ(imagem.size(), QSize(40, 20));
    const QImage original(sharedfixtures::path(QStringLiteral("rtf/quadrado.png")));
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
    EXPECT_EQ(fim.begin().fragment().charFormat().anchorNames(), QStringList{QStringLiteral("fim")});
    EXPECT_TRUE(fim.begin().fragment().charFormat().anchorHref().isEmpty());
}

TEST(RtfReader, RefusesWhatIsNotRtf)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("antes"));
    for (const QByteArray& dados : {QByteArray(), QByteArray("texto simples"), QByteArray("<html><body>x</body></html>"),
                                    QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), QByteArray("{\\rt")}) {
        EXPECT_FALSE(leRtf(dados, doc));
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("antes"));
    }
    EXPECT_TRUE(pareceRtf("  \r\n{\\rtf1 x}"));
}

TEST(RtfReader, DecodesEscapesAndSkipsUnknownDestinations)
{
    struct Caso {
        const char* rtf;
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
        EXPECT_EQ(doc.toRawText(), QString::fromUtf8(c.texto).replace(QLatin1Char('\n'), QChar::ParagraphSeparator)) << c.rtf;
    }
}
