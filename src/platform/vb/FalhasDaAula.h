#pragma once
// The faults of a lesson the player passes over (a broken row, a value of the wrong kind), on
// the console, the one place a teacher preparing a lesson looks: in Portuguese, each kind
// once on a screen, its repeats counted and said in one line when the screen changes or the
// player ends, so that a lesson of a thousand broken rows writes a line for each kind, not
// one for each row. The developer's English note of each step passed over stays behind the
// logging category "trovo.passos", off unless QT_LOGGING_RULES turns it on.
#include <QLoggingCategory>
#include <QString>

#include <QtGlobal>

#include <exception>

namespace vb {

Q_DECLARE_LOGGING_CATEGORY(lcPassos)

// The description of a failure number in Portuguese, for the console.
QString descricaoEmPortugues(int number);

// Writes `linha` on the console, the first time it comes on this screen; counts it after.
// True when it was written now.
bool avisaFalhaDaAula(const QString& linha);

// A fault of one of the lesson's files, said by `linha` ("<tipo>: <file and why>"): the first
// few files of each `tipo` are named on a screen, the rest counted and said in one line when
// the screen changes. True when `linha` was written now.
bool avisaArquivoDaAula(const QString& tipo, const QString& linha);

// The same for something of the lesson that is no file (a choice test's alternative shown
// cut): the rest of `tipo` counted in one line as `umItem` ("uma alternativa") or as a
// number of `itens` ("alternativas").
bool avisaItemDaAula(const QString& tipo, const QString& linha, const QString& umItem, const QString& itens);

// A fault of one of the lesson's files that was said before in the run, met again.
void arquivoDaAulaJaDito();

// How many faults of the lesson's files this thread has met (said, counted or met again):
// a step that fails for a file (missing, unreadable, not a picture) after its fault was met
// writes no line of its own, the file's line having said it.
quint64 arquivosDaAulaDitos();

// Forgets what was said and counted on the current screen, without saying it: each test of
// a test program starts as a new run.
void esqueceFalhasDaAula();

// The screen `tela` is loaded: the lines said more than once on the last one are said again
// once each with the number of times they came, and counting starts again.
void novaTelaDasFalhas(const QString& tela);

// The line said for a step `where` (the developer's name of it, in English) passed over for
// `falha`: the step's name in Portuguese, the fault's description in Portuguese, the screen.
QString linhaPassoPulado(const char* where, const std::exception& falha);

} // namespace vb
