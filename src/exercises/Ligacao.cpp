#include "Ligacao.h"

#include "RespostaExercicio.h"

#include "ContextoExercicios.h"
#include "FimExercicios.h"
#include "SomExercicio.h"

#include "model/Liga.h"
#include "model/Modelo.h"
#include "model/Projeto.h"
#include "model/Tela.h"
#include "model/TiposObjeto.h"
#include "platform/forms/Shapes.h"
#include "platform/vb/VbError.h"
#include "presentation/LinhasLiga.h"
#include "window/controle.h"

#include <QEvent>

namespace {

// What one touch works on: the window, the shown screen's linking state and the pairs.
struct Toque {
    ContextoExercicios& ctx;
    controle& janela;
    LTtela& tela;
    ColLiga1& col1;
    const ColLiga2* col2;
    bool agindo; // the gesture of the screen: a click with clicar 1, a move with clicar 0

    LTliga1& l1(int i) const { return *col1.Item(i); }
    // The second-column item, or null when the screen has none at that index.
    const LTliga2* l2(int i) const { return col2 && i >= 1 && i <= col2->Count() ? col2->Item(i).get() : nullptr; }
    forms::Line& linha0() const { return *janela.Linha_liga[0]; }

    // The next pair is chained to pair j and still open.
    bool proximoEncadeado(int j) const
    {
        return j < col1.Count() && l1(j + 1).liga_anterior == 1 && l1(j + 1).liga_ponto_feito == 0;
    }

    // The line being drawn starts at the centre of the item, at zero length, in the colour
    // and width of the line of pair i.
    void ancora(const QWidget& item, int i) const
    {
        forms::Line& l = linha0();
        const QPoint c = liga::centro(item);
        l.setPoints(c, c);
        l.setBorderWidth(janela.Linha_liga[i]->borderWidth());
        l.setBorderColor(janela.Linha_liga[i]->borderColor());
        l.lower();
        l.show();
    }

    // Line `linha` from where the line being drawn began to the item's centre; the line
    // being drawn goes.
    void traca(forms::Line& linha, const QWidget& item) const
    {
        forms::Line& l = linha0();
        linha.setPoints(QPoint(l.x1(), l.y1()), liga::centro(item));
        linha.lower();
        linha.show();
        l.hide();
    }

    // Pair i linked, its line drawn to the item when one is given; no line is being drawn.
    void liga(int i, const QWidget* item) const
    {
        if (item)
            traca(*janela.Linha_liga[i], *item);
        l1(i).liga_ponto_feito = 1;
        tela.liga_ponto_inicial = 0;
        tela.liga_ponto_atual = 0;
    }

    void toca(const QString& som) const
    {
        vb::resumeNext([&] { tocaSomExercicio(ctx, janela, som); }, "linking sound");
    }

