#pragma once
// What the voter keypad and the end-of-voting password window share: their design in
// twips (15 to a pixel; the design's window sizes are the inner sizes that hold every
// control), their bold fonts, their buttons and the twelve keys "0" to "9", "." and "/"
// laid out in the same grid.
#include <QFont>
#include <QRect>
#include <QString>
#include <array>
#include <functional>

class QPushButton;
class QWidget;

QRect twipsTeclado(int left, int top, int width, int height);
QFont fonteTeclado(const QString& familia, double pontos);
// A button of the windows: never the default one.
QPushButton* botaoTeclado(QWidget* pai, const QString& legenda, QRect lugar, double pontos);
// The twelve keys, index = digit (10 ".", 11 "/"); a click hands the key's caption on.
std::array<QPushButton*, 12> criaTeclado(QWidget* pai, const std::function<void(const QString&)>& tecla);
