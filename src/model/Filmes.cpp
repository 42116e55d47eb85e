/*
 * Turns a flat set of loaded values into film objects and appends them to their collections. The
 * two AddNew methods build the helper objects (position, picture, function, statement, link) from
 * plain values and append last, whereas Add takes a film whose helpers already exist.
 */
#include "Filmes.h"

void ColFilmes::AddNew(const Campos& c)
{
    auto f = std::make_shared<LTfilme>();
    f->posicao = novaPosicaoObj(c);
    f->imagem = novaFigura(c.imagem);
    f->Filme = c.arquivo;
    f->cor = c.cor;
    f->fonte = c.fonte;
    f->tamanho = c.tamanho;
    f->titulo = c.titulo;
    f->topof = c.topof;
    f->esquerdaf = c.esquerdaf;
    f->alturaf = c.alturaf;
    f->larguraf = c.larguraf;
    f->inicia_invisivel = c.inicia_invisivel;
    // Appending comes last, so a failure while the helpers are built leaves the collection
    // unchanged.
    anexa(std::move(f), c.sKey);
}

void ColFilmesTela::AddNew(const Campos& c)
{
    auto f = std::make_shared<LTfilme_tela>();
    f->posicao = novaPosicaoObj(c);
    f->funcao = novaFuncao(c.avancar, c.registra, c.nIndice_speech);
    f->enunciado = novoEnunciado(c.enunciado, c.peso);
    f->link = novoLink(c.link, c.linkretorno);
    // This caption, the effects and the active function are shared with the caller, so a later
    // change to one shows in both places.
    f->rotulo_movel_obj = c.objRot;
    f->fX = c.efeitoFx;
    f->funcaoativa = c.fAtiva;
    f->filme_tela = c.filme_tela;
    f->autoexecutar = c.autoexecutar;
    f->borda = c.borda;
    f->mensagem_avalia = c.mensagem_avalia;
    f->filme_anterior = c.filme_anterior;
    f->Invisivel = c.Invisivel;
    f->Mouse = c.Mouse;
    f->paleta = c.paleta;
    f->repetir = c.repetir;
    f->sensivel_mouse = c.sensivel_mouse;
    f->silencio = c.silencio;
    f->tipo = c.tipo;
    f->voto_funcao = c.voto_funcao;
    f->inicia_invisivel = c.inicia_invisivel;
    // Campos has no value for this field, so it starts at 0.
    f->apagar_ao_encerrar = 0;
    anexa(std::move(f), c.sKey);
}

std::shared_ptr<LT_filme_wmp> ColFilmesWmp::Add(const LT_filme_wmp& valores, const QString& sKey)
{
    // Copies the struct but only the pointers in it, so both films share the same helper objects.
    return anexa(std::make_shared<LT_filme_wmp>(valores), sKey);
}
