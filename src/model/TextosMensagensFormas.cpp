/*
 * Turns the field lists of texts, messages, lines and rectangles into new records and appends each
 * under the key given. A record is complete before anexa receives it, and what its Campos does not
 * carry, such as Texto, keeps its default.
 */
#include "TextosMensagensFormas.h"

void ColTextos::AddNew(const Campos& c)
{
    auto t = std::make_shared<LTtexto>();
    t->posicao = novaPosicaoObj(c);
    t->arquivo = c.arquivo;
    t->tamanho = c.tamanho;
    t->barrarolamento = c.barra;
    t->cor = c.cor;
    t->cor_fundo = c.cor_fundo;
    t->tipotexto = c.tipotexto;
    t->estilofundo = c.estilofundo;
    t->borda = c.borda;
    t->inicia_invisivel = c.inicia_invisivel;
    anexa(std::move(t), c.sKey);
}

void ColMensagens::AddNew(const Campos& c)
{
    auto m = std::make_shared<LTmensagem>();
    m->posicao = novaPosicaoObj(c);
    m->imagem = novaFigura(c.imagem);
    m->Mensagem = c.Mensagem;
    m->cor = c.cor;
    m->fonte = c.fonte;
    m->tamanho = c.tamanho;
    m->titulo = c.titulo;
    m->som = c.som;
    m->inicia_invisivel = c.inicia_invisivel;
    anexa(std::move(m), c.sKey);
}

void ColLinhas::AddNew(const Campos& c)
{
    auto l = std::make_shared<LTlinha>();
    // Stored as given, not derived from Count: reorganizaIndiceLinha later only subtracts 1 from
    // it, so it has to match the position the line gets here.
    l->indice = c.nIndice;
    l->X1 = c.X1;
    l->Y1 = c.Y1;
    l->X2 = c.X2;
    l->Y2 = c.Y2;
    l->cor = c.cor;
    l->espessura = c.espessura;
    l->estilo = c.estilo;
    anexa(std::move(l), c.sKey);
}

void ColRetangulos::AddNew(const Campos& c)
{
    auto r = std::make_shared<LTretangulo>();
    r->posicao = novaPosicaoObj(c);
    r->cor = c.cor;
    r->espessura = c.espessura;
    r->estilo = c.estilo;
    anexa(std::move(r), c.sKey);
}
