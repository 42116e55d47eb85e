#pragma once
// The built-in pictures of the exercise controls, which the presentation window and the
// screen list's preview share. The option pictures of exam-style alternatives are of the
// design size of an option picture (585 x 420 twips): a round option, filled with a dot
// when chosen.
#include "platform/vb/Twips.h"

#include <QImage>

QImage figuraOpcao(const vb::Twips& t, bool escolhida);

// The placeholder of a rotating picture: a light grey block of 20 x 16 in one colour.
QImage figuraGiraVazia();

// The placeholders of picture drag-and-drop: a hand holding a written page (the pieces)
// and a filing cabinet with an open drawer (the targets).
QImage figuraMaoPagina();
QImage figuraArquivo();
