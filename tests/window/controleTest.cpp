#include "window/controle.h"

#include "model/Preenchimentos.h"
#include "model/TiposObjeto.h"

#include "platform/forms/Keys.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/PausaViva.h"
#include "platform/forms/Tag.h"
#include "platform/vb/VbError.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMap>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window with its model and run state, its services recording each call.
struct Janela {
    EstadoModelo modelo;
    EstadoExecucao estado;
    ControleServicos servicos;
    QStringList chamadas;
    std::unique_ptr<controle> w;

    Janela()
    {
        criaModelo(modelo, TamanhoDisplay{});
        modelo.vetCodTelas = {QString(), "T1", "T2", "T3"};
        modelo.nTotalTelas = 3;
        auto anota = [this](const QString& s) { chamadas << s; };
        servicos.apagar_Tela = [anota] { anota("apagar_Tela"); };
        servicos.carregar_tela = [anota](const QString& codigo, bool mostrar) {
            anota(QString("carregar_tela %1 %2").arg(codigo).arg(mostrar));
        };
        servicos.FechaObjetosTela = [anota] { anota("FechaObjetosTela"); };
        servicos.fechaTextosRegistro = [anota] { anota("fechaTextosRegistro"); };
        servicos.mnuavancar_Click = [anota](controle&) { anota("avancar"); };
        servicos.mnuabandonar_Click = [anota](controle&) { anota("abandonar"); };
        servicos.executaComando = [anota](controle&, const QString& palavra) { anota("comando " + palavra); };
        servicos.LimpaProjeto = [anota] { anota("LimpaProjeto"); };
        servicos.escondeFundo = [anota] { anota("escondeFundo"); };
        servicos.apagaArquivosBaixados = [anota] { anota("apagaArquivosBaixados"); };
        servicos.mostraTecladoEleitor = [anota](controle&) { anota("teclado"); };
        servicos.fechaBancosVoto = [anota] { anota("fechaBancosVoto"); };
        servicos.geraSpeech = [anota](controle&, bool) { anota("geraSpeech"); };
        servicos.fechaPortaSerial = [anota] { anota("fechaPortaSerial"); };
        servicos.encerraPrograma = [anota] { anota("encerraPrograma"); };
        servicos.BuscaPalavraDig = [anota](controle&, int16_t n) { anota(QString("busca %1").arg(n)); };
    }

    controle& cria(bool comNavegador = true)
    {
        w = std::make_unique<controle>(modelo, estado, servicos, OpcoesControle{comNavegador, vb::Twips{}});
        chamadas.clear();
        return *w;
    }

    // Shows the window and waits for its first activation.
    bool mostra()
    {
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w.get());
    }

    // A search box of the shown window holding the focus.
    QLineEdit* caixaComFoco()
    {
        QLineEdit* caixa = w->busca.Load(1);
        caixa->clear(); // as its show routine leaves it: the template's "Busca" goes
        caixa->show();
        caixa->setFocus();
        return caixa;
    }

    int conta(const QString& chamada) const { return static_cast<int>(chamadas.count(chamada)); }
};

// Counts the events of one type that reach a widget while it lives.
class ContaEventos : public QObject {
public:
    ContaEventos(QWidget& alvo, QEvent::Type tipo, int& conta) : m_tipo(tipo), m_conta(conta)
    {
        alvo.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == m_tipo)
            ++m_conta;
        return false;
    }

private:
    QEvent::Type m_tipo;
    int& m_conta;
};

QRgb pixel(QWidget& widget, QPoint p)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(p);
}

} // namespace

TEST(controle, CoversTheWholeDisplayBlackWithTheBodyAndNoMenuBarOrDecorations)
{
    Janela j;
    controle& w = j.cria();
    ASSERT_TRUE(j.mostra());
    const QRect tela = w.screen()->geometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.frameGeometry() == tela; }, 2000)) << w.frameGeometry().width();
    EXPECT_EQ(w.WindowState(), 2);
    EXPECT_TRUE(w.windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(w.menuBar()->isVisible());
    EXPECT_TRUE(w.picCorpo->isVisible());
    EXPECT_TRUE(w.isAncestorOf(w.picCorpo));
    EXPECT_EQ(pixel(w, QPoint(w.width() / 2, w.height() / 2)), qRgb(0, 0, 0));
    EXPECT_EQ(pixel(*w.picCorpo, QPoint(3, 3)), qRgb(0, 0, 0));
}

TEST(controle, SavesAGrabOfTheWindowWithALabelInTheBody)
{
    Janela j;
    controle& w = j.cria();
    ASSERT_TRUE(j.mostra());
    controls::FxLabel* rotulo = w.rotulo.Load(1);
    forms::setTag(rotulo, "rotulo");
    rotulo->setGeometry(40, 40, 240, 40);
    rotulo->setBackColor(QColor(255, 255, 0));
    rotulo->setCaption("Lumitrovo");
    rotulo->show();
    const QImage grab = w.grab().toImage();
    const QString pasta = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString arquivo = pasta + "/controle.png";
    ASSERT_TRUE(grab.save(arquivo));
    const QImage lido(arquivo);
    ASSERT_FALSE(lido.isNull());
    EXPECT_EQ(lido.pixelColor(10, 10), QColor(0, 0, 0));
    EXPECT_EQ(lido.pixelColor(w.picCorpo->mapTo(&w, QPoint(45, 45))), QColor(255, 255, 0));
}

TEST(controle, TimersAsCreated)
{
    Janela j;
    controle& w = j.cria();
    struct Caso {
        forms::VbTimer* timer;
        bool enabled;
        int interval;
    };
    const Caso casos[] = {
        {w.Timer1, true, 0},
        {w.Timer2, true, 1500},
        {w.Timer3, false, 0},
        {w.TimerAvanca, false, 0},
        {w.TimerDelayLink, true, 1500},
        {w.timerCommand, false, 0},
        {w.timerCommandWmp, false, 0},
        {w.timerArr, true, 0},
        {w.timerAvaliaGif, false, 0},
        {w.TimerAvaliaAcertoGif, false, 0},
        {w.TimerVoto, true, 0},
        {w.timer_filme[0], false, 50},
        {w.timer_filme_wmp[0], false, 50},
        {w.timerAnima[0], false, 0},
        {w.timerMove[0], false, 0},
        {w.timerMoveObj[0], false, 0},
        {w.TimerSensor[0], true, 0},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.timer->enabled(), c.enabled) << c.timer->objectName().toStdString();
        EXPECT_EQ(c.timer->interval(), c.interval) << c.timer->objectName().toStdString();
        EXPECT_EQ(c.timer->isRunning(), c.timer == w.Timer2 || c.timer == w.TimerDelayLink)
            << c.timer->objectName().toStdString();
    }
}

