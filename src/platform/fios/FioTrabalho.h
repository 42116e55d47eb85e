#pragma once
// The player's worker: one thread, with an event loop, made at the start and woken for each
// piece of work that the window's thread must not stand still for (giving freed memory
// back, a download, a picture decoded ahead, the threads of media players).
//
// Once a lesson runs, the window's thread makes no thread: pthread_create waits for the
// dynamic loader's lock, which a film's media thread holds while it loads its plug-ins
// (seconds, the first time), and the window stood still that long. The worker makes the
// threads that are still needed (a media player's own) and waits for that lock instead.
#include <QObject>

#include <functional>
#include <future>
#include <memory>
#include <type_traits>

class QThread;

namespace fios {

class FioTrabalho {
public:
    // The process's worker, made and started by the first call (the start makes it before
    // the lesson runs). Its tasks run while the application exists; at the process's end it
    // is stopped after the work handed to it, or at once when the application is gone.
    static FioTrabalho& instancia();

    // Its thread: an object moved there has its events handled on it.
    QThread* thread() const;
    // Whether the calling thread is the worker's.
    bool noFio() const;

    // Hands `tarefa` to the worker and returns at once; the tasks run one after the other, in
    // the order they were handed over. A task that throws is reported on the console.
    void envia(std::function<void()> tarefa);

    // Hands `tarefa` over; its result (or what it threw) comes through the future.
    template <typename F>
    auto executa(F tarefa) -> std::future<std::invoke_result_t<F>>
    {
        using R = std::invoke_result_t<F>;
        auto pacote = std::make_shared<std::packaged_task<R()>>(std::move(tarefa));
        std::future<R> futuro = pacote->get_future();
        envia([pacote] { (*pacote)(); });
        return futuro;
    }

    FioTrabalho(const FioTrabalho&) = delete;
    FioTrabalho& operator=(const FioTrabalho&) = delete;

private:
    FioTrabalho();
    ~FioTrabalho();

    struct Dados;
    std::unique_ptr<Dados> d;
};

// Makes, at the start, every thread the player's work beside the window runs on while a
// lesson runs: the worker, the films' pictures' thread and every thread of Qt's global pool
// (the spoken texts' synthesis, the parts of a large picture's scaling), which are kept for
// the whole run instead of ending after half a minute idle and being made anew on the
// window's thread by the next task. Needs the application.
void preparaFios();

// The thread the films' pictures are handed over on (a film's picture sink lives there),
// made and started with the worker by the first call; the start makes it. Never busy with
// anything else: a picture's hand-over waits for it.
QThread* fioDosQuadros();

} // namespace fios
