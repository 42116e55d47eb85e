#pragma once
// The line a screen shows when the learner's progress file holds some of its exercises as
// recorded in an earlier run: their answers count as they were recorded, and an answer given
// to them now no longer counts, which the learner is told on the screen itself. Exercises
// recorded without an answer (counted as wrong) are named so.
#include <QString>

struct ContextoApresentacao;
class controle;
class QLabel;

inline const QString kAvisoRespostasGravadas = QStringLiteral(
    "Os exercícios desta tela deixados sem resposta já foram registrados como incorretos: "
    "uma resposta dada a eles agora não será contada.");
inline const QString kAvisoRespostasJaGravadas = QStringLiteral(
    "As respostas desta tela já registradas valem como foram dadas: "
    "uma nova resposta a esses exercícios não será contada.");

// Shows the line over the bottom of the shown screen when its register entry holds such an
// exercise, and takes it away otherwise.
void avisaRespostasGravadas(ContextoApresentacao& ctx);

// The line on the window, null before any screen needed it.
QLabel* avisoRespostasGravadas(controle& janela);
