// Effect settings copied onto controls by property name.
#include "presentation/Efeitos.h"

#include "model/ObjetosAuxiliares.h"
#include "platform/controls/FxLabel.h"

#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A control with the properties of the FX controls; it notes every write in order.
class ControleFx : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool FXEnabled MEMBER FXEnabled WRITE setFXEnabled)
    Q_PROPERTY(int MEffect MEMBER MEffect WRITE setMEffect)
    Q_PROPERTY(int MDelay MEMBER MDelay WRITE setMDelay)
    Q_PROPERTY(int BorderWidth MEMBER BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(int BackColor MEMBER BackColor WRITE setBackColor)
    Q_PROPERTY(int TBackColor MEMBER TBackColor WRITE setTBackColor)
    Q_PROPERTY(bool Transparent MEMBER Transparent WRITE setTransparent)
    Q_PROPERTY(int MGrain MEMBER MGrain WRITE setMGrain)

public:
    // Setters append even when the value stays the same, so a test can tell a property left alone
    // from one written with the value it already had.
    QStringList escritos;
    bool FXEnabled = false;
    // MEffect starts at -1 so that a written 0 can be told from no write at all.
    int MEffect = -1, MDelay = 0, BorderWidth = 0, BackColor = 0, TBackColor = 0, MGrain = 0;
    bool Transparent = false;

    // The meta-object writes through the WRITE function even where MEMBER is given; without these
    // setters a setProperty call would change the field and leave no trace in escritos.
    void setFXEnabled(bool v) { FXEnabled = v; escritos << "FXEnabled"; }
    void setMEffect(int v) { MEffect = v; escritos << "MEffect"; }
    void setMDelay(int v) { MDelay = v; escritos << "MDelay"; }
    void setBorderWidth(int v) { BorderWidth = v; escritos << "BorderWidth"; }
    void setBackColor(int v) { BackColor = v; escritos << "BackColor"; }
    void setTBackColor(int v) { TBackColor = v; escritos << "TBackColor"; }
    void setTransparent(bool v) { Transparent = v; escritos << "Transparent"; }
    void setMGrain(int v) { MGrain = v; escritos << "MGrain"; }
};

// Settings with non-zero values, so that a copied one differs from the control's initial value;
// only the effect code varies between tests.
PropriedadesFx efeito(int16_t codigo)
{
    PropriedadesFx fx;
    fx.efeito = codigo;
    fx.delay = 40;
    fx.espessura_borda = 3;
    // This colour reads the same with its first and last bytes swapped, so byte order shows only
    // in the label test with uneven colours.
    fx.cor_fundo = 0x00FF00;
    fx.granulacao = 2;
    fx.transparente = 2;
    return fx;
}

} // namespace

TEST(Efeitos, PicturesTurnTheEffectOnOnlyForACodeAboveZeroAndNotOnTheWayBack)
{
    ControleFx c;
    // The result is 1 here, for code 0 and for a control with none of the properties, so it
    // doesn't tell whether anything was written.
    EXPECT_EQ(aplicaFxImagem(c, efeito(7), false), 1);
    EXPECT_TRUE(c.FXEnabled);
    EXPECT_EQ(c.MEffect, 7);
    EXPECT_EQ(c.MDelay, 40);
    // A picture takes cor_fundo in TBackColor and leaves BackColor alone; a label does the
    // reverse.
    EXPECT_EQ(c.TBackColor, 0x00FF00);
    EXPECT_EQ(c.BackColor, 0);
    EXPECT_TRUE(c.Transparent); // transparente 2 counts as true
    EXPECT_EQ(c.MGrain, 2);
    EXPECT_FALSE(c.escritos.contains("BorderWidth"));
    // Comparing the whole list also catches a property written twice or out of order.
    EXPECT_EQ(c.escritos, (QStringList{"FXEnabled", "MEffect", "MDelay", "TBackColor", "MGrain", "Transparent"}));

    ControleFx zero;
    EXPECT_EQ(aplicaFxImagem(zero, efeito(0), false), 1);
    EXPECT_FALSE(zero.FXEnabled);
    EXPECT_FALSE(zero.escritos.contains("MEffect"));
    ControleFx volta;
    // Code 7 would turn the effect on, so only the last argument holds it back; MEffect still at
    // -1 shows the code wasn't written.
    aplicaFxImagem(volta, efeito(7), true);
    EXPECT_FALSE(volta.FXEnabled);
    EXPECT_EQ(volta.MEffect, -1);
}

