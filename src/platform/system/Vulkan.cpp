#include "Vulkan.h"

#include "platform/system/BarramentoSessao.h"

#include <QtGlobal>

namespace {

constexpr char kListaDrivers[] = "VK_ICD_FILENAMES";
constexpr char kNenhumDriver[] = "/dev/null";
bool g_dispensados = false;

} // namespace

void dispensaDriversVulkan()
{
    // The loader reads its drivers' manifests from these lists when one is set; a list
    // whose only entry is no manifest leaves it with none, silently.
    if (qEnvironmentVariableIsSet("VK_DRIVER_FILES") || qEnvironmentVariableIsSet(kListaDrivers))
        return;
    qputenv(kListaDrivers, kNenhumDriver);
    g_dispensados = true;
}

QProcessEnvironment ambienteDosProgramas()
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (g_dispensados && ambiente.value(QString::fromLatin1(kListaDrivers)) == QLatin1String(kNenhumDriver))
        ambiente.remove(QString::fromLatin1(kListaDrivers));
    retiraBarramentoDispensado(ambiente);
    return ambiente;
}
