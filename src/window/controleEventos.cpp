// The presentation window's events: its load and activation, the keys, clicks and scroll
// bars, its timers, the Flash and browser commands, and its unload.
#include "controle.h"
#include "controleInterno.h"

#include "model/Preenchimentos.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/PausaViva.h"
#include "platform/forms/Tag.h"
#include "platform/vb/Conversions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

void controle::SetInicio(int16_t& l)
{
    lInicio = l != 0;
}

void controle::zeraContadores()
{
    modelo.nErrosTela = 0;
    modelo.nErrosArrastar = 0;
    modelo.nErrosArrastarN = 0;
    modelo.nTotalErros = 0;
    modelo.nTotalAcertos = 0;
}

void controle::Form_Load()
{
    // Key preview: the window sees every key before the control that has the focus.
    qApp->installEventFilter(this);
    lGeraFundo = false;
    lAnimaCaminho = false;
    nAcaoVoto = 0;
    lDefHiper = false;
    nVotoSel = 0;
    lConfirmouVoto = false;
    lInicio = true;
    picCorpo->setBackColor(Qt::black);
    forms::setMousePointer(forms::MousePointer::Hourglass);
    modelo.sProximaTela.clear();
    // A child window is created while its level is already current: only the main
    // window clears the screen state and waits for its first activation.
    if (modelo.nNivelAtual == 0) {
        if (m_servicos.apagar_Tela)
            m_servicos.apagar_Tela();
        modelo.nTelaAtual = 1;
        estado.lPrimeiraAtivacao = true;
    }
    if (estado.lExisteSpeech && m_servicos.geraSpeech)
        m_servicos.geraSpeech(*this, true);
}

void controle::Form_Activate()
{
    if (nAcaoVoto == 1) {
        if (m_servicos.mnuabandonar_Click)
            m_servicos.mnuabandonar_Click(*this);
        return;
    }
    if (nAcaoVoto == 2 && modelo.nTelaAtual < modelo.nTotalTelas) {
        nAcaoVoto = 0;
        pulaFalha([this] {
            if (m_servicos.mnuavancar_Click)
                m_servicos.mnuavancar_Click(*this);
        });
        return;
    }
    nAcaoVoto = 0;
    if (modelo.nNivelAtual == 0) {
        if (lInicio) {
            modelo.nModoNavegacao = 1;
            lInicio = false;
        }
        if (estado.lPrimeiraAtivacao) {
            // Cleared before the load: a message box shown while the screen loads
            // activates the window again, which must not load the screen a second time.
            estado.lPrimeiraAtivacao = false;
            pulaFalha([this] {
                const QString codigo = modelo.vetCodTelas.at(static_cast<size_t>(modelo.nTelaAtual));
                if (m_servicos.carregar_tela)
                    m_servicos.carregar_tela(codigo, true);
            });
            pulaFalha([this] {
                const auto& projeto = modelo.objProjetoAtual;
                if (projeto && projeto->voto_entrada == 1 && projeto->voto_senhainicio == 1 && sIdentEleitor.isEmpty()) {
                    if (m_servicos.escondeFundo)
                        m_servicos.escondeFundo();
                    if (m_servicos.mostraTecladoEleitor)
                        m_servicos.mostraTecladoEleitor(*this);
                }
            });
        }
        // The body takes the focus only from a screen without fill-in blanks, and not from
        // a search box the learner is typing into: typing goes on where it was when a
        // dialog over the window closes.
        pulaFalha([this] {
            const auto& blanks = modelo.atual.colPreenchimentos;
            if (blanks && blanks->Count() > 0)
                return;
            const QWidget* foco = focusWidget();
            for (const int i : busca.loadedIndices())
                if (i > 0 && foco && busca[i] == foco && foco->isVisible())
                    return;
            picCorpo->setFocus();
        });
    }
    pulaFalha([this] {
        if (m_servicos.escondeFundo)
            m_servicos.escondeFundo();
    });
    forms::setMousePointer(forms::MousePointer::Default);
}

