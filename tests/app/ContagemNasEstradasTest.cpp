// A lesson that keeps the counts of right and wrong answers alone counts, on every road, what
// the same history records as answer rows in a lesson that keeps them (every statement
// weighing 1): the answers of a screen left by a jump that does not check it, answers a check
// counted that come back on the screen by a return, the answers a missed minimum grade
// leaves on the screen. And an exam-style essay never written counts at the lesson's end as
// an unanswered exercise does.
#include "ModosDeContagem.h"

#include <gtest/gtest.h>

namespace {

using namespace modos;

enum class Salto { Busca, Lista, PaginaAcima };

// The screen "n_escolha" allows one attempt and has no aim; its title label is an activation
// exit to "n_arrasta" that asks `nota` %.
void saidaComNotaMinima(LicaoNotas& licao, int nota)
{
    licao.saidaPorAtivacao(QStringLiteral("n_escolha"), QStringLiteral("n_arrasta"));
    auto bd = db::Database::open(licao.pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
    bd->execute("UPDATE objativa SET nota = ? WHERE tela = 'n_escolha'", {float(nota)});
    bd->execute("UPDATE tela SET porcentagem_acertos = 0, tentativas_avancar = 1 WHERE codigo = 'n_escolha'");
}

// The learner answers "n_escolha" one right and two wrong, clicks its exit, is told he missed
// the minimum grade ("OK") and stays on the screen.
void perdeNotaMinima(Jogada& j)
{
    ASSERT_TRUE(j.aluno.abre("n_escolha"));
    j.responde("n_escolha", {Acao::Certa, Acao::Errada, Acao::Errada});
    ASSERT_TRUE(j.livre());
    QTest::mouseClick(j.janela.rotulo[1], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&j] {
            for (const forms::Question& q : j.aluno.dialogs().asked())
                if (q.text.contains(QStringLiteral("nota mínima")))
                    return true;
            return false;
        },
        20000));
    ASSERT_TRUE(j.livre());
    ASSERT_EQ(j.p.modelo.objTelaAtual->codigo, QStringLiteral("n_escolha"));
}

} // namespace

// The learner answers a screen partly (a test wrong, one right, the blank or a picture left)
// and leaves it by a jump that does not check it: the search, the screen list, Page Up in
// the sequence. He closes the lesson on the screen reached: his answers there are counted,
// once, as the answer rows record them.
TEST(ContagemNasEstradas, AScreenLeftByAJumpThatDoesNotCheckItIsCountedByTheClose)
{
    struct Caso {
        const char* nome;
        bool exame;
        Salto salto;
    };
    const Caso casos[] = {
        {"individual, search", false, Salto::Busca},
        {"individual, screen list", false, Salto::Lista},
        {"individual, Page Up", false, Salto::PaginaAcima},
        {"exam style, search", true, Salto::Busca},
        {"exam style, screen list", true, Salto::Lista},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        confereModos(c.exame, {}, [&c](Jogada& j) {
            const bool recua = c.salto == Salto::PaginaAcima;
            // Page Up leaves the second screen for the first; the jumps leave the first.
            const QString de = recua ? QStringLiteral("n_arrasta") : QStringLiteral("n_escolha");
            const QString para = recua ? QStringLiteral("n_escolha") : QStringLiteral("n_fim");
            ASSERT_TRUE(j.aluno.abre(de));
            if (recua)
                j.responde(de, {Acao::Certa, Acao::Nada, Acao::Errada}); // a piece placed, the picture wrong
            else
                j.responde(de, {Acao::Errada, Acao::Certa, Acao::Nada}); // the blank left empty
            ASSERT_TRUE(j.livre());
            switch (c.salto) {
            case Salto::Busca: LinkTela(*j.p.nav, j.janela, para); break;
            case Salto::Lista: j.aluno.vaiPelaLista(para); break;
            case Salto::PaginaAcima: QTest::keyClick(j.janela.picCorpo, Qt::Key_PageUp); break;
            }
            ASSERT_TRUE(j.chega(para));
            ASSERT_TRUE(j.livre());
            j.altF4();
        });
    }
}

// The screen is checked by the label link that leaves it ("Parabéns !" in individual style);
// the learner comes back to it (Page Up, "Retornar", "Origem"), where his answers show again,
// and closes the lesson: they are counted once.
TEST(ContagemNasEstradas, AnswersACheckCountedComeBackCountedAfterTheLinkOutAndBack)
{
    enum class Volta { PaginaAcima, Retornar, Origem };
    struct Caso {
        const char* nome;
        bool exame;
        std::vector<Acao> acoes;
        Volta volta;
    };
    const Caso casos[] = {
        {"individual, all right, Page Up", false, {Acao::Certa, Acao::Certa, Acao::Certa}, Volta::PaginaAcima},
        {"individual, all right, Retornar", false, {Acao::Certa, Acao::Certa, Acao::Certa}, Volta::Retornar},
        {"exam style, one wrong, Page Up", true, {Acao::Certa, Acao::Certa, Acao::Errada}, Volta::PaginaAcima},
        {"exam style, one wrong, Origem", true, {Acao::Certa, Acao::Certa, Acao::Errada}, Volta::Origem},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        confereModos(c.exame, {}, [&c](Jogada& j) {
            ASSERT_TRUE(j.aluno.abre("n_arrasta"));
            j.responde("n_arrasta", c.acoes);
            ASSERT_TRUE(j.livre());
            ASSERT_TRUE(j.aluno.seguePeloRotulo(QStringLiteral("n_liga")));
            ASSERT_TRUE(j.livre());
            switch (c.volta) {
            case Volta::PaginaAcima: QTest::keyClick(j.janela.picCorpo, Qt::Key_PageUp); break;
            case Volta::Retornar: j.janela.mnuretornar->action()->trigger(); break;
            case Volta::Origem: j.janela.mnuorigem->action()->trigger(); break;
            }
            ASSERT_TRUE(j.chega("n_arrasta"));
            ASSERT_TRUE(j.livre());
            j.altF4();
        });
    }
}

