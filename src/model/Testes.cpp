/*
 * Fills the records of both kinds of test and keeps the level's run of alternatives in step with
 * the exam-style tests. Each AddNew completes its record before appending it, so a position that
 * cannot be converted leaves the collection unchanged. ColTestes_vest changes the run in the same
 * call as the tests, because the run is matched to them by position alone.
 */
#include "Testes.h"

#include "platform/vb/Value.h"

std::shared_ptr<Alternativa_teste> alternativas::Add(const QString& alternativa, const QString& sKey)
{
    auto a = std::make_shared<Alternativa_teste>();
    a->alternativa = alternativa;
    return anexa(std::move(a), sKey);
}

void ColTestes::AddNew(const Campos& c)
{
    auto t = std::make_shared<LTteste>();
    t->posicao = novaPosicaoObj(c);
    t->alternativas = c.alternativa;
    t->cor = c.cor;
    t->tamanho = c.tamanho;
    t->fonte = c.fonte;
    t->resposta = c.resposta;
    anexa(std::move(t), c.sKey);
}

void ColAlternativas_vest::AddNew(const Campos& c)
{
    auto a = std::make_shared<LTalternativa_vest>();
    a->posicao = novaPosicaoObj(c);
    a->alternativa = c.alternativa;
    a->barrarolamento = c.barra;
    a->borda = c.borda;
    a->cor_fundo = c.cor_fundo;
    a->indice_obj = c.nIndiceObj;
    a->estilofundo = c.estilofundo;
    anexa(std::move(a), QString());
}

void ColAlternativas_vest::RemoveIndice(int32_t nIndice) { removeIndiceValor(*this, nIndice); }

void ColAlternativas_vest::reorganizaIndiceN(int32_t nIndice) { reorganizaIndiceValor(*this, nIndice); }

ColTestes_vest::ColTestes_vest(std::shared_ptr<ColAlternativas_vest> alternativasNivel)
    : m_alternativasNivel(std::move(alternativasNivel))
{
}

void ColTestes_vest::AddNew(const Campos& c)
{
    // Converted before anything is built: 40000, for example, fails here with neither the tests
    // nor the run touched.
    const int16_t indice = vb::Value(c.nIndice).toInteger();
    auto t = std::make_shared<LTteste_vest>();
    t->resposta_usu = c.resposta_usu;
    t->indice = indice;
    t->resposta = c.resposta;
    t->distancia_h = c.distancia_h;
    t->FigurasAlternativa = c.objFig;
    t->enunciado = novoEnunciado(c.enunciado, 0.0f);
    t->alternativas = c.col_alt;
    anexaAlternativas(*anexa(std::move(t), QString()));
}

void ColTestes_vest::AddObj(std::shared_ptr<LTteste_vest> obj)
{
    // obj is empty after the move, so the test is reached through the reference anexa gives back.
    const auto& t = anexa(std::move(obj), QString());
    if (t)
        anexaAlternativas(*t);
}

void ColTestes_vest::anexaAlternativas(const LTteste_vest& teste)
{
    // A test without a list of its own, or a collection created without a run, has nothing to pass
    // on.
    if (!teste.alternativas || !m_alternativasNivel)
        return;
    const int32_t total = teste.alternativas->Count();
    for (int32_t i = 1; i <= total; ++i)
        m_alternativasNivel->AddObj(teste.alternativas->Item(i));
}

void ColTestes_vest::cls()
{
    if (m_alternativasNivel)
        m_alternativasNivel->cls();
    Colecao::cls();
}

void ColTestes_vest::Remove(int32_t posicao)
{
    Item(posicao); // a position outside 1 to Count fails here, with nothing changed
    // The run goes by test position, so it is adjusted with the position the test still has.
    // Removing test 2 of 3 takes out the alternatives with indice 2 and turns those with 3 into 2,
    // which matches the tests once the next step has closed their gap.
    if (m_alternativasNivel)
        m_alternativasNivel->RemoveIndice(posicao);
    Colecao::Remove(posicao);
}
