#pragma once
// A file of the lesson that is not there (a picture, a film, a sound, a text), or a text that is
// there but refused: the screen goes on without it, as it always did, and the console, the
// one place a teacher preparing a lesson looks, gets one line naming it, in Portuguese, the
// first time it is missed in the run: one line a file, whatever reader met it and in whatever
// words. A screen names the first few files of each kind; the others are counted in one line
// when the screen changes (vb::avisaArquivoDaAula).
#include <QString>

namespace paths {

enum class TipoArquivo { Figura, Filme, Midi, Som, Texto };

// Says on the console that the lesson's `arquivo` (a file of this machine) of kind `tipo`
// was not found; once per file and kind in the run. Nothing for an empty name. True when
// the line was written now.
bool avisaArquivoAusente(TipoArquivo tipo, const QString& arquivo);

// The line said for it.
QString linhaArquivoAusente(TipoArquivo tipo, const QString& arquivo);

// A text file of the lesson that is there but not shown (a bound of what a text or its
// screen may hold refused it, or it cannot be read in its format): its box stays empty, and
// the console gets one line naming it and `motivo` (in Portuguese, not naming the file), the
// first time in the run. True when the line was written now.
bool avisaTextoRecusado(const QString& arquivo, const QString& motivo);
QString linhaTextoRecusado(const QString& arquivo, const QString& motivo);

// The same for a picture of the lesson that is there but not read (its header declares more
// than a picture or a screen's pictures may decode, or its file lacks what it declares).
bool avisaFiguraRecusada(const QString& arquivo, const QString& motivo);
QString linhaFiguraRecusada(const QString& arquivo, const QString& motivo);

// An animation of the lesson shown still, its first frame, because playing it would pass
// what an animation may decode (`motivo`, in Portuguese, not naming the file): one line,
// the first time in the run.
bool avisaAnimacaoParada(const QString& arquivo, const QString& motivo);

// The same for the picture `numero` (from 1, in the text's order) inside a text, named
// `nome` ("figura do texto …"): each picture of a text left out gets its own line, a lying
// JPEG after a lying PNG in one text as much as the PNG.
bool avisaFiguraDoTextoRecusada(const QString& nome, int numero, const QString& motivo);

// A picture of the lesson shown as its decoder could read it, the decoder having complained
// that its file is cut or damaged (perhaps only its top shows).
bool avisaFiguraComDefeito(const QString& arquivo);

// A sound or a film of the lesson that is there but not given to its player (no regular file,
// empty, made of holes) or that its player could not play: one line, the first time in the
// run, of its kind and `motivo`, a sentence that names the file.
bool avisaMidiaRecusada(TipoArquivo tipo, const QString& motivo);
QString linhaMidiaRecusada(TipoArquivo tipo, const QString& motivo);

// Forgets the files named in the run: each test of a test program starts as a new run.
void esqueceArquivosDitos();

} // namespace paths
