// Linked into every program of a build with the sanitizers (-DTROVO_SANITIZE=ON): the player,
// the tools, the test programs and the programs the tests start.
//
// LeakSanitizer's own check at exit is left off (it would count the system libraries'
// allocations as leaks, or hide ours under library-wide suppressions): the program's exit runs
// our check instead (VerificaVazamentos.h). A program that ends through
// media::terminaProcesso runs it there, before skipping the exit handlers.
#include "platform/vazamentos/VerificaVazamentos.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

extern "C" {

const char* __lsan_default_options() { return "leak_check_at_exit=0"; }

// Undefined behaviour is reported with the calls that led to it.
const char* __ubsan_default_options() { return "print_stacktrace=1"; }

// Qt WebEngine's Chromium frees some of its own objects with the size of a base class (a
// page's web contents being torn down): AddressSanitizer's size check on delete would stop
// the player, and every test, that closes a browser box, so that one check is left off. It
// has no narrower form: its reports cannot be told apart by library.
const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

} // extern "C"

namespace {

void verificaNaSaida()
{
    if (vazamentos::verificaAgora()) {
        std::fflush(nullptr);
        _exit(vazamentos::kSaidaComVazamentos);
    }
}

// Registered before main, so that it runs after the exit handlers and static destructors
// registered later: what they free is not counted.
[[maybe_unused]] const int registrada = std::atexit(verificaNaSaida);

} // namespace
