#pragma once
// The playback engine under the film controls: one film file at a time, played, halted,
// moved to a time, with its sound on or off, reporting each new picture and the end of
// play. Positions are milliseconds; the controls turn them into frames with the film's
// frame rate.
//
// The real engine plays through Qt Multimedia (GStreamer, loaded with the first film:
// MotorMidia.h) into a video sink whose pictures the control paints itself, so a grab of the window shows the film. Tests use the
// recording engine, which plays nothing and moves only when told to.
#include "GravacaoMidia.h"
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace media {

class MotorFilme : public QObject {
    Q_OBJECT
public:
    // Opens a file, halted at its start; false when it cannot be opened (missing file).
    virtual bool abre(const QString& arquivo) = 0;
    virtual void toca() = 0;
    virtual void pausa() = 0;
    // Moves to a time; a halted film stays halted and shows the picture there.
    virtual void posiciona(int64_t ms) = 0;
    // Stops and lets the file go.
    virtual void fecha() = 0;
    virtual void silencia(bool mudo) = 0;
    virtual bool aberto() const = 0;
    virtual bool tocando() const = 0;
    virtual int64_t posicaoMs() const = 0;
    virtual int64_t duracaoMs() const = 0;
    // Pictures per second of the film's video stream; 0 while it is not known.
    virtual double quadrosPorSegundo() const = 0;
    // The picture shown now; null while there is none.
    virtual QImage imagem() const = 0;

signals:
    // A new picture is there (its time is posicaoMs()).
    void quadro();
    // The film played to its end by itself.
    void terminou();
    // The film's length or frame rate became known.
    void carregado();
    // The film could not be played after all (a file that cannot be decoded, a stream the
    // pipeline refuses): the engine has let it go and stands closed.
    void falhou();
};

// Limits of the film pipeline for the whole process, read when GStreamer starts: films
// play local files only, so the elements that fetch from the network and the demuxers
// of streaming playlists (HLS, DASH, Smooth Streaming) are never chosen. It has to run
// before the first player is made.
void preparaFontesDeFilme();
// The GStreamer elements preparaFontesDeFilme() rules out.
const QStringList& elementosDeRede();

// Makes the engine of a film control when it first opens a film; `nome` names the control.
using FabricaMotorFilme = std::function<std::unique_ptr<MotorFilme>(const QString& nome)>;

// The real engine (Qt Multimedia).
std::unique_ptr<MotorFilme> novoMotorFilmeQt(const QString& nome);

// The real engine's video sink (a QVideoSink), for a test that follows the pictures it
// receives; null for any other engine or without Qt Multimedia's library. It lives on a
// thread of its own and signals its pictures there.
QObject* sinkDoMotor(MotorFilme& motor);

// For tests: records each action as "<nome> <acao> [valor]" into a shared log, plays
// nothing, refuses files that do not exist, and moves when told to. A new film lasts
// `duracaoMs` at `quadrosPorSegundo` frames per second.
class MotorFilmeGravado : public MotorFilme, private GravacaoMidia {
    Q_OBJECT
public:
    MotorFilmeGravado(QString nome, std::shared_ptr<QStringList> registro, int64_t duracaoMs = 10000,
                      double quadrosPorSegundo = 10.0);
    bool abre(const QString& arquivo) override;
    void toca() override;
    void pausa() override;
    void posiciona(int64_t ms) override;
    void fecha() override;
    void silencia(bool mudo) override;
    bool aberto() const override { return m_aberto; }
    bool tocando() const override { return m_tocando; }
    int64_t posicaoMs() const override { return m_posicao; }
    int64_t duracaoMs() const override { return m_aberto ? m_duracao : 0; }
    double quadrosPorSegundo() const override { return m_aberto ? m_fps : 0.0; }
    QImage imagem() const override;

    // The film plays on by `ms` (only while it plays), reporting one new picture; at its
    // length it ends.
    void avanca(int64_t ms);
    // The film reaches its end by itself.
    void terminaAgora();
    // The engine finds it cannot play the film: it closes and reports it.
    void falhaAgora();
    bool mudo() const { return m_mudo; }
    const QString& arquivo() const { return m_arquivo; }

private:
    int64_t m_duracao;
    double m_fps;
    bool m_mudo = false;
};

// A factory of recording engines that all log into `registro` and keeps every engine it
// made, for the test to move.
struct FabricaGravada {
    std::shared_ptr<QStringList> registro = std::make_shared<QStringList>();
    std::shared_ptr<std::vector<QPointer<MotorFilmeGravado>>> motores =
        std::make_shared<std::vector<QPointer<MotorFilmeGravado>>>();
    int64_t duracaoMs = 10000;
    double quadrosPorSegundo = 10.0;

    FabricaMotorFilme fabrica() const;
    // The last engine made for the control `nome`; null when none was.
    MotorFilmeGravado* motor(const QString& nome) const;
};

} // namespace media
