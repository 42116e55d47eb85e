// The player ended with the desktop session: a learner answers the demo's screen of
// exercises and the session ends (SIGTERM as the machine goes down, SIGHUP, the X server
// gone). The player ends by itself and his progress file holds what the close box records:
// the shown screen, the stretch's counts and his answers.
#include "GeradorDemo.h"
#include "PlayerFilho.h"
#include "model/TiposObjeto.h"
#include "platform/controls/TextoRico.h"
#include "records/BancoNotas.h"

#include <QElapsedTimer>
#include <QTextDocument>

#include <algorithm>
#include <map>

namespace {

using namespace playerfilho;

// How the session ends for the player.
enum class Fim { CaixaFechar, Sigterm, Sighup, SigtermSobreMensagem, XPerdido };

struct Caso {
    const char* nome;
    Fim fim;
    int codigoSaida;
};

} // namespace

TEST(FimSessao, TheSessionsEndRecordsTheShownScreenAndTheStretchAsTheCloseBoxDoes)
{
    // The close box first: what it records is what every other end records.
    const Caso casos[] = {
        {"the close box", Fim::CaixaFechar, 0},
        {"SIGTERM", Fim::Sigterm, 0},
        {"SIGHUP", Fim::Sighup, 0},
        {"SIGTERM while a message waits for an answer", Fim::SigtermSobreMensagem, 0},
        // The display lost ends the process with code 1: it did not end by the learner's will.
        {"the X server gone", Fim::XPerdido, 1},
    };
    std::optional<std::pair<int32_t, int32_t>> daCaixa; // right and wrong as the close box records them
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta, notas, config;
        GeraProjetoDemo(pasta.path(), true);
        QProcessEnvironment ambiente = ambienteDoPlayer(pasta, config);
        if (c.fim == Fim::SigtermSobreMensagem)
            ambiente.insert(QStringLiteral("TROVO_MENSAGEM_ABERTA"), QStringLiteral("1"));
        if (c.fim == Fim::CaixaFechar)
            ambiente.insert(QStringLiteral("TROVO_CAIXA_FECHAR"), QStringLiteral("1"));
        ServidorX servidor;
        if (c.fim == Fim::XPerdido) {
            if (!servidor.inicia()) {
                if (qEnvironmentVariable("CI") == QLatin1String("true"))
                    FAIL() << "no X server could be started";
                continue;
            }
            ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            ambiente.insert(QStringLiteral("DISPLAY"), servidor.display);
        }

        QProcess player;
        iniciaPlayer(player, ambiente, notas);
        ASSERT_TRUE(player.waitForStarted(20000));
        const QByteArray pronto = c.fim == Fim::SigtermSobreMensagem ? "mensagem\n" : "respondido\n";
        const QByteArray saida = esperaSaida(player, pronto);
        ASSERT_TRUE(saida.contains(pronto)) << saida.toStdString();

        switch (c.fim) {
        case Fim::CaixaFechar:
            break;
        case Fim::Sigterm:
        case Fim::SigtermSobreMensagem:
            ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
            break;
        case Fim::Sighup:
            ::kill(static_cast<pid_t>(player.processId()), SIGHUP);
            break;
        case Fim::XPerdido:
            servidor.processo.kill();
            break;
        }
        ASSERT_TRUE(player.waitForFinished(20000)) << "the player ends by itself";
        EXPECT_EQ(player.exitStatus(), QProcess::NormalExit) << "not killed by the signal";
        EXPECT_EQ(player.exitCode(), c.codigoSaida);
        if (c.fim == Fim::XPerdido)
            confereAvisoDeTelaPerdida(player);

        auto bd = progresso(notas);
        const std::optional<Saida> saidaTela = ultimaSaida(*bd);
        ASSERT_TRUE(saidaTela) << "the stretch is recorded";
        EXPECT_EQ(saidaTela->tela, QStringLiteral("exercicios")) << "the shown screen";
        const std::pair<int32_t, int32_t> nota = saidaTela->nota;
        if (!daCaixa) {
            EXPECT_GT(nota.first, 0) << "his right answers weigh";
            daCaixa = nota;
        }
        EXPECT_EQ(nota, *daCaixa);
        auto palavra = bd->openSnapshot(QStringLiteral("SELECT preenchimento FROM TESTE_PROJ_USU WHERE tela = ? AND tipoobj = ?"),
                                        {vb::Value(QStringLiteral("exercicios")), vb::Value(int32_t(TipoObj::preenchimento))});
        ASSERT_FALSE(palavra->eof()) << "the answers of the shown screen are recorded";
        EXPECT_EQ(palavra->field(0).toString(), QStringLiteral("Terra"));
    }
}