TEST(controle, GuardTimersTickOnceAfter1500MillisecondsAndStop)
{
    // Only lower bounds on the clock: a busy machine makes the ticks later, never earlier.
    QElapsedTimer desdeCriacao;
    desdeCriacao.start();
    Janela j;
    controle& w = j.cria();
    w.mnuvoltar->setEnabled(false);
    QSignalSpy guarda(w.Timer2, &forms::VbTimer::tick);
    QSignalSpy links(w.TimerDelayLink, &forms::VbTimer::tick);
    qint64 primeiroTique = -1;
    QObject::connect(w.Timer2, &forms::VbTimer::tick, [&] {
        if (primeiroTique < 0)
            primeiroTique = desdeCriacao.elapsed();
    });
    EXPECT_TRUE(w.Timer2->enabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return guarda.count() == 1 && links.count() == 1; }, 20000));
    EXPECT_GE(primeiroTique, 1400);   // coarse timers may come up to 5 % early
    EXPECT_FALSE(w.Timer2->enabled());
    EXPECT_FALSE(w.TimerDelayLink->enabled());
    EXPECT_TRUE(w.mnuvoltar->isEnabled()); // a new window's guard gives back "&Voltar"
    QTest::qWait(1600);
    EXPECT_EQ(guarda.count(), 1);
    EXPECT_EQ(links.count(), 1);
}

TEST(controle, ControlArraysHaveHiddenTemplatesInTheBody)
{
    Janela j;
    controle& a = j.cria(true);
    const std::vector<QWidget*> modelos = {a.rotulo[0], a.imagem[0], a.Filme[0], a.Mensagem[0], a.linha[0],
                                           a.retangulo[0], a.busca[0], a.casca[0], a.Texto[0],
                                           a.Dissertativa[0], a.alter_vest[0], a.alter_vest_opt[0]};
    for (QWidget* modelo : modelos) {
        EXPECT_EQ(modelo->parentWidget(), a.picCorpo) << modelo->objectName().toStdString();
        EXPECT_TRUE(modelo->isHidden()) << modelo->objectName().toStdString();
    }
    ASSERT_NE(a.tbBrow, nullptr);
    EXPECT_EQ((*a.tbBrow)[0]->parentWidget(), (*a.picIEB)[0]);
    EXPECT_EQ((*a.lbBrow)[0]->text(), QStringLiteral("Endereço:"));
    EXPECT_EQ(a.ShapeVotos->borderWidth(), 10);
    EXPECT_EQ(a.ShapeVotos->borderColor(), QColor(0, 0, 0x80));

    Janela k;
    controle& b = k.cria(false);
    EXPECT_FALSE(b.comNavegador());
    EXPECT_EQ(b.picIEB, nullptr);
    EXPECT_EQ(b.tbBrow, nullptr);
    EXPECT_EQ(b.txBrow, nullptr);
    EXPECT_EQ(b.lbBrow, nullptr);
    EXPECT_TRUE(b.rotulo.IsLoaded(0));
}

TEST(controle, EachTemplateIsMadeAtItsFirstUseWithTheWindowsDesignForIt)
{
    Janela j;
    controle& w = j.cria(true);
    const vb::Twips& t = w.twips();
    struct Caso {
        const char* nome;
        std::function<bool(controle&)> preparado; // asks for the template
    };
    const Caso casos[] = {
        {"imagem", [](controle& c) { return !c.imagem[0]->picture().isNull(); }},
        {"imagem_efeito", [](controle& c) { return c.imagem_efeito[0]->stretch() && !c.imagem_efeito[0]->picture().isNull(); }},
        {"anima", [](controle& c) { return c.anima[0]->stretch(); }},
        {"Mensagem", [](controle& c) { return c.Mensagem[0]->text() == "Mensagem"; }},
        {"retangulo", [](controle& c) { return c.retangulo[0]->backStyle() == 1; }},
        {"Filme", [](controle& c) { return c.Filme[0]->text() == "Filme" && c.Filme[0]->font().bold(); }},
        {"filme_tela", [&t](controle& c) { return c.filme_tela[0]->width() == t.toPixels(780); }},
        {"filme_wmp", [&t](controle& c) { return c.filme_wmp[0]->y() == t.toPixels(-2000); }},
        {"teste", [&t](controle& c) { return c.teste[0]->width() == t.toPixels(510); }},
        {"alternativa", [](controle& c) { return c.alternativa[0]->isReadOnly(); }},
        {"arrastar", [](controle& c) { return c.arrastar[0]->dragMode() == 1; }},
        {"soltar", [](controle& c) { return c.soltar[0]->acceptDrops(); }},
        {"alter_vest_opt", [&t](controle& c) { return c.alter_vest_opt[0]->height() == t.toPixels(420); }},
        {"gira", [](controle& c) { return forms::tag(c.gira[0]) == "0" && c.gira[0]->stretch(); }},
        {"arrastar_n", [](controle& c) { return !c.arrastar_n[0]->picture().isNull(); }},
        {"soltar_imagem", [](controle& c) { return c.soltar_imagem[0]->acceptDrops(); }},
        {"imgSol", [](controle& c) { return c.imgSol[0]->acceptDrops(); }},
        {"liga2", [&t](controle& c) { return c.liga2[0]->geometry() == t.toPixels(4005, 4785, 720, 675); }},
        {"Linha_anterior", [&t](controle& c) { return c.Linha_anterior[0]->x2() == t.toPixels(7140); }},
        {"casca", [](controle& c) { return c.casca[0]->borderWidth() == 3; }},
        {"busca", [](controle& c) { return c.busca[0]->text() == "Busca"; }},
        {"lbBrow", [](controle& c) { return (*c.lbBrow)[0]->text() == QStringLiteral("Endereço:"); }},
        {"tbBrow", [](controle& c) { return (*c.tbBrow)[0]->orientation() == Qt::Vertical; }},
        {"timer_filme", [](controle& c) { return c.timer_filme[0]->interval() == 50; }},
    };
    // A new window has made none of them.
    for (const Caso& caso : casos)
        EXPECT_EQ(w.findChild<QObject*>(caso.nome), nullptr) << caso.nome;
    for (const Caso& caso : casos) {
        EXPECT_TRUE(caso.preparado(w)) << caso.nome;
        EXPECT_EQ(w.findChildren<QObject*>(caso.nome).size(), 1) << caso.nome;
    }
    // The toolbars' template lives in the strip's, made with it.
    EXPECT_EQ((*w.tbBrow)[0]->parentWidget(), (*w.picIEB)[0]);
    EXPECT_EQ(w.findChildren<QObject*>("picIEB").size(), 1);
    // An element takes the design its template was made with.
    controls::FxImage* figura = w.liga1.Load(1);
    EXPECT_EQ(figura->geometry(), t.toPixels(3135, 4785, 735, 585));
    EXPECT_EQ(figura->picture(), w.liga1[0]->picture());
}

