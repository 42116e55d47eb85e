#pragma once
// Copying an object's effect settings onto the control that shows it, property by
// property and by name, as the FX picture, label and video controls take them: a
// property the control does not have, or a value it refuses, is passed over and the next
// one is set. A screen shown again on the way back plays no transition.
#include <cstdint>

class QObject;
struct PropriedadesFx;

// Pictures (FX picture control). Always 1.
int aplicaFxImagem(QObject& controle, const PropriedadesFx& fx, bool retornando);

// Labels (comEfeito 1: the effect is set) and films on the screen (comEfeito 0: the
// effect is left alone).
void aplicaFxRotulo(QObject& controle, const PropriedadesFx& fx, bool retornando, uint8_t comEfeito);
