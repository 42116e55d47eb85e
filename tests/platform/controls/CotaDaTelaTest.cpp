// The screen's share of text: what the boxes of a screen took is kept as they take it, so that
// a box's part costs the same beside a thousand boxes as beside one, and every road by which a
// box leaves its screen (unloaded, deleted, taken again) gives back what it held.
#include "platform/controls/LimitesTexto.h"
#include "platform/controls/TextoRico.h"
#include "platform/forms/ControlArray.h"
#include "support/AlternativaMostrada.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The least of a few times (ns) to charge `n` boxes of one screen, one after another, as the
// boxes of a screen are shown: each asks its part and is charged what its text took.
qint64 nsParaCobrar(int n)
{
    qint64 menor = std::numeric_limits<qint64>::max();
    for (int vez = 0; vez < 7; ++vez) {
        QWidget tela;
        std::vector<std::unique_ptr<QWidget>> caixas;
        for (int i = 0; i < n; ++i)
            caixas.push_back(std::make_unique<QWidget>(&tela));
        QElapsedTimer relogio;
        relogio.start();
        for (auto& caixa : caixas)
            controls::cobraDaTela(*caixa, controls::cotaDaTela(*caixa).parte > 0 ? 1e-6 : 0.0);
        menor = std::min(menor, relogio.nsecsElapsed());
        caixas.clear();
    }
    return menor;
}

// The part of the bounds a new box of `tela` gets.
double parteNova(QWidget& tela)
{
    QWidget caixa(&tela);
    return controls::cotaDaTela(caixa).parte;
}

// A phone's photo (2400 x 1800) as a JPEG: light and shade with a grain, as a camera gives.
QByteArray fotoJpeg()
{
    QImage foto(2400, 1800, QImage::Format_RGB32);
    QRandomGenerator aleatorio(7);
    for (int y = 0; y < foto.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(foto.scanLine(y));
        for (int x = 0; x < foto.width(); ++x) {
            const int grao = int(aleatorio.bounded(24));
            linha[x] = qRgb((x / 10 + grao) % 256, (y / 8 + grao) % 256, ((x + y) / 16 + grao) % 256);
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    foto.save(&buffer, "JPEG", 85);
    return jpeg;
}

// A short formatted text with that photo, as a word processor saves it: its picture in hex
// digits, 128 to a line.
QByteArray textoComFoto(const QByteArray& jpeg)
{
    QByteArray hex;
    const QByteArray digitos = jpeg.toHex();
    for (qsizetype i = 0; i < digitos.size(); i += 128)
        hex += digitos.mid(i, 128) + "\r\n";
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\r\n"
           "\\pard\\plain\\f0\\fs28\\b A feira da cidade\\b0\\par\r\n"
           "\\pard\\fs24 No s\\'e1bado a turma visitou a feira e fotografou as bancas de frutas.\\par\r\n"
           "{\\*\\shppict{\\pict\\picscalex100\\picscaley100\\picw2400\\pich1800\\picwgoal3600\\pichgoal2700\\jpegblip\r\n"
           + hex + "}}\\par\r\n"
           "\\pard Quantas bancas de frutas aparecem na foto?\\par\r\n"
           "\\pard Escreva o nome de tr\\'eas frutas que voc\\'ea conhece.\\par\r\n}";
}

// The pictures a document shows that its reader could read (not its grey box).
int figurasLidas(const QTextDocument& doc)
{
    int figuras = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat() && !f.toImageFormat().name().endsWith(QLatin1String("cinza")))
                ++figuras;
        }
    return figuras;
}

} // namespace

TEST(CotaDaTela, ABoxsPartCostsTheSameHoweverManyBoxesStandBesideIt)
{
    // Six times the boxes take about six times as long (more where 3,000 boxes leave the
    // processor's caches, on a busy machine); the square of their number would be thirty-six
    // times.
    const qint64 poucas = nsParaCobrar(500);
    const qint64 muitas = nsParaCobrar(3000);
    EXPECT_LT(muitas, 24 * poucas) << poucas << " ns for 500 boxes, " << muitas << " ns for 3000";
}

