#pragma once
// The demo project: a small lesson written into a folder from nothing but this program —
// the project database trovo.mdb (SQLite, made from the project schema) with its settings,
// project, message-box style, lesson and screens, and the files the screens name: a
// background picture drawn here and a short tone synthesised here.
#include <QString>
#include <QStringList>

inline const QString kProjetoDemo = QStringLiteral("DEMO");

// The screen codes of the demo's lesson, in the order the lesson shows them.
QStringList telasDemo();

// Writes the demo project into `pasta`, creating the folder when missing. An existing
// trovo.mdb there is replaced; the picture and sound files are written again. Raises
// std::runtime_error (or the database's vb::VbError) when something cannot be written.
void GeraProjetoDemo(const QString& pasta);

// The files the demo writes besides trovo.mdb, as the database names them (Windows
// names, relative to the player's folder).
inline const QString kFundoDemo = QStringLiteral("figuras\\fundo.png");
inline const QString kSomDemo = QStringLiteral("sons\\abertura.wav");

// A mono 16-bit PCM wave file of a tone gliding from `deHz` to `paraHz`, faded in and
// out, `duracaoMs` long at `amostrasPorSegundo` samples per second.
QByteArray SintetizaTom(double deHz, double paraHz, int duracaoMs, int amostrasPorSegundo = 22050);