TEST(controle, MenuTreeWithEveryTopLevelMenuHidden)
{
    Janela j;
    controle& w = j.cria();
    struct Caso {
        forms::MenuItem* item;
        const char* nome;
        QString legenda;
        forms::MenuItem* pai;
    };
    const Caso casos[] = {
        {w.mnuarquivo, "mnuarquivo", "&Projeto", nullptr},
        {w.mnudefinir, "mnudefinir", "Definir", w.mnuarquivo},
        {w.mnudemo, "mnudemo", "Demo", w.mnuarquivo},
        {w.mnu, "mnu", "-", w.mnuarquivo},
        {w.mnuabandonar, "mnuabandonar", "Sair", w.mnuarquivo},
        {w.mnutela, "mnutela", "&Tela", nullptr},
        {w.mnudefi, "mnudefi", QStringLiteral("Definição"), w.mnutela},
        {w.mnuimprimir, "mnuimprimir", "Imprimir", w.mnutela},
        {w.mnui, "mnui", "-", w.mnutela},
        {w.mnureload, "mnureload", "Recarregar Tela", w.mnutela},
        {w.mnusom, "mnusom", "S&om", nullptr},
        {w.mnunota, "mnunota", QStringLiteral("&Situação"), nullptr},
        {w.mnurascunho, "mnurascunho", "&Rascunho", nullptr},
        {w.mnulista, "mnulista", "&Lista", nullptr},
        {w.mnuvoltar, "mnuvoltar", "&Voltar", nullptr},
        {w.mnuavancar, "mnuavançar", QStringLiteral("&Avançar"), nullptr},
        {w.mnuorigem, "mnuorigem", "Or&igem", nullptr},
        {w.mnuretornar, "mnuretornar", "R&etornar", nullptr},
        {w.menuObjetos, "menuObjetos", "Menu objetos", nullptr},
        {w.mnCopiaObj, "mnCopiaObj", "Copiar", w.menuObjetos},
        {w.mnImprimeObj, "mnImprimeObj", "Imprimir", w.menuObjetos},
    };
    QList<QAction*> noTopo;
    for (const Caso& c : casos) {
        EXPECT_EQ(c.item->name(), QString::fromUtf8(c.nome));
        EXPECT_EQ(c.item->caption(), c.legenda) << c.nome;
        EXPECT_EQ(c.item->parentItem(), c.pai) << c.nome;
        // Top-level menus start hidden, the items inside them visible.
        EXPECT_EQ(c.item->isVisible(), c.pai != nullptr) << c.nome;
        EXPECT_EQ(c.item->shortcut(), c.item == w.mnureload ? QKeySequence(Qt::CTRL | Qt::Key_R) : QKeySequence())
            << c.nome;
        if (!c.pai)
            noTopo << c.item->action();
    }
    EXPECT_EQ(w.menuBar()->actions(), noTopo); // in this order

    // Each top-level menu that has an Alt key has its own: a shared one would open only
    // one of them.
    QMap<QKeySequence, QString> teclas;
    for (const Caso& c : casos) {
        const QKeySequence tecla = QKeySequence::mnemonic(c.item->caption());
        if (c.pai || tecla.isEmpty())
            continue;
        EXPECT_FALSE(teclas.contains(tecla)) << c.nome << " shares " << tecla.toString().toStdString() << " with "
                                             << teclas.value(tecla).toStdString();
        teclas.insert(tecla, QString::fromUtf8(c.nome));
    }
    EXPECT_EQ(teclas.size(), 10) << "every menu of the bar but the popup has a key";
}

