#pragma once
// Captions of a window's design on a Linux desktop: the fonts that stand in for the
// design's (MS Sans Serif, Arial) are wider, so a caption laid out for the original may
// not fit its control. Its font is made smaller until it does.
#include <QString>

class QWidget;

namespace forms {

// Makes the control's font smaller, from its present size down to a floor of 6 points,
// until `text` fits the control's width less `margin` pixels.
void shrinkFontToFit(QWidget& control, const QString& text, int margin);

} // namespace forms
