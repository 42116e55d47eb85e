// A lesson that keeps counts only counts, on every road, what the same history records as
// answer rows in a lesson that keeps them: a wrong piece pasted into a gap that takes wrong
// pieces is a wrong answer; a rotating picture turned before a link out of its screen and
// turned again after the return counts once, by the picture the learner finally shows.
#include "ModosDeContagem.h"

#include <gtest/gtest.h>

namespace {

using namespace modos;

constexpr Acao N = Acao::Nada, R = Acao::Certa, W = Acao::Errada;

// The learner goes on by Page Down until the lesson's end unloads the window.
void vaiAteOFim(Jogada& j)
{
    for (int k = 0; k < 12 && !j.janela.descarregada(); ++k) {
        if (!j.livre())
            return;
        j.janela.servicos().mnuavancar_Click(j.janela);
        if (!QTest::qWaitFor([&j] { return j.janela.descarregada() || !j.janela.Timer2->enabled(); }, 5000))
            return;
    }
}

// The link of "n_arrasta" leads to "n_liga" without checking the screen: its answers are held.
void linkSemVerificar(LicaoNotas& licao)
{
    auto bd = db::Database::open(licao.pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
    bd->execute("UPDATE tela SET avalia_hiperlink = 0 WHERE codigo = 'n_arrasta'");
}

// The answers the learner gave, as the answer rows hold them: the rows the lesson's end
// wrote for exercises never answered (no verdict, target, text or choice) left out, as a
// lesson keeping counts alone has no register to name them.
Contagem respostasDadas(const LicaoNotas& licao)
{
    auto bd = db::Database::open(licao.arquivoProgresso(), db::OpenMode::ReadOnly, kSenhaProgresso);
    auto r = bd->openSnapshot(
        "SELECT coalesce(sum(certoerrado = 1), 0), coalesce(sum(certoerrado = 0 AND (coalesce(indice_soltar, 0) > 0"
        " OR coalesce(resposta, '') <> '' OR coalesce(textopreenchido, '') <> ''"
        " OR coalesce(alternativa_selecionada, 0) > 0)), 0) FROM TESTE_PROJ_USU");
    return {r->field(0).toLong(), r->field(1).toLong()};
}

} // namespace

// Gap 2 of "n_arrasta" takes wrong pieces: the learner drops piece 1 there (it sticks), leaves
// gap 1 empty and turns the picture right. Every road that counts the screen counts the
// pasted piece as wrong, as the answer rows record it.
TEST(ContagemColadaEGirada, AWrongPiecePastedIntoAGapCountsAsWrongOnEveryRoad)
{
    enum class Estrada { Fecho, AvancaEFecha, BuscaEFecha, LinkEFecha, Fim, Verificacao };
    struct Caso {
        const char* nome;
        bool exame;
        Estrada estrada;
    };
    const Caso casos[] = {
        {"individual, a close on the screen", false, Estrada::Fecho},
        {"individual, the search (a link that does not check), a close on the screen reached", false,
         Estrada::BuscaEFecha},
        {"individual, the check (unanswered counts as wrong), a close on the next screen", false,
         Estrada::Verificacao},
        {"exam style, a close on the screen", true, Estrada::Fecho},
        {"exam style, Page Down, a close on the next screen", true, Estrada::AvancaEFecha},
        {"exam style, a link out that does not check, a close on the screen reached", true, Estrada::LinkEFecha},
        {"exam style, Page Down to the lesson's end", true, Estrada::Fim},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto prepara = [&c](LicaoNotas& licao) {
            licao.colaErrado(QStringLiteral("n_arrasta"), 2);
            if (c.estrada == Estrada::LinkEFecha || c.estrada == Estrada::BuscaEFecha)
                linkSemVerificar(licao);
            if (c.estrada == Estrada::Verificacao) {
                auto bd = db::Database::open(licao.pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
                bd->execute("UPDATE tela SET errado_nrespondido = 1, tentativas_avancar = 1, porcentagem_acertos = 0"
                            " WHERE codigo = 'n_arrasta'");
            }
        };
        const auto historia = [&c](Jogada& j) {
            ASSERT_TRUE(j.aluno.abre("n_arrasta"));
            j.responde("n_arrasta", {W, N, R});
            ASSERT_EQ(j.janela.soltar[2]->caption(), j.janela.arrastar[1]->caption()) << "the piece sticks";
            ASSERT_TRUE(j.livre());
            switch (c.estrada) {
            case Estrada::Fecho: break;
            case Estrada::AvancaEFecha:
            case Estrada::Verificacao:
                j.janela.servicos().mnuavancar_Click(j.janela);
                ASSERT_TRUE(j.chega("n_liga"));
                break;
            case Estrada::BuscaEFecha:
                LinkTela(*j.p.nav, j.janela, QStringLiteral("n_liga"));
                ASSERT_TRUE(j.chega("n_liga"));
                break;
            case Estrada::LinkEFecha: ASSERT_TRUE(j.aluno.seguePeloRotulo(QStringLiteral("n_liga"))); break;
            case Estrada::Fim: vaiAteOFim(j); return;
            }
            ASSERT_TRUE(j.livre());
            j.altF4();
        };
        if (c.estrada != Estrada::Fim) {
            confereModos(c.exame, prepara, historia);
            continue;
        }
        // The end counts the exercises never answered in the answer rows alone.
        const Contagem comRegistro = jogaNoModo(c.exame, true, prepara, historia, respostasDadas);
        const Contagem soContagem = jogaNoModo(c.exame, false, prepara, historia);
        EXPECT_EQ(soContagem, comRegistro) << "right|wrong " << soContagem.first << "|" << soContagem.second
                                           << " where the answers given are " << comRegistro.first << "|"
                                           << comRegistro.second;
    }
}

// Exam style: the learner turns the picture of "n_arrasta" wrong, follows the link that does
// not check the screen, comes back by "Retornar" and turns the picture right. The screen's
// answer is the picture he shows at last, counted once, whatever road counts it.
TEST(ContagemColadaEGirada, APictureTurnedAgainAfterTheReturnCountsByWhatItShows)
{
    enum class Estrada { Fecho, Avanca, LinkDeNovo };
    struct Caso {
        const char* nome;
        Estrada estrada;
    };
    const Caso casos[] = {
        {"a close on the screen", Estrada::Fecho},
        {"Page Down, a close on the next screen", Estrada::Avanca},
        {"the link out again, a close on the screen reached", Estrada::LinkDeNovo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        confereModos(true, linkSemVerificar, [&c](Jogada& j) {
            ASSERT_TRUE(j.aluno.abre("n_arrasta"));
            j.responde("n_arrasta", {N, N, W});
            ASSERT_TRUE(j.livre());
            ASSERT_TRUE(j.aluno.seguePeloRotulo(QStringLiteral("n_liga")));
            ASSERT_TRUE(j.livre());
            j.janela.mnuretornar->action()->trigger();
            ASSERT_TRUE(j.chega("n_arrasta"));
            ASSERT_TRUE(j.livre());
            j.responde("n_arrasta", {N, N, R});
            ASSERT_TRUE(j.livre());
            switch (c.estrada) {
            case Estrada::Fecho: break;
            case Estrada::Avanca:
                j.janela.servicos().mnuavancar_Click(j.janela);
                ASSERT_TRUE(j.chega("n_liga"));
                break;
            case Estrada::LinkDeNovo: ASSERT_TRUE(j.aluno.seguePeloRotulo(QStringLiteral("n_liga"))); break;
            }
            ASSERT_TRUE(j.livre());
            j.altF4();
        });
    }
}
