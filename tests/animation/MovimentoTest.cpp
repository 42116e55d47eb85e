// Motion along paths with a fake clock.
#include "JanelaTeste.h"

#include <gtest/gtest.h>

namespace {

// A 200 x 200 object centred on (0, 0) with the path (1000, 0), (1000, 1000) travelled in
// 2 seconds: 1000 twips per second.
LTanimacao& emL(CenaAnimacao& c, int32_t ciclos = 1)
{
    LTanimacao& a = c.adiciona(-100, -100, 200, 200, 1, {{1000, 0}, {1000, 1000}});
    a.duracao = 2;
    a.ciclos = ciclos;
    a.interrompe = 1;
    a.autoexecutar = 1;
    return a;
}

// This is the control's top left corner, 100 twips left of and above the centre that follows the
// path: a centre at (100, 0) reads as (0, -100). QPointF compares with a tolerance, which absorbs
// the rounding of times such as 0.3.
QPointF lugar(CenaAnimacao& c, int n = 1) { return {c.janela.controle(n).left, c.janela.controle(n).top}; }

} // namespace

TEST(timerMove, StepIsProportionalToTheTimeSinceThePreviousTick)
{
    CenaAnimacao c;
    emL(c);
    c.motor->InicializaAnima();
    c.agora = 0.1;
    c.motor->timerMove_Timer(1);
    EXPECT_EQ(lugar(c), QPointF(0, -100));
    c.agora = 0.3; // twice as late: twice as far
    c.motor->timerMove_Timer(1);
    EXPECT_EQ(lugar(c), QPointF(200, -100));
    EXPECT_FALSE(c.e(1).vetPrimeiroPasso);
}

TEST(timerMove, LeavingASegmentPlacesTheObjectFromTheWholeRun)
{
    CenaAnimacao c;
    emL(c);
    c.motor->InicializaAnima();
    c.agora = 0.3;
    c.motor->timerMove_Timer(1);
    // Adding 0.75 s of the old velocity to the place reached at 0.3 would carry the centre to
    // (1050, 0), past the corner. Measured from the start of the run, the centre is at (1000, 50),
    // which puts the control at (900, -50).
    c.agora = 1.05; // 1050 twips: 50 into the second segment
    c.motor->timerMove_Timer(1);
    EXPECT_EQ(lugar(c), QPointF(900, -50));
    EXPECT_EQ(c.e(1).vetPontoAtual, 1);
    EXPECT_FLOAT_EQ(c.e(1).vetVelocidadeX, 0.0f);
    EXPECT_FLOAT_EQ(c.e(1).vetVelocidadeY, 1000.0f);
}

TEST(timerMove, RunsRepeatWithTheDistanceBeyondTheEndThenStop)
{
    CenaAnimacao c;
    emL(c, 2);
    c.motor->InicializaAnima();
    c.agora = 0.5;
    c.motor->timerMove_Timer(1);
    c.agora = 2.1; // 100 twips past the end of the 2000-twip path
    c.motor->timerMove_Timer(1);
    EXPECT_EQ(c.e(1).vetCiclos, 1);
    EXPECT_EQ(lugar(c), QPointF(0, -100)); // 100 twips into the new run
    // The new run counts from 2.0, when the first one ended, not from the tick at 2.1; so the
    // extra 0.1 s becomes 100 twips.
    EXPECT_DOUBLE_EQ(c.e(1).vetTempoSegmento, 2.0);
    EXPECT_EQ(c.e(1).vetPontoAtual, 0);
    EXPECT_TRUE(c.tm(1).enabled());
    c.agora = 4.2;
    c.motor->timerMove_Timer(1);
    EXPECT_EQ(c.e(1).vetCiclos, 0);
    EXPECT_FALSE(c.tm(1).enabled());
    EXPECT_FALSE(c.ta(1).enabled()); // interrompe
    EXPECT_EQ(lugar(c), QPointF(0, -100)); // stays where it was
}

TEST(timerMove, FirstTickPastTheEndRestartsWhateverTheCycles)
{
    CenaAnimacao c;
    emL(c, 1);
    c.motor->InicializaAnima();
    // Unlike a later tick past the end, this first one uses up no cycle: the count stays 1
    // although two whole runs have gone by. A remainder of exactly 1000 still belongs to index 0.
    c.agora = 5.0; // 5000 twips: 2.5 runs; 1000 into the new one, the end of segment 1
    c.motor->timerMove_Timer(1);
    EXPECT_EQ(c.e(1).vetCiclos, 1);
    EXPECT_EQ(lugar(c), QPointF(900, -100));
    EXPECT_EQ(c.e(1).vetPontoAtual, 0);
    EXPECT_TRUE(c.tm(1).enabled());
    EXPECT_FALSE(c.e(1).vetPrimeiroPasso);
}

