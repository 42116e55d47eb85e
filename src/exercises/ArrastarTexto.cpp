/*
 * Judges text pieces dropped on gaps and runs the click-to-drag of the three source families. A
 * drop must pass the level, family, control and open-gap checks before the piece's caption is
 * compared with the gap's descriptor. Click-to-drag has two halves that share state through the
 * window: armaArrastoClique leaves the family in the Tag of timerArr and the element in
 * nIndiceArrastar, and timerArr_Timer copies both, disarms the timer and starts the drag.
 */
#include "ArrastarTexto.h"

#include "Arrasto.h"
#include "ContextoExercicios.h"
#include "FimExercicios.h"
#include "RespostaExercicio.h"
#include "SomExercicio.h"

#include "model/Arrastar.h"
#include "model/ArrastarImagens.h"
#include "model/ArrastarN.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Tag.h"
#include "startup/mensagem.h"
#include "window/controle.h"

namespace {

// Collections count from 1: with three items, indices 1 to 3 give an item, while 0, 4 or a null
// collection give null.
template <class Col>
auto item(const std::shared_ptr<Col>& col, int indice) -> decltype(col->Item(indice))
{
    if (!col || indice < 1 || indice > col->Count())
        return nullptr;
    return col->Item(indice);
}

// Non-null means both that the gap's control is loaded and that its descriptor exists, so a caller
// may then index janela.soltar with the same Index.
std::shared_ptr<LTsoltar> lacuna(const ContextoExercicios& ctx, controle& janela, int Index)
{
    if (!janela.soltar.IsLoaded(Index))
        return nullptr;
    return item(ctx.modelo.atual.colSoltar, Index);
}

void bipa(ContextoExercicios& ctx)
{
    if (ctx.servicos.Beep)
        ctx.servicos.Beep();
}

// The source's selecionarclic by its family.
int selecionarClic(const ContextoExercicios& ctx, const QString& familia, int Index)
{
    const NivelModelo& n = ctx.modelo.atual;
    if (familia == QLatin1String("arrastar")) {
        if (auto a = item(n.colArrastar, Index))
            return a->selecionarclic;
    } else if (familia == QLatin1String("arrastar_imagem")) {
        if (auto a = item(n.colArrastarImagens, Index))
            return a->selecionarclic;
    } else if (familia == QLatin1String("arrastar_n")) {
        if (auto a = item(n.colArrastarN, Index))
            return a->selecionarclic;
    }
    // An unknown family or a missing descriptor ends here too; armaArrastoClique arms only on 1,
    // so 0 leaves the timer alone.
    return 0;
}

// The loaded source control of a family.
QWidget* controleFonte(controle& janela, const QString& familia, int Index)
{
    // The load test matters because the timer ticks some time after the click, and the source may
    // have been unloaded in between.
    if (familia == QLatin1String("arrastar"))
        return janela.arrastar.IsLoaded(Index) ? janela.arrastar[Index] : nullptr;
    if (familia == QLatin1String("arrastar_imagem"))
        return janela.arrastar_imagem.IsLoaded(Index) ? janela.arrastar_imagem[Index] : nullptr;
    if (familia == QLatin1String("arrastar_n"))
        return janela.arrastar_n.IsLoaded(Index) ? janela.arrastar_n[Index] : nullptr;
    return nullptr;
}

} // namespace

