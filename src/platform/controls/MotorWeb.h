#pragma once
// The browser engine of the web browser box and the Flash control. Qt WebEngine is not
// linked into the player: its pages live in a library of their own (libtrovoweb.so), loaded
// the first time a box opens an address or a movie plays, so a lesson without either starts
// without the engine's libraries and its start-up work. The controls talk to the library
// through the abstract classes below, made by the one function it exports.
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace controls::web {

// A browser box's page, a child widget of the box.
class VistaNavegador {
public:
    virtual ~VistaNavegador() = default;
    // The page's widget (a QWebEngineView).
    virtual QWidget* widget() const = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    // The box took a page made ahead (Motor::preparaNavegador) rather than making one.
    virtual bool preparada() const = 0;
};

// What a browser box's page asks of its box.
struct EventosNavegador {
    // Whether a local file (an absolute path) may be opened: it lies in the lesson's folder.
    std::function<bool(const QString& caminho)> arquivoPermitido;
    // A page has finished loading (false when it could not be opened).
    std::function<void(bool ok)> carregou;
    // The page's processes cannot start here (each ends as it starts): what the box is to
    // show in place of the page, in Portuguese.
    std::function<void(const QString& aviso)> semPagina;
};

// A Flash movie's page, a child widget of the control.
class VistaFilme {
public:
    virtual ~VistaFilme() = default;
    // The page's widget (a QWebEngineView).
    virtual QWidget* widget() const = 0;
    // The widget that takes the mouse over the page.
    virtual QWidget* superficie() const = 0;
    // Runs a script in the movie's page.
    virtual void executa(const QString& script) = 0;
};

// What a movie's page tells its control.
struct EventosFilme {
    std::function<void(const QString& command, const QString& args)> comando;
    std::function<void()> pronto;
    // The movie's page has been ended (it passed the memory a page may take, or its process
    // stopped): what the control is to show in its place, in Portuguese.
    std::function<void(const QString& aviso)> encerrado;
};

// The memory a lesson's pages may take, counted per page process as what it holds of its
// own (its resident memory but for mapped files). A page whose process passes the bound of
// one page is ended, and so is the largest while all of them together pass theirs; the box
// then shows a message in place of the page. A lesson's page is not trusted: one that adds
// elements, fills arrays or starts workers without end would otherwise take the machine's
// whole memory in a minute. A movie's page (Ruffle with a small movie) holds some 160 MB,
// a page of text a few tens.
// What a page keeps through the engine (Blobs, IndexedDB, the other storage of its scripts)
// is held in the player's own process, the engine's browser process, not in the page's: the
// player's own memory may grow by `bytesDados` at most over what it held when the boxes'
// pages began. Past it a browser box's page is ended (the one whose process is the largest
// first, another after a short wait if the player has not come back within the bound), and
// what it kept goes with it: each box keeps its data apart, and a page ended takes it away.
struct LimitesMemoria {
    qint64 bytesPorPagina = 512LL * 1024 * 1024;
    qint64 bytesTodas = 1024LL * 1024 * 1024;
    qint64 bytesDados = 512LL * 1024 * 1024;
};

// The script engine's own bound on the heap of each of a page's scripts (the page and each
// of its workers), in megabytes: a page that fills it ends at once.
inline constexpr int kMegasHeapScript = 384;

// The engine: the library's one object.
class Motor {
public:
    // Starts the engine itself (Chromium's context, made with a first profile of its own,
    // off the record and kept for the run) without any page, so that the first page of a
    // box or a movie finds it running.
    virtual void inicia() = 0;
    // A page for a browser box, inside `pai`: the page made ahead when one is ready (it is
    // then no longer ready), else one made now.
    virtual VistaNavegador* criaNavegador(QWidget* pai, EventosNavegador eventos) = 0;
    // Makes a browser box's page ready ahead of the box: its own fresh profile, the page
    // with its request filter and settings, and the page's web contents, the engine's
    // heaviest part of a new page, already made; no address is opened in it, so its history
    // stays empty. The next box takes it. Nothing while one is ready.
    virtual void preparaNavegador() = 0;
    // A box's page is ready.
    virtual bool navegadorPreparado() const = 0;
    // How many boxes' pages (each with its own profile and web contents) the engine has made
    // in all, ahead or for a box that found none ready.
    virtual int paginasNavegadorFeitas() const = 0;
    // A page playing the movie file `arquivo` through the Ruffle files of `pastaRuffle`,
    // inside `pai`.
    virtual VistaFilme* criaFilme(QWidget* pai, const QString& arquivo, const QString& pastaRuffle,
                                  EventosFilme eventos)
        = 0;
    // Makes a hidden page ready for the first movie to come on the window `janela`, with
    // Ruffle (of `pastaRuffle`) started and its code compiled, so that the movie then only
    // has its file read; the page goes with that window. Nothing while a page is kept for
    // the next movie or a movie plays.
    virtual void preparaFilme(QWidget* janela, const QString& pastaRuffle) = 0;
    // A page is kept for the next movie with Ruffle's code compiled.
    virtual bool filmePreparado() const = 0;
    // The memory the pages may take from now on (LimitesMemoria's by default).
    virtual void defineLimitesMemoria(const LimitesMemoria& limites) = 0;

protected:
    ~Motor() = default;
};

} // namespace controls::web

