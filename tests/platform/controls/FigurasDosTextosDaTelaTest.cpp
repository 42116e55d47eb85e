// The RTF texts of one screen, read one after another as the screen shows them, each show
// their pictures: a teacher's lesson (a logo on every page of three texts, ten phone photos
// in one text, three texts with a photo each beside six choice tests of long alternatives)
// shows every picture decoded and every alternative whole. Past what a text or its screen
// may decode (two texts of a thousand distinct clip-arts, a picture nested past the depth
// the reader follows), a picture keeps its place as the grey box and its text is named once
// on the console; no text goes blank, no picture goes missing, and the texts read first
// keep what they showed.
#include "platform/controls/LimitesTexto.h"
#include "platform/controls/TextoRico.h"
#include "support/Medida.h"
#include "support/MensagensGravadas.h"

#include <QBuffer>
#include <QImage>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using controls::TextoRico;

namespace {

QByteArray png(const QImage& figura)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    figura.save(&b, "PNG");
    return bytes;
}

// A clip-art of 400 x 400: a square of `cor` on white.
QByteArray clipArt(QRgb cor)
{
    QImage figura(400, 400, QImage::Format_Indexed8);
    figura.setColorCount(2);
    figura.setColor(0, qRgb(255, 255, 255));
    figura.setColor(1, cor);
    figura.fill(0);
    for (int y = 100; y < 300; ++y)
        for (int x = 100; x < 300; ++x)
            figura.setPixel(x, y, 1);
    return png(figura);
}

// A phone photo of 2400 x 1800 as JPEG; `qualidade` makes each one's bytes its own.
QByteArray foto(int qualidade)
{
    static const QImage imagem = [] {
        QImage f(2400, 1800, QImage::Format_RGB32);
        for (int y = 0; y < f.height(); ++y) {
            auto* linha = reinterpret_cast<QRgb*>(f.scanLine(y));
            for (int x = 0; x < f.width(); ++x)
                linha[x] = qRgb((x / 10) & 0xFF, (y / 8) & 0xFF, ((x + y) / 20) & 0xFF);
        }
        return f;
    }();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, "JPEG", qualidade);
    return bytes;
}

// A text of a few words with `figuras` pictures, each on a page of its own.
QByteArray rtfCom(const QList<QByteArray>& figuras, const char* tipo, int twips)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0 Antes\\par ";
    for (const QByteArray& f : figuras)
        rtf += "{\\pict\\" + QByteArray(tipo) + "\\picwgoal" + QByteArray::number(twips) + "\\pichgoal"
               + QByteArray::number(twips * 3 / 4) + " " + f.toHex() + "}\\page ";
    return rtf + " FIM}";
}

QByteArray logoEm(int paginas)
{
    static const QByteArray logo = clipArt(qRgb(200, 30, 30));
    return rtfCom(QList<QByteArray>(paginas, logo), "pngblip", 600);
}

QByteArray clipArtsDistintas(int n)
{
    QList<QByteArray> figuras;
    for (int i = 0; i < n; ++i)
        figuras << clipArt(qRgb(i & 0xFF, (i >> 8) & 0xFF, 128));
    return rtfCom(figuras, "pngblip", 600);
}

// `n` distinct pictures of one pixel.
QByteArray pontosDistintos(int n)
{
    QList<QByteArray> figuras;
    for (int i = 0; i < n; ++i) {
        QImage ponto(1, 1, QImage::Format_RGB32);
        ponto.fill(qRgb(i & 0xFF, (i >> 8) & 0xFF, 7));
        figuras << png(ponto);
    }
    return rtfCom(figuras, "pngblip", 600);
}

QByteArray fotos(int n)
{
    QList<QByteArray> figuras;
    for (int i = 0; i < n; ++i)
        figuras << foto(80 + i);
    return rtfCom(figuras, "jpegblip", 4800);
}

// A picture nested `n` groups deep between words (which name the text on the console).
QByteArray figuraAninhada(int n)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0 Antes " + QByteArray::number(n) + " "
           + QByteArray("{\\b ").repeated(n)
           + "{\\pict\\pngblip\\picwgoal600\\pichgoal600 " + clipArt(qRgb(0, 0, 255)).toHex() + "}"
           + QByteArray("}").repeated(n) + " FIM}";
}

struct Figuras {
    int lidas = 0;  // pictures shown decoded
    int cinzas = 0; // pictures shown as the grey box
};

Figuras figurasDo(const QTextDocument& doc)
{
    Figuras f;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat formato = it.fragment().charFormat();
            if (!formato.isImageFormat())
                continue;
            const QString nome = formato.toImageFormat().name();
            const QImage imagem = doc.resource(QTextDocument::ImageResource, QUrl(nome)).value<QImage>();
            const bool cinza = nome == QLatin1String("rtfpict:cinza");
            EXPECT_TRUE(cinza || !imagem.isNull()) << nome.toStdString();
            (cinza ? f.cinzas : f.lidas) += it.fragment().length();
        }
    return f;
}

