/*
 * Exercises a control array through labels, plain widgets and timers parented to throwaway forms.
 * Element 0 is a template that counts as loaded before it exists; it is made at its first use, and
 * a load gives a new element the template's settings of that moment. Refused calls are told apart
 * by their error numbers. An unload frees the index at once, but the object lives until a deferred
 * deletion is delivered, so tests hold QPointers and deliver that deletion themselves. Because
 * such deletions wait in the application's queue, tests that count or time them first drain what
 * earlier tests left there.
 */
#include "platform/forms/ControlArray.h"
#include "support/ErrorNumber.h"
#include "support/PinturasSobre.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// Delivers the waiting DeferredDelete events at once, for any receiver, without running an event
// loop. The type has to be named: Qt's ordinary event processing holds back deletions posted at
// the current loop level, so processEvents() here would leave the objects alive.
void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(ControlArray, TemplateIsElementZeroHiddenUnderTheParent)
{
    QWidget form;
    ControlArray<QLabel> rotulo("rotulo", &form);
    form.show();
    // Element 0 answers as loaded although nothing has asked for it yet; the access on the next
    // line is its first use.
    ASSERT_TRUE(rotulo.IsLoaded(0));
    EXPECT_EQ(rotulo[0]->parentWidget(), &form);
    EXPECT_EQ(rotulo[0]->objectName(), "rotulo");
    EXPECT_TRUE(rotulo[0]->isHidden());
    EXPECT_EQ(rotulo.loadedIndices(), std::vector<int>{0});
}

TEST(ControlArray, LoadedElementTakesTheTemplatesParentAndPropertiesButStartsHidden)
{
    QWidget form;
    QWidget body(&form);
    ControlArray<QLabel> rotulo("rotulo", &body);
    QLabel* templ = rotulo[0];
    templ->setGeometry(10, 20, 30, 40);
    templ->setText("modelo");
    templ->setFont(QFont("DejaVu Sans", 17));
    templ->setEnabled(false);
    templ->setToolTip("dica");
    setTag(templ, "rotulo");
    // The template is shown on purpose: the element must still come out hidden, which proves that
    // visibility is the one setting here that does not follow the template.
    templ->show();
    form.show();

    int loadedIndex = -1;
    // The handler runs inside Load, before it returns, so the captured index can be checked right
    // after the call.
    rotulo.setLoadHandler([&](int index, QLabel&) { loadedIndex = index; });
    QLabel* element = rotulo.Load(3);

    EXPECT_EQ(loadedIndex, 3);
    EXPECT_EQ(element->parentWidget(), &body);
    EXPECT_EQ(element->geometry(), QRect(10, 20, 30, 40));
    EXPECT_EQ(element->text(), "modelo");
    EXPECT_EQ(element->font().pointSize(), 17);
    EXPECT_FALSE(element->isEnabled());
    EXPECT_EQ(element->toolTip(), "dica");
    EXPECT_EQ(tag(element), "rotulo");
    EXPECT_TRUE(element->isHidden());
    EXPECT_EQ(rotulo[3], element);

    // Each element keeps a Tag of its own.
    setTag(element, "imagem");
    EXPECT_EQ(tag(rotulo[0]), "rotulo");
}

TEST(ControlArray, EachLoadTakesTheTemplateAsItIsThen)
{
    QWidget form;
    ControlArray<QLabel> rotulo("rotulo", &form);
    QLabel* templ = rotulo[0];
    // Loaded before the template is touched, so this is the alignment of an untouched label; the
    // second case returns to it.
    const Qt::Alignment inicial = rotulo.Load(1)->alignment();

    // The template changed between loads, then back to what a new label has: each element
    // follows the template of its own load.
    const struct {
        QString texto;
        Qt::Alignment alinhamento;
        int indice;
    } casos[] = {
        {"modelo", Qt::AlignRight, 2},
        {"", inicial, 3},
        {"outro", Qt::AlignCenter, 4},
    };
    // Case 3 is the telling one: after "modelo" and AlignRight, the template goes back to an empty
    // text and the initial alignment. An element that kept anything from the load of index 2 would
    // show it here.
    for (const auto& caso : casos) {
        templ->setText(caso.texto);
        templ->setAlignment(caso.alinhamento);
        QLabel* element = rotulo.Load(caso.indice);
        EXPECT_EQ(element->text(), caso.texto) << caso.indice;
        EXPECT_EQ(element->alignment(), caso.alinhamento) << caso.indice;
    }
    // Elements are copies made at load time; the three template changes since then have not
    // reached element 1.
    EXPECT_EQ(rotulo[1]->text(), QString());
}

