// The linking exercise done as a learner does it, on a real window shown offscreen: QTest's
// clicks and moves on the pictures, the lines they leave, the sounds, the error count, the
// register's records and the end message.
#include "ExerciciosFixture.h"

#include "evaluation/ContextoRegistro.h"
#include "evaluation/RegistraResposta.h"
#include "exercises/Ligacao.h"
#include "model/ExeTela.h"
#include "model/Liga.h"
#include "model/Tela.h"
#include "presentation/LinhasLiga.h"
#include "presentation/MostraExercicios.h"
#include "support/ProjetoFixture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Ligacao : ExerciciosJanela {
    ProjetoFixture projeto;
    paths::PathMapper mapaRegistro{projeto.folder()};
    std::unique_ptr<db::Database> banco;
    std::unique_ptr<ContextoRegistro> registro;
    bool conta = true;

    // A screen "T1" of `pares` pairs, the first column at the left, the second at the right;
    // the first second-column item is wider and taller than the others. Every item has a
    // sound: "a<i>.wav" on the first column, "b<i>.mp3" on the second.
    Ligacao(int pares, uint8_t clicar, uint8_t errado)
    {
        tela().codigo = QStringLiteral("T1");
        tela().clicar = clicar;
        tela().liga_errado = errado;
        ex.lContaErros = &conta;
        banco = projeto.openProject();
        registro = std::make_unique<ContextoRegistro>(modelo, *banco, mapaRegistro, inicio);
        ex.registro = registro.get();
        ligaLigacao(ex, *janela);
        janela->setWindowStateVb(0);
        janela->setTamanhoExterno(QSize(800, 600));
        janela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        janela->picCorpo->setGeometry(0, 0, 800, 560);
        for (int i = 1; i <= pares; ++i)
            par(i);
        for (int i = 1; i <= pares; ++i)
            mostraLiga(ctx, int16_t(i));
        QTest::mouseMove(janela->picCorpo, QPoint(790, 550));
    }

    void par(int i)
    {
        ColLiga1::Campos c1;
        c1.nIndice = i;
        c1.nX = 600;
        c1.nY = 600 + 1500 * (i - 1);
        c1.largura = 900;
        c1.altura = 900;
        c1.cor_linha = 0x0000FF;
        c1.espessura_linha = 3;
        c1.estilo_linha = 1;
        c1.som = QStringLiteral("a%1.wav").arg(i);
        modelo.atual.colLiga1->AddNew(c1);
        ColLiga2::Campos c2;
        c2.nIndice = i;
        c2.nX = 6000;
        c2.nY = 600 + 1500 * (i - 1);
        c2.largura = i == 1 ? 1500 : 900;
        c2.altura = i == 1 ? 1200 : 900;
        c2.som = QStringLiteral("b%1.mp3").arg(i);
        modelo.atual.colLiga2->AddNew(c2);
    }

    // Register mode: the shown screen's entry is bound.
    void gravaDetalhe()
    {
        modelo.objProjetoAtual->grava_teste_detalhe = 1;
        auto entrada = std::make_shared<ExeTela>();
        entrada->codigo = QStringLiteral("T1");
        modelo.colExeTela->AddObj(entrada);
        modelo.objExeTelaAtual = entrada;
    }

    LTliga1& l1(int i) { return *modelo.atual.colLiga1->Item(i); }
    controls::FxImage* item1(int i) { return janela->liga1[i]; }
    controls::FxImage* item2(int i) { return janela->liga2[i]; }
    forms::Line& linha(int i) { return *janela->Linha_liga[i]; }
    forms::Line& anterior(int i) { return *janela->Linha_anterior[i]; }
    void clica(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10)); }
    void passa(QWidget* w) { QTest::mouseMove(w, QPoint(8, 12)); }
    QPoint centro(QWidget* w) { return liga::centro(*w); }
    static QPoint p1(const forms::Line& l) { return {l.x1(), l.y1()}; }
    static QPoint p2(const forms::Line& l) { return {l.x2(), l.y2()}; }
    int16_t estado() { return tela().liga_ponto_inicial; }
};

