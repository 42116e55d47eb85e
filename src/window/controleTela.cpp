// The presentation window's part of screen loading and clearing: the members that the
// clearing of the shown screen and the loading of a child screen call.
#include "controle.h"
#include "controleInterno.h"

#include "platform/controls/LimitesTexto.h"
#include "platform/forms/Tag.h"
#include "platform/vb/Colors.h"
#include "platform/vb/VbError.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

void controle::registraControlesTela()
{
    registraControles(rotulo);
    registraControles(imagem);
    registraControles(imagem_efeito);
    registraControles(AniGif);
    registraControles(Filme);
    registraControles(filme_tela);
    registraControles(filme_wmp);
    registraControles(Mensagem);
    registraControles(linha);
    registraControles(retangulo);
    registraControles(busca);
    registraControles(casca);
    registraControles(Texto);
    registraControles(anima);
    registraControles(Dissertativa);
    registraControles(alter_vest);
    registraControles(alter_vest_opt);
    registraControles(timer_filme);
    registraControles(timer_filme_wmp);
    registraControles(Flash);
    registraControles(teste);
    registraControles(alternativa);
    registraControles(arrastar);
    registraControles(soltar);
    registraControles(preenchimento);
    registraControles(gira);
    registraControles(gira_efeito);
    registraControles(arrastar_imagem);
    registraControles(soltar_imagem);
    registraControles(imgSol);
    registraControles(arrastar_n);
    registraControles(soltar_n);
    registraControles(liga1);
    registraControles(liga2);
    registraControles(Linha_liga);
    registraControles(Linha_anterior);
    if (ieBrowser)
        registraControles(*ieBrowser);
    if (picIEB) {
        registraControles(*picIEB);
        registraControles(*tbBrow);
        registraControles(*txBrow);
        registraControles(*lbBrow);
    }
}

void controle::molduraVoto(int32_t Index, int32_t cor)
{
    if (Index < 0 || Index > INT16_MAX || !anima.IsLoaded(Index))
        return;
    const QRect g = anima[Index]->geometry();
    const int margem = twips().toPixels(50);
    ShapeVotos->setGeometry(g.adjusted(-margem, -margem, margem, margem));
    ShapeVotos->setBorderColor(vb::toQColor(cor));
    ShapeVotos->show();
    ShapeVotos->raise();
}

void controle::armaTimerVoto(float segundos)
{
    const double ms = std::clamp(std::nearbyint(double(segundos) * 1000.0), 0.0, double(forms::VbTimer::kMaximoIntervalo));
    TimerVoto->setInterval(static_cast<int>(ms));
    forms::setTag(TimerVoto, QStringLiteral("0"));
    TimerVoto->setEnabled(true);
}

void controle::desligaTimerVoto()
{
    TimerVoto->setEnabled(false);
    forms::setTag(TimerVoto, QStringLiteral("1"));
}

void controle::limpaMenuObjetos()
{
    forms::setTag(menuObjetos, QString());
}

void controle::ParaSons()
{
    if (m_servicos.paraSons)
        m_servicos.paraSons();
}

void controle::descarregaAnimacao(int i)
{
    // A screen left before its objects were shown has the timers and frame strips of the
    // animations it showed only: those never shown have nothing to unload.
    for (forms::ControlArray<forms::VbTimer>* timers : {&timerAnima, &timerMove}) {
        if (timers->IsLoaded(i)) {
            pulaFalha([&] { (*timers)[i]->setEnabled(false); });
            pulaFalha([&] { timers->Unload(i); });
        }
    }
    if (picAnim.IsLoaded(i))
        pulaFalha([&] { picAnim.Unload(i); });
}

void controle::descarregaSensor(int i)
{
    // Only a label with a sensor interval has its timer.
    if (TimerSensor.IsLoaded(i))
        TimerSensor.Unload(i);
}

void controle::FechaHandle()
{
    hBmpFundo = QImage();
}

void controle::escondeRotulo()
{
    rotulo_movel->hide();
    sImagemRotuloMovel.clear();
    // A hint hidden holds none of its screen's share of text.
    controls::cobraDaTela(*rotulo_movel, 0);
}

void controle::escondeMolduras()
{
    pulaFalha([&] { Shape1->hide(); });
    pulaFalha([&] { ShapeVotos->hide(); });
    // The lines' templates, when a screen has made them (one not made yet is hidden).
    pulaFalha([&] {
        if (forms::Line* linha = Linha_liga.madeTemplate())
            linha->hide();
    });
    // The closing line of a linking chain belongs to the screen it was drawn on.
    pulaFalha([&] {
        if (forms::Line* linha = Linha_anterior.madeTemplate())
            linha->hide();
    });
}

void controle::fechaFilmes()
{
    pulaFalha([&] {
        scrFilme->hide();
        forms::setTag(scrFilme, QString());
    });
    for (int i : filme_tela.loadedIndices()) {
        if (i == 0)
            continue;
        pulaFalha([&] {
            controls::FxVideo* filme = filme_tela[i];
            if (filme->VideoType == 0) {
                filme->setCommand(11);
                filme->setCommand(1);
            } else {
                filme->setMCIString(QStringLiteral("CLOSE ") + filme->alias + QStringLiteral(" "));
            }
        });
    }
    for (int i : filme_wmp.loadedIndices())
        if (i != 0)
            pulaFalha([&] { filme_wmp[i]->Stop(); });
}

std::vector<ControleCarregado> controle::controlesCarregados()
{
    std::vector<ControleCarregado> lista;
    for (const auto& listaArray : m_controlesTela)
        listaArray(lista);
    return lista;
}

void controle::descarregaDeUmaVez(const std::function<void()>& descarrega)
{
    // Without updates the hidden controls add nothing to the region to repaint; turned on
    // again, the window is repainted whole, once.
    const bool ligadas = updatesEnabled();
    if (ligadas)
        setUpdatesEnabled(false);
    const auto religa = qScopeGuard([this, ligadas] {
        if (ligadas)
            setUpdatesEnabled(true);
    });
    descarrega();
}

void controle::zeraEstadoTela()
{
    lConfirmouVoto = false;
    nVotoSel = 0;
    TimerVoto->setInterval(0);
    forms::setTag(TimerVoto, QStringLiteral("0"));
    lSomFundo = false;
    lGeraFundo = false;
    lAnimaCaminho = false;
    // A new screen's label starts its hover sound even when it has the index of the label
    // that sounded last on the screen before.
    nRotuloSomAtual = 0;
    // The deferred work of the objects clicked on this screen is dropped with it.
    for (forms::VbTimer* adiado : {timerAvaliaGif, TimerAvaliaAcertoGif, timerCommandWmp, timerArr}) {
        adiado->setEnabled(false);
        adiado->setInterval(0);
        forms::setTag(adiado, QString());
    }
    nIndiceArrastar = 0;
}

void controle::carregaJanelaFilha()
{
    // The window was loaded when its level was opened; a child screen has none of the
    // lesson's moves.
    for (forms::MenuItem* menu : {mnunota, mnuvoltar, mnuavancar, mnulista})
        menu->setVisible(false);
}

void controle::carregaTimerMoveObj(int n)
{
    if (!timerMoveObj.IsLoaded(n))
        timerMoveObj.Load(n);
}

void controle::paraTimersMoveObj()
{
    // A template not made yet is made stopped.
    for (int n : timerMoveObj.loadedIndices())
        if (n != 0 || timerMoveObj.madeTemplate())
            timerMoveObj[n]->setEnabled(false);
}
