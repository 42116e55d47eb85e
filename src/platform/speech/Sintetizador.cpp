#include "platform/speech/Sintetizador.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace speech {
namespace {

std::mutex& trava()
{
    static std::mutex m;
    return m;
}

// The sample rate, or 0 when the library or the voice failed; loaded on the first call.
int taxaCarregada()
{
    static int taxa = [] {
        const int t = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (t <= 0)
            return 0;
        if (espeak_SetVoiceByName("pt-br") != EE_OK) {
            espeak_VOICE v{};
            v.languages = "pt-br";
            if (espeak_SetVoiceByProperties(&v) != EE_OK)
                return 0;
        }
        return t;
    }();
    return taxa;
}

int recebe(short* wav, int n, espeak_EVENT* eventos)
{
    if (wav && n > 0 && eventos && eventos->user_data) {
        auto* destino = static_cast<std::vector<int16_t>*>(eventos->user_data);
        destino->insert(destino->end(), wav, wav + n);
    }
    return 0;
}

} // namespace

bool sintetizadorDisponivel()
{
    std::lock_guard<std::mutex> g(trava());
    return taxaCarregada() > 0;
}

Audio sintetiza(const QString& texto)
{
    std::lock_guard<std::mutex> g(trava());
    Audio a;
    a.taxa = taxaCarregada();
    if (a.taxa <= 0)
        return {};
    espeak_SetSynthCallback(recebe);
    const QByteArray utf8 = texto.toUtf8();
    if (espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     &a.amostras)
        != EE_OK)
        return {};
    espeak_Synchronize();
    return a;
}

QString fonemasIpa(const QString& texto)
{
    std::lock_guard<std::mutex> g(trava());
    if (taxaCarregada() <= 0)
        return {};
    const QByteArray utf8 = texto.toUtf8();
    const void* p = utf8.constData();
    QString saida;
    // One clause at a time; the pointer is set to null after the last one.
    while (p) {
        const char* fonemas = espeak_TextToPhonemes(&p, espeakCHARS_UTF8, espeakPHONEMES_IPA);
        if (!fonemas)
            break;
        if (!saida.isEmpty())
            saida += QLatin1Char(' ');
        saida += QString::fromUtf8(fonemas);
    }
    return saida.trimmed();
}

} // namespace speech
