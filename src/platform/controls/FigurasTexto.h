#pragma once
// The pictures that a rich text names (an HTML `<img src=…>`, a linked style sheet) are read
// under the rules of the pictures on a screen: only a name the lesson's folder rules allow
// (given by the caller, see LocalizaFigura), only a regular file there, decoded within the
// picture cache's caps. Qt would otherwise read any name itself, whole, devices and pipes
// included (an `<img src="/dev/zero">` grows the player without end): it asks a document's
// parent for a resource first and reads the file itself only when the parent gives
// nothing, so every document that holds a lesson's text has a parent that always answers.
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QTextDocument;

namespace controls {

struct Cota;

// The local file that a picture named in a text may be read from, "" when the name is
// refused. Without one, no file a text names is read.
using LocalizaFigura = std::function<QString(const QString& nome)>;

// What a document gets for a resource of kind `tipo` (QTextDocument::ResourceType) that its
// text names: for a picture, the picture of the regular file `localiza` allows, decoded
// through the picture cache; a transparent pixel for a refused, missing or unreadable name,
// a remote one or a `data:` one; for anything else (a style sheet), an empty text. Never
// a null value, which Qt would take for no answer.
QVariant recursoDeTexto(int tipo, const QUrl& nome, const LocalizaFigura& localiza);

// The picture of the file `arquivo` for a text: decoded through the picture cache as a
// picture box reads it, whole in its proportions and no larger than a text shows a picture
// (kLadoFiguraMaximo a side), within the same bounds (a phone's photo of 48 million pixels is
// read straight to that size). Null when it cannot be read or is refused: with `erro`, why is
// told there in a sentence for the user that names the file; without it, on the console.
QImage figuraParaTexto(const QString& arquivo, QString* erro = nullptr);

// Reads together every picture file the text of `doc` names (an HTML `<img src=…>`), as
// recursoDeTexto would read each as the text is laid out, and puts each in the document's
// resources (a transparent pixel for one refused or missing): decoded on the machine's cores
// off the window's thread, a text of eight photos waits for the slowest, not for their sum.
// Their readers go through no more than the pictures of the texts read before it on its
// screen left (`cota`'s pixelsFigurasAntes, within kPixelsFigurasPorTela, as a picture an
// RTF text holds); a picture past it is refused and named on the console as a picture box's
// is. `cota` learns in pixelsFiguras what they went through.
void leFigurasDoTexto(QTextDocument& doc, const LocalizaFigura& localiza, Cota& cota);

// Stands as the parent of a document while a text is read into it (a style sheet is read
// then), and gives the document back to its own parent when it goes.
class GuardaRecursos : public QObject {
    Q_OBJECT
public:
    GuardaRecursos(QTextDocument& doc, LocalizaFigura localiza);
    ~GuardaRecursos() override;

    Q_INVOKABLE QVariant loadResource(int tipo, const QUrl& nome);

private:
    QTextDocument& m_doc;
    QObject* m_parente;
    LocalizaFigura m_localiza;
};

} // namespace controls
