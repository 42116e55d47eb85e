#pragma once
// The Flash control: plays a Shockwave Flash movie in place through Ruffle, the
// open-source Flash Player emulator, running in a Qt WebEngine page of the browser's
// library (MotorWeb.h), loaded at the first movie that plays. The movie's FSCommand calls
// come back through a QWebChannel as the FSCommand signal.
//
// Only a local movie file plays, and its page reaches nothing but the Ruffle files and
// that movie: every other request is refused. Where the player cannot play (the browser's
// library is not there or does not load, the browser process cannot run here, the Ruffle
// files are missing) and for a remote movie name, which is never fetched, the control shows
// a neutral placeholder with the movie's name.
#include "platform/forms/EventosProtegidos.h"
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace controls {

namespace web {
class VistaFilme;
}

// The folder of the Ruffle files: the environment variable TROVO_RUFFLE, else "ruffle"
// beside the program, else the copy installed into the build tree; "" when none holds
// ruffle.js.
QString pastaRuffle();

// Whether movies can play here: the browser's library and the Ruffle files are there. The
// browser process itself is checked by the start-up, which hands the answer to each control.
bool flashDisponivel();
// Why not, in a few words, for the start-up's report; "" when movies can play.
QString motivoFlashIndisponivel();

// Makes a page ready, hidden, for the first movie to come on the window of `janela`, once
// that window has been painted next: the browser's library loaded, its engine started and
// Ruffle's code compiled, so that the movie then only has its file read. Nothing where
// movies cannot play, for a window not shown, while a page is kept for the next movie or
// a movie plays, nor twice for one painting.
void preparaFilmeFlash(QWidget* janela);
// The same page made at once, on a window that need not be shown yet: for a lesson's start,
// where the engine (iniciaMotorWeb) and the page are made before its first screen shows.
// Nothing where movies cannot play, nor while a page is kept for the next movie or a movie
// plays.
void preparaFilmeFlashAgora(QWidget* janela);
// A page is kept for the next movie with Ruffle's code compiled; never loads the browser's
// library.
bool filmeFlashPreparado();

class FilmeFlash : public forms::EventosProtegidos<QWidget> {
    Q_OBJECT

public:
    // `podeTocar`: the start-up found everything a movie needs.
    explicit FilmeFlash(QWidget* parent = nullptr, bool podeTocar = false);
    ~FilmeFlash() override;

    // The movie: a local file (played), a remote name beginning "HTTP:" or "FTP:" (shown
    // as a placeholder) or "" (the movie is unloaded and the control stays empty). A local
    // file that is not there leaves the control empty.
    QString Movie() const { return m_movie; }
    void setMovie(const QString& arquivo);
    // A movie that is not to be played (a file outside the project): the placeholder with
    // its name.
    void setMovieRecusado(const QString& nome);

    // The player's commands: go on playing, halt at the current frame, go back to the
    // first frame and halt there.
    void Play();
    void StopPlay();
    void Rewind();

    // What the control shows: nothing, the placeholder, or the movie's page. A movie whose
    // page was ended (it took more memory than a page may, or its process stopped) leaves
    // the placeholder saying so.
    enum class Estado { Vazio, EspacoReservado, Filme };
    Estado estado() const { return m_estado; }
    // What the placeholder says under the movie's name: why the movie cannot play here or
    // was ended; "" otherwise.
    QString aviso() const { return m_aviso; }
    // The movie has been read and started by the player.
    bool filmePronto() const { return m_pronto; }
    // The page of the movie (a QWebEngineView), null unless a movie plays; a movie's page is
    // made once the control has first been painted (or at once when it is not shown).
    QWidget* pagina() const;
    // The widget that takes the mouse over the movie's page; null unless a movie plays.
    QWidget* superficie() const;

signals:
    // A command the movie sent to its container (fscommand / getURL "FSCommand:").
    void FSCommand(const QString& command, const QString& args);
    // The movie has been read and the player runs it.
    void FilmePronto();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void descarrega();
    void criaPagina();
    void executaNoFilme(const QString& script);
    void recebePronto();
    void encerraFilme(const QString& aviso);

    bool m_podeTocar = false;
    QString m_movie;
    Estado m_estado = Estado::Vazio;
    QString m_aviso;
    bool m_pronto = false;
    // The movie's page is still to be made (after the control's first painting).
    bool m_paginaPendente = false;
    QStringList m_comandosPendentes;
    std::unique_ptr<web::VistaFilme> m_view;
};

} // namespace controls
