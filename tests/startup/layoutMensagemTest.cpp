#include "startup/layoutMensagem.h"
#include "startup/mensagem.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Every character is `porCaractere` twips wide ("W" three times as wide), a row 200 twips
// high; wrapping fills each row with as many characters as fit.
class MedidorFixo : public MedidorTexto {
public:
    explicit MedidorFixo(double porCaractere = 100) : m_porCaractere(porCaractere) {}
    double largura(const QString& texto) const override
    {
        double w = 0;
        for (QChar c : texto)
            w += c == QLatin1Char('W') ? 3 * m_porCaractere : m_porCaractere;
        return w;
    }
    double alturaLinha() const override { return 200; }
    double alturaQuebrada(const QString& texto, double largura) const override
    {
        int rows = 0;
        for (const QString& linha : texto.split(QLatin1Char('\n')))
            rows += std::max(1, static_cast<int>(std::ceil(this->largura(linha) / std::max(largura, 1.0))));
        return rows * 200.0;
    }

private:
    double m_porCaractere;
};

LTprojeto estiloPadrao()
{
    LTprojeto p;
    padraoMensagem(p);
    return p;
}

LTprojeto estiloProjeto()
{
    LTprojeto p;
    p.msg_padrao = 0;
    return p;
}

} // namespace

TEST(DimensionaMensagem, OneShortLineInTheStandardStyle)
{
    const LayoutMensagem l = dimensionaMensagem(estiloPadrao(), "Olá", false, MedidorFixo());
    EXPECT_EQ(l.linhas, 2);
    // The label narrows to the text; the box by at most 930 twips.
    EXPECT_DOUBLE_EQ(l.txMensagem.width, 300);
    EXPECT_DOUBLE_EQ(l.larguraInterna, 4680 - 930);
    EXPECT_DOUBLE_EQ(l.largura, 4680 + 90 - 930);
    EXPECT_DOUBLE_EQ(l.txMensagem.left, (3750 - 300) / 2.0);
    // Height 400 + 330 + 3 x TH + 910; the buttons 600 twips above the inner bottom.
    EXPECT_DOUBLE_EQ(l.altura, 400 + 330 + 3 * 200 + 910);
    EXPECT_DOUBLE_EQ(l.alturaInterna, l.altura - 510);
    EXPECT_DOUBLE_EQ(l.btnOk.top, l.alturaInterna - 600);
    EXPECT_DOUBLE_EQ(l.btnOk.height, 400);
    EXPECT_DOUBLE_EQ(l.brnNao.top, l.btnOk.top);
    EXPECT_DOUBLE_EQ(l.btnOk.left, (3750 - 1365) / 2.0);   // one button: centred
    EXPECT_DOUBLE_EQ(l.txMensagem.height, 200);
    EXPECT_FALSE(l.textoCortado);
    EXPECT_DOUBLE_EQ(l.vs.width, l.larguraInterna);
}

TEST(DimensionaMensagem, EmptyMessageInAYesNoBox)
{
    const LayoutMensagem l = dimensionaMensagem(estiloPadrao(), "", true, MedidorFixo());
    EXPECT_EQ(l.linhas, 2);
    EXPECT_DOUBLE_EQ(l.txMensagem.width, 0);
    EXPECT_DOUBLE_EQ(l.larguraInterna, 4680 - 930);
    EXPECT_DOUBLE_EQ(l.btnOk.left, 3075 - 930);   // moved with the box, not centred
    EXPECT_DOUBLE_EQ(l.brnNao.left, 225);
}

TEST(DimensionaMensagem, ProjectStyleHeights)
{
    struct Case { const char* mensagem; int linhas; double texto; };
    const Case cases[] = {
        {"uma linha", 2, 200},            // fits: TH x 1
        {"duas\nlinhas", 3, 4 * 200},     // n = 3: TH x 4
        {"a\r\nb\nc", 4, 5 * 200},        // a carriage return stays part of its line
    };
    for (const auto& c : cases) {
        const LayoutMensagem l = dimensionaMensagem(estiloProjeto(), c.mensagem, false, MedidorFixo());
        EXPECT_EQ(l.linhas, c.linhas) << c.mensagem;
        EXPECT_DOUBLE_EQ(l.altura, 555 + 330 + c.texto + 400 + 510) << c.mensagem;
        EXPECT_DOUBLE_EQ(l.btnOk.height, 555);
        EXPECT_DOUBLE_EQ(l.btnOk.top, l.alturaInterna - 555 - 200);
    }
    // The standard style counts TH x (n + 1) for a single line too.
    EXPECT_DOUBLE_EQ(dimensionaMensagem(estiloPadrao(), "uma linha", false, MedidorFixo()).altura,
                     400 + 330 + 3 * 200 + 910);
}

