/*
 * Runs LeakSanitizer once with its report sent to a temporary folder, then parses the text and
 * prints in full the leaks that daBiblioteca does not put down to a library. The folder is read
 * and removed before the leaks are sorted, and the report path is back on stderr by then. Without
 * AddressSanitizer the check is a stub.
 */
#include "platform/vazamentos/VerificaVazamentos.h"

#include "platform/vazamentos/RelatorioVazamentos.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace vazamentos {

#if defined(__SANITIZE_ADDRESS__)
namespace {

// LeakSanitizer writes the report to PREFIX.PID: read back whatever the folder holds.
std::string leRelatorios(const std::filesystem::path& pasta)
{
    std::string texto;
    std::error_code erro;
    for (const auto& entrada : std::filesystem::directory_iterator(pasta, erro)) {
        std::ifstream arquivo(entrada.path(), std::ios::binary);
        texto.append(std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>());
    }
    return texto;
}

} // namespace

bool verificaAgora()
{
    // The exchange tests and marks in one step: of two threads arriving together one checks, and
    // the other gets false at once, without waiting.
    static std::atomic<bool> feita{false};
    if (feita.exchange(true))
        return false;
    std::string modelo = (std::filesystem::temp_directory_path() / "trovo-vazamentos-XXXXXX").string();
    // mkdtemp fills in the X's in place, so modelo then holds the real path.
    if (!mkdtemp(modelo.data())) {
        // No folder for the report: LeakSanitizer's own check, with every leak counted.
        __lsan_do_leak_check();
        return false;
    }
    const std::filesystem::path pasta(modelo);
    const std::string prefixo = (pasta / "relatorio").string();
    __sanitizer_set_report_path(prefixo.c_str());
    // The recoverable form returns nonzero on leaks instead of ending the process, which leaves
    // the chance to sort them.
    const int achou = __lsan_do_recoverable_leak_check();
    __sanitizer_set_report_path("stderr");
    // Has to come before remove_all, which deletes the report.
    const std::string relatorio = achou ? leRelatorios(pasta) : std::string();
    std::error_code erro;
    std::filesystem::remove_all(pasta, erro);
    if (!achou)
        return false;

    int proprios = 0;
    int deBibliotecas = 0;
    for (const Vazamento& vazamento : leRelatorio(relatorio)) {
        if (daBiblioteca(vazamento)) {
            ++deBibliotecas;
            continue;
        }
        ++proprios;
        std::fprintf(stderr, "%s\n", vazamento.cabecalho.c_str());
        for (const Quadro& quadro : vazamento.quadros)
            std::fprintf(stderr, "    %s\n", quadro.linha.c_str());
        std::fprintf(stderr, "\n");
    }
    if (proprios > 0)
        std::fprintf(stderr, "LeakSanitizer: %d leak(s) of the program's own code (above)\n", proprios);
    if (deBibliotecas > 0)
        std::fprintf(stderr, "LeakSanitizer: %d allocation(s) that system libraries keep for good, not counted\n",
                     deBibliotecas);
    std::fflush(stderr);
    // Three library allocations and no leak of our own give false.
    return proprios > 0;
}

#else

bool verificaAgora() { return false; }

#endif

} // namespace vazamentos
