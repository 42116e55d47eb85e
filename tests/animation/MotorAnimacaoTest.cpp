// Set-up, start and stop of animations, and the frame timer with its cycles and the end
// of an animation.
#include "JanelaTeste.h"

#include <gtest/gtest.h>

// Element 0 is not counted, so an empty screen gives a quantity of 0.
TEST(InicializaAnima, AScreenWithoutAnimationsKeepsOnlyElementZero)
{
    CenaAnimacao c;
    c.motor->InicializaAnima();
    EXPECT_EQ(c.motor->quantidade(), 0);
}

// The path starts at the centre of the control, not at its corner: 500 + 1000 / 2 = 1000 on both
// axes. The lengths add up to 9000 twips, which over 2 seconds gives 4500 twips a second.
TEST(InicializaAnima, SpeedIsThePathInWholeTwipsOverTheDuration)
{
    CenaAnimacao c;
    // Centre (1000, 1000); segments of 5000 and 4000 twips in 2 seconds.
    LTanimacao& a = c.adiciona(500, 500, 1000, 1000, 1, {{4000, 5000}, {4000, 1000}});
    a.duracao = 2;
    c.motor->InicializaAnima();
    EXPECT_FLOAT_EQ(c.e(1).vetVelocidade, 4500.0f);
    // The speed is split by the segment's direction: 4500 * 3000 / 5000 = 2700 across and 4500 *
    // 4000 / 5000 = 3600 down.
    EXPECT_FLOAT_EQ(c.e(1).vetVelocidadeX, 2700.0f); // towards point 1: (3000, 4000) of 5000
    EXPECT_FLOAT_EQ(c.e(1).vetVelocidadeY, 3600.0f);
    // The first argument is the path point the segment leaves, the second the animation. Upwards
    // is negative, as y grows downwards.
    c.motor->CalculaVelocidadeXY(1, 1); // from point 1 to point 2: straight up
    EXPECT_FLOAT_EQ(c.e(1).vetVelocidadeX, 0.0f);
    EXPECT_FLOAT_EQ(c.e(1).vetVelocidadeY, -4500.0f);
    c.motor->CalculaVelocidadeXY(2, 1); // no point after the last: kept
    EXPECT_FLOAT_EQ(c.e(1).vetVelocidadeY, -4500.0f);
    EXPECT_EQ(c.e(1).vetPontoAtual, 0);
    EXPECT_FALSE(c.e(1).vetSemCaminho);
}

TEST(InicializaAnima, LongSegmentsDoNotOverflow)
{
    // The control has no size, so its centre is (0, 0) and the whole path is the one horizontal
    // segment: 60000 twips / 3 seconds = 20000.
    CenaAnimacao c;
    // 60000 twips: its square does not fit 32 bits.
    LTanimacao& a = c.adiciona(0, 0, 0, 0, 1, {{60000, 0}});
    a.duracao = 3;
    c.motor->InicializaAnima();
    EXPECT_FLOAT_EQ(c.e(1).vetVelocidade, 20000.0f);
    EXPECT_FLOAT_EQ(c.e(1).vetVelocidadeX, 20000.0f);
}

