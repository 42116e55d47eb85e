#pragma once
// The answer lookups of the exercise register. They only read: answer recording uses them
// to choose between appending and updating, the screen loader and the progress restore to
// find entries and records, and the show routines to put earlier answers back on screen.
//
// All but localizaExeTela and localizaRespostaTela search the records of the bound entry
// objExeTelaAtual; with no entry bound (a project that does not record answer details)
// they find nothing and give their not-found value. Kind codes compare as bytes, indexes
// as numbers, screen codes exactly (letter case and blanks count). The first match wins.
#include "model/Modelo.h"

#include <QString>
#include <cstdint>

// The position of the entry of a screen code in colExeTela; 0 when absent.
int32_t localizaExeTela(const EstadoModelo& m, const QString& codigo);

// Whether a record of (kind, object index, item index) exists.
bool existeResposta(const EstadoModelo& m, uint8_t tipoobj, int32_t indice, int32_t indiceObj);

// Whether the record of (kind, object index, item index) holds an answer (feito 1). In an
// exam-style lesson the register holds every exercise from the start, not done until the
// learner answers it.
bool respostaDada(const EstadoModelo& m, uint8_t tipoobj, int32_t indice, int32_t indiceObj);

// The position of the record of (kind, object index, item index); -1 when absent.
int32_t localizaResposta(const EstadoModelo& m, uint8_t tipoobj, int32_t indice, int32_t indiceObj);

// The same search in the records of a given entry; -1 when absent (or no entry).
int32_t localizaRespostaTela(const ExeTela* tela, uint8_t tipoobj, int32_t indice, int32_t indiceObj);

// The record of (kind, object index, item index) that an earlier run recorded (read back
// from the progress file), null when there is none: its verdict stands for good.
const ExeObjeto* respostaGravada(const EstadoModelo& m, uint8_t tipoobj, int32_t indice, int32_t indiceObj = 0);

// The alternative (or picture) chosen in the first record of (kind, object index), 0 to
// 255; -1 when absent.
int16_t alternativaSelecionada(const EstadoModelo& m, uint8_t tipoobj, int32_t indice);

// The alternative chosen in the exam-style test (kind 28) of an index; 0 when absent,
// the same as a test in which none was chosen.
uint8_t alternativaSelecionadaVest(const EstadoModelo& m, int32_t indice);

// The drop target (or second-column item) of the first record of (kind, object index);
// -1 when absent or when it does not fit in 16 bits.
int16_t indiceSoltar(const EstadoModelo& m, uint8_t tipoobj, int32_t indice);

// The answer text of the first record of (kind, object index), chosen by the kind asked
// for: resposta for 7, textopreenchido for 4, "" for any other kind or when absent.
QString textoResposta(const EstadoModelo& m, uint8_t tipoobj, int32_t indice);