void controle::enviaComando(const QString& palavra, int intervalo)
{
    forms::setTag(timerCommand, palavra);
    timerCommand->setInterval(intervalo);
    timerCommand->setEnabled(true);
}

void controle::Form_KeyDown(int16_t KeyCode, int16_t Shift)
{
    switch (KeyCode) {
    case forms::vbKeyPageDown:
        if (modelo.nModoNavegacao == 1) {
            TimerAvanca->setInterval(200);
            TimerAvanca->setEnabled(true);
        }
        break;
    case forms::vbKeyPageUp:
        enviaComando(QStringLiteral("cmd_recuar"), 100);
        break;
    case forms::vbKeyF4:
        if (Shift == forms::vbAltMask)
            pedeFechamento();
        break;
    default:
        break;
    }
}

void controle::liberaNavegacao()
{
    mnuavancar->setEnabled(true);
    mnuvoltar->setEnabled(true);
}

void controle::Form_Click()
{
    if (!nivelCorrente())
        return;
    Timer1->setEnabled(false);
    liberaNavegacao();
}

void controle::Form_DblClick()
{
    if (!nivelCorrente())
        return;
    liberaNavegacao();
}

void controle::picCorpo_Click()
{
    Form_Click();
}

void controle::picCorpo_DblClick()
{
    Form_DblClick();
}

void controle::picCorpo_Paint()
{
    if (lDefHiper)
        modelo.nModoNavegacao = 2;
    lDefHiper = false;
}

void controle::rolaCorpo(QScrollBar& barra)
{
    if (barra.isHidden())
        return;
    // A Tag that is no number (the layout always writes one) leaves the body in place.
    double excesso = 0.0;
    if (!vb::parseNumericText(forms::tag(&barra), excesso))
        return;
    const int posicao = m_opcoes.twips.toPixels(-excesso * barra.value() / 100.0);
    if (&barra == barH)
        picCorpo->move(posicao, picCorpo->y());
    else
        picCorpo->move(picCorpo->x(), posicao);
}

void controle::barH_Change()
{
    rolaCorpo(*barH);
}

void controle::barV_Change()
{
    rolaCorpo(*barV);
}

void controle::Timer2_Timer()
{
    if (forms::tag(Timer2) == QStringLiteral("avançar"))
        mnuavancar->setEnabled(true);
    else
        mnuvoltar->setEnabled(true);
    Timer2->setEnabled(false);
}

void controle::TimerDelayLink_Timer()
{
    TimerDelayLink->setEnabled(false);
}

void controle::TimerAvanca_Timer()
{
    if (!nivelCorrente())
        return;
    TimerAvanca->setEnabled(false);
    TimerAvanca->setInterval(0);
    if (m_servicos.mnuavancar_Click)
        m_servicos.mnuavancar_Click(*this);
}

QString controle::palavraDoFilme(const QString& command, const QString& args)
{
    static const QStringList palavras = {
        QStringLiteral("cmd_avançar"), QStringLiteral("cmd_recuar"), QStringLiteral("cmd_abandonar"),
        QStringLiteral("cmd_origem"), QStringLiteral("cmd_lista"), QStringLiteral("cmd_recarregar"),
        QStringLiteral("cmd_silencio"), QStringLiteral("cmd_busca"), QStringLiteral("cmd_demo"),
        QStringLiteral("cmd_situacao"), QStringLiteral("cmd_imprimir"), QStringLiteral("cmd_finalizar"),
        QStringLiteral("cmd_finalizarorigem")};
    // Exact comparison: letter case, accents and length count.
    if (palavras.contains(command, Qt::CaseSensitive))
        return command;
    if (command == QLatin1String("cmd_link") && !args.trimmed().isEmpty())
        return QStringLiteral("lnk_") + args;
    return QString();
}

