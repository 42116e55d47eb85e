// The link stack when a child screen takes part in the chain, and the screen time's end:
// the demo lesson with its screen "formas" made a child screen where a test needs one.
#include "DemoNavegacao.h"

#include "model/ObjetosAuxiliares.h"
#include "model/Rotulos.h"
#include "navigation/Navegacao.h"
#include "platform/db/Database.h"
#include "platform/forms/Tag.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// The demo's screen "formas" shown in a window of its own, one level up.
void formasFilha(const QString& pasta)
{
    auto bd = db::Database::open(QDir(pasta).filePath(QStringLiteral("trovo.mdb")), db::OpenMode::ReadWrite);
    ASSERT_EQ(bd->execute(QStringLiteral("update tela set tela_filha = ? where codigo = ?"),
                          {vb::Value::byte(1), QStringLiteral("formas")}),
              1);
    bd->close();
}

// The controls a clearing unloaded are destroyed by now.
void descarrega()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool fechada(const QPointer<controle>& janela)
{
    return !janela || janela->descarregada();
}

// Back on the origin "cores" in the base window, in the sequence, the child window closed.
void naOrigem(Demo& d, const QPointer<controle>& filha)
{
    EXPECT_TRUE(fechada(filha));
    EXPECT_EQ(d.tela(), "cores");
    EXPECT_EQ(d.p.modelo.objJanelaAtual, &d.janela());
    EXPECT_EQ(d.p.modelo.nPilhaLinks, 0);
    EXPECT_EQ(d.p.modelo.nModoNavegacao, 1);
}

struct Filha : Demo {
    Filha() : Demo(formasFilha)
    {
        avanca();
        EXPECT_EQ(tela(), "cores");
    }
    ContextoNavegacao& nav() { return *p.nav; }
    // "formas" opened over the shown screen by a rich-text link; its window.
    controle& abreFilha()
    {
        CarregaTelaLink(nav(), janela(), QStringLiteral("formas"));
        EXPECT_EQ(tela(), "formas");
        EXPECT_EQ(p.modelo.nNivelAtual, 1);
        auto* filha = dynamic_cast<controle*>(p.modelo.objJanelaAtual);
        EXPECT_NE(filha, nullptr);
        EXPECT_NE(filha, &janela()) << "a window of its own";
        return filha ? *filha : janela();
    }
};

TEST(PilhaLinks, AChildScreenInTheChainClosesOnLinkTelaRetornarAndOrigem)
{
    Filha d;
    controle& base = d.janela();
    EstadoModelo& m = d.p.modelo;

    // LinkTela from the child closes its window and shows the target in the parent's.
    QPointer<controle> filha(&d.abreFilha());
    EXPECT_EQ(d.pilha(), std::vector<QString>{"formas"});
    EXPECT_EQ(base.Tag(), "cores");
    LinkTela(d.nav(), *filha, QStringLiteral("fim"));
    EXPECT_TRUE(fechada(filha));
    EXPECT_EQ(d.tela(), "fim");
    EXPECT_EQ(m.objJanelaAtual, &base);
    EXPECT_EQ(m.nNivelAtual, 0);
    EXPECT_EQ(d.pilha(), (std::vector<QString>{"formas", "fim"}));
    EXPECT_EQ(base.Tag(), "cores") << "the origin stays";

    // Retornar from a child over "fim": its window closes and "fim", still shown
    // beneath, is not loaded again.
    ASSERT_TRUE(base.rotulo.IsLoaded(1));
    QPointer<QWidget> rotuloFim(base.rotulo[1]);
    filha = &d.abreFilha();
    EXPECT_EQ(d.pilha(), (std::vector<QString>{"formas", "fim", "formas"}));
    mnuretornar_Click(d.nav(), *filha);
    descarrega();
    EXPECT_TRUE(fechada(filha));
    EXPECT_EQ(d.tela(), "fim");
    EXPECT_EQ(m.objJanelaAtual, &base);
    EXPECT_EQ(d.pilha(), (std::vector<QString>{"formas", "fim"}));
    EXPECT_EQ(m.nModoNavegacao, 2);
    EXPECT_FALSE(rotuloFim.isNull()) << "the parent's screen was not reloaded";

    // Origem from a child three links deep: the child closes, the parent's screen is
    // cleared and the origin is loaded in the parent window, in the sequence.
    filha = &d.abreFilha();
    mnuorigem_click(d.nav(), *filha);
    descarrega();
    naOrigem(d, filha);
    EXPECT_TRUE(rotuloFim.isNull()) << "the parent's screen was cleared";
    d.menusSequencia(true);
}

TEST(PilhaLinks, OrigemFromAChildReloadsTheOriginOnlyWhenTheChainIsDeeperThanTheChild)
{
    // A chain of the child alone (depth 1): its window closes and the screen beneath stays
    // as it was shown. Two links deep (an ordinary screen, then the child): the screen
    // beneath is cleared too and the origin loaded again.
    for (const bool fundo : {false, true}) {
        SCOPED_TRACE(fundo ? "two links deep" : "the child alone");
        Filha d;
        if (fundo)
            LinkTela(d.nav(), d.janela(), QStringLiteral("fim"));
        ASSERT_TRUE(d.janela().rotulo.IsLoaded(1));
        QPointer<QWidget> rotulo(d.janela().rotulo[1]);
        QPointer<controle> filha(&d.abreFilha());
        EXPECT_EQ(d.p.modelo.nPilhaLinks, fundo ? 2 : 1);
        mnuorigem_click(d.nav(), *filha);
        descarrega();
        naOrigem(d, filha);
        EXPECT_EQ(rotulo.isNull(), fundo) << "the screen beneath reloaded";
    }
}

