// A short random walk of the demo played in this process (tests/support/PasseioDemo.h; the
// long one is bench/walk_soak.sh): Page Down and Page Up keep answering whatever the learner
// did before them.
#include "support/PasseioDemo.h"

#include <gtest/gtest.h>

TEST(PasseioTeclas, PageDownAndPageUpAnswerAllAlongARandomWalkOfTheDemo)
{
    PasseioDemo::Opcoes opcoes;
    opcoes.semente = 7;
    // A shorter navigation guard walks more steps in the time; its length decides nothing.
    opcoes.intervaloGuarda = 300;
    PasseioDemo passeio(opcoes);
    ResultadoPasseio r;
    ASSERT_TRUE(passeio.caminha(250, r)) << "the demo did not start";
    QString travadas;
    for (const QString& t : r.travadas)
        travadas += t + QLatin1Char('\n');
    EXPECT_TRUE(r.travadas.empty()) << qPrintable(travadas);
    // The walk checked keys and met windows: a walk that checks nothing proves nothing.
    EXPECT_GE(r.avancosConferidos, 15);
    EXPECT_GE(r.recuosConferidos, 8);
    EXPECT_GE(r.janelasFechadas, 5);
}