// What one text of the screen is expected to show.
struct Esperado {
    int figuras;      // pictures it holds, every one shown decoded or grey
    int minimoLidas;  // of them, at least this many decoded
    bool comCinzas;   // some grey, and its text named once on the console
};

} // namespace

TEST(FigurasDosTextosDaTela, EachTextShowsEveryPictureDecodedOrGreyAndTheFirstReadKeepTheirs)
{
    const QByteArray logo600 = logoEm(600);
    const QByteArray logo350 = logoEm(350);
    const QByteArray clipArts = clipArtsDistintas(1000);
    const QByteArray umaFoto = fotos(1);
    const QString longa = QStringLiteral("Uma alternativa longa, como um professor a escreve. ").repeated(60);
    const struct {
        const char* nome;
        std::vector<QByteArray> textos; // in the order the screen reads them
        std::vector<Esperado> esperados;
        int alternativas; // choice alternatives of about 3,000 letters read after the texts
    } casos[] = {
        {"three texts of a logo on 600 pages", {logo600, logo600, logo600}, {{600, 600, false}, {600, 600, false}, {600, 600, false}}, 0},
        {"three texts of a logo on 350 pages", {logo350, logo350, logo350}, {{350, 350, false}, {350, 350, false}, {350, 350, false}}, 0},
        {"a logo on 1,000 pages beside a second text", {logoEm(1000), logo350}, {{1000, 1000, false}, {350, 350, false}}, 0},
        {"ten phone photos in one text", {fotos(10)}, {{10, 10, false}}, 0},
        {"three texts with a photo each beside six choice tests", {umaFoto, umaFoto, umaFoto},
         {{1, 1, false}, {1, 1, false}, {1, 1, false}}, 30},
        {"two texts of 1,000 distinct clip-arts", {clipArts, clipArts}, {{1000, 500, true}, {1000, 0, true}}, 0},
        {"seven texts of 1,000 distinct pictures of one pixel", std::vector<QByteArray>(7, pontosDistintos(1000)),
         {{1000, 1000, false}, {1000, 1000, false}, {1000, 1000, false}, {1000, 1000, false}, {1000, 1000, false},
          {1000, 1000, false}, {1000, 100, true}}, 0},
        {"a picture nested 150 groups deep", {figuraAninhada(150)}, {{1, 1, false}}, 0},
        {"a picture nested 199 groups deep", {figuraAninhada(199)}, {{1, 0, true}}, 0},
        {"a picture nested 250 groups deep", {figuraAninhada(250)}, {{1, 0, true}}, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QWidget tela;
        tela.resize(1024, 768);
        std::vector<std::unique_ptr<TextoRico>> textos;
        const MensagensGravadas<QtWarningMsg> avisos;
        const Medida medida;
        std::vector<QStringList> avisosDe;
        for (const QByteArray& rtf : caso.textos) {
            const qsizetype antes = avisos.linhas.size();
            textos.push_back(std::make_unique<TextoRico>(&tela));
            textos.back()->resize(600, 400);
            ASSERT_TRUE(textos.back()->LoadFromMemory(rtf, controls::formatoRtf));
            avisosDe.push_back(avisos.linhas.mid(antes));
        }
        std::vector<std::unique_ptr<QPlainTextEdit>> alternativas;
        for (int i = 0; i < caso.alternativas; ++i) {
            alternativas.push_back(std::make_unique<QPlainTextEdit>(&tela));
            alternativas.back()->setPlainText(controls::limitaAlternativa(longa, *alternativas.back(), false));
        }
        tela.show();
        (void)tela.grab();
        // Read, laid out and painted: within a second of the window's work however hostile.
        EXPECT_LT(medida.cpuFioMs(), 1000);
        for (size_t i = 0; i < textos.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const TextoRico& caixa = *textos[i];
            const Esperado& e = caso.esperados[i];
            EXPECT_TRUE(caixa.recusa().isEmpty()) << caixa.recusa().toStdString();
            EXPECT_TRUE(caixa.toPlainText().startsWith(QStringLiteral("Antes")));
            EXPECT_TRUE(caixa.toPlainText().endsWith(QStringLiteral(" FIM")));
            const Figuras f = figurasDo(*caixa.document());
            EXPECT_EQ(f.lidas + f.cinzas, e.figuras);
            EXPECT_GE(f.lidas, e.minimoLidas);
            EXPECT_EQ(f.cinzas > 0, e.comCinzas);
            // Every text with a grey box is named, once.
            EXPECT_EQ(avisosDe[i].size(), e.comCinzas ? 1 : 0) << avisosDe[i].join('\n').toStdString();
        }
        for (const auto& alternativa : alternativas)
            EXPECT_EQ(alternativa->toPlainText(), longa);
    }
}