    void fim() const { verificaFimExercicios(ctx, janela); }
};

bool maisDe3(const QString& som)
{
    return som.size() > 3;
}

// A wrong attempt at item k of the first column (primeira) or of the second while a line
// runs from item liga_ponto_atual.
void tentativaErrada(const Toque& t, bool primeira, int k)
{
    EstadoModelo& m = t.ctx.modelo;
    const int a = t.tela.liga_ponto_atual;
    if (t.tela.liga_errado == 0 && contaErros(t.ctx)) {
        m.nErrosTela = m.nErrosTela + 1;
        RespostaDada r;
        r.tipoobj = TipoObj::liga1;
        r.indice = primeira ? k : t.janela.nUltimoLiga;
        r.certoerrado = 0.0f;
        r.indice_soltar = primeira ? t.janela.nUltimoLiga : k;
        vb::resumeNext([&] { registraRespostaTela(t.ctx, r); }, "recording a wrong link");
        // A lesson of counts only has no answer row to bring the wrong link back: the first
        // one counted is held on the item, its answer when the screen comes back.
        if (!gravaDetalhe(t.ctx) && r.indice >= 1 && r.indice <= t.col1.Count() && r.indice_soltar >= 1) {
            LTliga1& l = t.l1(r.indice);
            if (l.tentativa_errada == 0 && l.liga_ponto_feito == 0)
                l.tentativa_errada = static_cast<int16_t>(r.indice_soltar);
        }
    }
    if (t.tela.liga_errado == 1) {
        // The wrong link stays: the first-column item of it holds it and takes no more.
        const int p = primeira ? k : a;
        const int q = primeira ? a : k;
        LTliga1& l = t.l1(p);
        l.pendente = 1;
        l.indice_errado = static_cast<int16_t>(q);
        t.traca(*t.janela.Linha_liga[p], primeira ? *t.janela.liga1[k] : *t.janela.liga2[k]);
        t.tela.liga_ponto_inicial = 0;
        t.tela.liga_ponto_atual = 0;
    } else {
        t.janela.nUltimoLiga = k;
    }
}

// Item k of the first column (primeira) or of the second reached by a touch not blocked:
// a wrong attempt while a line runs from another item (handled by an acting touch on an
// item not counted just before), or, for an acting touch, the item where the line now
// stands. True when the touch goes on.
bool alcanca(const Toque& t, bool primeira, int k)
{
    const int a = t.tela.liga_ponto_atual;
    if (a >= 1 && a != k) {
        if (t.agindo && t.janela.nUltimoLiga != k)
            tentativaErrada(t, primeira, k);
        return false;
    }
    if (!t.agindo)
        return false;
    t.janela.nUltimoLiga = k;
    t.tela.liga_ponto_atual = static_cast<int16_t>(k);
    return true;
}

// The touch's context, when the window is the current level's and the screen has the
// exercise; sets the touched item's pointer.
template <class F>
void toque(ContextoExercicios& ctx, controle& janela, QWidget* item, bool clique, F&& passos)
{
    if (!janela.nivelCorrente())
        return;
    EstadoModelo& m = ctx.modelo;
    if (!m.objTelaAtual || !m.atual.colLiga1)
        return;
    if (item)
        item->setCursor(Qt::PointingHandCursor);
    LTtela& tela = *m.objTelaAtual;
    const bool agindo = (clique && tela.clicar == 1) || (!clique && tela.clicar == 0);
    Toque t{ctx, janela, tela, *m.atual.colLiga1, m.atual.colLiga2.get(), agindo};
    // A touch that finds a partner, a line or the first pair missing goes no further.
    vb::resumeNext([&] { passos(t); }, "linking exercise");
}

QWidget* elemento(forms::ControlArray<controls::FxImage>& array, int i)
{
    return array.IsLoaded(i) ? array[i] : nullptr;
}

// Reports the mouse moving over an item without a button held; the move goes on to the
// body, which moves the free end of the line being drawn.
class MovimentoItem : public QObject {
public:
    MovimentoItem(QWidget& item, std::function<void()> movido) : QObject(&item), m_movido(std::move(movido))
    {
        item.setMouseTracking(true);
        item.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_movido();
        return false;
    }

private:
    std::function<void()> m_movido;
};

} // namespace

void liga1_Toque(ContextoExercicios& ctx, controle& janela, int16_t i, bool clique)
{
    toque(ctx, janela, elemento(janela.liga1, i), clique, [i](const Toque& t) {
        LTtela& tela = t.tela;
        LTliga1& l = t.l1(i);
        if (tela.liga_ponto_inicial == 1 || l.liga_ponto_feito == 1 || l.pendente == 1)
            return;
        if (!alcanca(t, true, i))
            return;
        const QWidget& item = *t.janela.liga1[i];
        if (tela.liga_ponto_inicial == 0 || tela.liga_ponto_inicial == 3) {
            // A line begins here.
            tela.liga_ponto_inicial = 1;
            t.ancora(item, i);
            if (maisDe3(l.som))
                t.toca(l.som);
        } else if (tela.liga_ponto_inicial == 2) {
            // The line began at the partner: the pair is linked.
            t.liga(i, &item);
            const LTliga2* par = t.l2(i);
            if (l.associasom_obj == 1 && !l.som.isEmpty())
                t.toca(l.som);
            else if (par && maisDe3(par->som))
                t.toca(par->som);
            t.fim();
        }
        if (l.liga_anterior == 1 && i > 1)
            liga::linhaAnterior(t.janela, i);
        // Without its second side, the item alone completes a chained or closing pair.
        if (l.desabilita_liga2 == 1 && (l.liga_primeiro == 1 || l.liga_anterior == 1)) {
            t.liga(i, nullptr);
            if (l.liga_primeiro == 1) {
                liga::linhaPrimeiro(t.janela, i, item);
                t.fim();
            }
        }
    });
}

