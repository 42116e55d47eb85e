/*
 * Carries out the first function that an activated object owns. executaFuncaoObj finds it in
 * colFuncao, checks that its target exists on the current level, shows, hides or turns that
 * target, and deals with movement last. The actions run inside pula, so an error raised in one of
 * them, for instance by semObjeto, ends that action and the next still gets its turn. Turn angles
 * are kept in the model's descriptors, and the rotation service redraws each picture from its file
 * at the total angle.
 */
#include "FuncoesObjeto.h"

#include "AlvosFuncao.h"
#include "MovimentoFuncao.h"

#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <cmath>

namespace {

template <typename Passo>
void pula(Passo&& f)
{
    vb::resumeNext(std::forward<Passo>(f), "object function");
}

[[noreturn]] void semObjeto()
{
    vb::raise(vb::ErrObjectRequired);
}

// A level without the collection counts 0 objects, so the range test in executaFuncaoObj refuses
// every index before an action dereferences the pointer.
template <typename Col>
int32_t contagem(const std::shared_ptr<Col>& col)
{
    return col ? col->Count() : 0;
}

// The number of objects of a target kind on the current level; -1 for a kind the object
// functions do not act on.
int32_t contaAlvos(const NivelModelo& n, uint8_t tipoobj)
{
    switch (tipoobj) {
    case TipoObj::imagem: return contagem(n.colImagens);
    case TipoObj::imagem_efeito: return contagem(n.colImagensEfeitos);
    case TipoObj::texto: return contagem(n.colTextos);
    case TipoObj::rotulo: return contagem(n.colRotulos);
    case TipoObj::filme_tela: return contagem(n.colFilmesTela);
    case TipoObj::filme_wmp: return contagem(n.colFilmesWmp);
    case TipoObj::filme: return contagem(n.colFilmes);
    case TipoObj::mensagem: return contagem(n.colMensagens);
    case TipoObj::animacao: return contagem(n.colAnimas);
    case TipoObj::anigif: return contagem(n.colGifs);
    case TipoObj::flash: return contagem(n.colFlashes);
    case TipoObj::liga1: return contagem(n.colLiga1);
    case TipoObj::liga2: return contagem(n.colLiga2);
    case TipoObj::arrastar_imagem: return contagem(n.colArrastarImagens);
    case TipoObj::soltar_imagem: return contagem(n.colSoltarImagens);
    default: return -1;
    }
}

controle& janelaDe(ContextoFuncoes& ctx)
{
    controle* janela = janelaAtual(ctx.modelo);
    if (!janela)
        semObjeto();
    return *janela;
}

// The file of a stored picture name: remote names by their downloaded copy, the others
// in the player's folder.
QString arquivoFigura(ContextoFuncoes& ctx, const QString& nome, const char* prefixo, int32_t indice)
{
    // Without the download service a remote name gives an empty string; without a mapper a local
    // name is returned as stored.
    if (paths::PathMapper::isRemote(nome))
        return ctx.servicos.ObtemArquivoWeb
                   ? ctx.servicos.ObtemArquivoWeb(nome, QString::fromLatin1(prefixo), indice)
                   : QString();
    return ctx.mapa ? ctx.mapa->mediaFile(nome) : nome;
}

void mostraEsconde(ContextoFuncoes& ctx, const ObjFuncao& f, bool mostrar)
{
    controle& janela = janelaDe(ctx);
    if (f.tipoobj_altera == TipoObj::filme_wmp) {
        if (mostrar) {
            // The collection and the item are used unchecked here: executaFuncaoObj has already
            // held the index against this collection's count.
            const auto filme = ctx.modelo.atual.colFilmesWmp->Item(f.indice_altera);
            if (ctx.servicos.mostraFilmeWmp)
                ctx.servicos.mostraFilmeWmp(janela, f.indice_altera, *filme);
        } else if (ctx.servicos.escondeFilmeWmp) {
            ctx.servicos.escondeFilmeWmp(janela, f.indice_altera);
        }
        return;
    }
    QWidget* c = controleAlvo(janela, f.tipoobj_altera, f.indice_altera, true);
    if (!c)
        vb::raise(340); // no element loaded at that index
    c->setVisible(mostrar);
}

// A picture target (a picture with effects, a linking item, a picture drag source or drop
// target) turned to its new total angle, redrawn from its file into its control of
// `controles`; remote files are taken under `prefixo`.
template <typename Col>
void giraFigura(ContextoFuncoes& ctx, const ObjFuncao& f, bool somar, const std::shared_ptr<Col>& col,
                forms::ControlArray<controls::FxImage> controle::*controles, const char* prefixo)
{
    auto& d = *col->Item(f.indice_altera);
    if (!d.imagem || d.imagem->arquivo.isEmpty())
        return;
    // The model takes the new angle before the control and the service are checked, so it stays
    // changed even when the redraw cannot be done.
    ajustaAngulo(f.angulo, d, somar);
    controle& janela = janelaDe(ctx);
    controls::FxImage* c = (janela.*controles)[f.indice_altera];
    if (!d.posicao || !ctx.servicos.rotacionaFigura)
        semObjeto();
    // The file is drawn at the total angle, not the shown picture by the difference: at 30
    // degrees, adding 45 redraws the file at 75.
    ctx.servicos.rotacionaFigura(d.angulo, *c, d.posicao->largura, d.posicao->altura,
                                 arquivoFigura(ctx, d.imagem->arquivo, prefixo, f.indice_altera), janela.twips(),
                                 true, 0, nullptr,
                                 [c](const QImage& girada) { c->setPicture(girada); });
}

// Every frame of an animation that has a file turned to the new total angle; the window
// region follows the first frame. The angle changes also without frames.
void giraAnimacao(ContextoFuncoes& ctx, const ObjFuncao& f, bool somar)
{
    LTanimacao& d = *ctx.modelo.atual.colAnimas->Item(f.indice_altera);
    ajustaAngulo(f.angulo, d, somar);
    controle& janela = janelaDe(ctx);
    FigurasAnim& quadros = *d.FigurasAnim;
    const int32_t total = quadros.Count();
    for (int32_t n = 1; n <= total; ++n) {
        // Each frame has its own guard, so one that fails does not keep the later ones from being
        // turned.
        pula([&] {
            const QString nome = quadros.Item(n)->arquivo;
            if (nome.isEmpty())
                return;
            QWidget* c = controleAlvo(janela, TipoObj::animacao, f.indice_altera, false);
            if (!c || !d.posicao || !ctx.servicos.rotacionaFigura)
                semObjeto();
            ctx.servicos.rotacionaFigura(d.angulo, *c, d.posicao->largura, d.posicao->altura,
                                         arquivoFigura(ctx, nome, "Anima", f.indice_altera), janela.twips(), n == 1,
                                         n, &quadros, {});
        });
    }
    // Called once, after the loop, because the engine takes its frames again from these pictures
    // and needs them all turned by then.
    if (ctx.servicos.animaGirada)
        ctx.servicos.animaGirada(janela, f.indice_altera);
}

void gira(ContextoFuncoes& ctx, const ObjFuncao& f, bool somar)
{
    const NivelModelo& n = ctx.modelo.atual;
    // The prefixes keep downloaded copies of different kinds apart: item 3 of liga1 and item 3 of
    // liga2 share an index but not a prefix.
    switch (f.tipoobj_altera) {
    case TipoObj::imagem_efeito: giraFigura(ctx, f, somar, n.colImagensEfeitos, &controle::imagem_efeito, "ImE"); break;
    case TipoObj::liga1: giraFigura(ctx, f, somar, n.colLiga1, &controle::liga1, "LI1"); break;
    case TipoObj::liga2: giraFigura(ctx, f, somar, n.colLiga2, &controle::liga2, "LI2"); break;
    case TipoObj::arrastar_imagem:
        giraFigura(ctx, f, somar, n.colArrastarImagens, &controle::arrastar_imagem, "Arr");
        break;
    case TipoObj::soltar_imagem: giraFigura(ctx, f, somar, n.colSoltarImagens, &controle::soltar_imagem, "Sol"); break;
    case TipoObj::animacao: giraAnimacao(ctx, f, somar); break;
    default: break; // the other kinds are not turned
    }
}

} // namespace

