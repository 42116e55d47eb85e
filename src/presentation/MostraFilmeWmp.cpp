/*
 * Shows a media-player film from its descriptor, starts it and answers its player's events. The
 * show routine loads the control, connects the events before it gives the player a file, and
 * leaves the start to a timer, which plays the film once the player reports itself ready. On a
 * screen shown in sequence, the stop, ready and failure events, or a film that cannot show, hand
 * over to the next object. The end of play starts a chained film and then runs the end function
 * shared with the other film kind.
 */
#include "MostraFilmeWmp.h"

#include "Apresentacao.h"
#include "MostraFilmes.h"
#include "Sequencia.h"

#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Tag.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <QPointer>
#include <QRegularExpression>

namespace {

// Runs one step by itself: a failure inside it ends that step alone and the caller goes on after
// it.
template <class F>
void passo(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "media-player films");
}

LTfilme_tela& descritor(ContextoApresentacao& ctx, int16_t n)
{
    if (!ctx.modelo.atual.colFilmesWmp)
        vb::raise(vb::ErrObjectRequired);
    return *ctx.modelo.atual.colFilmesWmp->Item(n);
}

// The screen's setting alone is not enough: lSequenciaObjetos must also be on, so events that come
// after the sequence has ended move nothing.
bool sequenciaRodando(const ContextoApresentacao& ctx)
{
    const LTtela* tela = ctx.modelo.objTelaAtual.get();
    return tela && tela->sequencia_objetos == 1 && ctx.lSequenciaObjetos;
}

// The control is the context of each connection, so the handlers end with it, and the QPointer
// covers a window that goes first. The context is held as a plain pointer and must outlive the
// controls.
void ligaEventos(ContextoApresentacao& ctx, controle& janela, controls::MediaPlayer& c, int16_t n)
{
    ContextoApresentacao* pc = &ctx;
    QPointer<controle> dono = &janela;
    QObject::connect(&c, &controls::MediaPlayer::PlayEnd, &c, [pc, dono, n] {
        if (dono)
            passo([&] { filme_wmp_PlayEnd(*pc, *dono, n); });
    });
    QObject::connect(&c, &controls::MediaPlayer::Click, &c, [pc, dono, n] {
        if (!dono)
            return;
        // A click runs the film's activation, whose first steps are the film's own click.
        passo([&] {
            if (dono->servicos().objeto_Click)
                dono->servicos().objeto_Click(*dono, TipoObj::filme_wmp, n);
            else
                filme_wmp_Click(*pc, *dono, n);
        });
    });
    QObject::connect(&c, &controls::MediaPlayer::StateChange, &c,
                     [pc](int, int novo) { passo([&] { filme_wmp_StateChange(*pc, novo); }); });
    // A film the player cannot play before it ever played raises no state event: on a
    // screen shown in sequence the sequence goes on, as for a missing file. One that
    // played stops, and its StateChange to 0 moves the sequence.
    controls::MediaPlayer* pcontrole = &c;
    QObject::connect(&c, &controls::MediaPlayer::Falhou, &c, [pc, pcontrole] {
        passo([&] {
            if (pcontrole->PlayState() == controls::MediaPlayer::Parado && sequenciaRodando(*pc))
                mostraProximoObjeto(*pc);
        });
    });
    QObject::connect(&c, &controls::MediaPlayer::ReadyStateChange, &c, [pc, dono, n](int novo) {
        if (dono)
            passo([&] { filme_wmp_ReadyState(*pc, *dono, n, novo); });
    });
}

} // namespace

// The first test looks at three letters alone, so "wwwfilme.avi" also comes back as stored.
// "mms:x" matches the scheme pattern, while "C:\a.wmv" has one letter before the colon and goes to
// the mapper. Without a mapper the name returns unchanged.
QString caminhoFilmeWmp(const paths::PathMapper* mapa, const QString& nome)
{
    if (nome.left(3).compare(QLatin1String("WWW"), Qt::CaseInsensitive) == 0)
        return nome;
    // A scheme of two letters or more; one letter before ":" is a drive.
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (esquema.match(nome).hasMatch())
        return nome;
    return mapa ? mapa->mediaFile(nome) : nome;
}