TEST(ControlArray, AnElementLoadedWithItsKindCarriesItBeforeItsLoadHandlersRun)
{
    QWidget form;
    ControlArray<QLabel> texto("Texto", &form);
    setTag(texto[0], "modelo");
    QString tagInHandler;
    texto.setLoadHandler([&](int, QLabel& element) { tagInHandler = tag(&element); });

    // The second argument becomes the element's Tag in place of the template's "modelo". It has to
    // be set before the load handler runs, since a handler may choose what to do by the Tag.
    QLabel* element = texto.Load(4, "texto");
    EXPECT_EQ(tag(element), "texto");
    EXPECT_EQ(tagInHandler, "texto");
    EXPECT_EQ(tag(texto[0]), "modelo");
    // A second load of the same index still fails, and leaves the element's kind alone.
    EXPECT_EQ(errorNumber([&] { texto.Load(4, "imagem"); }), 360);
    EXPECT_EQ(tag(texto[4]), "texto");
}

TEST(ControlArray, RefusesWhatTheFormRuntimeRefuses)
{
    QWidget form;
    ControlArray<QLabel> imagem("imagem", &form);
    imagem.Load(1);
    struct Case {
        const char* what;
        std::function<void()> action;
        int number;
    };
    // Valid indices run from 0 to 32767, and one outside them gives 340, the same number as a
    // missing element. Index 0 is always taken, so loading it gives 360 like any loaded index,
    // while unloading it has a number of its own, 362.
    const Case cases[] = {
        {"load of a loaded element", [&] { imagem.Load(1); }, 360},
        {"load of the template", [&] { imagem.Load(0); }, 360},
        {"negative index", [&] { imagem.Load(-1); }, 340},
        {"index above 32767", [&] { imagem.Load(32768); }, 340},
        {"unload of the template", [&] { imagem.Unload(0); }, 362},
        {"unload of a missing element", [&] { imagem.Unload(2); }, 340},
        {"access to a missing element", [&] { (void)imagem[2]; }, 340},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorNumber(c.action), c.number) << c.what;
    // The refused calls left nothing behind: only the template and the one good load remain.
    EXPECT_EQ(imagem.loadedIndices(), (std::vector<int>{0, 1}));
}

TEST(ControlArray, ElementsAreNumberedInTheOrderTheyWereLoadedAcrossArraysAndWindows)
{
    QWidget janela1;
    QWidget janela2;
    ControlArray<QLabel> rotulo("rotulo", &janela1);
    ControlArray<QLabel> imagem("imagem", &janela1);
    ControlArray<QLabel> outro("rotulo", &janela2);
    // The indices are 1, 1, 1 and 2 over three arrays and two windows, so the numbers can follow
    // neither the index nor the array, only the order of the calls.
    QLabel* a = rotulo.Load(1);
    QLabel* b = outro.Load(1);
    QLabel* c = imagem.Load(1);
    QLabel* d = rotulo.Load(2);
    EXPECT_GT(creationOrder(a), 0);
    EXPECT_LT(creationOrder(a), creationOrder(b));
    EXPECT_LT(creationOrder(b), creationOrder(c));
    EXPECT_LT(creationOrder(c), creationOrder(d));
    // Templates, widgets no array loaded and unloaded elements have no number.
    EXPECT_EQ(creationOrder(rotulo[0]), 0);
    EXPECT_EQ(creationOrder(&janela1), 0);
    EXPECT_EQ(creationOrder(nullptr), 0);
    rotulo.Unload(2);
    // The number goes with the unload and not with the destruction: d still points to a live label
    // here, because its deletion has not been delivered.
    EXPECT_EQ(creationOrder(d), 0);
}

