/*
 * Shows the films of a screen and runs their play, pause, chaining, slider and end actions. The
 * control is driven in two ways throughout: a film with a nonzero VideoType gets MCI strings under
 * its alias, any other gets numbered commands. The show routine prepares the control and its
 * timer, and signals then reveal a hidden film, move the slider and advance the object sequence.
 * Notify must be on for the end of play to be handled; the handler turns it off, so the paths that
 * play a film again turn it back on. A set of film numbers in the shared context keeps one showing
 * from advancing the sequence twice.
 */
#include "MostraFilmes.h"

#include "Apresentacao.h"
#include "BotaoFilme.h"
#include "Efeitos.h"
#include "MostraFilmeWmp.h"
#include "Sequencia.h"

#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Tag.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QPointer>

using mostra::arquivoExiste;

namespace {

// Isolates one step: what fails inside it is passed over and the code after the call still runs.
// Where several calls must each be tried, each gets its own passo.
template <class F>
void passo(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "films on the screen");
}

// A level without a film collection raises the "object required" error, which ends the caller or,
// inside a passo, just that step.
LTfilme_tela& descritor(ContextoApresentacao& ctx, int16_t n)
{
    if (!ctx.modelo.atual.colFilmesTela)
        vb::raise(vb::ErrObjectRequired);
    return *ctx.modelo.atual.colFilmesTela->Item(n);
}

// A missing collection counts as 0, so tests such as n + 1 <= quantosFilmes fail before descritor
// could raise.
int32_t quantosFilmes(const ContextoApresentacao& ctx)
{
    return ctx.modelo.atual.colFilmesTela ? ctx.modelo.atual.colFilmesTela->Count() : 0;
}

// Chooses between the two ways of driving the control: MCI strings when true, numbered commands
// when false.
bool mpeg(const controls::FxVideo& c)
{
    return c.VideoType != 0;
}

// An MCI string naming the film by its alias: "<verbo> filme_tela(n)<sufixo>".
void mci(controls::FxVideo& c, const char* verbo, const QString& sufixo = QString())
{
    // The suffix brings its own leading space: "pause" with " WAIT" for film 2 gives "pause
    // filme_tela(2) WAIT".
    c.setMCIString(QString::fromLatin1(verbo) + QLatin1Char(' ') + c.alias + sufixo);
}

// "STATUS filme_tela(n) <item> WAIT": the reply as a whole number; a reply that is not
// one fails with 13.
int64_t statusNumero(controls::FxVideo& c, const char* item)
{
    c.setMCIString(QStringLiteral("STATUS ") + c.alias + QLatin1Char(' ') + QString::fromLatin1(item)
                   + QStringLiteral(" WAIT"));
    bool ok = false;
    // A reply such as "1500 " gives 1500, while an empty one leaves ok false and raises instead of
    // passing for position 0.
    const int64_t valor = c.MCIReply().trimmed().toLongLong(&ok);
    if (!ok)
        vb::raise(vb::ErrTypeMismatch);
    return valor;
}

// Accepts the Portuguese and the English mode word, compared exactly; any other text, an empty one
// included, counts as not playing.
bool tocando(const controls::FxVideo& c)
{
    const QString modo = c.ModeText();
    return modo == QLatin1String("reproduzindo") || modo == QLatin1String("playing");
}

// Needs both the screen's setting and the running flag, so a film's events stop moving objects
// once the sequence is over.
bool sequenciaRodando(const ContextoApresentacao& ctx)
{
    const LTtela* tela = ctx.modelo.objTelaAtual.get();
    return tela && tela->sequencia_objetos == 1 && ctx.lSequenciaObjetos;
}

// The sequence moves on for film n once per showing of the film.
void passaSequencia(ContextoApresentacao& ctx, ContextoFilmes& f, int16_t n)
{
    // Signal, end, failure, timer and missing file can each report the same film. insert tells
    // whether n is new, so the first report moves the sequence and later ones would not skip
    // further objects. mostraFilmeTela erases n when it shows the film again.
    if (!f.sequenciaPassada.insert(n).second)
        return;
    mostraProximoObjeto(ctx);
}

// Plays the film again from its start: an MPEG film is closed and reopened with AutoPlay
// from the file its show routine resolved; any other gets command 8.
void tocaDoInicio(controls::FxVideo& c)
{
    // The name is read before the control's file is cleared, or there would be nothing to reopen.
    // AutoPlay has to be on before the file is set again, and it stays on afterwards.
    if (mpeg(c)) {
        const QString arquivo = c.FileName();
        mci(c, "CLOSE", QStringLiteral(" "));
        c.setFileName(QString());
        c.AutoPlay = true;
        c.setFileName(arquivo);
    } else {
        c.setCommand(8);
    }
}

