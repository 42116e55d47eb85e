#pragma once
// The demo lesson played in this process, its first screen shown, with the dialogs'
// answers scripted. The windows' own guards are ended as their ticks would end them.
#include "support/DemoIniciada.h"

#include <QAction>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

struct Demo : DemoIniciada {
    // `prepara` may add to the demo's player folder before the player opens it.
    explicit Demo(const std::function<void(const QString& pasta)>& prepara = {})
    {
        if (prepara)
            prepara(pasta.path());
        EXPECT_EQ(inicia(), ResultadoInicio::JanelaMostrada);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !p.inicio.lFundoVisivel; }, 5000));
        // The windows' own guards, running since their creation, end as their ticks would.
        janela().Timer2_Timer();
        janela().TimerDelayLink_Timer();
    }

    controle& janela() { return *p.objJanelaBase; }
    QString tela() const { return p.modelo.objTelaAtual->codigo; }
    void clica(forms::MenuItem* menu) { menu->action()->trigger(); }
    std::vector<QString> pilha() const
    {
        return {p.modelo.vetPilhaLinks.begin() + 1, p.modelo.vetPilhaLinks.begin() + 1 + p.modelo.nPilhaLinks};
    }
    // The menus of the sequence, and of a link chain (Situação shows in both).
    void menusSequencia(bool sequencia)
    {
        controle& j = janela();
        EXPECT_EQ(j.mnuvoltar->isVisible(), sequencia);
        EXPECT_EQ(j.mnuavancar->isVisible(), sequencia);
        EXPECT_EQ(j.mnuorigem->isVisible(), !sequencia);
        EXPECT_EQ(j.mnuretornar->isVisible(), !sequencia);
    }
    // The advance; the demo's exercises answered right first, with their congratulation.
    // Any other screen is excused from the exercise check, as a waiving click excuses it,
    // so that the walk does not depend on what other screens ask.
    void avanca()
    {
        const LTprojeto& projeto = *p.modelo.objProjetoAtual;
        if (tela() == "exercicios") {
            respondeExerciciosDemo(p, "B", "Terra");
            if (projeto.teste_vest != 1 && projeto.oculta_avaliacao == 0 && projeto.omite_avaliacao == 0)
                dialogs.answer(0);
        } else {
            p.modelo.lDispensaAvaliacao = 1;
        }
        clica(janela().mnuavancar);
        janela().Timer2_Timer();
    }
    // Advances screen by screen until `codigo` shows, at most once per screen of the lesson.
    void avancaAte(const QString& codigo)
    {
        for (qsizetype i = 0; i < telasDemo().size() && tela() != codigo; ++i)
            avanca();
    }
};