// Four animations in one scene, numbered 1 to 4 in the order they are added; each is checked under
// its own number below.
TEST(InicializaAnima, EdgeCasesOfIntervalsTimersAndSpeed)
{
    CenaAnimacao c;
    LTanimacao& semCaminho = c.adiciona(0, 0, 300, 300, 2);
    semCaminho.autoexecutar = 1;
    semCaminho.tempoframe = 0.05f;
    semCaminho.temporefresh = 70.0f; // 70000 ms: more than a timer takes
    LTanimacao& tresEstados = c.adiciona(0, 0, 300, 300, 3);
    tresEstados.autoexecutar = 1;
    // With this flag set on three frames, both timers are expected to stay off although
    // autoexecutar is 1.
    tresEstados.tempos_3 = 1;
    LTanimacao& parado = c.adiciona(0, 0, 300, 300, 1, {{900, 900}});
    // A path with no duration must give speed 0, not a division by zero.
    parado.duracao = 0;
    // The centre of this control is (150, 150), the same as its first point, so only the second
    // segment has a length: 600 - 150 = 450 twips in 1 second.
    LTanimacao& noCentro = c.adiciona(0, 0, 300, 300, 1, {{150, 150}, {600, 150}});
    noCentro.duracao = 1;
    // A recognisable interval set beforehand, so that the refusal of 70000 ms shows as 40 left in
    // place.
    c.tm(1).setInterval(40);
    c.motor->InicializaAnima();

    EXPECT_EQ(c.ta(1).interval(), 50);
    EXPECT_TRUE(c.ta(1).enabled());
    EXPECT_TRUE(c.tm(1).enabled()); // moves nothing: its speed stays 0
    EXPECT_EQ(c.tm(1).interval(), 40); // 70000 ms is refused: the timer keeps its interval
    // The engine's state still holds the interval that was asked for, though the timer refused it.
    EXPECT_EQ(c.e(1).vetIntervaloMove, 70000);
    EXPECT_TRUE(c.e(1).vetSemCaminho);
    EXPECT_FLOAT_EQ(c.e(1).vetVelocidade, 0.0f);

    EXPECT_EQ(c.ta(2).interval(), 0);
    EXPECT_FALSE(c.ta(2).enabled());
    EXPECT_FALSE(c.tm(2).enabled());

    EXPECT_FLOAT_EQ(c.e(3).vetVelocidade, 0.0f);
    EXPECT_FALSE(c.ta(3).enabled()); // not autoexecutar

    // The first segment has no length: the components stay 0.
    EXPECT_FLOAT_EQ(c.e(4).vetVelocidade, 450.0f);
    EXPECT_FLOAT_EQ(c.e(4).vetVelocidadeX, 0.0f);
    EXPECT_EQ(c.e(4).vetFrameAtual, 1);
    EXPECT_EQ(c.tm(4).interval(), 50);
}

TEST(iniciaAnima, RestartsOnlyWhenTheCyclesAreUsedUp)
{
    CenaAnimacao c;
    LTanimacao& a = c.adiciona(100, 200, 300, 300, 2);
    a.ciclos = 3;
    LTanimacao& repete = c.adiciona(100, 200, 300, 300, 2);
    repete.ciclos = 3;
    repete.looping = 1;
    c.motor->InicializaAnima();

    // Never ended: only resumed.
    c.janela.controle(1).left = 5000;
    c.motor->iniciaAnima(1);
    EXPECT_TRUE(c.ta(1).enabled());
    EXPECT_TRUE(c.tm(1).enabled());
    EXPECT_EQ(c.janela.controle(1).left, 5000);
    EXPECT_EQ(forms::tag(&c.ta(1)), QStringLiteral("0"));

    // Three cycles of two frames: six ticks end it.
    for (int i = 0; i < 6; ++i)
        c.motor->timerAnima_Timer(1);
    EXPECT_EQ(c.e(1).vetCiclos, 0);
    EXPECT_FALSE(c.tm(1).enabled());
    // A restart takes the segment's start time from the clock, so 7.5 must appear in
    // vetTempoSegmento.
    c.agora = 7.5;
    c.motor->iniciaAnima(1);
    EXPECT_EQ(c.e(1).vetCiclos, 3);
    EXPECT_EQ(c.e(1).vetFrameAtual, 1);
    EXPECT_EQ(c.janela.controle(1).left, 100);
    EXPECT_EQ(c.janela.controle(1).top, 200);
    EXPECT_EQ(c.e(1).vetTempoSegmento, 7.5);
    EXPECT_EQ(c.ta(1).interval(), 100);
    EXPECT_TRUE(c.tm(1).enabled());

    // A looping animation is never restarted.
    c.motor->timerAnima_Timer(2);
    c.janela.controle(2).left = 4000;
    c.motor->iniciaAnima(2);
    EXPECT_EQ(c.e(2).vetFrameAtual, 2);
    EXPECT_EQ(c.janela.controle(2).left, 4000);
}

