// A lesson that keeps counts only, the learner not identified: the answers of a screen the
// screen list left unchecked are counted at the lesson's end on every road that ends it,
// before the end computes the grade, so that the summary names them and checks the aim
// against them. The partial summary shows them as the end will count them, without counting
// them twice.
#include "ModosDeContagem.h"

#include "activation/CodigosFuncao.h"
#include "navigation/Navegacao.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace modos;

constexpr Acao N = Acao::Nada, R = Acao::Certa, W = Acao::Errada, WR = Acao::ErradaDepoisCerta;

// PaginaAbaixo: the advance past the last screen (Page Down, "Avançar").
enum class Fim { PaginaAbaixo, Codigo309, Codigo310, PalavraFinalizar, PalavraFinalizarOrigem };

// A lesson that counts only, asks nobody to identify himself and aims at `meta` per cent,
// and its learner at the player.
struct SemIdentificacao {
    LicaoNotas licao{false, false, Gravacao::Contagem};
    Aluno aluno;

    explicit SemIdentificacao(int meta) : aluno((prepara(licao, meta), licao)) {}

    static void prepara(LicaoNotas& licao, int meta)
    {
        preparaModo(licao, false);
        auto bd = db::Database::open(licao.pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
        bd->execute("UPDATE descricao SET solicitaident = 0, porcentagem_acertos = ?", {int16_t(meta)});
    }

    EstadoPlayer& p() { return aluno.p(); }
    controle& janela() { return *aluno.p().objJanelaBase; }

    // The boxes `faz` shows.
    QStringList caixas(const std::function<void()>& faz)
    {
        const size_t de = aluno.dialogs().asked().size();
        faz();
        QStringList r;
        for (size_t i = de; i < aluno.dialogs().asked().size(); ++i)
            r << aluno.dialogs().asked()[i].text;
        return r;
    }
};

// Screen `tela` answered as `acoes` says, then the screen list's move to the last screen.
// The second screen is reached from the first answered all right and left by Page Down.
void respondeEVaiAoFim(Aluno& aluno, const std::vector<Acao>& acoes, const QString& tela = "n_escolha")
{
    ASSERT_TRUE(aluno.abre("n_escolha"));
    if (tela != "n_escolha") {
        const Visita certa{"n_escolha", {R, R, R}};
        for (size_t i = 0; i < certa.acoes.size(); ++i)
            aluno.responde(exerciciosDe(certa.tela)[i], certa.acoes[i]);
        ASSERT_TRUE(aluno.passa(certa));
        ASSERT_TRUE(aluno.chega(tela));
        ASSERT_TRUE(aluno.livre());
    }
    const std::vector<Exercicio> lista = exerciciosDe(tela);
    for (size_t i = 0; i < lista.size(); ++i)
        aluno.responde(lista[i], acoes[i]);
    ASSERT_TRUE(aluno.livre());
    aluno.vaiPelaLista("n_fim");
    ASSERT_TRUE(aluno.chega("n_fim"));
    ASSERT_TRUE(aluno.livre());
}

void termina(EstadoPlayer& p, Fim fim)
{
    controle& janela = *p.objJanelaBase;
    switch (fim) {
    case Fim::PaginaAbaixo: janela.servicos().mnuavancar_Click(janela); break;
    case Fim::Codigo309: avaliaFuncao(*p.codigos, janela, 309, 0, QString(), false, 0, 0); break;
    case Fim::Codigo310: avaliaFuncao(*p.codigos, janela, 310, 0, QString(), false, 0, 0); break;
    case Fim::PalavraFinalizar: executaPalavra(*p.codigos, janela, QStringLiteral("cmd_finalizar")); break;
    case Fim::PalavraFinalizarOrigem:
        executaPalavra(*p.codigos, janela, QStringLiteral("cmd_finalizarorigem"));
        break;
    }
}

QString metaNaoCumprida(int acertos, int erros, int nota)
{
    return QStringLiteral("Número de acertos: %1\nNúmero de erros: %2\nNOTA FINAL: %3%\nMETA PARA O PROJETO: 70%\n"
                          "*** NÃO CUMPRIU META - DEVERÁ SER REFEITO ***\n")
        .arg(acertos)
        .arg(erros)
        .arg(nota);
}

} // namespace