// The film's current picture into the window's animation background, at the film's place.
void copiaParaFundo(controle& janela, controls::FxVideo& c)
{
    // Without a background there is nothing to paint on. The film's corner is measured in its
    // parent's coordinates, so the background must share that origin.
    if (janela.hBmpFundo.isNull())
        return;
    const QPixmap figura = c.grab();
    QPainter p(&janela.hBmpFundo);
    p.drawPixmap(c.geometry().topLeft(), figura);
}

// The screen must ask for the conversion and the window must have lAnimaCaminho set; the timer and
// the signal handler copy the picture under this test.
bool converteAnimacao(const ContextoApresentacao& ctx, const controle& janela)
{
    const LTtela* tela = ctx.modelo.objTelaAtual.get();
    return tela && tela->converteanima == 1 && janela.lAnimaCaminho;
}

// The position as a percentage of the film, the inverse of quadroDoSlider: frame 50 of 200 gives
// 25. Its callers wrap it in a passo, so a film of length 0 leaves the slider where it was.
int32_t valorSlider(const controls::FxVideo& c)
{
    const int32_t comprimento = c.Length();
    if (comprimento == 0)
        vb::raise(11); // division by zero: the value stays
    return vb::CLng(static_cast<double>(c.CurrentFrame()) * 100.0 / comprimento);
}

// The slider's Tag holds the number of the film it belongs to, written by filme_tela_MouseDown.
// Text that is not a number, or a number not above 0, gives 0, which no film has, as films count
// from 1.
int32_t filmeDoSlider(const controle& janela)
{
    double n = 0;
    if (!vb::parseNumericText(forms::tag(janela.scrFilme), n))
        return 0;
    return n > 0 ? static_cast<int32_t>(n) : 0;
}

// The slider's mouse buttons and keys, connected once per window.
class EventosSlider : public QObject {
public:
    // The slider is the parent, so the filter is destroyed with it. The context and window are
    // held by reference and must live as long as the slider can send events.
    EventosSlider(ContextoApresentacao& ctx, controle& janela) : QObject(janela.scrFilme), m_ctx(ctx), m_janela(janela)
    {
        janela.scrFilme->installEventFilter(this);
    }

protected:
    // A press pauses the film at once; the release is queued, because the filter runs before the
    // slider handles the event and its value would still be the old one.
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            passo([&] { scrFilme_MouseDown(m_ctx, m_janela); });
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
            // After the slider has taken the event and moved.
            QMetaObject::invokeMethod(this, [this] { passo([&] { deslocaFilme(m_ctx, m_janela); }); },
                                      Qt::QueuedConnection);
            break;
        default:
            break;
        }
        // False lets the slider handle the event as well; true would keep it from moving.
        return false;
    }

private:
    ContextoApresentacao& m_ctx;
    controle& m_janela;
};

// Runs for each film shown, while the slider is one per window. An existing filter is looked for
// first, since a second one would run each action twice.
void ligaSlider(ContextoApresentacao& ctx, controle& janela)
{
    if (!janela.scrFilme->findChild<EventosSlider*>(QString(), Qt::FindDirectChildrenOnly))
        new EventosSlider(ctx, janela);
}

// The contexts are captured as plain pointers and must outlive the controls, while the window is
// watched through a QPointer.
void ligaEventos(ContextoApresentacao& ctx, ContextoFilmes& f, controle& janela, controls::FxVideo& c, int16_t n)
{
    ContextoApresentacao* pc = &ctx;
    ContextoFilmes* pf = &f;
    QPointer<controle> dono = &janela;
    // Wraps an action for any of the signals below: it drops the event when the window is gone,
    // runs the action in a passo and hands it the window followed by the signal's own arguments,
    // such as the mouse button.
    const auto handler = [dono](auto acao) {
        return [dono, acao](auto... args) {
            if (dono)
                passo([&] { acao(*dono, args...); });
        };
    };
    QObject::connect(&c, &controls::FxVideo::NotifyEvent, &c,
                     handler([pc, pf, n](controle& j) { filme_tela_Notify(*pc, *pf, j, n); }));
    QObject::connect(&c, &controls::FxVideo::SignalEvent, &c,
                     handler([pc, pf, n](controle& j) { filme_tela_Signal(*pc, *pf, j, n); }));
    // A film the engine cannot play raises no event: on a screen shown in sequence it hands
    // the sequence on, as a missing file does.
    QObject::connect(&c, &controls::FxVideo::Falhou, &c, handler([pc, pf, n](controle&) {
                         if (sequenciaRodando(*pc))
                             passaSequencia(*pc, *pf, n);
                     }));
    QObject::connect(&c, &controls::FxVideo::DblClick, &c,
                     handler([pc, n](controle& j) { filme_tela_DblClick(*pc, j, n); }));
    // A click runs the film's activation, whose first steps are the film's own click.
    QObject::connect(&c, &controls::FxVideo::Click, &c, handler([pc, pf, n](controle& j) {
                         if (j.servicos().objeto_Click)
                             j.servicos().objeto_Click(j, TipoObj::filme_tela, n);
                         else
                             filme_tela_Click(*pc, *pf, j, n);
                     }));
    QObject::connect(&c, &controls::FxVideo::MouseDown, &c,
                     handler([pc, n](controle& j, int botao) { filme_tela_MouseDown(*pc, j, n, botao); }));
    QObject::connect(&c, &controls::FxVideo::MouseUp, &c, handler([](controle& j, int) { filme_tela_MouseUp(j); }));
}

