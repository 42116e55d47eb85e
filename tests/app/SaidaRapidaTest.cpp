// Leaving a screen before it shows: a screen whose objects are loaded but not shown yet is
// cleared, its animations, films, sounds and timers with it, with no step passed over (the
// clearing once unloaded the timers of animations never shown, and said so on the console).
#include "support/DemoIniciada.h"
#include "support/MensagensGravadas.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(SaidaRapida, AScreenLeftBeforeItShowsItsObjectsIsClearedWithNoStepPassedOver)
{
    DemoIniciada demo;
    EstadoPlayer& p = demo.p;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    controle& janela = *p.objJanelaBase;
    for (const char* tela : {"abertura", "efeitos", "animacao", "figura_efeito", "figura_animada", "filme",
                             "botao_filme", "funcoes", "memoria", "girar", "votacao"}) {
        SCOPED_TRACE(tela);
        MensagensGravadas<QtWarningMsg> avisos;
        p.modelo.sProximaTela = tela;
        janela.servicos().apagar_Tela();
        janela.servicos().carregar_tela(tela, false);
        ASSERT_EQ(p.modelo.objTelaAtual->codigo, QString::fromLatin1(tela));
        ASSERT_GT(p.modelo.atual.colRotulos->Count(), 0);
        p.modelo.sProximaTela = QStringLiteral("fim");
        janela.servicos().apagar_Tela();
        EXPECT_EQ(p.modelo.atual.colRotulos->Count(), 0);
        EXPECT_TRUE(avisos.linhas.filter(QStringLiteral("deixado de lado")).isEmpty())
            << avisos.linhas.join(QLatin1Char('\n')).toStdString();
    }
}
