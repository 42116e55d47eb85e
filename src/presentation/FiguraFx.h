#pragma once
// Putting a picture file on an FX picture control, as every exercise kind does it: a file
// is either read here into the control's Picture, or handed to the control's FileName,
// which reads it itself (and keeps its name, so that a transparent picture can be drawn
// again from it). Which of the two depends on the name's ending and on whether the file is
// the downloaded copy of a remote picture, for which each exercise kind has its own test.
#include <QImage>
#include <QString>

struct EstadoModelo;
namespace controls {
class FxImage;
class LoteFiguras;
} // namespace controls

namespace mostra {

// How a file's name chooses between Picture and FileName.
enum class RegraFiguraFx {
    // A local file, and the copies of the rotating pictures: a name ending in ".BMP" in any
    // letter case, without an extension or with a numeric one goes to Picture.
    Local,
    // The copy of a remote picture of the picture and many-to-one drag-and-drop: only a
    // name ending exactly in ".bmp" (lower case) goes to Picture.
    CopiaBmpMinusculo,
    // The copy of a remote picture of the linking exercise: a name ending in ".BMP" in any
    // letter case goes to Picture; no extension or a numeric one goes to FileName.
    CopiaBmp,
};

// Whether the file goes to the control's Picture (else to its FileName).
bool vaiParaPicture(const QString& arquivo, RegraFiguraFx regra);

// Puts the file on the control by the rule. False when it was to be read into Picture and
// could not be read (the picture left as it was); a file handed to FileName is always
// taken, and the control shows nothing when it cannot read it. With a screen's batch
// (`lote`), the file is read with the screen's other pictures, and this is true.
bool poeFiguraFx(controls::FxImage& c, const QString& arquivo, RegraFiguraFx regra = RegraFiguraFx::Local,
                 controls::LoteFiguras* lote = nullptr);

// The same, and a file that is there but cannot be shown (refused, cut, damaged) leaves the
// sign `sinal` on the control (the placeholder a picture box keeps for a file it cannot
// show), rather than an empty (black) box; `comSinal` (when given) says whether it did.
// poeFiguraFx's answer. With a screen's batch (`lote`), the sign is left once the batch has
// read, and this is true.
bool poeFiguraFxOuSinal(controls::FxImage& c, const QString& arquivo, const QImage& sinal, bool* comSinal = nullptr,
                        controls::LoteFiguras* lote = nullptr);

// The control hidden, painted without its file and with it, and shown: what lies under a
// transparent picture shows through it, and a transition set on it plays.
void repintaSemArquivo(controls::FxImage& c);

// A transparent picture drawn again so that what lies under it shows through. With the
// project's clipcontrols the control only reads its file again and shows; otherwise it is
// hidden, painted without its file and with it, and shown. True for the second way.
bool redesenhaTransparente(const EstadoModelo& m, controls::FxImage& c);

// A shown exercise picture, when transparent, drawn again so that the body shows through
// it; when its effect settings could not be applied (efeitos not 1), its effect is
// switched off.
void redesenhaFigura(const EstadoModelo& m, controls::FxImage& c, int efeitos);

} // namespace mostra