// The film of an event on the window: null while the window is not at the current level or
// the film is not loaded.
controls::FxVideo* filmeDoEvento(controle& janela, int16_t n)
{
    if (!janela.nivelCorrente() || !janela.filme_tela.IsLoaded(n))
        return nullptr;
    return janela.filme_tela[n];
}

} // namespace

// Tells whether the end of film n matters, which is when the callers switch Notify on. A negative
// avancar counts too: -1 gives true, while 250 gives true only if the next film is chained to this
// one.
bool temAcaoFinal(ContextoApresentacao& ctx, int16_t n)
{
    const LTfilme_tela& d = descritor(ctx, n);
    const int16_t avancar = d.funcao ? d.funcao->avancar : 0;
    if (avancar != 0 && avancar <= 200)
        return true;
    return n + 1 <= quantosFilmes(ctx) && descritor(ctx, int16_t(n + 1)).filme_anterior == 1;
}

// Overwrites the descriptor's own setting, which the click and the chaining later read to give the
// film its sound back.
void SetSilencio(ContextoApresentacao& ctx, int16_t nInd, int n)
{
    descritor(ctx, nInd).silencio = vb::CByte(n);
}

void mostraFilmeTela(ContextoApresentacao& ctx, ContextoFilmes& f, int16_t n)
{
    EstadoModelo& m = ctx.modelo;
    ServicosApresentacao& s = ctx.servicos;
    controle& janela = janelaDoNivel(ctx);
    LTfilme_tela& d = descritor(ctx, n);
    const LTtela* tela = m.objTelaAtual.get();
    const bool sequencia = tela && tela->sequencia_objetos == 1;
    // A new showing may move the sequence on again, so the mark left by an earlier one goes first.
    f.sequenciaPassada.erase(n);

    // 1, 2.
    controls::FxVideo* c = janela.filme_tela.Load(n, QStringLiteral("filme_tela"));
    // Connected before the file is set, so that a failure on opening already finds its handler.
    ligaEventos(ctx, f, janela, *c, n);
    ligaSlider(ctx, janela);
    if (sequencia)
        c->Notify = true;
    // 3. The file: a remote one from its downloaded copy, a local one in the player's folder.
    QString caminho;
    // caminho stays empty when there is no name, no download service or no downloaded copy; the
    // end of the routine uses it to find a film that cannot play.
    if (!d.filme_tela.isEmpty()) {
        if (mostra::remoto(d.filme_tela)) {
            if (s.ObtemArquivoWeb)
                caminho = s.ObtemArquivoWeb(d.filme_tela, QStringLiteral("F"), QString(), QStringLiteral("FIL"), n);
            if (!caminho.isEmpty())
                c->setFileName(caminho);
        } else {
            caminho = mostra::arquivoLocal(ctx, d.filme_tela);
            c->setFileName(caminho);
        }
    }
    // 4, 5.
    aplicaFxRotulo(*c, d.fX ? *d.fX : PropriedadesFx{}, m.lRetornando, 0);
    mostra::posiciona(janela, *c, *d.posicao);
    // 6 to 8.
    c->setSilent(d.silencio == 1);
    c->VideoType = d.tipo;
    if (c->VideoType != 0)
        c->DeviceType = QStringLiteral("MPEGVIDEO");
    c->Repeat = d.repetir != 0;
    // 9. Start mode: a film that must not be heard keeps its own setting in silencio and is
    // held silent.
    const auto seguraSilencioso = [&] {
        c->AutoPlay = false;
        // The present setting must be saved before the film is silenced. With silencio 0, Silent()
        // is false, 0 is stored and the film goes silent; a later click applies silencio > 0,
        // which is false, and the sound returns.
        SetSilencio(ctx, n, c->Silent() ? 1 : 0);
        c->setSilent(true);
    };
    if (d.autoexecutar != 0) {
        c->WandWidth = 2;
        // On the way back, a film that plays once and stays visible at its end is held silent,
        // while a repeating one keeps its sound.
        if (d.Invisivel == 0 && !c->Repeat && m.lRetornando)
            seguraSilencioso();
    } else {
        c->WandWidth = 1;
        seguraSilencioso();
    }
    // 10, 11.
    if (d.inicia_invisivel == 0 && d.autoexecutar == 0) {
        c->show();
        c->repaint();
    }
    m.sTipoObjAtual = QStringLiteral("filme_tela");
    // 12. The start timer.
    forms::VbTimer* t = janela.timer_filme.Load(n, QStringLiteral("timer_filme"));
    {
        ContextoApresentacao* pc = &ctx;
        ContextoFilmes* pf = &f;
        QPointer<controle> dono = &janela;
        // timer_filme_Timer guards its own steps, so no passo is needed here. This routine enables
        // the timer only on a screen shown in sequence.
        QObject::connect(t, &forms::VbTimer::tick, t, [pc, pf, dono, n] {
            if (dono)
                timer_filme_Timer(*pc, *pf, *dono, n);
        });
    }
    // 13. An auto-started film with sound silences the busy sounds first.
    if (d.inicia_invisivel == 0) {
        if (d.autoexecutar == 1) {
            // A service that was not supplied counts as not busy.
            const auto tego = [&] { return f.servicos.tegoOcupado && f.servicos.tegoOcupado(); };
            const auto mp3 = [&] { return f.servicos.mp3Ocupado && f.servicos.mp3Ocupado(); };
            if (!c->Silent() && (tego() || mp3())) {
                janela.lSomAvanca = false;
                if (s.espera)
                    s.espera(300);
                // Both sounds are asked about again after the wait, as one may have ended
                // meanwhile. paroump3 leaves a note for timer_filme_Timer, which then sends three
                // more commands before it plays the film.
                if (tego()) {
                    if (s.ParaTego) s.ParaTego();
                    if (s.ParaTegoObj) s.ParaTegoObj();
                }
                if (mp3()) {
                    d.paroump3 = 1;
                    if (s.ParaMp3) s.ParaMp3();
                    if (s.ParaMp3Obj) s.ParaMp3Obj();
                }
            }
            // Signals are on before the command goes out, because the first one is what makes the
            // hidden film visible.
            c->SignalEvery = 1;
            c->setSignal(true);
            c->setCommand(4);
        } else if (c->VideoType != 0) {
            c->setCommand(4);
        }
    }
    // 14, 15.
    mostra::contaObjetoResposta(ctx, f.servicos.respostaFeita, TipoObj::filme_tela, n, d.funcao.get(), d.clicadas);
    // 16.
    if (sequencia) {
        t->setEnabled(true);
        c->setSignal(true);
        c->SignalAt = 1;
        // A film without a file would send no signal and hold the sequence up, so it is passed at
        // once.
        if (!arquivoExiste(caminho))
            passaSequencia(ctx, f, n);
    }
}

