/*
 * Fits the window of the current level to the current screen's record, working through a fixed
 * order of steps. Each step has its own error handler, so a failure in one does not keep the later
 * ones from running. The order matters for sound: a looping sound still running is stopped before
 * the new screen's sound is started. The sound and download services in the context may be empty
 * functions and are tested before each call. The functions for the timer periods and the
 * background's file name only compute values and leave the window untouched.
 */
#include "PreparaJanela.h"

#include "AjustaJanela.h"
#include "Apresentacao.h"

#include "model/Modelo.h"
#include "platform/forms/Tag.h"
#include "platform/paths/PathMapper.h"
#include "platform/system/WindowServices.h"
#include "platform/vb/Colors.h"
#include "platform/vb/VbError.h"
#include "startup/estadoInicio.h"
#include "startup/frmFundo.h"
#include "window/controle.h"

#include <QCoreApplication>

namespace {

// Longest single run of Timer3, in milliseconds. Longer screen times are split into whole periods
// of this length plus a remainder.
constexpr int64_t kPeriodo = 65000;

// One step under the procedure's handler: a failure closes the start-up backdrop and the
// procedure goes on with the next step, without a message.
template <class F>
void passo(ContextoApresentacao& ctx, F&& f)
{
    // A false result means that the step failed. The error ends here, so the caller goes straight
    // on to its next step.
    if (!vb::resumeNext(std::forward<F>(f), "window preparation"))
        fechaFundo(ctx.inicio);
}

void mostraMenus(std::initializer_list<forms::MenuItem*> menus, bool visivel)
{
    for (forms::MenuItem* menu : menus)
        menu->setVisible(visivel);
}

// An empty caption doubles as the mark of a window without border. The window is placed on the
// display again only when the caption changes between empty and filled, not on every screen.
void menusLegenda(ContextoApresentacao& ctx, controle& j, const LTtela& tela)
{
    if (tela.menu_invisivel == 1) {
        mostraMenus({j.mnuarquivo, j.mnutela, j.mnusom, j.mnunota, j.mnurascunho, j.mnuvoltar,
                        j.mnuavancar, j.mnulista, j.mnuorigem, j.mnuretornar}, false);
        if (!j.Caption().isEmpty()) {
            j.setCaption(QString());
            j.setBorderStyle(0);
            j.moveParaDisplay();
        }
        return;
    }
    mostraMenus({j.mnuarquivo, j.mnutela, j.mnusom, j.mnunota, j.mnurascunho}, true);
    // Must be read before the branches below, since both give the window a caption and the test
    // would then always be false.
    const bool semLegenda = j.Caption().isEmpty();
    if (ctx.modelo.nModoNavegacao != 2) {
        mostraMenus({j.mnuvoltar, j.mnuavancar, j.mnulista}, true);
        mostraMenus({j.mnuorigem, j.mnuretornar}, false);
        j.setCaption(QStringLiteral("Lumitrovo"));
        j.setBorderStyle(1);
    } else {
        j.setBorderStyle(1);
        j.setCaption(QStringLiteral("Hiperlink"));
    }
    if (semLegenda)
        j.moveParaDisplay();
}

// Acts only for a screen marked as looping, and only when the service reports a screen sound still
// playing.
void paraSomEmLoop(ContextoApresentacao& ctx, controle& j, const LTtela& tela)
{
    // Continues past its own failures and reports none.
    vb::resumeNext([&] {
        if (tela.som_looping != 1)
            return;
        if (!ctx.servicos.somTelaTocando || !ctx.servicos.somTelaTocando())
            return;
        // Cleared before the stop because the sound end handlers test this flag before they
        // advance to another screen.
        j.lSomAvanca = false;
        // The stop and the event processing have separate handlers, so pending events are still
        // processed when the stop fails.
        vb::resumeNext([&] { if (ctx.servicos.ParaTego) ctx.servicos.ParaTego(); }, "window preparation");
        vb::resumeNext([&] { if (ctx.servicos.processaEventos) ctx.servicos.processaEventos(); }, "window preparation");
    }, "window preparation");
}

// Tag and Interval are filled in before the timer is enabled, so that it starts with the values of
// this screen. A time of 0 only switches it off and leaves both as they were.
void tempoTela(ContextoApresentacao& ctx, controle& j, const LTtela& tela)
{
    const PeriodosTimer3 p = periodosTimer3(tela.tempo_tela);
    if (!p.ligado) {
        j.Timer3->setEnabled(false);
        return;
    }
    forms::setTag(j.Timer3, p.tag);
    j.Timer3->setInterval(p.interval);
    const bool votoComIdentificacao = ctx.modelo.objProjetoAtual && ctx.modelo.objProjetoAtual->voto_entrada != 0;
    // When the project has voto_entrada set, the time does not start here until sIdentEleitor
    // holds a value.
    j.Timer3->setEnabled(!votoComIdentificacao || !j.sIdentEleitor.isEmpty());
}

// Compares the last four characters in upper case, so each ending passed in must be upper case and
// exactly four characters long, dot included. "foto.bmp" matches ".BMP".
bool terminaEm(const QString& nome, std::initializer_list<const char*> finais)
{
    const QString fim = nome.right(4).toUpper();
    for (const char* f : finais)
        if (fim == QLatin1String(f))
            return true;
    return false;
}

// Removes one dot at most: "foto." becomes "foto", while "foto.." becomes "foto.".
QString semPontoFinal(QString nome)
{
    if (nome.endsWith(QLatin1Char('.')))
        nome.chop(1);
    return nome;
}

// A name of fewer than two characters counts as no picture and leaves a plain coloured background.
// Otherwise the picture is loaded into imgFundo first and then handed to picCorpo.
void fundo(ContextoApresentacao& ctx, controle& j, const LTtela& tela)
{
    QString nome = tela.imagem ? tela.imagem->arquivo : QString();
    const QColor cor = vb::toQColor(tela.cor);
    j.imgFundo.Picture = QImage();
    if (nome.size() < 2) {
        passo(ctx, [&] { j.picCorpo->setPicture(QImage()); });
        passo(ctx, [&] { j.picCorpo->setBackColor(cor); });
        passo(ctx, [&] {
            j.imgFundo.BackgroundPattern = 0;
            j.imgFundo.Background = tela.cor;
        });
        return;
    }
    QString local;
    // A web address is fetched through the service, and local stays empty when there is no such
    // service. Only names of local files lose their final dot.
    if (paths::PathMapper::isRemote(nome)) {
        if (ctx.servicos.ObtemArquivoWeb)
            local = ctx.servicos.ObtemArquivoWeb(nome, QStringLiteral("I"), tela.codigo, QStringLiteral("Fun"), 0);
    } else {
        local = semPontoFinal(nome);
    }
    if (!local.isEmpty()) {
        // A failed read is turned into an error so that passo sees it. The steps after it have
        // their own handlers and still run.
        passo(ctx, [&] {
            const ArquivoFundo a = arquivoDoFundo(local, ctx.mapa);
            const bool lido = a.bitmap ? j.imgFundo.LoadFromFileBMP(a.arquivo) : j.imgFundo.LoadFromFile(a.arquivo);
            if (!lido)
                vb::raise(481);
        });
        passo(ctx, [&] {
            if (!terminaEm(local, {".WMF", ".ICO", ".BMP", ".FUN"}) && tela.paletas == 1)
                j.repaint();
        });
        passo(ctx, [&] { j.picCorpo->setPicture(j.imgFundo.Picture); });
    }
    passo(ctx, [&] { j.picCorpo->setBackColor(cor); });
}

// lSomFundo is set for any nonzero som_autoexec, even if nothing is started here. The sound itself
// starts only when the user is not returning to the screen and both som_autoexec and som_antes are
// 1.
void somAntes(ContextoApresentacao& ctx, controle& j, const LTtela& tela)
{
    ServicosApresentacao& s = ctx.servicos;
    if (tela.som_autoexec != 0) {
        j.lSomFundo = true;
        if (!ctx.modelo.lRetornando && tela.som_autoexec == 1 && tela.som_antes == 1) {
            // The flag stays off while the four stops run, so that the end of an old sound is not
            // taken as the signal to advance. It gets the new screen's value just before the new
            // sound starts.
            j.lSomAvanca = false;
            for (const auto& para : {s.ParaMp3, s.ParaTego, s.ParaMp3Obj, s.ParaTegoObj})
                passo(ctx, [&] { if (para) para(); });
            j.lSomAvanca = tela.som_fim == 1;
            passo(ctx, [&] {
                // Only the last three letters decide the player: "MP3" in any case goes to
                // TocaMp3, every other name to TocaTego.
                if (tela.som.right(3).toUpper() == QStringLiteral("MP3")) {
                    if (s.TocaMp3)
                        s.TocaMp3(tela.som);
                } else if (s.TocaTego) {
                    s.TocaTego(tela.som);
                }
            });
            j.mnusom->setCaption(QStringLiteral("Silêncio"));
        }
    } else {
        j.lSomFundo = false;
    }
    j.lSomAvanca = tela.som_fim == 1;
}

} // namespace

