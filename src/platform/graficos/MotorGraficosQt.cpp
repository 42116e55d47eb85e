// Bar charts on Qt Charts: the library the player loads at its first chart
// (platform/graficos/GraficoBarras.h).
#include "platform/graficos/GraficoBarras.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QPainter>
#include <QValueAxis>

namespace graficos {

namespace {

// Holds no state: each call builds a chart of its own and drops it, so one const object serves
// every call.
class MotorQt final : public Motor {
public:
    std::vector<QColor> coresDoTema(int quantas) const override
    {
        // The theme colours a chart's series gives its sets once it is in the chart.
        QChart grafico;
        auto* serie = new QBarSeries;
        for (int i = 0; i < quantas; ++i)
            serie->append(new QBarSet(QString()));
        grafico.addSeries(serie);
        // Copied out before returning, because the sets belong to the series and the series to
        // `grafico`, which ends with this scope.
        std::vector<QColor> cores;
        for (QBarSet* barra : serie->barSets())
            cores.push_back(barra->color());
        return cores;
    }

    void desenha(QPainter& pintor, const QRectF& lugar, const QSizeF& tamanho, const std::vector<Barra>& barras,
                 const EixoValores& eixo) const override
    {
        QChart grafico;
        grafico.setBackgroundVisible(false);
        grafico.legend()->setAlignment(Qt::AlignRight);
        auto* serie = new QBarSeries;
        // Each bar is a set with a single value, so three bars stand side by side in the one
        // category " " and each gets its own legend entry.
        for (const Barra& b : barras) {
            auto* barra = new QBarSet(b.nome);
            *barra << b.valor;
            if (b.cor.isValid())
                barra->setColor(b.cor);
            serie->append(barra);
        }
        grafico.addSeries(serie);
        auto* eixoX = new QBarCategoryAxis;
        eixoX->append(QStringLiteral(" "));
        // The axis must be in the chart before the series can be attached to it; the same holds
        // for the vertical one.
        grafico.addAxis(eixoX, Qt::AlignBottom);
        serie->attachAxis(eixoX);
        auto* eixoY = new QValueAxis;
        eixoY->setRange(0, eixo.maximo);
        // The ticks count both ends: `maximo` 10 with `marcas` 6 labels 0, 2, 4, 6, 8 and 10. A
        // step that is not whole would lose its fraction in the "%d" labels.
        eixoY->setTickCount(eixo.marcas);
        eixoY->setLabelFormat(QStringLiteral("%d"));
        grafico.addAxis(eixoY, Qt::AlignLeft);
        serie->attachAxis(eixoY);
        grafico.resize(tamanho);
        QGraphicsScene cena;
        cena.addItem(&grafico);
        cena.setSceneRect(QRectF(QPointF(0, 0), tamanho));
        // The proportions are kept by default: a 200 by 100 layout drawn into a 100 by 100 place
        // takes 100 by 50 of it.
        cena.render(&pintor, lugar, QRectF(QPointF(0, 0), tamanho));
        // A scene deletes the items it still holds, and `cena` ends before `grafico`, which lives
        // on the stack; without this it would be deleted wrongly.
        cena.removeItem(&grafico);
    }
};

} // namespace

} // namespace graficos

extern "C" Q_DECL_EXPORT const graficos::Motor* trovo_motor_graficos_1()
{
    static const graficos::MotorQt motor;
    return &motor;
}