void soltar_DragDrop(ContextoExercicios& ctx, controle& janela, int Index, const OrigemArrasto& fonte)
{
    if (!janela.nivelCorrente())
        return;
    // The family is tested first because the index refers to that family's own array; element 3 of
    // arrastar_n says nothing about janela.arrastar.
    if (fonte.familia != QLatin1String("arrastar") || !janela.arrastar.IsLoaded(fonte.indice))
        return;
    controls::Painel3D* peca = janela.arrastar[fonte.indice];
    if (forms::tag(peca) != QLatin1String("arrastar"))
        return;
    const std::shared_ptr<LTsoltar> s = lacuna(ctx, janela, Index);
    if (!s)
        return;
    controls::Painel3D* gap = janela.soltar[Index];
    // A filled gap ignores the drop without a beep or an error. That includes a gap filled with a
    // wrong piece by the colar_errado branch below.
    if (!gap->caption().isEmpty())
        return;

    EstadoModelo& m = ctx.modelo;
    // The match is exact, spaces included: a piece "Sol" on a gap whose Texto is "sol" goes on to
    // the wrong-answer branches.
    if (peca->caption() == s->Texto) {
        gap->setCaption(peca->caption());
        janela.Shape1->hide();
        peca->hide();
        if (!s->som.isEmpty())
            tocaSomExercicio(ctx, janela, s->som);
        // Comes after the caption is set and the piece hidden, so the check runs on the finished
        // state of this drop.
        verificaFimExercicios(ctx, janela);
        return;
    }
    // This branch returns before the counters and the beep, and does not check for the end of the
    // exercises; the pendente mark is what tells this gap from a rightly filled one.
    if (s->colar_errado == 1) {
        s->pendente = 1;
        gap->setCaption(peca->caption());
        janela.Shape1->hide();
        peca->hide();
        return;
    }
    if (contaErros(ctx)) {
        ++m.nErrosArrastar;
        ++m.nErrosTela;
        RespostaDada r;
        r.tipoobj = TipoObj::arrastar;
        r.indice = fonte.indice;
        r.certoerrado = 0.0f;
        r.indice_soltar = Index;
        // Nothing on this path changes pendente, so the record carries the mark as the drop found
        // it.
        r.pendente_arrl = s->pendente;
        registraRespostaTela(ctx, r);
    }
    bipa(ctx);
}

void soltar_Click(ContextoExercicios& ctx, controle& janela, int Index)
{
    const std::shared_ptr<LTsoltar> s = lacuna(ctx, janela, Index);
    if (!s || s->dica.isEmpty() || !janela.nivelCorrente())
        return;
    // While a widget holds the mouse grab it receives the mouse events, and the message box could
    // not be clicked; the grab is therefore given up first.
    if (QWidget* agarrado = QWidget::mouseGrabber())
        agarrado->releaseMouse();
    forms::setMousePointer(forms::MousePointer::Default);
    if (ctx.servicos.exibeMensagem)
        ctx.servicos.exibeMensagem(kTituloMensagem, s->dica);
}

void soltar_MouseMove(ContextoExercicios& ctx, controle& janela, int Index)
{
    if (!janela.nivelCorrente())
        return;
    janela.escondeRotulo();
    const std::shared_ptr<LTsoltar> s = lacuna(ctx, janela, Index);
    // A gap without a descriptor gets the plain arrow, like one without a hint.
    forms::setMousePointer(s && !s->dica.isEmpty() ? forms::MousePointer::UpArrow : forms::MousePointer::Arrow);
}

void arrastar_MouseMove(controle& janela)
{
    janela.escondeRotulo();
    forms::setMousePointer(forms::MousePointer::Size);
}

void armaArrastoClique(ContextoExercicios& ctx, controle& janela, const QString& familia, int Index)
{
    if (Index < 1 || !janela.nivelCorrente())
        return;
    if (selecionarClic(ctx, familia, Index) != 1)
        return;
    // Tag and index are written before the timer is enabled, so the tick finds both. A click on
    // element 3 of arrastar_n leaves "arrastar_n" and 3, to be dragged after 100 ms.
    forms::setTag(janela.timerArr, familia);
    janela.nIndiceArrastar = static_cast<int16_t>(Index);
    janela.timerArr->setInterval(100);
    janela.timerArr->setEnabled(true);
}

void timerArr_Timer(ContextoExercicios& ctx, controle& janela)
{
    // Copied to locals because the Tag is cleared below and a later click may overwrite
    // nIndiceArrastar.
    const QString familia = forms::tag(janela.timerArr);
    const int indice = janela.nIndiceArrastar;
    // Disarmed before the drag starts: the drag runs until the piece is let go, and the
    // timer must not fire again meanwhile.
    forms::setTag(janela.timerArr, QString());
    janela.timerArr->setEnabled(false);
    janela.timerArr->setInterval(0);
    // Tested only after disarming, so a tick on a window whose level is no longer current still
    // stops the timer.
    if (!janela.nivelCorrente())
        return;
    // An empty or unknown family, or an unloaded source, gives null and the tick ends without a
    // drag.
    if (QWidget* fonte = controleFonte(janela, familia, indice))
        iniciaArrasto(ctx, janela, *fonte, familia, indice);
}