void controle::Flash_Command(int16_t, const QString& command, const QString& args)
{
    if (!nivelCorrente())
        return;
    const QString palavra = palavraDoFilme(command, args);
    if (!palavra.isEmpty())
        enviaComando(palavra, 10);
}

void controle::comandoDoFilme(int16_t Index, const QString& command, const QString& args)
{
    if (!nivelCorrente() || palavraDoFilme(command, args).isEmpty())
        return;
    const int64_t agora = relogioComandosFilme();
    if (m_ultimoComandoFilme && agora - *m_ultimoComandoFilme < kIntervaloComandosFilme)
        return;
    m_ultimoComandoFilme = agora;
    Flash_Command(Index, command, args);
}

void controle::interrompe_Flash()
{
    const auto& filmes = modelo.atual.colFlashes;
    const int32_t total = filmes ? filmes->Count() : 0;
    for (int32_t i = 1; i <= total; ++i) {
        // A movie the screen could not show (its file missing or refused) has no control.
        if (!Flash.IsLoaded(i))
            continue;
        controls::FilmeFlash* filme = Flash[i];
        filme->StopPlay();
        filme->setMovie(QString());
    }
}

void controle::tbBrow_ButtonClick(int16_t Index, const QString& chave)
{
    if (!nivelCorrente() || !ieBrowser || !ieBrowser->IsLoaded(Index))
        return;
    controls::NavegadorWeb& navegador = *(*ieBrowser)[Index];
    // A refusal of the browser (no history, nothing to stop) leaves the page as it is.
    if (chave == QLatin1String("Avancar"))
        navegador.GoForward();
    else if (chave == QLatin1String("Recuar"))
        navegador.GoBack();
    else if (chave == QLatin1String("Origem"))
        navegador.GoHome();
    else if (chave == QLatin1String("Parar"))
        navegador.Stop();
    else if (chave == QLatin1String("Atualizar"))
        navegador.Refresh();
}

void controle::txBrow_KeyPress(int16_t Index, int16_t KeyAscii)
{
    if (!nivelCorrente() || !ieBrowser || !txBrow || KeyAscii != 13)
        return;
    if (!ieBrowser->IsLoaded(Index) || !txBrow->IsLoaded(Index))
        return;
    const QString texto = (*txBrow)[Index]->text();
    if (!texto.isEmpty())
        (*ieBrowser)[Index]->Navigate(texto);
}

void controle::timerCommand_Timer()
{
    timerCommand->setEnabled(false);
    timerCommand->setInterval(0);
    if (m_servicos.executaComando)
        m_servicos.executaComando(*this, forms::tag(timerCommand));
}

void controle::Form_Unload()
{
    pulaFalha([this] {
        hRgnElipse = QRegion();
        hRgnPonta = QRegion();
        hRgnBalao = QRegion();
        hBmpFundo = QImage();
    });
    // The serial port belongs to the whole player: a child window closing leaves it open
    // for the windows that stay.
    pulaFalha([this] {
        if (nNivelJanela == 0 && estado.lPortaSerialAberta) {
            if (m_servicos.fechaPortaSerial)
                m_servicos.fechaPortaSerial();
            estado.lPortaSerialAberta = false;
        }
    });
    // A child window is unloaded by the screen clearing while its child screen is still
    // current: it stops here.
    if (modelo.objTelaAtual && modelo.objTelaAtual->tela_filha != 0)
        return;

    pulaFalha([this] {
        if (m_servicos.LimpaProjeto)
            m_servicos.LimpaProjeto();
    });
    pulaFalha([this] {
        if (LTtela* tela = modelo.objTelaAtual.get()) {
            tela->ultima_altura = 0;
            tela->ultima_largura = 0;
            tela->ultima_mostrafundo = 0;
            tela->ultima_msgbarra = QStringLiteral("0");
            tela->ultima_posicao = 0;
            tela->ultimo_menu = 0;
        }
    });
    pulaFalha([this] {
        if (m_servicos.apagaArquivosBaixados)
            m_servicos.apagaArquivosBaixados();
    });
    pulaFalha([this] {
        if (m_servicos.fechaTextosRegistro)
            m_servicos.fechaTextosRegistro();
    });
    pulaFalha([this] {
        if (m_servicos.fechaBancosVoto)
            m_servicos.fechaBancosVoto();
    });
    pulaFalha([this] {
        if (m_servicos.FechaObjetosTela)
            m_servicos.FechaObjetosTela();
    });
    pulaFalha([this] { liberaModelo(modelo); });
    pulaFalha([this] { encerraPrograma(); });
}

