#pragma once
// The player's real run as a child of the test (player_respondendo): its environment on a
// demo project, its output read, its progress file, and the roads by which the learner or
// the desktop session closes it while a box waits over the lesson.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <xcb/xcb.h>

namespace playerfilho {

inline const QString kSenhaProgresso = QStringLiteral("FernoBikulWQZ");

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

// The environment of a player run on the demo of `pasta`, its settings in `config`.
inline QProcessEnvironment ambienteDoPlayer(const QTemporaryDir& pasta, const QTemporaryDir& config)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TROVO_PASTA"), pasta.path());
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), config.filePath(QStringLiteral("dados")));
    ambiente.insert(QStringLiteral("XDG_CACHE_HOME"), config.filePath(QStringLiteral("cache")));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return ambiente;
}

// The same environment for a run that answers the letter test with `letra` ("-": never
// turned) and the blank with `palavra`.
inline QProcessEnvironment respondendo(const QTemporaryDir& pasta, const QTemporaryDir& config, const char* letra,
                                const char* palavra)
{
    QProcessEnvironment ambiente = ambienteDoPlayer(pasta, config);
    ambiente.insert(QStringLiteral("TROVO_LETRA"), QString::fromUtf8(letra));
    ambiente.insert(QStringLiteral("TROVO_PALAVRA"), QString::fromUtf8(palavra));
    return ambiente;
}

// Reads the player's output until it holds a whole line that starts with `pronto`; the
// output read.
inline QByteArray esperaSaida(QProcess& player, const QByteArray& pronto)
{
    QByteArray saida;
    const auto completa = [&] {
        const qsizetype i = saida.indexOf(pronto);
        return i >= 0 && saida.indexOf('\n', i) >= 0;
    };
    while (!completa() && player.waitForReadyRead(60000))
        saida += player.readAllStandardOutput();
    return saida;
}

inline std::unique_ptr<db::Database> progresso(const QTemporaryDir& notas)
{
    return db::Database::open(QDir(notas.path()).filePath(QStringLiteral("ALU02       DEMO.mdb")),
                              db::OpenMode::ReadOnly, kSenhaProgresso);
}

inline void iniciaPlayer(QProcess& player, const QProcessEnvironment& ambiente, const QTemporaryDir& notas)
{
    player.setProcessEnvironment(ambiente);
    player.start(QStringLiteral(PLAYER_RESPONDENDO_PATH),
                 {notas.path(), QStringLiteral("individual"), QStringLiteral("ALU02")});
}

// The last exit row of the progress file: the screen it names, right and wrong answers.
struct Saida {
    QString tela;
    std::pair<int32_t, int32_t> nota;
};

inline std::optional<Saida> ultimaSaida(db::Database& bd)
{
    auto r = bd.openSnapshot(QStringLiteral("SELECT tela, acertos, erros FROM LINK_PROJ_USU ORDER BY rowid DESC LIMIT 1"));
    if (r->eof())
        return std::nullopt;
    return Saida{r->field(0).toString(), {r->field(1).toLong(), r->field(2).toLong()}};
}

// With the display lost the player says so in Portuguese, and that its lesson was recorded;
// no English line of Qt's or Xlib's about the X connection is left on the console.
inline void confereAvisoDeTelaPerdida(QProcess& player)
{
    const QString erros = QString::fromUtf8(player.readAllStandardError());
    EXPECT_TRUE(erros.contains(QStringLiteral("A ligação com a tela se perdeu (o servidor gráfico terminou); a lição aberta foi gravada.")))
        << erros.toStdString();
    for (const char* ingles : {"X11 connection", "XIO", "X server"})
        EXPECT_FALSE(erros.contains(QLatin1String(ingles))) << erros.toStdString();
}

// What the window manager sends when a window's close box is clicked or Alt+F4 pressed on
// it: WM_DELETE_WINDOW to the window `id`.
inline bool pedeFechoAoGerenciador(const QString& display, uint32_t id)
{
    xcb_connection_t* x = xcb_connect(display.toLatin1().constData(), nullptr);
    if (!x || xcb_connection_has_error(x))
        return false;
    const auto atomo = [x](const char* nome) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(nome)), nome), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        std::free(r);
        return a;
    };
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = id;
    e.type = atomo("WM_PROTOCOLS");
    e.data.data32[0] = atomo("WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    // Checked: the answer says the server has taken it (and the window was there).
    xcb_generic_error_t* erro = xcb_request_check(
        x, xcb_send_event_checked(x, 0, id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e)));
    const bool enviado = erro == nullptr;
    std::free(erro);
    xcb_disconnect(x);
    return enviado;
}


// The roads by which a close reaches the player while a box waits over the lesson, and the
// exit code each ends it with (the display lost: 1, not by the learner's will).
enum class Road { Sigterm, Sighup, CaixaFecharDaLicao, AltF4NaCaixa, TeclaAltF4, XPerdido };

struct EstradaDeFecho {
    const char* nome;
    Road road;
    int codigoSaida;
};

