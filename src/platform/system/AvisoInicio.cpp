#include "platform/system/AvisoInicio.h"

#include <QGuiApplication>
#include <QString>

#include <cstdlib>
#include <dlfcn.h>

namespace {

constexpr char kVariavel[] = "DESKTOP_STARTUP_ID";

} // namespace

QByteArray retiraAvisoDeInicio()
{
    const char* valor = std::getenv(kVariavel);
    if (!valor)
        return {};
    const QByteArray aviso(valor);
    ::unsetenv(kVariavel);
    return aviso;
}

bool devolveAvisoDeInicio(const QByteArray& aviso)
{
    if (aviso.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    // The plugin's own setter, which it offers through its native interface (a header Qt does
    // not install), found in its library, already loaded with the plugin; without it the
    // launcher ends the start at its own time-out.
    void* biblioteca = dlopen("libQt6XcbQpa.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!biblioteca)
        return false;
    using Define = void (*)(const char*);
    auto* define = reinterpret_cast<Define>(dlsym(biblioteca, "_ZN19QXcbNativeInterface12setStartupIdEPKc"));
    if (define)
        define(aviso.constData());
    dlclose(biblioteca);
    return define != nullptr;
}