void controle::encerraPrograma()
{
    estado.lEncerrando = true;
    if (m_servicos.encerraPrograma) {
        m_servicos.encerraPrograma();
        return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void controle::Unload()
{
    // Asked for during a pause of a screen's show (a failure ending the player), the unload
    // waits for the pause's end: the show that paused holds the screen it is showing.
    if (m_descarregada || forms::aposPausa(this, [this] { Unload(); }))
        return;
    m_descarregada = true;
    forms::retomaPausas();
    qApp->removeEventFilter(this);
    Form_Unload();
    for (forms::VbTimer* timer : findChildren<forms::VbTimer*>()) {
        timer->blockSignals(true);
        timer->setEnabled(false);
    }
    close();
}

bool controle::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !m_descarregada)
        pulaFalha([this] { Form_Activate(); });
    return EventosProtegidos::event(e);
}

void controle::closeEvent(QCloseEvent* e)
{
    // Closing goes the quit's road (the same as Alt+F4): the window closes only once it
    // has been unloaded, or when the player ends.
    if (m_descarregada || estado.lEncerrando) {
        e->accept();
        return;
    }
    e->ignore();
    pedeFechamento();
}

void controle::pedeFechamento()
{
    // No pause of a show holds the close the learner asked for: a show that pauses after
    // his key goes on at once, and the close comes as soon as it has.
    if (nivelCorrente())
        forms::encerraPausas();
    enviaComando(QStringLiteral("cmd_abandonar"), 100);
}

void controle::fechaPelaSessao()
{
    if (m_descarregada || estado.lEncerrando)
        return;
    estado.lFechamentoPedido = true;
    // A message or a question over the lesson is put away unanswered: nobody is there to
    // answer it, and its loop would hold the end.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialogo = qobject_cast<QDialog*>(w); dialogo && dialogo->isVisible() && dialogo->isModal())
            dialogo->reject();
    forms::encerraPausas();
    enviaComando(QStringLiteral("cmd_abandonar"), 1);
}

void controle::previaTecla(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyRelease) {
        m_teclaVista = nullptr;
        return;
    }
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType())
        return;
    auto* alvo = static_cast<QWidget*>(watched);
    if (alvo->window() != this)
        return;
    // The same press handed on from a child that did not take it.
    if (e == m_teclaVista && m_teclaAlvo && m_teclaAlvo != alvo && m_teclaAlvo->isWidgetType()
        && alvo->isAncestorOf(static_cast<QWidget*>(m_teclaAlvo.data())))
        return;
    m_teclaVista = e;
    m_teclaAlvo = alvo;
    const auto* tecla = static_cast<const QKeyEvent*>(e);
    pulaFalha([&] { Form_KeyDown(forms::vbKeyCode(tecla->key(), tecla->modifiers()), forms::vbShift(tecla->modifiers())); });
}

bool controle::eventFilter(QObject* watched, QEvent* e)
{
    if (!m_descarregada && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease))
        previaTecla(watched, e);
    // A press on the bare body (none of its objects under the mouse) gives it the keyboard.
    if (e->type() == QEvent::MouseButtonPress && watched == picCorpo
        && !picCorpo->childAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
        picCorpo->setFocus(Qt::MouseFocusReason);
    return false;
}
