// An exam-style lesson whose answer objects (pictures and labels the learner clicks as the
// right or the wrong choice) are marked as exercises of their screen: each click counts,
// is recorded with its verdict by every road out (a close, Page Down, the end), and the
// end neither offers the answered screen for review nor counts its objects wrong again. In
// either style a wrong answer brought back at the next start is not taken for the right one.
#include "GeradorDemo.h"
#include "PlayerFilho.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace playerfilho;

// The lesson: the screen "figuras" and the last screen "fim", exam style or not. On "figuras" the
// objects of kind `objeto` answer: the house (picture 1) or the label "Uma casa" (2) is the
// right answer, the star (picture 2) or the label "Uma estrela sem fundo" (3) a wrong one;
// they are marked as the screen's exercises.
void preparaLicao(const QTemporaryDir& pasta, const char* objeto, bool exame = true)
{
    GeraProjetoDemo(pasta.path(), true);
    auto bd = db::Database::open(QDir(pasta.path()).filePath(QStringLiteral("trovo.mdb")), db::OpenMode::ReadWrite);
    for (const char* sql : {
             "DELETE FROM aula_tela",
             "INSERT INTO aula_tela (codigo_aula, codigo_tela, sequencia) VALUES ('DEMO', 'figuras', 1), ('DEMO', 'fim', 2)",
             "UPDATE descricao SET n_telas = 2",
         })
        bd->execute(QString::fromLatin1(sql));
    bd->execute(QStringLiteral("UPDATE descricao SET teste_vest = ?"), {vb::Value::byte(exame ? 1 : 0)});
    if (QLatin1String(objeto) == QLatin1String("imagem"))
        bd->execute(QStringLiteral("UPDATE imagens SET registra_imagem = 3 - indice WHERE tela = 'figuras' AND indice IN (1, 2)"));
    else
        bd->execute(QStringLiteral("UPDATE rotulos SET registra_imagem = 4 - indice WHERE tela = 'figuras' AND indice IN (2, 3)"));
    bd->execute(QStringLiteral("UPDATE posicao SET exercicio = 1 WHERE tela = 'figuras' AND objeto = ?"),
                {vb::Value(QString::fromLatin1(objeto))});
}

// How the learner leaves once he has clicked.
enum class Caminho { Fecho, CaixaFechar, PaginaSeguinte, Fim };

struct Caso {
    const char* nome;
    const char* objeto;  // the kind marked as the screen's exercises
    const char* cliques; // kind and index pairs, clicked in turn
    Caminho saida;
    QStringList linhas;  // the answer rows of "figuras": kind|index|verdict
    int32_t acertos;     // the answers the progress file counts
    int32_t erros;
};

QStringList linhasDasFiguras(db::Database& bd)
{
    auto r = bd.openSnapshot(QStringLiteral("SELECT tipoobj, indice, certoerrado FROM TESTE_PROJ_USU WHERE tela = ?"
                                            " ORDER BY tipoobj, indice"),
                             {vb::Value(QStringLiteral("figuras"))});
    QStringList linhas;
    for (; !r->eof(); r->moveNext())
        linhas << QStringLiteral("%1|%2|%3").arg(r->field(0).toLong()).arg(r->field(1).toLong()).arg(r->field(2).toLong());
    return linhas;
}

// The player run on the lesson: the clicks, then the road out; false when it did not get
// through them.
bool joga(const Caso& c, const QTemporaryDir& pasta, const QTemporaryDir& notas, const QTemporaryDir& config)
{
    QProcessEnvironment ambiente = ambienteDoPlayer(pasta, config);
    ambiente.insert(QStringLiteral("TROVO_CLIQUES"), QString::fromLatin1(c.cliques));
    QByteArray pronto = "respondido";
    switch (c.saida) {
    case Caminho::Fecho: break;
    case Caminho::CaixaFechar: ambiente.insert(QStringLiteral("TROVO_CAIXA_FECHAR"), QStringLiteral("1")); break;
    case Caminho::PaginaSeguinte:
        ambiente.insert(QStringLiteral("TROVO_PAGINA_SEGUINTE"), QStringLiteral("1"));
        pronto = "seguinte";
        break;
    case Caminho::Fim:
        ambiente.insert(QStringLiteral("TROVO_FIM_PENDENTE"), QStringLiteral("1"));
        pronto = "pendentes ";
        break;
    }
    QProcess player;
    iniciaPlayer(player, ambiente, notas);
    if (!player.waitForStarted(20000))
        return false;
    const QByteArray saida = esperaSaida(player, pronto);
    if (!saida.contains("respondido"))
        return false;
    if (c.saida == Caminho::Fim) {
        // The end closes the lesson by itself or shows a box: never the one that offers open
        // exercises for review.
        if (const qsizetype i = saida.indexOf("texto "); i >= 0) {
            const QString texto = QString::fromUtf8(saida.mid(i, saida.indexOf('\n', i) - i));
            EXPECT_FALSE(texto.contains(QStringLiteral("pendentes"), Qt::CaseInsensitive)) << texto.toStdString();
        }
    } else if (c.saida == Caminho::PaginaSeguinte && !saida.contains("seguinte fim")) {
        ADD_FAILURE() << "Page Down leads on to the last screen: " << saida.toStdString();
        return false;
    }
    // The close (the close box's road) on the screen the learner is on.
    if (player.state() != QProcess::NotRunning)
        ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    return player.waitForFinished(20000) || player.state() == QProcess::NotRunning;
}

} // namespace