TEST(ControlArray, AnEmptyTagIsNoTag)
{
    QLabel sem;
    setTag(&sem, QString());
    EXPECT_EQ(tag(&sem), QString());
    EXPECT_TRUE(sem.dynamicPropertyNames().isEmpty()) << "an empty Tag is not stored on an object without one";
    QLabel com;
    setTag(&com, "rotulo");
    EXPECT_EQ(tag(&com), "rotulo");
    // Unlike the first label, this one holds a Tag already, so the empty value must take its
    // place; skipping it as on an untagged object would leave "rotulo" readable.
    setTag(&com, QString());
    EXPECT_EQ(tag(&com), QString()) << "an empty Tag replaces one set before";
}

TEST(ControlArray, UnloadDestroysTheElementAndFreesItsIndex)
{
    QWidget form;
    ControlArray<QLabel> rotulo("rotulo", &form);
    QPointer<QLabel> first = rotulo.Load(2);
    rotulo.Load(7);
    rotulo.Load(4);
    // Loaded as 2, 7, 4 but listed in ascending order. The count of 4 includes the template, and
    // UBound is the highest index, 7, not the count less one, so a loop from LBound to UBound
    // meets gaps.
    EXPECT_EQ(rotulo.loadedIndices(), (std::vector<int>{0, 2, 4, 7}));
    EXPECT_EQ(rotulo.Count(), 4);
    EXPECT_EQ(rotulo.LBound(), 0);
    EXPECT_EQ(rotulo.UBound(), 7);

    rotulo.Unload(2);
    // The index is free as soon as Unload returns, while the label itself is only hidden and waits
    // for its deletion.
    EXPECT_FALSE(rotulo.IsLoaded(2));
    EXPECT_TRUE(first->isHidden());
    runDeferredDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(rotulo.Load(2), nullptr);

    rotulo.UnloadAll();
    EXPECT_EQ(rotulo.loadedIndices(), std::vector<int>{0});
}

TEST(ControlArray, ElementsGoWithTheirParent)
{
    auto* form = new QWidget;
    ControlArray<QLabel> rotulo("rotulo", form);
    rotulo.Load(1);
    // The array outlives its parent here. Qt deletes the template and element 1 as children of the
    // form, and the array must notice this by itself instead of keeping dangling pointers.
    delete form;
    EXPECT_FALSE(rotulo.IsLoaded(0));
    EXPECT_FALSE(rotulo.IsLoaded(1));
    // With the template gone there is nothing to copy from, so a load fails as if element 0 did
    // not exist.
    EXPECT_EQ(errorNumber([&] { rotulo.Load(2); }), 340);
}

namespace {

// Counts the deferred deletions the event loop delivers, to any object.
class ContaApagamentos : public QObject {
public:
    // A filter on the application object sees the events of the main thread's objects before they
    // do, so deletions are counted whichever object receives them.
    ContaApagamentos() { qApp->installEventFilter(this); }
    ~ContaApagamentos() override { qApp->removeEventFilter(this); }
    int vezes = 0;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::DeferredDelete)
            ++vezes;
        // Passes the event on. Returning true would swallow it and the object would never be
        // deleted.
        return false;
    }
};

} // namespace