void liga2_Toque(ContextoExercicios& ctx, controle& janela, int16_t j, bool clique)
{
    toque(ctx, janela, elemento(janela.liga2, j), clique, [j, &ctx](const Toque& t) {
        LTtela& tela = t.tela;
        LTliga1& l = t.l1(j);
        const QWidget& item = *t.janela.liga2[j];
        if (ligaErrado(ctx, j) || tela.liga_ponto_inicial == 2 || l.liga_ponto_feito == 1) {
            // A linked pair whose next pair is chained and open hangs a line from here.
            if (tela.liga_ponto_inicial == 0 && l.liga_ponto_feito == 1 && t.proximoEncadeado(j)) {
                tela.liga_ponto_inicial = 3;
                tela.liga_ponto_atual = 0;
                t.ancora(item, j);
            }
            return;
        }
        // A wrong link given back as the learner gave it leaves its pair finished: a line
        // begun at the pair's second item could end nowhere right, and every touch after it
        // would count as one more wrong attempt.
        if (tela.liga_ponto_inicial == 0 && l.pendente == 1 && l.indice_errado == 0)
            return;
        if (!alcanca(t, false, j))
            return;
        const LTliga2* proprio = t.l2(j);
        if (tela.liga_ponto_inicial == 0) {
            // A line begins here.
            tela.liga_ponto_inicial = 2;
            t.ancora(item, j);
            if (proprio && proprio->associasom_obj == 1 && !proprio->som.isEmpty())
                t.toca(proprio->som);
            else if (maisDe3(l.som))
                t.toca(l.som);
        } else if (tela.liga_ponto_inicial == 1) {
            // The line began at the partner: the pair is linked.
            t.liga(j, &item);
            if (proprio && maisDe3(proprio->som))
                t.toca(proprio->som);
            if (t.proximoEncadeado(j)) {
                tela.liga_ponto_inicial = 3;
                t.ancora(item, j);
            }
            t.fim();
        }
        if (l.liga_primeiro == 1)
            liga::linhaPrimeiro(t.janela, j, item);
    });
}

void liga_Notify(ContextoExercicios& ctx, controle& janela, bool segunda, int16_t i)
{
    vb::resumeNext([&] {
        auto& propria = segunda ? janela.liga2 : janela.liga1;
        if (propria.IsLoaded(i))
            propria[i]->setNotify(false);
        const EstadoModelo& m = ctx.modelo;
        controle* atual = janelaAtual(m);
        if (!atual || !m.objProjetoAtual || m.objProjetoAtual->clipcontrols != 0)
            return;
        auto& array = segunda ? atual->liga2 : atual->liga1;
        if (array.IsLoaded(i) && array[i]->transparent())
            atual->update();
    }, "linking item drawn");
}

bool ligaErrado(const ContextoExercicios& ctx, int16_t n)
{
    const auto& col = ctx.modelo.atual.colLiga1;
    for (int32_t k = 1; col && k <= col->Count(); ++k)
        if (col->Item(k)->indice_errado == n)
            return true;
    return false;
}

void ligaLigacao(ContextoExercicios& ctx, controle& janela)
{
    const auto conecta = [&ctx, &janela](bool segunda) {
        return [&ctx, &janela, segunda](int index, controls::FxImage& item) {
            const auto i = static_cast<int16_t>(index);
            const auto toque = segunda ? liga2_Toque : liga1_Toque;
            QObject::connect(&item, &controls::FxImage::clicked, &item,
                             [&ctx, &janela, toque, i](QPoint) { toque(ctx, janela, i, true); });
            QObject::connect(&item, &controls::FxImage::drawingFinished, &item,
                             [&ctx, &janela, segunda, i] { liga_Notify(ctx, janela, segunda, i); });
            new MovimentoItem(item, [&ctx, &janela, toque, i] { toque(ctx, janela, i, false); });
        };
    };
    janela.liga1.addLoadHandler(conecta(false));
    janela.liga2.addLoadHandler(conecta(true));
}