// Plays an auto-started film, or sets up a silent one and lets the sequence go on. While the
// window is not at the current level it returns with the timer still enabled, so a later tick
// tries again.
void timer_filme_Timer(ContextoApresentacao& ctx, ContextoFilmes& f, controle& janela, int16_t n)
{
    if (!janela.nivelCorrente())
        return;
    passo([&] {
        const LTfilme_tela& d = descritor(ctx, n);
        controls::FxVideo& c = *janela.filme_tela[n];
        if (d.autoexecutar == 1) {
            if (mpeg(c)) {
                c.hide();
                janela.picCorpo->repaint();
                c.show();
            }
            // Set before the play command, so that the end of this very run is reported.
            if (temAcaoFinal(ctx, n))
                c.Notify = true;
            c.raise();
            if (d.paroump3 == 1) {
                c.setCommand(3);
                c.setCommand(2);
                c.setCommand(13);
            }
            c.setCommand(7);
            // No film open: it is opened again from its file, playing.
            if (c.ModeText().isEmpty()) {
                // AutoPlay goes on first, so that setting the same name again opens the film
                // already playing.
                c.AutoPlay = true;
                c.setFileName(c.FileName());
            }
        } else {
            c.raise();
            if (!mpeg(c))
                c.setCommand(4);
            c.setSilent(true);
            // A film that waits for a click may never end, so the sequence does not wait for it.
            if (sequenciaRodando(ctx))
                passaSequencia(ctx, f, n);
        }
        // Comes last, so that the copy shows the film as the commands above left it.
        if (converteAnimacao(ctx, janela))
            copiaParaFundo(janela, c);
    });
    // The timer runs once, whatever failed.
    passo([&] { janela.timer_filme[n]->setEnabled(false); });
}