// The screen allows one attempt and has no aim; its title label is an activation exit that
// asks 50 %. The learner answers one right and two wrong, clicks the label, is told he missed
// the minimum grade ("OK"), and closes the lesson on the screen: the answers it shows are
// counted, as the answer rows record them (and as a close over that box counts them).
TEST(ContagemNasEstradas, AMissedMinimumGradeLeavesTheShownAnswersForTheClose)
{
    confereModos(false, [](LicaoNotas& licao) { saidaComNotaMinima(licao, 50); }, [](Jogada& j) {
        perdeNotaMinima(j);
        j.altF4();
    });
}

// Before that, the learner answered "n_arrasta" all right and left it by Page Down. A missed
// minimum grade takes nothing away from what was counted: the close's stretch holds the
// first screen's answers beside those the screen shows, as the answer rows keep them, in a
// lesson that asks who its learner is and in one whose end records the grade.
TEST(ContagemNasEstradas, AMissedMinimumGradeKeepsWhatWasCountedBefore)
{
    for (const bool identifica : {true, false}) {
        SCOPED_TRACE(identifica ? "the learner identified" : "no identification");
        confereModos(
            false, [](LicaoNotas& licao) { saidaComNotaMinima(licao, 100); },
            [identifica](Jogada& j) {
                ASSERT_TRUE(j.aluno.abre("n_arrasta"));
                j.responde("n_arrasta", {Acao::Certa, Acao::Certa, Acao::Certa});
                ASSERT_TRUE(j.livre());
                j.janela.servicos().mnuavancar_Click(j.janela);
                ASSERT_TRUE(j.chega("n_liga"));
                perdeNotaMinima(j);
                if (identifica)
                    j.altF4();
                else
                    j.fim();
            },
            identifica);
    }
}

// Exam style with answer rows: the learner answers the exam's tests (one right, one wrong)
// and leaves the essay unwritten, or writes it and empties it again before the check; he
// goes on to the lesson's end. The essay's row counts as an unanswered exercise: wrong, with
// its statement's weight (1 without a statement), in the rows and in the total alike, and no
// essay waits for the teacher.
TEST(ContagemNasEstradas, AnEssayNeverWrittenCountsAsUnansweredAtTheEnd)
{
    struct Caso {
        const char* nome;
        bool escritaEApagada;
        float peso; // 0: no statement
    };
    const Caso casos[] = {
        {"never written, no statement", false, 0.0f},
        {"never written, a statement weighing 3", false, 3.0f},
        {"written and emptied, a statement weighing 2", true, 2.0f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LicaoNotas licao(true);
        if (c.peso > 0.0f) {
            auto bd = db::Database::open(licao.pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
            bd->insertRow("objenunciado", {{"tela", "n_prova"}, {"tipoobj", vb::Value::byte(TipoObj::dissertativa)},
                                           {"indice", int32_t(1)}, {"enunciado", "Por que chove"}, {"peso", c.peso}});
        }
        {
            Aluno aluno(licao);
            ASSERT_TRUE(aluno.inicia());
            Jogada j{aluno, aluno.p(), *aluno.p().objJanelaBase};
            ASSERT_TRUE(aluno.abre("n_prova"));
            j.responde("n_prova", {Acao::Certa, Acao::Errada, c.escritaEApagada ? Acao::Certa : Acao::Nada});
            if (c.escritaEApagada)
                j.janela.Dissertativa[1]->setPlainText(QStringLiteral("   "));
            ASSERT_TRUE(j.livre());
            j.janela.servicos().mnuavancar_Click(j.janela);
            ASSERT_TRUE(j.chega("n_fim"));
            ASSERT_TRUE(j.livre());
            j.janela.servicos().mnuavancar_Click(j.janela);
            ASSERT_TRUE(QTest::qWaitFor([&j] { return j.janela.descarregada(); }, 30000));
        }
        auto bd = db::Database::open(licao.arquivoProgresso(), db::OpenMode::ReadOnly, kSenhaProgresso);
        auto redacao = bd->openSnapshot("SELECT peso, certoerrado FROM TESTE_PROJ_USU WHERE tela = 'n_prova' AND tipoobj = ?",
                                        {vb::Value::byte(TipoObj::dissertativa)});
        ASSERT_FALSE(redacao->eof()) << "the end records the essay as unanswered";
        const double peso = c.peso > 0.0f ? c.peso : 1.0;
        EXPECT_EQ(redacao->field(0).toDouble(), peso);
        EXPECT_EQ(redacao->field(1).toDouble(), 0.0);
        auto linhas = bd->openSnapshot("SELECT sum(peso * certoerrado), sum(CASE WHEN certoerrado = 0 THEN peso END)"
                                       " FROM TESTE_PROJ_USU");
        auto total = bd->openSnapshot("SELECT acertos, erros, pendente FROM PROJ_USU");
        ASSERT_FALSE(total->eof());
        EXPECT_EQ(total->field(0).toDouble(), linhas->field(0).toDouble());
        EXPECT_EQ(total->field(1).toDouble(), linhas->field(1).toDouble()) << "the essay's weight among the errors";
        EXPECT_EQ(total->field(2).toLong(), 0) << "no essay waits for the teacher";
    }
}
