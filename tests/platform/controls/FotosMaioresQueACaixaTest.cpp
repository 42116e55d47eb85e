// An HTML text whose photo is larger than its box, as a teacher writes it (a paragraph, the
// photo named without a size or with its own, a paragraph): the box shows the text in order,
// the photo between its paragraphs, upright as its orientation tag says, cut at the box like
// any text that overflows it, and with scroll bars the rest comes into view.
#include "platform/controls/TextoRico.h"
#include "support/GeradorFiguras.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>
#include <gtest/gtest.h>

using controls::TextoRico;

namespace {

// A photo seen upright: its top half red, its bottom half blue.
QImage fotoEmPe(int largura, int altura)
{
    QImage f(largura, altura, QImage::Format_RGB32);
    f.fill(qRgb(0, 0, 255));
    for (int y = 0; y < altura / 2; ++y)
        for (int x = 0; x < largura; ++x)
            f.setPixel(x, y, qRgb(255, 0, 0));
    return f;
}

// The photo as a phone held on its side stores it, to be turned a quarter clockwise (EXIF
// orientation 6) when shown.
QImage deitada(const QImage& emPe) { return emPe.transformed(QTransform().rotate(-90)); }

QByteArray salva(const QImage& f, const char* formato)
{
    QByteArray b;
    QBuffer buffer(&b);
    buffer.open(QIODevice::WriteOnly);
    f.save(&buffer, formato, 95);
    return b;
}

bool vermelho(QRgb p) { return qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90; }
bool azul(QRgb p) { return qBlue(p) > 180 && qRed(p) < 90 && qGreen(p) < 90; }
// The letters of the text, black on the white ground.
bool letra(QRgb p) { return qRed(p) < 110 && qGreen(p) < 110 && qBlue(p) < 110; }

// The rows of `tela` that hold a pixel for which `teste` holds, from the first to the last;
// empty when none does.
template<typename Teste>
std::pair<int, int> linhasCom(const QImage& tela, Teste teste)
{
    int primeira = -1, ultima = -1;
    for (int y = 0; y < tela.height(); ++y)
        for (int x = 0; x < tela.width(); ++x)
            if (teste(tela.pixel(x, y))) {
                if (primeira < 0)
                    primeira = y;
                ultima = y;
                break;
            }
    return {primeira, ultima};
}

// The columns of row `y` that are red: the first and how many.
std::pair<int, int> vermelhasNaLinha(const QImage& tela, int y)
{
    int primeira = -1, quantas = 0;
    for (int x = 0; x < tela.width(); ++x)
        if (vermelho(tela.pixel(x, y))) {
            primeira = primeira < 0 ? x : primeira;
            ++quantas;
        }
    return {primeira, quantas};
}

QImage tela(TextoRico& caixa) { return caixa.grab().toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace

TEST(FotosMaioresQueACaixa, APhotoLargerThanItsBoxShowsBetweenItsParagraphsCutAtTheBoxOrScrolledIntoView)
{
    QTemporaryDir pasta;
    // A box of 280 × 160 pixels whose page is 100 twips narrower, as a lesson's text box.
    const QSize caixaTamanho(280, 160);
    const struct {
        const char* nome;
        const char* arquivo;
        QByteArray bytes;
        const char* atributos;
        QSize mostrada; // the size the text shows the photo at
    } casos[] = {
        {"JPEG 400 x 300, no size", "foto.jpg", salva(fotoEmPe(400, 300), "JPEG"), "", {400, 300}},
        {"PNG 600 x 600, no size", "clip.png", salva(fotoEmPe(600, 600).convertToFormat(QImage::Format_ARGB32), "PNG"), "",
         {600, 600}},
        {"JPEG 400 x 300, its own size", "dada.jpg", salva(fotoEmPe(400, 300), "JPEG"), R"( width="400" height="300")",
         {400, 300}},
        {"PNG 40 x 30 shown 80 x 60", "pequena.png", salva(fotoEmPe(40, 30), "PNG"), R"( width="80" height="60")",
         {80, 60}},
        {"JPEG held on its side (orientation 6)", "deitada.jpg",
         geradorfiguras::jpegComOrientacao(deitada(fotoEmPe(300, 400)), 6), "", {300, 400}},
        {"PNG held on its side (orientation 6)", "deitada.png",
         geradorfiguras::pngComOrientacao(deitada(fotoEmPe(300, 400)), 6), "", {300, 400}},
    };
    for (const auto& caso : casos) {
        for (const int barras : {0, 3}) {
            SCOPED_TRACE(std::string(caso.nome) + (barras ? ", scroll bars" : ", no scroll bars"));
            const QString figura = pasta.filePath(QString::fromLatin1(caso.arquivo));
            ASSERT_TRUE(geradorfiguras::gravaArquivo(figura, caso.bytes));
            const QString texto = pasta.filePath(QStringLiteral("texto.html"));
            ASSERT_TRUE(geradorfiguras::gravaArquivo(
                texto, QStringLiteral("<html><body><p>Antes da foto.</p><img src=\"%1\"%2><p>Depois da foto.</p></body></html>")
                           .arg(QString::fromLatin1(caso.arquivo), QString::fromLatin1(caso.atributos))
                           .toUtf8()));
            TextoRico caixa;
            caixa.setLocalizaFigura([&](const QString& nome) { return pasta.filePath(nome); });
            ASSERT_TRUE(caixa.Load(texto, controls::formatoHtml));
            caixa.setPageHeight(caixaTamanho.height() - 7);
            caixa.setPageWidth(caixaTamanho.width() - 7);
            caixa.setBackColorVb(0xFFFFFF);
            caixa.resize(caixaTamanho);
            caixa.setScrollBars(barras);
            caixa.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&caixa));

            // The first paragraph, then the photo below it, its top red, from its left edge
            // across as much of it as the box shows.
            const QImage antes = tela(caixa);
            const auto [primeiraLetra, ultimaLetra] = linhasCom(antes, letra);
            const auto [topo, fundoVermelho] = linhasCom(antes, vermelho);
            ASSERT_GE(primeiraLetra, 0) << "no text shows";
            ASSERT_GE(topo, 0) << "the photo does not show";
            EXPECT_LT(primeiraLetra, topo) << "the first paragraph is not above the photo";
            EXPECT_LT(topo, 40) << "the photo is not right below the first paragraph";
            const auto [esquerda, largura] = vermelhasNaLinha(antes, topo + 1);
            EXPECT_LT(esquerda, 20);
            const int visivel = caixa.viewport()->width() - esquerda;
            EXPECT_GE(largura, std::min(caso.mostrada.width(), visivel) - 12);
            // Upright: its top red from one side to the other.
            EXPECT_TRUE(vermelho(antes.pixel(esquerda + 2, topo + 1)));
            EXPECT_TRUE(vermelho(antes.pixel(esquerda + largura - 3, topo + 1)));

            // The rest: the photo's blue bottom and the last paragraph below it, where the box
            // shows them whole or scrolled into view.
            const bool cabe = topo + caso.mostrada.height() + 30 < caixa.viewport()->height();
            if (!cabe && barras == 0) {
                EXPECT_GE(fundoVermelho, caixa.viewport()->height() - 2) << "the photo is not cut at the box";
                continue;
            }
            if (!cabe) {
                QScrollBar* barra = caixa.verticalScrollBar();
                ASSERT_GT(barra->maximum(), 0);
                barra->setValue(barra->maximum());
            }
            const QImage depois = tela(caixa);
            const auto [topoAzul, fundoAzul] = linhasCom(depois, azul);
            ASSERT_GE(fundoAzul, 0) << "the photo's bottom never shows";
            const auto [letraDepois, ultimaDepois] = linhasCom(depois, [&](QRgb p) { return letra(p); });
            EXPECT_GT(ultimaDepois, fundoAzul) << "the last paragraph is not below the photo";
        }
    }
}
