/*
 * Copies the settings of a search box into a new LTbusca with its own place and appends it; no
 * search runs here.
 */
#include "Buscas.h"

void ColBuscas::AddNew(const Campos& c)
{
    auto b = std::make_shared<LTbusca>();
    b->posicao = novaPosicaoObj(c);
    b->busca_alvo = c.busca_alvo;
    b->busca_assunto = c.busca_assunto;
    b->busca_autor = c.busca_autor;
    b->busca_codigo = c.busca_codigo;
    b->busca_data = c.busca_data;
    b->busca_materia = c.busca_materia;
    b->busca_rotulos = c.busca_rotulos;
    b->busca_textos = c.busca_textos;
    b->busca_titulo = c.busca_titulo;
    b->cor = c.cor;
    b->cor_fundo = c.cor_fundo;
    b->exibe_navegacao = c.exibe_navegacao;
    b->fonte = c.fonte;
    b->tamanho = c.tamanho;
    // Appended last, so a duplicate key discards the new box.
    anexa(std::move(b), c.sKey);
}
