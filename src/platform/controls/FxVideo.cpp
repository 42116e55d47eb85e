/*
 * Turns numeric commands and MCI strings into calls on one playback engine obtained from the base
 * class. Both entry points share the private steps abre, toca and posicionaQuadro; frames are
 * converted to the engine's milliseconds on the way in and back when read. Engine signals return
 * through aoQuadro and aoFim. The flag m_noFim links the two directions: set when a film ends
 * without Repeat, it makes CurrentFrame report Length and the next toca rewind, so opening,
 * closing or moving the film clears it.
 */
#include "FxVideo.h"

#include "platform/media/Reprodutor.h"
#include "platform/vb/Colors.h"

#include <QStringList>

namespace controls {

FxVideo::FxVideo(QWidget* parent) : TelaFilme(parent) {}

void FxVideo::motorCriado(media::MotorFilme& m)
{
    // Silent may have been set while there was no engine, when setSilent only stores the flag, so
    // the stored value is applied here.
    m.silencia(m_silent);
    connect(&m, &media::MotorFilme::quadro, this, [this] { aoQuadro(); });
    connect(&m, &media::MotorFilme::terminou, this, [this] { aoFim(); });
    connect(&m, &media::MotorFilme::falhou, this, [this] {
        m_noFim = false;
        emit Falhou();
    });
}

bool FxVideo::aberto() const
{
    const media::MotorFilme* m = motorExistente();
    return m && m->aberto();
}

bool FxVideo::tocando() const
{
    const media::MotorFilme* m = motorExistente();
    return m && m->tocando();
}

void FxVideo::abre()
{
    m_noFim = false;
    if (m_arquivo.isEmpty())
        return;
    motor().abre(m_arquivo);
}

void FxVideo::toca()
{
    // A closed film is not opened here; commands 4 and 8 call abre themselves first.
    if (!aberto())
        return;
    if (m_noFim) {
        m_noFim = false;
        motor().posiciona(0);
    }
    motor().toca();
}

void FxVideo::setFileName(const QString& arquivo)
{
    // The old film is closed before the name changes, so an open film never stands under another
    // file's name.
    if (aberto())
        motor().fecha();
    m_noFim = false;
    m_arquivo = arquivo;
    if (!arquivo.isEmpty() && AutoPlay) {
        abre();
        toca();
    }
}

void FxVideo::setSilent(bool silent)
{
    m_silent = silent;
    if (temMotor())
        motor().silencia(silent);
}

void FxVideo::setSignal(bool signal)
{
    // Only the change from False to True restarts the counting; writing True again must not let
    // SignalAt fire a second time.
    if (signal && !m_signal) {
        m_ultimoSinal = -1;
        m_sinalEmFeito = false;
    }
    m_signal = signal;
}

void FxVideo::posicionaQuadro(int64_t quadro)
{
    m_noFim = false;
    // A negative frame becomes 0: stepping back 10 from frame 4 asks for -6 and lands on the first
    // picture.
    motor().posiciona(msDe(std::max<int64_t>(0, quadro)));
}

void FxVideo::setCommand(int codigo)
{
    switch (codigo) {
    case 1:
        if (aberto())
            motor().fecha();
        m_noFim = false;
        break;
    case 2:
        if (temMotor())
            motor().silencia(m_silent);
        break;
    case 3:
        abre();
        break;
    case 4:
        if (!aberto())
            abre();
        // Tested again because abre returns without opening anything when the file name is empty.
        if (aberto()) {
            motor().pausa();
            posicionaQuadro(0);
        }
        break;
    case 6:
    case 13:
        if (aberto()) {
            motor().pausa();
            posicionaQuadro(0);
        }
        break;
    case 7:
        toca();
        break;
    case 8:
        if (!aberto())
            abre();
        if (aberto()) {
            // This also clears m_noFim, so the engine can be started directly without toca's
            // rewind.
            posicionaQuadro(0);
            motor().toca();
        }
        break;
    case 11:
        if (aberto())
            motor().pausa();
        break;
    case 14:
        if (aberto())
            posicionaQuadro(TargetFrame);
        break;
    default:
        break;
    }
}

QString FxVideo::ModeText() const
{
    if (!aberto())
        return QString();
    return tocando() ? QStringLiteral("playing") : QStringLiteral("paused");
}

int32_t FxVideo::Length() const
{
    if (!aberto())
        return 0;
    // aberto() has already shown the engine pointer to be non-null.
    return quadroDe(motorExistente()->duracaoMs());
}

int32_t FxVideo::CurrentFrame() const
{
    if (!aberto())
        return 0;
    if (m_noFim)
        return Length();
    return quadroDe(motorExistente()->posicaoMs());
}

void FxVideo::setMCIString(const QString& texto)
{
    const media::ComandoMci c = media::interpretaComandoMci(texto);
    m_resposta.clear();
    m_erroMci = 0;
    if (c.argumentos.isEmpty() || c.argumentos.front().compare(alias, Qt::CaseInsensitive) != 0) {
        m_erroMci = kErroAlias;
        return;
    }
    const QStringList resto = c.argumentos.mid(1);
    const auto palavra = [&resto](int i) { return i < resto.size() ? resto.at(i).toLower() : QString(); };
    // A missing word sets ok to false, just as one that is not a number does.
    const auto numero = [&resto](int i, bool& ok) { return i < resto.size() ? resto.at(i).toLongLong(&ok) : (ok = false, 0LL); };

    // Handled before the open test, so closing a film that is already closed is no error.
    if (c.acao == QLatin1String("close")) {
        setCommand(1);
        return;
    }
    if (!aberto()) {
        m_erroMci = kErroFechado;
        return;
    }
    bool ok = true;
    if (c.acao == QLatin1String("status")) {
        const QString item = palavra(0);
        if (item == QLatin1String("length"))
            m_resposta = QString::number(Length());
        else if (item == QLatin1String("position"))
            m_resposta = QString::number(CurrentFrame());
        else if (item == QLatin1String("mode"))
            m_resposta = ModeText();
        else
            m_erroMci = kErroComando;
    } else if (c.acao == QLatin1String("play")) {
        if (palavra(0) == QLatin1String("from")) {
            // The frame is parsed before anything moves, so a malformed number leaves the film as
            // it was.
            const long long quadro = numero(1, ok);
            if (!ok) {
                m_erroMci = kErroComando;
                return;
            }
            posicionaQuadro(quadro);
        }
        toca();
    } else if (c.acao == QLatin1String("pause") || c.acao == QLatin1String("stop")) {
        motor().pausa();
    } else if (c.acao == QLatin1String("seek") && palavra(0) == QLatin1String("to")) {
        const long long quadro = numero(1, ok);
        if (ok)
            posicionaQuadro(quadro);
        else
            m_erroMci = kErroComando;
    } else if (c.acao == QLatin1String("step") && palavra(0) == QLatin1String("by")) {
        const long long passo = numero(1, ok);
        if (!ok) {
            m_erroMci = kErroComando;
            return;
        }
        const bool recua = palavra(2) == QLatin1String("reverse");
        // From frame 40, "by 5 reverse" goes to 35; without "reverse", to 45.
        posicionaQuadro(CurrentFrame() + (recua ? -passo : passo));
    } else {
        m_erroMci = kErroComando;
    }
}

void FxVideo::aoQuadro()
{
    if (!m_signal || !tocando())
        return;
    const int32_t quadro = CurrentFrame();
    bool sinal = false;
    // Compared with >= because the engine may not report every frame; m_sinalEmFeito keeps it to
    // one signal. Either kind of signal restarts the SignalEvery distance: with SignalAt 10 and
    // SignalEvery 25, reports at frames 0, 10 and 35 each signal, the first because m_ultimoSinal
    // is still -1.
    if (SignalAt > 0 && !m_sinalEmFeito && quadro >= SignalAt) {
        m_sinalEmFeito = true;
        sinal = true;
    } else if (SignalEvery > 0 && (m_ultimoSinal < 0 || quadro - m_ultimoSinal >= SignalEvery)) {
        sinal = true;
    }
    if (sinal) {
        m_ultimoSinal = quadro;
        emit SignalEvent();
    }
}

void FxVideo::aoFim()
{
    if (Repeat) {
        motor().posiciona(0);
        motor().toca();
        return;
    }
    // Set before NotifyEvent, so that a handler reading CurrentFrame gets Length and one that
    // plays again starts from the first frame.
    m_noFim = true;
    update();
    if (Notify)
        emit NotifyEvent();
}

int FxVideo::borderColorVb() const { return vb::fromQColor(corBorda()); }
void FxVideo::setBorderColorVb(int cor) { setCorBorda(vb::toQColor(cor)); }
int FxVideo::backColorVb() const { return vb::fromQColor(corFundo()); }
void FxVideo::setBackColorVb(int cor) { setCorFundo(vb::toQColor(cor)); }

} // namespace controls
