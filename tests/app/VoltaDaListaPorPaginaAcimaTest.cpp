// A screen left by the screen list keeps its answers held; Page Up from the screen the list
// showed (which checks that screen in exam style, and holds it in individual style) brings
// the learner back to it. He finds every answer of his shown again (a letter,
// a blank, a piece placed, a picture turned, an exam-style choice, an essay), and whichever
// road then leaves the screen (Page Down, a close, a jump from the search, the lesson's end)
// records each of them once: the files hold what they hold when he comes back by the list
// itself, a return the register rules already agree on.
#include "support/OraculoNotas.h"

#include <gtest/gtest.h>

namespace {

using namespace oraculo;

constexpr Acao N = Acao::Nada, R = Acao::Certa, W = Acao::Errada;

enum class Estrada { PaginaAbaixo, AltF4, Busca, Fim };

const char* nomeDa(Estrada e)
{
    switch (e) {
    case Estrada::PaginaAbaixo: return "Page Down, Alt+F4 on the next screen";
    case Estrada::AltF4: return "Alt+F4 on it";
    case Estrada::Busca: return "a jump from the search, Alt+F4 there";
    case Estrada::Fim: return "Page Down, the end";
    }
    return "";
}

QString seguinte(const QString& tela) { return kTelas.at(kTelas.indexOf(tela) + 1); }

// Whether the screen shows the answer the learner gave to exercise `e` before the list.
bool mostraResposta(EstadoPlayer& p, const Exercicio& e, Acao a)
{
    controle& j = *p.objJanelaBase;
    const NivelModelo& n = p.modelo.atual;
    const bool bem = a == Acao::Certa;
    switch (e.tipo) {
    case TipoObj::teste: {
        const LTteste& t = *n.colTestes->Item(e.indice);
        const QString letra = bem ? QString(QChar(64 + t.resposta)) : (t.resposta == 1 ? "C" : "A");
        return t.escolhida && j.teste[e.indice]->caption() == letra;
    }
    case TipoObj::preenchimento: return j.preenchimento[e.indice]->text() == (bem ? "Terra" : "Marte");
    case TipoObj::arrastar: return j.arrastar[e.indice]->isHidden();
    case TipoObj::gira: {
        const LTgira& g = *n.colGiras->Item(e.indice);
        return g.girada && g.qual_escolhi == (bem ? g.resposta : (g.resposta == 1 ? 2 : 1));
    }
    case TipoObj::teste_vest: return n.colTestes_vest->Item(e.indice)->resposta_usu == (bem ? Aluno::certo(e) : 1);
    case TipoObj::dissertativa: return !j.Dissertativa[e.indice]->toPlainText().trimmed().isEmpty();
    default: return false;
    }
}

// The same work as the oracle knows it: the list's way there and back by the list, then the
// road (the end passes every later screen unanswered).
Execucao comoOOraculoConhece(const QString& tela, const std::vector<Acao>& acoes, Estrada estrada)
{
    Execucao x;
    const std::vector<Acao> nadaNoAlvo(exerciciosDe(alvoDoLink(tela)).size(), N);
    Visita v{tela, acoes, Passagem::Avanca, Volta::Origem, nadaNoAlvo};
    v.lista = true;
    x.visitas = {v};
    x.saida = Saida::AltF4;
    if (estrada == Estrada::PaginaAbaixo)
        x.visitas.push_back({seguinte(tela), std::vector<Acao>(exerciciosDe(seguinte(tela)).size(), N)});
    if (estrada == Estrada::Fim) {
        for (int i = kTelas.indexOf(tela) + 1; i < kTelas.size(); ++i)
            x.visitas.push_back({kTelas.at(i), std::vector<Acao>(exerciciosDe(kTelas.at(i)).size(), N)});
        x.saida = Saida::Fim;
    }
    return x;
}

} // namespace

