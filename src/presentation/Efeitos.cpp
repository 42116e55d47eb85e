#include "Efeitos.h"

#include "model/ObjetosAuxiliares.h"
#include "platform/controls/FxLabel.h"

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

// A border setting: its property's name, its value among an object's settings, and the
// label's own setter for it (a label takes them without looking their names up).
struct Borda {
    const char* nome;
    int32_t (*valor)(const PropriedadesFx&);
    void (controls::FxLabel::*noRotulo)(int);
};

constexpr Borda kBordas[] = {
    {"BInnerColor1", [](const PropriedadesFx& f) -> int32_t { return f.cor_borda_interna1; }, &controls::FxLabel::setInnerColorVb},
    {"BInnerColor2", [](const PropriedadesFx& f) -> int32_t { return f.cor_borda_interna2; }, &controls::FxLabel::setInnerColor2},
    {"BInnerStyle", [](const PropriedadesFx& f) -> int32_t { return f.estilo_borda_interna; }, &controls::FxLabel::setInnerStyle},
    {"BInnerWidth", [](const PropriedadesFx& f) -> int32_t { return f.espessura_borda_interna; }, &controls::FxLabel::setInnerWidth},
    {"BorderColor", [](const PropriedadesFx& f) -> int32_t { return f.cor_borda_central; }, &controls::FxLabel::setBorderColor},
};

constexpr Borda kBordasExternas[] = {
    {"BOuterColor1", [](const PropriedadesFx& f) -> int32_t { return f.cor_borda_externa1; }, &controls::FxLabel::setOuterColorVb},
    {"BOuterColor2", [](const PropriedadesFx& f) -> int32_t { return f.cor_borda_externa2; }, &controls::FxLabel::setOuterColor2},
    {"BOuterStyle", [](const PropriedadesFx& f) -> int32_t { return f.estilo_borda_externa; }, &controls::FxLabel::setOuterStyle},
    {"BOuterWidth", [](const PropriedadesFx& f) -> int32_t { return f.espessura_borda_externa; }, &controls::FxLabel::setOuterWidth},
    {"MGrain", [](const PropriedadesFx& f) -> int32_t { return f.granulacao; }, &controls::FxLabel::setGrain},
};

template <size_t N>
void bordas(QObject& c, const Borda (&lista)[N], const PropriedadesFx& fx)
{
    for (const Borda& b : lista)
        define(c, b.nome, b.valor(fx));
}

template <size_t N>
void bordas(controls::FxLabel& r, const Borda (&lista)[N], const PropriedadesFx& fx)
{
    for (const Borda& b : lista)
        (r.*b.noRotulo)(b.valor(fx));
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
    bordas(c, kBordas, fx);
    define(c, "TBackColor", fx.cor_fundo);
    bordas(c, kBordasExternas, fx);
    define(c, "Transparent", fx.transparente != 0);
    define(c, "TransparentColor", fx.cor_transparente);
    return 1;
}

namespace {

// A label, which has every one of these properties, takes them through its own setters, in
// the same order as any other control takes them by name: a screen sets them on each of its
// labels.
void aplicaEmRotulo(controls::FxLabel& r, const PropriedadesFx& fx, bool retornando, uint8_t comEfeito)
{
    if (comEfeito == 1) {
        r.setFxEnabled(!retornando);
        r.setEffect(fx.efeito);
    }
    r.setBorderWidth(fx.espessura_borda);
    bordas(r, kBordas, fx);
    r.setBackColorVb(fx.cor_fundo);
    bordas(r, kBordasExternas, fx);
}

} // namespace

void aplicaFxRotulo(QObject& c, const PropriedadesFx& fx, bool retornando, uint8_t comEfeito)
{
    if (auto* rotulo = qobject_cast<controls::FxLabel*>(&c)) {
        aplicaEmRotulo(*rotulo, fx, retornando, comEfeito);
        return;
    }
    if (comEfeito == 1) {
        define(c, "FXEnabled", !retornando);
        define(c, "MEffect", fx.efeito);
    }
    define(c, "BorderWidth", fx.espessura_borda);
    bordas(c, kBordas, fx);
    define(c, "BackColor", fx.cor_fundo);
    bordas(c, kBordasExternas, fx);
}
