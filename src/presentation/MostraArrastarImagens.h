#pragma once
// What the picture drag-and-drop (kind 10) and the many-to-one drag-and-drop (kind 23)
// share on the window: how a picture of theirs is given to its FX picture control, how a
// drag source tells whether pressing the mouse on it drags it, and the composition targets
// imgSol laid over the picture targets, on which a dropped picture is composed over the
// background that the target covers.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

struct ContextoApresentacao;
struct EstadoModelo;
struct PosicaoObj;
struct PropriedadesFx;
class QObject;
class controle;
namespace controls {
class FxImage;
class LoteFiguras;
} // namespace controls

// The picture of a drag source or target: a name of one character or less leaves the
// control's own picture (its template's placeholder); a remote name is fetched (kind
// letter "I", the screen code given, the prefix and index) and a copy ending exactly in
// ".bmp" is read into the picture, another handed to the control by its file name; a
// local name is taken in the player's folder, and when it is there a bitmap (".BMP" in
// any case) or a name without extension or with a numeric one is read into the picture,
// any other handed over by its file name. A missing file or copy leaves the picture; a
// local file that is there but cannot be shown (refused, cut, damaged) leaves the sign a
// picture box shows for it.
void poeFiguraArrastar(ContextoApresentacao& ctx, controls::FxImage& c, const QString& nome,
                       const QString& codigoTela, const QString& prefixo, int16_t indice);

// A file given to the control as the copy of a remote picture is: read into the picture
// when its name ends exactly in ".bmp", else handed over by its file name; read with the
// screen's other pictures when a screen's batch (`lote`) is given.
void poeArquivoCopia(controls::FxImage& c, const QString& arquivo, controls::LoteFiguras* lote = nullptr);

// The control of a drag source or drop target set from its descriptor and shown: its
// effects, place, border and picture (put by `poeFigura`), in front on a screen with
// paletas 1, visible and, when transparent, drawn again. A source that is click-to-select
// (selecionarclic 1) gets the manual drag mode; a transparent target goes behind the other
// objects. A step that fails is passed over.
enum class PapelArrasto { Fonte, Alvo };
void mostraFiguraArrastar(ContextoApresentacao& ctx, controle& janela, controls::FxImage& c, PapelArrasto papel,
                          const PosicaoObj& posicao, const std::shared_ptr<PropriedadesFx>& fx, uint8_t borda,
                          uint8_t selecionarclic, const std::function<void()>& poeFigura);

// DragMode of a drag source: 1 (automatic, what a source has unless told otherwise) drags
// as soon as the mouse goes down and moves on it; 0 (manual) only when the program starts
// the drag (click-to-select sources).
int modoArrasto(const QObject& fonte);
void defineModoArrasto(QObject& fonte, int modo);

// Builds the composition targets of the shown screen, one imgSol(n) per picture target n
// of colSoltarImagens, hidden: in the target's place, the part of the background imgFundo
// that it covers (the screen's colour as background when the screen has no picture),
// tagged "soltar_imagem" so that they go with the screen, with the pointing-hand pointer.
void preparaSoltarImagem(ContextoApresentacao& ctx);

// The file of this machine that holds a stored picture name: the local copy of a remote
// name (cached under the prefix and index given), a local name taken in the player's
// folder; "" when there is none.
using ArquivoFigura = std::function<QString(const QString& nome, const QString& prefixo, int16_t indice)>;

// Composes a dropped picture onto composition target n of the window: the target is
// brought to the front, the screen body is captured into imgFundo and the part under the
// target copied onto it, the layer of an earlier drop is replaced by a new layer with the
// picture of drag source k (the source of index n when k is below 0) stretched over the
// whole target (a remote picture cached as "Sol" and n), or the target placeholder when
// that picture cannot be had; with the source's transparency, the pixels of exactly its
// transparent colour become see-through. A step that fails ends the composition with the
// target as drawn so far.
void soltaImagem(controle& janela, const EstadoModelo& m, const ArquivoFigura& arquivo, int16_t n, int16_t k);
