// Rotating pictures on the window, plain (kind 12) and with effects (kind 13): the picture
// a click changes, shown on its placeholder, on the right picture when answers are
// revealed, on the restored answer, or (kind 13, fig1) on a picture at once.
#include "MostraExercicios.h"

#include "Apresentacao.h"
#include "AuxiliaresMostra.h"
#include "Efeitos.h"
#include "FiguraFx.h"

#include "evaluation/BuscaResposta.h"
#include "model/Giras.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/controls/LoteFiguras.h"
#include "platform/forms/Tag.h"
#include "window/controle.h"

#include <algorithm>

namespace {

// The answer the register holds for the object, when answers are recorded one by one
// (`detalhe`): in exam-style mode found when the learner's latest choice (`escolha`) is
// above 0, else when the register holds the object at all. Either way `escolha` is the
// picture the learner turned to, as the check recorded it (0 when none): a screen shown
// again, in this run or at the learner's next start, shows it again.
bool respostaGravada(EstadoModelo& m, bool detalhe, uint8_t tipo, int16_t n, int32_t& escolha)
{
    escolha = 0;
    if (!detalhe)
        return false;
    if (m.objProjetoAtual->teste_vest == 1) {
        escolha = alternativaSelecionada(m, tipo, n);
        return escolha > 0;
    }
    if (!existeResposta(m, tipo, n, 0))
        return false;
    escolha = std::max<int32_t>(alternativaSelecionada(m, tipo, n), 0);
    return true;
}

// Every remote picture of the list is fetched under the name the clicks look for (the
// prefix and its list place, "Gi2" or "GE2"), so that each click finds its picture. Gives
// the local files of the pictures at the list places `lugares` ("" for a place without a
// picture, whose copy cannot be had, or that is no place of the list); a local picture is
// looked up only for those places.
std::vector<QString> figurasLocais(ContextoApresentacao& ctx, const ListaFiguras& figuras, const QString& prefixo,
                                   int16_t n, const std::vector<int32_t>& lugares)
{
    const EstadoModelo& m = ctx.modelo;
    const QString codigo = m.objTelaAtual ? m.objTelaAtual->codigo : QString();
    std::vector<QString> escolhidas(lugares.size());
    for (int32_t k = 1; k <= figuras.Count(); ++k) {
        const QString nome = figuras.Item(k)->arquivo;
        if (nome.size() <= 1)
            continue;
        const bool pedida = std::find(lugares.begin(), lugares.end(), k) != lugares.end();
        QString local;
        if (mostra::remoto(nome)) {
            if (ctx.servicos.ObtemArquivoWeb)
                local = ctx.servicos.ObtemArquivoWeb(nome, QStringLiteral("I"), codigo, prefixo + QString::number(k), n);
        } else if (pedida) {
            local = mostra::arquivoLocal(ctx, nome);
        }
        for (size_t i = 0; i < lugares.size(); ++i)
            if (lugares[i] == k)
                escolhidas[i] = local;
    }
    return escolhidas;
}

} // namespace

void mostraGira(ContextoApresentacao& ctx, int16_t n)
{
    // No step is passed over: the first that fails ends the showing.
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    const std::shared_ptr<LTgira> item = m.atual.colGiras->Item(n);
    LTgira& d = *item;
    const int32_t r = static_cast<int16_t>(d.resposta);
    controls::FxImage* c = janela.gira.Load(n, QStringLiteral("gira"));
    mostra::posiciona(janela, *c, *d.posicao);

    // The recorded answer and the picture the learner chose.
    int32_t escolha = 0;
    const bool achou = respostaGravada(m, mostra::gravaDetalhe(m), TipoObj::gira, n, escolha);

    const LTtela* tela = m.objTelaAtual.get();
    const bool revelada = tela && tela->avalia_hiperlink == 0
        && (m.nModoNavegacao == 2 || janela.Caption() == QLatin1String("Hiperlink"));
    // The right picture, and the one the learner turned to when it was another.
    const bool outraEscolha = !revelada && mostra::gravaDetalhe(m) && achou && escolha >= 1 && escolha != r;
    const std::vector<QString> locais =
        figurasLocais(ctx, *d.Figuras_gira, QStringLiteral("Gi"), n, {r, outraEscolha ? escolha : 0});
    const QString& certa = locais[0];

    // A right answer outside the list has no picture to show: the control still shows.
    // The clicks go on from the picture shown (`clicadas` is its place; 0 while the
    // placeholder shows, so that the next click shows the first picture).
    controls::LoteFiguras* lote = ctx.figurasDaTela;
    if (mostra::figuraExiste(certa)) {
        const auto poeCerta = [&] {
            if (lote)
                lote->pede(*c, certa);
            else if (!c->loadPicture(certa))
                vb::raise(vb::ErrFileNotFound);
        };
        if (revelada) {
            poeCerta();
            d.clicadas = static_cast<int16_t>(r);
        } else if (mostra::gravaDetalhe(m) && achou && escolha == r) {
            poeCerta();
            d.qual_escolhi = static_cast<int16_t>(r);
            d.clicadas = static_cast<int16_t>(r);
        }
    }
    // A wrong picture the learner turned to comes back too, so that the screen and the
    // check see what he left (a check in exam-style mode records the choice it sees).
    // The choice counts as the picture shown once it is shown: with the screen's batch,
    // when the batch has read it.
    if (outraEscolha && mostra::figuraExiste(locais[1])) {
        const auto mostrada = [item, escolha](bool lida) {
            if (!lida)
                return;
            item->qual_escolhi = static_cast<int16_t>(escolha);
            item->clicadas = static_cast<int16_t>(escolha);
        };
        if (lote)
            lote->pede(*c, locais[1], controls::FxImage::ComoEspera::Figura, mostrada);
        else
            mostrada(c->loadPicture(locais[1]));
    }
    c->setBorderStyle(d.borda);
    if (m.objTelaAtual && m.objTelaAtual->paletas == 1)
        c->raise();
    c->show();
    m.sTipoObjAtual = QStringLiteral("gira");
}

