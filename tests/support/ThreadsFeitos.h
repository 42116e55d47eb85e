#pragma once
// The threads that one thread makes while a test watches it: every pthread_create called on
// it (std::thread, QThread::start, a thread pool's new thread, a library's own), counted by
// the test program's own pthread_create, which hands each call on to the C library's.
// Under a sanitizer, whose runtime has its own pthread_create, nothing is counted.

// Whether threads are counted in this build.
bool threadsFeitosContados();

class ThreadsFeitos {
public:
    // Starts counting the threads that the calling thread makes.
    ThreadsFeitos();
    ~ThreadsFeitos();
    ThreadsFeitos(const ThreadsFeitos&) = delete;
    ThreadsFeitos& operator=(const ThreadsFeitos&) = delete;

    // How many it has made since.
    int feitos() const;
};

#define PULA_SEM_CONTAGEM_THREADS()                                                                                   \
    do {                                                                                                               \
        if (!threadsFeitosContados())                                                                                  \
            GTEST_SKIP() << "a sanitizer's runtime makes the threads: they are not counted";                          \
    } while (0)
