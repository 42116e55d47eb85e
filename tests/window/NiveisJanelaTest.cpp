// The windows of the nesting levels: the main window of level 0, a new window for each
// child level, and the current window re-pointed with the level.
#include "window/controle.h"

#include "platform/forms/Tag.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Model, state and main window of one test. principal is declared after modelo and estado, from
// which it is built, so it is destroyed before them.
struct Niveis {
    EstadoModelo modelo;
    EstadoExecucao estado;
    std::unique_ptr<controle> principal;
    int criadas = 0;

    explicit Niveis(bool comNavegador = true)
    {
        // A display of 1024 x 768 pixels at 15 twips per pixel.
        criaModelo(modelo, TamanhoDisplay{1024 * 15.0, 768 * 15.0, 15.0, 15.0});
        const OpcoesControle opcoes{comNavegador, vb::Twips{}};
        principal = std::make_unique<controle>(modelo, estado, ControleServicos{}, opcoes);
        forms::setTag(principal.get(), QStringLiteral("origem T01"));
        modelo.objJanelaBase = principal.get();
        // Runs once for each level pushed; criadas counts the calls. opcoes is captured by copy
        // because it is a local of this constructor, while the function stays in the model.
        modelo.criaJanelaNivel = [this, opcoes] {
            ++criadas;
            return novaJanelaNivel(modelo, estado, ControleServicos{}, opcoes);
        };
        selecionaJanela(modelo);
    }

    ~Niveis()
    {
        // Leaves the child levels while the model and the main window still exist. The windows
        // dropped on the way wait for a deferred delete, which is run here because the tests run
        // no event loop.
        while (modelo.nNivelAtual > 0)
            desempilhaTela(modelo);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The screen, the collections and the window of the current level.
    std::vector<const void*> atuais() const
    {
        // Addresses, not contents: two calls compare equal only if the level has the very same
        // objects. The order is fixed, so that one index means the same member in both lists.
        const NivelModelo& n = modelo.atual;
        return {modelo.objTelaAtual.get(), n.colImagens.get(), n.colImagensEfeitos.get(), n.colTextos.get(),
                n.colRotulos.get(), n.colFilmesTela.get(), n.colFilmesWmp.get(), n.colFilmes.get(),
                n.colMensagens.get(), n.colAnimas.get(), n.colGifs.get(), n.colFlashes.get(),
                n.colIEbrowsers.get(), n.colBuscas.get(), n.colLinhas.get(), n.colRetangulos.get(),
                n.colPosicaoObj.get(), modelo.objJanelaAtual};
    }
};

} // namespace

TEST(NiveisJanela, StartUpPointsTheCurrentWindowAtTheMainWindow)
{
    Niveis n;
    EXPECT_EQ(janelaAtual(n.modelo), n.principal.get());
    EXPECT_EQ(n.modelo.objJanelaAtual, static_cast<JanelaNivel*>(n.principal.get()));
}