TEST(timerMove, SinglePointPathEndsOnTheFirstTickPastIt)
{
    CenaAnimacao c;
    LTanimacao& a = c.adiciona(-100, -100, 200, 200, 1, {{0, 1000}});
    a.duracao = 1;
    a.ciclos = 1;
    c.motor->InicializaAnima();
    c.agora = 0.4;
    c.motor->timerMove_Timer(1);
    EXPECT_EQ(lugar(c), QPointF(-100, 300));
    c.agora = 1.0; // exactly on the point: still inside
    c.motor->timerMove_Timer(1);
    EXPECT_EQ(lugar(c), QPointF(-100, 900));
    // 1200 twips exceed the path's 1000. Ticks have already been handled, so this one ends the
    // single cycle instead of restarting it.
    c.agora = 1.2;
    c.motor->timerMove_Timer(1);
    EXPECT_FALSE(c.tm(1).enabled());
}

TEST(timerMove, NoSpeedNoMoveAndOtherLevelsAreIgnored)
{
    CenaAnimacao c;
    LTanimacao& a = c.adiciona(-100, -100, 200, 200, 1, {{1000, 0}});
    a.duracao = 0;
    emL(c);
    c.motor->InicializaAnima();
    c.agora = 0.5;
    c.motor->timerMove_Timer(1);
    EXPECT_EQ(lugar(c, 1), QPointF(-100, -100));
    // The second object does have a speed, so it is the window no longer being current that holds
    // it. Its first-step flag stays set: the tick did not count.
    c.janela.corrente = false;
    c.motor->timerMove_Timer(2);
    EXPECT_EQ(lugar(c, 2), QPointF(-100, -100));
    EXPECT_TRUE(c.e(2).vetPrimeiroPasso);
}

TEST(timerMove, LoopingRunsStartTheChainedAnimationEveryTimeAndMoveTheBallotFrame)
{
    CenaAnimacao c;
    LTanimacao& a = emL(c, 0);
    a.looping = 1;
    LTanimacao& b = c.adiciona(0, 0, 300, 300, 1);
    b.anima_anterior = 1;
    c.modelo.objProjetoAtual->voto_entrada = 1;
    c.janela.votoSel = 1;
    c.motor->InicializaAnima();
    c.agora = 0.1;
    c.motor->timerMove_Timer(1);
    // The object's corner is at (0, -100) after 100 twips; the frame lies 50 twips further left
    // and up.
    EXPECT_EQ(c.janela.molduraVoto, QPointF(-50, -150));
    for (double fim : {2.5, 4.5}) {
        EXPECT_FALSE(c.ta(2).enabled());
        c.agora = fim;
        c.motor->timerMove_Timer(1);
        EXPECT_TRUE(c.ta(2).enabled()) << fim;
        EXPECT_TRUE(c.tm(1).enabled());
        // Switched off by hand so that the next lap proves a fresh start instead of seeing the
        // previous one.
        c.ta(2).setEnabled(false);
    }
}

TEST(timerMove, AdvancingInvisibleAnimationHidesBeforeTheAdvance)
{
    CenaAnimacao c;
    LTanimacao& a = emL(c);
    a.avancaraoencerrar = 1;
    a.Invisivel = 1;
    bool visivelNoAvanco = true;
    c.motor->servicos().mnuavancar_Click = [&] {
        ++c.avancos;
        visivelNoAvanco = c.janela.controle(1).visivel;
    };
    c.motor->InicializaAnima();
    c.janela.controle(1).visivel = true;
    // The early tick is needed: a first tick already past the end would restart the run and not
    // reach the advance.
    c.agora = 0.1;
    c.motor->timerMove_Timer(1);
    c.agora = 2.5;
    c.motor->timerMove_Timer(1);
    EXPECT_EQ(c.avancos, 1);
    EXPECT_FALSE(visivelNoAvanco);
    EXPECT_FALSE(c.tm(1).enabled());
    EXPECT_FALSE(c.ta(1).enabled());
}

TEST(timerMoveObj, HandsTheTickToTheObjectFunction)
{
    CenaAnimacao c;
    std::vector<int> movidos;
    c.motor->servicos().moveFuncao = [&](int16_t i) { movidos.push_back(i); };
    // This test adds no animation: the index is handed to the service as it is.
    c.motor->timerMoveObj_Timer(3);
    EXPECT_EQ(movidos, std::vector<int>{3});
}