TEST(controle, MenuBarCaptionsStandOutFromTheBarsBackground)
{
    // The menus a screen of the lesson shows ("Lista" among them, disabled) and the menus of a
    // screen reached by a link, shown alone.
    struct Caso {
        const char* modo;
        std::vector<forms::MenuItem* controle::*> visiveis;
        std::vector<forms::MenuItem* controle::*> desabilitados;
    };
    const Caso casos[] = {
        {"sequence",
         {&controle::mnutela, &controle::mnunota, &controle::mnulista, &controle::mnuvoltar, &controle::mnuavancar},
         {&controle::mnulista}},
        {"link", {&controle::mnuorigem, &controle::mnuretornar}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        Janela j;
        // Menus with their handlers, as the player has them: enabled.
        for (const char* nome : {"mnunota", "mnulista", "mnuvoltar", "mnuorigem", "mnuretornar"})
            j.servicos.menus[QString::fromLatin1(nome)] = [](controle&) {};
        controle& w = j.cria();
        for (auto menu : c.visiveis)
            (w.*menu)->setVisible(true);
        for (auto menu : c.desabilitados)
            (w.*menu)->setEnabled(false);
        ASSERT_TRUE(j.mostra());
        QMenuBar* barra = w.menuBar();
        ASSERT_TRUE(barra->isVisible());
        const QImage foto = barra->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString pasta = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
        ASSERT_TRUE(QDir().mkpath(pasta));
        ASSERT_TRUE(foto.save(QStringLiteral("%1/barra-menus-%2.png").arg(pasta, c.modo)));
        // The bar's own background, right of its last menu.
        const int fundo = qGray(foto.pixel(foto.width() - 3, foto.height() / 2));
        int habilitados = 0;
        for (auto menu : c.visiveis) {
            forms::MenuItem* item = w.*menu;
            if (!item->isEnabled())
                continue;
            SCOPED_TRACE(item->name().toStdString());
            ++habilitados;
            const QRect area = barra->actionGeometry(item->action()) & foto.rect();
            ASSERT_FALSE(area.isEmpty());
            int contrastantes = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    contrastantes += std::abs(qGray(foto.pixel(x, y)) - fundo) > 100 ? 1 : 0;
            EXPECT_GT(contrastantes, 15);
        }
        EXPECT_EQ(habilitados, static_cast<int>(c.visiveis.size() - c.desabilitados.size()));
    }
}

TEST(controle, LoadOfTheMainWindowClearsTheScreenStateAndWaitsForTheFirstActivation)
{
    struct Caso {
        int16_t nivel;
        bool fala;
        QStringList chamadas;
    };
    const Caso casos[] = {
        {0, false, {"apagar_Tela"}},
        {0, true, {"apagar_Tela", "geraSpeech"}},
        {1, false, {}},
        {1, true, {"geraSpeech"}},
    };
    for (const Caso& c : casos) {
        Janela j;
        j.modelo.nNivelAtual = c.nivel;
        j.modelo.nTelaAtual = 3;
        j.modelo.sProximaTela = "T9";
        j.estado.lExisteSpeech = c.fala;
        j.w = std::make_unique<controle>(j.modelo, j.estado, j.servicos);
        EXPECT_EQ(j.chamadas, c.chamadas) << c.nivel << c.fala;
        EXPECT_TRUE(j.modelo.sProximaTela.isEmpty());
        EXPECT_EQ(j.modelo.nTelaAtual, c.nivel == 0 ? 1 : 3);
        EXPECT_EQ(j.estado.lPrimeiraAtivacao, c.nivel == 0);
        EXPECT_TRUE(j.w->lInicio);
        EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Hourglass);
        forms::setMousePointer(forms::MousePointer::Default);
    }
}

TEST(controle, FirstActivationLoadsTheFirstScreenOnceAndLaterOnesDoNot)
{
    Janela j;
    controle& w = j.cria();
    ASSERT_TRUE(j.mostra());
    EXPECT_EQ(j.conta("carregar_tela T1 1"), 1);
    EXPECT_FALSE(j.estado.lPrimeiraAtivacao);
    EXPECT_EQ(j.modelo.nModoNavegacao, 1);
    EXPECT_FALSE(w.lInicio);
    EXPECT_GE(j.conta("escondeFundo"), 1);
    EXPECT_EQ(j.conta("teclado"), 0);
    EXPECT_EQ(QApplication::focusWidget(), w.picCorpo);
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);

    // Another window takes the activation and gives it back.
    QWidget outra;
    outra.show();
    outra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    outra.close();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Form_Activate();
    EXPECT_EQ(j.conta("carregar_tela T1 1"), 1);
    EXPECT_EQ(j.chamadas.filter("carregar_tela").size(), 1);
}