void mostraFilmeWmp(ContextoApresentacao& ctx, ContextoFilmes& f, int16_t n)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    LTfilme_tela& d = descritor(ctx, n);
    // 1 to 3: a failure ends the routine.
    controls::MediaPlayer* c = janela.filme_wmp.Load(n, QStringLiteral("filme_wmp"));
    ligaEventos(ctx, janela, *c, n);
    if (d.autoexecutar == 1)
        c->TransparentAtStart = true;
    if (d.inicia_invisivel == 0)
        mostra::posiciona(janela, *c, *d.posicao);
    // 4 on: each failing step is passed over.
    forms::VbTimer* t = nullptr;
    passo([&] {
        t = janela.timer_filme_wmp.Load(n, QStringLiteral("timer_filme"));
        QPointer<controle> dono = &janela;
        QObject::connect(t, &forms::VbTimer::tick, t, [dono, n] {
            if (dono)
                passo([&] { timer_filme_wmp_Timer(*dono, n); });
        });
    });
    // Stays empty for a film without a name or one that starts invisible; the sequence test at the
    // end reads it.
    QString caminho;
    passo([&] {
        if (d.filme_tela.isEmpty() || d.inicia_invisivel != 0)
            return;
        caminho = caminhoFilmeWmp(ctx.mapa, d.filme_tela);
        c->setFileName(caminho);
    });
    passo([&] {
        const PropriedadesFx fx = d.fX ? *d.fX : PropriedadesFx{};
        c->setVideoBorderColor(fx.cor_borda_central);
        c->setVideoBorderWidth(fx.espessura_borda);
        c->setVideoBorder3D(fx.estilo_borda_externa == 1);
    });
    c->TransparentAtStart = true;
    c->AutoRewind = d.repetir > 0;
    // 9. Shown again on the way back, a film whose player does not start by itself stays.
    bool iniciar = false;
    if (d.autoexecutar == 0) {
        c->AutoStart = false;
    } else if (!c->AutoStart && m.lRetornando) {
        c->AutoStart = false;
    } else {
        iniciar = true;
    }
    if (d.inicia_invisivel == 0)
        c->show();
    m.sTipoObjAtual = QStringLiteral("filme_wmp");
    // Play is not called here: the timer does it on its tick. In the other cases AutoStart goes
    // off, and filme_wmp_ReadyState reads that as a film the sequence need not wait for.
    if (d.inicia_invisivel == 0 && iniciar) {
        passo([&] { t->setEnabled(true); });
    } else {
        c->AutoStart = false;
    }
    // 12.
    passo([&] {
        mostra::contaObjetoResposta(ctx, f.servicos.respostaFeita, TipoObj::filme_wmp, n, d.funcao.get(), d.clicadas);
    });
    // 13. A film that will not play gives no state event: the sequence goes on at once.
    const LTtela* tela = m.objTelaAtual.get();
    if (tela && tela->sequencia_objetos == 1 && (d.inicia_invisivel == 1 || !mostra::arquivoExiste(caminho)))
        mostraProximoObjeto(ctx);
}

// One shot: it switches itself off even when the player was not ready and nothing was played.
// While the window is not at the current level it returns earlier and stays enabled, so it ticks
// again.
void timer_filme_wmp_Timer(controle& janela, int16_t n)
{
    if (!janela.nivelCorrente())
        return;
    controls::MediaPlayer& c = *janela.filme_wmp[n];
    if (c.ReadyState() != 0 && !c.FileName().isEmpty())
        c.Play();
    janela.timer_filme_wmp[n]->setEnabled(false);
}