TEST(Efeitos, LabelsAlwaysWriteTheEffectAndFilmsNever)
{
    ControleFx rotulo;
    // Code 0 turns a label's effect on, where a picture's stays off. The last argument is 1 for a
    // label and 0 for a film.
    aplicaFxRotulo(rotulo, efeito(0), false, 1);
    EXPECT_TRUE(rotulo.FXEnabled);
    EXPECT_EQ(rotulo.MEffect, 0);
    EXPECT_EQ(rotulo.BorderWidth, 3);
    EXPECT_EQ(rotulo.BackColor, 0x00FF00);
    EXPECT_EQ(rotulo.escritos, (QStringList{"FXEnabled", "MEffect", "BorderWidth", "BackColor", "MGrain"}));

    ControleFx volta;
    aplicaFxRotulo(volta, efeito(4), true, 1);
    EXPECT_FALSE(volta.FXEnabled);
    // Unlike a picture, a label on the way back still receives its code; only FXEnabled is off.
    EXPECT_EQ(volta.MEffect, 4);

    ControleFx filme;
    aplicaFxRotulo(filme, efeito(4), false, 0);
    EXPECT_FALSE(filme.escritos.contains("FXEnabled"));
    EXPECT_FALSE(filme.escritos.contains("MEffect"));
    EXPECT_EQ(filme.escritos, (QStringList{"BorderWidth", "BackColor", "MGrain"}));
}

TEST(Efeitos, ALabelTakesEachSettingInThePropertyOfItsName)
{
    // Each numeric setting has a value of its own, so two settings swapped between properties
    // would fail.
    PropriedadesFx fx;
    fx.efeito = 5;
    fx.espessura_borda = 2;
    fx.cor_borda_interna1 = 0x010203;
    fx.cor_borda_interna2 = 0x040506;
    fx.estilo_borda_interna = 3;
    fx.espessura_borda_interna = 4;
    fx.cor_borda_central = 0x070809;
    fx.cor_fundo = 0x0A0B0C;
    fx.cor_borda_externa1 = 0x0D0E0F;
    fx.cor_borda_externa2 = 0x101112;
    fx.estilo_borda_externa = 6;
    fx.espessura_borda_externa = 7;
    fx.granulacao = 8;
    const QList<QPair<const char*, QVariant>> esperados = {
        {"FXEnabled", true},         {"MEffect", 5},          {"BorderWidth", 2},         {"BInnerColor1", 0x010203},
        {"BInnerColor2", 0x040506},  {"BInnerStyle", 3},      {"BInnerWidth", 4},         {"BorderColor", 0x070809},
        {"BackColor", 0x0A0B0C},     {"BOuterColor1", 0x0D0E0F}, {"BOuterColor2", 0x101112}, {"BOuterStyle", 6},
        {"BOuterWidth", 7},          {"MGrain", 8},
    };
    controls::FxLabel rotulo;
    aplicaFxRotulo(rotulo, fx, false, 1);
    // An undeclared name reads as an invalid QVariant, which equals none of these values, so a
    // property missing from the label fails too.
    for (const auto& [nome, valor] : esperados)
        EXPECT_EQ(rotulo.property(nome), valor) << nome;

    // A film's label keeps its effect; on the way back a label's effect is off.
    controls::FxLabel filme;
    aplicaFxRotulo(filme, fx, false, 0);
    // Compared with a fresh label, so the test doesn't depend on what the default effect is.
    EXPECT_EQ(filme.property("MEffect"), controls::FxLabel().property("MEffect"));
    EXPECT_EQ(filme.property("BOuterWidth"), 7);
    controls::FxLabel volta;
    aplicaFxRotulo(volta, fx, true, 1);
    EXPECT_EQ(volta.property("FXEnabled"), false);
    EXPECT_EQ(volta.property("MEffect"), 5);
}

TEST(Efeitos, AControlWithoutThePropertiesIsLeftAsItWas)
{
    QObject nada;
    EXPECT_EQ(aplicaFxImagem(nada, efeito(3), false), 1);
    aplicaFxRotulo(nada, efeito(3), false, 1);
    // setProperty with an undeclared name would add a dynamic property to the object; an empty
    // list shows that neither call did so.
    EXPECT_TRUE(nada.dynamicPropertyNames().isEmpty());
}

#include "EfeitosTest.moc"
