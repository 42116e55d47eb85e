#include "Vulkan.h"

#include <QtGlobal>

void dispensaDriversVulkan()
{
    // The loader reads its drivers' manifests from these lists when one is set; a list
    // whose only entry is no manifest leaves it with none, silently.
    if (qEnvironmentVariableIsSet("VK_DRIVER_FILES") || qEnvironmentVariableIsSet("VK_ICD_FILENAMES"))
        return;
    qputenv("VK_ICD_FILENAMES", "/dev/null");
}