// The chained film starts before this one is emptied and hidden. The end function comes last, and
// a film without one passes 0, for which funcaoFinalFilme does nothing.
void filme_wmp_PlayEnd(ContextoApresentacao& ctx, controle& janela, int16_t n)
{
    if (!janela.nivelCorrente())
        return;
    const int32_t total = ctx.modelo.atual.colFilmesWmp ? ctx.modelo.atual.colFilmesWmp->Count() : 0;
    if (n + 1 <= total && descritor(ctx, int16_t(n + 1)).filme_anterior == 1) {
        controls::MediaPlayer& proximo = *janela.filme_wmp[n + 1];
        proximo.show();
        proximo.Play();
    }
    LTfilme_tela& d = descritor(ctx, n);
    d.status = 3;
    if (d.Invisivel == 1) {
        controls::MediaPlayer& c = *janela.filme_wmp[n];
        c.setFileName(QString());
        c.hide();
    }
    funcaoFinalFilme(ctx, janela, d.funcao ? d.funcao->avancar : 0);
}

// Toggles play for a film that neither records nor advances. Once a film with registra 3 has set
// lDispensaAvaliacao, nothing here clears it, and clicks on such films stop toggling while it is
// set.
void filme_wmp_Click(ContextoApresentacao& ctx, controle& janela, int16_t n)
{
    if (!janela.nivelCorrente())
        return;
    EstadoModelo& m = ctx.modelo;
    const LTfilme_tela& d = descritor(ctx, n);
    forms::setMousePointer(forms::MousePointer::Hourglass);
    const int16_t registra = d.funcao ? d.funcao->registra : 0;
    const int16_t avancar = d.funcao ? d.funcao->avancar : 0;
    if (registra == 3)
        m.lDispensaAvaliacao = 1;
    if (registra == 0 && avancar == 0 && m.lDispensaAvaliacao == 0) {
        controls::MediaPlayer& c = *janela.filme_wmp[n];
        if (c.PlayState() == 0)
            c.Play();
        else
            c.Pause();
    }
    forms::setMousePointer(forms::MousePointer::Default);
}

void filme_wmp_StateChange(ContextoApresentacao& ctx, int NewState)
{
    if (NewState == 0 && sequenciaRodando(ctx))
        mostraProximoObjeto(ctx);
}

// A film without AutoStart would not stop by itself, so being ready (4) is its turn done. One with
// AutoStart holds the sequence until filme_wmp_StateChange sees it stop.
void filme_wmp_ReadyState(ContextoApresentacao& ctx, controle& janela, int16_t Index, int ReadyState)
{
    if (Index <= 0 || ReadyState != 4 || !sequenciaRodando(ctx))
        return;
    if (!janela.filme_wmp[Index]->AutoStart)
        mostraProximoObjeto(ctx);
}

// Works on a control already loaded and does nothing otherwise. Unlike the show routine, it takes
// the transparency from the descriptor and accepts a missing place.
void mostraFilmeWmpPorFuncao(controle& janela, const paths::PathMapper* mapa, int16_t n, const LTfilme_tela& d)
{
    if (!janela.filme_wmp.IsLoaded(n))
        return;
    controls::MediaPlayer* c = janela.filme_wmp[n];
    c->setFileName(d.filme_tela.isEmpty() ? QString() : caminhoFilmeWmp(mapa, d.filme_tela));
    const PropriedadesFx fx = d.fX ? *d.fX : PropriedadesFx{};
    c->setVideoBorderColor(fx.cor_borda_central);
    c->setVideoBorderWidth(fx.espessura_borda);
    c->setVideoBorder3D(fx.estilo_borda_externa == 1);
    c->TransparentAtStart = fx.transparente == 1;
    if (d.posicao)
        mostra::posiciona(janela, *c, *d.posicao);
    c->setVisible(true);
}

void escondeFilmeWmpPorFuncao(controle& janela, int16_t n)
{
    if (!janela.filme_wmp.IsLoaded(n))
        return;
    controls::MediaPlayer* c = janela.filme_wmp[n];
    c->setFileName(QString());
    // A film 240 high moves to y = -240, so its lower edge lies at 0; x is kept.
    c->move(c->x(), -c->height());
    c->setVisible(false);
}