TEST(FimDepoisDaLista, EveryEndCountsTheAnswersTheListLeftBeforeItGrades)
{
    struct Caso {
        const char* nome;
        Fim fim;
        std::vector<Acao> acoes; // on "n_escolha": two letters and the blank
        int acertos, erros, nota;
        const char* tela = "n_escolha"; // "n_arrasta": two pieces and a picture
    };
    const Caso casos[] = {
        {"Page Down past the last screen", Fim::PaginaAbaixo, {R, N, W}, 1, 1, 50},
        {"function 309", Fim::Codigo309, {R, N, W}, 1, 1, 50},
        {"function 310", Fim::Codigo310, {R, N, W}, 1, 1, 50},
        {"command word cmd_finalizar", Fim::PalavraFinalizar, {R, N, W}, 1, 1, 50},
        {"command word cmd_finalizarorigem", Fim::PalavraFinalizarOrigem, {R, N, W}, 1, 1, 50},
        {"Page Down, a wrong blank alone", Fim::PaginaAbaixo, {N, N, W}, 0, 1, 0},
        {"Page Down, two right and a wrong letter", Fim::PaginaAbaixo, {R, W, R}, 2, 1, 66},
        // Beside three right answers the first screen's check counted: a wrong drop and a
        // wrong picture held.
        {"Page Down, a screen checked before", Fim::PaginaAbaixo, {W, N, W}, 3, 2, 60, "n_arrasta"},
        {"function 309, a screen checked before", Fim::Codigo309, {W, N, W}, 3, 2, 60, "n_arrasta"},
        // Nothing answered before the move: nothing held, the lesson without evaluation.
        {"Page Down, nothing answered", Fim::PaginaAbaixo, {N, N, N}, 0, 0, 100},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SemIdentificacao j(70);
        ASSERT_TRUE(j.aluno.inicia());
        EstadoPlayer& p = j.p();
        respondeEVaiAoFim(j.aluno, c.acoes, c.tela);
        const QStringList caixas = j.caixas([&] { termina(p, c.fim); });
        const QString caixa =
            c.acertos + c.erros > 0
                ? metaNaoCumprida(c.acertos, c.erros, c.nota)
                : QStringLiteral("TELA ATUAL:6/6\n\nProjeto sem avaliação. O sistema registrará 100% de aproveitamento.");
        EXPECT_TRUE(caixas.contains(caixa)) << caixas.join("\n--\n").toStdString();
        // Counted once: nothing is held for a later road to count again.
        EXPECT_EQ(p.navegacao.salvas.nAcertosAoFechar, 0);
        EXPECT_EQ(p.navegacao.salvas.nErrosAoFechar, 0);
    }
}

// "Situação" on the screen the list reached names the held answers as the end will count
// them, and asking for it counts nothing: the end counts them once.
TEST(FimDepoisDaLista, ThePartialSummaryShowsTheHeldAnswersWithoutCountingThem)
{
    SemIdentificacao j(70);
    ASSERT_TRUE(j.aluno.inicia());
    respondeEVaiAoFim(j.aluno, {R, N, W});
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_EQ(j.caixas([&] { j.janela().mnunota->action()->trigger(); }),
                  QStringList{"TELA ATUAL:6/6\n\nNúmero de acertos: 1\nNúmero de erros: 1\nNota Parcial: 50%"});
        EXPECT_EQ(j.p().modelo.nTotalAcertos, 0);
        EXPECT_EQ(j.p().modelo.nTotalErros, 0);
    }
    EXPECT_TRUE(j.caixas([&] { termina(j.p(), Fim::PaginaAbaixo); }).contains(metaNaoCumprida(1, 1, 50)));
}

// Back on the screen whose answers were held, they are his to go on answering there, not
// held any more: the summary counts nothing of them until its check does.
TEST(FimDepoisDaLista, ThePartialSummaryCountsNoHeldAnswersOnceTheyAreBackOnTheirScreen)
{
    SemIdentificacao j(70);
    ASSERT_TRUE(j.aluno.inicia());
    respondeEVaiAoFim(j.aluno, {R, N, W});
    j.aluno.vaiPelaLista("n_escolha");
    ASSERT_TRUE(j.aluno.chega("n_escolha"));
    ASSERT_TRUE(j.aluno.livre());
    EXPECT_EQ(j.caixas([&] { j.janela().mnunota->action()->trigger(); }),
              QStringList{"TELA ATUAL:1/6\n\nNada foi avaliado"});
}

// The grade oracle's histories whose end follows the screen list's move out of a partly
// answered screen, in a lesson that keeps counts only, the learner identified or not: the
// progress file, or the grades file the end writes, holds what the rules give.
TEST(FimDepoisDaLista, HistoriesEndingAfterAListMoveAgreeWithTheOracle)
{
    const Passagem PgDn = Passagem::Avanca, PgUp = Passagem::Recua;
    const auto pelaLista = [](Visita v) {
        v.lista = true;
        return v;
    };
    const Visita tudoCerto{"n_escolha", {R, R, R}};
    const struct {
        const char* caso;
        bool exame;
        std::vector<Visita> visitas;
    } casos[] = {
        {"individual, on by Page Down from the screen the list showed", false,
         {pelaLista({"n_escolha", {R, N, W}, PgDn, Volta::Fica, {R, R, R, R, R}})}},
        {"individual, on by Page Up from the screen the list showed", false,
         {pelaLista({"n_arrasta", {W, R, N}, PgUp, Volta::Fica, {N, N, N}})}},
        {"individual, a screen checked before", false,
         {tudoCerto, pelaLista({"n_arrasta", {R, N, W}, PgDn, Volta::Fica, {R, R, R}})}},
        {"individual, nothing answered before the move", false,
         {pelaLista({"n_escolha", {N, N, N}, PgDn, Volta::Fica, {R, R, R, R, R}})}},
        {"exam style, on by Page Down", true, {pelaLista({"n_arrasta", {N, W, R}, PgDn, Volta::Fica, {WR, R, N}})}},
    };
    for (const auto& c : casos) {
        for (const bool identificado : {true, false}) {
            SCOPED_TRACE(std::string(c.caso) + (identificado ? "" : ", not identified"));
            Gravado g;
            EXPECT_EQ(emTexto(verifica({Execucao{c.visitas, Saida::Fim}}, c.exame, &g, Gravacao::Contagem,
                                       identificado)),
                      "");
            EXPECT_TRUE(g.total);
        }
    }
}