// In plain mode the start shows the control itself and leaves inicializado at 0. In composed mode
// the control stays hidden and the flag is set instead.
TEST(iniciaAnima, VisibilityAndStartedFlagByMode)
{
    CenaAnimacao c;
    LTanimacao& a = c.adiciona(0, 0, 300, 300);
    a.visivelaoexecutar = 1;
    c.motor->InicializaAnima();
    c.motor->iniciaAnima(1);
    EXPECT_TRUE(c.janela.controle(1).visivel);
    EXPECT_EQ(a.inicializado, 0);
    c.composto();
    c.janela.controle(1).visivel = false;
    c.motor->iniciaAnima(1);
    EXPECT_FALSE(c.janela.controle(1).visivel);
    EXPECT_EQ(a.inicializado, 1);
}

// One tick of two frames leaves the single cycle unfinished at frame 2, so the later start resumes
// instead of restarting. Only a restart sets the intervals again, so the timer ends up enabled
// with interval 0 and does not run.
TEST(Interrompe_Animas, StopsTheTimersUntilARestartSetsTheirIntervals)
{
    CenaAnimacao c;
    LTanimacao& a = c.adiciona(0, 0, 300, 300, 2);
    a.autoexecutar = 1;
    a.ciclos = 1;
    c.motor->InicializaAnima();
    c.motor->timerAnima_Timer(1);
    c.motor->Interrompe_Animas();
    EXPECT_FALSE(c.ta(1).enabled());
    EXPECT_EQ(c.ta(1).interval(), 0);
    EXPECT_EQ(c.tm(1).interval(), 0);
    c.motor->iniciaAnima(1); // cycles left: resumed, enabled, but no interval
    EXPECT_TRUE(c.ta(1).enabled());
    EXPECT_FALSE(c.ta(1).isRunning());
    EXPECT_EQ(c.e(1).vetFrameAtual, 2);
}

// The tick comes while the window is not the current level, so the frame must stay at 1.
TEST(timerAnima, ATickOnAnotherLevelChangesNothing)
{
    CenaAnimacao c;
    c.adiciona(0, 0, 300, 300, 3);
    c.motor->InicializaAnima();
    c.janela.corrente = false;
    c.motor->timerAnima_Timer(1);
    EXPECT_EQ(c.e(1).vetFrameAtual, 1);
}

TEST(timerAnima, FramesAdvanceAndTheTimerSignalDrivesTheTick)
{
    CenaAnimacao c;
    LTanimacao& a = c.adiciona(0, 0, 300, 300, 3);
    c.modelo.sTipoObjAtual = QStringLiteral("preenchimento");
    c.modelo.nIndiceObjAtual = 4;
    c.motor->InicializaAnima();
    // Emitting the signal, not calling the handler, shows that InicializaAnima connected the timer
    // to the engine.
    emit c.ta(1).tick();
    EXPECT_EQ(c.e(1).vetFrameAtual, 2);
    EXPECT_EQ(c.janela.controle(1).figura, a.FigurasAnim.get()->Item(2)->figura);
    // One tick gives exactly one focus call, with the index of the current object.
    EXPECT_EQ(c.janela.focos, std::vector<int>{4}); // the blank keeps the focus
}

// With a single frame and no path, each tick completes a cycle, so 3 cycles end at tick 3. A count
// of 0 cycles means no end, checked here over ten ticks. Both modes must agree.
TEST(timerAnima, CyclesOfAnAnimationWithoutPath)
{
    struct Caso {
        bool composto;
        int32_t ciclos;
        int ticksAteOFim; // 0: never ends
    } casos[] = {{false, 3, 3}, {true, 3, 3}, {false, 0, 0}, {true, 0, 0}};
    for (const Caso& caso : casos) {
        CenaAnimacao c;
        LTanimacao& a = c.adiciona(0, 0, 300, 300, 1);
        a.ciclos = caso.ciclos;
        a.interrompe = 1;
        a.autoexecutar = 1;
        if (caso.composto)
            c.composto();
        c.motor->InicializaAnima();
        int fim = 0;
        // Records the first tick that leaves the frame timer disabled; fim stays 0 if none does.
        for (int i = 1; i <= 10 && fim == 0; ++i) {
            c.motor->timerAnima_Timer(1);
            if (!c.ta(1).enabled())
                fim = i;
        }
        EXPECT_EQ(fim, caso.ticksAteOFim) << caso.composto << " " << caso.ciclos;
        EXPECT_EQ(c.tm(1).enabled(), caso.ticksAteOFim == 0);
    }
}

