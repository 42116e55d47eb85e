#include "Efeitos.h"

#include "model/ObjetosAuxiliares.h"

#include <QByteArray>
#include <QHash>
#include <QMetaProperty>
#include <QPair>
#include <QObject>
#include <QVariant>

namespace {

// Sets one property by its name when the control declares it; false when it has none or
// refuses the value.
bool define(QObject& controle, const char* nome, const QVariant& valor)
{
    // The place of each effect property in each class, found once: looking a property up by
    // its name compares it with every property the class and its bases declare, and a
    // screen sets a dozen of them on every label.
    static QHash<QPair<const QMetaObject*, QByteArray>, int> lugares;
    const QMetaObject* classe = controle.metaObject();
    auto lugar = lugares.constFind(qMakePair(classe, QByteArray::fromRawData(nome, qstrlen(nome))));
    if (lugar == lugares.cend())
        lugar = lugares.insert(qMakePair(classe, QByteArray(nome)), classe->indexOfProperty(nome));
    if (*lugar < 0)
        return false;
    return classe->property(*lugar).write(&controle, valor);
}

void bordas(QObject& c, const PropriedadesFx& fx)
{
    define(c, "BInnerColor1", fx.cor_borda_interna1);
    define(c, "BInnerColor2", fx.cor_borda_interna2);
    define(c, "BInnerStyle", fx.estilo_borda_interna);
    define(c, "BInnerWidth", fx.espessura_borda_interna);
    define(c, "BorderColor", fx.cor_borda_central);
}

void bordasExternas(QObject& c, const PropriedadesFx& fx)
{
    define(c, "BOuterColor1", fx.cor_borda_externa1);
    define(c, "BOuterColor2", fx.cor_borda_externa2);
    define(c, "BOuterStyle", fx.estilo_borda_externa);
    define(c, "BOuterWidth", fx.espessura_borda_externa);
    define(c, "MGrain", fx.granulacao);
}

} // namespace

int aplicaFxImagem(QObject& c, const PropriedadesFx& fx, bool retornando)
{
    if (!retornando && fx.efeito > 0) {
        define(c, "FXEnabled", true);
        define(c, "MEffect", fx.efeito);
    } else {
        define(c, "FXEnabled", false);
    }
    define(c, "MDelay", fx.delay);
    bordas(c, fx);
    define(c, "TBackColor", fx.cor_fundo);
    bordasExternas(c, fx);
    define(c, "Transparent", fx.transparente != 0);
    define(c, "TransparentColor", fx.cor_transparente);
    return 1;
}

void aplicaFxRotulo(QObject& c, const PropriedadesFx& fx, bool retornando, uint8_t comEfeito)
{
    if (comEfeito == 1) {
        define(c, "FXEnabled", !retornando);
        define(c, "MEffect", fx.efeito);
    }
    define(c, "BorderWidth", fx.espessura_borda);
    bordas(c, fx);
    define(c, "BackColor", fx.cor_fundo);
    bordasExternas(c, fx);
}
