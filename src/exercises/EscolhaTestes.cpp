#include "EscolhaTestes.h"

#include "ContextoExercicios.h"
#include "FimExercicios.h"

#include "model/Modelo.h"
#include "model/Testes.h"
#include "presentation/AuxiliaresMostra.h"
#include "platform/forms/MousePointer.h"
#include "platform/paths/PathMapper.h"
#include "window/controle.h"

#include <QImage>

void teste_Click(ContextoExercicios& ctx, controle& janela, int Index)
{
    if (!janela.nivelCorrente() || !janela.teste.IsLoaded(Index))
        return;
    controls::Painel3D* painel = janela.teste[Index];
    int n = 1;
    if (painel->caption() != QLatin1String("E") && !painel->caption().isEmpty()) {
        const QChar proxima(painel->caption().at(0).unicode() + 1);
        painel->setCaption(QString(proxima));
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
    const int32_t posicaoTeste = a.posicao ? a.posicao->indice : 0;
    if (!n.colTestes_vest || posicaoTeste < 1 || posicaoTeste > n.colTestes_vest->Count())
        return;
    LTteste_vest& t = *n.colTestes_vest->Item(posicaoTeste);
    const int j = a.indice_obj;
    if (t.resposta_usu == j)
        return;
    const int k1 = k - j + 1;
    const int quantas = t.alternativas ? t.alternativas->Count() : 0;
    const bool figurasProprias = t.FigurasAlternativa.temObjeto() && t.FigurasAlternativa->Count() > 0;
    for (int i = 1; i <= quantas; ++i) {
        if (!janela.alter_vest_opt.IsLoaded(k1 + i - 1))
            continue;
        forms::PictureBox* opcao = janela.alter_vest_opt[k1 + i - 1];
        if (figurasProprias) {
            const int numero = i == j ? 2 : 1;
            if (numero > t.FigurasAlternativa->Count())
                continue;
            const QString nome = t.FigurasAlternativa->Item(numero)->arquivo;
            const QImage figura(ctx.mapa ? ctx.mapa->mediaFile(nome) : nome);
            if (!figura.isNull())
                opcao->setPicture(figura.scaled(opcao->size()));
        } else {
            opcao->setPicture((i == j ? janela.opt2 : janela.opt1)->picture());
        }
    }
    t.resposta_usu = static_cast<uint8_t>(j);
    verificaFimExercicios(ctx, janela);
}
