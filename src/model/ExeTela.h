#pragma once
// The exercise register: the player's memory, for the whole run, of the exercises of the
// project and of the answers given to them. One ExeTela per screen (found by its code),
// holding one ExeObjeto per answered exercise object, or per exercise object still waiting
// for its answer. Nothing of it is written to disk here: the grade and progress recording
// reads it.
//
// Unlike the descriptor collections, the register's items carry no position: they are
// appended without a key (AddObj), found by a linear search in position order (the first
// match wins), and Remove renumbers nothing. The writers, not the collections, keep codes
// and answers from being repeated.
#include "model/Colecao.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// One answer record. A new record has every number 0, every text "" and textotx empty.
struct ExeObjeto {
    uint8_t tipoobj = 0;       // kind code of the exercise object; 23 for each picture of a many-to-one drag
    int32_t indice = 0;        // index of the exercise object on its screen
    int32_t indice_par = 0;    // partner index: as indice_soltar for the pair kinds 8, 10, 15, 23; else 0
    float certoerrado = 0.0f;  // score factor: 0 = wrong
    float peso = 0.0f;         // weight in the grade
    int32_t indice_soltar = 0; // drop target (8, 10, 23) or second-column item (15) of the answer
    QString resposta{};        // answer text of a multiple-choice (7) or exam-style test (28)
    QString textopreenchido{}; // text typed into a fill-in blank (4)
    QByteArray textotx{};      // an essay's (20) formatted content; empty for every other kind
    int16_t ntextotx = 0;      // set only through ColExeObjetos::Add; nothing reads it
    uint8_t pendente = 0;      // 1 for an essay answer
    uint8_t pendente_arrl = 0; // pending mark of an answer of a pair kind
    int32_t indice_obj = 0;    // item within its exercise (a many-to-one drag picture); else 0
    uint8_t feito = 0;         // 1 = answered; 0 = still to be answered
    uint8_t alternativa_selecionada = 0; // alternative (28) or picture (12, 13) chosen; 0 = none
    // 1 = read back from the progress file as recorded without an answer (wrong): a lesson's
    // end counted it so, and an answer given to it now no longer counts.
    uint8_t gravada_sem_resposta = 0;
    // 1 = read back from the progress file: recorded in an earlier run, its answer counts
    // as it was given there whatever the learner answers now.
    uint8_t gravada = 0;
    // An essay's (20) copies this run wrote in the grades folder, full paths, the latest
    // last: the ones to remove when the learner withdraws the essay.
    QStringList copiasDissertativa{};
};

// The answer records of one screen.
class ColExeObjetos : public Colecao<ExeObjeto> {
public:
    // Creates a record with the field values of `campos` (alternativa_selecionada stays 0)
    // and appends it under the key sKey, without a key when sKey is "" (457 when the key is
    // taken). Gives the new record.
    std::shared_ptr<ExeObjeto> Add(const ExeObjeto& campos, const QString& sKey = QString());

    // The position of the first record of the kind, object index and item index (the
    // identity of an answer), 0 when there is none.
    int32_t localiza(uint8_t tipoobj, int32_t indice, int32_t indice_obj) const;
};

// One register entry: a screen and its answers.
struct ExeTela {
    QString codigo;     // the screen code, the entry's identity
    int16_t acertos = 0; // declared, never maintained
    int16_t erros = 0;   // declared, never maintained
    // The answer records, created empty on first read and kept.
    ObjetoSobDemanda<::ColExeObjetos> ColExeObjetos;
    uint8_t entrou_link = 0; // 0 not loaded this run, 1 loaded, 2 marked by marcaEntrouLink
    int32_t n_link = 0;      // depth of the link stack when the screen was last loaded

    // Whether the entry holds at least one record (without creating the collection).
    bool temRespostas() const { return ColExeObjetos.temObjeto() && ColExeObjetos->Count() > 0; }
};

// The register of the project.
class ColExeTela : public Colecao<ExeTela> {
public:
    // The position of the first entry whose codigo equals cTela exactly (letter case and
    // blanks count), 0 when there is none.
    int32_t LocalizaTela(const QString& cTela) const;
    // Marks recorded (entrou_link 2) every entry loaded since the last recording (1) that
    // holds at least one answer.
    void marcaEntrouLink();
};
