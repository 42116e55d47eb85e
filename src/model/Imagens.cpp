/*
 * Builds both picture kinds from one set of arguments. A template fills the fields they have in
 * common, then the effects version adds its own before the object is appended.
 */
#include "Imagens.h"

namespace {
// The part of AddNew that both picture kinds share.
template <typename D>
std::shared_ptr<D> novaImagem(const CamposImagem& c)
{
    auto d = std::make_shared<D>();
    // The same c serves as position values here and as program values in the next call, because
    // CamposImagem derives from both.
    d->posicao = novaPosicaoObj(c);
    d->programa = novoPrograma(c);
    d->funcao = novaFuncao(c.avancar, c.registra, c.nIndice_speech);
    d->imagem = novaFigura(c.arquivo);
    d->enunciado = novoEnunciado(c.enunciado, c.peso);
    d->link = novoLink(c.link, c.linkretorno);
    d->funcaoativa = c.fAtiva;
    d->rotulo_movel_obj = c.objRot;
    d->borda = c.borda;
    d->som = c.som;
    d->mensagem_avalia = c.mensagem_avalia;
    d->voto_funcao = c.voto_funcao;
    d->inicia_invisivel = c.inicia_invisivel;
    return d;
}
} // namespace

void ColImagens::AddNew(const Campos& c) { anexa(novaImagem<LTimagem>(c), c.sKey); }

void ColImagensEfeitos::AddNew(const Campos& c)
{
    // Both conversions can fail with 13, so they run before anything is built or appended.
    const int32_t x = c.transparente_x.toLong();
    const int32_t y = c.transparente_y.toLong();
    auto d = novaImagem<LTimagem_efeito>(c);
    d->jogomemoria = c.memoria;
    d->fX = c.efeitoFx;
    d->autosize = c.autosize;
    d->jogomemoria_obj = c.objJogo;
    d->transparente_xy = c.transparente_xy;
    d->transparente_x = x;
    d->transparente_y = y;
    anexa(std::move(d), c.sKey);
}
