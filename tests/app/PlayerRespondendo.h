#pragma once
// The player's real run of player_respondendo on the demo, as learner ALU02 in individual
// style: its environment, its output awaited line by line, and his progress file read back.
#include "GeradorDemo.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

inline const QString kSenhaProgresso = QStringLiteral("FernoBikulWQZ");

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
