#pragma once
// The rich-text editor windows in the run: the editor's context (its dialogs, the colour
// holder, the picture sampler's places and downloads) and the hooks that open the text
// editor (double click or right button on a text, function code 320) and the essay editor
// (right button on an essay box).
#include <QString>
#include <functional>

struct EstadoPlayer;
struct ServicosInicio;

// `baixa` fetches a remote picture into the run's download folder (its local file, or
// empty when it failed).
void preparaEditor(EstadoPlayer& p, ServicosInicio& servicos, std::function<QString(const QString& endereco)> baixa);
