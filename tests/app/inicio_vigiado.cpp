// The player's real start, as trovoview runs it, on the project of TROVO_PASTA, with every
// change of the environment watched: each is printed as "escrita <function> <variable>
// <threads> <set>", the number of threads the process had when it was made and whether the
// variable was set before it (1) or not (0). Once the first screen is loaded it prints
// "primeira tela" and ends with the player's exit code; "sem primeira tela" and code 3 when
// none comes within a minute. With TROVO_VIGIA_PAGINA naming a screen with a browser box,
// the player then jumps to it and ends once its page has loaded, printed as "pagina
// carregada" ("sem pagina" and code 4 when it does not load within a minute).
#include "app/Executa.h"
#include "platform/controls/NavegadorWeb.h"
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
    bool existia;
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
    e.existia = n > 0 && std::getenv(e.variavel) != nullptr;
}

// Jumps to the screen `codigo` as a link does and ends the player once its browser box's
// page has loaded.
void mostraPaginaEEncerra(EstadoPlayer& estado, const QString& codigo)
{
    controle& janela = *estado.objJanelaBase;
    estado.modelo.sProximaTela = codigo;
    janela.servicos().apagar_Tela();
    janela.servicos().carregar_tela(codigo, true);
    auto* espera = new QTimer(qApp);
    QObject::connect(espera, &QTimer::timeout, [&janela, espera] {
        if (!janela.ieBrowser || !janela.ieBrowser->IsLoaded(1) || (*janela.ieBrowser)[1]->LocationName().isEmpty())
            return;
        espera->stop();
        std::printf("pagina carregada\n");
        QTimer::singleShot(500, [] { QCoreApplication::exit(0); });
    });
    espera->start(20);
    QTimer::singleShot(60000, [] {
        std::printf("sem pagina\n");
        QCoreApplication::exit(4);
    });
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
    const QString pagina = qEnvironmentVariable("TROVO_VIGIA_PAGINA");
    const int codigo = executaPlayer(argc, argv, [pagina](EstadoPlayer& estado) {
        auto* espera = new QTimer(qApp);
        QObject::connect(espera, &QTimer::timeout, [&estado, espera, pagina] {
            if (!estado.modelo.objTelaAtual || !estado.objJanelaBase || !estado.objJanelaBase->isVisible())
                return;
            espera->stop();
            std::printf("primeira tela\n");
            if (!pagina.isEmpty()) {
                mostraPaginaEEncerra(estado, pagina);
                return;
            }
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
        std::printf("escrita %s %s %d %d\n", g_escritas[i].funcao, g_escritas[i].variavel, g_escritas[i].threads,
                    g_escritas[i].existia ? 1 : 0);
    std::fflush(stdout);
    return codigo;
}