TEST(VoltaDaListaPorPaginaAcima, TheHeldAnswersComeBackAndAreRecordedOnceOnEveryRoad)
{
    struct Caso {
        Gravacao gravacao;
        const char* tela;
        std::vector<Acao> acoes;
        Estrada estrada;
        bool exame = true;
    };
    const Caso casos[] = {
        {Gravacao::Respostas, "n_escolha", {R, W, R}, Estrada::PaginaAbaixo},
        {Gravacao::Respostas, "n_escolha", {W, N, R}, Estrada::AltF4},
        {Gravacao::Respostas, "n_escolha", {R, R, N}, Estrada::Busca},
        {Gravacao::Respostas, "n_escolha", {N, W, R}, Estrada::Fim},
        {Gravacao::Respostas, "n_arrasta", {R, N, W}, Estrada::PaginaAbaixo},
        {Gravacao::Respostas, "n_arrasta", {R, N, R}, Estrada::AltF4},
        {Gravacao::Respostas, "n_arrasta", {N, R, W}, Estrada::Busca},
        {Gravacao::Respostas, "n_arrasta", {R, N, W}, Estrada::Fim},
        {Gravacao::Respostas, "n_prova", {R, W, R}, Estrada::PaginaAbaixo},
        {Gravacao::Respostas, "n_prova", {R, N, R}, Estrada::Busca},
        {Gravacao::Respostas, "n_prova", {W, R, N}, Estrada::Fim},
        {Gravacao::Contagem, "n_escolha", {R, W, R}, Estrada::AltF4},
        {Gravacao::Contagem, "n_arrasta", {R, N, W}, Estrada::PaginaAbaixo},
        {Gravacao::Contagem, "n_prova", {R, W, R}, Estrada::Busca},
        {Gravacao::Contagem, "n_escolha", {W, N, R}, Estrada::Fim},
        {Gravacao::Respostas, "n_escolha", {R, W, R}, Estrada::PaginaAbaixo, false},
        {Gravacao::Respostas, "n_escolha", {W, N, R}, Estrada::AltF4, false},
        {Gravacao::Respostas, "n_arrasta", {R, R, R}, Estrada::Busca, false},
        {Gravacao::Respostas, "n_prova", {W, R, N}, Estrada::Fim, false},
        {Gravacao::Copias, "n_escolha", {R, N, W}, Estrada::AltF4, false},
        {Gravacao::Contagem, "n_escolha", {R, W, R}, Estrada::AltF4, false},
        {Gravacao::Contagem, "n_arrasta", {R, N, W}, Estrada::PaginaAbaixo, false},
        {Gravacao::Contagem, "n_prova", {R, W, R}, Estrada::Fim, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.exame ? "exam style, " : "individual style, ") +
                     (c.gravacao == Gravacao::Contagem ? "counts only, " : c.gravacao == Gravacao::Copias ? "with copies, " : "") + c.tela + ", " + nomeDa(c.estrada));
        const QString tela = QString::fromLatin1(c.tela);
        LicaoNotas licao(c.exame, true, c.gravacao);
        {
            Aluno aluno(licao);
            ASSERT_TRUE(aluno.inicia());
            ASSERT_TRUE(aluno.abre(tela));
            EstadoPlayer& p = aluno.p();
            controle& janela = *p.objJanelaBase;
            const std::vector<Exercicio> lista = exerciciosDe(tela);
            for (const bool errados : {true, false})
                for (size_t i = 0; i < lista.size(); ++i)
                    if ((c.acoes[i] == W) == errados)
                        aluno.responde(lista[i], c.acoes[i]);

            ASSERT_TRUE(aluno.livre());
            aluno.vaiPelaLista(seguinte(tela));
            ASSERT_TRUE(aluno.chega(seguinte(tela)));
            ASSERT_TRUE(aluno.livre());
            QTest::keyClick(janela.picCorpo, Qt::Key_PageUp);
            ASSERT_TRUE(aluno.chega(tela));
            ASSERT_TRUE(aluno.livre());
            for (size_t i = 0; i < lista.size(); ++i) {
                if (c.acoes[i] != N) {
                    EXPECT_TRUE(mostraResposta(p, lista[i], c.acoes[i])) << "exercise " << i + 1 << " not shown";
                }
            }

            if (c.estrada == Estrada::PaginaAbaixo || c.estrada == Estrada::Fim) {
                // In individual style a check that sends him back has him answer right again.
                if (c.exame)
                    QTest::keyClick(janela.picCorpo, Qt::Key_PageDown);
                else
                    ASSERT_TRUE(aluno.passa(Visita{tela, c.acoes}));
                ASSERT_TRUE(aluno.chega(seguinte(tela)));
                ASSERT_TRUE(aluno.livre());
            }
            if (c.estrada == Estrada::Busca) {
                LinkTela(*p.nav, janela, kTelas.last());
                ASSERT_TRUE(aluno.chega(kTelas.last()));
                ASSERT_TRUE(aluno.livre());
            }
            if (c.estrada == Estrada::Fim) {
                // The screens between pass unanswered, as the oracle's end passes them.
                p.modelo.nTelaAtual = p.modelo.nTotalTelas;
                ASSERT_TRUE(aluno.abre(kTelas.last()));
                janela.servicos().mnuavancar_Click(janela);
            } else {
                QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier);
            }
            ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
        }
        Esperado esperado;
        aplica(esperado, comoOOraculoConhece(tela, c.acoes, c.estrada), c.exame, c.gravacao);
        for (const std::string& d : compara(esperado, leGravado(licao)))
            ADD_FAILURE() << d;
    }
}
