// The pictures of exam-style alternatives on the window: the showing loads each alternative
// into its box and then gives the boxes their final look with the same texts; each picture is
// decoded once a visit, and a teacher's alternatives (a phone photo in each, thirty ordinary
// ones on a screen) show whole.
#include "ApresentacaoFixture.h"
#include "presentation/MostraExercicios.h"

#include "model/ExeTela.h"
#include "model/Testes.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/TextoRico.h"
#include "platform/paths/PathMapper.h"
#include "support/AlternativaMostrada.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

namespace {

struct Exame : Apresentacao {
    QTemporaryDir pasta;
    paths::PathMapper mapa{pasta.path()};

    Exame()
    {
        ctx.mapa = &mapa;
        modelo.objProjetoAtual = std::make_shared<LTprojeto>();
        modelo.objProjetoAtual->teste_vest = 1;
        modelo.objExeTelaAtual = std::make_shared<ExeTela>();
        registraMostraExercicios(ctx);
    }

    // An exam-style test whose alternative i holds the rich text textos[i - 1].
    void teste(const std::vector<QByteArray>& textos)
    {
        const int32_t n = novoTesteVest(modelo, int(textos.size()), 1);
        const LTteste_vest& t = *modelo.atual.colTestes_vest->Item(n);
        for (size_t i = 0; i < textos.size(); ++i)
            t.alternativas->Item(int32_t(i + 1))->alternativa = textos[i];
    }

    // Shows every test of the screen; gives how many pictures of texts were decoded meanwhile.
    qint64 mostraTodos()
    {
        const qint64 antes = controls::CacheFiguras::instancia().decodificacoesDeTextos();
        for (int16_t n = 1; n <= modelo.atual.colTestes_vest->Count(); ++n)
            ctx.rotinas.rotina(TipoObj::teste_vest)->mostra(n);
        return controls::CacheFiguras::instancia().decodificacoesDeTextos() - antes;
    }

    controls::TextoRico& caixa(int k) { return *janela->alter_vest[k]; }
};

QByteArray comoBytes(const QImage& figura, const char* formato)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    figura.save(&buffer, formato, 90);
    return bytes;
}

// A clip-art of its own colour, `n` telling it apart.
QByteArray clipArt(int n)
{
    QImage figura(300, 300, QImage::Format_RGB32);
    figura.fill(QColor::fromHsv((n * 37) % 360, 200, 220));
    for (int y = n % 50; y < 300; y += 50)
        for (int x = 0; x < 300; ++x)
            figura.setPixel(x, y, qRgb(20, 20, 20));
    return comoBytes(figura, "PNG");
}

// A phone's photo (2400 x 1800) as a JPEG: light and shade under a grain, `n` telling it apart.
QByteArray fotoDeTelefone(int n)
{
    QImage foto(2400, 1800, QImage::Format_RGB32);
    std::minstd_rand grao{static_cast<std::minstd_rand::result_type>(n)};
    for (int y = 0; y < foto.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(foto.scanLine(y));
        for (int x = 0; x < foto.width(); ++x) {
            const int g = int(grao() % 9);
            linha[x] = qRgb((x / 12 + n * 40 + g) % 256, (y / 9 + g) % 256, ((x + y) / 20 + g) % 256);
        }
    }
    return comoBytes(foto, "JPEG");
}

QByteArray comoHex(const QByteArray& bytes)
{
    QByteArray hex;
    const QByteArray digitos = bytes.toHex();
    for (qsizetype i = 0; i < digitos.size(); i += 128)
        hex += digitos.mid(i, 128) + "\r\n";
    return hex;
}

// An alternative as a word processor saves it: a line of text, then its pictures.
QByteArray alternativa(const QString& texto, const std::vector<QByteArray>& pngs, const std::vector<QByteArray>& jpegs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n\\pard\\f0\\fs20 "
                     + texto.toLatin1() + "\\par\r\n";
    for (const QByteArray& png : pngs)
        rtf += "{\\pict\\pngblip\\picw300\\pich300\\picwgoal600\\pichgoal600\r\n" + comoHex(png) + "}";
    for (const QByteArray& jpeg : jpegs)
        rtf += "{\\*\\shppict{\\pict\\picw2400\\pich1800\\picwgoal3600\\pichgoal2700\\jpegblip\r\n" + comoHex(jpeg)
               + "}}";
    return rtf + "\\par\r\nFim da alternativa.\\par\r\n}";
}

} // namespace