// With a path, the frame timer does not use up cycles: vetCiclos is still 1 after nine ticks. The
// frames alternate 1, 2, 1, so an odd number of ticks leaves frame 2 showing.
TEST(timerAnima, AnimationWithAPathRepeatsItsFramesForEver)
{
    CenaAnimacao c;
    LTanimacao& a = c.adiciona(0, 0, 300, 300, 2, {{900, 900}});
    a.ciclos = 1;
    a.duracao = 1;
    c.motor->InicializaAnima();
    for (int i = 0; i < 9; ++i)
        c.motor->timerAnima_Timer(1);
    EXPECT_EQ(c.e(1).vetFrameAtual, 2);
    EXPECT_EQ(c.e(1).vetCiclos, 1);
}

TEST(timerAnima, TheEndStartsTheChainedAnimation)
{
    CenaAnimacao c;
    LTanimacao& a = c.adiciona(0, 0, 300, 300, 1);
    a.ciclos = 1;
    LTanimacao& b = c.adiciona(0, 0, 300, 300, 1);
    // Names the animation whose end starts this one, by its number.
    b.anima_anterior = 1;
    c.motor->InicializaAnima();
    EXPECT_FALSE(c.ta(2).enabled());
    c.motor->timerAnima_Timer(1);
    EXPECT_TRUE(c.ta(2).enabled());
    EXPECT_TRUE(c.tm(2).enabled());
    // The chained start sets this flag even in plain mode, where a direct iniciaAnima leaves it at
    // 0.
    EXPECT_EQ(b.inicializado, 1);
}

// The end advances the lesson only in navigation mode 1 and when the caption is neither spelling
// of the link window. Each other row breaks one of these conditions.
TEST(timerAnima, AdvanceGuardsAtTheEnd)
{
    struct Caso {
        QString caption;
        uint8_t modo;
        int avancos;
    } casos[] = {{QStringLiteral("Lumitrovo"), 1, 1},
                 {QStringLiteral("Hiperlink"), 1, 0},
                 {QStringLiteral("Hyperlink"), 1, 0},
                 {QStringLiteral("Lumitrovo"), 2, 0}};
    for (const Caso& caso : casos) {
        CenaAnimacao c;
        LTanimacao& a = c.adiciona(0, 0, 300, 300, 1);
        a.ciclos = 1;
        a.avancaraoencerrar = 1;
        a.Invisivel = 1;
        c.janela.caption = caso.caption;
        c.modelo.nModoNavegacao = caso.modo;
        c.motor->InicializaAnima();
        c.janela.controle(1).visivel = true;
        c.motor->timerAnima_Timer(1);
        EXPECT_EQ(c.avancos, caso.avancos) << caso.caption.toStdString() << int(caso.modo);
        // Hidden in every case: before the advance, or as an ending without advance.
        EXPECT_FALSE(c.janela.controle(1).visivel);
        EXPECT_FALSE(c.ta(1).enabled());
        // An ending that advances leaves finalizado at 0; one that is held back marks the
        // animation as finished.
        EXPECT_EQ(a.finalizado, caso.avancos == 1 ? 0 : 1);
        EXPECT_EQ(c.janela.pinturas, 0); // plain mode never composes
    }
}

