#pragma once
// Bar charts on Qt Charts. Qt Charts is not linked into the player: it and the OpenGL
// modules it brings were loaded at every start (about 2 to 3 ms before the program's first
// line), while only the votes report draws a chart. It lives in a library of its own
// (libtrovograficos.so), loaded at the first chart; the player talks to it through the
// abstract class below, made by the one function the library exports.
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace graficos {

// One bar set of one bar: its name (in the legend), its value and its colour (an invalid
// colour: the one the chart's theme gives it).
struct Barra {
    QString nome;
    double valor = 0;
    QColor cor;
};

// The chart's vertical axis: from 0 to `maximo`, with `marcas` ticks.
struct EixoValores {
    double maximo = 1;
    int marcas = 2;
};

class Motor {
public:
    // The colours the chart's theme gives `quantas` bar sets, in order.
    virtual std::vector<QColor> coresDoTema(int quantas) const = 0;
    // Draws, without a background, one bar set a bar, the legend on the right, one blank
    // category below and `eixo` on the left: laid out at `tamanho` pixels and drawn into
    // `lugar` of `pintor`.
    virtual void desenha(QPainter& pintor, const QRectF& lugar, const QSizeF& tamanho,
                         const std::vector<Barra>& barras, const EixoValores& eixo) const = 0;

protected:
    ~Motor() = default;
};

// The engine, loaded at the first call; null when the library is not there or cannot be
// loaded (said once as a warning: the report then has no chart).
const Motor* motorGraficos();

} // namespace graficos

// The library's exported function. Its name carries the version of the class above, so a
// library of another build is not taken for this one.
#define TROVO_MOTOR_GRAFICOS_FUNCAO "trovo_motor_graficos_1"
extern "C" {
using TrovoMotorGraficosFuncao = const graficos::Motor* (*)();
}
