#pragma once
// The leak check of a program built with AddressSanitizer (-DTROVO_SANITIZE=ON): run once,
// before the process ends, in place of LeakSanitizer's own check at exit. It reports every
// leak of our own code in full, counts the system libraries' own allocations
// (RelatorioVazamentos.h) on one line, and says whether the program must fail.
namespace vazamentos {

// The exit status of a program that leaked (LeakSanitizer's own).
constexpr int kSaidaComVazamentos = 23;

// Checks now; true when a leak of our own code was found (the caller then ends the process
// with a failure). The second call and later ones check nothing. In a build without the
// sanitizer it checks nothing and returns false.
bool verificaAgora();

} // namespace vazamentos
