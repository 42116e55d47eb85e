#pragma once
// Reading LeakSanitizer's report, to tell the leaks of our own code from the allocations that
// system libraries keep for the life of the process (caches, pools, singletons they never
// free).
//
// A leak is a library's own only when the code that allocated it lies in that library: the
// first frame below the allocator (and below the library's own allocation wrappers, such as
// GLib's g_malloc) is one of the listed libraries'. A leak made by our code is ours however
// deep a library lies beneath it: our callbacks run under GLib's event loop, Qt WebEngine's
// signals or PulseAudio's threads, and a leak there must still be reported.
#include <string>
#include <string_view>
#include <vector>

namespace vazamentos {

struct Quadro {
    std::string funcao;  // empty when the report names none
    std::string modulo;  // the shared object's path; empty for a frame with a source line
    std::string linha;   // the frame's line as the report gives it
};

struct Vazamento {
    std::string cabecalho;  // "Direct leak of 24 byte(s) in 1 object(s) allocated from:"
    std::vector<Quadro> quadros;
};

// The leaks of a report, in its order, each with its frames.
std::vector<Vazamento> leRelatorio(std::string_view relatorio);

// Whether the leak was allocated by one of the system libraries that keep memory for good
// (PulseAudio, GLib, Qt WebEngine, fontconfig, libudev, D-Bus, PocketSphinx's grammar
// parser, the SRT library, Mesa's drivers), or by the C library's formatting at the end of a
// stack the fast unwinder cut there (GLib's formatted strings: GLib has no frame pointers), or
// by code unloaded before the check (a library: ours is never unloaded).
bool daBiblioteca(const Vazamento& vazamento);

} // namespace vazamentos