TEST(ControlArray, TheElementsUnloadedBeforeTheLoopReturnsAreDeletedTogetherThere)
{
    // Deletions left over from earlier tests would be delivered in the counted round below and
    // spoil the exact count.
    runDeferredDeletes();
    QWidget form;
    ControlArray<QLabel> rotulo("rotulo", &form);
    ControlArray<VbTimer> sensor("sensor", &form);
    std::vector<QPointer<QObject>> descarregados;
    // Labels and timers alternate, giving ten elements of two types in two arrays, so the single
    // deletion expected below cannot be one per array or per type.
    for (int i = 1; i <= 5; ++i) {
        descarregados.emplace_back(rotulo.Load(i));
        descarregados.emplace_back(sensor.Load(i));
    }
    // The screen is cleared: every element is unloaded, and each is still there, hidden,
    // until control returns to the event loop.
    rotulo.UnloadAll();
    sensor.UnloadAll();
    for (const auto& e : descarregados)
        ASSERT_FALSE(e.isNull());
    EXPECT_TRUE(qobject_cast<QWidget*>(descarregados[0].data())->isHidden());

    ContaApagamentos apagamentos;
    runDeferredDeletes();
    for (const auto& e : descarregados)
        EXPECT_TRUE(e.isNull());
    // One deferred deletion for all ten, not one each.
    EXPECT_EQ(apagamentos.vezes, 1);

    // The next clearing gathers its own.
    QPointer<QLabel> outro = rotulo.Load(1);
    rotulo.Unload(1);
    EXPECT_FALSE(outro.isNull());
    runDeferredDeletes();
    EXPECT_TRUE(outro.isNull());
    // The counter is cumulative: one deletion for the first ten elements and one more for this
    // label.
    EXPECT_EQ(apagamentos.vezes, 2);
}

TEST(ControlArray, AnElementUnloadedInAHandlerOutlivesTheNestedLoopsThatHandlerRuns)
{
    // A click that clears the screen and then shows a message box still has the clicked
    // control while the box's own event loop runs; it goes once the click returns.
    runDeferredDeletes();
    QWidget form;
    ControlArray<QLabel> rotulo("rotulo", &form);
    QPointer<QLabel> primeiro = rotulo.Load(1);
    QPointer<QLabel> segundo = rotulo.Load(2);
    bool vivoNoLacoInterno = false;
    QEventLoop externo;
    QTimer::singleShot(0, &form, [&] {
        rotulo.Unload(1);
        QEventLoop interno;
        // A second unload from inside the inner loop. Deletions are gathered together, so this one
        // must not bring forward that of element 1, which was unloaded one loop further out.
        QTimer::singleShot(0, &interno, [&] { rotulo.Unload(2); });
        // Gives the inner loop 30 ms of turns in which a premature deletion would show.
        QTimer::singleShot(30, &interno, &QEventLoop::quit);
        interno.exec();
        // Has to be read here, while the outer handler is still running; after externo returns the
        // element may rightly be gone.
        vivoNoLacoInterno = !primeiro.isNull();
        externo.quit();
    });
    externo.exec();
    EXPECT_TRUE(vivoNoLacoInterno);
    runDeferredDeletes();
    EXPECT_TRUE(primeiro.isNull());
    EXPECT_TRUE(segundo.isNull());
}

namespace {

// A control whose mouse press runs `aoPremir` and leaves the press unaccepted, so that Qt
// passes it on to the control's parent afterwards.
class PremeELeva : public QWidget {
public:
    using QWidget::QWidget;
    // Belongs to the widget, so a widget destroyed while this runs would take the running function
    // with it.
    std::function<void()> aoPremir;

protected:
    void mousePressEvent(QMouseEvent* evento) override
    {
        if (aoPremir)
            aoPremir();
        // An ignored press is offered by Qt to the parent widget next, which means that Qt still
        // uses this widget and its parent after the handler returns.
        evento->ignore();
    }
};

// Counts the mouse presses that reach the watched widget.
class ContaPressoes : public QObject {
public:
    int pressoes = 0;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonPress)
            ++pressoes;
        // The base class returns false, so the press is counted and still reaches the widget.
        return QObject::eventFilter(alvo, evento);
    }
};

} // namespace