TEST(Ligacao, ClickingAnItemAndThenItsPartnerLinksThePairWithItsLineAndSounds)
{
    Ligacao f(2, 1, 0);
    EXPECT_TRUE(f.item1(1)->isVisible());
    EXPECT_TRUE(f.item2(1)->isVisible());

    f.clica(f.item1(1));
    EXPECT_EQ(f.estado(), 1);
    EXPECT_EQ(f.tela().liga_ponto_atual, 1);
    forms::Line& desenho = f.linha(0);
    EXPECT_TRUE(desenho.isVisible());
    EXPECT_EQ(Ligacao::p1(desenho), f.centro(f.item1(1)));
    EXPECT_EQ(desenho.borderWidth(), 3) << "the drawing line takes the pair's width";
    EXPECT_EQ(f.feitos, QStringList({"ParaMp3Obj", "TocaTegoObj a1.wav"})) << "the first column's sound begins";

    // Touching the item where the line began changes nothing.
    f.feitos.clear();
    f.clica(f.item1(1));
    EXPECT_EQ(f.estado(), 1);
    EXPECT_EQ(f.tela().liga_ponto_atual, 1);
    EXPECT_TRUE(f.feitos.isEmpty());

    f.clica(f.item2(1));
    EXPECT_EQ(f.l1(1).liga_ponto_feito, 1);
    EXPECT_EQ(f.estado(), 0);
    EXPECT_EQ(f.tela().liga_ponto_atual, 0);
    EXPECT_FALSE(desenho.isVisible());
    forms::Line& l = f.linha(1);
    EXPECT_TRUE(l.isVisible());
    EXPECT_EQ(Ligacao::p1(l), f.centro(f.item1(1)));
    EXPECT_EQ(Ligacao::p2(l), f.centro(f.item2(1)));
    EXPECT_EQ(l.borderColor(), QColor(Qt::red));
    EXPECT_EQ(f.feitos, QStringList({"ParaTegoObj", "TocaMp3Obj b1.mp3"})) << "the second column's sound completes";

    // The linked item and its partner take no further line.
    f.feitos.clear();
    f.clica(f.item1(1));
    f.clica(f.item2(1));
    EXPECT_EQ(f.estado(), 0);
    EXPECT_TRUE(f.feitos.isEmpty());
}

TEST(Ligacao, AnItemWithItsOwnSoundPlaysItWhereverTheLineBeginsOrEnds)
{
    // A line begun on the second column and completed on the first: without the flag the
    // first column's sound begins and the second's completes; with it each item touched
    // plays its own.
    struct Caso { uint8_t proprio; QStringList inicio; QStringList fim; };
    const std::vector<Caso> casos = {
        {0, {"ParaMp3Obj", "TocaTegoObj a1.wav"}, {"ParaTegoObj", "TocaMp3Obj b1.mp3"}},
        {1, {"ParaTegoObj", "TocaMp3Obj b1.mp3"}, {"ParaMp3Obj", "TocaTegoObj a1.wav"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.proprio));
        Ligacao f(2, 1, 0);
        f.l1(1).associasom_obj = c.proprio;
        f.modelo.atual.colLiga2->Item(1)->associasom_obj = c.proprio;
        f.clica(f.item2(1));
        EXPECT_EQ(f.feitos, c.inicio);
        f.feitos.clear();
        f.clica(f.item1(1));
        EXPECT_EQ(f.l1(1).liga_ponto_feito, 1);
        EXPECT_EQ(f.feitos, c.fim);
    }
}