// Ten alternatives of four distinct clip-arts each: the first five are loaded by the showing
// and again as the boxes get their final look, with the same bytes; each picture is decoded
// once, and each box shows its text.
TEST(AlternativasFiguras, EachPictureOfAnAlternativeIsDecodedOnceAVisit)
{
    Exame e;
    std::vector<QByteArray> textos;
    for (int i = 1; i <= 10; ++i) {
        std::vector<QByteArray> pngs;
        for (int j = 0; j < 4; ++j)
            pngs.push_back(clipArt(i * 4 + j));
        textos.push_back(alternativa(QStringLiteral("Alternativa %1").arg(i), pngs, {}));
    }
    e.teste(textos);
    EXPECT_EQ(e.mostraTodos(), 40);
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(e.caixa(k).toPlainText().startsWith(QStringLiteral("Alternativa %1\n").arg(k)));
        EXPECT_TRUE(e.caixa(k).toPlainText().endsWith(QStringLiteral("Fim da alternativa.")));
    }
}

// What a teacher makes: a phone's photo in each of five alternatives, and a screen of thirty
// ordinary alternatives (six tests of five). Every photo is read, once, and every text shows
// whole, without the notice of a cut.
TEST(AlternativasFiguras, ATeachersAlternativesShowWholeTheirPhotosReadOnce)
{
    {
        SCOPED_TRACE("a phone's photo in each of five alternatives");
        Exame e;
        std::vector<QByteArray> textos;
        for (int i = 1; i <= 5; ++i)
            textos.push_back(alternativa(QStringLiteral("Foto %1 da feira").arg(i), {}, {fotoDeTelefone(i)}));
        e.teste(textos);
        EXPECT_EQ(e.mostraTodos(), 5);
        for (int k = 1; k <= 5; ++k) {
            SCOPED_TRACE(k);
            EXPECT_FALSE(e.caixa(k).textoParcial());
            EXPECT_TRUE(e.caixa(k).toPlainText().startsWith(QStringLiteral("Foto %1 da feira\n").arg(k)));
            EXPECT_TRUE(e.caixa(k).toPlainText().endsWith(QStringLiteral("Fim da alternativa.")));
        }
    }
    {
        SCOPED_TRACE("thirty ordinary alternatives");
        Exame e;
        for (int t = 0; t < 6; ++t) {
            std::vector<QByteArray> textos;
            for (int i = 1; i <= 5; ++i)
                textos.push_back(alternativa(alternativaComum(t * 5 + i), {}, {}));
            e.teste(textos);
        }
        e.mostraTodos();
        for (int k = 1; k <= 30; ++k) {
            SCOPED_TRACE(k);
            const QString mostrado = e.caixa(k).toPlainText();
            EXPECT_FALSE(e.caixa(k).textoParcial());
            EXPECT_TRUE(mostrado.startsWith(alternativaComum(k)));
            EXPECT_FALSE(mostrado.contains(controls::avisoTextoCortado()));
        }
    }
}

// Ten long alternatives pass the screen's share: each box shows its alternative whole, or cut
// and ending with the notice of its cut, or only the notice that it is not shown; the boxes
// past the fifth, which the final look does not reach, too. None is left empty or cut as if
// it were whole.
TEST(AlternativasFiguras, EveryAlternativePastTheSharesEndSaysSo)
{
    Exame e;
    std::vector<QString> inteiras;
    std::vector<QByteArray> textos;
    for (int i = 1; i <= 10; ++i) {
        QString texto = QStringLiteral("Alternativa %1 ").arg(i);
        while (texto.size() < 300000)
            texto += QStringLiteral("palavra ");
        inteiras.push_back(texto);
        textos.push_back("{\\rtf1\\ansi " + texto.toLatin1() + "}");
    }
    e.teste(textos);
    e.mostraTodos();
    int deFora = 0;
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const AlternativaMostrada mostrada(e.caixa(k).toPlainText());
        if (mostrada.deFora) {
            ++deFora;
        } else if (mostrada.cortada) {
            EXPECT_TRUE(inteiras[size_t(k - 1)].startsWith(mostrada.texto));
            EXPECT_LT(mostrada.texto.size(), inteiras[size_t(k - 1)].size());
        } else {
            EXPECT_TRUE(mostrada.texto.simplified() == inteiras[size_t(k - 1)].simplified())
                << mostrada.texto.size() << " of " << inteiras[size_t(k - 1)].size() << " letters shown";
        }
    }
    EXPECT_GE(deFora, 5);
}
