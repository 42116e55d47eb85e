// The session bus the bus library would try to launch without any dbus-launch to launch it.
#include "platform/system/BarramentoSessao.h"
#include "platform/system/Process.h"
#include "support/EnvGuard.h"
#include "support/TestFiles.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr char kEndereco[] = "DBUS_SESSION_BUS_ADDRESS";

// An executable named dbus-launch in `pasta`.
QString lancadorEm(const QString& pasta)
{
    const QString caminho = pasta + QStringLiteral("/dbus-launch");
    QFile arquivo(caminho);
    arquivo.open(QIODevice::WriteOnly);
    arquivo.write("#!/bin/sh\nexit 1\n");
    arquivo.close();
    // A search along the PATH counts only executable files, so the cases with a launcher need this
    // bit. The owner's bits are enough because the test itself owns the file.
    arquivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return caminho;
}

} // namespace

TEST(BarramentoSessao, OnlyALaunchThatCanOnlyFailIsReplacedByAnAddressRefusedAtOnce)
{
    struct Caso {
        const char* nome;
        // An absent value means the variable is not set at all, which is a different state from
        // set but empty.
        std::optional<QByteArray> endereco;
        QByteArray display;
        bool lancadorNoPath;
        bool lancadorDoSistema;
        bool dispensa;
    };
    const Caso casos[] = {
        {"no bus, an X display, no dbus-launch anywhere", std::nullopt, ":9", false, false, true},
        {"dbus-launch along the PATH", std::nullopt, ":9", true, false, false},
        {"dbus-launch where the bus library looks first", std::nullopt, ":9", false, true, false},
        {"a bus already named", QByteArray("unix:path=/run/barramento"), ":9", false, false, false},
        {"no X display (the library launches nothing)", std::nullopt, "", false, false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir caminho;
        QTemporaryDir sistema;
        // The function under test is given this path in every case; only when lancadorDoSistema is
        // set does a file exist there.
        const QString lancadorSistema =
            caso.lancadorDoSistema ? lancadorEm(sistema.path()) : sistema.filePath(QStringLiteral("dbus-launch"));
        if (caso.lancadorNoPath)
            lancadorEm(caminho.path());
        // The PATH holds nothing but this case's folder, so a dbus-launch installed on the machine
        // running the tests cannot change the result.
        EnvGuard path("PATH", QFile::encodeName(caminho.path()));
        EnvGuard display("DISPLAY", caso.display);
        // The guard takes a value, so an absent address goes in as empty and is then unset below.
        EnvGuard endereco(kEndereco, caso.endereco.value_or(QByteArray()));
        if (!caso.endereco)
            qunsetenv(kEndereco);

        EXPECT_EQ(dispensaLancamentoBarramento(lancadorSistema), caso.dispensa);
        // The call also acts on the environment: for the first case it returns true and leaves
        // "disabled:" as the address. In the other cases the variable must be as it was, and since
        // qgetenv gives an empty array for both unset and empty, the set check is needed to tell
        // them apart.
        if (caso.dispensa)
            EXPECT_EQ(qgetenv(kEndereco), "disabled:");
        else
            EXPECT_EQ(qEnvironmentVariableIsSet(kEndereco) ? std::optional(qgetenv(kEndereco)) : std::nullopt,
                      caso.endereco);
    }
}

TEST(BarramentoSessao, TheAddressNamedIsRefusedByTheBusLibraryAndKeptFromTheLessonsPrograms)
{
    QTemporaryDir vazia;
    EnvGuard path("PATH", QFile::encodeName(vazia.path()));
    EnvGuard display("DISPLAY", ":9");
    EnvGuard endereco(kEndereco, QByteArray());
    qunsetenv(kEndereco);
    ASSERT_TRUE(dispensaLancamentoBarramento(vazia.filePath(QStringLiteral("dbus-launch"))));

    // The address is read back from the environment, so the library is tried with the very text
    // the call above put there.
    const QDBusConnection conexao =
        QDBusConnection::connectToBus(QString::fromLatin1(qgetenv(kEndereco)), QStringLiteral("dispensado"));
    EXPECT_FALSE(conexao.isConnected());
    EXPECT_TRUE(conexao.lastError().isValid());
    // Qt keeps a named connection in a table for the whole process until it is disconnected by
    // that name.
    QDBusConnection::disconnectFromBus(QStringLiteral("dispensado"));

    // A program the lesson starts looks for a bus of its own.
    QTemporaryDir dir;
    const QString saida = dir.filePath(QStringLiteral("ambiente.txt"));
    // With sh -c, the first argument after the script becomes $0, so the output path needs no
    // quoting inside the script. The form ${X-nenhum}, without a colon, gives nenhum only when the
    // variable is unset; an address that was merely emptied would print nothing and fail the
    // comparison below.
    const sys::Command mostra{QStringLiteral("/bin/sh"),
                              {QStringLiteral("-c"),
                               QStringLiteral("printf '%s' \"${DBUS_SESSION_BUS_ADDRESS-nenhum}\" > \"$0\""), saida},
                             {}};
    ASSERT_TRUE(sys::ExecutaEspera(mostra, 30000, false, false));
    EXPECT_EQ(testfiles::readText(saida), QStringLiteral("nenhum"));
}
