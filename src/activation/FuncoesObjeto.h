#pragma once
// Object functions at work: when an object of the shown screen is activated, its first
// function acts on its target (show, hide, turn to or by an angle), may stop the target's
// running movement and sends the target along the function's path (MovimentoFuncao.h).
// The targets are the objects of the current level, reached through the kind collections
// and the control arrays of the current window.
#include "common/Ganchos.h"
#include "platform/vb/Twips.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

class FigurasAnim;
class QWidget;
class controle;
struct EstadoModelo;
struct LTfilme_tela;
namespace paths { class PathMapper; }

// What the object functions ask of the subsystems that own some of the targets' controls.
// A service left empty is skipped.
struct ServicosFuncoes {
    // The media-player film filme_wmp(indice) shown with the film, place, size and border
    // of its descriptor and without the player's own controls; hidden, letting go of its
    // film and moved just above the top edge.
    std::function<void(controle& janela, int32_t indice, const LTfilme_tela& filme)> mostraFilmeWmp;
    std::function<void(controle& janela, int32_t indice)> escondeFilmeWmp;
    // After the frames of animation `indice` were turned: its control anima(indice) shows
    // the turned first frame, and the frames the animation engine draws from are taken
    // again from the frames' pictures, so the next frame changes keep the turn.
    std::function<void(controle& janela, int32_t indice)> animaGirada;
    // The local copy of a remote picture ("HTTP:" or "FTP:" name): name, prefix of the
    // local name, object index; "" when it cannot be had.
    std::function<QString(const QString& nome, const QString& prefixo, int32_t indice)> ObtemArquivoWeb;
    // The picture rotation (rotacionaFigura of the animation engine's rotation module):
    // angle, control, width and height in twips, picture file, scale, region flag, frame
    // number (0: the control's own picture, given to the last argument), frames.
    std::function<void(double angulo, QWidget& alvo, int32_t largura, int32_t altura, const QString& arquivo,
                       const vb::Twips& twips, bool aplicaRegiao, int32_t nFrame, FigurasAnim* figuras,
                       const std::function<void(const QImage&)>& definePicture)>
        rotacionaFigura;
};

// The hooks of ServicosFuncoes by name.
inline auto ganchos(const ServicosFuncoes& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, mostraFilmeWmp),
        GANCHO(s, escondeFilmeWmp),
        GANCHO(s, animaGirada),
        GANCHO(s, ObtemArquivoWeb),
        GANCHO(s, rotacionaFigura),
    });
}
GANCHOS_COMPLETOS(ServicosFuncoes, 0);

// What the object functions work with: the model (colFuncao and the kind collections of
// the current level, the current window), the player's folder, the services above and the
// player's monotonic clock in seconds, from which every movement takes its times.
struct ContextoFuncoes {
    EstadoModelo& modelo;
    const paths::PathMapper* mapa = nullptr;
    ServicosFuncoes servicos;
    std::function<double()> relogio;
};

// Runs the object function of the activated object (its kind code and index): only the
// first function of colFuncao whose owner it is. Shows, hides or turns the target, stops
// the target's movement when the function says so, and starts the function's movement
// when its path has points (after stopping the target's running one). Every step stands
// alone: a failing one is passed over. Nothing is reported.
void executaFuncaoObj(ContextoFuncoes& ctx, uint8_t tipoobj, int32_t indice);

// Asks the running movement of one target to stop: the first function of colFuncao that
// moves this target (kind code and index) along a path with points is marked ended; it
// stops at its next tick, where it stands.
void paraAnimaObj(ContextoFuncoes& ctx, uint8_t tipoobj, int32_t indice);

// Sets (somar false) or adds (somar true) an angle in degrees to a turn angle, then brings
// it into 0 to 360, both ends included: -90 gives 270, -360 gives 360, 450 gives 90, 720
// gives 0.
void ajustaAngulo(double angulo, double& anguloAlvo, bool somar);
template <typename Descritor>
void ajustaAngulo(double angulo, Descritor& alvo, bool somar)
{
    ajustaAngulo(angulo, alvo.angulo, somar);
}