TEST(ControlArray, AControlUnloadedInTheModalLoopOfItsOwnPressOutlivesThePressPassedOnToItsParent)
{
    // A press whose handler opens a modal window, during which the screen is replaced: the
    // pressed control, and the control it lies in, must still be there when the press
    // returns and goes on to their parents; they go afterwards.
    runDeferredDeletes();
    QWidget form;
    form.resize(200, 200);
    ControlArray<QWidget> caixa("caixa", &form);
    ControlArray<PremeELeva> botao("botao", &form);
    QPointer<QWidget> fora = caixa.Load(1);
    fora->setGeometry(10, 10, 150, 150);
    fora->show();
    QPointer<PremeELeva> premido = botao.Load(1);
    // The button moves into the box, so deleting the box would delete the button too: both unloads
    // below must wait, not just the button's own.
    premido->setParent(fora);
    premido->setGeometry(10, 10, 100, 100);
    // setParent hides a widget, so it has to be shown after the move.
    premido->show();
    ContaPressoes conta;
    form.installEventFilter(&conta);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    bool vivosAoVoltar = false;
    premido->aoPremir = [&] {
        // Stands in for a modal window: control stays inside the press handler while other events
        // are delivered.
        QEventLoop modal;
        QTimer::singleShot(0, &modal, [&] {
            caixa.Unload(1);
            botao.Unload(1);
            // The screen that replaces it loads the same index again at once.
            botao.Load(1);
            // Quits through another zero timer and not directly, so the loop makes one more turn
            // after the unloads, in which a deletion that came too early would happen.
            QTimer::singleShot(0, &modal, &QEventLoop::quit);
        });
        modal.exec();
        vivosAoVoltar = !premido.isNull() && !fora.isNull();
    };
    // The point (20, 20) of the button is (30, 30) in the box and (40, 40) in the form. Button and
    // box both leave the press unaccepted, so it climbs to the form, whose filter counts it once.
    QTest::mouseClick(premido.data(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(vivosAoVoltar);
    EXPECT_EQ(conta.pressoes, 1);
    EXPECT_FALSE(caixa.IsLoaded(1));
    ASSERT_TRUE(botao.IsLoaded(1));
    EXPECT_NE(botao[1], premido.data());
    EXPECT_TRUE(QTest::qWaitFor([&] { return premido.isNull() && fora.isNull(); }, 5000));
}

TEST(ControlArray, AnUnloadedElementGoneBeforeItsDeletionOrUnloadingAnotherOnItsWayOutIsHandled)
{
    runDeferredDeletes();
    QWidget janela;
    auto* outraJanela = new QWidget;
    ControlArray<QLabel> rotulo("rotulo", &janela);
    ControlArray<QLabel> outro("outro", outraJanela);
    ControlArray<QLabel> seguinte("seguinte", &janela);
    QPointer<QLabel> primeiro = rotulo.Load(1);
    QPointer<QLabel> daOutraJanela = outro.Load(1);
    QPointer<QLabel> ultimo = seguinte.Load(1);
    // The first element's deletion unloads another element.
    QObject::connect(primeiro.data(), &QObject::destroyed, [&] { seguinte.Unload(1); });
    // Both unloaded elements now wait for deletion together, one in each window; the second will
    // be gone before its turn comes.
    rotulo.Unload(1);
    outro.Unload(1);
    // The other window goes first, with its unloaded element.
    delete outraJanela;
    EXPECT_TRUE(daOutraJanela.isNull());

    // This round meets an element already destroyed with its window, and destroying the first
    // label unloads another one while the round is under way.
    runDeferredDeletes();
    EXPECT_TRUE(primeiro.isNull());
    EXPECT_FALSE(seguinte.IsLoaded(1));
    // An element unloaded during a round may be left for the next, so a second one is run before
    // its end is checked.
    runDeferredDeletes();
    EXPECT_TRUE(ultimo.isNull());
}

TEST(ControlArray, TimerArrayElementsTakeEnabledAndIntervalFromTheTemplate)
{
    // Timers are not widgets, so a plain QObject is enough as the parent.
    QObject form;
    ControlArray<VbTimer> timerAnima("timerAnima", &form);
    timerAnima[0]->setEnabled(false);
    timerAnima[0]->setInterval(50);
    VbTimer* stopped = timerAnima.Load(1);
    EXPECT_FALSE(stopped->enabled());
    EXPECT_EQ(stopped->interval(), 50);
    EXPECT_EQ(stopped->parent(), &form);

    timerAnima[0]->setInterval(15);
    timerAnima[0]->setEnabled(true);
    VbTimer* running = timerAnima.Load(2);
    QSignalSpy ticks(running, &VbTimer::tick);
    EXPECT_TRUE(ticks.wait(10000));

    // An unloaded timer ticks no more, even before it is deleted.
    timerAnima.Unload(2);
    const auto counted = ticks.count();
    // 60 ms is four intervals of 15 ms, enough for a timer still running to tick again.
    QTest::qWait(60);
    EXPECT_EQ(ticks.count(), counted);
}

TEST(ControlArray, ATimerElementTakesItsTemplatesSettingsAsTheMetaObjectCopyDoes)
{
    for (const bool ligado : {true, false}) {
        for (const int intervalo : {0, 1, 250, VbTimer::kMaximoIntervalo}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(ligado).arg(intervalo).toStdString());
            QObject form;
            ControlArray<VbTimer> timer("timer", &form);
            timer[0]->setEnabled(ligado);
            timer[0]->setInterval(intervalo);
            setTag(timer[0], "sensor");
            const VbTimer* elemento = timer.Load(1);
            // A reference timer filled by the generic property copy. The array's element must
            // agree with it in all eight combinations of the two loops.
            VbTimer pelaMeta(&form);
            copyProperties(*timer[0], pelaMeta, nullptr);
            EXPECT_EQ(elemento->enabled(), pelaMeta.enabled());
            EXPECT_EQ(elemento->interval(), pelaMeta.interval());
            EXPECT_EQ(elemento->isRunning(), pelaMeta.isRunning());
            // Enabled alone does not make a timer run: with an interval of 0 it stays stopped, and
            // with 1 it runs.
            EXPECT_EQ(elemento->isRunning(), ligado && intervalo > 0);
            EXPECT_EQ(tag(elemento), "sensor");
        }
    }
}

TEST(ControlArray, ElementMayUnloadItselfFromItsOwnEvent)
{
    QObject form;
    ControlArray<VbTimer> timerMove("timerMove", &form);
    timerMove[0]->setInterval(10);
    int ticks = 0;
    timerMove.setLoadHandler([&](int index, VbTimer& timer) {
        // The index is captured by value because the handler's parameter no longer exists when the
        // tick comes; the counter and the array outlive the timer's ticks and are taken by
        // reference.
        QObject::connect(&timer, &VbTimer::tick, [&, index] {
            ++ticks;
            timerMove.Unload(index);
        });
    });
    timerMove.Load(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 10000));
    QTest::qWait(80);   // eight more intervals: an element still loaded would tick again
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timerMove.IsLoaded(5));
}

