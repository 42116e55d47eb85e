/*
 * Settles the session bus address once and notes it in a process-wide flag, by which environments
 * built later for other programs can drop that address.
 */
#include "platform/system/BarramentoSessao.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

namespace {

constexpr char kEndereco[] = "DBUS_SESSION_BUS_ADDRESS";
// No transport of that name exists: the bus library and GLib's refuse it with an error.
constexpr char kSemBarramento[] = "disabled:";
bool g_dispensado = false;

bool lancadorEncontrado(const QString& lancadorSistema)
{
    const QFileInfo fixo(lancadorSistema);
    if (fixo.isFile() && fixo.isExecutable())
        return true;
    return !QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty();
}

} // namespace

bool dispensaLancamentoBarramento(const QString& lancadorSistema)
{
    // An address set but empty still counts as named and is kept; an empty DISPLAY counts as none.
    if (qEnvironmentVariableIsSet(kEndereco) || qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    if (lancadorEncontrado(lancadorSistema))
        return false;
    qputenv(kEndereco, kSemBarramento);
    g_dispensado = true;
    return true;
}

void retiraBarramentoDispensado(QProcessEnvironment& ambiente)
{
    // Both tests are needed: an address inherited from outside, or another put in since, stays.
    if (g_dispensado && ambiente.value(QString::fromLatin1(kEndereco)) == QLatin1String(kSemBarramento))
        ambiente.remove(QString::fromLatin1(kEndereco));
}
