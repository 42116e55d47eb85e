// A learner's second run of the demo: the answers his first run recorded come back, and the
// screen's check in the real player judges them as recorded, whatever he answers now.
#include "GeradorDemo.h"
#include "PlayerFilho.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using namespace playerfilho;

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

TEST(RespostasGravadasPlayer, ASecondRunsCheckJudgesTheRecordedAnswersNotTheNewOnes)
{
    const struct {
        const char* nome;
        const char* letra1;
        const char* palavra1;
        const char* letra2;
        const char* palavra2;
        const char* caixa; // the box the check comes to, passing none of the forbidden ones
    } casos[] = {
        // Recorded wrong, answered right now: three of five right as recorded, below the
        // demo's aim of 80 %, which no new try can mend: no congratulation, no retry.
        {"recorded wrong, new right", "A", "Marte", "B", "Terra", "% Acertos= 60"},
        // Recorded right, answered wrong now: all right as recorded, nothing to review.
        {"recorded right, new wrong", "B", "Terra", "A", "Marte", "Parabéns"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta, notas, config;
        GeraProjetoDemo(pasta.path(), true);
        // First run: the pieces and the picture right, the letter and the word as given.
        ASSERT_TRUE(executa(pasta, config, notas, c.letra1, c.palavra1, nullptr).contains("respondido"));
        QStringList gravadas;
        {
            auto bd = progresso(notas);
            ASSERT_TRUE(bd);
            gravadas = respostasDaTela(*bd);
        }
        ASSERT_EQ(gravadas.size(), 5) << gravadas.join(QLatin1Char('\n')).toStdString();

        const QByteArray saida = executa(pasta, config, notas, c.letra2, c.palavra2, c.caixa);
        EXPECT_TRUE(saida.contains("caixa ")) << saida.toStdString();
        for (const char* proibida : {"ok Parab", "ok Reveja", "ok Você não completou", "ok Tentativas"})
            EXPECT_FALSE(saida.contains(proibida)) << proibida << "\n" << saida.toStdString();
        auto bd = progresso(notas);
        ASSERT_TRUE(bd);
        EXPECT_EQ(respostasDaTela(*bd), gravadas) << "the first answers are kept";
    }
}
