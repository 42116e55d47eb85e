#pragma once
// Processor time of the calling thread, in seconds: what a piece of work itself costs,
// however busy the other cores are (a bound on it holds under a loaded machine).
#include <ctime>

inline double segundosDaThread()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}