// The body takes the focus at an activation (as when a dialog over the window closes) only
// from a screen without fill-in blanks, and not from a search box that has it: typing goes
// on where it was.
TEST(controle, AnActivationLeavesTheFocusInABlankOrASearchBox)
{
    struct Caso {
        const char* nome;
        int blanks;
        bool naBusca; // the focus in a search box, else in a blank
        bool corpo;   // the body takes it
    };
    const Caso casos[] = {
        {"a screen with a blank", 1, false, false},
        {"a screen without blanks", 0, false, true},
        {"a search box", 0, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Janela j;
        controle& w = j.cria();
        ASSERT_TRUE(j.mostra());
        j.modelo.atual.colPreenchimentos = std::make_shared<ColPreenchimentos>();
        for (int i = 1; i <= c.blanks; ++i)
            j.modelo.atual.colPreenchimentos->AddObj(std::make_shared<LTpreenchimento>());
        QLineEdit* caixa = nullptr;
        if (c.naBusca) {
            caixa = j.caixaComFoco();
        } else {
            caixa = w.preenchimento.Load(1);
            caixa->show();
            caixa->setFocus();
        }
        ASSERT_EQ(QApplication::focusWidget(), caixa);
        w.Form_Activate();
        EXPECT_EQ(QApplication::focusWidget(), c.corpo ? static_cast<QWidget*>(w.picCorpo) : caixa);
    }
}

// The learner types into a blank and clicks: on a label or a picture of the screen the
// keyboard stays in the blank and his next letters go there; on the bare body the body
// takes it, as it takes it at an activation.
TEST(controle, AClickOnALabelOrAPictureLeavesTheKeyboardInTheBlank)
{
    enum class Alvo { Rotulo, Imagem, Corpo };
    struct Caso {
        const char* nome;
        Alvo alvo;
        bool corpo; // the body takes the keyboard
    };
    const Caso casos[] = {
        {"a label", Alvo::Rotulo, false},
        {"a picture", Alvo::Imagem, false},
        {"the bare body", Alvo::Corpo, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Janela j;
        controle& w = j.cria();
        ASSERT_TRUE(j.mostra());
        QLineEdit* lacuna = w.preenchimento.Load(1);
        lacuna->setGeometry(10, 10, 120, 24);
        lacuna->show();
        QWidget* alvo = w.picCorpo;
        if (c.alvo == Alvo::Rotulo)
            alvo = w.rotulo.Load(1);
        else if (c.alvo == Alvo::Imagem)
            alvo = w.imagem.Load(1);
        QPoint ponto(5, 5);
        if (alvo == w.picCorpo) {
            ponto = QPoint(400, 300);
        } else {
            alvo->setGeometry(200, 200, 80, 30);
            alvo->show();
        }
        lacuna->setFocus();
        QTest::keyClicks(nullptr, "Te");
        ASSERT_EQ(lacuna->text(), "Te");
        if (c.corpo) {
            ASSERT_EQ(w.picCorpo->childAt(ponto), nullptr) << "the point is on the bare body";
        }
        QTest::mouseClick(alvo, Qt::LeftButton, {}, ponto);
        EXPECT_EQ(QApplication::focusWidget(), c.corpo ? static_cast<QWidget*>(w.picCorpo) : lacuna);
        QTest::keyClicks(nullptr, "rra");
        EXPECT_EQ(lacuna->text(), c.corpo ? "Te" : "Terra");
    }
}

// Alt+F4 or the close box: a show that pauses before the close has run (a film's end, the
// next object's entry) waits no more, and the close comes at once; once the window is gone,
// pauses wait again.
TEST(controle, NoPauseWaitsForAClosePressedOrClicked)
{
    struct Caso {
        const char* nome;
        std::function<void(controle&)> pede;
    };
    const Caso casos[] = {
        {"Alt+F4", [](controle& w) { QTest::keyClick(w.picCorpo, Qt::Key_F4, Qt::AltModifier); }},
        {"the close box", [](controle& w) { w.close(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Janela j;
        controle& w = j.cria();
        ASSERT_TRUE(j.mostra());
        c.pede(w);
        QElapsedTimer relogio;
        relogio.start();
        forms::pausaViva(30000);
        EXPECT_LT(relogio.elapsed(), 15000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return j.conta("comando cmd_abandonar") == 1; }, 10000));
        w.Unload();
        relogio.restart();
        forms::pausaViva(100);
        EXPECT_GE(relogio.elapsed(), 100) << "the window gone, a pause waits again";
    }
}

TEST(controle, WithoutALoaderTheFirstActivationShowsTheEmptyBody)
{
    Janela j;
    j.servicos.carregar_tela = nullptr;
    controle& w = j.cria();
    ASSERT_TRUE(j.mostra());
    EXPECT_FALSE(j.estado.lPrimeiraAtivacao);
    EXPECT_TRUE(w.picCorpo->isVisible());
    EXPECT_EQ(pixel(w, QPoint(w.width() / 2, w.height() / 2)), qRgb(0, 0, 0));
}

TEST(controle, FailedFirstLoadIsPassedOverAndALoadInsideTheLoadDoesNotRepeatIt)
{
    Janela j;
    int cargas = 0;
    controle* janela = nullptr;
    j.servicos.carregar_tela = [&](const QString&, bool) {
        ++cargas;
        janela->Form_Activate(); // a message box closing during the load activates the window again
        throw vb::VbError(3021, "No current record");
    };
    controle& w = j.cria();
    janela = &w;
    w.Form_Activate();
    EXPECT_EQ(cargas, 1);
    EXPECT_GE(j.conta("escondeFundo"), 1);
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
}

TEST(controle, FirstActivationOfABallotProjectOpensTheVoterKeypad)
{
    struct Caso {
        uint8_t voto_entrada;
        uint8_t voto_senhainicio;
        QString eleitor;
        bool teclado;
    };
    const Caso casos[] = {
        {1, 1, "", true},
        {1, 1, "123", false},
        {1, 0, "", false},
        {0, 1, "", false},
    };
    for (const Caso& c : casos) {
        Janela j;
        j.modelo.objProjetoAtual->voto_entrada = c.voto_entrada;
        j.modelo.objProjetoAtual->voto_senhainicio = c.voto_senhainicio;
        controle& w = j.cria();
        w.sIdentEleitor = c.eleitor;
        w.Form_Activate();
        const QStringList esperado = c.teclado
            ? QStringList{"carregar_tela T1 1", "escondeFundo", "teclado", "escondeFundo"}
            : QStringList{"carregar_tela T1 1", "escondeFundo"};
        EXPECT_EQ(j.chamadas, esperado) << int(c.voto_entrada) << int(c.voto_senhainicio) << c.eleitor.toStdString();
    }
}

TEST(controle, KeypadRequestIsCarriedOutAtTheNextActivation)
{
    struct Caso {
        uint8_t acao;
        int16_t telaAtual;
        QStringList chamadas;
    };
    const Caso casos[] = {
        {1, 1, {"abandonar"}},
        {1, 3, {"abandonar"}},
        {2, 2, {"avancar"}},
        {2, 3, {"escondeFundo"}}, // the last screen: no advance, the activation goes on
        {0, 1, {"escondeFundo"}},
    };
    for (const Caso& c : casos) {
        Janela j;
        controle& w = j.cria();
        w.Form_Activate();
        j.chamadas.clear();
        j.modelo.nTelaAtual = c.telaAtual;
        w.nAcaoVoto = c.acao;
        w.Form_Activate();
        EXPECT_EQ(j.chamadas, c.chamadas) << int(c.acao) << " " << c.telaAtual;
        if (c.acao != 1) {
            EXPECT_EQ(w.nAcaoVoto, 0);
        }
    }
}

TEST(controle, FailingAdvanceAtActivationIsPassedOver)
{
    Janela j;
    j.servicos.mnuavancar_Click = [](controle&) { throw vb::VbError(91, "Object variable not set"); };
    controle& w = j.cria();
    w.Form_Activate();
    w.nAcaoVoto = 2;
    EXPECT_NO_THROW(w.Form_Activate());
    EXPECT_EQ(w.nAcaoVoto, 0);
}

TEST(controle, KeysSeenBeforeTheFocusedControlQueueTheirCommands)
{
    struct Caso {
        const char* nome;
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        uint8_t modo;
        bool avanca;     // TimerAvanca armed with 200 ms
        QString comando; // word queued on timerCommand with 100 ms, "" for none
    };
    const Caso casos[] = {
        {"Page Down in sequence", Qt::Key_PageDown, Qt::NoModifier, 1, true, ""},
        {"Page Down in hyperlink mode", Qt::Key_PageDown, Qt::NoModifier, 2, false, ""},
        {"Page Up in sequence", Qt::Key_PageUp, Qt::NoModifier, 1, false, "cmd_recuar"},
        {"Page Up in hyperlink mode", Qt::Key_PageUp, Qt::NoModifier, 2, false, "cmd_recuar"},
        {"Alt+F4", Qt::Key_F4, Qt::AltModifier, 1, false, "cmd_abandonar"},
        {"Ctrl+Alt+F4", Qt::Key_F4, Qt::ControlModifier | Qt::AltModifier, 1, false, ""},
        {"F4", Qt::Key_F4, Qt::NoModifier, 1, false, ""},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, 1, false, ""},
    };
    for (const Caso& c : casos) {
        Janela j;
        controle& w = j.cria();
        ASSERT_TRUE(j.mostra());
        QLineEdit* caixa = j.caixaComFoco();
        j.modelo.nModoNavegacao = c.modo;
        QTest::keyClick(caixa, c.tecla, c.mods);
        EXPECT_EQ(w.TimerAvanca->isRunning(), c.avanca) << c.nome;
        EXPECT_EQ(w.TimerAvanca->interval(), c.avanca ? 200 : 0) << c.nome;
        EXPECT_EQ(w.timerCommand->isRunning(), !c.comando.isEmpty()) << c.nome;
        EXPECT_EQ(forms::tag(w.timerCommand), c.comando) << c.nome;
        EXPECT_EQ(w.timerCommand->interval(), c.comando.isEmpty() ? 0 : 100) << c.nome;
    }
}

TEST(controle, KeysSeenByTheWindowStillReachTheFocusedControl)
{
    Janela j;
    controle& w = j.cria();
    ASSERT_TRUE(j.mostra());
    QLineEdit* caixa = j.caixaComFoco();
    QTest::keyClicks(caixa, "abc");
    QTest::keyClick(caixa, Qt::Key_PageUp);
    QTest::keyClicks(caixa, "d");
    EXPECT_EQ(caixa->text(), "abcd");
    EXPECT_EQ(forms::tag(w.timerCommand), "cmd_recuar");
}

// The search belongs to both windows: the one made with the web browser and the one made
// where the browser cannot run.
TEST(controle, EnterInASearchBoxSearchesWithOrWithoutTheBrowser)
{
    for (const bool comNavegador : {true, false}) {
        SCOPED_TRACE(comNavegador ? "with the browser" : "without the browser");
        Janela j;
        controle& w = j.cria(comNavegador);
        ASSERT_EQ(w.comNavegador(), comNavegador);
        ASSERT_TRUE(j.mostra());
        QLineEdit* caixa = j.caixaComFoco();
        QTest::keyClick(caixa, Qt::Key_Return); // an empty box searches nothing
        EXPECT_EQ(j.conta("busca 1"), 0);
        QTest::keyClicks(caixa, "rio");
        QTest::keyClick(caixa, Qt::Key_Return);
        EXPECT_EQ(j.conta("busca 1"), 1);
        // A window that is not the current level's leaves its boxes alone.
        j.modelo.nNivelAtual = 1;
        QTest::keyClick(caixa, Qt::Key_Enter);
        EXPECT_EQ(j.conta("busca 1"), 1);
        j.modelo.nNivelAtual = 0;
    }
}

TEST(controle, QueuedCommandAndDeferredAdvanceRunOnce)
{
    Janela j;
    controle& w = j.cria();
    w.Form_Activate();
    j.chamadas.clear();
    j.modelo.nModoNavegacao = 1;
    w.Form_KeyDown(forms::vbKeyPageUp, 0);
    w.Form_KeyDown(forms::vbKeyPageDown, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return j.chamadas.size() >= 2; }, 20000));
    QTest::qWait(300);   // neither comes a second time
    EXPECT_EQ(j.chamadas, (QStringList{"comando cmd_recuar", "avancar"}));
    EXPECT_FALSE(w.timerCommand->enabled());
    EXPECT_EQ(w.timerCommand->interval(), 0);
    EXPECT_FALSE(w.TimerAvanca->enabled());
    EXPECT_EQ(w.TimerAvanca->interval(), 0);
}