// For 150 seconds, 150000 ms hold 2 periods of 65000 and a rest of 20000, which gives Interval
// 20000 and Tag "2". Exactly 65 seconds still fit in one interval and leave Tag empty.
PeriodosTimer3 periodosTimer3(int32_t tempo_tela)
{
    PeriodosTimer3 p;
    if (tempo_tela == 0)
        return p;
    p.ligado = true;
    // Widened before multiplying, since times above 2147483 seconds would overflow 32 bits as
    // milliseconds.
    const int64_t ms = static_cast<int64_t>(tempo_tela) * 1000;
    if (ms > kPeriodo) {
        const int64_t periodos = ms / kPeriodo;
        const int64_t resto = ms - kPeriodo * periodos;
        p.tag = QString::number(periodos);
        // 130 seconds are exactly 2 periods with no rest. The first interval is then 1 ms rather
        // than 0, and both periods are counted in Tag.
        p.interval = resto == 0 ? 1 : static_cast<int>(resto);
    } else {
        p.interval = static_cast<int>(ms);
    }
    return p;
}

// Needs a window for the current level and a current screen. Without either it only closes the
// start-up backdrop and changes nothing else.
void preparaJanelaTela(ContextoApresentacao& ctx)
{
    controle* janela = janelaAtual(ctx.modelo);
    if (!janela || !ctx.modelo.objTelaAtual) {
        fechaFundo(ctx.inicio);
        return;
    }
    controle& j = *janela;
    const LTtela& tela = *ctx.modelo.objTelaAtual;

    // 1. Window state.
    if (tela.mostrafundo == 0)
        passo(ctx, [&] { j.setWindowStateVb(2); });
    // 2. Menus, caption and border.
    passo(ctx, [&] { menusLegenda(ctx, j, tela); });
    // 3. Repaint.
    if (tela.apagar_antes == 1)
        passo(ctx, [&] { j.repaint(); });
    // 4. Layout, in twips.
    passo(ctx, [&] {
        // The record's height and width are converted to twips by the window's own converter. The
        // height is passed first.
        const vb::Twips& t = j.twips();
        AjustaJanelaTela(j, tela, t.toTwips(tela.altura), t.toTwips(tela.largura));
    });
    // 5. A looping screen sound still running is stopped.
    paraSomEmLoop(ctx, j, tela);
    // 6. Screen time.
    passo(ctx, [&] { tempoTela(ctx, j, tela); });
    // 7. Background.
    passo(ctx, [&] { fundo(ctx, j, tela); });
    // 8. The screen sound before the objects.
    passo(ctx, [&] { somAntes(ctx, j, tela); });
    // 9. Colours of the selection frame and of the moving label.
    passo(ctx, [&] { j.Shape1->setBorderColor(vb::toQColor(tela.cor_borda_selecao)); });
    passo(ctx, [&] { j.rotulo_movel->setForeColor(vb::toQColor(tela.cor_rotulo_movel)); });
    passo(ctx, [&] { j.rotulo_movel->setBackColor(vb::toQColor(tela.cor_fundo_rotulo_movel)); });
    // 10. A child screen's window on top of every other.
    if (tela.tela_filha == 1) {
        passo(ctx, [&] {
            j.show();
            sys::JanelaSempreVisivel(&j, true);
        });
    }
}

ArquivoFundo arquivoDoFundo(const QString& local, const paths::PathMapper* mapa)
{
    // The ending is tested on the name as given, not on the mapped path, so the mapping cannot
    // change how the file is read.
    return {mapa ? mapa->mediaFile(local) : local, terminaEm(local, {".FUN"})};
}

// Applies the same length test, web test and dot removal as fundo, and must be kept in step with
// it so that both arrive at the same file.
std::optional<ArquivoFundo> fundoLocal(QString nome, const paths::PathMapper* mapa)
{
    if (nome.size() < 2 || paths::PathMapper::isRemote(nome))
        return std::nullopt;
    return arquivoDoFundo(semPontoFinal(std::move(nome)), mapa);
}
