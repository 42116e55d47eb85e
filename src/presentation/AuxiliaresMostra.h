#pragma once
// Small steps that the show routines of several kinds share: remote names, stored names
// as files of this machine, placing a control, and the answers restored from the student's
// records.
#include "platform/forms/ControlArray.h"
#include "platform/vb/VbError.h"

#include <QPalette>
#include <QString>
#include <cstdint>
#include <functional>

struct ContextoApresentacao;
struct EstadoModelo;
struct ExeObjeto;
struct PosicaoObj;
struct Alternativa_teste;
struct FuncaoObj;
class QPlainTextEdit;
class controle;
class QWidget;
namespace controls { class FxImage; }

namespace mostra {

// "HTTP:" or "FTP:" at the start of the name, in any letter case.
bool remoto(const QString& nome);
// A stored local name as a file of this machine: names without ":" are taken in the
// player's folder; the path mapper resolves letter case and drive letters.
QString arquivoLocal(const ContextoApresentacao& ctx, const QString& nome);
// The name is a file that is there.
bool arquivoExiste(const QString& arquivo);
// Whether the lesson's picture `arquivo` is a file here. A picture that is not there leaves
// its placeholder, as it always did, and is named once on the console, for the teacher
// preparing the lesson.
bool figuraExiste(const QString& arquivo);
// The control at the object's place and size (twips of the screen area).
void posiciona(controle& janela, QWidget& w, const PosicaoObj& p);
// A choice test's alternative in its box, within the part of the bounds of a text its screen
// left it, with the notice of its cut when the box shows only part of it.
void alternativa(QPlainTextEdit& caixa, const Alternativa_teste& alternativa);

// Whether the exercise register holds the object (screen code, kind code, index) as done.
using RespostaFeita = std::function<bool(const QString& codigo, uint8_t tipoobj, int16_t indice)>;
// An answer object shown: a right-answer one (registra 2) counts in nTotalRegistra. When the
// project records every answer and the register shows the object as done, its clicadas
// becomes 1 (a click on it counts no more) and, for a right-answer object, nRegistrados
// grows by one: a wrong answer recorded does not stand for the right one still to click.
void contaObjetoResposta(ContextoApresentacao& ctx, const RespostaFeita& respostaFeita, uint8_t tipo, int16_t indice,
                         const FuncaoObj* funcao, int16_t& clicadas);

// The screen was reached by a jump (nModoNavegacao 2) and does not evaluate its
// exercises then (avalia_hiperlink 0): exercises show their right answers.
bool revisao(const EstadoModelo& m);
// The project records the details of every answer (grava_teste_detalhe 1).
bool gravaDetalhe(const EstadoModelo& m);
// The register's record of pair n of a drag-and-drop kind on the shown screen (the check
// records each pair under its own index); null when there is none.
const ExeObjeto* registroDoPar(const EstadoModelo& m, uint8_t tipoobj, int32_t n);
// The wrong piece that target `alvo`, which takes wrong pieces when `colarErrado`, held when
// its screen was last checked: the record's partner when it is another of the screen's
// `pecas` pieces, pending; 0 for none.
int32_t pecaColadaGravada(const ExeObjeto* r, int32_t alvo, int32_t pecas, bool colarErrado);
// Whether piece k stood, wrong, on another target of the kind when the screen was last
// checked; `colada` reads the wrong piece a record of a target keeps (0 for none).
bool pecaColadaEmOutro(const EstadoModelo& m, uint8_t tipoobj, int32_t k,
                       const std::function<int32_t(const ExeObjeto&)>& colada);
// A colour number of the form runtime as the colour of one role of the control.
void cor(QWidget& w, QPalette::ColorRole papel, int32_t corVb);
// The face and, when above 0, the size in points of the control's font.
void fonte(QWidget& w, const QString& nome, int32_t tamanho);

// A new element of the control array registered with its kind, or the one already
// loaded under the index (a failing load is passed over), given that kind too; null when
// neither can be had.
template <class T>
T* elemento(forms::ControlArray<T>& array, int16_t indice, const QString& tipo)
{
    T* c = nullptr;
    vb::resumeNext([&] { c = array.Load(indice, tipo); }, "showing objects");
    if (!c)
        vb::resumeNext([&] { c = array[indice]; forms::setTag(c, tipo); }, "showing objects");
    return c;
}

} // namespace mostra
