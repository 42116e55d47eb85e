// Pictures pasted wrong come back as the learner left them. On "n_figuras" both picture
// targets and the second counting target take wrong pictures: he drags the house (picture 1)
// onto target 2 and the star (picture 2) onto target 1, drops the first counting picture on
// the second target (taken away, wrong) and the second on its own, and turns the picture
// with effects right. Whatever road records the screen or brings it back, each target shows
// the picture he pasted onto it, still pending, no picture stands at its place, the counting
// target that took a wrong picture counts none, and the grade counts each wrong paste once.
#include "ModosDeContagem.h"

#include "model/ArrastarImagens.h"

#include <gtest/gtest.h>

namespace {

using namespace modos;

enum class Estrada {
    Verificacao, // Page Down (the check), then a close wherever it leaves him
    Fecho,       // a close on the screen
    BuscaEVolta, // the search out (no check), Page Up back, a close on the screen
    BuscaEFecha, // the search out (no check), a close on the screen reached
    ListaEVolta, // the screen list out and back, a close on the screen
};

struct Caso {
    const char* nome;
    bool exame;
    bool detalhe; // the lesson keeps answer rows (else counts only)
    Estrada estrada;
};

// Both picture targets and the second counting target take wrong pictures; the search and
// the list leave the screen without checking it.
void prepara(LicaoNotas& licao, bool detalhe)
{
    preparaModo(licao, detalhe);
    auto bd = db::Database::open(licao.pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
    bd->execute("UPDATE soltar_imagens SET colar_errado = 1 WHERE tela = 'n_figuras'");
    bd->execute("UPDATE soltar_n SET colar_errado = 1 WHERE tela = 'n_figuras' AND indice = 2");
    bd->execute("UPDATE tela SET avalia_hiperlink = 0 WHERE codigo = 'n_figuras'");
}

// The pictures of the screen read (the screen's batch done).
bool figurasLidas(controle& j)
{
    return QTest::qWaitFor(
        [&j] {
            for (int16_t i = 1; i <= 2; ++i)
                if (j.soltar_imagem[i]->esperando() || j.arrastar_imagem[i]->esperando())
                    return false;
            return true;
        },
        10000);
}

// "n_figuras" shows what the learner left on it.
void confereTela(EstadoPlayer& p)
{
    ASSERT_TRUE(p.modelo.objTelaAtual && p.modelo.objTelaAtual->codigo == QStringLiteral("n_figuras"));
    controle& j = *p.objJanelaBase;
    ASSERT_TRUE(figurasLidas(j));
    const QImage casa = j.arrastar_imagem[1]->picture(), estrela = j.arrastar_imagem[2]->picture();
    ASSERT_FALSE(casa == estrela);
    EXPECT_TRUE(j.soltar_imagem[1]->picture() == estrela) << "the star stands on target 1";
    EXPECT_TRUE(j.soltar_imagem[2]->picture() == casa) << "the house stands on target 2";
    EXPECT_TRUE(j.arrastar_imagem[1]->isHidden());
    EXPECT_TRUE(j.arrastar_imagem[2]->isHidden());
    const NivelModelo& n = p.modelo.atual;
    EXPECT_EQ(n.colSoltarImagens->Item(1)->pendente, 1);
    EXPECT_EQ(n.colSoltarImagens->Item(2)->pendente, 1);
    EXPECT_TRUE(j.arrastar_n[1]->isHidden()) << "taken away by target 2";
    EXPECT_TRUE(j.arrastar_n[2]->isHidden());
    EXPECT_EQ(n.colArrastarN->Item(1)->pendente, 1);
    EXPECT_EQ(n.colSoltarN->Item(1)->total, 0) << "the wrong picture counts on no target";
    EXPECT_EQ(n.colSoltarN->Item(2)->total, 1);
}

// The rows of the drops: each target keeps the picture pasted onto it, each wrong once.
void confereLinhas(const LicaoNotas& licao)
{
    auto bd = db::Database::open(licao.arquivoProgresso(), db::OpenMode::ReadOnly, kSenhaProgresso);
    auto rs = bd->openSnapshot("SELECT tipoobj, indice, certoerrado, indice_soltar, pendente_arrl FROM TESTE_PROJ_USU"
                               " WHERE tela = 'n_figuras' AND tipoobj IN (?, ?) ORDER BY tipoobj, indice, indice_obj",
                               {vb::Value::byte(TipoObj::arrastar_imagem), vb::Value::byte(TipoObj::arrastar_n)});
    std::vector<std::vector<long>> linhas;
    for (; !rs->eof(); rs->moveNext())
        linhas.push_back({rs->field(0).toLong(), rs->field(1).toLong(), long(rs->field(2).toDouble()),
                          rs->field(3).toLong(), rs->field(4).toLong()});
    const std::vector<std::vector<long>> esperadas = {
        {TipoObj::arrastar_imagem, 1, 0, 2, 1}, // the star on target 1
        {TipoObj::arrastar_imagem, 2, 0, 1, 1}, // the house on target 2
        {TipoObj::arrastar_n, 1, 0, 1, 1},      // taken away by the other target
        {TipoObj::arrastar_n, 2, 1, 2, 0},
    };
    EXPECT_EQ(linhas, esperadas);
}

// The learner's drops and the turned picture on "n_figuras", shown afresh.
void responde(Aluno& aluno)
{
    controle& j = *aluno.p().objJanelaBase;
    ASSERT_TRUE(figurasLidas(j));
    detalhe::solta(j, j.soltar_imagem[2], "arrastar_imagem", 1);
    detalhe::solta(j, j.soltar_imagem[1], "arrastar_imagem", 2);
    ASSERT_TRUE(j.arrastar_imagem[1]->isHidden() && j.arrastar_imagem[2]->isHidden()) << "both pasted";
    const std::vector<Exercicio> lista = exerciciosDe(QStringLiteral("n_figuras"));
    aluno.responde(lista.at(2), Acao::Errada); // counting picture 1 onto target 2
    aluno.responde(lista.at(3), Acao::Certa);
    aluno.responde(lista.at(4), Acao::Certa);
    ASSERT_TRUE(j.arrastar_n[1]->isHidden()) << "taken away";
    ASSERT_NO_FATAL_FAILURE(confereTela(aluno.p()));
}

} // namespace

TEST(FiguraColadaDeVolta, APicturePastedWrongComesBackOnTheTargetItWasPastedOn)
{
    // Page Down in individual style is no road that brings them back: its check clears the
    // wrong answers for a new try and shows the screen afresh, as for every wrong answer.
    const Caso casos[] = {
        {"individual, a close", false, true, Estrada::Fecho},
        {"individual, the search out and Page Up back", false, true, Estrada::BuscaEVolta},
        {"individual, the screen list out and back", false, true, Estrada::ListaEVolta},
        {"exam style, Page Down", true, true, Estrada::Verificacao},
        {"exam style, a close", true, true, Estrada::Fecho},
        {"exam style, the search out, a close on the screen reached", true, true, Estrada::BuscaEFecha},
        {"counts only, the search out and Page Up back", false, false, Estrada::BuscaEVolta},
        {"counts only, exam style, the screen list out and back", true, false, Estrada::ListaEVolta},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LicaoNotas licao(c.exame, true);
        prepara(licao, c.detalhe);
        {
            Aluno aluno(licao);
            ASSERT_TRUE(aluno.inicia());
            ASSERT_TRUE(aluno.abre(QStringLiteral("n_figuras")));
            ASSERT_NO_FATAL_FAILURE(responde(aluno));
            controle& j = *aluno.p().objJanelaBase;
            ASSERT_TRUE(aluno.livre());
            switch (c.estrada) {
            case Estrada::Verificacao: j.servicos().mnuavancar_Click(j); break;
            case Estrada::Fecho: break;
            case Estrada::BuscaEVolta:
            case Estrada::BuscaEFecha:
                LinkTela(*aluno.p().nav, j, QStringLiteral("n_prova"));
                ASSERT_TRUE(aluno.chega(QStringLiteral("n_prova")));
                if (c.estrada == Estrada::BuscaEFecha)
                    break;
                ASSERT_TRUE(aluno.livre());
                QTest::keyClick(j.picCorpo, Qt::Key_PageUp);
                ASSERT_TRUE(aluno.chega(QStringLiteral("n_figuras")));
                ASSERT_NO_FATAL_FAILURE(confereTela(aluno.p())) << "back on the screen";
                break;
            case Estrada::ListaEVolta:
                aluno.vaiPelaLista(QStringLiteral("n_prova"));
                ASSERT_TRUE(aluno.chega(QStringLiteral("n_prova")));
                ASSERT_TRUE(aluno.livre());
                aluno.vaiPelaLista(QStringLiteral("n_figuras"));
                ASSERT_TRUE(aluno.chega(QStringLiteral("n_figuras")));
                ASSERT_NO_FATAL_FAILURE(confereTela(aluno.p())) << "back on the screen";
                break;
            }
            ASSERT_TRUE(aluno.livre());
            QTest::keyClick(j.picCorpo, Qt::Key_F4, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&j] { return j.descarregada(); }, 30000)) << "the lesson ends";
        }
        // Right: the counting picture on its target and the turned picture; wrong: the two
        // pasted pictures and the counting picture taken away, each once.
        EXPECT_EQ(contagemDasSaidas(licao), Contagem(2, 3));
        if (!c.detalhe)
            continue;
        confereLinhas(licao);
        Aluno aluno(licao);
        ASSERT_TRUE(aluno.inicia());
        ASSERT_TRUE(aluno.abre(QStringLiteral("n_figuras")));
        confereTela(aluno.p());
        controle& j = *aluno.p().objJanelaBase;
        j.close();
        ASSERT_TRUE(QTest::qWaitFor([&j] { return j.descarregada(); }, 30000));
    }
}
