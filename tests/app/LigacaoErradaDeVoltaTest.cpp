// A wrong link of the linking exercise comes back on its screen drawn to the partner the
// learner chose, on every road that brings the screen back (the next start, "Retornar",
// "Origem" or Page Up after a link, the screen list and Page Up, a jump from the search), in
// individual and exam style, in a lesson of answer rows and in one of counts only; and it
// still counts wrong: the learner cannot link it right in its place, and the progress file
// records it as he gave it.
#include "support/OraculoNotas.h"

#include "presentation/LinhasLiga.h"

#include <gtest/gtest.h>

namespace {

using namespace oraculo;

enum class Estrada { ProximoInicio, Retornar, Origem, PaginaAcima, Lista, ListaEPaginaAcima, Busca };

const char* nomeDa(Estrada e)
{
    switch (e) {
    case Estrada::ProximoInicio: return "Alt+F4, the next start";
    case Estrada::Retornar: return "a link out, Retornar";
    case Estrada::Origem: return "a link out, Origem";
    case Estrada::PaginaAcima: return "a link out, Page Up";
    case Estrada::Lista: return "the screen list out and back";
    case Estrada::ListaEPaginaAcima: return "the screen list out, Page Up";
    case Estrada::Busca: return "the screen list out, a jump from the search back";
    }
    return "";
}

const QString kTela = QStringLiteral("n_liga");

// The linking screen gets a second label that leads to the last screen, and the wrong links
// of its items stay drawn when `mantemErrada`. A jump from the search shows the screen as
// the learner left it only when the screen asks for the check before a link (`avalia`);
// otherwise it shows the right answers.
void preparaTela(LicaoNotas& licao, bool mantemErrada, bool avalia)
{
    auto bd = db::Database::open(licao.pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
    db::Transaction t(*bd);
    bd->execute("UPDATE liga1 SET liga_errado = ? WHERE tela = ?", {vb::Value::byte(mantemErrada ? 1 : 0), kTela});
    bd->execute("UPDATE tela SET avalia_hiperlink = ? WHERE codigo = ?", {vb::Value::byte(avalia ? 1 : 0), kTela});
    bd->execute("CREATE TEMP TABLE rotulo_link AS SELECT * FROM rotulos WHERE tela = ? AND indice = 1", {kTela});
    bd->execute("UPDATE rotulo_link SET indice = 2, link = 1, esquerdo = 9000, topo = 7800, largura = 2700");
    bd->execute("INSERT INTO rotulos SELECT * FROM rotulo_link");
    bd->insertRow("posicao", {{"tela", kTela}, {"objeto", "rotulo"}, {"indice", int16_t(2)}, {"posicao", int16_t(90)},
                              {"exercicio", vb::Value::byte(0)}});
    bd->insertRow("objtexto", {{"tela", kTela}, {"tipoobj", vb::Value::byte(3)}, {"indice", int32_t(2)},
                               {"posicao", vb::Value::byte(0)}, {"Texto", kTelas.last()}});
    bd->insertRow("objlink", {{"tela", kTela}, {"tipoobj", vb::Value::byte(3)}, {"indice", int32_t(2)},
                              {"link", kTelas.last()}, {"linkretorno", vb::Value::byte(0)}});
    t.commit();
}

// The learner's wrong link: first-column item 1 to the second-column item 2.
void ligaErrada(Aluno& aluno)
{
    controle& janela = *aluno.p().objJanelaBase;
    liga1_Toque(aluno.ctx(), janela, 1, true);
    liga2_Toque(aluno.ctx(), janela, 2, true);
}

// Leaves the screen by the road and comes back to it; false when a move did not happen.
bool saiEVolta(Aluno& aluno, Estrada estrada)
{
    EstadoPlayer& p = aluno.p();
    controle& janela = *p.objJanelaBase;
    if (!aluno.livre())
        return false;
    switch (estrada) {
    case Estrada::ProximoInicio: return false;
    case Estrada::Retornar:
    case Estrada::Origem:
    case Estrada::PaginaAcima:
        if (!aluno.seguePeloRotulo(kTelas.last()) || !aluno.livre()) {
            ADD_FAILURE() << "the label's link did not lead to " << kTelas.last().toStdString() << " loaded "
                          << janela.rotulo.IsLoaded(2) << " at "
                          << (p.modelo.objTelaAtual ? p.modelo.objTelaAtual->codigo.toStdString() : "");
            for (const auto& q : aluno.dialogs().asked())
                ADD_FAILURE() << q.title.toStdString() << ": " << q.text.toStdString();
            return false;
        }
        if (estrada == Estrada::Retornar)
            janela.mnuretornar->action()->trigger();
        else if (estrada == Estrada::Origem)
            janela.mnuorigem->action()->trigger();
        else
            QTest::keyClick(janela.picCorpo, Qt::Key_PageUp);
        break;
    case Estrada::Lista:
    case Estrada::ListaEPaginaAcima: {
        const QString seguinte = kTelas.at(kTelas.indexOf(kTela) + 1);
        aluno.vaiPelaLista(seguinte);
        if (!aluno.chega(seguinte) || !aluno.livre())
            return false;
        if (estrada == Estrada::Lista)
            aluno.vaiPelaLista(kTela);
        else
            QTest::keyClick(janela.picCorpo, Qt::Key_PageUp);
        break;
    }
    case Estrada::Busca:
        aluno.vaiPelaLista(kTelas.last());
        if (!aluno.chega(kTelas.last()) || !aluno.livre())
            return false;
        LinkTela(*p.nav, janela, kTela);
        break;
    }
    return aluno.chega(kTela) && aluno.livre();
}

// Where the line of first-column item 1 ends: the index of the second-column item at its
// end, 0 when it is hidden or ends on none.
int parDesenhado(controle& janela, int pares)
{
    const forms::Line& linha = *janela.Linha_liga[1];
    if (!linha.isVisible())
        return 0;
    if (QPoint(linha.x1(), linha.y1()) != liga::centro(*janela.liga1[1]))
        return 0;
    for (int j = 1; j <= pares; ++j)
        if (QPoint(linha.x2(), linha.y2()) == liga::centro(*janela.liga2[j]))
            return j;
    return 0;
}

// The partner and the verdict the progress file records for first-column item `item`;
// -1 and -1 without a row.
std::pair<int, float> gravada(const LicaoNotas& licao, int item)
{
    auto bd = db::Database::open(licao.arquivoProgresso(), db::OpenMode::ReadOnly, kSenhaProgresso);
    auto r = bd->openSnapshot(
        "SELECT indice_soltar, certoerrado FROM TESTE_PROJ_USU WHERE tela = ? AND tipoobj = ? AND indice = ?",
        {kTela, vb::Value::byte(TipoObj::liga1), int32_t(item)});
    if (r->eof())
        return {-1, -1.0f};
    return {int(r->field(0).toLong()), float(r->field(1).toDouble())};
}

} // namespace

TEST(LigacaoErradaDeVolta, IsDrawnToThePartnerChosenAndStillCountsWrongOnEveryRoad)
{
    struct Caso {
        bool exame;
        Gravacao gravacao;
        bool mantemErrada; // the screen's `liga_errado`
        Estrada estrada;
    };
    const Caso casos[] = {
        // A wrong link counted and recorded as it is given; the line goes on.
        {false, Gravacao::Respostas, false, Estrada::ProximoInicio},
        {true, Gravacao::Respostas, false, Estrada::ProximoInicio},
        {false, Gravacao::Respostas, false, Estrada::Retornar},
        {true, Gravacao::Respostas, false, Estrada::Origem},
        {false, Gravacao::Respostas, false, Estrada::PaginaAcima},
        {true, Gravacao::Respostas, false, Estrada::ListaEPaginaAcima},
        {false, Gravacao::Respostas, false, Estrada::ListaEPaginaAcima},
        {true, Gravacao::Respostas, false, Estrada::Busca},
        {false, Gravacao::Respostas, false, Estrada::Busca},
        // A wrong link kept drawn, judged when the screen is left.
        {false, Gravacao::Respostas, true, Estrada::Lista},
        {true, Gravacao::Respostas, true, Estrada::Lista},
        // Counts only: no answer row keeps the wrong link; the screen holds it.
        {false, Gravacao::Contagem, false, Estrada::ListaEPaginaAcima},
        {false, Gravacao::Contagem, false, Estrada::Lista},
        {true, Gravacao::Contagem, false, Estrada::ListaEPaginaAcima},
        {true, Gravacao::Contagem, false, Estrada::Lista},
        // In exam style a link out holds the screen unchecked, as the list's move does.
        {true, Gravacao::Contagem, false, Estrada::Retornar},
        {true, Gravacao::Contagem, false, Estrada::Origem},
        {true, Gravacao::Contagem, false, Estrada::PaginaAcima},
        // The jump from the search puts the held answers back on the screen it shows.
        {false, Gravacao::Contagem, false, Estrada::Busca},
        {true, Gravacao::Contagem, false, Estrada::Busca},
        {false, Gravacao::Contagem, true, Estrada::Busca},
        {false, Gravacao::Contagem, true, Estrada::Lista},
        {false, Gravacao::Contagem, true, Estrada::ListaEPaginaAcima},
        {true, Gravacao::Contagem, true, Estrada::ListaEPaginaAcima},
        {true, Gravacao::Contagem, true, Estrada::Retornar},
        {true, Gravacao::Contagem, true, Estrada::Origem},
    };
    const auto joga = [](const Caso& c) {
        SCOPED_TRACE(std::string(c.exame ? "exam style, " : "individual, ") +
                     (c.gravacao == Gravacao::Contagem ? "counts only, " : "") +
                     (c.mantemErrada ? "kept wrong link, " : "") + nomeDa(c.estrada));
        LicaoNotas licao(c.exame, false, c.gravacao);
        preparaTela(licao, c.mantemErrada, c.estrada == Estrada::Busca);
        std::optional<Aluno> aluno(std::in_place, licao);
        ASSERT_TRUE(aluno->inicia());
        ASSERT_TRUE(aluno->abre(kTela));
        ligaErrada(*aluno);
        // In individual style a link checks the screen it leaves: the learner links every
        // pair first, the one he linked wrongly too (its line went on to the right partner).
        const bool completa = !c.exame && (c.estrada == Estrada::Retornar || c.estrada == Estrada::Origem ||
                                           c.estrada == Estrada::PaginaAcima);
        const int pares = aluno->p().modelo.atual.colLiga1->Count();
        const auto ligaDeUm = [&](int de) {
            controle& janela = *aluno->p().objJanelaBase;
            for (int i = de; i <= pares; ++i) {
                liga1_Toque(aluno->ctx(), janela, static_cast<int16_t>(i), true);
                liga2_Toque(aluno->ctx(), janela, static_cast<int16_t>(i), true);
                EXPECT_EQ(aluno->p().modelo.atual.colLiga1->Item(i)->liga_ponto_feito, 1)
                    << "pair " << i << " takes no right link";
            }
        };
        if (completa) {
            liga2_Toque(aluno->ctx(), *aluno->p().objJanelaBase, 1, true);
            ligaDeUm(2);
        }
        if (c.estrada == Estrada::ProximoInicio) {
            controle& janela = *aluno->p().objJanelaBase;
            QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
            aluno.emplace(licao);
            ASSERT_TRUE(aluno->inicia());
            ASSERT_TRUE(aluno->abre(kTela));
        } else {
            ASSERT_TRUE(saiEVolta(*aluno, c.estrada));
        }

        EstadoPlayer& p = aluno->p();
        controle& janela = *p.objJanelaBase;
        const NivelModelo& n = p.modelo.atual;
        EXPECT_EQ(parDesenhado(janela, pares), 2) << "the wrong link is not drawn to the partner chosen";
        EXPECT_EQ(n.colLiga1->Item(1)->liga_ponto_feito, 0) << "the wrong link stands as a right one";

        // He tries the right link in the wrong one's place and links the rest as far as the
        // screen lets him (the second-column item of a kept wrong link takes no other link;
        // a line begun from it there ends in a kept wrong link, so he tries that last).
        const auto tentaCerta = [&] {
            liga1_Toque(aluno->ctx(), janela, 1, true);
            liga2_Toque(aluno->ctx(), janela, 1, true);
            EXPECT_EQ(n.colLiga1->Item(1)->liga_ponto_feito, 0) << "the wrong link was made right";
            EXPECT_EQ(parDesenhado(janela, pares), 2);
        };
        if (!c.mantemErrada)
            tentaCerta();
        if (!completa)
            ligaDeUm(c.mantemErrada ? 3 : 2);
        if (c.mantemErrada)
            tentaCerta();

        ASSERT_TRUE(aluno->livre());
        QTest::keyClick(janela.picCorpo, Qt::Key_F4, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&janela] { return janela.descarregada(); }, 30000));
        aluno.reset();