// The click's toggle: plays a stopped film, pauses a playing one and restarts one at its end. If
// an MPEG status reply is not a number, the error ends the routine before anything is changed.
void ProcessaFilme(ContextoApresentacao& ctx, ContextoFilmes&, int16_t n, bool, bool lTocandoMp3)
{
    controle& janela = janelaDoNivel(ctx);
    LTfilme_tela& d = descritor(ctx, n);
    controls::FxVideo& c = *janela.filme_tela[n];
    if (mpeg(c)) {
        // Both values are read once, before any command, so the end test below uses the position
        // at the click. With length 1500, position 400 resumes the film; position 1500 skips the
        // resume and restarts it.
        const int64_t comprimento = statusNumero(c, "LENGTH");
        const int64_t posicao = statusNumero(c, "POSITION");
        const bool toca = tocando(c);
        if (!toca && posicao < comprimento) {
            d.jatocou = 1;
            mci(c, "pause", QStringLiteral(" WAIT"));
            mci(c, "play");
        } else if (toca) {
            mci(c, "pause", QStringLiteral(" WAIT"));
            c.setCommand(11);
        }
        if (posicao == comprimento) {
            if (temAcaoFinal(ctx, n))
                c.Notify = true;
            tocaDoInicio(c);
        }
        return;
    }
    if (!tocando(c) && c.CurrentFrame() < c.Length()) {
        // Only the first play after an mp3 was sounding waits and sends the extra commands;
        // jatocou, set just below, keeps later clicks from repeating them.
        if (d.jatocou == 0 && lTocandoMp3) {
            if (ctx.servicos.espera)
                ctx.servicos.espera(200);
            c.setCommand(3);
            c.setCommand(2);
            c.setCommand(13);
        }
        d.jatocou = 1;
        c.setCommand(11);
        c.setCommand(7);
    } else if (tocando(c)) {
        c.setCommand(11);
    }
    // The frame is read afresh here, so a film that stands at its last frame after the commands
    // above is started over.
    if (c.CurrentFrame() == c.Length()) {
        if (temAcaoFinal(ctx, n))
            c.Notify = true;
        c.setCommand(8);
    }
}

// Carries out codes 311 to 316 on film 1 alone; another code, a screen without films or a film not
// loaded leaves things unchanged.
void comandoFilme1(ContextoApresentacao& ctx, controle& janela, int16_t codigo, bool testaQuadro)
{
    if (codigo < 311 || codigo > 316 || quantosFilmes(ctx) < 1 || !janela.filme_tela.IsLoaded(1))
        return;
    const LTfilme_tela& d = descritor(ctx, 1);
    controls::FxVideo& c = *janela.filme_tela[1];
    switch (codigo) {
    case 311: // reload
        if (!c.isVisible())
            c.show();
        c.setSilent(d.silencio != 0);
        tocaDoInicio(c);
        break;
    case 312: // pause
        if (mpeg(c))
            mci(c, "PAUSE", QStringLiteral(" WAIT"));
        else
            c.setCommand(11);
        break;
    case 313: // stop at the start
        if (mpeg(c)) {
            // Playing from 0 and stopping at once brings the film back to its beginning.
            mci(c, "PLAY", QStringLiteral(" FROM 0"));
            mci(c, "STOP", QStringLiteral(" WAIT"));
        } else {
            c.setCommand(13);
        }
        break;
    case 314: // play; a film at its end plays from the start
        c.setSilent(d.silencio != 0);
        if (mpeg(c)) {
            mci(c, "PLAY");
            mci(c, "STATUS", QStringLiteral(" LENGTH WAIT"));
            const QString comprimento = c.MCIReply();
            mci(c, "STATUS", QStringLiteral(" POSITION WAIT"));
            // The two replies are compared as text: "1500" against "1500" means the film stands at
            // its end, and PLAY alone would have nothing left to play.
            if (c.MCIReply() == comprimento)
                mci(c, "PLAY", QStringLiteral(" FROM 0"));
        } else {
            c.setCommand(7);
            if (c.CurrentFrame() == c.Length())
                c.setCommand(8);
        }
        break;
    case 315: // one frame back
        if (mpeg(c)) {
            // An MPEG film steps back without the frame test. For the others, testaQuadro keeps a
            // film at frame 0 from being sent to frame -1.
            mci(c, "STEP", QStringLiteral(" BY 1 REVERSE"));
        } else if (!testaQuadro || c.CurrentFrame() > 0) {
            c.TargetFrame = c.CurrentFrame() - 1;
            c.setCommand(14);
        }
        // Single steps leave here, so Notify stays as it was; reload, pause, stop and play go on
        // to the last line, which turns it on.
        return;
    case 316: // one frame forward
        if (mpeg(c)) {
            mci(c, "STEP", QStringLiteral(" BY 1"));
        } else {
            c.TargetFrame = c.CurrentFrame() + 1;
            c.setCommand(14);
        }
        return;
    }
    c.Notify = true;
}

