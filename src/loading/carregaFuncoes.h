#pragma once
// The loader of the object functions of a screen: every row of table objfuncao of the
// screen becomes one ObjFuncao of the current level's colFuncao, numbered 1, 2, 3 in the
// order read, each with its own copy of its owner's path (table objcaminho, in ascending
// cam_indice, the stored cam_indice values kept). It loads the movement timer of each
// function on the current window, marks the owners (funcao_obj) and keeps the place and
// size of each target as loaded. It runs after the loaders of the kinds, since it reads
// their descriptors.
#include "loading/ContextoCarga.h"

#include <QString>

// Reads the functions of screen `codigo`. A Null or unfitting value of a row is taken as
// 0, so every row read is a function and a function's number stays its position. A table
// or path that cannot be read ends the loader with the functions read so far. Reports
// nothing.
void CarregaFuncoes(ContextoCarga& c, const QString& codigo);

// Makes CarregaFuncoes the context's loader of object functions (run after every kind
// loader of a screen load).
void registraCarregadorFuncoes(ContextoCarga& c);
