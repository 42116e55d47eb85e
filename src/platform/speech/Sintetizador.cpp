#include "platform/speech/Sintetizador.h"

#include "platform/paths/BibliotecaTardia.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <espeak-ng/speak_lib.h>

#include <mutex>

#ifndef TROVO_ESPEAK_DATA
#define TROVO_ESPEAK_DATA "/usr/lib/x86_64-linux-gnu/espeak-ng-data"
#endif

namespace speech {
namespace {

// libespeak-ng is opened at the first text spoken or word read rather than linked: it
// brings libraries of its own (PulseAudio, ALSA, pcaudio...), and its start (the voice
// loaded) would slow every start of the player.
#define TROVO_FUNCOES_ESPEAK(X)                                                                    \
    X(espeak_Initialize) X(espeak_SetVoiceByName) X(espeak_SetVoiceByProperties) X(espeak_GetCurrentVoice) \
    X(espeak_SetSynthCallback) X(espeak_Synth) X(espeak_Synchronize) X(espeak_TextToPhonemes)

struct FuncoesEspeak {
    TROVO_TABELA_FUNCOES(TROVO_FUNCOES_ESPEAK)
};

paths::TabelaTardia<FuncoesEspeak>& espeak()
{
    static paths::TabelaTardia<FuncoesEspeak> tabela(QStringLiteral("Speech"), QStringLiteral("espeak-ng"), 1);
    return tabela;
}

// The folder of espeak-ng's data, found where the library looks for it: ESPEAK_DATA_PATH
// (its espeak-ng-data folder, or itself), then ~/espeak-ng-data, then the installed folder.
QString pastaDados()
{
    const auto ehPasta = [](const QString& p) { return QFileInfo(p).isDir(); };
    const QString escolhida = qEnvironmentVariable("ESPEAK_DATA_PATH");
    if (!escolhida.isEmpty()) {
        const QString dentro = QDir(escolhida).filePath(QStringLiteral("espeak-ng-data"));
        if (ehPasta(dentro))
            return dentro;
        if (ehPasta(escolhida))
            return escolhida;
    }
    const QString casa = qEnvironmentVariable("HOME");
    if (!casa.isEmpty() && ehPasta(QDir(casa).filePath(QStringLiteral("espeak-ng-data"))))
        return QDir(casa).filePath(QStringLiteral("espeak-ng-data"));
    return QStringLiteral(TROVO_ESPEAK_DATA);
}

// Whether the data holds what the Brazilian Portuguese voice needs: the phonemes, the
// voice's file and the Portuguese dictionary.
bool dadosTemVozBrasileira(const QString& pasta)
{
    const QDir dados(pasta);
    for (const char* arquivo : {"phontab", "phonindex", "phondata", "intonations", "pt_dict", "lang/roa/pt-BR"})
        if (!QFileInfo(dados.filePath(QString::fromLatin1(arquivo))).isFile())
            return false;
    return true;
}

// Whether the voice in use is espeak-ng's Brazilian Portuguese voice. Its languages are a
// priority byte and a name, one after the other.
bool vozBrasileiraEmUso(const FuncoesEspeak& e)
{
    const espeak_VOICE* v = e.espeak_GetCurrentVoice();
    return v && v->name && v->languages && qstrcmp(v->name, "Portuguese (Brazil)") == 0
        && qstrcmp(v->languages + 1, "pt-br") == 0;
}

// The voice's file by its name first: a voice asked by its language makes the library
// read every voice it has.
bool escolheVozBrasileira(const FuncoesEspeak& e)
{
    if (e.espeak_SetVoiceByName("roa/pt-BR") == EE_OK && vozBrasileiraEmUso(e))
        return true;
    if (e.espeak_SetVoiceByName("pt-br") == EE_OK)
        return true;
    espeak_VOICE v{};
    v.languages = "pt-br";
    return e.espeak_SetVoiceByProperties(&v) == EE_OK;
}

std::mutex& trava()
{
    static std::mutex m;
    return m;
}

// The sample rate, or 0 when the library or the voice failed (said once); the library is
// opened and the voice loaded on the first call.
int taxaCarregada()
{
    static int taxa = [] {
        if (!espeak().abre())
            return 0;
        const FuncoesEspeak& e = espeak();
        const QByteArray dados = QFile::encodeName(pastaDados());
        const int t = e.espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, dados.constData(), 0);
        if (t <= 0 || !escolheVozBrasileira(e)) {
            qWarning("Speech: espeak-ng cannot load its Brazilian Portuguese voice from %s", dados.constData());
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
    return espeak().biblioteca().encontrada() && dadosTemVozBrasileira(pastaDados());
}

Audio sintetiza(const QString& texto)
{
    std::lock_guard<std::mutex> g(trava());
    Audio a;
    a.taxa = taxaCarregada();
    if (a.taxa <= 0)
        return {};
    const FuncoesEspeak& e = espeak();
    e.espeak_SetSynthCallback(recebe);
    const QByteArray utf8 = texto.toUtf8();
    if (e.espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     &a.amostras)
        != EE_OK)
        return {};
    e.espeak_Synchronize();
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
        const char* fonemas = espeak().espeak_TextToPhonemes(&p, espeakCHARS_UTF8, espeakPHONEMES_IPA);
        if (!fonemas)
            break;
        if (!saida.isEmpty())
            saida += QLatin1Char(' ');
        saida += QString::fromUtf8(fonemas);
    }
    return saida.trimmed();
}

} // namespace speech
