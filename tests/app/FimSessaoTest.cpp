// The player ended with the desktop session: a learner answers the demo's screen of
// exercises and the session ends (SIGTERM as the machine goes down, SIGHUP, the X server
// gone). The player ends by itself and his progress file holds what the close box records:
// the shown screen, the stretch's counts and his answers.
#include "GeradorDemo.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "model/TiposObjeto.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <utility>

namespace {

const QString kSenhaProgresso = QStringLiteral("FernoBikulWQZ");

// How the session ends for the player.
enum class Fim { CaixaFechar, Sigterm, Sighup, SigtermSobreMensagem, XPerdido };

struct Caso {
    const char* nome;
    Fim fim;
    int codigoSaida;
};

// An X server of the test's own, whose end the player meets as the session's end.
struct ServidorX {
    QProcess processo;
    QString display;
    bool inicia()
    {
        const QString programa = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (programa.isEmpty())
            return false;
        processo.start(programa, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                  QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                  QStringLiteral("1024x768x24")});
        QByteArray saida;
        while (!saida.contains('\n') && processo.waitForReadyRead(20000))
            saida += processo.readAllStandardOutput();
        display = QStringLiteral(":") + QString::fromLatin1(saida.trimmed());
        return saida.contains('\n');
    }
    ~ServidorX()
    {
        processo.kill();
        processo.waitForFinished();
    }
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
        // Qt ends the process with code 1 when its X connection is lost.
        {"the X server gone", Fim::XPerdido, 1},
    };
    std::optional<std::pair<int32_t, int32_t>> daCaixa; // right and wrong as the close box records them
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta, notas, config;
        GeraProjetoDemo(pasta.path(), true);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("TROVO_PASTA"), pasta.path());
        ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        ambiente.insert(QStringLiteral("XDG_DATA_HOME"), config.filePath(QStringLiteral("dados")));
        ambiente.insert(QStringLiteral("XDG_CACHE_HOME"), config.filePath(QStringLiteral("cache")));
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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
        player.setProcessEnvironment(ambiente);
        player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        player.start(QStringLiteral(PLAYER_RESPONDENDO_PATH),
                     {notas.path(), QStringLiteral("individual"), QStringLiteral("ALU02")});
        ASSERT_TRUE(player.waitForStarted(20000));
        const QByteArray pronto = c.fim == Fim::SigtermSobreMensagem ? "mensagem\n" : "respondido\n";
        QByteArray saida;
        while (!saida.contains(pronto) && player.waitForReadyRead(60000))
            saida += player.readAllStandardOutput();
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

        auto bd = db::Database::open(QDir(notas.path()).filePath(QStringLiteral("ALU02       DEMO.mdb")),
                                     db::OpenMode::ReadOnly, kSenhaProgresso);
        auto saidaTela =
            bd->openSnapshot(QStringLiteral("SELECT tela, acertos, erros FROM LINK_PROJ_USU ORDER BY rowid DESC LIMIT 1"));
        ASSERT_FALSE(saidaTela->eof()) << "the stretch is recorded";
        EXPECT_EQ(saidaTela->field(0).toString(), QStringLiteral("exercicios")) << "the shown screen";
        const std::pair<int32_t, int32_t> nota{saidaTela->field(1).toLong(), saidaTela->field(2).toLong()};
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
