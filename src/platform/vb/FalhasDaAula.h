#pragma once
// The faults of a lesson the player passes over (a broken row, a value of the wrong kind), on
// the console, the one place a teacher preparing a lesson looks: in Portuguese, each kind
// once on a screen, its repeats counted and said in one line when the screen changes or the
// player ends, so that a lesson of a thousand broken rows writes a line for each kind, not
// one for each row. The developer's English note of each step passed over stays behind the
// logging category "trovo.passos", off unless QT_LOGGING_RULES turns it on.
#include <QLoggingCategory>
#include <QString>

#include <exception>

namespace vb {

Q_DECLARE_LOGGING_CATEGORY(lcPassos)

// The description of a failure number in Portuguese, for the console.
QString descricaoEmPortugues(int number);

// Writes `linha` on the console, the first time it comes on this screen; counts it after.
// True when it was written now.
bool avisaFalhaDaAula(const QString& linha);

// The screen `tela` is loaded: the lines said more than once on the last one are said again
// once each with the number of times they came, and counting starts again.
void novaTelaDasFalhas(const QString& tela);

// The line said for a step `where` (the developer's name of it, in English) passed over for
// `falha`: the step's name in Portuguese, the fault's description in Portuguese, the screen.
QString linhaPassoPulado(const char* where, const std::exception& falha);

} // namespace vb