TEST(Ligacao, AWrongAttemptIsCountedOncePerVisitRecordedAndTheLineGoesOnToTheRightPartner)
{
    Ligacao f(3, 1, 0);
    f.gravaDetalhe();
    f.tela().mensagem_fim_exercicios = QStringLiteral("Tudo ligado!");

    // Begun at the second column, tried on wrong items A, A, B, A of the first column.
    f.clica(f.item2(1));
    EXPECT_EQ(f.estado(), 2);
    f.feitos.clear();
    f.clica(f.item1(2));
    f.clica(f.item1(2));
    f.clica(f.item1(3));
    f.clica(f.item1(2));
    EXPECT_EQ(f.modelo.nErrosTela, 3);
    EXPECT_TRUE(f.feitos.isEmpty()) << "no sound and no beep for a wrong attempt: " << f.feitos.join(",").toStdString();
    EXPECT_EQ(f.l1(2).pendente, 0) << "the wrong link is not kept";
    EXPECT_EQ(f.estado(), 2) << "the line goes on";
    EXPECT_TRUE(f.linha(0).isVisible());
    EXPECT_FALSE(f.linha(2).isVisible());

    // The register holds the first wrong answer of each first-column item.
    const ColExeObjetos& r = *f.modelo.objExeTelaAtual->ColExeObjetos;
    ASSERT_EQ(r.Count(), 2);
    EXPECT_EQ(r.Item(1)->tipoobj, 15);
    EXPECT_EQ(r.Item(1)->indice, 2);
    EXPECT_EQ(r.Item(1)->indice_soltar, 1);
    EXPECT_EQ(r.Item(1)->certoerrado, 0.0f);
    EXPECT_EQ(r.Item(2)->indice, 3);
    EXPECT_EQ(r.Item(2)->indice_soltar, 2) << "the last item counted stands for the other end";

    // The right partner still links.
    f.clica(f.item1(1));
    EXPECT_EQ(f.l1(1).liga_ponto_feito, 1);
    EXPECT_EQ(f.feitos, QStringList({"ParaTegoObj", "TocaMp3Obj b1.mp3"}))
        << "without associasom_obj the second column's sound completes a link made at the first";

    // With counting off a wrong attempt is neither counted nor recorded.
    f.conta = false;
    f.clica(f.item1(2));
    f.clica(f.item2(3));
    EXPECT_EQ(f.modelo.nErrosTela, 3);
    EXPECT_EQ(r.Count(), 2);

    // The last two pairs finish the screen: the end message comes once.
    f.feitos.clear();
    f.clica(f.item2(2));
    f.clica(f.item1(3));
    f.clica(f.item2(3));
    EXPECT_EQ(f.feitos.filter("msg").size(), 1);
    EXPECT_EQ(f.feitos.filter("msg").value(0), QStringLiteral("msg Lumitrovo - Apresentação|Tudo ligado!"));
}

TEST(Ligacao, AKeptWrongLinkStaysDrawnAndBlocksBothItsEnds)
{
    Ligacao f(3, 1, 1);
    f.gravaDetalhe();
    f.clica(f.item1(1));
    f.clica(f.item2(2));
    EXPECT_EQ(f.l1(1).pendente, 1);
    EXPECT_EQ(f.l1(1).indice_errado, 2);
    EXPECT_EQ(f.l1(1).liga_ponto_feito, 0);
    EXPECT_EQ(f.estado(), 0);
    EXPECT_EQ(f.modelo.nErrosTela, 0) << "judged when the screen is left";
    EXPECT_FALSE(f.modelo.objExeTelaAtual->temRespostas());
    forms::Line& l = f.linha(1);
    EXPECT_TRUE(l.isVisible());
    EXPECT_EQ(Ligacao::p1(l), f.centro(f.item1(1)));
    EXPECT_EQ(Ligacao::p2(l), f.centro(f.item2(2)));
    EXPECT_FALSE(f.linha(0).isVisible());

    // Neither end takes a line any more: item 1 is pending, item 2 of the second column
    // is the wrong end, so pair 2 can no longer be linked.
    f.clica(f.item1(1));
    EXPECT_EQ(f.estado(), 0);
    f.clica(f.item2(2));
    EXPECT_EQ(f.estado(), 0);
    f.clica(f.item1(2));
    f.clica(f.item2(2));
    EXPECT_EQ(f.estado(), 1);
    EXPECT_EQ(f.l1(2).liga_ponto_feito, 0);

    // A kept wrong link that finishes the last open item runs no end check.
    f.tela().mensagem_fim_exercicios = QStringLiteral("Fim");
    f.clica(f.item2(3));
    EXPECT_EQ(f.l1(2).pendente, 1);
    EXPECT_EQ(f.l1(2).indice_errado, 3);
    f.clica(f.item1(3));
    EXPECT_EQ(f.estado(), 1);
    f.feitos.clear();
    f.clica(f.item2(1));
    EXPECT_EQ(f.l1(3).pendente, 1);
    EXPECT_TRUE(f.feitos.filter("msg").isEmpty());
}

TEST(Ligacao, WithoutClicksTheMousePassingOverTheItemsDrawsTheLine)
{
    Ligacao f(2, 0, 0);
    f.clica(f.item1(1));
    EXPECT_EQ(f.estado(), 0) << "clicks do nothing when the screen links by moving";
    f.passa(f.item1(1));
    EXPECT_EQ(f.estado(), 1);
    EXPECT_EQ(f.feitos, QStringList({"ParaMp3Obj", "TocaTegoObj a1.wav"}));
    f.passa(f.item2(2));
    EXPECT_EQ(f.modelo.nErrosTela, 1);
    f.passa(f.item2(2));
    EXPECT_EQ(f.modelo.nErrosTela, 1) << "moving on over the same wrong item counts once";
    f.passa(f.item2(1));
    EXPECT_EQ(f.l1(1).liga_ponto_feito, 1);
    EXPECT_TRUE(f.linha(1).isVisible());
}

