#pragma once
// The command line of the player: whoever starts it may name the grades folder, the work
// mode and the user (or the pair of users):
//     "grades folder" individual|dupla user-code
// the folder in double quotes without blanks, tokens separated by single blanks, a pair's
// two codes joined by "_".
#include <QString>
#include <QStringList>

struct EstadoInicio;
struct LTprojeto;

// The command line as one text, the form LeLinhaComando reads, from the arguments the
// system hands the program already split (without the program's name): the first one in
// double quotes (unless it already is), the rest joined by single blanks. No arguments
// give an empty text.
QString LinhaComandoBruta(const QStringList& argumentos);

// Whether a user code may be used: it becomes part of file names, so a code holding a
// path separator, "..", ":" or a control character is refused.
bool CodigoAlunoValido(const QString& codigo);

// LeLinhaComando: reads the command line. Without a first token that begins and ends
// with a double quote (or without any blank) nothing changes. Otherwise grava_nota
// becomes the folder, with a final separator; the mode is "dupla" only when asked for
// with a code holding "_", else "individual"; the user code is the third token trimmed
// (empty when there is none, or when it is refused), and in pair mode sCodigoAluno1 and
// sCodigoAluno2 are its parts around the first "_". True when the line named the grades
// folder (the user's choice, used as given).
bool LeLinhaComando(const QString& linha, LTprojeto& projeto, EstadoInicio& estado);