void ajustaAngulo(double angulo, double& anguloAlvo, bool somar)
{
    anguloAlvo = somar ? anguloAlvo + angulo : angulo;
    if (anguloAlvo < 0) {
        // Only the part of a turn beyond whole turns counts: -450 gives r = 1.25, then 90, then
        // 360 - 90 = 270.
        const double r = std::fabs(anguloAlvo) / 360.0;
        anguloAlvo = 360.0 * (r - std::floor(r));
        anguloAlvo = 360.0 - anguloAlvo;
    }
    // The comparison is strict, so 360 stays as it is, while 810 gives r = 2.25 and ends at 90.
    if (anguloAlvo > 360) {
        const double r = anguloAlvo / 360.0;
        anguloAlvo = 360.0 * (r - std::floor(r));
    }
}

void paraAnimaObj(ContextoFuncoes& ctx, uint8_t tipoobj, int32_t indice)
{
    const std::shared_ptr<ColFuncao>& col = ctx.modelo.atual.colFuncao;
    if (!col)
        return;
    for (const std::shared_ptr<ObjFuncao>& f : *col) {
        // Entries whose fimAnima has left 0 are passed over, so where two functions move the same
        // target, a second call marks the second one.
        if (f && f->fimAnima == 0 && f->ColCaminho && f->ColCaminho->Count() >= 1 && f->indice_altera == indice &&
            f->tipoobj_altera == tipoobj) {
            f->fimAnima = -1;
            return;
        }
    }
}

