#pragma once
// The built-in option pictures of exam-style alternatives, of the design size of an
// option picture (585 x 420 twips): a round option, filled with a dot when chosen. The
// presentation window and the screen list's preview draw the same pair.
#include "platform/vb/Twips.h"

#include <QImage>

QImage figuraOpcao(const vb::Twips& t, bool escolhida);

// The placeholder of a rotating picture: a light grey block of 20 x 16 in one colour.
QImage figuraGiraVazia();