TEST(DimensionaMensagem, WrappedRowsCountForEveryLine)
{
    // 60 characters 2.5 times as wide as the label; 10 characters fit.
    const double porCaractere = 3975 * 2.5 / 60;
    const QString curta(10, 'a'), longa(60, 'b'), outra(50, 'c');
    const LTprojeto p = estiloPadrao();
    struct Case { QString mensagem; int linhas; };
    const Case cases[] = {
        {curta + "\n" + longa, 1 + 2 + 3},
        {longa + "\n" + curta, 1 + 2 + 3},
        // A later line that is not longer in characters still adds its wrapped rows, so
        // that no text is cut off.
        {curta + "\n" + longa + "\n" + outra, 1 + 3 + 3 + 3},
    };
    for (const auto& c : cases) {
        const LayoutMensagem l = dimensionaMensagem(p, c.mensagem, false, MedidorFixo(porCaractere));
        EXPECT_EQ(l.linhas, c.linhas) << c.mensagem.size();
        EXPECT_DOUBLE_EQ(l.txMensagem.width, 3975);   // wider than the label: no narrowing
        EXPECT_DOUBLE_EQ(l.larguraInterna, 4680);
        EXPECT_FALSE(l.textoCortado);
        EXPECT_LE(l.txMensagem.top + l.txMensagem.height, l.btnOk.top);
    }
}

TEST(DimensionaMensagem, LongMessagesAreNotCutInEitherStyle)
{
    QStringList linhas;
    for (int i = 0; i < 12; ++i)
        linhas << QString("linha %1 com algum texto").arg(i);
    linhas << QString(200, 'x');   // and one that wraps onto several rows
    const QString mensagem = linhas.join('\n');
    for (const LTprojeto& p : {estiloPadrao(), estiloProjeto()}) {
        const LayoutMensagem l = dimensionaMensagem(p, mensagem, true, MedidorFixo());
        const double alturaTexto = MedidorFixo().alturaQuebrada(mensagem, l.txMensagem.width);
        EXPECT_DOUBLE_EQ(l.txMensagem.height, alturaTexto) << int(p.msg_padrao);
        EXPECT_FALSE(l.textoCortado) << int(p.msg_padrao);
        EXPECT_LE(l.txMensagem.top + l.txMensagem.height, l.btnOk.top) << int(p.msg_padrao);
    }
}

TEST(DimensionaMensagem, NarrowsToTheWidestLineAndCentresTheText)
{
    // "iiiiii" has more characters, "WWWW" is wider: the label fits the wider one.
    const LayoutMensagem l = dimensionaMensagem(estiloPadrao(), "iiiiii\nWWWW", true, MedidorFixo());
    EXPECT_DOUBLE_EQ(l.txMensagem.width, 1200);
    EXPECT_DOUBLE_EQ(l.txMensagem.height, 400);
    // A medium text: the box keeps its width when the button's centre is not right of it.
    const LayoutMensagem medio = dimensionaMensagem(estiloPadrao(), QString(35, 'a'), true, MedidorFixo());
    EXPECT_DOUBLE_EQ(medio.txMensagem.width, 3500);
    EXPECT_DOUBLE_EQ(medio.larguraInterna, 4680);
    EXPECT_DOUBLE_EQ(medio.txMensagem.left, (4680 - 3500) / 2.0);
    EXPECT_DOUBLE_EQ(medio.btnOk.left, 3075);
    // Narrowing by less than the limit: g = 4680 - 660 - 3400 = 620.
    const LayoutMensagem g = dimensionaMensagem(estiloPadrao(), QString(34, 'a'), true, MedidorFixo());
    EXPECT_DOUBLE_EQ(g.larguraInterna, 4680 - 620);
    EXPECT_DOUBLE_EQ(g.btnOk.left, 3075 - 620);
}

TEST(DimensionaMensagem, MeasuringFont)
{
    LTprojeto p = estiloProjeto();
    EXPECT_EQ(fonteMedida(p).family(), QFont(msgbox::kFonteDesenho).family());
    EXPECT_DOUBLE_EQ(fonteMedida(p).pointSizeF(), 8.0);   // 0 stands for 8
    p.msg_msg_fonte = "DejaVu Serif";
    p.msg_msg_tamanho = 14;
    p.msg_msg_negrito = 1;
    p.msg_msg_italico = 2;                                   // only 1 switches it on
    const QFont f = fonteMedida(p);
    EXPECT_EQ(f.family(), "DejaVu Serif");
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 14.0);
    EXPECT_TRUE(f.bold());
    EXPECT_FALSE(f.italic());
}
