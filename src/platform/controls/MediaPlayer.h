#pragma once
// The media-player box: a film played in place on a window, opened when its FileName is
// written and ready once the events have run (ReadyStateChange), started by Play (or by
// itself when AutoStart is True at that moment),
// halted by Pause and Stop. ReadyState: 0 no film, 1 loading, 4 ready. PlayState: 0
// stopped, 1 paused, 2 playing. At the end of play the box stops (back to the start when
// AutoRewind is True) and raises PlayEnd after StateChange to 0. A film the engine cannot
// play after all raises Falhou and then empties the box (PlayState 0, ReadyState 0).
#include "TelaFilme.h"

#include <QString>

namespace controls {

class MediaPlayer : public TelaFilme {
    Q_OBJECT
    // A loaded element of a control array takes it from its template.
    Q_PROPERTY(bool AutoStart MEMBER AutoStart)
public:
    enum EstadoPronto { Vazio = 0, Carregando = 1, Pronto = 4 };
    enum EstadoPlay { Parado = 0, Pausado = 1, Tocando = 2 };

    explicit MediaPlayer(QWidget* parent = nullptr);

    const QString& FileName() const { return m_arquivo; }
    // Opens the file; "" empties the player. A file that cannot be opened leaves it
    // empty (ReadyState 0).
    void setFileName(const QString& arquivo);
    // True in a new box.
    bool AutoStart = true;
    bool AutoRewind = false;
    bool TransparentAtStart = false;
    int32_t VideoBorderColor() const;
    void setVideoBorderColor(int32_t cor);
    int32_t VideoBorderWidth() const { return larguraBorda(); }
    void setVideoBorderWidth(int32_t largura) { setLarguraBorda(largura); }
    bool VideoBorder3D() const { return borda3D(); }
    void setVideoBorder3D(bool em) { setBorda3D(em); }

    int ReadyState() const { return m_pronto; }
    int PlayState() const { return m_estado; }
    void Play();
    void Pause();
    void Stop();

signals:
    void PlayEnd();
    void StateChange(int antigo, int novo);
    void ReadyStateChange(int novo);

protected:
    void motorCriado(media::MotorFilme& motor) override;

private:
    void mudaEstado(int novo);
    void mudaPronto(int novo);
    void aoCarregar();
    void aoFim();

    QString m_arquivo;
    int m_pronto = Vazio;
    int m_estado = Parado;
};

} // namespace controls
