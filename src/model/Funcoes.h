#pragma once
// Object functions: an action that one object of a screen (its owner) performs on another
// object of the same screen (its target) when the owner is activated: show it, hide it,
// turn it to or by an angle, stop its movement, move it along a path of points. The
// functions of the shown screen are colFuncao of the current level; each holds its own
// copy of its owner's path (a Caminhamento, see Animacoes.h).
#include "Animacoes.h"
#include "Colecao.h"

#include "platform/vb/Value.h"

#include <QPoint>
#include <cstdint>
#include <memory>
#include <vector>

// One straight piece of a function's path, from (X1, Y1) to (X2, Y2), twips of the body.
struct SegmentoCaminho {
    int32_t X1 = 0;
    int32_t Y1 = 0;
    int32_t X2 = 0;
    int32_t Y2 = 0;
};

struct ObjFuncao {
    // Read from table objfuncao.
    double angulo = 0.0;        // the angle set or added by the actions 3 and 4
    float temporefresh = 0.0f;  // seconds between two movement ticks
    float duracao = 0.0f;       // seconds the whole path takes
    uint8_t parar = 0;          // 1: the activation first stops the target's movement
    int32_t indice_altera = 0;  // the target's index within its kind
    uint8_t tipoobj_altera = 0; // the target's kind code
    std::shared_ptr<Caminhamento> ColCaminho; // the path (shared with nothing else)
    int16_t funcao = 0;         // action: 1 show, 2 hide, 3 set angle, 4 add angle
    int32_t indice = 0;         // the owner's index
    uint8_t tipoobj = 0;        // the owner's kind code

    // Set by the loader: the function's number on its screen, which is its position in
    // colFuncao and the index of its movement timer timerMoveObj(n) on the window.
    int16_t indice_funcao = 0;

    // Movement state. fimAnima and inicioAnima are -1 (true) or 0 (false): fimAnima is 0
    // while the movement runs; inicioAnima is -1 from a preparation or a start until the
    // end of the next tick.
    float pxsec = 0.0f; // speed along the path, twips per second
    int16_t inicioAnima = 0;
    int16_t fimAnima = 0;
    // Place and size of the target's control where the movement starts from (twips).
    int32_t altura = 0;
    int32_t largura = 0;
    int32_t topo = 0;
    int32_t esquerdo = 0;

    // The path as segments (made when the movement is prepared), the segment whose box a
    // tick tests, the clock readings (seconds of the player's monotonic clock) of the
    // last tick and of the start, the speeds along x and y on the current segment and the
    // duration the speed is computed from.
    std::vector<SegmentoCaminho> colSegmentos;
    int16_t nSegmentos = 0;
    int16_t nSegmentoAtual = 0;
    double vTempoUltimo = 0.0;
    double vTempoInicio = 0.0;
    float nVelX = 0.0f;
    float nVelY = 0.0f;
    float nDuracao = 0.0f;

    // The target's place with its fractions, as the movement last put it (twips), and the
    // pixel the control was put on then: a control still on that pixel is taken to stand
    // at the fractional place, so that movements of less than a pixel per tick add up.
    bool lugarGuardado = false;
    double xGuardado = 0.0;
    double yGuardado = 0.0;
    QPoint pixelGuardado;
};

// The functions of one screen, in the order they were read. Remove renumbers nothing: the
// items behind keep their indice_funcao.
class ColFuncao : public Colecao<ObjFuncao> {
public:
    // A new function holding the ten values (the path by reference), appended under sKey
    // when sKey is not empty.
    std::shared_ptr<ObjFuncao> Add(uint8_t tipoobj, int32_t indice, int16_t funcao,
                                   std::shared_ptr<Caminhamento> ColCaminho, uint8_t tipoobj_altera,
                                   int32_t indice_altera, uint8_t parar, float duracao, float temporefresh,
                                   double angulo, const QString& sKey = QString());

    // The position of the first function whose owner has this kind code and index,
    // compared as numbers (a Null or non-numeric argument never matches); 0 when none.
    int16_t getPosiFuncao(const vb::Value& tipoobj, const vb::Value& indice) const;
};