// The vote is pending while the project asks for one, the counter is active and no option is
// selected. The notice then takes the place of the advance.
TEST(timerAnima, PendingBallotShowsItsNoticeOncePerRun)
{
    for (bool composto : {false, true}) {
        CenaAnimacao c;
        LTanimacao& a = c.adiciona(0, 0, 300, 300, 1);
        a.ciclos = 1;
        a.avancaraoencerrar = 1;
        a.interrompe = 0; // the frames go on after the end
        a.autoexecutar = 1;
        LTanimacao& b = c.adiciona(0, 0, 300, 300, 1);
        b.anima_anterior = 1;
        c.modelo.objProjetoAtual->voto_entrada = 1;
        c.modelo.lContadorAtivo = true;
        if (composto)
            c.composto();
        c.motor->InicializaAnima();
        // The first tick uses up the only cycle and is the end; the other four run past it and
        // must not repeat the notice or the chained start.
        for (int i = 0; i < 5; ++i)
            c.motor->timerAnima_Timer(1);
        ASSERT_EQ(c.mensagens.size(), 1u) << composto;
        EXPECT_EQ(c.mensagens[0], QStringLiteral("Lumitrovo - Apresentação|Voto ainda não foi realizado. Vote em uma das opções"));
        EXPECT_EQ(c.avancos, 0);
        EXPECT_TRUE(c.ta(1).enabled());
        // The count keeps falling past zero: 1 - 5 = -4. It passes zero once, at the first tick.
        EXPECT_EQ(c.e(1).vetCiclos, -4);
        // The chained animation was started once: stopping it shows no new start.
        c.ta(2).setEnabled(false);
        c.motor->timerAnima_Timer(1);
        EXPECT_FALSE(c.ta(2).enabled());

        // With a vote chosen the lesson advances.
        CenaAnimacao d;
        LTanimacao& v = d.adiciona(0, 0, 300, 300, 1);
        v.ciclos = 1;
        v.avancaraoencerrar = 1;
        d.modelo.objProjetoAtual->voto_entrada = 1;
        d.modelo.lContadorAtivo = true;
        // The only difference in the vote's conditions: an option is selected, so the same end
        // advances without a notice.
        d.janela.votoSel = 1;
        d.motor->InicializaAnima();
        d.motor->timerAnima_Timer(1);
        EXPECT_TRUE(d.mensagens.empty());
        EXPECT_EQ(d.avancos, 1);
    }
}

// The first tick builds the background, clears the request and paints the frame over it. The
// second ends the two cycles and paints again without the animation, reusing the same background.
TEST(timerAnima, ComposedModeMakesTheBackgroundOnceAndDropsAFinishedAnimation)
{
    CenaAnimacao c;
    c.composto();
    c.janela.geraFundo = true;
    LTanimacao& a = c.adiciona(0, 0, 30, 30, 1);
    a.ciclos = 2;
    a.Invisivel = 1;
    c.motor->InicializaAnima();
    c.motor->timerAnima_Timer(1);
    EXPECT_EQ(c.janela.fundosGerados, 1);
    EXPECT_FALSE(c.janela.geraFundo);
    EXPECT_EQ(c.janela.pinturas, 1);
    EXPECT_EQ(c.janela.pintado.pixel(0, 0), qRgb(1, 1, 1)); // the frame over the background
    c.motor->timerAnima_Timer(1);
    EXPECT_EQ(c.janela.fundosGerados, 1);
    EXPECT_EQ(a.finalizado, 1);
    EXPECT_EQ(c.janela.pinturas, 2);
    EXPECT_EQ(c.janela.pintado.pixel(0, 0), qRgb(0, 0, 255)); // gone: the background shows
    EXPECT_FALSE(c.ta(1).enabled());
}

// The engine keeps its own pointers to the frames, so replacing those in the model changes nothing
// until renovaFiguras takes them over. The new picture of the current frame must show at once,
// without waiting for a tick.
TEST(renovaFiguras, TurnedFramesReplaceTheEnginesCopiesAndTheCurrentFrameShows)
{
    CenaAnimacao c;
    LTanimacao& a = c.adiciona(0, 0, 300, 300, 3);
    c.motor->InicializaAnima();
    emit c.ta(1).tick(); // frame 2 shows
    auto& quadros = *a.FigurasAnim.get();
    std::vector<std::shared_ptr<QImage>> giradas;
    for (int32_t k = 1; k <= quadros.Count(); ++k) {
        giradas.push_back(std::make_shared<QImage>(20, 10, QImage::Format_RGB32));
        quadros.Item(k)->figura = giradas.back();
    }
    c.motor->renovaFiguras(1);
    // The vector counts from 0 and the frames from 1, so giradas[1] is frame 2.
    EXPECT_EQ(c.janela.controle(1).figura, giradas[1]);
    emit c.ta(1).tick();
    EXPECT_EQ(c.janela.controle(1).figura, giradas[2]);
    c.motor->renovaFiguras(2); // no such animation: nothing happens
    EXPECT_EQ(c.motor->quantidade(), 1);
}
