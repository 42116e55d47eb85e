// A lesson that keeps the counts of right and wrong answers alone (no answer rows): a close on
// the answered screen of exercises counts its answers as a lesson with answer rows records
// them, and an exam-style lesson counts every screen its check passes.
#include "GeradorDemo.h"
#include "PlayerFilho.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace playerfilho;

void preparaLicao(const QTemporaryDir& pasta, bool detalhe, bool exame)
{
    GeraProjetoDemo(pasta.path(), true);
    db::Database::open(QDir(pasta.path()).filePath(QStringLiteral("trovo.mdb")), db::OpenMode::ReadWrite)
        ->execute(QStringLiteral("UPDATE descricao SET grava_teste_detalhe = ?, teste_vest = ?"),
                  {vb::Value::byte(detalhe ? 1 : 0), vb::Value::byte(exame ? 1 : 0)});
}

// The exit row a close on the answered screen records, before any check.
std::optional<Saida> fechaNaTela(bool detalhe, bool exame, const char* letra, const char* palavra)
{
    QTemporaryDir pasta, notas, config;
    preparaLicao(pasta, detalhe, exame);
    if (!fechaAoResponder(respondendo(pasta, config, letra, palavra), notas))
        return std::nullopt;
    auto bd = progresso(notas);
    return bd ? ultimaSaida(*bd) : std::nullopt;
}

struct Resposta {
    const char* letra; // "-": the letter never turned
    const char* palavra;
};

} // namespace

// The learner answers the screen of exercises (the letter right, wrong or never turned; the
// word right or wrong) and the session ends (the close box's road). In both styles the exit
// row of a lesson that keeps counts alone holds what the same close records as answer rows
// in a lesson that keeps them: his answers counted, the letter never turned not counted.
TEST(ContagemSemRegistro, ACloseOnTheAnsweredScreenCountsItsAnswers)
{
    const Resposta respostas[] = {{"B", "Terra"}, {"A", "Marte"}, {"-", "Marte"}, {"-", "Terra"}};
    for (const bool exame : {false, true}) {
        for (const Resposta& r : respostas) {
            SCOPED_TRACE(std::string(exame ? "exam style " : "individual ") + r.letra + " " + r.palavra);
            const std::optional<Saida> comRegistro = fechaNaTela(true, exame, r.letra, r.palavra);
            const std::optional<Saida> soContagem = fechaNaTela(false, exame, r.letra, r.palavra);
            ASSERT_TRUE(comRegistro && soContagem) << "both closes record an exit row";
            EXPECT_EQ(soContagem->tela, QStringLiteral("exercicios"));
            EXPECT_GT(comRegistro->nota.first + comRegistro->nota.second, 0);
            EXPECT_EQ(soContagem->nota, comRegistro->nota) << "right and wrong as the answer rows count them";
        }
    }
}

// A close over a box of the check (the letter and the word wrong: the test's review, the
// score, the attempts left), by each road: the exit row holds the screen's answers as a close
// before the check counts them, once, not the nothing it held before.
TEST(ContagemSemRegistro, ACloseOverABoxOfTheCheckCountsTheScreenOnce)
{
    const std::optional<Saida> antes = fechaNaTela(false, false, "A", "Marte");
    ASSERT_TRUE(antes);
    ASSERT_GT(antes->nota.second, 0) << "the wrong letter and word are counted";
    const char* caixas[] = {"Reveja teste", "% Acertos=", "Tentativas Restantes"};
    int n = 0;
    for (const EstradaDeFecho& e : kEstradasSobreCaixa) {
        const char* caixa = caixas[n++ % 3];
        SCOPED_TRACE(std::string(e.nome) + " / " + caixa);
        ServidorX servidor;
        if (!preparaEstrada(servidor, e.road))
            continue;
        QTemporaryDir pasta, notas, config;
        preparaLicao(pasta, false, false);
        QProcessEnvironment ambiente = ambienteNaTela(respondendo(pasta, config, "A", "Marte"), servidor);
        ambiente.insert(QStringLiteral("TROVO_CAIXA_DA_VERIFICACAO"), QString::fromUtf8(caixa));
        QProcess player;
        iniciaPlayer(player, ambiente, notas);
        ASSERT_TRUE(player.waitForStarted(20000));
        ASSERT_NO_FATAL_FAILURE(fechaSobreACaixa(player, servidor, e, "caixa "));
        const std::optional<Saida> depois = ultimaSaida(*progresso(notas));
        ASSERT_TRUE(depois);
        EXPECT_EQ(depois->tela, QStringLiteral("exercicios"));
        EXPECT_EQ(depois->nota, antes->nota);
    }
}

// Exam style, counts alone: the learner answers the screen of exercises right and goes on
// with Page Down to the last screen and past it. His answers were counted by the check: the
// end offers no review of pending exercises and records the lesson's total with his right
// answers, none wrong: grade 100.
TEST(ContagemSemRegistro, AnExamStyleCheckCountsTheScreenAndTheEndFindsNothingPending)
{
    ServidorX servidor;
    if (!preparaEstrada(servidor, Road::Sigterm))
        return;
    QTemporaryDir pasta, notas, config;
    preparaLicao(pasta, false, true);
    QProcessEnvironment ambiente = ambienteNaTela(respondendo(pasta, config, "B", "Terra"), servidor);
    ambiente.insert(QStringLiteral("TROVO_FIM_PENDENTE"), QStringLiteral("1"));
    QProcess player;
    iniciaPlayer(player, ambiente, notas);
    ASSERT_TRUE(player.waitForStarted(20000));
    // The end either closes the lesson by itself or shows a box, whose text is printed.
    const QByteArray saida = esperaSaida(player, "pendentes ");
    if (const qsizetype i = saida.indexOf("texto "); i >= 0) {
        const QString texto = QString::fromUtf8(saida.mid(i, saida.indexOf('\n', i) - i));
        EXPECT_FALSE(texto.contains(QStringLiteral("pendentes"), Qt::CaseInsensitive)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("sem_avaliação"))) << texto.toStdString();
        ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    }
    ASSERT_TRUE(player.state() == QProcess::NotRunning || player.waitForFinished(20000));
    auto bd = progresso(notas);
    ASSERT_TRUE(bd);
    auto total = bd->openSnapshot(QStringLiteral("SELECT nota, acertos, erros FROM PROJ_USU"));
    ASSERT_FALSE(total->eof()) << "the end records the lesson's total";
    EXPECT_EQ(total->field(0).toDouble(), 100.0);
    EXPECT_GT(total->field(1).toLong(), 0) << "his right answers are counted";
    EXPECT_EQ(total->field(2).toLong(), 0);
}
