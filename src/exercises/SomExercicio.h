#pragma once
// The sound an exercise handler starts (a drop target's, a linking item's): the screen
// pointer becomes the hourglass and stays so, an MP3 file goes to the MP3 object player
// (the MCI one stopped first), any other to the MCI object player (the MP3 one stopped
// first), and the sound menu reads "Silêncio".
#include <QString>

struct ContextoExercicios;
class controle;

void tocaSomExercicio(ContextoExercicios& ctx, controle& janela, const QString& som);
