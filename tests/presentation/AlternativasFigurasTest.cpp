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
#include "support/AlternativasComFiguras.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace alternativascomfiguras;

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