TEST(ObjetosDeRespostaNoExame, EveryClickIsRecordedWithItsVerdictOnEveryRoad)
{
    const QStringList casa{QStringLiteral("1|1|1")}, estrela{QStringLiteral("1|2|0")};
    const QStringList rotuloCerto{QStringLiteral("3|2|1")}, rotuloErrado{QStringLiteral("3|3|0")};
    const Caso casos[] = {
        {"the house, closed", "imagem", "imagem 1", Caminho::Fecho, casa, 1, 0},
        {"the star, closed", "imagem", "imagem 2", Caminho::Fecho, estrela, 0, 1},
        {"house and star, the close box", "imagem", "imagem 1 imagem 2", Caminho::CaixaFechar, casa + estrela, 1, 1},
        {"the house twice, Page Down, closed on the last screen", "imagem", "imagem 1 imagem 1",
         Caminho::PaginaSeguinte, casa, 1, 0},
        {"the star, Page Down, closed on the last screen", "imagem", "imagem 2", Caminho::PaginaSeguinte, estrela, 0, 1},
        {"the house, the end", "imagem", "imagem 1", Caminho::Fim, casa, 1, 0},
        {"house and star, the end", "imagem", "imagem 2 imagem 1", Caminho::Fim, casa + estrela, 1, 1},
        {"the right label, closed", "rotulo", "rotulo 2", Caminho::Fecho, rotuloCerto, 1, 0},
        {"both labels, the close box", "rotulo", "rotulo 3 rotulo 2", Caminho::CaixaFechar, rotuloCerto + rotuloErrado,
         1, 1},
        {"the wrong label, Page Down, closed on the last screen", "rotulo", "rotulo 3", Caminho::PaginaSeguinte,
         rotuloErrado, 0, 1},
        {"the right label, the end", "rotulo", "rotulo 2", Caminho::Fim, rotuloCerto, 1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta, notas, config;
        preparaLicao(pasta, c.objeto);
        ASSERT_TRUE(joga(c, pasta, notas, config)) << "the player took the clicks and ended";
        auto bd = progresso(notas);
        ASSERT_TRUE(bd);
        EXPECT_EQ(linhasDasFiguras(*bd).join(QLatin1Char(' ')).toStdString(), c.linhas.join(QLatin1Char(' ')).toStdString());
        // The stretches count each answer once.
        auto contas = bd->openSnapshot(QStringLiteral("SELECT SUM(acertos), SUM(erros) FROM LINK_PROJ_USU"));
        EXPECT_EQ(std::make_pair(contas->field(0).toLong(), contas->field(1).toLong()),
                  std::make_pair(c.acertos, c.erros));
        if (c.saida == Caminho::Fim) {
            auto total = bd->openSnapshot(QStringLiteral("SELECT nota, acertos, erros FROM PROJ_USU"));
            ASSERT_FALSE(total->eof()) << "the end records the lesson's total";
            EXPECT_EQ(total->field(0).toDouble(), 100.0 * c.acertos / (c.acertos + c.erros));
            EXPECT_EQ(std::make_pair(total->field(1).toLong(), total->field(2).toLong()),
                      std::make_pair(c.acertos, c.erros));
        }
    }
}

// Without exam style: the learner clicks an answer object and closes; at his next start his
// click comes back recorded and Page Down judges the screen by it. The right answer brought
// back lets him go on; a wrong one does not stand for the right one: he is asked for it and
// stays. His click is recorded once.
TEST(ObjetosDeResposta, AClickBroughtBackCountsForWhatItAnswered)
{
    struct Volta {
        const char* objeto;
        const char* clique;
        const char* linha;
        bool pedeACerta; // the check asks for the right answer and keeps him on the screen
    };
    const Volta voltas[] = {{"imagem", "imagem 2", "1|2|0", true},
                            {"imagem", "imagem 1", "1|1|1", false},
                            {"rotulo", "rotulo 3", "3|3|0", true},
                            {"rotulo", "rotulo 2", "3|2|1", false}};
    for (const Volta& v : voltas) {
        SCOPED_TRACE(v.clique);
        QTemporaryDir pasta, notas, config;
        preparaLicao(pasta, v.objeto, false);
        QProcessEnvironment primeira = ambienteDoPlayer(pasta, config);
        primeira.insert(QStringLiteral("TROVO_CLIQUES"), QString::fromLatin1(v.clique));
        ASSERT_TRUE(fechaAoResponder(primeira, notas));

        QProcessEnvironment segunda = ambienteDoPlayer(pasta, config);
        segunda.insert(QStringLiteral("TROVO_CLIQUES"), QString());
        segunda.insert(QStringLiteral("TROVO_PAGINA_SEGUINTE"), QStringLiteral("1"));
        QProcess player;
        iniciaPlayer(player, segunda, notas);
        ASSERT_TRUE(player.waitForStarted(20000));
        const QByteArray saida = esperaSaida(player, "seguinte ");
        EXPECT_EQ(saida.contains("ok Falta selecionar alternativa correta !\n"), v.pedeACerta) << saida.toStdString();
        EXPECT_TRUE(saida.contains(v.pedeACerta ? "seguinte figuras\n" : "seguinte fim\n")) << saida.toStdString();
        ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
        ASSERT_TRUE(player.waitForFinished(20000));
        auto bd = progresso(notas);
        ASSERT_TRUE(bd);
        EXPECT_EQ(linhasDasFiguras(*bd).join(QLatin1Char(' ')).toStdString(), v.linha);
    }
}
