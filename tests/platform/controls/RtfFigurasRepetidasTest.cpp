// An RTF text that repeats one picture (a clip-art a thousand times, a word processor's logo
// on every page) decodes and holds it once: every copy names the one picture of the
// document. A text with more pictures than a text may show shows its first ones and says on
// the console how many were left out; a text within that number shows every copy and says
// nothing.
#include "platform/controls/TextoRico.h"
#include "support/MensagensGravadas.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <vector>

using controls::TextoRico;

namespace {

QByteArray pngDeClipArt(const QColor& cor)
{
    QImage figura(400, 400, QImage::Format_Indexed8);
    figura.setColorCount(2);
    figura.setColor(0, qRgb(255, 255, 255));
    figura.setColor(1, cor.rgb());
    figura.fill(0);
    for (int y = 100; y < 300; ++y)
        for (int x = 100; x < 300; ++x)
            figura.setPixel(x, y, 1);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    figura.save(&b, "PNG");
    return png;
}

// `n` distinct clip-arts: one PNG whose palette's second colour differs in each.
QList<QByteArray> clipArtsDistintas(int n)
{
    const QByteArray modelo = pngDeClipArt(Qt::red);
    const qsizetype plte = modelo.indexOf("PLTE");
    if (plte < 0)
        return {};
    QList<QByteArray> clipArts;
    for (int i = 0; i < n; ++i) {
        QByteArray png = modelo;
        png[plte + 7] = char(i & 0xFF);
        png[plte + 8] = char(i >> 8);
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.constData() + plte), 4 + 6);
        for (int k = 0; k < 4; ++k)
            png[plte + 10 + k] = char((crc >> (8 * (3 - k))) & 0xFF);
        clipArts << png;
    }
    return clipArts;
}

QByteArray rtfComCopias(const QList<QByteArray>& figuras, int copias)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0 Antes";
    for (int i = 0; i < copias; ++i)
        rtf += "{\\pict\\pngblip\\picwgoal600\\pichgoal600 " + figuras[i % figuras.size()].toHex() + "}";
    return rtf + " FIM}";
}

struct Figuras {
    int copias = 0;
    QSet<QString> nomes;
};

Figuras figurasDo(const QTextDocument& doc)
{
    Figuras f;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                f.copias += it.fragment().length();
                f.nomes.insert(it.fragment().charFormat().toImageFormat().name());
            }
    return f;
}

} // namespace

TEST(RtfFigurasRepetidas, EachPictureIsHeldOnceHoweverOftenTheTextRepeatsIt)
{
    const QByteArray vermelha = pngDeClipArt(Qt::red);
    const QByteArray azul = pngDeClipArt(Qt::blue);
    const struct {
        const char* nome;
        QList<QByteArray> figuras;
        int copias;
        int distintas;
    } casos[] = {
        {"a logo on each of 30 pages", {vermelha}, 30, 1},
        {"one clip-art a thousand times", {vermelha}, 1000, 1},
        {"two clip-arts in turn", {vermelha, azul}, 600, 2},
    };
    for (const auto& c : casos) {
        const MensagensGravadas<QtWarningMsg> avisos;
        TextoRico caixa;
        ASSERT_TRUE(caixa.LoadFromMemory(rtfComCopias(c.figuras, c.copias), controls::formatoRtf)) << c.nome;
        const Figuras f = figurasDo(*caixa.document());
        EXPECT_EQ(f.copias, c.copias) << c.nome;
        EXPECT_EQ(f.nomes.size(), c.distintas) << c.nome;
        for (const QString& nome : f.nomes) {
            const QImage imagem = caixa.document()->resource(QTextDocument::ImageResource, QUrl(nome)).value<QImage>();
            // Decoded at the 40 x 40 pixels the text shows it at, its colour kept.
            EXPECT_EQ(imagem.size(), QSize(40, 40)) << c.nome;
            EXPECT_NE(imagem.pixelColor(20, 20), QColor(192, 192, 192)) << c.nome;
        }
        EXPECT_TRUE(avisos.linhas.isEmpty()) << c.nome << ": " << avisos.linhas.join('\n').toStdString();
        EXPECT_TRUE(caixa.toPlainText().endsWith(QStringLiteral(" FIM"))) << c.nome;
    }
}