// In exam style, past the last screen with exercises pending, the lesson asks whether the
// learner reviews them. A close asked while that box waits (the session's end, the close box
// of the lesson, Alt+F4 on the box, the display lost) closes the lesson on its last screen as
// the close box does: no review starts, and what is still unanswered waits, not counted.
TEST(FimSessao, ACloseOverThePendingExercisesBoxClosesTheLessonOnItsLastScreen)
{
    std::optional<std::pair<int32_t, int32_t>> primeira;
    for (const EstradaDeFecho& c : kEstradasSobreCaixa) {
        SCOPED_TRACE(c.nome);
        ServidorX servidor;
        if (!preparaEstrada(servidor, c.road))
            continue;
        QTemporaryDir pasta, notas, config;
        GeraProjetoDemo(pasta.path(), true);
        db::Database::open(QDir(pasta.path()).filePath(QStringLiteral("trovo.mdb")), db::OpenMode::ReadWrite)
            ->execute(QStringLiteral("UPDATE descricao SET teste_vest = 1"));
        QProcessEnvironment ambiente = ambienteNaTela(ambienteDoPlayer(pasta, config), servidor);
        ambiente.insert(QStringLiteral("TROVO_FIM_PENDENTE"), QStringLiteral("1"));

        QProcess player;
        iniciaPlayer(player, ambiente, notas);
        ASSERT_TRUE(player.waitForStarted(20000));
        ASSERT_NO_FATAL_FAILURE(fechaSobreACaixa(player, servidor, c, "pendentes "));

        const std::optional<Saida> saidaTela = ultimaSaida(*progresso(notas));
        ASSERT_TRUE(saidaTela) << "the stretch is recorded";
        EXPECT_EQ(saidaTela->tela, QStringLiteral("fim")) << "the shown screen, no review started";
        const std::pair<int32_t, int32_t> nota = saidaTela->nota;
        EXPECT_GT(nota.first, 0) << "his right answers weigh";
        EXPECT_EQ(nota.second, 0) << "what he has not answered yet waits";
        if (!primeira)
            primeira = nota;
        EXPECT_EQ(nota, *primeira);
    }
}

// A lesson whose end says its summary ("Projeto sem avaliação…") before the grades window:
// the session's end or a close while the summary is open ends the player by itself, at once
// and silently; the grades window, which would wait for a learner nobody picks, never opens.
TEST(FimSessao, ACloseOverTheEndsSummaryEndsThePlayerWithoutTheGradesWindow)
{
    for (const EstradaDeFecho& c : kEstradasSobreCaixa) {
        if (c.road == Road::TeclaAltF4 || c.road == Road::XPerdido)
            continue;
        SCOPED_TRACE(c.nome);
        ServidorX servidor;
        if (!preparaEstrada(servidor, c.road))
            continue;
        QTemporaryDir pasta, notas, config;
        GeraProjetoDemo(pasta.path(), false);
        QProcessEnvironment ambiente = ambienteNaTela(ambienteDoPlayer(pasta, config), servidor);
        ambiente.insert(QStringLiteral("TROVO_FIM_PENDENTE"), QStringLiteral("1"));
        ambiente.insert(QStringLiteral("TROVO_SEM_RESPOSTAS"), QStringLiteral("1"));
        QProcess player;
        iniciaPlayer(player, ambiente, notas);
        ASSERT_TRUE(player.waitForStarted(20000));
        ASSERT_NO_FATAL_FAILURE(fechaSobreACaixa(player, servidor, c, "pendentes "));
    }
}