inline const EstradaDeFecho kEstradasSobreCaixa[] = {
    {"SIGTERM", Road::Sigterm, 0},
    {"SIGHUP", Road::Sighup, 0},
    {"the close box of the lesson's window", Road::CaixaFecharDaLicao, 0},
    {"the window manager's Alt+F4 on the box", Road::AltF4NaCaixa, 0},
    {"the keys Alt+F4 on the box", Road::TeclaAltF4, 0},
    {"the X server gone", Road::XPerdido, 1},
};

// Starts the test's own X server for a close by `road`; false when the road cannot be taken
// here (no Xvfb, or no xdotool for the keys), which fails the test in CI only.
inline bool preparaEstrada(ServidorX& servidor, Road road)
{
    static const bool comTeclas = !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
    if (servidor.inicia() && (road != Road::TeclaAltF4 || comTeclas))
        return true;
    if (qEnvironmentVariable("CI") == QLatin1String("true"))
        ADD_FAILURE() << "no X server (Xvfb) or no xdotool";
    return false;
}

// The keys Alt+F4 pressed by xdotool in the window `janela` of the test's X server; true
// when xdotool pressed them.
inline bool teclaAltF4(const ServidorX& servidor, uint32_t janela)
{
    QProcess teclas;
    QProcessEnvironment naTela = QProcessEnvironment::systemEnvironment();
    naTela.insert(QStringLiteral("DISPLAY"), servidor.display);
    teclas.setProcessEnvironment(naTela);
    teclas.start(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QString::number(janela),
                                             QStringLiteral("key"), QStringLiteral("alt+F4")});
    return teclas.waitForFinished(20000) && teclas.exitStatus() == QProcess::NormalExit && teclas.exitCode() == 0;
}

// The player's environment moved onto the test's X server.
inline QProcessEnvironment ambienteNaTela(QProcessEnvironment ambiente, const ServidorX& servidor)
{
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("DISPLAY"), servidor.display);
    return ambiente;
}

// Waits for the player's line `aviso` naming the lesson window and the open box, closes by
// road `c`, and checks that the player ends by itself with the road's exit code.
inline void fechaSobreACaixa(QProcess& player, ServidorX& servidor, const EstradaDeFecho& c, const QByteArray& aviso)
{
    const QByteArray saida = esperaSaida(player, aviso);
    const QList<QByteArray> ids = saida.mid(saida.indexOf(aviso)).trimmed().split(' ');
    ASSERT_EQ(ids.size(), 3) << saida.toStdString();
    const auto licao = static_cast<uint32_t>(ids[1].toULongLong()), caixa = static_cast<uint32_t>(ids[2].toULongLong());

    switch (c.road) {
    case Road::Sigterm:
        ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
        break;
    case Road::Sighup:
        ::kill(static_cast<pid_t>(player.processId()), SIGHUP);
        break;
    case Road::CaixaFecharDaLicao:
        ASSERT_TRUE(pedeFechoAoGerenciador(servidor.display, licao));
        break;
    case Road::AltF4NaCaixa:
        ASSERT_TRUE(pedeFechoAoGerenciador(servidor.display, caixa));
        break;
    case Road::TeclaAltF4:
        ASSERT_TRUE(teclaAltF4(servidor, caixa));
        break;
    case Road::XPerdido:
        servidor.processo.kill();
        break;
    }
    ASSERT_TRUE(player.waitForFinished(20000)) << "the player ends by itself";
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), c.codigoSaida);
    if (c.road == Road::XPerdido)
        confereAvisoDeTelaPerdida(player);
}

// The player run in `ambiente` closed as soon as it has answered the screen of exercises,
// before any check (SIGTERM: the close box's road); true when it answered and ended.
inline bool fechaAoResponder(const QProcessEnvironment& ambiente, const QTemporaryDir& notas)
{
    QProcess player;
    iniciaPlayer(player, ambiente, notas);
    if (!player.waitForStarted(20000) || !esperaSaida(player, "respondido").contains("respondido"))
        return false;
    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    return player.waitForFinished(20000);
}

// The answer rows of the demo's screen of exercises, one line each, in a fixed order.
inline QStringList respostasDaTela(db::Database& bd)
{
    auto r = bd.openSnapshot(QStringLiteral("SELECT tipoobj, indice, certoerrado, indice_soltar, resposta, preenchimento,"
                                            " alternativa_selecionada FROM TESTE_PROJ_USU WHERE tela = ?"
                                            " ORDER BY tipoobj, indice"),
                             {vb::Value(QStringLiteral("exercicios"))});
    QStringList linhas;
    for (; !r->eof(); r->moveNext()) {
        QStringList campos;
        for (int i = 0; i < 7; ++i)
            campos << (r->field(i).isNull() ? QStringLiteral("Null") : r->field(i).toString());
        linhas << campos.join(QLatin1Char('|'));
    }
    return linhas;
}

} // namespace playerfilho
