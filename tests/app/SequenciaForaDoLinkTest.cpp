// The sequence's moves taken on a screen out of the sequence (one a link, a chain of links,
// the search or the screen list reached). The step back ("Voltar") goes to the screen before
// the chain's origin, in sequence mode, and loses none of the learner's answers: those of the
// screen the chain started from, of the screens on the way, of the screen it leaves and of
// the screen it shows are each recorded once by the close, whichever road closes the lesson.
// The advance ("Avançar", an object's advance function) from a screen that shows its right
// answers takes none of them for his, in either style.
#include "support/OraculoNotas.h"

#include "navigation/frmVerTela.h"

#include <gtest/gtest.h>

namespace {

using namespace oraculo;

enum class Caminho { Link, Cadeia, Busca, Lista };

struct Caso {
    const char* nome;
    Caminho caminho;
    bool exame;
    Saida saida;
};

void fecha(controle& janela, Saida saida)
{
    switch (saida) {
    case Saida::AltF4: QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier); break;
    case Saida::Sair: janela.mnuabandonar->action()->trigger(); break;
    default: janela.close(); break;
    }
}

Exercicio exercicio(const char* tela, uint8_t tipo, int32_t indice)
{
    for (const Exercicio& e : exercicios())
        if (e.tela == QLatin1String(tela) && e.tipo == tipo && e.indice == indice)
            return e;
    ADD_FAILURE() << "no exercise " << tela;
    return {};
}

// The list opened on the shown screen, its node opened, the link target under it chosen, OK.
bool vaiPelaListaAoAlvo(EstadoPlayer& p, const QString& origem, const QString& alvo)
{
    frmVerTela lista(*p.nav);
    QTreeWidgetItem* no = lista.no(QStringLiteral("T%1").arg(kTelas.indexOf(origem) + 1, 6, 10, QLatin1Char('0')) + origem);
    if (!no)
        return false;
    lista.trPasta_NodeClick(no);
    for (int i = 0; i < no->childCount(); ++i) {
        if (frmVerTela::tag(no->child(i)).mid(1) == alvo) {
            lista.trPasta->setCurrentItem(no->child(i));
            lista.btnSel_Click();
            return true;
        }
    }
    return false;
}

void voltaDaCadeia(const Caso& c)
{
    SCOPED_TRACE(c.nome);
    LicaoNotas licao(c.exame, true);
    {
        // "n_arrasta" (the second screen) leads to "n_figuras" by its label without checking
        // itself; "n_liga" asks for the check on a link, so it shows no right answers of its own.
        auto bd = db::Database::open(licao.pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
        bd->execute("UPDATE objlink SET link = 'n_figuras' WHERE tela = 'n_arrasta'");
        bd->execute("UPDATE tela SET avalia_hiperlink = 0 WHERE codigo = 'n_arrasta'");
        bd->execute("UPDATE tela SET avalia_hiperlink = 1 WHERE codigo = 'n_liga'");
    }
    std::map<Chave, float> esperadas;
    const auto responde = [&](Aluno& aluno, const Exercicio& e, Acao a) {
        ASSERT_EQ(aluno.responde(e, a), a);
        esperadas[chave(e)] = a == Acao::Certa ? 1.0f : 0.0f;
    };
    {
        Aluno aluno(licao);
        ASSERT_TRUE(aluno.inicia());
        ASSERT_TRUE(aluno.abre("n_arrasta"));
        EstadoPlayer& p = aluno.p();
        controle& janela = *p.objJanelaBase;
        const auto mostrada = [&](const char* codigo) {
            return QTest::qWaitFor([&] { return p.modelo.objTelaAtual && p.modelo.objTelaAtual->codigo == codigo; },
                                   20000);
        };
        responde(aluno, exercicio("n_arrasta", TipoObj::gira, 1), Acao::Certa);
        // A label's link out of the sequence checks the screen, which keeps him there
        // without exam style until it is answered whole.
        const bool peloRotulo = c.caminho == Caminho::Link || c.caminho == Caminho::Cadeia;
        if (peloRotulo && !c.exame)
            for (const Exercicio& e : exerciciosDe("n_arrasta"))
                if (e.tipo != TipoObj::gira)
                    responde(aluno, e, Acao::Certa);

        ASSERT_TRUE(janela.rotulo.IsLoaded(2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.TimerDelayLink->enabled(); }, 30000));
        switch (c.caminho) {
        case Caminho::Link:
        case Caminho::Cadeia: QTest::mouseClick(janela.rotulo[2], Qt::LeftButton); break;
        case Caminho::Busca: LinkTela(*p.nav, janela, QStringLiteral("n_figuras")); break;
        case Caminho::Lista: ASSERT_TRUE(vaiPelaListaAoAlvo(p, "n_arrasta", "n_figuras")); break;
        }
        ASSERT_TRUE(mostrada("n_figuras"));
        const char* deixada = "n_figuras";
        if (c.caminho == Caminho::Cadeia) {
            // On along the chain: this screen's link checks it, so he answers it whole.
            for (const Exercicio& e : exerciciosDe("n_figuras"))
                responde(aluno, e, Acao::Certa);
            LinkTela(*p.nav, janela, QStringLiteral("n_liga"));
            ASSERT_TRUE(mostrada("n_liga"));
            ASSERT_EQ(p.modelo.nPilhaLinks, 2);
            responde(aluno, exercicio("n_liga", TipoObj::liga1, 1), Acao::Certa);
            deixada = "n_liga";
        } else {
            responde(aluno, exercicio("n_figuras", TipoObj::gira_efeito, 1), Acao::Certa);
        }
        ASSERT_EQ(p.modelo.nModoNavegacao, 2);

        // The step back: to the first screen, the one before the chain's origin.
        const auto voltar = janela.servicos().menus.find(QStringLiteral("mnuvoltar"));
        ASSERT_NE(voltar, janela.servicos().menus.end());
        voltar->second(janela);
        ASSERT_TRUE(mostrada("n_escolha")) << "left " << deixada;
        EXPECT_EQ(p.modelo.nModoNavegacao, 1);
        EXPECT_EQ(p.modelo.nTelaAtual, 1);
        EXPECT_EQ(p.modelo.nPilhaLinks, 0);
        // The screen is his to answer: its blank shows no right answer put there for him.
        ASSERT_TRUE(janela.preenchimento.IsLoaded(1));
        EXPECT_TRUE(janela.preenchimento[1]->text().isEmpty());
        responde(aluno, exercicio("n_escolha", TipoObj::teste, 1), Acao::Certa);
        responde(aluno, exercicio("n_escolha", TipoObj::preenchimento, 1), Acao::Errada);

        fecha(janela, c.saida);
        ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
    }
    const Gravado g = leGravado(licao);
    EXPECT_EQ(g.linhas, esperadas);
    EXPECT_EQ(g.repetidas, 0);
    double acertos = 0, erros = 0;
    for (const auto& [k, v] : esperadas)
        for (const Exercicio& e : exercicios())
            if (chave(e) == k)
                (v == 1.0f ? acertos : erros) += e.peso;
    EXPECT_EQ(g.acertosTrechos, acertos);
    EXPECT_EQ(g.errosTrechos, erros);
}

