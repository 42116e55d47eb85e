// A click on a label the window loaded reaches the objects' click with the label's kind and
// index, the window's reaction holding no connection of the label's own (a screen of many
// labels would pay some heap blocks for each); an unloaded label, until the event loop
// deletes it, answers no click; and other receivers of the label's click still hear it.
#include "window/controle.h"

#include "model/TiposObjeto.h"
#include "platform/controls/FxLabel.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Clique = std::pair<uint8_t, int32_t>;

struct Janela {
    EstadoModelo modelo;
    EstadoExecucao estado;
    ControleServicos servicos;
    std::vector<Clique> cliques;
    std::unique_ptr<controle> w;

    Janela()
    {
        criaModelo(modelo, TamanhoDisplay{});
        servicos.objeto_Click = [this](controle&, uint8_t tipo, int32_t index) { cliques.emplace_back(tipo, index); };
        w = std::make_unique<controle>(modelo, estado, servicos);
        modelo.objJanelaBase = w.get();
        modelo.objJanelaAtual = w.get();
        estado.lPrimeiraAtivacao = false;
    }

    controls::FxLabel& rotulo(int index)
    {
        controls::FxLabel* r = w->rotulo.Load(index);
        r->setGeometry(10 * index, 10, 40, 20);
        r->show();
        return *r;
    }
};

void clica(QWidget& alvo) { QTest::mouseClick(&alvo, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }

} // namespace

TEST(CliqueRotulo, AClickOnALoadedLabelReachesTheObjectsClickWithoutAConnectionOfItsOwn)
{
    Janela j;
    controls::FxLabel& segundo = j.rotulo(2);
    controls::FxLabel& terceiro = j.rotulo(3);
    // No connection of the label's click to take away: the window's reaction is not one.
    EXPECT_FALSE(QObject::disconnect(&terceiro, &controls::FxLabel::clicked, nullptr, nullptr));
    int ouvidos = 0;
    QObject::connect(&terceiro, &controls::FxLabel::clicked, [&ouvidos] { ++ouvidos; });
    clica(terceiro);
    clica(segundo);
    EXPECT_EQ(j.cliques, (std::vector<Clique>{{TipoObj::rotulo, 3}, {TipoObj::rotulo, 2}}));
    EXPECT_EQ(ouvidos, 1);
}

TEST(CliqueRotulo, AnUnloadedLabelAnswersNoClickUntilItIsDeleted)
{
    Janela j;
    QPointer<controls::FxLabel> rotulo = &j.rotulo(4);
    j.w->rotulo.Unload(4);
    ASSERT_FALSE(rotulo.isNull());   // deleted only when the event loop runs
    clica(*rotulo);
    EXPECT_TRUE(j.cliques.empty());
    // A label loaded again at the same index answers with it.
    clica(j.rotulo(4));
    EXPECT_EQ(j.cliques, (std::vector<Clique>{{TipoObj::rotulo, 4}}));
}
