/*
 * Shows the objects listed in colPosicaoObj through the routines registered for their kinds, then
 * runs the steps that need those objects in place. The walk goes from the end of the list, and the
 * pictures it gathers are read in one batch before the later steps. Those steps correct the
 * stacking of transparent labels first, then deal with film, program, animations, focus and sound.
 * Most work runs in small guarded steps, so one that fails does not take the next ones with it.
 */
#include "MostraObjetos.h"

#include "Apresentacao.h"

#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/controls/FxLabel.h"
#include "platform/controls/LoteFiguras.h"
#include "platform/forms/MousePointer.h"
#include "platform/paths/PathMapper.h"
#include "platform/system/Process.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "startup/estadoInicio.h"
#include "startup/frmFundo.h"
#include "window/controle.h"

#include <QScopeGuard>
#include <QString>

namespace {

// A vb::raise inside the step ends that step, and the caller goes on after it. A return in the
// lambda likewise leaves the step, not the calling function.
template <class F>
void passo(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "showing objects");
}

// A collection that does not exist counts as 0, so loops from 1 to the count do not run.
template <class C>
int32_t contagem(const std::shared_ptr<C>& colecao)
{
    return colecao ? colecao->Count() : 0;
}


// BackStyle 0: the label is transparent.
bool rotuloTransparente(const QWidget& rotulo)
{
    // The cast gives null for a widget of another class, which therefore counts as not
    // transparent.
    const auto* fx = qobject_cast<const controls::FxLabel*>(&rotulo);
    return fx && fx->isTransparent();
}

// The first element from 1 to `quantos` of the array `nome` that the label contains.
QWidget* primeiroContido(const controle& janela, const QWidget& rotulo, const QString& nome, int32_t quantos)
{
    // The lowest index wins when the label contains several, and a number without a control is
    // passed over.
    for (int32_t k = 1; k <= quantos; ++k) {
        QWidget* outro = janela.controleObjeto(nome, k);
        if (outro && contem(rotulo, *outro))
            return outro;
    }
    return nullptr;
}

bool preenchido(const QString& texto)
{
    return !vb::Trim(texto).isEmpty();
}

// Runs once the pictures are read. Without a current screen, the steps that depend on it are
// skipped but the stacking, animation and focus steps still run. On a return (lRetornando) the
// film, the program and the sound do not start again.
void passosAposMostrar(ContextoApresentacao& ctx)
{
    EstadoModelo& m = ctx.modelo;
    ServicosApresentacao& s = ctx.servicos;
    const LTtela* tela = m.objTelaAtual.get();

    // 1. Lines of the linking exercises.
    passo([&] {
        const bool detalhe = m.objProjetoAtual && m.objProjetoAtual->grava_teste_detalhe > 0;
        const bool solucao = m.nModoNavegacao == 2 && tela && tela->avalia_hiperlink == 0;
        if ((detalhe || solucao) && s.mostraLinhasLiga)
            s.mostraLinhasLiga();
    });
    // 2, 3. Stacking of transparent labels.
    passo([&] { empilhaRotulosPrimeiraPassagem(ctx); });
    // This pass comes second because the first may raise a label that this one has to send to the
    // back. In the other order it would be lifted again.
    passo([&] { empilhaRotulosSegundaPassagem(ctx); });
    // 4. The automatic film, in the film window; the steps below wait for it to close.
    if (!m.lRetornando && tela && preenchido(tela->filme_autoexec)) {
        passo([&] {
            fechaFundo(ctx.inicio);
            if (s.mostraFilmeAutoexec)
                s.mostraFilmeAutoexec();
        });
    }
    // 5. The automatic program, started without waiting.
    if (!m.lRetornando && tela && preenchido(tela->programa_autoexec)) {
        passo([&] {
            fechaFundo(ctx.inicio);
            // The hourglass stays until step 11 sets the default pointer.
            forms::setMousePointer(forms::MousePointer::Hourglass);
            if (s.executaPrograma)
                s.executaPrograma(tela->programa_autoexec);
        });
    }
    // 6. Each film on the screen starts once through its timer; a screen in sequence
    // arms them in the film's show routine.
    if (tela && tela->sequencia_objetos == 0) {
        const int32_t filmes = contagem(m.atual.colFilmesTela);
        // One step for each film, so a timer that cannot be reached does not keep the later ones
        // from starting.
        for (int32_t i = 1; i <= filmes; ++i)
            passo([&] { janelaDoNivel(ctx).timer_filme[i]->setEnabled(true); });
    }
    // 7. to 10. Animations, object functions and the marked film.
    if (tela && tela->converteanima == 1)
        passo([&] { janelaDoNivel(ctx).lGeraFundo = true; });
    passo([&] { if (s.InicializaAnima) s.InicializaAnima(); });
    passo([&] { if (s.InicializaAnimaObj) s.InicializaAnimaObj(); });
    passo([&] { if (s.SetFilmeMarcado) s.SetFilmeMarcado(0); });
    // 11.
    forms::setMousePointer(forms::MousePointer::Default);
    // 12. Tab order and focus of the fill-in blanks.
    passo([&] { if (s.focaPreenchimentos) s.focaPreenchimentos(); });
    // 13.
    if (m.lRetornando || !tela)
        return;
    // 14. The screen sound that plays after the objects.
    if (tela->som_autoexec == 1 && tela->som_antes == 0) {
        passo([&] {
            // The last three characters decide, in either case: "a.mp3" goes to TocaMp3, "a.wav"
            // to TocaTego.
            if (tela->som.right(3).toUpper() == QStringLiteral("MP3")) {
                if (s.espera)
                    s.espera(200);
                if (s.TocaMp3)
                    s.TocaMp3(tela->som);
            } else if (s.TocaTego) {
                s.TocaTego(tela->som);
            }
        });
        // A step of its own, so the caption changes even when playing the sound failed.
        passo([&] { janelaDoNivel(ctx).mnusom->setCaption(QStringLiteral("Silêncio")); });
    }
}

} // namespace