// Individual style, the demo's screen of exercises asks for 80 % in three attempts. The
// learner answers it and presses Page Down: the check shows its boxes one after the other
// (with the letter and the word wrong: the review of the blank, of the test, the score
// against the aim, the attempts left; with every answer right: the congratulation). A close
// over any of them records what the learner had answered when it showed: the same rows and
// the same total as a close just before the check, on the screen checked, never fewer.
TEST(FimSessao, ACloseOverABoxOfTheCheckRecordsWhatTheLearnerHadAnswered)
{
    const struct {
        const char* caixa; // a piece of the box's text
        const char* letra;
        const char* palavra;
        Road road;
    } casos[] = {
        {"Tentativas Restantes", "A", "Marte", Road::Sigterm},
        {"Tentativas Restantes", "A", "Marte", Road::Sighup},
        {"Tentativas Restantes", "A", "Marte", Road::CaixaFecharDaLicao},
        {"Tentativas Restantes", "A", "Marte", Road::AltF4NaCaixa},
        {"Tentativas Restantes", "A", "Marte", Road::TeclaAltF4},
        {"Tentativas Restantes", "A", "Marte", Road::XPerdido},
        {"% Acertos=", "A", "Marte", Road::Sigterm},
        {"% Acertos=", "A", "Marte", Road::AltF4NaCaixa},
        {"Reveja teste", "A", "Marte", Road::CaixaFecharDaLicao},
        {"Reveja preenchimento", "A", "Marte", Road::TeclaAltF4},
        // The letter never turned: the check counts it wrong, a close takes it as not answered.
        {"Tentativas Restantes", "-", "Marte", Road::Sigterm},
        {"Reveja teste", "-", "Marte", Road::AltF4NaCaixa},
        {"Parabéns", "B", "Terra", Road::Sighup},
        {"Parabéns", "B", "Terra", Road::AltF4NaCaixa},
    };

    // What a close just before the check records, for each set of answers.
    struct Registro {
        Saida saida;
        QStringList respostas;
    };
    std::map<QString, Registro> antesDaVerificacao;
    const auto ambienteRespondendo = [](const QTemporaryDir& pasta, const QTemporaryDir& config, const char* letra,
                                        const char* palavra) {
        QProcessEnvironment ambiente = ambienteDoPlayer(pasta, config);
        ambiente.insert(QStringLiteral("TROVO_LETRA"), QString::fromUtf8(letra));
        ambiente.insert(QStringLiteral("TROVO_PALAVRA"), QString::fromUtf8(palavra));
        return ambiente;
    };
    const auto registroAntes = [&](const char* letra, const char* palavra) -> const Registro* {
        const QString chave = QString::fromUtf8(letra) + QLatin1Char('|') + QString::fromUtf8(palavra);
        if (auto i = antesDaVerificacao.find(chave); i != antesDaVerificacao.end())
            return &i->second;
        QTemporaryDir pasta, notas, config;
        GeraProjetoDemo(pasta.path(), true);
        if (!fechaAoResponder(ambienteRespondendo(pasta, config, letra, palavra), notas))
            return nullptr;
        auto bd = progresso(notas);
        const std::optional<Saida> saida = ultimaSaida(*bd);
        if (!saida)
            return nullptr;
        return &antesDaVerificacao.emplace(chave, Registro{*saida, respostasDaTela(*bd)}).first->second;
    };

    for (const auto& c : casos) {
        const EstradaDeFecho& estrada =
            *std::find_if(std::begin(kEstradasSobreCaixa), std::end(kEstradasSobreCaixa),
                          [&c](const EstradaDeFecho& e) { return e.road == c.road; });
        SCOPED_TRACE(std::string(c.caixa) + " / " + estrada.nome);
        const Registro* antes = registroAntes(c.letra, c.palavra);
        ASSERT_TRUE(antes) << "a close just before the check records the screen";
        ServidorX servidor;
        if (!preparaEstrada(servidor, c.road))
            continue;
        QTemporaryDir pasta, notas, config;
        GeraProjetoDemo(pasta.path(), true);
        QProcessEnvironment ambiente = ambienteNaTela(ambienteRespondendo(pasta, config, c.letra, c.palavra), servidor);
        ambiente.insert(QStringLiteral("TROVO_CAIXA_DA_VERIFICACAO"), QString::fromUtf8(c.caixa));

        QProcess player;
        iniciaPlayer(player, ambiente, notas);
        ASSERT_TRUE(player.waitForStarted(20000));
        ASSERT_NO_FATAL_FAILURE(fechaSobreACaixa(player, servidor, estrada, "caixa "));

        auto bd = progresso(notas);
        const std::optional<Saida> saidaTela = ultimaSaida(*bd);
        ASSERT_TRUE(saidaTela) << "the stretch is recorded";
        EXPECT_EQ(saidaTela->tela, QStringLiteral("exercicios")) << "the screen checked";
        EXPECT_EQ(saidaTela->nota, antes->saida.nota) << "right and wrong as a close before the check";
        EXPECT_EQ(respostasDaTela(*bd), antes->respostas);
    }
    // The wrong answers the learner gave count: the letter and the word, or the word alone
    // when the letter was never turned.
    for (const auto& [respostas, erros] : {std::pair{"A|Marte", 2}, std::pair{"-|Marte", 1}}) {
        const auto antes = antesDaVerificacao.find(QString::fromLatin1(respostas));
        ASSERT_NE(antes, antesDaVerificacao.end()) << respostas;
        EXPECT_EQ(antes->second.saida.nota.second, erros) << respostas;
    }
}