TEST(CotaDaTela, EveryRoadOffTheScreenGivesTheBoxsPartBack)
{
    QWidget tela;
    forms::ControlArray<QWidget> caixas("caixa", &tela);
    EXPECT_DOUBLE_EQ(parteNova(tela), 1.0);
    QWidget* primeira = caixas.Load(1);
    QWidget* segunda = caixas.Load(2);
    controls::cobraDaTela(*primeira, 0.5);
    controls::cobraDaTela(*segunda, 0.25);
    EXPECT_DOUBLE_EQ(parteNova(tela), 0.25);
    // Each box's own part is not counted against it.
    EXPECT_DOUBLE_EQ(controls::cotaDaTela(*primeira).parte, 0.75);

    // Taken again, a box holds its new part in place of the old one.
    controls::cobraDaTela(*primeira, 0.125);
    EXPECT_DOUBLE_EQ(parteNova(tela), 0.625);

    // Unloaded, it holds nothing while it lingers until the event loop deletes it.
    caixas.Unload(1);
    EXPECT_DOUBLE_EQ(parteNova(tela), 0.75);

    // Deleted without being unloaded, nothing either.
    {
        QWidget avulsa(&tela);
        controls::cobraDaTela(avulsa, 0.5);
        EXPECT_DOUBLE_EQ(parteNova(tela), 0.25);
    }
    EXPECT_DOUBLE_EQ(parteNova(tela), 0.75);

    // A box that shows nothing more (a hint hidden) holds 0 and gives the rest back.
    controls::cobraDaTela(*segunda, 0.0);
    EXPECT_DOUBLE_EQ(parteNova(tela), 1.0);

    // Past the share, a box gets only the floor, and nothing once the floors are gone too.
    QWidget* terceira = caixas.Load(3);
    controls::cobraDaTela(*terceira, 1.0);
    EXPECT_DOUBLE_EQ(parteNova(tela), controls::kPisoPorTexto);
    controls::cobraDaTela(*segunda, 1.0);
    EXPECT_DOUBLE_EQ(parteNova(tela), 0.0);
    caixas.UnloadAll();
    EXPECT_DOUBLE_EQ(parteNova(tela), 1.0);
}

// A teacher's screen: three texts of a word processor with a phone photo each (a megabyte and
// a half of RTF, mostly the photo's hex digits) and six choice tests of five ordinary
// alternatives. Each text shows whole, its photo too, and each alternative whole: a picture
// takes its screen's share for its pixels, not for its digits as if they were letters.
TEST(CotaDaTela, TextsWithPhotosAndOrdinaryAlternativesShowWhole)
{
    const QByteArray texto = textoComFoto(fotoJpeg());
    ASSERT_GT(texto.size(), 1000000);
    controls::TextoRico sozinho;
    ASSERT_TRUE(sozinho.LoadFromMemory(texto, controls::formatoRtf));
    ASSERT_EQ(figurasLidas(*sozinho.document()), 1);

    QWidget tela;
    std::vector<std::unique_ptr<controls::TextoRico>> textos;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        textos.push_back(std::make_unique<controls::TextoRico>(&tela));
        ASSERT_TRUE(textos.back()->LoadFromMemory(texto, controls::formatoRtf));
        EXPECT_FALSE(textos.back()->textoParcial());
        EXPECT_EQ(textos.back()->toPlainText(), sozinho.toPlainText());
        EXPECT_EQ(figurasLidas(*textos.back()->document()), 1);
    }
    // The photo took its pixels' part of the decoded pictures' bound, read at the size the
    // text shows it (240 × 180), and its digits a 32nd of their bytes, the rest of the text
    // far less: not the third of the share its digits would take as letters.
    EXPECT_GT(parteNova(tela), 1.0 - 3 * 0.05);
    EXPECT_LT(parteNova(tela), 1.0 - 3 * 0.005);

    std::vector<std::unique_ptr<QPlainTextEdit>> alternativas;
    for (int i = 1; i <= 6; ++i) {
        alternativas.push_back(std::make_unique<QPlainTextEdit>(&tela));
        const QString alternativa = alternativaComum(i);
        const AlternativaMostrada mostrada(controls::limitaAlternativa(alternativa, *alternativas.back(), false));
        EXPECT_FALSE(mostrada.cortada);
        EXPECT_EQ(mostrada.texto, alternativa);
    }
}