// Positions are relative to the parent, so both widgets must share one. With a at (10,10) sized
// 100x50, b at (20,20) sized 90x40 is contained, as both end at 110 and 60; at 91 wide it is not.
bool contem(const QWidget& a, const QWidget& b)
{
    return a.y() <= b.y() && a.x() <= b.x() && a.x() + a.width() >= b.x() + b.width()
           && a.y() + a.height() >= b.y() + b.height();
}

void mostraObjetos(ContextoApresentacao& ctx, int16_t inicio)
{
    // This copy keeps the list alive during the walk, even if a show routine changes the current
    // level.
    const std::shared_ptr<ColPosicaoObj> lista = ctx.modelo.atual.colPosicaoObj;
    const int32_t total = lista ? lista->Count() : 0;
    // The objects here are shown at once: their pictures are read together after them.
    controls::LoteFiguras figuras;
    // The context points to a local object here, so the guard below clears the pointer on an early
    // exit too.
    ctx.figurasDaTela = &figuras;
    const auto terminaFiguras = qScopeGuard([&ctx] { ctx.figurasDaTela = nullptr; });
    // Item counts from 1, so a start below 1 ends at 1. A start past the end shows nothing, yet
    // the later steps run.
    for (int32_t p = total; p >= inicio && p >= 1; --p) {
        passo([&] {
            const LTposicaoObj& entrada = *lista->Item(p);
            if (entrada.tipoobj == TipoObj::iebrowser && !ctx.lExisteIE)
                return;
            const RotinaMostra* rotina = ctx.rotinas.rotina(entrada.tipoobj);
            if (!rotina || !rotina->mostra)
                return;
            // The count is read on the collections of the level that is current now.
            const int32_t quantos = rotina->conta ? rotina->conta(ctx.modelo.atual) : 0;
            // An entry whose index exceeds its collection is skipped: with 2 labels, index 3 is
            // not shown. A routine without conta counts 0.
            if (quantos >= entrada.indice)
                rotina->mostra(entrada.indice);
        });
    }
    // Cleared before the batch is read, so that the later steps find no open batch to add to.
    ctx.figurasDaTela = nullptr;
    figuras.le();
    passosAposMostrar(ctx);
}

void empilhaRotulosPrimeiraPassagem(ContextoApresentacao& ctx)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    const int32_t rotulos = contagem(m.atual.colRotulos);
    for (int32_t i = 1; i <= rotulos; ++i) {
        passo([&] {
            QWidget* rotulo = janela.controleObjeto(QStringLiteral("rotulo"), i);
            // Ends the step for this label; the loop goes on with the next.
            if (!rotulo)
                vb::raise(340);
            if (m.atual.colRotulos->Item(i)->imagem_letra.size() > 2 || !rotuloTransparente(*rotulo))
                return;
            if (QWidget* filme = primeiroContido(janela, *rotulo, QStringLiteral("filme_tela"), contagem(m.atual.colFilmesTela))) {
                filme->raise();
                filme->update();
                return;
            }
            // A plain picture ends the step, so an animation is not looked for. After an effect
            // picture the step goes on, and an animation raised then lies above the label.
            if (primeiroContido(janela, *rotulo, QStringLiteral("imagem"), contagem(m.atual.colImagens))) {
                rotulo->raise();
                return;
            }
            if (primeiroContido(janela, *rotulo, QStringLiteral("imagem_efeito"), contagem(m.atual.colImagensEfeitos)))
                rotulo->raise();
            if (QWidget* anima = primeiroContido(janela, *rotulo, QStringLiteral("anima"), contagem(m.atual.colAnimas)))
                anima->raise();
        });
    }
}

void empilhaRotulosSegundaPassagem(ContextoApresentacao& ctx)
{
    controle& janela = janelaDoNivel(ctx);
    const int32_t rotulos = contagem(ctx.modelo.atual.colRotulos);
    for (int32_t i = 1; i <= rotulos; ++i) {
        passo([&] {
            QWidget* rotulo = janela.controleObjeto(QStringLiteral("rotulo"), i);
            if (!rotulo)
                vb::raise(340);
            if (!rotuloTransparente(*rotulo))
                return;
            // Two transparent labels of equal bounds contain each other: label 1 lowers 2, then
            // label 2 lowers 1, so 1 ends at the bottom.
            for (int32_t j = 1; j <= rotulos; ++j) {
                // Equal edges count as contained, so without this test the label would lower
                // itself.
                if (j == i)
                    continue;
                QWidget* outro = janela.controleObjeto(QStringLiteral("rotulo"), j);
                if (outro && contem(*rotulo, *outro))
                    outro->lower();
            }
        });
    }
}

bool executaProgramaAutoexec(const QString& comando, const paths::PathMapper& mapa)
{
    const std::optional<QStringList> palavras = sys::splitWords(comando);
    if (!palavras || palavras->isEmpty())
        return false;
    // Only a program inside the player's folder may run: a name that leaves it is refused.
    const std::optional<QString> programa = mapa.programInPlayerFolder(palavras->front());
    if (!programa)
        return false;
    // The resolved path replaces the first word; a command of one word gets an empty argument
    // list.
    sys::Command cmd{*programa, palavras->mid(1), {}};
    return sys::startProgram(cmd);
}
