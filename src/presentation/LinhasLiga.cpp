#include "LinhasLiga.h"

#include "model/Liga.h"
#include "platform/forms/Shapes.h"
#include "platform/forms/Tag.h"
#include "platform/vb/Colors.h"
#include "window/controle.h"

#include <cmath>

namespace {

int metade(int v) { return static_cast<int>(std::lround(v / 2.0)); }

forms::Line* linha(forms::ControlArray<forms::Line>& array, int32_t i, const LTliga1& l)
{
    if (array.IsLoaded(i))
        return array[i];
    forms::Line* nova = array.Load(i);
    nova->setBorderColor(vb::toQColor(l.cor_linha));
    if (l.espessura_linha > 0)
        nova->setBorderWidth(l.espessura_linha);
    if (l.estilo_linha > 0)
        nova->setBorderStyle(l.estilo_linha);
    return nova;
}

void copiaEstilo(const forms::Line& de, forms::Line& para)
{
    para.setBorderColor(de.borderColor());
    para.setBorderWidth(de.borderWidth());
    para.setBorderStyle(de.borderStyle());
}

void poeAtras(forms::Line& l)
{
    l.lower();
    l.setVisible(true);
}

} // namespace

QPoint centroControle(const QWidget& w)
{
    return {w.x() + metade(w.width()), w.y() + metade(w.height())};
}

void desenhaLinhasLiga(controle& janela, const LTliga1& l, int32_t i)
{
    forms::Line* liga = linha(janela.Linha_liga, i, l);
    forms::setTag(liga, QStringLiteral("Linha_liga"));
    liga->setPoints(centroControle(*janela.liga1[i]), centroControle(*janela.liga2[i]));
    poeAtras(*liga);
    if (l.liga_anterior == 1 && i > 1) {
        forms::Line* anterior = linha(janela.Linha_anterior, i, l);
        anterior->setPoints(centroControle(*janela.liga1[i]), centroControle(*janela.liga2[i - 1]));
        copiaEstilo(*liga, *anterior);
        poeAtras(*anterior);
    }
    if (l.liga_primeiro == 1) {
        // As the click on a second-side item draws it: the first item's corner with half
        // the size of the first second-side item.
        forms::Line* fecho = janela.Linha_anterior[0];
        const QWidget& a1 = *janela.liga1[1];
        const QWidget& b1 = *janela.liga2[1];
        fecho->setPoints(centroControle(*janela.liga2[i]),
                         QPoint(a1.x() + metade(b1.width()), a1.y() + metade(b1.height())));
        copiaEstilo(*liga, *fecho);
        poeAtras(*fecho);
    }
}