// Hostile alternatives (150,000 letters each, twelve on one screen) go past the
// screen's share: each shows whole, or cut and ending with the notice that says so, or only
// the notice that it is not shown; never a part of it as if it were all.
TEST(CotaDaTela, ACutAlternativeIsNeverShownAsIfWhole)
{
    QWidget tela;
    std::vector<std::unique_ptr<QPlainTextEdit>> caixas;
    int inteiras = 0;
    int cortadas = 0;
    int deFora = 0;
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        QString alternativa = QStringLiteral("Alternativa %1: ").arg(i);
        while (alternativa.size() < 150000)
            alternativa += QStringLiteral("palavra ");
        caixas.push_back(std::make_unique<QPlainTextEdit>(&tela));
        const AlternativaMostrada mostrada(controls::limitaAlternativa(alternativa, *caixas.back(), false));
        if (mostrada.deFora) {
            ++deFora;
            EXPECT_TRUE(mostrada.texto.isEmpty());
        } else if (mostrada.cortada) {
            ++cortadas;
            EXPECT_TRUE(alternativa.startsWith(mostrada.texto));
            EXPECT_LT(mostrada.texto.size(), alternativa.size());
        } else {
            ++inteiras;
            EXPECT_EQ(mostrada.texto, alternativa);
        }
    }
    EXPECT_GE(inteiras, 1);
    EXPECT_GE(cortadas + deFora, 1);
}

// The same for exam-style alternatives, rich texts of the lesson: one cut ends with the notice
// of its cut on a paragraph of its own, one left out shows only the notice that it is.
TEST(CotaDaTela, ACutRichAlternativeSaysSo)
{
    QWidget tela;
    QByteArray alternativa = "{\\rtf1\\ansi Alternativa ";
    while (alternativa.size() < 300000)
        alternativa += "palavra ";
    alternativa += "}";
    std::vector<std::unique_ptr<controls::TextoRico>> caixas;
    for (int i = 0; i < 4; ++i) {
        caixas.push_back(std::make_unique<controls::TextoRico>(&tela));
        caixas.back()->LoadFromMemory(alternativa, controls::formatoProprio);
        caixas.back()->avisaCorte();
    }
    // The first whole, without a notice (it took three fifths of the bound of characters); the
    // second cut, and the last left out.
    EXPECT_TRUE(caixas[0]->toPlainText().startsWith(QLatin1String("Alternativa palavra")));
    EXPECT_FALSE(caixas[0]->toPlainText().contains(controls::avisoTextoCortado()));
    const QString cortada = caixas[1]->toPlainText();
    EXPECT_TRUE(cortada.startsWith(QLatin1String("Alternativa palavra")));
    EXPECT_TRUE(cortada.endsWith(QLatin1Char('\n') + controls::avisoTextoCortado()));
    EXPECT_EQ(caixas[3]->toPlainText(), controls::avisoTextoNaoMostrado());
    // A box that holds its whole text is left as it is.
    controls::TextoRico inteira;
    ASSERT_TRUE(inteira.LoadFromMemory("{\\rtf1\\ansi Bras\\'edlia}", controls::formatoProprio));
    inteira.avisaCorte();
    EXPECT_EQ(inteira.toPlainText(), QStringLiteral("Brasília"));
}
