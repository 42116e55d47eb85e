// A picture the lesson names that is not there: the screen goes on with its placeholder and
// the console (the one place a teacher preparing a lesson looks) names the file once, on
// every kind of screen object that shows a picture.
#include "support/DemoIniciada.h"
#include "support/MensagensGravadas.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

TEST(FiguraAusenteDemo, EachMissingPictureOfAScreenIsNamedOnceOnTheConsole)
{
    DemoIniciada demo;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    controle& janela = *demo.p.objJanelaBase;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000));
    struct Caso {
        const char* tela;
        QString figura;  // the demo's name, "pasta\\arquivo"
    };
    const Caso casos[] = {
        {"figuras", kCasaDemo},          // a picture
        {"figura_efeito", kFlorDemo},    // a picture with effects
        {"figura_animada", kGifDemo},    // an animated picture
        {"girar", kGiraCirculoDemo},     // the first face of a rotating picture
        {"animacao", kBola2Demo},        // a frame of an animation after its first
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        const QString arquivo = demo.pasta.filePath(QString(c.figura).replace(QLatin1Char('\\'), QLatin1Char('/')));
        ASSERT_TRUE(QFile::remove(arquivo));
        MensagensGravadas<QtWarningMsg> avisos;
        // Shown twice (the learner comes back to it): named once.
        for (int vez = 0; vez < 2; ++vez) {
            demo.p.modelo.sProximaTela = QString::fromLatin1(c.tela);
            janela.servicos().apagar_Tela();
            janela.servicos().carregar_tela(QString::fromLatin1(c.tela), true);
            ASSERT_EQ(demo.p.modelo.objTelaAtual->codigo, QString::fromLatin1(c.tela));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000));
        }
        const QString linha = QStringLiteral("Figura da aula não encontrada: ") + arquivo;
        EXPECT_EQ(avisos.linhas.count(linha), 1) << avisos.linhas.join(QLatin1Char('\n')).toStdString();
    }
}