namespace {

// An array of labels whose preparation gives the template a text, a place and a Tag, and
// counts its runs.
struct ArrayPreparado {
    // Declared before the array, so it is built before its address is handed over and destroyed
    // after the array.
    QWidget form;
    ControlArray<QLabel> rotulo{"rotulo", &form};
    int preparos = 0;

    ArrayPreparado()
    {
        rotulo.setPreparation([this](QLabel& modelo) {
            ++preparos;
            modelo.setText("preparado");
            modelo.setGeometry(5, 6, 70, 80);
            setTag(&modelo, "rotulo");
        });
    }

    // Searches the whole tree under the form, so unloaded labels not yet deleted are counted too;
    // deferred deletions must be delivered before this is called.
    qsizetype rotulos() const { return form.findChildren<QLabel*>().size(); }
};

} // namespace

TEST(ControlArray, TheTemplateIsMadeAndPreparedOnceAtItsFirstUse)
{
    struct Caso {
        const char* uso;
        std::function<void(ControlArray<QLabel>&)> usa;
        qsizetype rotulos; // labels under the parent afterwards, template included
        int preparos;
    };
    const Caso casos[] = {
        {"never used: counted, never made",
         [](ControlArray<QLabel>& a) {
             // Questions about indices and bounds are answered as if the template existed, without
             // making it.
             EXPECT_TRUE(a.IsLoaded(0));
             EXPECT_EQ(a.loadedIndices(), std::vector<int>{0});
             EXPECT_EQ(a.Count(), 1);
             EXPECT_EQ(a.LBound(), 0);
             EXPECT_EQ(a.UBound(), 0);
             EXPECT_EQ(a.madeTemplate(), nullptr);
         },
         0, 0},
        {"refusals that need no template",
         [](ControlArray<QLabel>& a) {
             // These calls are refused from the index alone, and UnloadAll has nothing to unload,
             // so none of them makes the template.
             EXPECT_EQ(errorNumber([&] { a.Unload(0); }), 362);
             EXPECT_EQ(errorNumber([&] { a.Load(0); }), 360);
             EXPECT_EQ(errorNumber([&] { (void)a[1]; }), 340);
             EXPECT_EQ(errorNumber([&] { a.Load(-1); }), 340);
             a.UnloadAll();
         },
         0, 0},
        {"element 0 asked for twice",
         [](ControlArray<QLabel>& a) {
             QLabel* modelo = a[0];
             EXPECT_EQ(a[0], modelo);
             EXPECT_EQ(a.madeTemplate(), modelo);
         },
         1, 1},
        {"first load",
         [](ControlArray<QLabel>& a) {
             // One load makes two labels: the template, prepared first, and then the element
             // copied from it.
             QLabel* element = a.Load(1);
             EXPECT_EQ(element->text(), "preparado");
             EXPECT_EQ(element->geometry(), QRect(5, 6, 70, 80));
             EXPECT_EQ(tag(element), "rotulo");
             EXPECT_TRUE(element->isHidden());
             EXPECT_GT(creationOrder(element), 0);
             EXPECT_EQ(a.loadedIndices(), (std::vector<int>{0, 1}));
         },
         2, 1},
        {"loads, unloads and accesses",
         [](ControlArray<QLabel>& a) {
             // Three labels remain: the template, element 2 and the second element 1. The first
             // element 1 goes when the deletions are delivered.
             a.Load(1);
             (void)a[0];
             a.Load(2);
             a.Unload(1);
             (void)a[0];
             a.Load(1);
             EXPECT_EQ(errorNumber([&] { a.Unload(0); }), 362);
         },
         3, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.uso);
        ArrayPreparado p;
        caso.usa(p.rotulo);
        runDeferredDeletes();
        // Both counts must be taken before the template is asked for below, since that access
        // makes and prepares it where the case had not.
        EXPECT_EQ(p.rotulos(), caso.rotulos);
        EXPECT_EQ(p.preparos, caso.preparos);
        // Whatever came before, the template asked for is there as it always was: hidden
        // under the parent, named, prepared, numbered as no loaded element.
        QLabel* modelo = p.rotulo[0];
        EXPECT_EQ(modelo->parentWidget(), &p.form);
        EXPECT_EQ(modelo->objectName(), "rotulo");
        EXPECT_TRUE(modelo->isHidden());
        EXPECT_EQ(modelo->text(), "preparado");
        EXPECT_EQ(creationOrder(modelo), 0);
        // Ends at 1 in each case: either the use above ran the preparation or the access just now
        // did, never both.
        EXPECT_EQ(p.preparos, 1);
    }
}

