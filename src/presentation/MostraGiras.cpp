// Rotating pictures on the window (kind 12): the picture a click changes, shown on its
// placeholder, on the right picture when answers are revealed, or on the restored answer.
#include "MostraExercicios.h"

#include "Apresentacao.h"
#include "AuxiliaresMostra.h"

#include "evaluation/BuscaResposta.h"
#include "model/Giras.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/forms/Tag.h"
#include "window/controle.h"

void mostraGira(ContextoApresentacao& ctx, int16_t n)
{
    // No step is passed over: the first that fails ends the showing.
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    LTgira& d = *m.atual.colGiras->Item(n);
    const int32_t r = static_cast<int16_t>(d.resposta);
    controls::FxImage* c = janela.gira.Load(n);
    mostra::posiciona(janela, *c, *d.posicao);

    // The recorded answer: the learner's latest choice in exam-style mode, else whether
    // the register holds the picture at all.
    bool achou = false;
    int32_t escolha = 0;
    if (mostra::gravaDetalhe(m)) {
        if (m.objProjetoAtual->teste_vest == 1) {
            escolha = alternativaSelecionada(m, TipoObj::gira, n);
            achou = escolha > 0;
        } else {
            achou = existeResposta(m, TipoObj::gira, n, 0);
        }
    }

    // Every remote picture of the list is fetched under the name the clicks look for
    // ("Gi" and its list place), so that each click finds its picture.
    const Figuras_gira& figuras = *d.Figuras_gira;
    const QString codigo = m.objTelaAtual ? m.objTelaAtual->codigo : QString();
    QString certa;
    for (int32_t p = 1; p <= figuras.Count(); ++p) {
        const QString nome = figuras.Item(p)->arquivo;
        if (nome.size() <= 1)
            continue;
        QString local;
        if (mostra::remoto(nome)) {
            if (ctx.servicos.ObtemArquivoWeb)
                local = ctx.servicos.ObtemArquivoWeb(nome, QStringLiteral("I"), codigo,
                                                     QStringLiteral("Gi%1").arg(p), n);
        } else if (p == r) {
            local = mostra::arquivoLocal(ctx, nome);
        }
        if (p == r)
            certa = local;
    }

    // A right answer outside the list has no picture to show: the control still shows.
    if (mostra::arquivoExiste(certa)) {
        const LTtela* tela = m.objTelaAtual.get();
        const bool revelada = tela && tela->avalia_hiperlink == 0
            && (m.nModoNavegacao == 2 || janela.Caption() == QLatin1String("Hiperlink"));
        const auto poeCerta = [&] {
            if (!c->loadPicture(certa))
                vb::raise(vb::ErrFileNotFound);
        };
        if (revelada) {
            poeCerta();
            d.clicadas = 1;
        } else if (mostra::gravaDetalhe(m) && achou) {
            if (escolha == r) {
                poeCerta();
                d.qual_escolhi = static_cast<int16_t>(r);
            }
            d.clicadas = 1;
        }
    }
    c->setBorderStyle(d.borda);
    if (m.objTelaAtual && m.objTelaAtual->paletas == 1)
        c->raise();
    c->show();
    m.sTipoObjAtual = QStringLiteral("gira");
    forms::setTag(c, QStringLiteral("gira"));
}
