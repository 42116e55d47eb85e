// A learner's second run of the demo: the answers his first run recorded come back, and the
// screen's check in the real player judges them as recorded, whatever he answers now.
#include "PlayerRespondendo.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

// A run of the player answering the exercise screen with `letra` and `palavra`; with
// `caixa` it checks the screen and stops at the box holding that text. Ends it as the
// desktop session does (SIGTERM, which records like the close box) and gives its output.
QByteArray executa(const QTemporaryDir& pasta, const QTemporaryDir& config, const QTemporaryDir& notas,
                   const char* letra, const char* palavra, const char* caixa)
{
    QProcessEnvironment ambiente = ambienteDoPlayer(pasta, config);
    ambiente.insert(QStringLiteral("TROVO_LETRA"), QString::fromUtf8(letra));
    ambiente.insert(QStringLiteral("TROVO_PALAVRA"), QString::fromUtf8(palavra));
    if (caixa)
        ambiente.insert(QStringLiteral("TROVO_CAIXA_DA_VERIFICACAO"), QString::fromUtf8(caixa));
    QProcess player;
    iniciaPlayer(player, ambiente, notas);
    if (!player.waitForStarted(20000))
        return {};
    const QByteArray saida = esperaSaida(player, caixa ? "caixa " : "respondido");
    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    player.waitForFinished(20000);
    return saida;
}

} // namespace

TEST(RespostasGravadasPlayer, ASecondRunsRightAnswersToExercisesRecordedWrongAreNeitherCongratulatedNorReviewed)
{
    QTemporaryDir pasta, notas, config;
    GeraProjetoDemo(pasta.path(), true);
    // First run: the letter A and "Marte", both wrong; the pieces and the picture right.
    ASSERT_TRUE(executa(pasta, config, notas, "A", "Marte", nullptr).contains("respondido"));
    QStringList gravadas;
    {
        auto bd = progresso(notas);
        ASSERT_TRUE(bd);
        gravadas = respostasDaTela(*bd);
    }
    ASSERT_EQ(gravadas.size(), 5) << gravadas.join(QLatin1Char('\n')).toStdString();

    // Second run: the right letter and word now. The check counts the recorded verdicts:
    // three of five right, below the demo's aim of 80 %, which no new try can mend.
    const QByteArray saida = executa(pasta, config, notas, "B", "Terra", "% Acertos= 60");
    ASSERT_TRUE(saida.contains("caixa ")) << saida.toStdString();
    EXPECT_FALSE(saida.contains("ok Parab")) << saida.toStdString();
    EXPECT_FALSE(saida.contains("ok Reveja")) << saida.toStdString();
    EXPECT_FALSE(saida.contains("ok Você não completou")) << saida.toStdString();
    auto bd = progresso(notas);
    ASSERT_TRUE(bd);
    EXPECT_EQ(respostasDaTela(*bd), gravadas) << "the first answers are kept";
}
