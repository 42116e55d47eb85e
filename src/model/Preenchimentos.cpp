/*
 * Builds accepted answers, blanks and essay boxes from the caller's values and passes each
 * finished object to anexa as the last step, so a failure earlier leaves the collection as it was.
 */
#include "Preenchimentos.h"

std::shared_ptr<ObjTexto> OpcaoPreenche::Add(uint8_t posicao, const QString& Texto, const QString& sKey)
{
    auto t = std::make_shared<ObjTexto>();
    t->posicao = posicao;
    t->Texto = Texto;
    return anexa(std::move(t), sKey);
}

void ColPreenchimentos::AddNew(const Campos& c)
{
    auto p = std::make_shared<LTpreenchimento>();
    // The position comes first because it can fail with overflow; at this point nothing has been
    // added.
    p->posicao = novaPosicaoObj(c);
    p->OpcaoPreenche = c.alternativa;
    p->caixa = c.caixa;
    // The colour number is kept as decimal text: 255 becomes "255", not a hexadecimal form.
    p->cor = QString::number(c.cor);
    p->cor_fundo = c.cor_fundo;
    p->estilo_borda = c.estilo_borda;
    p->ignora_branco = c.ignora_branco;
    p->maximo = c.maximo;
    p->tamanho = c.tamanho;
    p->fonte = c.fonte;
    p->transparente = c.transparente;
    p->Negrito = c.Negrito;
    p->italico = c.italico;
    anexa(std::move(p), c.sKey);
}

void ColDissertativas::AddNew(const Campos& c)
{
    auto d = std::make_shared<LTdissertativa>();
    d->posicao = novaPosicaoObj(c);
    d->barrarolamento = c.barra;
    d->borda = c.borda;
    d->cor_fundo = c.cor_fundo;
    d->transparente = c.transparente;
    anexa(std::move(d), c.sKey);
}