TEST(ControlArray, APreparationSetAfterTheTemplateWasMadeRunsAtOnce)
{
    QWidget form;
    ControlArray<QLabel> rotulo("rotulo", &form);
    QLabel* modelo = rotulo[0];
    int preparos = 0;
    rotulo.setPreparation([&](QLabel& m) {
        ++preparos;
        m.setText("tarde");
    });
    // The template already existed, so setPreparation itself ran the function; the later load
    // copies the result without running it again.
    EXPECT_EQ(preparos, 1);
    EXPECT_EQ(modelo->text(), "tarde");
    EXPECT_EQ(rotulo.Load(1)->text(), "tarde");
    EXPECT_EQ(preparos, 1);
}

TEST(ControlArray, ATemplateGoneFromOutsideIsNoLongerLoaded)
{
    struct Caso {
        const char* como;
        bool feitoAntes; // the template was made before it went
        bool apagaPai;   // the parent goes (else the template alone)
    };
    const Caso casos[] = {
        {"template deleted", true, false},
        {"parent deleted with the template", true, true},
        {"parent deleted before the template was made", false, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.como);
        auto* form = new QWidget;
        ControlArray<QLabel> rotulo("rotulo", form);
        int preparos = 0;
        rotulo.setPreparation([&](QLabel&) { ++preparos; });
        // The third case skips this, so its parent goes while the template is still only promised.
        if (caso.feitoAntes)
            (void)rotulo[0];
        if (caso.apagaPai)
            delete form;
        else
            delete rotulo[0];
        EXPECT_FALSE(rotulo.IsLoaded(0));
        EXPECT_TRUE(rotulo.loadedIndices().empty());
        EXPECT_EQ(rotulo.madeTemplate(), nullptr);
        // In the first case the form is still alive and could hold a new template, yet none is
        // made: a template once lost stays lost.
        EXPECT_EQ(errorNumber([&] { rotulo.Load(1); }), 340);
        EXPECT_EQ(errorNumber([&] { (void)rotulo[0]; }), 340);
        // 340 and not the usual 362: an element 0 that is gone is a missing element, no longer a
        // protected template.
        EXPECT_EQ(errorNumber([&] { rotulo.Unload(0); }), 340);
        // Neither the failed load nor the failed access ran the preparation again, or for the
        // first time.
        EXPECT_EQ(preparos, caso.feitoAntes ? 1 : 0);
        if (!caso.apagaPai)
            delete form;
    }
}