TEST(NiveisJanela, ChildLevelGetsItsOwnWindowAndPopGivesBackTheVeryParentObjects)
{
    Niveis n;
    // A code and one label mark the parent, so that its contents can be checked after the return
    // as well as its addresses.
    n.modelo.objTelaAtual->codigo = QStringLiteral("PAI");
    ColRotulos::Campos campos;
    campos.nIndice = 1;
    n.modelo.atual.colRotulos->AddNew(campos);
    const auto pai = n.atuais();

    auto filha = std::make_shared<LTtela>();
    empilhaTela(n.modelo, filha);
    // The push alone has made the window. Slot 0 stands for the main level, so the child of level
    // 1 is at index 1 and the size is 2.
    ASSERT_EQ(n.criadas, 1);
    ASSERT_EQ(n.modelo.vetJanelasNivel.size(), 2u);
    auto* janelaFilha = dynamic_cast<controle*>(n.modelo.vetJanelasNivel[1].get());
    ASSERT_NE(janelaFilha, nullptr);
    QPointer<controle> vigia(janelaFilha);

    // Still the parent's objects until the level is selected.
    EXPECT_EQ(n.atuais(), pai);

    selecionaTela(n.modelo);
    selecionaJanela(n.modelo);
    const auto filhos = n.atuais();
    // Item by item, since comparing the whole lists would pass with a single pointer changed.
    for (size_t i = 0; i < pai.size(); ++i)
        EXPECT_NE(filhos[i], pai[i]) << "item " << i;
    EXPECT_EQ(n.modelo.objTelaAtual, filha);
    EXPECT_EQ(janelaAtual(n.modelo), janelaFilha);
    EXPECT_EQ(n.modelo.atual.colRotulos->Count(), 0);

    // The screen clearing's pop: unload the child window, pop, select screen and window.
    janelaFilha->Unload();
    // The pop lowers the level and shortens the list of windows, but the current window still
    // points at the child until selecionaJanela runs. That pointer is good meanwhile because the
    // child's deletion is deferred.
    desempilhaTela(n.modelo);
    EXPECT_EQ(n.modelo.objJanelaAtual, static_cast<JanelaNivel*>(janelaFilha)); // not re-pointed yet
    selecionaTela(n.modelo);
    selecionaJanela(n.modelo);
    EXPECT_EQ(n.atuais(), pai);
    EXPECT_EQ(n.modelo.objTelaAtual->codigo, "PAI");
    EXPECT_EQ(n.modelo.atual.colRotulos->Count(), 1);
    EXPECT_EQ(janelaAtual(n.modelo), n.principal.get());
    EXPECT_EQ(n.modelo.vetJanelasNivel.size(), 1u);

    // The dropped window goes once the event being handled is over.
    EXPECT_FALSE(vigia.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vigia.isNull());
}

TEST(NiveisJanela, NewChildWindowIsAsLargeAsTheDisplayKnowsItsLevelAndCarriesTheMainTag)
{
    for (const bool comNavegador : {true, false}) {
        Niveis n(comNavegador);
        empilhaTela(n.modelo, std::make_shared<LTtela>());
        empilhaTela(n.modelo, std::make_shared<LTtela>());
        ASSERT_EQ(n.modelo.vetJanelasNivel.size(), 3u);
        // The level is now 2 but no window has been selected since the pushes, so the current one
        // is still the main window. nivelCorrente is nevertheless true for level 2 and false for
        // level 1: it goes by the level, not by the selected window.
        for (int nivel : {1, 2}) {
            auto* janela = dynamic_cast<controle*>(n.modelo.vetJanelasNivel[static_cast<size_t>(nivel)].get());
            ASSERT_NE(janela, nullptr);
            // The display measures 15360 x 11520 twips, which at 15 twips per pixel gives 1024 x
            // 768.
            EXPECT_EQ(janela->size(), QSize(1024, 768));
            EXPECT_EQ(janela->nNivelJanela, nivel);
            EXPECT_EQ(janela->Tag(), "origem T01");
            EXPECT_EQ(janela->comNavegador(), comNavegador);
            // Its handlers act only while its level is current.
            EXPECT_EQ(janela->nivelCorrente(), nivel == 2);
        }
        selecionaJanela(n.modelo);
        EXPECT_EQ(n.modelo.objJanelaAtual, n.modelo.vetJanelasNivel[2].get());
        desempilhaTela(n.modelo);
        selecionaJanela(n.modelo);
        EXPECT_EQ(n.modelo.objJanelaAtual, n.modelo.vetJanelasNivel[1].get());
        EXPECT_FALSE(n.principal->nivelCorrente());
    }
}

TEST(NiveisJanela, SelectingTheWindowOfALevelThatWasNeverOpenedFails)
{
    Niveis n;
    // The level is set by hand, without a push, so only the main level exists and level 3 has no
    // window to select.
    n.modelo.nNivelAtual = 3;
    EXPECT_THROW(selecionaJanela(n.modelo), vb::VbError);
    // Back to 0 before the destructor, whose loop would otherwise pop three levels that were never
    // pushed.
    n.modelo.nNivelAtual = 0;
}