TEST(controle, CloseRequestGoesTheQuitsRoad)
{
    Janela j;
    controle& w = j.cria();
    ASSERT_TRUE(j.mostra());
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(forms::tag(w.timerCommand), "cmd_abandonar");
    EXPECT_TRUE(w.timerCommand->isRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return j.conta("comando cmd_abandonar") > 0; }, 20000));
    QTest::qWait(100);
    EXPECT_EQ(j.conta("comando cmd_abandonar"), 1);

    w.Unload();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.descarregada());
}

TEST(controle, ClicksOnTheBodyStopTheShowAndGiveTheMovesBackOnlyAtTheCurrentLevel)
{
    struct Caso {
        const char* nome;
        bool noCorpo;
        bool duplo;
        bool nivelCorrente;
        bool showParado;
        bool menus;
    };
    const Caso casos[] = {
        {"click on the body", true, false, true, true, true},
        {"click on the window", false, false, true, true, true},
        {"double click on the body", true, true, true, true, true}, // its first click stops the show
        {"double click on the window", false, true, true, true, true},
        {"click on a window behind a child screen", true, false, false, false, false},
        {"double click on a window behind a child screen", false, true, false, false, false},
    };
    for (const Caso& c : casos) {
        Janela j;
        controle& w = j.cria();
        ASSERT_TRUE(j.mostra());
        w.picCorpo->setGeometry(0, 0, 200, 200);
        if (!c.nivelCorrente)
            j.modelo.nNivelAtual = 1;
        w.Timer1->setInterval(60000);
        w.mnuavancar->setEnabled(false);
        w.mnuvoltar->setEnabled(false);
        QWidget* alvo = c.noCorpo ? static_cast<QWidget*>(w.picCorpo) : w.centralWidget();
        const QPoint ponto = c.noCorpo ? QPoint(50, 50) : QPoint(400, 300);
        QTest::mouseClick(alvo, Qt::LeftButton, {}, ponto);
        if (c.duplo) {
            QTest::mouseDClick(alvo, Qt::LeftButton, {}, ponto);
            QTest::mouseRelease(alvo, Qt::LeftButton, {}, ponto);
        }
        EXPECT_EQ(!w.Timer1->enabled(), c.showParado) << c.nome;
        EXPECT_EQ(w.mnuavancar->isEnabled(), c.menus) << c.nome;
        EXPECT_EQ(w.mnuvoltar->isEnabled(), c.menus) << c.nome;
        EXPECT_TRUE(w.Timer2->enabled()) << c.nome; // clicks leave the guard alone
    }
}