// Halts the level's films, MPEG ones with STOP and the others with the command that pauses them
// elsewhere, and then the animations, if that service was given.
void interrompeFilmes(ContextoApresentacao& ctx, ContextoFilmes& f)
{
    controle& janela = janelaDoNivel(ctx);
    const int32_t total = quantosFilmes(ctx);
    for (int32_t i = 1; i <= total; ++i) {
        controls::FxVideo& c = *janela.filme_tela[i];
        if (mpeg(c))
            mci(c, "STOP", QStringLiteral(" WAIT"));
        else
            c.setCommand(11);
    }
    if (f.servicos.Interrompe_Animas)
        f.servicos.Interrompe_Animas();
}

// Turns the slider's 0 to 100 into a frame: 25 of a film of 200 gives 50. The product is taken in
// double, as two large int32_t values could overflow.
int32_t quadroDoSlider(int32_t valor, int32_t comprimento)
{
    return vb::CLng(static_cast<double>(valor) * static_cast<double>(comprimento) / 100.0);
}

// Holds the film still while the user drags, so that its signals do not pull the slider away;
// deslocaFilme plays it on after the release.
void scrFilme_MouseDown(ContextoApresentacao&, controle& janela)
{
    const int32_t n = filmeDoSlider(janela);
    if (n <= 0 || !janela.scrFilme->isVisible())
        return;
    controls::FxVideo& c = *janela.filme_tela[n];
    if (mpeg(c))
        mci(c, "pause", QStringLiteral(" WAIT"));
    else
        c.setCommand(11);
}

// Moves the slider's film to the chosen place and plays it from there. Each step has its own
// passo, and if the length cannot be read the target stays 0, the start of the film.
void deslocaFilme(ContextoApresentacao&, controle& janela)
{
    const int32_t n = filmeDoSlider(janela);
    if (n <= 0 || !janela.scrFilme->isVisible())
        return;
    controls::FxVideo* c = nullptr;
    passo([&] { c = janela.filme_tela[n]; });
    if (!c)
        return;
    int32_t alvo = 0;
    passo([&] { alvo = quadroDoSlider(janela.scrFilme->value(), c->Length()); });
    if (!mpeg(*c)) {
        // The target must be set before command 14, which goes to it; command 7 then plays on.
        passo([&] { c->TargetFrame = alvo; });
        passo([&] { c->setCommand(14); });
        passo([&] { c->setCommand(7); });
        return;
    }
    forms::setMousePointer(forms::MousePointer::Hourglass);
    passo([&] { mci(*c, "pause", QStringLiteral(" WAIT")); });
    // With the slider at 25 and a length of 200, this sends "play", the alias and " from 50".
    passo([&] { mci(*c, "play", QStringLiteral(" from ") + QString::number(alvo)); });
    forms::setMousePointer(forms::MousePointer::Default);
}

// The end action of both film kinds. 1 advances unless the screen was reached by a jump (mode 2);
// -1 returns, but only after a jump or in the "Hiperlink" window; 100 abandons. Other values do
// nothing, although temAcaoFinal accepts many of them.
void funcaoFinalFilme(ContextoApresentacao& ctx, controle& janela, int16_t avancar)
{
    const bool salto = ctx.modelo.nModoNavegacao == 2;
    ControleServicos& s = janela.servicos();
    if (avancar == 1 && !salto) {
        if (s.mnuavancar_Click)
            s.mnuavancar_Click(janela);
    } else if (avancar == -1 && (salto || janela.Caption() == QLatin1String("Hiperlink"))) {
        const auto it = s.menus.find(QStringLiteral("mnuretornar"));
        if (it != s.menus.end() && it->second)
            it->second(janela);
    } else if (avancar == 100) {
        if (s.mnuabandonar_Click)
            s.mnuabandonar_Click(janela);
    }
}

