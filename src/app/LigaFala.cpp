/*
 * Gives each window its speech object on first use and keeps one recogniser and one audio capture
 * for the whole run. Captured sound flows from the capture to the recogniser, and a window listens
 * through a context taken from that recogniser. preparaFala must run before a window asks to
 * listen, or the window gets no recogniser and has only its voice.
 */
#include "app/LigaFala.h"

#include "app/Inicio.h"
#include "navigation/FalaJanela.h"
#include "platform/speech/EntradaAudio.h"
#include "platform/speech/MotorSphinx.h"
#include "platform/speech/Voz.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The command grammar: comandos.xml in the player's folder, in any letter case; else the
// one installed beside the program.
QString arquivoComandos(const EstadoPlayer& p)
{
    const QString naPasta = p.mapa.toLocal(QStringLiteral("comandos.xml"));
    if (QFileInfo(naPasta).isFile())
        return naPasta;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("comandos.xml"));
}

// Leaves both pointers null, which later requests for a recogniser test first, so they return null
// without repeating the warning.
void desligaReconhecimento(EstadoPlayer& p, const QString& motivo)
{
    qWarning("Comandos de voz e leitura acompanhada desligados: %s", qUtf8Printable(motivo));
    // The capture goes first because its callback holds a bare pointer to the recogniser.
    p.entradaVoz.reset();
    p.motorVoz.reset();
}

FalaJanela& falaDe(EstadoPlayer& p, controle& janela)
{
    // The map is keyed by the window's address. The window owns its speech object as a Qt child,
    // so when it is destroyed the QPointer turns null and a new window at the same address gets a
    // fresh object.
    QPointer<FalaJanela>& fala = p.falas[&janela];
    if (!fala) {
        FabricaFala f;
        f.criaVoz = [] { return std::make_unique<speech::VozEspeak>(); };
        f.criaReconhecedor = [&p]() -> std::unique_ptr<speech::Reconhecedor> {
            if (!p.motorVoz || !p.entradaVoz)
                return nullptr;
            // The capture device is looked for, and opens, with the first window that
            // listens: asking at start would start the sound server's client before the
            // first screen.
            if (!p.entradaVoz->ativa() && !speech::EntradaAudio::existeDispositivo()) {
                desligaReconhecimento(p, QStringLiteral("esta máquina não tem dispositivo de captura de som"));
                return nullptr;
            }
            // A failed start keeps the recogniser and the capture, so a later request tries again.
            if (!p.entradaVoz->inicia())
                return nullptr;
            return p.motorVoz->novoContexto();
        };
        f.arquivoGramatica = arquivoComandos(p);
        fala = new FalaJanela(janela, p.modelo, std::move(f));
        fala->setParent(&janela);
    }
    return *fala;
}

} // namespace

void preparaFala(EstadoPlayer& p)
{
    // A second call must not replace a recogniser that the capture callback points to.
    if (!p.execucao.lExisteSpeech || p.motorVoz)
        return;
    QString motivo;
    p.motorVoz = speech::MotorSphinx::cria(speech::pastaModeloPadrao(), &motivo);
    if (!p.motorVoz) {
        desligaReconhecimento(p, motivo);
        return;
    }
    speech::MotorSphinx* motor = p.motorVoz.get();
    p.entradaVoz = std::make_unique<speech::EntradaAudio>([motor](const QByteArray& pcm) { motor->alimenta(pcm); },
                                                          speech::kTaxaReconhecimento);
}

void ligaFalaJanela(EstadoPlayer& p, ControleServicos& s)
{
    s.geraSpeech = [&p](controle& janela, bool tudo) { falaDe(p, janela).geraSpeech(tudo); };
}

void ligaFalaCodigos(EstadoPlayer& p, ServicosCodigos& c)
{
    c.falaDisponivel = [&p] { return p.execucao.lExisteSpeech; };
    // The voice of the current window speaks.
    c.fala = [&p](const QString& texto) {
        if (controle* janela = janelaAtual(p.modelo))
            falaDe(p, *janela).fala(texto);
    };
    c.textoPreenchimento = [](controle& janela, int32_t indice) {
        // A control that is not loaded gives an empty text instead of being indexed.
        return janela.preenchimento.IsLoaded(indice) ? janela.preenchimento[indice]->text() : QString();
    };
    c.leituraAcompanhada = [&p](controle& janela, int16_t codigo, int32_t indice) {
        falaDe(p, janela).leituraAcompanhada(codigo, indice);
    };
}
