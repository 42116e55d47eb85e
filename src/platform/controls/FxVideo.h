#pragma once
// The effect film control: a film shown in place on a window, driven by numeric command
// codes written to `command` and, for MPEG films, by MCI command strings sent to the
// film's device under its alias. What each code does:
//
//   0  nothing (the engine needs no preparing)      1  close the film
//   2  the sound set again from Silent               3  open the film named by FileName
//   4  open when closed, halted at the first picture 6  stop: halted at the first picture
//   7  play from the current frame                   8  play again from the first frame
//   11 halt at the current frame                     13 back to the first frame, halted
//   14 move to TargetFrame, playing on when it played
//
// MCI strings: "status <alias> length|position|mode", "play <alias> [from <frame>]",
// "pause", "stop" (halts where it stands), "close", "seek <alias> to <frame>" and
// "step <alias> by <n> [reverse]"; "wait" and "notify" are accepted. A string for another
// alias, an unknown command or a command on a closed film fails: the reply is empty and
// MCIError tells the failure. Frames come from the stream's frame rate.
//
// Writing FileName opens and plays the film at once while AutoPlay is True; otherwise it
// closes the film before and keeps the name for commands 3, 4 and 8. At the end of play a
// film with Repeat starts again; any other stands at its last frame (CurrentFrame equals
// Length) and raises NotifyEvent while Notify is True. While Signal is True and the film
// plays, SignalEvent is raised at frame SignalAt (when above 0) and every SignalEvery
// frames (when above 0). A film the engine cannot play after all (a file it cannot
// decode) is closed, as one that was never opened, and raises Falhou.
#include "TelaFilme.h"

#include <QString>

namespace controls {

class FxVideo : public TelaFilme {
    Q_OBJECT
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(int BorderColor READ borderColorVb WRITE setBorderColorVb)
    Q_PROPERTY(int BackColor READ backColorVb WRITE setBackColorVb)
public:
    static constexpr int16_t kErroAlias = 263;     // the device is not known under that name
    static constexpr int16_t kErroComando = 261;   // unknown command
    static constexpr int16_t kErroFechado = 262;   // no film open

    explicit FxVideo(QWidget* parent = nullptr);

    // The name under which the film's device answers MCI strings, e.g. "filme_tela(1)".
    QString alias;

    const QString& FileName() const { return m_arquivo; }
    void setFileName(const QString& arquivo);
    int VideoType = 0;
    QString DeviceType;
    bool Silent() const { return m_silent; }
    void setSilent(bool silent);
    bool Repeat = false;
    bool AutoPlay = false;
    int WandWidth = 0;
    bool Notify = false;
    bool Signal() const { return m_signal; }
    void setSignal(bool signal);
    int32_t SignalAt = 0;
    int32_t SignalEvery = 0;
    int32_t TargetFrame = 0;

    void setCommand(int codigo);
    void setMCIString(const QString& comando);
    const QString& MCIReply() const { return m_resposta; }
    int16_t MCIError() const { return m_erroMci; }

    // "playing" while the film plays, "paused" while one is open, "" while none is.
    QString ModeText() const;
    int32_t CurrentFrame() const;
    int32_t Length() const;
    bool aberto() const;
    bool tocando() const;

    // Halts the film where it stands (the screen time running out).
    Q_INVOKABLE void stop() { setCommand(11); }

    int borderWidth() const { return larguraBorda(); }
    void setBorderWidth(int largura) { setLarguraBorda(largura); }
    int borderColorVb() const;
    void setBorderColorVb(int cor);
    int backColorVb() const;
    void setBackColorVb(int cor);

signals:
    void NotifyEvent();
    void SignalEvent();

protected:
    void motorCriado(media::MotorFilme& motor) override;

private:
    void abre();
    void toca();
    void posicionaQuadro(int64_t quadro);
    void aoQuadro();
    void aoFim();

    QString m_arquivo;
    QString m_resposta;
    int16_t m_erroMci = 0;
    bool m_silent = false;
    bool m_signal = false;
    bool m_noFim = false;
    bool m_sinalEmFeito = false;
    int32_t m_ultimoSinal = -1;
};

} // namespace controls
