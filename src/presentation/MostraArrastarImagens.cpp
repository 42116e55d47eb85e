// Picture drag-and-drop on the window (kind 10): each pair's drag source and picture
// target, restored as dropped from the register or solved in a review, and the
// composition targets laid over the picture targets.
#include "MostraArrastarImagens.h"

#include "FiguraFx.h"
#include "MostraExercicios.h"

#include "Apresentacao.h"
#include "AuxiliaresMostra.h"
#include "Efeitos.h"

#include "common/Auxiliares.h"
#include "evaluation/BuscaResposta.h"
#include "model/ArrastarImagens.h"
#include "model/ExeTela.h"
#include "model/Projeto.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/LoteFiguras.h"
#include "platform/forms/Tag.h"
#include "platform/vb/Colors.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <QFileInfo>

namespace {

template <class F>
void passo(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "showing picture drag-and-drop");
}

constexpr const char* kDragMode = "DragMode";

// The wrong picture a target that takes wrong pictures held when the screen was last
// checked: the target's recorded partner when it is another picture of the screen; 0 for
// none.
int32_t figuraErradaGravada(const EstadoModelo& m, const ExeObjeto* r, int32_t alvo)
{
    const NivelModelo& n = m.atual;
    if (!n.colArrastarImagens || !n.colSoltarImagens || alvo < 1 || alvo > n.colSoltarImagens->Count())
        return 0;
    return mostra::pecaColadaGravada(r, alvo, n.colArrastarImagens->Count(),
                                     n.colSoltarImagens->Item(alvo)->colar_errado == 1);
}

} // namespace

void poeArquivoCopia(controls::FxImage& c, const QString& arquivo, controls::LoteFiguras* lote)
{
    mostra::poeFiguraFx(c, arquivo, mostra::RegraFiguraFx::CopiaBmpMinusculo, lote);
}

void poeFiguraArrastar(ContextoApresentacao& ctx, controls::FxImage& c, const QString& nome,
                       const QString& codigoTela, const QString& prefixo, int16_t indice)
{
    if (nome.size() <= 1)
        return;
    if (mostra::remoto(nome)) {
        if (!ctx.servicos.ObtemArquivoWeb)
            return;
        const QString copia = ctx.servicos.ObtemArquivoWeb(nome, QStringLiteral("I"), codigoTela, prefixo, indice);
        // A copy is read as a bitmap only under the lower-case extension.
        if (!copia.isEmpty())
            poeArquivoCopia(c, copia, ctx.figurasDaTela);
        return;
    }
    const QString arquivo = mostra::arquivoLocal(ctx, nome);
    if (!mostra::figuraExiste(arquivo))
        return;
    // A file that is there but cannot be shown leaves the sign a picture box shows for it.
    mostra::poeFiguraFxOuSinal(c, arquivo, janelaDoNivel(ctx).Image1->picture(), nullptr, ctx.figurasDaTela);
}

void mostraFiguraArrastar(ContextoApresentacao& ctx, controle& janela, controls::FxImage& c, PapelArrasto papel,
                          const PosicaoObj& posicao, const std::shared_ptr<PropriedadesFx>& fx, uint8_t borda,
                          uint8_t selecionarclic, const std::function<void()>& poeFigura)
{
    const EstadoModelo& m = ctx.modelo;
    int efeitos = 0;
    passo([&] { efeitos = aplicaFxImagem(c, fx ? *fx : PropriedadesFx{}, m.lRetornando); });
    passo([&] { mostra::posiciona(janela, c, posicao); });
    c.setBorderWidth(borda);
    passo(poeFigura);
    if (m.objTelaAtual && m.objTelaAtual->paletas == 1)
        c.raise();
    // A click-to-select source is dragged only when its click starts the drag.
    if (papel == PapelArrasto::Fonte && selecionarclic == 1)
        defineModoArrasto(c, 0);
    // A transparent target lies behind the other objects, so that they show over it.
    if (papel == PapelArrasto::Alvo && c.transparent())
        c.lower();
    c.show();
    mostra::redesenhaFigura(m, c, efeitos);
}

int modoArrasto(const QObject& fonte)
{
    const QVariant modo = fonte.property(kDragMode);
    return modo.isValid() ? modo.toInt() : 1;
}

void defineModoArrasto(QObject& fonte, int modo)
{
    fonte.setProperty(kDragMode, modo);
}

