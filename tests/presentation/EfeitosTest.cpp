// Effect settings copied onto controls by property name.
#include "presentation/Efeitos.h"

#include "model/ObjetosAuxiliares.h"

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
    QStringList escritos;
    bool FXEnabled = false;
    int MEffect = -1, MDelay = 0, BorderWidth = 0, BackColor = 0, TBackColor = 0, MGrain = 0;
    bool Transparent = false;

    void setFXEnabled(bool v) { FXEnabled = v; escritos << "FXEnabled"; }
    void setMEffect(int v) { MEffect = v; escritos << "MEffect"; }
    void setMDelay(int v) { MDelay = v; escritos << "MDelay"; }
    void setBorderWidth(int v) { BorderWidth = v; escritos << "BorderWidth"; }
    void setBackColor(int v) { BackColor = v; escritos << "BackColor"; }
    void setTBackColor(int v) { TBackColor = v; escritos << "TBackColor"; }
    void setTransparent(bool v) { Transparent = v; escritos << "Transparent"; }
    void setMGrain(int v) { MGrain = v; escritos << "MGrain"; }
};

PropriedadesFx efeito(int16_t codigo)
{
    PropriedadesFx fx;
    fx.efeito = codigo;
    fx.delay = 40;
    fx.espessura_borda = 3;
    fx.cor_fundo = 0x00FF00;
    fx.granulacao = 2;
    fx.transparente = 2;
    return fx;
}

} // namespace

TEST(Efeitos, PicturesTurnTheEffectOnOnlyForACodeAboveZeroAndNotOnTheWayBack)
{
    ControleFx c;
    EXPECT_EQ(aplicaFxImagem(c, efeito(7), false), 1);
    EXPECT_TRUE(c.FXEnabled);
    EXPECT_EQ(c.MEffect, 7);
    EXPECT_EQ(c.MDelay, 40);
    EXPECT_EQ(c.TBackColor, 0x00FF00);
    EXPECT_EQ(c.BackColor, 0);
    EXPECT_TRUE(c.Transparent); // transparente 2 counts as true
    EXPECT_EQ(c.MGrain, 2);
    EXPECT_FALSE(c.escritos.contains("BorderWidth"));
    EXPECT_EQ(c.escritos, (QStringList{"FXEnabled", "MEffect", "MDelay", "TBackColor", "MGrain", "Transparent"}));

    ControleFx zero;
    EXPECT_EQ(aplicaFxImagem(zero, efeito(0), false), 1);
    EXPECT_FALSE(zero.FXEnabled);
    EXPECT_FALSE(zero.escritos.contains("MEffect"));
    ControleFx volta;
    aplicaFxImagem(volta, efeito(7), true);
    EXPECT_FALSE(volta.FXEnabled);
    EXPECT_EQ(volta.MEffect, -1);
}

TEST(Efeitos, LabelsAlwaysWriteTheEffectAndFilmsNever)
{
    ControleFx rotulo;
    aplicaFxRotulo(rotulo, efeito(0), false, 1);
    EXPECT_TRUE(rotulo.FXEnabled);
    EXPECT_EQ(rotulo.MEffect, 0);
    EXPECT_EQ(rotulo.BorderWidth, 3);
    EXPECT_EQ(rotulo.BackColor, 0x00FF00);
    EXPECT_EQ(rotulo.escritos, (QStringList{"FXEnabled", "MEffect", "BorderWidth", "BackColor", "MGrain"}));

    ControleFx volta;
    aplicaFxRotulo(volta, efeito(4), true, 1);
    EXPECT_FALSE(volta.FXEnabled);
    EXPECT_EQ(volta.MEffect, 4);

    ControleFx filme;
    aplicaFxRotulo(filme, efeito(4), false, 0);
    EXPECT_FALSE(filme.escritos.contains("FXEnabled"));
    EXPECT_FALSE(filme.escritos.contains("MEffect"));
    EXPECT_EQ(filme.escritos, (QStringList{"BorderWidth", "BackColor", "MGrain"}));
}

TEST(Efeitos, AControlWithoutThePropertiesIsLeftAsItWas)
{
    QObject nada;
    EXPECT_EQ(aplicaFxImagem(nada, efeito(3), false), 1);
    aplicaFxRotulo(nada, efeito(3), false, 1);
    EXPECT_TRUE(nada.dynamicPropertyNames().isEmpty());
}

#include "EfeitosTest.moc"
