// A lesson that keeps counts alone, on a screen whose answers were counted already (by the
// exam-style check of Page Down, or by a link's check): the learner comes back and answers an
// exercise he had left unanswered, and closes the lesson there. The close counts that new
// answer, once, as a lesson keeping answer rows records it; the answers counted before are
// not counted again.
#include "ModosDeContagem.h"

#include <gtest/gtest.h>

using namespace modos;

TEST(ContagemDepoisDeContada, AnAnswerGivenAfterTheScreenWasCountedIsCountedByTheClose)
{
    enum class Volta { PaginaAbaixoEAcima, LinkERetornar, LinkEOrigem };
    struct Caso {
        const char* nome;
        bool exame;
        Volta volta;
        std::vector<Acao> antes;  // before the screen is counted
        std::vector<Acao> depois; // on the return, before the close
    };
    const Caso casos[] = {
        {"exam style, a letter, Page Down and Page Up, the blank",
         true, Volta::PaginaAbaixoEAcima, {Acao::Certa, Acao::Nada, Acao::Nada}, {Acao::Nada, Acao::Nada, Acao::Certa}},
        {"exam style, a letter wrong, Page Down and Page Up, the other letter",
         true, Volta::PaginaAbaixoEAcima, {Acao::Errada, Acao::Nada, Acao::Nada}, {Acao::Nada, Acao::Certa, Acao::Nada}},
        {"exam style, a piece, the link and Retornar, the picture",
         true, Volta::LinkERetornar, {Acao::Certa, Acao::Nada, Acao::Nada}, {Acao::Nada, Acao::Nada, Acao::Certa}},
        {"exam style, a piece, the link and Origem, the other piece",
         true, Volta::LinkEOrigem, {Acao::Certa, Acao::Nada, Acao::Nada}, {Acao::Nada, Acao::Certa, Acao::Nada}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        confereModos(c.exame, {}, [&c](Jogada& j) {
            const bool link = c.volta != Volta::PaginaAbaixoEAcima;
            const QString tela = link ? QStringLiteral("n_arrasta") : QStringLiteral("n_escolha");
            ASSERT_TRUE(j.aluno.abre(tela));
            j.responde(tela, c.antes);
            ASSERT_TRUE(j.livre());
            if (link) {
                ASSERT_TRUE(j.aluno.seguePeloRotulo(QStringLiteral("n_liga")));
                ASSERT_TRUE(j.livre());
                if (c.volta == Volta::LinkERetornar)
                    j.janela.mnuretornar->action()->trigger();
                else
                    j.janela.mnuorigem->action()->trigger();
            } else {
                QTest::keyClick(j.janela.picCorpo, Qt::Key_PageDown);
                ASSERT_TRUE(j.chega(QStringLiteral("n_arrasta")));
                ASSERT_TRUE(j.livre());
                QTest::keyClick(j.janela.picCorpo, Qt::Key_PageUp);
            }
            ASSERT_TRUE(j.chega(tela));
            ASSERT_TRUE(j.livre());
            j.responde(tela, c.depois);
            ASSERT_TRUE(j.livre());
            j.altF4();
        });
    }
}

namespace {

// The learner answers every exercise of the screen shown right (the lesson's essay is taken
// out of it) and goes on by Page Down to the next screen of the lesson.
void respondeCertoEAvanca(Jogada& j, const QString& tela)
{
    std::vector<Acao> acoes;
    for (const Exercicio& e : exerciciosDe(tela))
        acoes.push_back(e.tipo == TipoObj::dissertativa ? Acao::Nada : Acao::Certa);
    j.responde(tela, acoes);
    ASSERT_TRUE(j.livre());
    QTest::keyClick(j.janela.picCorpo, Qt::Key_PageDown);
    ASSERT_TRUE(j.chega(kTelas.at(kTelas.indexOf(tela) + 1)));
    ASSERT_TRUE(j.livre());
}

} // namespace

namespace {

enum class VoltaPor { Origem, Retornar, PaginaAcima };
struct CasoDeVolta {
    const char* nome;
    bool exame;
    const char* tela; // its link checks it; Page Up from the screen the link reaches comes back
    VoltaPor volta;
    std::vector<Acao> antes;  // before the link out
    std::vector<Acao> depois; // on the return, before Page Down
};
const CasoDeVolta kVoltas[] = {
    {"exam style, Origem, nothing changed",
     true, "n_arrasta", VoltaPor::Origem, {Acao::Certa, Acao::Certa, Acao::Errada}, {}},
    {"exam style, Retornar, the picture turned only on the return",
     true, "n_arrasta", VoltaPor::Retornar, {Acao::Certa, Acao::Certa, Acao::Nada}, {Acao::Nada, Acao::Nada, Acao::Errada}},
    {"exam style, Page Up, a piece placed only on the return",
     true, "n_arrasta", VoltaPor::PaginaAcima, {Acao::Nada, Acao::Certa, Acao::Errada}, {Acao::Certa, Acao::Nada, Acao::Nada}},
    {"exam style, a choice of an exam test, Origem",
     true, "n_prova", VoltaPor::Origem, {Acao::Certa, Acao::Errada, Acao::Nada}, {}},
    {"exam style, a choice of an exam test, Page Up, the other choice only on the return",
     true, "n_prova", VoltaPor::PaginaAcima, {Acao::Errada, Acao::Nada, Acao::Nada}, {Acao::Nada, Acao::Certa, Acao::Nada}},
    {"individual, Origem, all right", false, "n_arrasta", VoltaPor::Origem, {Acao::Certa, Acao::Certa, Acao::Certa}, {}},
    {"individual, Retornar, all right", false, "n_arrasta", VoltaPor::Retornar, {Acao::Certa, Acao::Certa, Acao::Certa}, {}},
    {"individual, Page Up, all right", false, "n_arrasta", VoltaPor::PaginaAcima, {Acao::Certa, Acao::Certa, Acao::Certa}, {}},
};

class ContagemDepoisDaVolta : public testing::TestWithParam<CasoDeVolta> {};

// The suite names each case by its history.
void PrintTo(const CasoDeVolta& c, std::ostream* os) { *os << c.nome; }

} // namespace

// The screen is checked by the label link that leaves it; the learner comes back to it
// ("Origem", "Retornar", Page Up), where his answers show again, counted, and goes on by
// Page Down, whose check must not count them a second time; an exercise he answers only on
// the return is counted, once. Every other screen he answers right, and he goes by Page Down
// to the lesson's end, so that no exercise is left for the end to count.
TEST_P(ContagemDepoisDaVolta, PageDownOnAScreenWhoseCountedAnswersCameBackCountsOnlyTheNewOnes)
{
    // The exam's screen, as the exercise screen, asks for the check before its link leaves it.
    // It has no essay: one never written counts at the end only where answer rows are kept.
    const auto prepara = [](LicaoNotas& licao) {
        auto bd = db::Database::open(licao.pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
        bd->execute("UPDATE tela SET avalia_hiperlink = 1 WHERE codigo = 'n_prova'");
        bd->execute("DELETE FROM dissertativa WHERE tela = 'n_prova'");
        bd->execute("DELETE FROM posicao WHERE tela = 'n_prova' AND objeto = 'dissertativa'");
    };
    const CasoDeVolta& c = GetParam();
    SCOPED_TRACE(c.nome);
    confereModos(c.exame, prepara, [&c](Jogada& j) {
        const QString tela = QString::fromLatin1(c.tela);
        const QString alvo = tela == QStringLiteral("n_prova") ? QStringLiteral("n_fim") : alvoDoLink(tela);
        ASSERT_TRUE(j.chega(kTelas.first()));
        ASSERT_TRUE(j.livre());
        for (qsizetype i = 0; kTelas.at(i) != tela; ++i)
            respondeCertoEAvanca(j, kTelas.at(i));
        j.responde(tela, c.antes);
        ASSERT_TRUE(j.livre());
        ASSERT_TRUE(j.aluno.seguePeloRotulo(alvo));
        ASSERT_TRUE(j.livre());
        switch (c.volta) {
        case VoltaPor::Origem: j.janela.mnuorigem->action()->trigger(); break;
        case VoltaPor::Retornar: j.janela.mnuretornar->action()->trigger(); break;
        case VoltaPor::PaginaAcima: QTest::keyClick(j.janela.picCorpo, Qt::Key_PageUp); break;
        }
        ASSERT_TRUE(j.chega(tela));
        ASSERT_TRUE(j.livre());
        j.responde(tela, c.depois);
        ASSERT_TRUE(j.livre());
        QTest::keyClick(j.janela.picCorpo, Qt::Key_PageDown);
        ASSERT_TRUE(j.chega(kTelas.at(kTelas.indexOf(tela) + 1)));
        ASSERT_TRUE(j.livre());
        for (qsizetype i = kTelas.indexOf(tela) + 1; i + 1 < kTelas.size(); ++i)
            respondeCertoEAvanca(j, kTelas.at(i));
        j.janela.servicos().mnuavancar_Click(j.janela);
    });
}

// Each return a test of its own, so that the suite runs them side by side.
INSTANTIATE_TEST_SUITE_P(Voltas, ContagemDepoisDaVolta, testing::ValuesIn(kVoltas),
                         [](const testing::TestParamInfo<CasoDeVolta>& info) { return std::to_string(info.index); });

// Individual style, a lesson that keeps counts only: the link's check counts the screen all
// right (3|0); back by "Retornar", the learner turns the picture wrong and goes on:
// that check counts nothing (every exercise there was counted) and keeps him; he turns it
// right and presses Page Down again: that retry counts the screen as any retry does (3|0).
// The first check is asked by "Avançar", the second by Page Down.
TEST(ContagemDepoisDeContada, ARetryAfterTheCheckOnAnswersThatCameBackCountsItsAnswers)
{
    const Contagem contagem = jogaNoModo(false, false, {}, [](Jogada& j) {
        ASSERT_TRUE(j.aluno.abre(QStringLiteral("n_arrasta")));
        j.responde(QStringLiteral("n_arrasta"), {Acao::Certa, Acao::Certa, Acao::Certa});
        ASSERT_TRUE(j.livre());
        ASSERT_TRUE(j.aluno.seguePeloRotulo(QStringLiteral("n_liga")));
        ASSERT_TRUE(j.livre());
        j.janela.mnuretornar->action()->trigger();
        ASSERT_TRUE(j.chega(QStringLiteral("n_arrasta")));
        ASSERT_TRUE(j.livre());
        j.responde(QStringLiteral("n_arrasta"), {Acao::Nada, Acao::Nada, Acao::Errada});
        ASSERT_TRUE(j.livre());
        j.janela.servicos().mnuavancar_Click(j.janela);
        ASSERT_TRUE(j.livre());
        ASSERT_EQ(j.p.modelo.objTelaAtual->codigo, QStringLiteral("n_arrasta")) << "the wrong picture keeps him";
        j.responde(QStringLiteral("n_arrasta"), {Acao::Nada, Acao::Nada, Acao::Certa});
        ASSERT_TRUE(j.livre());
        QTest::keyClick(j.janela.picCorpo, Qt::Key_PageDown);
        ASSERT_TRUE(j.chega(QStringLiteral("n_liga")));
        ASSERT_TRUE(j.livre());
        j.altF4();
    });
    EXPECT_EQ(contagem, Contagem(6, 0)) << "right|wrong " << contagem.first << "|" << contagem.second;
}
