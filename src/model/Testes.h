#pragma once
// Choice tests: the multiple-choice test (kind "teste", code 7), whose five alternative
// texts are stepped through under the letters A to E, and the exam-style test (kind
// "teste_vest", code 28), which shows all its alternatives at once as rich texts with an
// option picture beside each.
//
// The alternatives of all exam-style tests of a screen also form one run in the level's
// colAlternativas_vest: test 1's alternatives first, then test 2's, each test's in its
// own order. Alternative k of the run is element k of the window's alternative controls,
// and its posicao.indice names its test's position. ColTestes_vest keeps that run in
// step with its tests.
#include "Colecao.h"
#include "ObjetosAuxiliares.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

// One alternative text of a multiple-choice test.
struct Alternativa_teste {
    QString alternativa;
    // Only its start was read from the lesson, as far as its screen could show it then.
    bool lidaEmParte = false;
};

// The alternatives of one multiple-choice test, in the order A to E. Remove renumbers
// nothing (the items carry no number).
class alternativas : public Colecao<Alternativa_teste> {
public:
    // Appends a new alternative (under sKey when not empty; 457 for a key already present)
    // and gives it back.
    std::shared_ptr<Alternativa_teste> Add(const QString& alternativa, const QString& sKey = QString());
};

struct LTteste {
    uint8_t statusobj = 0;
    // Read while empty, it holds a new empty list from then on.
    ObjetoSobDemanda<::alternativas> alternativas;
    std::shared_ptr<ObjEnunciado> enunciado; // not filled
    QString fonte;
    std::shared_ptr<PosicaoObj> posicao;
    int32_t tamanho = 0;
    int32_t cor = 0;
    uint8_t resposta = 0; // 1 = A to 5 = E; 0: no alternative is right
    bool escolhida = false; // the learner turned the panel while the screen is shown
};

class ColTestes : public Colecao<LTteste, RenumeraPosicao> {
public:
    struct Campos : CamposPosicao {
        std::shared_ptr<::alternativas> alternativa; // kept, not copied
        int32_t tamanho = 0;
        int32_t cor = 0;
        QString fonte;
        uint8_t resposta = 0;
        QString sKey;
    };
    // Fails (6, 457) without adding anything.
    void AddNew(const Campos& c);
};

// One alternative of an exam-style test.
struct LTalternativa_vest {
    uint8_t estilofundo = 0; // 0: no background of its own; else painted in cor_fundo
    QByteArray alternativa;  // the rich text, in the rich-text box's own format
    uint8_t borda = 0;
    uint8_t barrarolamento = 0;
    int32_t cor_fundo = 0;
    int16_t indice_obj = 0; // its number within its test, from 1
    // Place and size of its text; indice is its test's position in colTestes_vest.
    std::shared_ptr<PosicaoObj> posicao;
};

// A test's own alternatives, or the level's run of all of them. Remove renumbers nothing.
class ColAlternativas_vest : public Colecao<LTalternativa_vest> {
public:
    struct Campos : CamposPosicao { // nIndice: the test's position, a 16-bit value
        int16_t nIndiceObj = 0;
        int32_t cor_fundo = 0;
        uint8_t barra = 0;
        uint8_t borda = 0;
        QByteArray alternativa;
        uint8_t estilofundo = 0;
    };
    // Appends a new alternative without a key; fails (6) without adding anything.
    void AddNew(const Campos& c);

    // Removes every alternative of the test at position nIndice, then closes the gap in
    // the test numbering (reorganizaIndiceN).
    void RemoveIndice(int32_t nIndice);
    // Lowers by 1 the test position of every alternative of a later test.
    void reorganizaIndiceN(int32_t nIndice);
};

// The option pictures of an exam-style test: none, or posicao 1 (not chosen) and 2 (chosen).
using FigurasAlternativa = ListaFiguras;

struct LTteste_vest {
    uint8_t unicode = 0;      // not filled
    uint8_t resposta_usu = 0; // indice_obj of the chosen alternative; 0: none chosen
    uint8_t statusobj = 0;
    uint8_t alinhamento = 0;  // not filled
    // The test's own alternatives, shared with the level's run; empty when never set.
    std::shared_ptr<ColAlternativas_vest> alternativas;
    // Read while empty, it holds a new empty list from then on.
    ObjetoSobDemanda<::FigurasAlternativa> FigurasAlternativa;
    int32_t distancia_h = 0; // gap between an option picture and its text (twips)
    uint8_t resposta = 0;    // indice_obj of the right alternative
    std::shared_ptr<ObjEnunciado> enunciado;
    int16_t indice = 0; // the test's position in colTestes_vest when it was added
};

// The exam-style tests of a level, kept in step with the level's run of alternatives
// (`alternativasNivel`, given at creation): adding a test appends its alternatives to
// the run, removing one takes them out, emptying the tests empties the run first.
class ColTestes_vest : public Colecao<LTteste_vest> {
public:
    explicit ColTestes_vest(std::shared_ptr<ColAlternativas_vest> alternativasNivel);

    struct Campos {
        int32_t nIndice = 0; // a 16-bit value
        std::shared_ptr<ColAlternativas_vest> col_alt;
        uint8_t resposta = 0;
        int32_t distancia_h = 0;
        QString enunciado;
        std::shared_ptr<ListaFiguras> objFig;
        uint8_t resposta_usu = 0;
    };
    // Appends the test (without a key) and then each of its alternatives to the run; an
    // index that does not fit in 16 bits fails (6) before anything is added.
    void AddNew(const Campos& c);
    // Appends a ready test and its alternatives to the run.
    void AddObj(std::shared_ptr<LTteste_vest> obj);
    // Empties the run, then removes every test from the last to the first.
    void cls();
    // Takes the alternatives of the test at `posicao` out of the run (the later tests'
    // alternatives then name their test's new position), then the test itself; the other
    // tests keep their indice. A position outside 1 to Count fails (9) before anything
    // changes.
    void Remove(int32_t posicao);

    const std::shared_ptr<ColAlternativas_vest>& alternativasNivel() const { return m_alternativasNivel; }

private:
    void anexaAlternativas(const LTteste_vest& teste);

    std::shared_ptr<ColAlternativas_vest> m_alternativasNivel;
};