void filme_tela_Notify(ContextoApresentacao& ctx, ContextoFilmes& f, controle& janela, int16_t n)
{
    controls::FxVideo* c = filmeDoEvento(janela, n);
    if (!c)
        return;
    // 2. In a running sequence the film's end only moves the sequence on.
    if (sequenciaRodando(ctx) && c->Signal()) {
        c->Notify = false;
        passaSequencia(ctx, f, n);
        return;
    }
    // 3. Not the end of play: nothing changes.
    if (mpeg(*c)) {
        // A query that fails leaves its text empty. One failure alone makes the two differ and the
        // event is ignored; if both fail they are equal and the film counts as ended.
        QString comprimento;
        QString posicao;
        passo([&] {
            c->setMCIString(QStringLiteral("STATUS ") + c->alias + QStringLiteral(" LENGTH WAIT"));
            if (c->MCIError() != 0)
                vb::raise(c->MCIError());
            comprimento = c->MCIReply();
        });
        passo([&] {
            c->setMCIString(QStringLiteral("STATUS ") + c->alias + QStringLiteral(" POSITION WAIT"));
            if (c->MCIError() != 0)
                vb::raise(c->MCIError());
            posicao = c->MCIReply();
        });
        if (comprimento != posicao)
            return;
    } else if (c->Length() != c->CurrentFrame()) {
        return;
    }
    // Off from here on, so the end is handled once; playing the film again has to switch it back
    // on.
    c->Notify = false;
    // 5. The film chained after this one plays from its start, by its own type.
    passo([&] {
        if (n + 1 > quantosFilmes(ctx))
            return;
        const int16_t proximo = int16_t(n + 1);
        const LTfilme_tela& dp = descritor(ctx, proximo);
        if (dp.filme_anterior != 1)
            return;
        controls::FxVideo* cp = janela.filme_tela[proximo];
        passo([&] { cp->setSilent(dp.silencio > 0); });
        // The chained film gets Notify before it starts if it has an end action of its own, which
        // is how a chain of three or more films carries on.
        passo([&] {
            if (temAcaoFinal(ctx, proximo))
                cp->Notify = true;
        });
        passo([&] { tocaDoInicio(*cp); });
    });
    LTfilme_tela* d = nullptr;
    passo([&] { d = &descritor(ctx, n); });
    if (!d)
        return;
    d->status = 3;
    const int16_t avancar = d->funcao ? d->funcao->avancar : 0;
    // 7. A film that advances, on a screen reached by a jump, lets the screen time run.
    passo([&] {
        if ((janela.Caption() == QLatin1String("Hiperlink") || ctx.modelo.nModoNavegacao == 2) && avancar == 1)
            janela.Timer3->setEnabled(true);
    });
    // 8.
    if (d->Invisivel == 1) {
        const int32_t rotulos = ctx.modelo.atual.colRotulos ? ctx.modelo.atual.colRotulos->Count() : 0;
        // Each label has its own passo, so one that fails does not keep the rest from losing their
        // effect.
        for (int32_t k = 1; k <= rotulos; ++k)
            passo([&] { janela.rotulo[k]->setEffect(0); });
        passo([&] { c->hide(); });
        passo([&] { c->setCommand(1); });
    }
    // Last, because it can leave the screen; avancar was read beforehand.
    passo([&] { funcaoFinalFilme(ctx, janela, avancar); });
}

void filme_tela_Signal(ContextoApresentacao& ctx, ContextoFilmes& f, controle& janela, int16_t n)
{
    controls::FxVideo* c = filmeDoEvento(janela, n);
    if (!c)
        return;
    // 2. The first signal of a film still hidden shows it and, unless it is held silent,
    // plays it on.
    if (c->isHidden()) {
        passo([&] { c->show(); });
        // The first signal has done its work. Signals stay off until something asks for them
        // again, as filme_tela_MouseDown does for the slider.
        c->setSignal(false);
        c->SignalAt = 0;
        if (!c->Silent()) {
            if (mpeg(*c)) {
                passo([&] { mci(*c, "pause", QStringLiteral(" WAIT")); });
                passo([&] { mci(*c, "play"); });
            } else {
                c->setCommand(11);
                c->setCommand(7);
            }
        }
    }
    // 3. The slider follows its film.
    passo([&] {
        // The one slider is shared by the window's films, so a film moves it only while the Tag
        // names that film.
        if (filmeDoSlider(janela) == n && janela.scrFilme->isVisible())
            janela.scrFilme->setValue(valorSlider(*c));
    });
    // 4.
    passo([&] {
        if (!converteAnimacao(ctx, janela))
            return;
        // The film is stopped or paused first, so that the copied picture is the one that stays on
        // the screen.
        if (mpeg(*c))
            mci(*c, "STOP", QStringLiteral(" WAIT"));
        else
            c->setCommand(11);
        copiaParaFundo(janela, *c);
    });
    // 5.
    if (sequenciaRodando(ctx))
        passaSequencia(ctx, f, n);
}

// Restarts the film from its beginning. Notify comes first, since the handler of the previous end
// turned it off.
void filme_tela_DblClick(ContextoApresentacao& ctx, controle& janela, int16_t n)
{
    if (!janela.nivelCorrente())
        return;
    controls::FxVideo& c = *janela.filme_tela[n];
    if (temAcaoFinal(ctx, n))
        c.Notify = true;
    tocaDoInicio(c);
    descritor(ctx, n).status = 1;
}

