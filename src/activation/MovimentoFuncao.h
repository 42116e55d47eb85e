#pragma once
// The movement of an object function's target along the function's path: the centre of
// the target's control travels from where the control stood when the screen was shown,
// through the path's points in order, at the constant speed that makes the whole way take
// `duracao` seconds. The movement is prepared once after the screen is shown, started by
// the owner's activation and advanced by the function's timer timerMoveObj(n) on the
// window; positions follow the clock, so late ticks do not slow it down.
#include <cstdint>

class controle;
struct ContextoFuncoes;
struct ObjFuncao;

// Prepares the movement of every function of colFuncao (the screen's objects are shown):
// the target's place and size are read from its control, the path becomes segments from
// the control's centre through the points.
void InicializaAnimaObj(ContextoFuncoes& ctx);
void InicializaAnimaObj(ContextoFuncoes& ctx, ObjFuncao& f);

// The speed along the whole path (pxsec): its length over the duration. A duration of 0
// fails and leaves the speed as it was.
void CalculaVelocidadeObj(ObjFuncao& f);
// The speeds along x and y on segment n; on a segment of length 0 both are not a number.
void CalculaVelocidadeXYObj(ObjFuncao& f, int32_t n);

// Starts (or restarts) the movement: the target goes back to its recorded place and the
// function's timer runs every temporefresh seconds (0 never ticks).
void iniciaAnimaObj(ContextoFuncoes& ctx, ObjFuncao& f);

// One tick of the movement. It ends the movement when it was asked to stop, when it has no
// speed, or when the distance travelled lies beyond the path (the target stays where the
// tick before put it).
void move(ContextoFuncoes& ctx, ObjFuncao& f);

// The tick of element Index of a window's timerMoveObj: moves the function at position
// Index of colFuncao. When the window is not the current one, or no function is there,
// the element is stopped instead.
void timerMoveObj_Timer(ContextoFuncoes& ctx, controle& janela, int16_t Index);