// The library's exported function: its engine, made at the first call. Its name carries the
// version of the classes above, so a library of another build is not taken for this one.
#define TROVO_MOTOR_WEB_FUNCAO "trovo_motor_web_7"
extern "C" {
using TrovoMotorWebFuncao = controls::web::Motor* (*)();
}

namespace controls {

// The engine, loaded at the first call; null when the library is not there or cannot be
// loaded (the player then has no browser, as one built without Qt WebEngine).
web::Motor* motorWeb();
// Whether the engine's library has been loaded (by motorWeb()); never loads it.
bool motorWebCarregado();
// Loads the engine's library and starts the engine now, on the calling thread (the
// window's: Qt WebEngine makes its objects there), for a lesson that will show pages:
// its start, which takes from a second to several on a busy machine, is then paid where
// the caller chooses rather than at the entry of the screen that first shows a page. False
// when the library is not there or cannot be loaded, or what the engine needs to start is
// missing (motivoMotorWebIndisponivel): it is never started without it. The steps waiting
// for the start (aoIniciarMotorWeb) run after it, each in a turn of the event loop of its
// own.
bool iniciaMotorWeb();
// Whether the engine has been started (iniciaMotorWeb has run and found the library);
// never loads it.
bool motorWebIniciado();
// Why iniciaMotorWeb did not start the engine, in Portuguese (what it needs is missing, or
// its library did not load); "" when it started or has not been tried.
QString motivoMotorWebParado();
// Runs `passo` once the engine's start has been tried, with its answer: at once when it
// has been; otherwise when iniciaMotorWeb runs, unless `dono` has gone by then.
void aoIniciarMotorWeb(QObject* dono, std::function<void(bool iniciado)> passo);
// Starts the engine once the window of `janela` has been painted and any pause has ended,
// so that the screen shown on it is seen first and its entry never waits for the engine:
// for a page whose screen is entered before the engine runs. Nothing once it has started,
// nor twice for one painting.
void iniciaMotorWebDepoisDaPintura(QWidget* janela);
// Why the engine cannot run here, in Portuguese, for the box or the movie that cannot show;
// "" when nothing is known against it.
QString motivoMotorWebIndisponivel();

// Where the library is, without loading it: the file named by TROVO_BIBLIOTECA_WEB when
// that is set (the only place looked at then), else lib/libtrovoweb.so beside the program's
// folder (the installed layout), else the one of the build tree. "" when none is there.
QString bibliotecaWeb();

} // namespace controls