void executaFuncaoObj(ContextoFuncoes& ctx, uint8_t tipoobj, int32_t indice)
{
    const std::shared_ptr<ColFuncao> col = ctx.modelo.atual.colFuncao;
    if (!col)
        return;
    // Positions start at 1; 0 means that this object owns no function.
    const int16_t posicao = col->getPosiFuncao(int32_t(tipoobj), indice);
    if (posicao == 0)
        return;
    // The function stays alive through the actions, whatever they do to the list.
    const std::shared_ptr<ObjFuncao> f = col->Item(posicao);
    const int32_t alvos = contaAlvos(ctx.modelo.atual, f->tipoobj_altera);
    // A target kind or index that fails this test skips only the action; the stop and the path
    // below are still handled.
    if (alvos >= 0 && f->indice_altera >= 1 && f->indice_altera <= alvos) {
        switch (f->funcao) {
        case 1: pula([&] { mostraEsconde(ctx, *f, true); }); break;
        case 2: pula([&] { mostraEsconde(ctx, *f, false); }); break;
        // Code 3 sets the angle and code 4 adds to it: with 90 in the function and the target at
        // 30, they give 90 and 120.
        case 3:
        case 4: pula([&] { gira(ctx, *f, f->funcao == 4); }); break;
        default: break;
        }
    }
    if (f->parar == 1)
        paraAnimaObj(ctx, f->tipoobj_altera, f->indice_altera);
    if (f->ColCaminho && f->ColCaminho->Count() >= 1) {
        // The stop comes before the start, since the search goes by target alone and could
        // otherwise mark the movement just begun. It may mark this very function when its own path
        // is still running.
        paraAnimaObj(ctx, f->tipoobj_altera, f->indice_altera);
        pula([&] { iniciaAnimaObj(ctx, *f); });
    }
}
