#pragma once
// The controls that object functions act on: the element of a kind's control array on
// the window, by the target's kind code and index.
#include <QString>
#include <QWidget>
#include <cstdint>

class controle;

// The name of the window's control array of a target kind, "" for a kind without one.
// Turning and showing reach the exercise pictures too (kinds 10, 11, 15, 16); the movement
// does not.
QString nomeControleAlvo(uint8_t tipoobj, bool comExercicios);

// Element `indice` of that array on the window, null when the kind has no array or the
// element is not loaded.
QWidget* controleAlvo(controle& janela, uint8_t tipoobj, int32_t indice, bool comExercicios);
