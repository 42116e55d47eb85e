#include "platform/system/LinhasDeBibliotecas.h"
#include "platform/paths/SafeRead.h"

#include <QByteArray>
#include <QLatin1StringView>

#include <png.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>

Q_LOGGING_CATEGORY(lcBibliotecas, "trovo.bibliotecas", QtCriticalMsg)

namespace {

// The beginnings of the lines Qt's image readers pass on from their decoders (libpng,
// libjpeg) and Qt Multimedia writes without a category.
constexpr QLatin1StringView kInicios[] = {
    QLatin1StringView("libpng error:"),
    QLatin1StringView("libpng warning:"),
    QLatin1StringView("Premature end of JPEG file"),
    QLatin1StringView("Corrupt JPEG data"),
    QLatin1StringView("Invalid JPEG file structure"),
    QLatin1StringView("Not a JPEG file"),
    QLatin1StringView("Bogus "),
    QLatin1StringView("Unsupported JPEG"),
    QLatin1StringView("Warning: unknown JFIF revision"),
    QLatin1StringView("No audio device detected"),
    QLatin1StringView("PulseAudioService:"),
};

} // namespace

bool linhaDeBiblioteca(const QMessageLogContext& contexto, const QString& texto)
{
    const QLatin1StringView categoria(contexto.category ? contexto.category : "default");
    // Qt's image readers: the JPEG decoder's complaints of a file it reads on this thread,
    // and libpng's warnings (an honest clip-art's colour profile draws some).
    if (categoria.startsWith(QLatin1StringView("qt.gui.imageio"))) {
        if (texto.contains(QLatin1StringView("remature end of")))
            paths::noteDecoderComplaint();
        return true;
    }
    if (categoria.startsWith(QLatin1StringView("qt.multimedia")))
        return true;
    if (categoria != QLatin1StringView("default"))
        return false;
    for (const QLatin1StringView inicio : kInicios)
        if (texto.startsWith(inicio))
            return true;
    return false;
}

namespace {

// ALSA's error handler: printf-like, with where in ALSA the line comes from.
using AlsaErro = void (*)(const char* arquivo, int linha, const char* funcao, int erro, const char* formato, ...);
using DefineAlsaErro = int (*)(AlsaErro);

void linhaDoAlsa(const char* arquivo, int linha, const char* funcao, int erro, const char* formato, ...)
{
    if (!lcBibliotecas().isDebugEnabled())
        return;
    char texto[512];
    va_list argumentos;
    va_start(argumentos, formato);
    std::vsnprintf(texto, sizeof texto, formato, argumentos);
    va_end(argumentos);
    qCDebug(lcBibliotecas, "ALSA lib %s:%d:(%s) %s%s%s", arquivo, linha, funcao, texto, erro ? ": " : "",
            erro ? std::strerror(erro < 0 ? -erro : erro) : "");
}

} // namespace

namespace {

// libpng's own answer to an error prints "libpng error: ..." on the standard error before
// it jumps back to its reader; this one says it under the category only.
[[noreturn]] void erroDoPng(png_structp png, png_const_charp mensagem)
{
    qCDebug(lcBibliotecas, "libpng error: %s", mensagem);
    paths::noteDecoderComplaint();
    png_longjmp(png, 1);
}

using DefineErroPng = void (*)(png_structrp, png_voidp, png_error_ptr, png_error_ptr);

} // namespace

// Every PNG reader of the process (Qt's, which gives libpng no error function of its own)
// gets erroDoPng in place of libpng's default: this definition comes before libpng's.
extern "C" void png_set_error_fn(png_structrp png, png_voidp dados, png_error_ptr erro, png_error_ptr aviso)
{
    static const auto daBiblioteca = reinterpret_cast<DefineErroPng>(::dlsym(RTLD_NEXT, "png_set_error_fn"));
    if (daBiblioteca)
        daBiblioteca(png, dados, erro ? erro : erroDoPng, aviso);
}

void calaOpenAl()
{
    if (!lcBibliotecas().isDebugEnabled() && !qEnvironmentVariableIsSet("ALSOFT_LOGLEVEL"))
        qputenv("ALSOFT_LOGLEVEL", "0");
}

void calaAlsa()
{
    static const bool feito = [] {
        // Kept loaded for the process's life: the handler lives in the library's own data.
        void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!alsa)
            return false;
        const auto define = reinterpret_cast<DefineAlsaErro>(::dlsym(alsa, "snd_lib_error_set_handler"));
        return define && define(linhaDoAlsa) == 0;
    }();
    (void)feito;
}