// Any button sets the pressed flag, but only the right one (2) goes on to open the slider. If the
// slider already shows for this film it is left as it is.
void filme_tela_MouseDown(ContextoApresentacao&, controle& janela, int16_t n, int Button)
{
    if (!janela.nivelCorrente())
        return;
    janela.lBotaoPressionado = true;
    if (Button != 2)
        return;
    if (filmeDoSlider(janela) == n && janela.scrFilme->isVisible())
        return;
    controls::FxVideo* c = nullptr;
    passo([&] { c = janela.filme_tela[n]; });
    if (!c)
        return;
    // Signals are turned on so that filme_tela_Signal can keep the slider in step with the film.
    c->SignalEvery = 1;
    c->setSignal(true);
    QSlider& s = *janela.scrFilme;
    passo([&] {
        s.setMaximum(100);
        s.setSingleStep(1);
        // The slider lies right under the film at the same width: a film at y 50 and 240 high puts
        // it at y 290.
        s.setGeometry(c->x(), c->y() + c->height(), c->width(), s.sizeHint().height());
        forms::setTag(&s, QString::number(n));
    });
    // In a step of its own: with a length of 0 the value stays, and the slider is still shown.
    passo([&] { s.setValue(valorSlider(*c)); });
    passo([&] {
        s.show();
        s.raise();
    });
}

// No level test here, so the flag is cleared even if the window stopped being the current one
// while the button was down.
void filme_tela_MouseUp(controle& janela)
{
    janela.lBotaoPressionado = false;
}

// Plays or pauses a film that neither records nor advances; for the others it sets at most
// lDispensaAvaliacao. The toggle runs in a passo, so the pointer is restored even when it fails.
void filme_tela_Click(ContextoApresentacao& ctx, ContextoFilmes& f, controle& janela, int16_t n)
{
    if (!janela.nivelCorrente())
        return;
    EstadoModelo& m = ctx.modelo;
    ServicosApresentacao& s = ctx.servicos;
    LTfilme_tela* d = nullptr;
    controls::FxVideo* c = nullptr;
    passo([&] {
        d = &descritor(ctx, n);
        c = janela.filme_tela[n];
    });
    if (!d || !c)
        return;
    forms::setMousePointer(forms::MousePointer::Hourglass);
    const int16_t registra = d->funcao ? d->funcao->registra : 0;
    const int16_t avancar = d->funcao ? d->funcao->avancar : 0;
    if (registra == 3)
        m.lDispensaAvaliacao = 1;
    if (registra == 0 && avancar == 0 && m.lDispensaAvaliacao == 0) {
        // Gives the film back the setting that the show routine saved when it held the film
        // silent.
        c->setSilent(d->silencio > 0);
        bool lTocando = false;
        bool lTocandoMp3 = false;
        if (!c->Silent()) {
            // Asked before the sounds are stopped, as afterwards they would no longer be busy and
            // ProcessaFilme would miss that an mp3 was playing.
            lTocandoMp3 = f.servicos.mp3Ocupado && f.servicos.mp3Ocupado();
            lTocando = lTocandoMp3 || (f.servicos.tegoOcupado && f.servicos.tegoOcupado());
            for (const auto& para : {s.ParaTego, s.ParaMp3, s.ParaTegoObj, s.ParaMp3Obj})
                if (para)
                    passo(para);
        }
        passo([&] { ProcessaFilme(ctx, f, n, lTocando, lTocandoMp3); });
    }
    forms::setMousePointer(forms::MousePointer::Default);
}

// The registered routines hold plain pointers to ctx and to the returned context, so the caller
// must keep both alive for as long as a film can be shown or send events.
std::shared_ptr<ContextoFilmes> registraMostraFilmes(ContextoApresentacao& ctx, ServicosFilmes servicos)
{
    auto f = std::make_shared<ContextoFilmes>();
    f->servicos = std::move(servicos);
    // Without a service of its own, a modal window is simply run with exec until it closes.
    if (!f->servicos.exibeModal)
        f->servicos.exibeModal = [](QDialog& janela) { janela.exec(); };
    ContextoApresentacao* c = &ctx;
    ContextoFilmes* pf = f.get();
    // Builds the counting function of a kind from a pointer to its collection member; a level
    // without that collection counts 0.
    const auto conta = [](auto membro) {
        return [membro](const NivelModelo& n) -> int32_t { return (n.*membro) ? (n.*membro)->Count() : 0; };
    };
    ctx.rotinas.registra(TipoObj::filme_tela, {conta(&NivelModelo::colFilmesTela),
                                               [c, pf](int16_t i) { mostraFilmeTela(*c, *pf, i); }});
    ctx.rotinas.registra(TipoObj::filme_wmp, {conta(&NivelModelo::colFilmesWmp),
                                              [c, pf](int16_t i) { mostraFilmeWmp(*c, *pf, i); }});
    ctx.rotinas.registra(TipoObj::filme, {conta(&NivelModelo::colFilmes),
                                          [c, pf](int16_t i) { mostraBotaoFilme(*c, *pf, i); }});
    return f;
}
