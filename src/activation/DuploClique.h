#pragma once
// A double click on a picture of the shown screen: after the click's own chain has run,
// a picture that does not act through its click is shown at its natural size.
#include <QString>
#include <cstdint>

struct EstadoModelo;

// The control array whose element Index is shown at natural size ("imagem" for a picture,
// "imagem_efeito" for an FX picture), or "" when the double click enlarges nothing: another
// kind, a picture with a program (a name longer than 3 characters), a recorded click
// (registra above 0) or a function code (avancar not 0), or no such picture on the level.
QString imagemAmpliada(const EstadoModelo& modelo, uint8_t tipoobj, int32_t Index);