TEST(PilhaLinks, QuittingFromAChildUnloadsTheWindowBeneathToo)
{
    Filha d;
    controle& base = d.janela();
    QPointer<controle> filha(&d.abreFilha());
    mnuabandonar_Click(d.nav(), *filha);
    EXPECT_TRUE(fechada(filha));
    EXPECT_TRUE(base.descarregada());
}

// Closing the lesson, from the main window or a child, records the learner's progress once,
// while the screen he leaves is still the shown one, before anything is unloaded.
TEST(PilhaLinks, QuittingRecordsTheProgressOfTheShownScreenBeforeUnloading)
{
    for (const bool daFilha : {false, true}) {
        SCOPED_TRACE(daFilha ? "from a child window" : "from the main window");
        Filha d;
        controle& base = d.janela();
        QPointer<controle> filha(daFilha ? &d.abreFilha() : nullptr);
        QStringList gravadas;
        d.nav().servicos.gravaSaidaTela = [&] {
            gravadas << (d.p.modelo.objTelaAtual ? d.p.modelo.objTelaAtual->codigo : QStringLiteral("?"))
                     << (base.descarregada() ? QStringLiteral("unloaded") : QStringLiteral("shown"));
        };
        const QString tela = d.p.modelo.objTelaAtual->codigo;
        mnuabandonar_Click(d.nav(), daFilha ? *filha : base);
        EXPECT_EQ(gravadas, (QStringList{tela, "shown"}));
        EXPECT_TRUE(base.descarregada());
    }
}

// ---- Screen time ------------------------------------------------------------------------

TEST(TempoTela, EachPeriodLeftWaitsOnceMoreThenTheTimeUpAdvances)
{
    Demo d;
    controle& j = d.janela();
    EstadoModelo& m = d.p.modelo;
    ASSERT_EQ(d.tela(), "abertura");

    // With no period left the tick is the time up, which a window of another level only
    // answers by stopping.
    j.Timer3->setEnabled(true);
    m.nNivelAtual = 1;
    Timer3_Timer(*d.p.nav, j);
    EXPECT_FALSE(j.Timer3->enabled());
    EXPECT_EQ(m.lTempoEsgotado, 0);
    EXPECT_EQ(d.tela(), "abertura");
    m.nNivelAtual = 0;

    // Two periods left: two more waits of 65,000 ms, counted on any level.
    forms::setTag(j.Timer3, QStringLiteral("2"));
    j.Timer3->setInterval(4000);
    j.Timer3->setEnabled(true);
    m.nNivelAtual = 1;
    for (const char* resto : {"1", "0"}) {
        Timer3_Timer(*d.p.nav, j);
        EXPECT_EQ(forms::tag(j.Timer3), QString::fromLatin1(resto));
        EXPECT_EQ(j.Timer3->interval(), 65000);
        EXPECT_TRUE(j.Timer3->enabled());
        EXPECT_EQ(d.tela(), "abertura");
        EXPECT_EQ(m.lTempoEsgotado, 0);
    }
    m.nNivelAtual = 0;
    Timer3_Timer(*d.p.nav, j);
    EXPECT_EQ(d.tela(), "cores") << "the time up advances in the sequence";
    EXPECT_EQ(m.nTelaAtual, 2);
    EXPECT_FALSE(j.Timer3->enabled());
}

TEST(TempoTela, InLinkModeTheTimeUpFollowsTheFirstLinkedLabelOrStepsBack)
{
    Demo d;
    controle& j = d.janela();
    EstadoModelo& m = d.p.modelo;
    d.avanca();
    ASSERT_EQ(d.tela(), "cores");
    // A chain cores -> formas -> fim; "fim" has no linked label: one step back.
    CarregaTelaLinkObj(*d.p.nav, j, QStringLiteral("formas"), true, 0);
    LinkTela(*d.p.nav, j, QStringLiteral("fim"));
    ASSERT_EQ(d.pilha(), (std::vector<QString>{"formas", "fim"}));
    for (int32_t i = 1; i <= m.atual.colRotulos->Count(); ++i)
        if (m.atual.colRotulos->Item(i)->link)
            m.atual.colRotulos->Item(i)->link->link.clear();
    Timer3_Timer(*d.p.nav, j);
    EXPECT_EQ(d.tela(), "formas");
    EXPECT_EQ(d.pilha(), std::vector<QString>{"formas"});
    EXPECT_EQ(m.nModoNavegacao, 2);

    // The first label with a link names the origin: back to it, in the sequence.
    ASSERT_GE(m.atual.colRotulos->Count(), 1);
    auto& rotulo = *m.atual.colRotulos->Item(1);
    if (!rotulo.link)
        rotulo.link = std::make_shared<ObjLink>();
    rotulo.link->link = QStringLiteral("cores");
    Timer3_Timer(*d.p.nav, j);
    EXPECT_EQ(d.tela(), "cores");
    EXPECT_EQ(m.nPilhaLinks, 0);
    EXPECT_EQ(m.nModoNavegacao, 1);
    d.menusSequencia(true);
}

} // namespace
