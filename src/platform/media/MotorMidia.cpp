/*
 * Loads the media library on first need and hands out the one engine it makes. The device
 * questions go through that engine and so may cause the load. The two calls for the program's end
 * look first at a flag raised during loading, so that ending a program never loads the library.
 */
#include "platform/media/MotorMidia.h"

#include "platform/fios/FioTrabalho.h"
#include "platform/paths/ModuloProprio.h"
#include "platform/vazamentos/VerificaVazamentos.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace media {

namespace {

constexpr char kNomeBiblioteca[] = "libtrovomidia.so";

std::atomic<bool> g_carregado{false};

multimedia::Motor* carregaUmaVez()
{
    const QString arquivo = bibliotecaMidia();
    if (arquivo.isEmpty()) {
        qWarning("Sound, films and speech are off: %s was not found", kNomeBiblioteca);
        return nullptr;
    }
    QString erro;
    multimedia::Motor* motor = carregaMotorMidia(arquivo, &erro);
    if (!motor)
        qWarning("Sound, films and speech are off: %s", qPrintable(erro));
    return motor;
}

} // namespace

QString bibliotecaMidia()
{
    // The build tree's copy: the library is built with the player (CMakeLists.txt).
    return paths::localizaModulo(QString::fromLatin1(kNomeBiblioteca), "TROVO_BIBLIOTECA_MIDIA",
                                 QStringLiteral(TROVO_BIBLIOTECA_MIDIA_CONSTRUIDA));
}

multimedia::Motor* carregaMotorMidia(const QString& arquivo, QString* erro)
{
    const auto funcao = reinterpret_cast<TrovoMotorMidiaFuncao>(paths::abreModulo(arquivo, TROVO_MOTOR_MIDIA_FUNCAO, erro));
    if (!funcao)
        return nullptr;
    // Raised before the engine is made: the library is in the process from here on, so
    // terminaProcesso() must skip the exit handlers whatever `funcao` returns.
    g_carregado = true;
    return funcao(fios::FioTrabalho::instancia().thread(), fios::fioDosQuadros());
}

multimedia::Motor* motorMidia()
{
    // Thread-safe: the MIDI synthesizer's thread may be the first to ask.
    static multimedia::Motor* const motor = carregaUmaVez();
    // A failed load stays null for the rest of the process, with its warning given once.
    return motor;
}

bool motorMidiaCarregado()
{
    return g_carregado;
}

bool existeEntradaAudio()
{
    multimedia::Motor* motor = motorMidia();
    return motor && motor->existeEntrada();
}

bool existeSaidaAudio()
{
    multimedia::Motor* motor = motorMidia();
    return motor && motor->existeSaida();
}

void naoEsperaTocadoresNoFim()
{
    // The flag comes first because motorMidia() alone would load the library here.
    if (motorMidiaCarregado())
        if (multimedia::Motor* motor = motorMidia())
            motor->naoEsperaNoFim();
}

// A leak changes only a successful end: `codigo` 0 becomes kSaidaComVazamentos, while 3 stays 3.
void terminaProcesso(int codigo)
{
    if (!motorMidiaCarregado())
        std::exit(codigo);
    // The leak check of a sanitizer build would have run among the skipped exit handlers.
    if (vazamentos::verificaAgora() && codigo == 0)
        codigo = vazamentos::kSaidaComVazamentos;
    // _exit() does not write out buffered stdio output, so it is flushed here or lost.
    std::fflush(nullptr);
    _exit(codigo);
}

} // namespace media