TEST(RtfFigurasRepetidas, PicturesPastWhatATextShowsAreNamedOnTheConsole)
{
    const MensagensGravadas<QtWarningMsg> avisos;
    TextoRico caixa;
    ASSERT_TRUE(caixa.LoadFromMemory(rtfComCopias({pngDeClipArt(Qt::red)}, 3000), controls::formatoRtf));
    EXPECT_EQ(figurasDo(*caixa.document()).copias, 1000);
    EXPECT_TRUE(caixa.toPlainText().endsWith(QStringLiteral(" FIM")));
    ASSERT_EQ(avisos.linhas.size(), 1) << avisos.linhas.join('\n').toStdString();
    EXPECT_TRUE(avisos.linhas[0].contains(QStringLiteral("primeiras 1000"))) << avisos.linhas[0].toStdString();
    EXPECT_TRUE(avisos.linhas[0].contains(QStringLiteral("outras 2000 ficam de fora"))) << avisos.linhas[0].toStdString();
}

// Distinct pictures cost their reading each: a text's readers go through a bounded number of
// pixels, so a text of a thousand distinct clip-arts shows the first ones and the others as
// the grey box, said once on the console; a word processor's text of ten photos reads them all.
TEST(RtfFigurasRepetidas, DistinctPicturesAreReadWithinWhatATextMayReadAndNamedPastIt)
{
    const QList<QByteArray> clipArts = clipArtsDistintas(1000);
    ASSERT_EQ(clipArts.size(), 1000);
    // Ten distinct photos: one picture saved at ten qualities.
    QImage foto(2400, 1800, QImage::Format_RGB32);
    for (int y = 0; y < foto.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(foto.scanLine(y));
        for (int x = 0; x < foto.width(); ++x)
            linha[x] = qRgb((x / 10) & 0xFF, (y / 8) & 0xFF, (x + y) / 20 & 0xFF);
    }
    QList<QByteArray> fotos;
    for (int i = 0; i < 10; ++i) {
        QByteArray jpeg;
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        foto.save(&b, "JPEG", 80 + i);
        fotos << jpeg;
    }
    QByteArray rtfFotos = "{\\rtf1\\ansi Fotos";
    for (const QByteArray& f : fotos)
        rtfFotos += "{\\pict\\jpegblip\\picwgoal4800\\pichgoal3600 " + f.toHex() + "}\\par ";
    rtfFotos += "}";
    const struct {
        const char* nome;
        QByteArray rtf;
        int figuras;
        bool cinzas;
    } casos[] = {
        {"ten photos of 2400 x 1800", rtfFotos, 10, false},
        {"a thousand distinct clip-arts", rtfComCopias(clipArts, 1000), 1000, true},
    };
    for (const auto& c : casos) {
        const MensagensGravadas<QtWarningMsg> avisos;
        TextoRico caixa;
        ASSERT_TRUE(caixa.LoadFromMemory(c.rtf, controls::formatoRtf)) << c.nome;
        const Figuras f = figurasDo(*caixa.document());
        EXPECT_EQ(f.copias, c.figuras) << c.nome;
        EXPECT_EQ(f.nomes.contains(QStringLiteral("rtfpict:cinza")), c.cinzas) << c.nome;
        if (!c.cinzas) {
            EXPECT_EQ(f.nomes.size(), c.figuras) << c.nome;
            EXPECT_TRUE(avisos.linhas.isEmpty()) << c.nome << ": " << avisos.linhas.join('\n').toStdString();
            continue;
        }
        // Most are read; the rest are named in one line.
        EXPECT_GT(f.nomes.size(), 500) << c.nome;
        EXPECT_LT(f.nomes.size(), 1000) << c.nome;
        ASSERT_EQ(avisos.linhas.size(), 1) << c.nome << ": " << avisos.linhas.join('\n').toStdString();
        EXPECT_TRUE(avisos.linhas[0].contains(QString::number(1000 - (f.nomes.size() - 1)) + QStringLiteral(" delas ficam de fora")))
            << avisos.linhas[0].toStdString();
    }
}

// Three such texts on one screen: what each one's pictures took is charged to the screen's
// share, so together they read little more than one text may, not three times it.
TEST(RtfFigurasRepetidas, TheTextsOfAScreenReadTheirDistinctPicturesWithinItsShare)
{
    const QByteArray rtf = rtfComCopias(clipArtsDistintas(1000), 1000);
    QWidget tela;
    std::vector<std::unique_ptr<TextoRico>> textos;
    int lidas = 0;
    for (int i = 0; i < 3; ++i) {
        textos.push_back(std::make_unique<TextoRico>(&tela));
        ASSERT_TRUE(textos.back()->LoadFromMemory(rtf, controls::formatoRtf));
        const Figuras f = figurasDo(*textos.back()->document());
        lidas += int(f.nomes.size() - (f.nomes.contains(QStringLiteral("rtfpict:cinza")) ? 1 : 0));
    }
    // One text alone reads some 630 of them (above).
    EXPECT_GT(lidas, 500);
    EXPECT_LT(lidas, 800);
}
