// The linking exercise on the window (kind 15): the two pictures of each pair and its two
// lines, and after the showing the lines of the pairs already linked (recorded answers, or
// every pair on a screen that shows its solution).
#include "LinhasLiga.h"
#include "MostraExercicios.h"

#include "Apresentacao.h"
#include "AuxiliaresMostra.h"
#include "FiguraFx.h"
#include "Efeitos.h"

#include "common/Auxiliares.h"
#include "evaluation/BuscaResposta.h"
#include "model/Liga.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/controls/LoteFiguras.h"
#include "platform/forms/Shapes.h"
#include "platform/forms/Tag.h"
#include "platform/vb/Colors.h"
#include "window/controle.h"

namespace {

template <class F>
void passo(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "showing the linking exercise");
}

// The item's picture file given to the control: bitmaps (and, for local files, names
// without an extension or with a numeric one) as its picture, any other file through its
// file name. A name shorter than 2 characters takes the placeholder of `modelo`; a local
// file that is not there, or a remote one that does not arrive, leaves the template's eye.
void figuraItem(ContextoApresentacao& ctx, controls::FxImage& c, const QString& nome, const QString& prefixo,
                int16_t n, const controls::FxImage& modelo)
{
    if (nome.size() < 2) {
        c.setPicture(modelo.picture());
        return;
    }
    QString arquivo;
    mostra::RegraFiguraFx regra = mostra::RegraFiguraFx::Local;
    if (mostra::remoto(nome)) {
        if (ctx.servicos.ObtemArquivoWeb)
            arquivo = ctx.servicos.ObtemArquivoWeb(nome, QStringLiteral("I"), QString(), prefixo, n);
        if (arquivo.isEmpty())
            return;
        regra = mostra::RegraFiguraFx::CopiaBmp;
    } else {
        arquivo = mostra::arquivoLocal(ctx, nome);
        if (!mostra::figuraExiste(arquivo))
            return;
    }
    if (ctx.figurasDaTela) {
        ctx.figurasDaTela->pede(c, arquivo,
                                mostra::vaiParaPicture(arquivo, regra) ? controls::FxImage::ComoEspera::Figura
                                                                       : controls::FxImage::ComoEspera::NomeMantendo);
        return;
    }
    if (mostra::vaiParaPicture(arquivo, regra)) {
        c.loadPicture(arquivo);
        return;
    }
    // A file the control cannot read leaves the picture it had.
    const QImage antes = c.picture();
    c.setFileName(arquivo);
    if (c.picture().isNull())
        c.setPicture(antes);
}

} // namespace

void mostraLiga(ContextoApresentacao& ctx, int16_t n)
{
    // Every step runs on its own: one that fails is passed over.
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    const NivelModelo& nivel = m.atual;
    const LTtela* tela = m.objTelaAtual.get();
    const bool paletas = tela && tela->paletas == 1;

    std::shared_ptr<LTliga1> l1;
    passo([&] { l1 = nivel.colLiga1->Item(n); });
    controls::FxImage* c1 = mostra::elemento(janela.liga1, n, QStringLiteral("liga1"));
    // The line that closes a chain is loaded with the pair; the linking draws it.
    mostra::elemento(janela.Linha_anterior, n, QStringLiteral("linha_liga"));
    forms::Line* linha = mostra::elemento(janela.Linha_liga, n, QStringLiteral("linha_liga"));

    int efeitos1 = 0;
    if (c1 && l1) {
        passo([&] { mostra::posiciona(janela, *c1, *l1->posicao); });
        passo([&] { efeitos1 = aplicaFxImagem(*c1, l1->fX ? *l1->fX : PropriedadesFx{}, m.lRetornando); });
        passo([&] { c1->setBorderWidth(l1->borda); });
    }
    if (linha && l1) {
        linha->setBorderColor(vb::toQColor(l1->cor_linha));
        linha->setBorderWidth(l1->espessura_linha);
        linha->setBorderStyle(l1->estilo_linha);
    }
    if (c1) {
        passo([&] {
            figuraItem(ctx, *c1, l1 && l1->imagem ? l1->imagem->arquivo : QString(), QStringLiteral("LI1"), n,
                       *janela.arrastar_imagem[0]);
        });
        if (paletas)
            c1->raise();
        c1->show();
        passo([&] { mostra::redesenhaFigura(m, *c1, efeitos1); });
    }
    m.sTipoObjAtual = QStringLiteral("liga1");

    // The second side. A pair without a second-side item keeps that side hidden.
    controls::FxImage* c2 = mostra::elemento(janela.liga2, n, QStringLiteral("liga2"));
    if (!c2)
        return;
    std::shared_ptr<LTliga2> l2;
    passo([&] { l2 = nivel.colLiga2->Item(n); });
    if (!l2)
        return;
    passo([&] { mostra::posiciona(janela, *c2, *l2->posicao); });
    int efeitos2 = 0;
    passo([&] { efeitos2 = aplicaFxImagem(*c2, l2->fX ? *l2->fX : PropriedadesFx{}, m.lRetornando); });
    passo([&] { c2->setBorderWidth(l2->borda); });
    passo([&] {
        figuraItem(ctx, *c2, l2->imagem ? l2->imagem->arquivo : QString(), QStringLiteral("LI2"), n,
                   *janela.soltar_imagem[0]);
    });
    if (paletas)
        c2->raise();
    if (l1 && l1->desabilita_liga2 != 0)
        return;
    c2->show();
    passo([&] { mostra::redesenhaFigura(m, *c2, efeitos2); });
}

void mostraLinhasLiga(ContextoApresentacao& ctx)
{
    EstadoModelo& m = ctx.modelo;
    const auto& col = m.atual.colLiga1;
    const int32_t total = col ? col->Count() : 0;
    if (total == 0)
        return;
    controle& janela = janelaDoNivel(ctx);
    const bool solucao = mostra::revisao(m);
    for (int32_t i = 1; i <= total; ++i) {
        passo([&] {
            LTliga1& l = *col->Item(i);
            forms::Line& linha = *janela.Linha_liga[i];
            if (!solucao) {
                const int32_t posicao = localizaResposta(m, TipoObj::liga1, i, 0);
                if (posicao <= 0)
                    return;
                const ExeObjeto& r = *m.objExeTelaAtual->ColExeObjetos->Item(posicao);
                const int32_t par = r.indice_soltar;
                if (par < 1 || par > total)
                    return;
                const bool errada = r.pendente_arrl == 1 || r.certoerrado == 0.0f;
                if (errada && par != i) {
                    // A wrong link comes back drawn to the partner the learner chose, and
                    // it stands as given: the item takes no other link. Only a link that
                    // was kept on the screen holds its partner too (a wrong link the line
                    // went on from never took the partner from its own pair).
                    l.pendente = 1;
                    l.indice_errado = static_cast<int16_t>(r.pendente_arrl == 1 ? par : 0);
                    liga::linhaEntre(linha, *janela.liga1[i], *janela.liga2[par]);
                    l.liga_ponto_feito = 0;
                    return;
                }
                // A link counted wrong on its own partner (left unanswered) was never drawn.
                if (errada)
                    return;
            }
            l.liga_ponto_feito = 1;
            liga::linhasPar(janela, l, i);
        });
    }
}