TEST(VoltarForaDaSequencia, GoesBeforeTheChainsOriginAndRecordsEveryScreensAnswersOnce)
{
    const Caso casos[] = {
        {"individual, a link, Alt+F4", Caminho::Link, false, Saida::AltF4},
        {"exam style, a link, the close box", Caminho::Link, true, Saida::CaixaFechar},
        {"individual, a chain of links, Sair", Caminho::Cadeia, false, Saida::Sair},
        {"exam style, a chain of links, Alt+F4", Caminho::Cadeia, true, Saida::AltF4},
        {"individual, the search, the close box", Caminho::Busca, false, Saida::CaixaFechar},
        {"exam style, the search, Sair", Caminho::Busca, true, Saida::Sair},
        {"individual, the list, Alt+F4", Caminho::Lista, false, Saida::AltF4},
        {"exam style, the list, the close box", Caminho::Lista, true, Saida::CaixaFechar},
    };
    for (const Caso& c : casos)
        voltaDaCadeia(c);
}

void avancaDoLink(const Caso& c)
{
    SCOPED_TRACE(c.nome);
    LicaoNotas licao(c.exame, true);
    std::map<Chave, float> esperadas;
    {
        Aluno aluno(licao);
        ASSERT_TRUE(aluno.inicia());
        ASSERT_TRUE(aluno.abre("n_arrasta"));
        EstadoPlayer& p = aluno.p();
        controle& janela = *p.objJanelaBase;
        // The link checks this screen: he answers it whole and right.
        for (const Exercicio& e : exerciciosDe("n_arrasta")) {
            ASSERT_EQ(aluno.responde(e, Acao::Certa), Acao::Certa);
            esperadas[chave(e)] = 1.0f;
        }
        ASSERT_TRUE(janela.rotulo.IsLoaded(2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.TimerDelayLink->enabled(); }, 30000));
        if (c.caminho == Caminho::Busca)
            LinkTela(*p.nav, janela, QStringLiteral("n_liga"));
        else
            QTest::mouseClick(janela.rotulo[2], Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.modelo.objTelaAtual && p.modelo.objTelaAtual->codigo == "n_liga"; },
                                    20000));
        // The screen reached shows its links drawn: the right answers, not his.
        ASSERT_EQ(p.modelo.atual.colLiga1->Item(1)->liga_ponto_feito, 1);

        ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000));
        janela.servicos().mnuavancar_Click(janela);
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.modelo.nModoNavegacao == 1; }, 20000));
        // On in the sequence, after the screen the link started from: the same screen, now
        // his to answer.
        ASSERT_EQ(p.modelo.objTelaAtual->codigo, QStringLiteral("n_liga"));
        EXPECT_EQ(p.modelo.atual.colLiga1->Item(1)->liga_ponto_feito, 0);

        fecha(janela, c.saida);
        ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
    }
    const Gravado g = leGravado(licao);
    EXPECT_EQ(g.linhas, esperadas);
    EXPECT_EQ(g.acertosTrechos, 3.0);
    EXPECT_EQ(g.errosTrechos, 0.0);
}

TEST(AvancoDeTelaComRespostas, TheRightAnswersALinkShowsAreNotRecordedWhenTheLearnerGoesOn)
{
    const Caso casos[] = {
        {"individual, a label's link, Alt+F4", Caminho::Link, false, Saida::AltF4},
        {"exam style, a label's link, Sair", Caminho::Link, true, Saida::Sair},
        {"individual, the search, the close box", Caminho::Busca, false, Saida::CaixaFechar},
        {"exam style, the search, Alt+F4", Caminho::Busca, true, Saida::AltF4},
    };
    for (const Caso& c : casos)
        avancaDoLink(c);
}

} // namespace