void mostraGiraEfeito(ContextoApresentacao& ctx, int16_t n)
{
    // Every step is tried: one that fails is passed over and the next one runs.
    const auto passo = [](auto&& f) { vb::resumeNext(f, "rotating picture with effects"); };
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    std::shared_ptr<LTgira_efeito> item;
    passo([&] { item = m.atual.colGirasEfeito->Item(n); });
    controls::FxImage* c = mostra::elemento(janela.gira_efeito, n, QStringLiteral("gira_efeito"));
    if (!item || !c)
        return;
    LTgira_efeito& d = *item;
    const LTtela* tela = m.objTelaAtual.get();
    passo([&] { mostra::posiciona(janela, *c, *d.posicao); });
    c->setBorderWidth(d.borda_central);
    passo([&] { aplicaFxImagem(*c, d.fX ? *d.fX : PropriedadesFx{}, m.lRetornando); });

    const int32_t r = d.resposta;
    const bool detalhe = m.objProjetoAtual && m.objProjetoAtual->grava_teste_detalhe != 0;
    int32_t escolha = 0;
    bool achou = false;
    passo([&] { achou = respostaGravada(m, detalhe, TipoObj::gira_efeito, n, escolha); });
    const bool revelada = mostra::revisao(m);

    // The first picture: with fig1 the right one in a review, the recorded choice, or the
    // first; without it the right one in a review, else the placeholder. The clicks go on
    // from the picture shown: `clicadas` is its place (0 for a place outside the list, which
    // shows nothing, so that the next click shows the first picture).
    int32_t p = 0;
    const auto mostrada = [&d](int32_t lugar) {
        d.clicadas = static_cast<int16_t>(lugar >= 1 && lugar <= d.Figuras_gira_efeito->Count() ? lugar : 0);
    };
    if (d.fig1 == 1) {
        if (revelada) {
            p = r;
        } else if (detalhe && escolha >= 1) {
            p = escolha;
            d.qual_escolhi = static_cast<int16_t>(escolha);
        } else {
            p = 1;
            d.qual_escolhi = 1;
        }
        mostrada(p);
    } else if (revelada) {
        p = r;
        mostrada(p);
    } else if (detalhe && achou && escolha >= 1) {
        // Without a first picture, the one the learner turned to when the screen was last
        // checked.
        p = escolha;
        d.qual_escolhi = static_cast<int16_t>(escolha);
        mostrada(p);
    }
    // A place outside the list (a right answer of 0 or beyond the last picture) shows
    // nothing; the control is shown all the same. A file there that cannot be shown shows
    // the sign a picture box shows for it.
    bool comSinal = false;
    passo([&] {
        const QString arquivo = figurasLocais(ctx, *d.Figuras_gira_efeito, QStringLiteral("GE"), n, {p})[0];
        if (!mostra::figuraExiste(arquivo))
            return;
        if (!mostra::poeFiguraFxOuSinal(*c, arquivo, janela.imagem[0]->picture(), &comSinal, ctx.figurasDaTela))
            vb::raise(481); // there, but not a picture that can be shown
    });
    c->setBorderWidth(d.borda_central);
    if (tela && tela->paletas == 1)
        c->raise();
    c->show();
    if (c->transparent())
        passo([&] { mostra::redesenhaTransparente(m, *c); });
    // Drawn again from its file, a file that cannot be shown would leave the box empty.
    if (comSinal)
        c->setPicture(janela.imagem[0]->picture());
    if (d.fig1 == 0 && p == 0 && !revelada)
        c->setPicture(janela.gira[0]->picture());
}
