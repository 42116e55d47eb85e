/*
 * Three atomics shared by the whole process link the watcher object to the pthread_create defined
 * here. The constructor records its own thread and turns counting on, each call made on that
 * thread adds one, and the destructor turns counting off.
 */
#include "support/ThreadsFeitos.h"

#include <atomic>
#include <dlfcn.h>
#include <pthread.h>

namespace {

std::atomic<bool> g_contando{false};
std::atomic<pthread_t> g_observada{};
std::atomic<int> g_feitos{0};

} // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

bool threadsFeitosContados() { return false; }

#else

bool threadsFeitosContados() { return true; }

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* atributos, void* (*inicio)(void*),
                              void* argumento) noexcept
{
    using Cria = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    // RTLD_NEXT finds the next definition after this one; a plain call would recurse.
    static const Cria cria = reinterpret_cast<Cria>(dlsym(RTLD_NEXT, "pthread_create"));
    if (g_contando.load() && pthread_equal(pthread_self(), g_observada.load()))
        ++g_feitos;
    return cria(thread, atributos, inicio, argumento);
}

#endif

ThreadsFeitos::ThreadsFeitos()
{
    g_feitos = 0;
    g_observada = pthread_self();
    g_contando = true;
}

ThreadsFeitos::~ThreadsFeitos() { g_contando = false; }

int ThreadsFeitos::feitos() const { return g_feitos.load(); }
