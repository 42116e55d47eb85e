#pragma once
// The neutral box that a movie or a web page that cannot show here leaves in its place,
// with a few words: the movie's name, or why it cannot show.
#include <QString>

class QWidget;

namespace controls {

// Paints the box over the whole of `controle`, `texto` in its middle; called from the
// control's paintEvent.
void pintaAvisoNoLugar(QWidget& controle, const QString& texto);

} // namespace controls
