// An RTF text whose groups nest deeper than the reader gives states to keeps every word:
// past that depth its groups share the deepest state, so their formatting may go but their
// text stays, on a screen's text box and in a choice's alternative alike; a destination that
// shows no text stays hidden there too, and a picture keeps its place as the grey box.
#include "platform/controls/TextoRico.h"

#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using controls::TextoRico;

namespace {

QByteArray aninhado(int n, const QByteArray& miolo)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0 Antes " + QByteArray("{\\b ").repeated(n) + miolo
           + QByteArray("}").repeated(n) + " FIM\\par}";
}

std::string textoMostrado(const QByteArray& rtf, int formato)
{
    TextoRico caixa;
    caixa.resize(400, 300);
    EXPECT_TRUE(caixa.LoadFromMemory(rtf, formato));
    return caixa.toPlainText().toStdString();
}

// Whether the letters of `palavra` in the box's text are bold.
bool emNegrito(const TextoRico& caixa, const QString& palavra)
{
    QTextDocument* doc = caixa.document();
    const qsizetype pos = doc->toPlainText().indexOf(palavra);
    if (pos < 0)
        return false;
    QTextCursor c(doc);
    c.setPosition(int(pos + 1));
    return c.charFormat().fontWeight() == QFont::Bold;
}

} // namespace

TEST(RtfProfundo, EveryDepthKeepsTheNestedTextOnAScreenTextAndInAnAlternative)
{
    for (const int formato : {controls::formatoRtf, controls::formatoProprio}) {
        for (const int n : {1, 150, 199, 200, 201, 1000, 200000}) {
            TextoRico caixa;
            caixa.resize(400, 300);
            ASSERT_TRUE(caixa.LoadFromMemory(aninhado(n, "meio"), formato));
            EXPECT_EQ(caixa.toPlainText().toStdString(), "Antes meio FIM") << "depth " << n << ", format " << formato;
            // The groups below the bound keep their formatting; those past it, the bound's.
            EXPECT_TRUE(emNegrito(caixa, QStringLiteral("meio"))) << "depth " << n << ", format " << formato;
            EXPECT_FALSE(emNegrito(caixa, QStringLiteral("FIM"))) << "depth " << n << ", format " << formato;
        }
    }
}

TEST(RtfProfundo, PastTheBoundWordsWriteAndHiddenDestinationsStayHidden)
{
    const struct {
        const char* nome;
        QByteArray miolo;
        std::string texto;
    } casos[] = {
        {"a paragraph and a tab", "um\\par dois\\tab tres", "Antes um\ndois\ttres FIM"},
        {"an escaped letter and a Unicode one", "ma\\'e7\\u227?", "Antes ma\u00e7\u00e3 FIM"},
        {"a hidden destination", "{\\*\\segredo escondido}meio", "Antes meio FIM"},
        // The picture keeps its place as the grey box (an object's mark in the plain text).
        {"a font table and a picture", "{\\fonttbl{\\f1 Arial;}}{\\pict\\pngblip 0102}meio",
         "Antes \uFFFCmeio FIM"},
        {"a field's result", "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt ligado}}", "Antes ligado FIM"},
        {"formatting that ends with its group", "{\\i inclinado} reto", "Antes inclinado reto FIM"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(textoMostrado(aninhado(500, c.miolo), controls::formatoRtf), c.texto) << c.nome;
}