// The picture drag sources of both drag-and-drop kinds: a move over one hides the moving
// label and gives the source the move pointer; its drawing-finished report switches the
// report off and redraws the window only for a transparent source on a project that does
// not clip its controls.
TEST(controle, PictureDragSourcesHandleTheirMovesAndTheirDrawingFinished)
{
    struct Caso {
        const char* nome;
        bool transparente;
        uint8_t clipcontrols;
        bool redesenha;
    };
    const Caso casos[] = {
        {"transparent, controls not clipped", true, 0, true},
        {"transparent, controls clipped", true, 1, false},
        {"opaque", false, 0, false},
    };
    for (const char* array : {"arrastar_imagem", "arrastar_n"}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(array) + ": " + c.nome);
            Janela j;
            controle& w = j.cria();
            j.modelo.objJanelaAtual = &w;
            j.modelo.objProjetoAtual->clipcontrols = c.clipcontrols;
            ASSERT_TRUE(j.mostra());
            auto& fontes = QLatin1String(array) == QLatin1String("arrastar_imagem") ? w.arrastar_imagem : w.arrastar_n;
            controls::FxImage* fonte = fontes.Load(1);
            fonte->setGeometry(10, 10, 40, 40);
            fonte->show();

            w.rotulo_movel->show();
            QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), fonte->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(fonte, &move);
            EXPECT_FALSE(w.rotulo_movel->isVisible());
            EXPECT_EQ(fonte->cursor().shape(), Qt::SizeAllCursor);

            fonte->setTransparent(c.transparente);
            fonte->setNotify(true);
            QCoreApplication::sendPostedEvents();
            int pedidos = 0;
            ContaEventos conta(w, QEvent::UpdateRequest, pedidos);
            emit fonte->drawingFinished();
            QCoreApplication::sendPostedEvents(&w, QEvent::UpdateRequest);
            EXPECT_FALSE(fonte->notify());
            EXPECT_EQ(pedidos > 0, c.redesenha);
        }
    }
}

// A move that a watched control passes on to the body is the control's, not the body's:
// over a loaded label and over the moving label the body hears nothing; over its bare
// surface it does.
TEST(controle, AMovePassedOnByAWatchedControlIsNotTheBodys)
{
    Janela j;
    int corpo = 0;
    int rotulos = 0;
    j.servicos.picCorpo_MouseMove = [&corpo](controle&, float, float) { ++corpo; };
    j.servicos.objeto_MouseMove = [&rotulos](controle&, uint8_t, int16_t, int, float, float) { ++rotulos; };
    controle& w = j.cria();
    ASSERT_TRUE(j.mostra());
    controls::FxLabel* rotulo = w.rotulo.Load(1);
    rotulo->setGeometry(10, 10, 40, 40);
    rotulo->show();
    w.rotulo_movel->setGeometry(100, 10, 40, 40);
    w.rotulo_movel->show();
    w.rotulo_movel->raise();
    const auto moveNoCorpo = [&w](QPoint p) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), w.picCorpo->mapToGlobal(QPointF(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.picCorpo, &move);
    };
    const struct {
        const char* onde;
        QPoint ponto;
        int corpo;
    } casos[] = {
        {"over the loaded label", {20, 20}, 0},
        {"over the moving label", {110, 20}, 0},
        {"over the bare body", {300, 300}, 1},
    };
    for (const auto& c : casos) {
        corpo = 0;
        moveNoCorpo(c.ponto);
        EXPECT_EQ(corpo, c.corpo) << c.onde;
    }
    // The label's own moves reach its watcher.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), rotulo->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(rotulo, &move);
    EXPECT_EQ(rotulos, 1);
}