TEST(Ligacao, ChainedPairsDrawTheirChainLinesAndTheLastClosesThePathToTheFirstPair)
{
    Ligacao f(2, 1, 0);
    f.l1(1).liga_anterior = 1;
    f.l1(2).liga_anterior = 1;
    f.l1(2).liga_primeiro = 1;

    f.clica(f.item1(1));
    EXPECT_FALSE(f.anterior(1).isVisible()) << "the first item has no chain line";
    f.clica(f.item2(1));
    EXPECT_EQ(f.l1(1).liga_ponto_feito, 1);
    EXPECT_EQ(f.estado(), 3) << "the next pair is chained: a line hangs from the linked item";
    EXPECT_TRUE(f.linha(0).isVisible());
    EXPECT_EQ(Ligacao::p1(f.linha(0)), f.centro(f.item2(1)));

    f.clica(f.item1(2));
    EXPECT_EQ(f.estado(), 1);
    forms::Line& cadeia = f.anterior(2);
    EXPECT_TRUE(cadeia.isVisible());
    EXPECT_EQ(Ligacao::p1(cadeia), f.centro(f.item1(2)));
    EXPECT_EQ(Ligacao::p2(cadeia), f.centro(f.item2(1)));
    EXPECT_EQ(cadeia.borderWidth(), 3);

    f.clica(f.item2(2));
    EXPECT_EQ(f.l1(2).liga_ponto_feito, 1);
    forms::Line& fecho = f.anterior(0);
    EXPECT_TRUE(fecho.isVisible());
    EXPECT_EQ(Ligacao::p1(fecho), f.centro(f.item2(2)));
    // The first pair's point: liga1(1)'s corner with half of liga2(1)'s size, which here
    // is off the centre of liga1(1) by half the difference of the sizes.
    const QRect a = f.item1(1)->geometry();
    const QRect b = f.item2(1)->geometry();
    EXPECT_EQ(Ligacao::p2(fecho), QPoint(a.x() + b.width() / 2, a.y() + b.height() / 2));
    EXPECT_NE(Ligacao::p2(fecho), f.centro(f.item1(1)));

    // A linked second-column item whose next pair is open starts a chained line.
    f.l1(2).liga_ponto_feito = 0;
    f.tela().liga_ponto_inicial = 0;
    f.clica(f.item2(1));
    EXPECT_EQ(f.estado(), 3);
}

TEST(Ligacao, AnItemWithoutItsSecondSideCompletesItselfInAChainOrAClosingPair)
{
    Ligacao f(2, 1, 0);
    f.l1(2).desabilita_liga2 = 1;
    f.l1(2).liga_anterior = 1;
    f.l1(2).liga_primeiro = 1;
    f.l1(1).liga_ponto_feito = 1;
    f.tela().mensagem_fim_exercicios = QStringLiteral("Fim");
    f.clica(f.item1(2));
    EXPECT_EQ(f.l1(2).liga_ponto_feito, 1);
    EXPECT_EQ(f.estado(), 0);
    EXPECT_TRUE(f.anterior(2).isVisible());
    EXPECT_TRUE(f.anterior(0).isVisible());
    EXPECT_EQ(Ligacao::p1(f.anterior(0)), f.centro(f.item1(2)));
    EXPECT_EQ(f.feitos.filter("msg").size(), 1);
}

TEST(Ligacao, AWindowBehindAChildScreenIgnoresTheItems)
{
    Ligacao f(1, 1, 0);
    f.modelo.nNivelAtual = 1;
    f.clica(f.item1(1));
    EXPECT_EQ(f.estado(), 0);
    EXPECT_FALSE(ligaErrado(f.ex, 1));
    f.l1(1).indice_errado = 1;
    EXPECT_TRUE(ligaErrado(f.ex, 1));
}

} // namespace

namespace {

TEST(Ligacao, AnItemThatHasFinishedDrawingStopsReportingIt)
{
    Ligacao f(1, 1, 0);
    for (controls::FxImage* item : {f.item1(1), f.item2(1)}) {
        item->setNotify(true);
        emit item->drawingFinished();
        EXPECT_FALSE(item->notify());
    }
    // On another level too: the report makes no level check.
    f.modelo.nNivelAtual = 1;
    f.item1(1)->setNotify(true);
    liga_Notify(f.ex, *f.janela, false, 1);
    EXPECT_FALSE(f.item1(1)->notify());
}

} // namespace
