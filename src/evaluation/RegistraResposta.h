#pragma once
// Recording answers in the exercise register: one answer into the entry of the screen
// being shown (objExeTelaAtual), appended as a new record or brought up to date in the
// record already there for the same object. Callers record only while the project records
// answer details (grava_teste_detalhe 1), always for the screen being shown.
#include "evaluation/ContextoRegistro.h"
#include "model/ExeTela.h"

#include <QString>
#include <cstdint>

// One answer as a caller gives it.
struct RespostaDada {
    uint8_t tipoobj = 0;       // kind code of the object
    int32_t indice = 0;        // the object's index
    float certoerrado = 0.0f;  // verdict: 1 right, 0 wrong
    int32_t indice_soltar = 0; // partner index, kept by the pair kinds 8, 10, 15 and 23 only
    QString resposta;          // answer text, kept by kinds 7 and 28 only
    QString textopreenchido;   // typed text, kept by kind 4 only
    uint8_t pendente_arrl = 0; // pending mark of a drop or link
    int32_t indice_obj = 0;    // item index (the picture of a many-to-one drag)
    uint8_t alternativa_selecionada = 0; // alternative or picture chosen, 0 = none
};

// registraResposta: records `r` for the shown screen `tela`.
// - Not recorded yet (kind, index, item): a new record with the verdict, feito 1 (0 for an
//   exam-style test without an alternative), the statement's weight and the kind's own
//   fields, appended at the end.
// - An essay (kind 20) already recorded: its content, pending mark, feito and weight are
//   brought up to date; verdict, indexes and texts stay.
// - Any other kind already recorded: in an exam-style test project (teste_vest 1) the
//   record is updated in place (verdict, item, feito 1, pending mark, alternative, weight
//   and the kind's own fields); otherwise the first answer stays untouched.
// An essay's content is the RTF of its box; each recording of an essay sets
// lRespostaPendente and, when the project keeps essays as documents (grava_dissert_ext 1),
// the grades folder exists and a user is identified, writes the copy named by
// NomeCopiaDissertativa in the grades folder. A copy that cannot be written is passed over.
void registraResposta(ContextoRegistro& c, const QString& tela, const RespostaDada& r);

// An essay box the learner has emptied since a road took its text this run (a link that
// recorded it, the check before a link) holds no answer any more: its record in the shown
// screen's register entry is no answer either (left out, or not done in an exam-style
// lesson, whose register holds every exercise), so that no recording writes it as his text,
// and the document copies this run wrote for it leave the grades folder. A record read back
// from the progress file stays, with its copy: the file keeps its first row.
void esqueceDissertativa(EstadoModelo& m, int32_t indice);

// Removes the copies this run wrote for the essay at position p of a screen's records,
// withdrawn by the learner; a file that is now the latest copy of another record of the
// screen holds that one's text and stays.
void removeCopiasDissertativa(const ColExeObjetos& col, int32_t p);

// The file name of an essay copy: "Q", the answer's position n on the screen, "_", the
// screen code, a blank, the statement and the user code without surrounding blanks,
// ".doc". Characters that a file name may not hold ("\", "/", ":", "*", "?", '"', "<",
// ">", "|" and control characters) become "_"; a name longer than 255 bytes loses the end
// of its statement first. The name never holds a folder part.
QString NomeCopiaDissertativa(int32_t n, const QString& tela, const QString& enunciado, const QString& usuario);
