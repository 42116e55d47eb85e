/*
 * Handles clicks, focus and pointer changes on the choice tests. A click on a letter panel
 * advances its caption and puts the matching alternative's text in the box beside it, while a
 * click on an exam-style alternative hands the choice to escolheAlternativaVest and then has the
 * end of the screen's exercises checked. Both clicks first require the window's level to be the
 * current one.
 */
#include "EscolhaTestes.h"

#include "ContextoExercicios.h"
#include "FimExercicios.h"

#include "model/Modelo.h"
#include "model/Testes.h"
#include "presentation/AuxiliaresMostra.h"
#include "presentation/MostraExercicios.h"
#include "platform/forms/MousePointer.h"
#include "window/controle.h"

void teste_Click(ContextoExercicios& ctx, controle& janela, int Index)
{
    if (!janela.nivelCorrente() || !janela.teste.IsLoaded(Index))
        return;
    controls::Painel3D* painel = janela.teste[Index];
    int n = 1;
    // An empty caption and "E" both lead to "A", with n left at 1.
    if (painel->caption() != QLatin1String("E") && !painel->caption().isEmpty()) {
        const QChar proxima(painel->caption().at(0).unicode() + 1);
        painel->setCaption(QString(proxima));
        // From "B" the caption becomes "C" and n is 3.
        n = proxima.unicode() - u'A' + 1;
    } else {
        painel->setCaption(QStringLiteral("A"));
    }
    const auto& testes = ctx.modelo.atual.colTestes;
    if (!testes || Index > testes->Count())
        return;
    LTteste& t = *testes->Item(Index);
    t.escolhida = true;
    if (!janela.alternativa.IsLoaded(Index))
        return;
    // The letter runs to "E" whatever the test holds: with three alternatives, "D" (n = 4) leaves
    // the previous text in the box.
    if (n >= 1 && n <= t.alternativas->Count()) {
        QPlainTextEdit& caixa = *janela.alternativa[Index];
        mostra::alternativa(caixa, *t.alternativas->Item(n));
    }
}

void teste_MouseMove(controle& janela)
{
    janela.escondeRotulo();
    forms::setMousePointer(forms::MousePointer::UpArrow);
}

void alternativa_GotFocus(ContextoExercicios& ctx)
{
    ctx.modelo.sTipoObjAtual = QStringLiteral("teste");
}

void alternativa_MouseMove(controle& janela)
{
    janela.escondeRotulo();
    forms::setMousePointer(forms::MousePointer::IBeam);
}

void alter_vest_opt_Click(ContextoExercicios& ctx, controle& janela, int k)
{
    if (!janela.nivelCorrente())
        return;
    const NivelModelo& n = ctx.modelo.atual;
    if (!n.colAlternativas_vest || k < 1 || k > n.colAlternativas_vest->Count())
        return;
    const LTalternativa_vest& a = *n.colAlternativas_vest->Item(k);
    // A null posicao gives 0, which the range check below rejects.
    const int32_t posicaoTeste = a.posicao ? a.posicao->indice : 0;
    if (!n.colTestes_vest || posicaoTeste < 1 || posicaoTeste > n.colTestes_vest->Count())
        return;
    if (n.colTestes_vest->Item(posicaoTeste)->resposta_usu == a.indice_obj)
        return;
    escolheAlternativaVest(janela, *n.colTestes_vest, posicaoTeste, a.indice_obj, ctx.mapa);
    verificaFimExercicios(ctx, janela);
}