void mostraArrastarImagem(ContextoApresentacao& ctx, int16_t n)
{
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    // Only the loading of the source ends the routine; every later step is passed over
    // when it fails.
    controls::FxImage* fonte = janela.arrastar_imagem.Load(n, QStringLiteral("arrastar_imagem"));
    const LTtela* tela = m.objTelaAtual.get();
    const QString codigo = tela ? tela->codigo : QString();

    std::shared_ptr<LTarrastar_imagem> a;
    passo([&] { a = m.atual.colArrastarImagens->Item(n); });
    if (a) {
        mostraFiguraArrastar(ctx, janela, *fonte, PapelArrasto::Fonte, *a->posicao, a->fX, a->borda, a->selecionarclic, [&] {
            poeFiguraArrastar(ctx, *fonte, a->imagem ? a->imagem->arquivo : QString(), codigo, QStringLiteral("Arr"), n);
        });
    } else {
        fonte->show();
    }
    m.sTipoObjAtual = QStringLiteral("arrastar_imagem");

    controls::FxImage* alvo = nullptr;
    passo([&] { alvo = janela.soltar_imagem.Load(n, QStringLiteral("soltar_imagem")); });
    if (!alvo)
        return;
    std::shared_ptr<LTsoltar_imagem> s;
    passo([&] { s = m.atual.colSoltarImagens->Item(n); });
    if (s) {
        mostraFiguraArrastar(ctx, janela, *alvo, PapelArrasto::Alvo, *s->posicao, s->fX, s->borda, 0, [&] {
            poeFiguraArrastar(ctx, *alvo, s->imagem ? s->imagem->arquivo : QString(), codigo, QStringLiteral("Sol"), n);
        });
    } else {
        alvo->show();
    }

    // The pair is shown as the screen was last checked: the target with its own picture
    // (the source gone) when the register holds this target for the source, or with the
    // wrong picture pasted onto it (still pending); a source pasted onto another target no
    // longer stands at its place. A review shows every pair solved.
    const bool revisao = mostra::revisao(m);
    int32_t errada = 0;
    bool resolvido = revisao, coladaEmOutro = false;
    passo([&] {
        if (revisao || !mostra::gravaDetalhe(m))
            return;
        const ExeObjeto* r = mostra::registroDoPar(m, TipoObj::arrastar_imagem, n);
        errada = figuraErradaGravada(m, r, n);
        coladaEmOutro = mostra::pecaColadaEmOutro(m, TipoObj::arrastar_imagem, n, [&m](const ExeObjeto& o) {
            return figuraErradaGravada(m, &o, o.indice);
        });
        resolvido = !errada && !coladaEmOutro && r && r->indice_soltar == n;
    });
    if (errada) {
        passo([&] {
            const LTarrastar_imagem& e = *m.atual.colArrastarImagens->Item(errada);
            poeFiguraArrastar(ctx, *alvo, e.imagem ? e.imagem->arquivo : QString(), codigo, QStringLiteral("Arr"),
                              static_cast<int16_t>(errada));
            if (s) {
                s->pendente = 1;
                s->fonte_mostrada = errada;
            }
        });
    } else if (resolvido) {
        // A source whose picture the screen's batch has still to read gives the target the
        // same file, read with it.
        if (ctx.figurasDaTela && fonte->esperando())
            ctx.figurasDaTela->pede(*alvo, fonte->esperada());
        else
            alvo->setPictureOf(*fonte);
        if (s)
            s->fonte_mostrada = n;
        fonte->hide();
        alvo->show();
    }
    if (coladaEmOutro)
        fonte->hide();
}

void preparaSoltarImagem(ContextoApresentacao& ctx)
{
    // The first step that fails ends the preparation; the targets built so far stay.
    EstadoModelo& m = ctx.modelo;
    if (!m.atual.colSoltarImagens)
        return;
    const int32_t total = m.atual.colSoltarImagens->Count();
    if (total == 0)
        return;
    controle& janela = janelaDoNivel(ctx);
    const LTtela* tela = m.objTelaAtual.get();
    const bool semFigura = tela && (!tela->imagem || tela->imagem->arquivo.isEmpty());
    for (int32_t n = 1; n <= total; ++n) {
        const LTsoltar_imagem& s = *m.atual.colSoltarImagens->Item(n);
        controls::ImagemCamadas* c = janela.imgSol.Load(n, QStringLiteral("soltar_imagem"));
        c->setEnableAlphaChannel(true);
        mostra::posiciona(janela, *c, *s.posicao);
        if (semFigura) {
            c->setBackgroundPattern(0);
            c->setBackground(vb::toQColor(tela->cor));
        }
        const QRect r = c->geometry();
        c->ImageResize(r.width(), r.height());
        c->CanvasCopyRect(QRect(0, 0, r.width(), r.height()), janela.imgFundo.Picture, r);
        c->setCursor(Qt::PointingHandCursor);
    }
}

void soltaImagem(controle& janela, const EstadoModelo& m, const ArquivoFigura& arquivo, int16_t n, int16_t k)
{
    const LTarrastar_imagem& a = *m.atual.colArrastarImagens->Item(k >= 0 ? k : n);
    controls::ImagemCamadas& alvo = *janela.imgSol[n];
    alvo.raise();
    // A fresh capture of the body: the target's background is what lies under it now.
    janela.imgFundo.Picture = janela.picCorpo->grab().toImage();
    const QRect r = alvo.geometry();
    const QRect todo(0, 0, r.width(), r.height());
    alvo.CanvasCopyRect(todo, janela.imgFundo.Picture, r);
    // The picture of an earlier drop gives way to the new one.
    alvo.LayersRemove(1);
    alvo.LayersAdd();

    QImage figura;
    const QString nome = a.imagem ? a.imagem->arquivo : QString();
    if (nome.size() > 1 && arquivo) {
        const QString local = arquivo(nome, QStringLiteral("Sol"), n);
        // Read at no more than the target's size, which it is stretched to.
        if (mostra::figuraExiste(local))
            figura = controls::CacheFiguras::instancia().figura(local, todo.size(), controls::Encaixe::Esticada).figura;
    }
    if (figura.isNull())
        figura = janela.soltar_imagem[0]->picture();
    alvo.CanvasCopyRect(todo, figura, figura.rect());
    if (a.fX && a.fX->transparente == 1) {
        const QRgb cor = vb::toQColor(a.fX->cor_transparente).rgb();
        alvo.SetTransparentColors(cor, cor);
    }
}
