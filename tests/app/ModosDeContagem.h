#pragma once
// A history played at the real player twice, in a lesson that keeps answer rows and in one
// that keeps counts alone (every statement weighing 1), and the counts of its exit rows.
#include "support/OraculoNotas.h"

#include <gtest/gtest.h>

#include <functional>

namespace modos {

using namespace oraculo;

// Right and wrong answers of every exit row the progress file holds.
using Contagem = std::pair<long, long>;

inline Contagem contagemDasSaidas(const LicaoNotas& licao)
{
    auto bd = db::Database::open(licao.arquivoProgresso(), db::OpenMode::ReadOnly, kSenhaProgresso);
    auto r = bd->openSnapshot("SELECT coalesce(sum(acertos), 0), coalesce(sum(erros), 0) FROM LINK_PROJ_USU");
    return {r->field(0).toLong(), r->field(1).toLong()};
}

// Right and wrong answers of the grade the end of a lesson that does not ask who its
// learner is recorded in his grades file; -1 and -1 without one.
inline Contagem contagemDaNota(const LicaoNotas& licao)
{
    if (!QFileInfo::exists(licao.arquivoProgresso()))
        return {-1, -1};
    auto bd = db::Database::open(licao.arquivoProgresso(), db::OpenMode::ReadOnly, kSenhaNotas);
    auto r = bd->openSnapshot("SELECT acertos, erros FROM PROJ_USU");
    if (r->eof())
        return {-1, -1};
    return {r->field(0).toLong(), r->field(1).toLong()};
}

// The lesson keeps answer rows (`detalhe`) or counts alone, every statement weighing 1.
inline void preparaModo(LicaoNotas& licao, bool detalhe)
{
    auto bd = db::Database::open(licao.pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
    bd->execute("UPDATE descricao SET grava_teste_detalhe = ?", {vb::Value::byte(detalhe ? 1 : 0)});
    bd->execute("DELETE FROM objenunciado");
}

// The learner at the real player, with the waits a test needs.
struct Jogada {
    Aluno& aluno;
    EstadoPlayer& p;
    controle& janela;

    bool chega(const QString& codigo)
    {
        return QTest::qWaitFor([&] { return p.modelo.objTelaAtual && p.modelo.objTelaAtual->codigo == codigo; },
                               20000);
    }
    bool livre()
    {
        return QTest::qWaitFor([&] { return !janela.Timer2->enabled() && !janela.TimerDelayLink->enabled(); },
                               30000);
    }
    // Gives the answers, one per exercise of screen `tela` in the oracle's order.
    void responde(const QString& tela, const std::vector<Acao>& acoes)
    {
        const std::vector<Exercicio> lista = exerciciosDe(tela);
        for (size_t i = 0; i < acoes.size() && i < lista.size(); ++i)
            aluno.responde(lista[i], acoes[i]);
    }
    void altF4()
    {
        QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier);
    }
    // Plays on to the lesson's end from its last screen.
    void fim()
    {
        ASSERT_TRUE(livre());
        p.modelo.nTelaAtual = p.modelo.nTotalTelas;
        ASSERT_TRUE(aluno.abre(kTelas.last()));
        ASSERT_TRUE(livre());
        janela.servicos().mnuavancar_Click(janela);
    }
};

// Plays `historia` on a new lesson in the mode given (`prepara` sets it up beyond that) and
// gives the counts `conta` reads in its progress file (by default, of its exit rows).
// `identifica`: the lesson asks who its learner is.
inline Contagem jogaNoModo(bool exame, bool detalhe, const std::function<void(LicaoNotas&)>& prepara,
                    const std::function<void(Jogada&)>& historia,
                    const std::function<Contagem(const LicaoNotas&)>& conta = contagemDasSaidas, bool identifica = true)
{
    LicaoNotas licao(exame, true, Gravacao::Respostas, identifica);
    preparaModo(licao, detalhe);
    if (prepara)
        prepara(licao);
    {
        Aluno aluno(licao);
        EXPECT_TRUE(aluno.inicia());
        Jogada j{aluno, aluno.p(), *aluno.p().objJanelaBase};
        historia(j);
        EXPECT_TRUE(QTest::qWaitFor([&j] { return j.janela.descarregada(); }, 30000)) << "the lesson ends";
    }
    return conta(licao);
}

// The history in both modes: the counts alone are those of the answer rows, and there is
// something to count. Without identification what is compared is the grade the lesson's end
// records in the grades file.
inline void confereModos(bool exame, const std::function<void(LicaoNotas&)>& prepara,
                  const std::function<void(Jogada&)>& historia, bool identifica = true)
{
    const auto conta = identifica ? contagemDasSaidas : contagemDaNota;
    const Contagem comRegistro = jogaNoModo(exame, true, prepara, historia, conta, identifica);
    const Contagem soContagem = jogaNoModo(exame, false, prepara, historia, conta, identifica);
    EXPECT_GT(comRegistro.first + comRegistro.second, 0);
    EXPECT_EQ(soContagem, comRegistro) << "right|wrong " << soContagem.first << "|" << soContagem.second
                                       << " where the answer rows give " << comRegistro.first << "|"
                                       << comRegistro.second;
}

} // namespace modos
