// The player's real start, as trovoview runs it, on the project of TROVO_PASTA, with every
// change of the environment watched: each is printed as "escrita <function> <variable>
// <threads>", the number of threads the process had when it was made. Once the first
// screen is loaded it prints "primeira tela" and ends with the player's exit code; "sem
// primeira tela" and code 3 when none comes within a minute.
#include "app/Executa.h"
#include "window/controle.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <mutex>

namespace {

struct Escrita {
    const char* funcao;
    char variavel[96];
    int threads;
};

std::mutex g_trava;
Escrita g_escritas[512];
int g_total = 0;

int threadsDoProcesso()
{
    DIR* pasta = opendir("/proc/self/task");
    if (!pasta)
        return -1;
    int n = 0;
    while (const dirent* entrada = readdir(pasta))
        if (entrada->d_name[0] != '.')
            ++n;
    closedir(pasta);
    return n;
}

// `texto` up to its "=" (a putenv() text) or whole.
void registra(const char* funcao, const char* texto)
{
    const int threads = threadsDoProcesso();
    const std::lock_guard<std::mutex> trava(g_trava);
    if (g_total == int(std::size(g_escritas)))
        return;
    Escrita& e = g_escritas[g_total++];
    e.funcao = funcao;
    e.threads = threads;
    std::size_t n = texto ? std::strcspn(texto, "=") : 0;
    n = std::min(n, sizeof e.variavel - 1);
    std::memcpy(e.variavel, texto ? texto : "", n);
    e.variavel[n] = '\0';
}

template <typename F>
F original(const char* nome)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

} // namespace

// The C library's functions that change the environment, taken over in this program (the
// libraries it loads call these) and passed on.
extern "C" {
int setenv(const char* nome, const char* valor, int substitui) noexcept
{
    registra("setenv", nome);
    static const auto f = original<int (*)(const char*, const char*, int)>("setenv");
    return f(nome, valor, substitui);
}
int unsetenv(const char* nome) noexcept
{
    registra("unsetenv", nome);
    static const auto f = original<int (*)(const char*)>("unsetenv");
    return f(nome);
}
int putenv(char* texto) noexcept
{
    registra("putenv", texto);
    static const auto f = original<int (*)(char*)>("putenv");
    return f(texto);
}
int clearenv() noexcept
{
    registra("clearenv", "");
    static const auto f = original<int (*)()>("clearenv");
    return f();
}
}

int main(int argc, char** argv)
{
    const int codigo = executaPlayer(argc, argv, [](EstadoPlayer& estado) {
        auto* espera = new QTimer(qApp);
        QObject::connect(espera, &QTimer::timeout, [&estado, espera] {
            if (!estado.modelo.objTelaAtual || !estado.objJanelaBase || !estado.objJanelaBase->isVisible())
                return;
            espera->stop();
            std::printf("primeira tela\n");
            // A moment more for what runs beside the start to end its work.
            QTimer::singleShot(500, [] { QCoreApplication::exit(0); });
        });
        espera->start(20);
        QTimer::singleShot(60000, [] {
            std::printf("sem primeira tela\n");
            QCoreApplication::exit(3);
        });
    });
    const std::lock_guard<std::mutex> trava(g_trava);
    for (int i = 0; i < g_total; ++i)
        std::printf("escrita %s %s %d\n", g_escritas[i].funcao, g_escritas[i].variavel, g_escritas[i].threads);
    std::fflush(stdout);
    return codigo;
}
