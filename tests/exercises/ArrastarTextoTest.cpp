// The text drag-and-drop as a learner does it: pieces pressed and moved onto their gaps,
// right and wrong, the gaps' hints, and the click-to-drag of the sources that a click
// picks up.
#include "EscolhaFixture.h"

#include "exercises/ArrastarTexto.h"
#include "model/ArrastarImagens.h"
#include "platform/forms/Tag.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The learner presses the piece and moves it further than the drag distance.
void arrasta(QWidget* peca)
{
    // The move goes 10 pixels past startDragDistance, the distance below which Qt programs still
    // treat a press and move as a click. The release is sent in any case, because a
    // click-to-select piece takes press and release as its click. sendEvent returns after the
    // event is handled, so the drop is over when this function returns.
    const QPoint inicio(5, 5);
    QMouseEvent aperta(QEvent::MouseButtonPress, inicio, peca->mapToGlobal(inicio), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(peca, &aperta);
    const QPoint fim = inicio + QPoint(QApplication::startDragDistance() + 10, 0);
    QMouseEvent mover(QEvent::MouseMove, fim, peca->mapToGlobal(fim), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(peca, &mover);
    QMouseEvent solta(QEvent::MouseButtonRelease, fim, peca->mapToGlobal(fim), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(peca, &solta);
}

TEST(ArrastarTexto, ARightPieceFillsItsGapPlaysItsSoundAndEndsTheScreenOnce)
{
    Escolha e;
    e.par("Sol");
    e.par("Lua");
    e.lacuna(2).som = "acerto.mp3";
    e.tela().mensagem_fim_exercicios = "Fim!";

    // Set before the drag, because the fixture drops on destino while the drag is being run.
    e.destino = e.janela->soltar[1];
    arrasta(e.janela->arrastar[1]);
    EXPECT_EQ(e.arrastos, QStringList({"arrastar 1"}));
    EXPECT_EQ(e.janela->soltar[1]->caption(), "Sol");
    EXPECT_FALSE(e.janela->arrastar[1]->isVisibleTo(e.janela->picCorpo));
    EXPECT_EQ(e.mensagensFim(), 0) << "one gap is still open";

    e.destino = e.janela->soltar[2];
    arrasta(e.janela->arrastar[2]);
    EXPECT_EQ(e.janela->soltar[2]->caption(), "Lua");
    EXPECT_TRUE(e.feitos.contains("ParaTegoObj"));
    EXPECT_TRUE(e.feitos.contains("TocaMp3Obj acerto.mp3"));
    EXPECT_EQ(e.janela->mnusom->caption(), "Silêncio");
    EXPECT_EQ(e.mensagensFim(), 1);
    EXPECT_FALSE(e.feitos.contains("Beep"));
    EXPECT_TRUE(e.registrados().isEmpty()) << "a right drop is learnt by the screen's check";
    EXPECT_EQ(e.modelo.nErrosArrastar, 0);
}

TEST(ArrastarTexto, AWrongPieceIsRefusedCountedAndRecordedOrPastedWhereTheGapTakesIt)
{
    // The record 8 1 0 2 0 reads kind 8, piece 1, verdict wrong, gap 2, not pending. It needs both
    // counting and grava_teste_detalhe: with counting off nothing is recorded although the detail
    // is on. A gap with colar_errado takes the wrong piece as it is, so there is no beep, count or
    // record, and the gap is marked pendente.
    struct Caso {
        const char* nome;
        bool conta;
        uint8_t grava;
        uint8_t colar;
        bool bipa;
        // Expected in both counters, the drag errors and the screen's errors.
        int erros;
        QStringList registro;
        const char* legenda; // the gap's caption afterwards
    } casos[] = {
        {"counted and recorded", true, 1, 0, true, 1, {"8 1 0 2 0"}, ""},
        {"counted, not recorded", true, 0, 0, true, 1, {}, ""},
        {"not counted", false, 1, 0, true, 0, {}, ""},
        {"pasted silently", true, 1, 1, false, 0, {}, "Sol"},
    };
    for (const Caso& c : casos) {
        Escolha e;
        e.par("Sol");
        e.par("sol"); // letter case counts
        e.lContaErros = c.conta;
        e.modelo.objProjetoAtual->grava_teste_detalhe = c.grava;
        e.lacuna(2).colar_errado = c.colar;
        e.destino = e.janela->soltar[2];
        arrasta(e.janela->arrastar[1]);
        EXPECT_EQ(e.feitos.contains("Beep"), c.bipa) << c.nome;
        EXPECT_EQ(e.modelo.nErrosArrastar, c.erros) << c.nome;
        EXPECT_EQ(e.modelo.nErrosTela, c.erros) << c.nome;
        EXPECT_EQ(e.registrados(), c.registro) << c.nome;
        EXPECT_EQ(e.janela->soltar[2]->caption(), c.legenda) << c.nome;
        EXPECT_EQ(e.lacuna(2).pendente, c.colar) << c.nome;
        EXPECT_EQ(e.janela->arrastar[1]->isVisibleTo(e.janela->picCorpo), c.colar == 0) << c.nome;
    }
}

TEST(ArrastarTexto, AFilledGapAPictureAndAnotherWindowsPieceAreIgnored)
{
    Escolha e;
    e.par("Sol");
    e.par("Lua");
    // Lets gap 1 take piece 2 wrongly and so be filled; the right piece then finds it taken and
    // stays visible.
    e.lacuna(1).colar_errado = 1;
    e.destino = e.janela->soltar[1];
    arrasta(e.janela->arrastar[2]); // pasted wrong
    arrasta(e.janela->arrastar[1]); // the right piece, too late
    EXPECT_EQ(e.janela->soltar[1]->caption(), "Lua");
    EXPECT_TRUE(e.janela->arrastar[1]->isVisibleTo(e.janela->picCorpo));

    // The two refusals differ: the picture's data is accepted by the gap as a drop and then
    // ignored, while data from another window is not accepted at all, although index 2 would be
    // right for this gap.
    std::unique_ptr<QMimeData> figura(dadosArrasto(*e.janela, "arrastar_imagem", 1));
    EXPECT_TRUE(Escolha::solta(e.janela->soltar[2], figura.get()));
    EXPECT_TRUE(e.janela->soltar[2]->caption().isEmpty());

    controle outra(e.modelo, e.execucao, ControleServicos{});
    std::unique_ptr<QMimeData> alheia(dadosArrasto(outra, "arrastar", 2));
    EXPECT_FALSE(Escolha::solta(e.janela->soltar[2], alheia.get()));
    EXPECT_TRUE(e.janela->soltar[2]->caption().isEmpty());
    EXPECT_FALSE(e.feitos.contains("Beep"));
    EXPECT_EQ(e.modelo.nErrosArrastar, 0);

    e.modelo.nNivelAtual = 1; // the window serves another level now
    // On the window's own level this would be the right piece for gap 2; here the gap must stay
    // empty.
    std::unique_ptr<QMimeData> certa(dadosArrasto(*e.janela, "arrastar", 2));
    Escolha::solta(e.janela->soltar[2], certa.get());
    EXPECT_TRUE(e.janela->soltar[2]->caption().isEmpty());
}

TEST(ArrastarTexto, TheErrorCountersGoOnPastSixteenBits)
{
    Escolha e;
    e.par("Sol");
    e.par("Lua");
    // 32767 is the largest signed 16-bit value; the wrong drop below adds one, which a counter of
    // that width could not hold.
    e.modelo.nErrosArrastar = 32767;
    e.modelo.nErrosTela = 32767;
    e.destino = e.janela->soltar[2];
    arrasta(e.janela->arrastar[1]);
    EXPECT_EQ(e.modelo.nErrosArrastar, 32768);
    EXPECT_EQ(e.modelo.nErrosTela, 32768);
}

TEST(ArrastarTexto, AGapsClickShowsItsHintAsPlainText)
{
    Escolha e;
    e.par("Sol");
    e.par("Lua");
    e.lacuna(1).dica = "<b>quente</b>";
    // Gap 2 has no hint, so its click must add nothing: the comparison is with the whole list of
    // calls. The tags must come through as typed, not as bold text.
    QTest::mouseClick(e.janela->soltar[1], Qt::LeftButton);
    QTest::mouseClick(e.janela->soltar[2], Qt::LeftButton);
    EXPECT_EQ(e.feitos, QStringList({"msg Lumitrovo - Apresentação|<b>quente</b>"}));
    EXPECT_TRUE(e.feitos.filter("TocaMp3Obj").isEmpty());
}

TEST(ArrastarTexto, AClickPicksUpOnlyAClickToSelectSourceAndTheTimerDragsTheLastClicked)
{
    Escolha e;
    e.par("Sol", 1);
    e.par("Lua", 1);
    e.par("Mar", 0);
    // Pressed and moved, a click-to-select piece does not drag.
    arrasta(e.janela->arrastar[1]);
    EXPECT_TRUE(e.arrastos.isEmpty());
    EXPECT_EQ(forms::tag(e.janela->timerArr), "arrastar") << "the press and release were its click";
    // Called by hand so that the tick comes at a known moment. destino is not set, so the piece is
    // let go over nothing and can be clicked again below.
    timerArr_Timer(e.ex, *e.janela);
    EXPECT_EQ(e.arrastos, QStringList({"arrastar 1"})) << "which drags it on the tick";
    e.arrastos.clear();

    QTest::mouseClick(e.janela->arrastar[3], Qt::LeftButton);
    EXPECT_TRUE(forms::tag(e.janela->timerArr).isEmpty()) << "a source that drags by itself arms nothing";
    EXPECT_EQ(e.janela->timerArr->interval(), 0);

    // Two clicks before the tick: the second replaces the first, so the timer holds index 2 and
    // one drag follows, not two.
    QTest::mouseClick(e.janela->arrastar[1], Qt::LeftButton);
    QTest::mouseClick(e.janela->arrastar[2], Qt::LeftButton);
    EXPECT_EQ(forms::tag(e.janela->timerArr), "arrastar");
    EXPECT_EQ(e.janela->nIndiceArrastar, 2);
    EXPECT_EQ(e.janela->timerArr->interval(), 100);
    EXPECT_TRUE(e.janela->timerArr->enabled());

    e.destino = e.janela->soltar[2];
    // Waits for the real timer, armed at 100 ms; the ten seconds are an upper bound for a slow
    // machine. The tick must also clear the tag and interval and disable the timer, so that a
    // click leads to one drag.
    QTRY_COMPARE_WITH_TIMEOUT(e.arrastos.size(), 1, 10000);
    EXPECT_EQ(e.arrastos, QStringList({"arrastar 2"}));
    EXPECT_EQ(e.janela->soltar[2]->caption(), "Lua");
    EXPECT_TRUE(forms::tag(e.janela->timerArr).isEmpty());
    EXPECT_FALSE(e.janela->timerArr->enabled());
    EXPECT_EQ(e.janela->timerArr->interval(), 0);
}

TEST(ArrastarTexto, TheTimerDragsAPictureSourceAndNothingOnAnotherLevel)
{
    Escolha e;
    CamposFonteImagem c;
    c.nIndice = 1;
    c.selecionarclic = 1;
    e.modelo.atual.colArrastarImagens->AddNew(c);
    controls::FxImage* figura = e.janela->arrastar_imagem.Load(1);
    figura->setGeometry(10, 10, 40, 40);
    figura->show();
    QTest::mouseClick(figura, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(forms::tag(e.janela->timerArr), "arrastar_imagem");
    timerArr_Timer(e.ex, *e.janela);
    EXPECT_EQ(e.arrastos, QStringList({"arrastar_imagem 1"}));

    // Each refused arming must leave the tag empty: index 0 is the control array's template, and
    // level 1 is not the level this window serves.
    armaArrastoClique(e.ex, *e.janela, "arrastar_imagem", 0);
    EXPECT_TRUE(forms::tag(e.janela->timerArr).isEmpty()) << "the template arms nothing";
    e.modelo.nNivelAtual = 1;
    armaArrastoClique(e.ex, *e.janela, "arrastar_imagem", 1);
    EXPECT_TRUE(forms::tag(e.janela->timerArr).isEmpty());
    e.modelo.nNivelAtual = 0;
    // Armed on the window's own level and then switched, so that the tick itself has to notice the
    // change. The count of 1 is the drag from the first tick above.
    armaArrastoClique(e.ex, *e.janela, "arrastar_imagem", 1);
    e.modelo.nNivelAtual = 1;
    timerArr_Timer(e.ex, *e.janela);
    EXPECT_EQ(e.arrastos.size(), 1) << "the tick on another level drags nothing";
    EXPECT_TRUE(forms::tag(e.janela->timerArr).isEmpty()) << "but disarms the timer";
}

} // namespace

TEST(Arrasto, AWindowThatGoesAwayTakesTheDragOfItsControlsWithIt)
{
    Escolha e;
    auto outra = std::make_unique<controle>(e.modelo, e.execucao, ControleServicos{});
    // A source shown inside the window, and a source and a target that outlive it.
    auto* dentro = new QWidget(outra->picCorpo);
    dentro->resize(60, 20);
    QWidget fora;
    fora.resize(60, 20);
    QWidget alvoFora;
    int soltos = 0;
    for (QWidget* fonte : {dentro, &fora})
        arrastaAoMover(e.ex, *outra, *fonte, "arrastar", 1);
    // alvoFora is registered for outra but has no parent, so it can still be sent drops after
    // outra is gone; soltos counts the drops that reach the handler.
    recebeSoltura(*outra, alvoFora, [&soltos](const OrigemArrasto&) { ++soltos; });
    std::unique_ptr<QMimeData> dados(dadosArrasto(*outra, "arrastar", 1));
    EXPECT_TRUE(Escolha::solta(&alvoFora, dados.get()));
    arrasta(&fora);
    EXPECT_EQ(e.arrastos, QStringList{"?"}) << "dragged while its window lives (not e's window: no name)";
    e.arrastos.clear();

    outra->show();
    dentro->show();
    outra.reset(); // the shown source sees its window go while it is destroyed
    // Runs the deletions that were put off with deleteLater, so that they are done before the
    // checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    arrasta(&fora);
    EXPECT_TRUE(e.arrastos.isEmpty()) << "a control of a window that is gone drags nothing";
    // The data was made from outra while it lived; the target must now refuse it, and soltos stays
    // at the 1 from the first drop.
    EXPECT_FALSE(Escolha::solta(&alvoFora, dados.get()));
    EXPECT_EQ(soltos, 1);
}