// In exam style the learner writes in the essay editor, opened on the screen's essay box,
// and has not pressed OK when the session ends. Every end keeps what the close box keeps:
// the text in the editor is his essay, recorded waiting for the teacher beside his other
// answers; and the display lost ends the player as quickly as the signals do.
TEST(FimSessao, AnEssayBeingWrittenInItsEditorIsRecordedWhenTheSessionEnds)
{
    const struct {
        const char* nome;
        Road road;
        int codigoSaida;
    } casos[] = {
        {"the close box of the lesson's window", Road::CaixaFecharDaLicao, 0},
        {"SIGTERM", Road::Sigterm, 0},
        {"the X server gone", Road::XPerdido, 1},
        {"the keys Alt+F4 in the editor", Road::TeclaAltF4, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ServidorX servidor;
        if (!preparaEstrada(servidor, c.road))
            continue;
        QTemporaryDir pasta, notas, config;
        GeraProjetoDemo(pasta.path(), true);
        {
            auto bd = db::Database::open(QDir(pasta.path()).filePath(QStringLiteral("trovo.mdb")), db::OpenMode::ReadWrite);
            bd->execute(QStringLiteral("UPDATE descricao SET teste_vest = 1"));
            bd->insertRow("posicao", {{"tela", "exercicios"}, {"objeto", "dissertativa"}, {"indice", int16_t(1)},
                                      {"posicao", int16_t(40)}, {"exercicio", vb::Value::byte(1)}});
            bd->insertRow("dissertativa", {{"tela", "exercicios"}, {"indice", int32_t(1)}, {"esquerdo", int32_t(1200)},
                                           {"topo", int32_t(7800)}, {"largura", int32_t(5700)}, {"altura", int32_t(900)},
                                           {"barrarolamento", int16_t(1)}, {"cor_fundo", int32_t(0xFFFFFF)},
                                           {"borda", vb::Value::byte(1)}, {"transparente", vb::Value::byte(0)}});
        }
        QProcessEnvironment ambiente = ambienteDoPlayer(pasta, config);
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        ambiente.insert(QStringLiteral("DISPLAY"), servidor.display);
        ambiente.insert(QStringLiteral("TROVO_REDACAO_ABERTA"), QStringLiteral("1"));

        QProcess player;
        iniciaPlayer(player, ambiente, notas);
        ASSERT_TRUE(player.waitForStarted(20000));
        const QByteArray saida = esperaSaida(player, "redacao ");
        const QList<QByteArray> ids = saida.mid(saida.indexOf("redacao ")).trimmed().split(' ');
        ASSERT_EQ(ids.size(), 3) << saida.toStdString();

        QElapsedTimer relogio;
        relogio.start();
        switch (c.road) {
        case Road::CaixaFecharDaLicao:
            ASSERT_TRUE(pedeFechoAoGerenciador(servidor.display, static_cast<uint32_t>(ids[1].toULongLong())));
            break;
        case Road::Sigterm:
            ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
            break;
        case Road::XPerdido:
            servidor.processo.kill();
            break;
        case Road::TeclaAltF4:
            ASSERT_TRUE(teclaAltF4(servidor, static_cast<uint32_t>(ids[2].toULongLong())));
            break;
        case Road::Sighup:
        case Road::AltF4NaCaixa:
            FAIL() << "not a road of this test";
        }
        ASSERT_TRUE(player.waitForFinished(20000)) << "the player ends by itself";
        EXPECT_LT(relogio.elapsed(), 1000) << "the player ends at once";
        EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(player.exitCode(), c.codigoSaida);

        auto bd = progresso(notas);
        auto rs = bd->openSnapshot(
            QStringLiteral("SELECT textopreenchido, unicode, pendente FROM TESTE_PROJ_USU WHERE tela = ? AND tipoobj = ?"),
            {vb::Value(QStringLiteral("exercicios")), vb::Value::byte(TipoObj::dissertativa)});
        ASSERT_FALSE(rs->eof()) << "the essay is recorded";
        const QByteArray documento =
            documentoGravado(rs->field(QStringLiteral("textopreenchido")).toString(),
                             rs->bytes(QStringLiteral("textopreenchido")), rs->field(QStringLiteral("unicode")).toInteger());
        QTextDocument texto;
        ASSERT_TRUE(controls::carregaDocumento(documento, controls::formatoProprio, texto));
        EXPECT_EQ(texto.toPlainText().trimmed(), QStringLiteral("Texto no editor"));
        EXPECT_EQ(rs->field(QStringLiteral("pendente")).toLong(), 1) << "it waits for the teacher";
        auto letra = bd->openSnapshot(QStringLiteral("SELECT count(*) FROM TESTE_PROJ_USU WHERE tela = ? AND tipoobj = ?"),
                                      {vb::Value(QStringLiteral("exercicios")), vb::Value::byte(TipoObj::teste)});
        EXPECT_EQ(letra->field(0).toLong(), 1) << "beside his other answers";
    }
}
