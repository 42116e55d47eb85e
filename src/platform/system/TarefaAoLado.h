#pragma once
// Work of the start that needs no window, done on a thread of its own while the GUI thread
// makes the application and the window, so that the GUI thread later finds it done.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <thread>

// Qt takes as its main thread the first thread that touches its per-thread data (a
// QObject, a QFile, QThread::currentThread()); work started beside the start before the
// application exists may touch it first. Claims the calling thread as Qt's main thread
// unless a thread already is: called by the program's main thread before any other starts.
void reclamaThreadPrincipalDoQt();

// A task beside may read the environment (the libraries it calls do, without a lock): every
// change of the environment is made before the first task is started.
class TarefaAoLado {
public:
    // Starts `tarefa` on a thread of its own, once the calling thread holds Qt's thread
    // data: a task that touches Qt never becomes Qt's main thread.
    explicit TarefaAoLado(std::function<void()> tarefa);
    // Waits for the thread's end.
    ~TarefaAoLado();
    // Waits for the thread's end now (once ended, nothing).
    void espera();

    TarefaAoLado(const TarefaAoLado&) = delete;
    TarefaAoLado& operator=(const TarefaAoLado&) = delete;

private:
    std::thread m_tarefa;
};

// Reading the system's font configuration (fontconfig parses some hundred XML files and
// lists every font) cost the GUI thread about ten milliseconds at the start, at the first
// text it measured; read beside, Qt's font database then finds the configuration loaded.
// fontconfig's initialisation, found among the process's libraries; false (and nothing done)
// when none of them has it.
bool leConfiguracaoFontesSePresente();

// On X11 and Wayland Qt's accessibility bridge connects to the session bus when the first
// window is shown; where no bus is running, the bus library first tries to launch one,
// which held the GUI thread some twenty milliseconds. Connecting beside, once the
// application exists, leaves the bridge the connection made (or its failure known).
// True when the platform `plataforma` (the application's platform name) has that bridge.
bool plataformaUsaBarramentoSessao(const QString& plataforma);
// Opens the application's session bus connection when its platform has the bridge; false
// (and nothing done) otherwise. Needs the application made.
bool abreBarramentoSessaoSeUsado();

// Qt loads every image format plugin it has (and the libraries they bring) the first time
// a picture is read, even a picture of a format it reads itself: the window's first icon
// held the GUI thread about three milliseconds for them. Loaded beside, once the
// application exists, the GUI thread finds them loaded. Returns the formats Qt can read.
QList<QByteArray> carregaLeitoresImagem();