// A loaded object's one mouse watcher hears both its moves and its buttons: a press keeps
// the pressed-button flag (not on an animation) and the right button opens the object
// menu for the object's family; a release clears the flag.
TEST(controle, ALoadedObjectsButtonsAndMovesReachTheWindow)
{
    Janela j;
    QList<uint8_t> movidos;
    j.servicos.objeto_MouseMove = [&movidos](controle&, uint8_t tipo, int16_t, int, float, float) { movidos << tipo; };
    controle& w = j.cria();
    ASSERT_TRUE(j.mostra());
    const auto carrega = [&w](const QString& nome) -> QWidget* {
        if (nome == "rotulo")
            return w.rotulo.Load(1);
        if (nome == "imagem")
            return w.imagem.Load(1);
        if (nome == "imagem_efeito")
            return w.imagem_efeito.Load(1);
        return w.anima.Load(1);
    };
    const struct {
        const char* familia;
        uint8_t tipo;
        bool marcaBotao;
    } casos[] = {
        {"rotulo", TipoObj::rotulo, true},
        {"imagem", TipoObj::imagem, true},
        {"imagem_efeito", TipoObj::imagem_efeito, true},
        {"anima", TipoObj::animacao, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.familia);
        QWidget* objeto = carrega(QString::fromLatin1(c.familia));
        objeto->setGeometry(10, 10, 40, 40);
        objeto->show();
        forms::setTag(w.menuObjetos, QString());
        w.lBotaoPressionado = false;

        QTest::mousePress(objeto, Qt::RightButton, {}, QPoint(5, 5));
        EXPECT_EQ(w.lBotaoPressionado, c.marcaBotao);
        ASSERT_TRUE(w.menuObjetos->menu());
        EXPECT_TRUE(w.menuObjetos->menu()->isVisible());
        EXPECT_EQ(forms::tag(w.menuObjetos), QString::fromLatin1(c.familia));
        w.menuObjetos->menu()->hide();
        w.lBotaoPressionado = true;
        QTest::mouseRelease(objeto, Qt::RightButton, {}, QPoint(5, 5));
        EXPECT_EQ(w.lBotaoPressionado, !c.marcaBotao);

        // Counted from here: the menu's closing may itself send the object a move.
        movidos.clear();
        QMouseEvent move(QEvent::MouseMove, QPointF(6, 6), objeto->mapToGlobal(QPointF(6, 6)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(objeto, &move);
        EXPECT_EQ(movidos, QList<uint8_t>{c.tipo});
        objeto->hide();
    }
}

TEST(controle, DoubleClickAloneGivesTheMovesBackWithoutStoppingTheShow)
{
    Janela j;
    controle& w = j.cria();
    w.mnuavancar->setEnabled(false);
    w.mnuvoltar->setEnabled(false);
    w.picCorpo_DblClick();
    EXPECT_TRUE(w.Timer1->enabled());
    EXPECT_TRUE(w.mnuavancar->isEnabled());
    EXPECT_TRUE(w.mnuvoltar->isEnabled());
}

TEST(controle, ScrollBarsMoveTheBodyByTheirShareOfTheOverflow)
{
    struct Caso {
        const char* nome;
        bool vertical;
        bool visivel;
        QString tag;
        int valor;
        QPoint corpo; // picCorpo's place in pixels (15 twips each)
    };
    const Caso casos[] = {
        {"vertical, half of 300 twips", true, true, "300", 50, QPoint(7, -10)},
        {"vertical, all of 1500 twips", true, true, "1500", 100, QPoint(7, -100)},
        {"horizontal, a tenth of 3000 twips", false, true, "3000", 10, QPoint(-20, 5)},
        {"vertical back to 0", true, true, "300", 0, QPoint(7, 0)},
        {"hidden bar", true, false, "300", 50, QPoint(7, 5)},
        {"overflow that is no number", true, true, "", 50, QPoint(7, 5)},
    };
    for (const Caso& c : casos) {
        Janela j;
        controle& w = j.cria();
        w.picCorpo->move(7, 5);
        QScrollBar* barra = c.vertical ? w.barV : w.barH;
        EXPECT_EQ(barra->minimum(), 0);
        EXPECT_EQ(barra->maximum(), 100);
        EXPECT_EQ(barra->singleStep(), 2);
        EXPECT_EQ(barra->pageStep(), 10);
        EXPECT_TRUE(barra->isHidden());
        forms::setTag(barra, c.tag);
        barra->setVisible(c.visivel);
        barra->setValue(c.valor == 0 ? 1 : c.valor);
        barra->setValue(c.valor);
        EXPECT_EQ(w.picCorpo->pos(), c.corpo) << c.nome;
    }
}

TEST(controle, PaintOfTheBodyTurnsAPendingHyperlinkModeOn)
{
    struct Caso {
        bool lDefHiper;
        uint8_t modoAntes;
        uint8_t modoDepois;
    };
    for (const Caso& c : {Caso{true, 1, 2}, Caso{false, 1, 1}, Caso{false, 2, 2}}) {
        Janela j;
        controle& w = j.cria();
        ASSERT_TRUE(j.mostra());
        j.modelo.nModoNavegacao = c.modoAntes;
        w.lDefHiper = c.lDefHiper;
        w.picCorpo->repaint();
        EXPECT_EQ(j.modelo.nModoNavegacao, c.modoDepois) << c.lDefHiper;
        EXPECT_FALSE(w.lDefHiper);
    }
}

TEST(controle, UnloadOfAChildWindowStopsAfterItsOwnResources)
{
    Janela j;
    j.modelo.nNivelAtual = 1;
    controle& w = j.cria();
    w.setPosiControle(vb::Value(int16_t(1)));
    j.modelo.objTelaAtual->tela_filha = 1;
    j.modelo.objTelaAtual->ultima_largura = 640;
    j.estado.lPortaSerialAberta = true;
    w.hRgnBalao = QRegion(0, 0, 10, 10);
    w.hBmpFundo = QImage(4, 4, QImage::Format_RGB32);

    w.Unload();
    // The serial port is the player's, not the child window's: it stays open; and no
    // downloaded file is deleted.
    EXPECT_EQ(j.chamadas, QStringList{});
    EXPECT_TRUE(j.estado.lPortaSerialAberta);
    EXPECT_TRUE(w.hRgnBalao.isEmpty());
    EXPECT_TRUE(w.hBmpFundo.isNull());
    EXPECT_EQ(j.modelo.objTelaAtual->ultima_largura, 640);
    EXPECT_NE(j.modelo.objProjetoAtual, nullptr);
    EXPECT_FALSE(j.estado.lEncerrando);
}

TEST(controle, UnloadOfTheMainWindowReleasesEverythingAndEndsThePlayer)
{
    Janela j;
    j.servicos.LimpaProjeto = [&] {
        j.chamadas << "LimpaProjeto";
        throw vb::VbError(5, "Invalid procedure call or argument");
    };
    controle& w = j.cria();
    const std::shared_ptr<LTtela> tela = j.modelo.objTelaAtual;
    tela->ultima_altura = 480;
    tela->ultima_largura = 640;
    tela->ultima_mostrafundo = 1;
    tela->ultima_msgbarra = "barra";
    tela->ultima_posicao = 2;
    tela->ultimo_menu = 1;

    w.Unload();
    // A failing step (LimpaProjeto here) does not stop the ones after it.
    EXPECT_EQ(j.chamadas, (QStringList{"LimpaProjeto", "apagaArquivosBaixados", "fechaTextosRegistro",
                                       "fechaBancosVoto", "FechaObjetosTela", "encerraPrograma"}));
    EXPECT_EQ(tela->ultima_altura, 0);
    EXPECT_EQ(tela->ultima_largura, 0);
    EXPECT_EQ(tela->ultima_mostrafundo, 0);
    EXPECT_EQ(tela->ultima_msgbarra, "0");
    EXPECT_EQ(tela->ultima_posicao, 0);
    EXPECT_EQ(tela->ultimo_menu, 0);
    EXPECT_EQ(j.modelo.objProjetoAtual, nullptr); // the model is released
    EXPECT_EQ(j.modelo.objTelaAtual, nullptr);
    EXPECT_TRUE(j.estado.lEncerrando);
    EXPECT_FALSE(w.Timer2->enabled());

    // Once unloaded, the window neither closes again nor answers keys.
    w.Unload();
    EXPECT_EQ(j.conta("encerraPrograma"), 1);
}