        const Gravado g = leGravado(licao);
        if (c.gravacao == Gravacao::Contagem) {
            // Counts only: the wrong link is the screen's one wrong answer and never a right
            // one; a kept wrong link also holds the second pair's partner.
            EXPECT_EQ(g.acertosTrechos, c.mantemErrada ? 1.0 : pares - 1.0) << "right answers counted";
            if (c.mantemErrada)
                EXPECT_GE(g.errosTrechos, 1.0) << "wrong answers counted";
            else
                EXPECT_EQ(g.errosTrechos, 1.0) << "wrong answers counted";
        } else {
            const auto [parceiro, veredicto] = gravada(licao, 1);
            EXPECT_EQ(parceiro, 2) << "recorded partner";
            EXPECT_EQ(veredicto, 0.0f) << "recorded verdict";
            EXPECT_EQ(gravada(licao, pares).second, 1.0f) << "the last pair, linked right";
        }
    };
    for (const Caso& c : casos)
        joga(c);
}

// In a lesson of counts only a wrong link that came back standing (the screen list out and
// back) is a wrong answer on the screen: Page Down does not congratulate the learner, says
// that wrong answers remain and shows the screen again for a new try. With every link right
// he is congratulated and goes on.
TEST(LigacaoErradaDeVolta, PageDownOnAWrongLinkBroughtBackDoesNotCongratulate)
{
    for (const bool errada : {true, false}) {
        SCOPED_TRACE(errada ? "a wrong link back" : "every link right");
        LicaoNotas licao(false, false, Gravacao::Contagem);
        preparaTela(licao, false, false);
        Aluno aluno(licao);
        ASSERT_TRUE(aluno.inicia());
        ASSERT_TRUE(aluno.abre(kTela));
        if (errada)
            ligaErrada(aluno);
        ASSERT_TRUE(saiEVolta(aluno, Estrada::Lista));
        controle& janela = *aluno.p().objJanelaBase;
        const int pares = aluno.p().modelo.atual.colLiga1->Count();
        for (int i = errada ? 2 : 1; i <= pares; ++i) {
            liga1_Toque(aluno.ctx(), janela, static_cast<int16_t>(i), true);
            liga2_Toque(aluno.ctx(), janela, static_cast<int16_t>(i), true);
        }
        ASSERT_TRUE(aluno.livre());
        const size_t antes = aluno.dialogs().asked().size();
        const auto perguntou = [&](const QString& texto) {
            for (size_t i = antes; i < aluno.dialogs().asked().size(); ++i)
                if (aluno.dialogs().asked()[i].text == texto)
                    return true;
            return false;
        };
        QTest::keyClick(janela.picCorpo, Qt::Key_PageDown);
        if (errada) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return perguntou(QStringLiteral("Existem alternativas incorretas. Refaça os exercícios")); },
                20000));
            EXPECT_FALSE(perguntou(QStringLiteral("Parabéns !")));
            ASSERT_TRUE(aluno.livre());
            EXPECT_EQ(aluno.p().modelo.objTelaAtual->codigo, kTela) << "the learner left the screen";
            EXPECT_EQ(parDesenhado(janela, pares), 0) << "the screen is not shown again for a new try";
        } else {
            ASSERT_TRUE(aluno.chega(kTelas.at(kTelas.indexOf(kTela) + 1)));
            EXPECT_TRUE(perguntou(QStringLiteral("Parabéns !")));
        }
    }
}
