#pragma once
// The activation of clicked objects in the run: the chain of each object family, the
// function codes and the command words, connected to screen loading, navigation, the
// object functions, the animation engine, the robot and the program starter.
#include <QString>
#include <functional>

struct ControleServicos;
struct EstadoPlayer;

// The sounds of objects of the current window, which the start owns.
struct SonsAtivacao {
    std::function<void(const QString&)> TocaMp3Obj;
    std::function<void(const QString&)> TocaTegoObj;
};

// Makes the run's contexts of the activation and the function codes. Needs the
// navigation and the object functions.
void preparaAtivacao(EstadoPlayer& p, SonsAtivacao sons);

// The window's services of the activation: the clicks on objects, the deferred timers of
// animated pictures and the command words.
void ligaAtivacaoJanela(EstadoPlayer& p, ControleServicos& s);

// The click on the animation Index of a window.
void animaClicada(EstadoPlayer& p, class controle& janela, int16_t Index);