TEST(ControlArray, AnArrayInsideAnotherArraysTemplateMakesThatTemplateWithItsOwn)
{
    QWidget form;
    ControlArray<QWidget> faixa("picIEB", &form);
    // The parent is given as a function, called when it is first needed. Passing faixa[0] directly
    // would make that template at once.
    ControlArray<QLabel> barra("tbBrow", [&faixa] { return faixa[0]; });
    EXPECT_TRUE(barra.IsLoaded(0));
    EXPECT_TRUE(form.children().isEmpty());

    // One load sets off a chain: barra needs its own template, which needs its parent, which makes
    // the template of faixa under the form.
    QLabel* element = barra.Load(1);
    QWidget* modeloFaixa = faixa.madeTemplate();
    ASSERT_NE(modeloFaixa, nullptr);
    EXPECT_EQ(modeloFaixa->parentWidget(), &form);
    EXPECT_EQ(barra[0]->parentWidget(), modeloFaixa);
    EXPECT_EQ(element->parentWidget(), modeloFaixa);
    EXPECT_TRUE(barra[0]->isHidden());
}

// Hiding an unloaded element asks for its place to be repainted; its deletion later, by
// which time the place may hold the next screen's controls, asks for nothing more.
TEST(ControlArray, AnUnloadedElementsPlaceIsRepaintedOnceWhenItIsUnloadedNotAgainWhenItIsDeleted)
{
    runDeferredDeletes();
    QWidget form;
    form.setAutoFillBackground(true);
    form.resize(200, 100);
    ControlArray<QLabel> rotulo("rotulo", &form);
    QLabel* elemento = rotulo.Load(1);
    elemento->setGeometry(20, 20, 80, 30);
    elemento->setText(QStringLiteral("rótulo"));
    elemento->show();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Lets the paints caused by showing the window finish, so that they are not counted below.
    QCoreApplication::processEvents();

    // The window paints when its posted update request is delivered.
    PinturasSobre pinturas(form, QRect(20, 20, 80, 30));
    rotulo.Unload(1);
    // Delivers the window's update request but not the deferred deletion, so the paint counted
    // here comes from hiding the label, and elemento is still a live pointer afterwards.
    QCoreApplication::sendPostedEvents();
    ASSERT_GT(pinturas.vezes, 0);
    pinturas.vezes = 0;
    QPointer<QLabel> apagado = elemento;
    runDeferredDeletes();
    ASSERT_TRUE(apagado.isNull());
    // A repaint asked for elsewhere now is delivered with any the deletion asked for.
    PinturasSobre outraParte(form, QRect(150, 70, 10, 10));
    form.update(QRect(150, 70, 10, 10));
    QCoreApplication::sendPostedEvents();
    // Proves that the window did paint after the deletion, so a count of zero for the label's
    // place means that no repaint of it was asked for, not that none was delivered. The two areas
    // do not overlap: the label ends at x 99 and y 49, the other begins at 150 and 70.
    ASSERT_GT(outraParte.vezes, 0);
    EXPECT_EQ(pinturas.vezes, 0);
}
