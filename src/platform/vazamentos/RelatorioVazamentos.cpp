#include "platform/vazamentos/RelatorioVazamentos.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace vazamentos {

namespace {

// The libraries whose own allocations live until the process ends, by the start of their
// file's name.
constexpr std::array<std::string_view, 9> kBibliotecas = {
    "libpulse",              // PulseAudio's client (Qt Multimedia's sound output)
    "libglib-2.0.so",        // GLib's type system and thread pools (GStreamer, Qt's dispatcher)
    "libQt6WebEngineCore.so", // Chromium's browser threads, caches and singletons
    "libfontconfig.so",      // the font cache, filled by Qt and Chromium alike
    "libudev.so",            // the device monitor of Chromium's device enumeration
    "libdbus-1.so",          // the D-Bus connection buffers of Qt's xcb platform
    "libsphinxbase.so",      // PocketSphinx's JSGF grammar parser keeps parts of each grammar
    "libsrt-gnutls.so",      // the SRT library under GStreamer's SRT plugin
    "_dri.so",               // Mesa's OpenGL drivers (matched anywhere in the name)
};

// The libraries' own allocation wrappers: the code that allocated is the one that called them.
constexpr std::array<std::string_view, 10> kEmbrulhos = {
    "g_malloc", "g_realloc", "g_try_malloc", "g_try_realloc", "g_slice_alloc", "g_strdup", "g_strndup",
    "g_memdup", "pa_xmalloc", "dbus_malloc",
};

// Allocations of Qt's own that live as long as their thread: Qt's per-thread current OpenGL
// context, made for a thread of the web engine's that is still running at the check.
constexpr std::array<std::string_view, 1> kLocaisProprios = {
    "QOpenGLContextPrivate::setCurrentContext(QOpenGLContext*)",
};

std::string_view nomeDoArquivo(std::string_view caminho)
{
    const auto barra = caminho.rfind('/');
    return barra == std::string_view::npos ? caminho : caminho.substr(barra + 1);
}

bool comeca(std::string_view texto, std::string_view inicio) { return texto.substr(0, inicio.size()) == inicio; }

// The sanitizer's interceptors (malloc, operator new, strdup, ...) are its runtime's.
bool doSanitizer(const Quadro& quadro)
{
    return quadro.linha.find("libsanitizer") != std::string::npos || quadro.modulo.find("libasan.so") != std::string::npos
           || quadro.modulo.find("liblsan.so") != std::string::npos;
}

bool embrulho(const Quadro& quadro)
{
    return std::any_of(kEmbrulhos.begin(), kEmbrulhos.end(),
                       [&](std::string_view nome) { return comeca(quadro.funcao, nome); });
}

bool deBibliotecaListada(const Quadro& quadro)
{
    const std::string_view arquivo = nomeDoArquivo(quadro.modulo);
    if (arquivo.empty())
        return false;
    return std::any_of(kBibliotecas.begin(), kBibliotecas.end(), [&](std::string_view biblioteca) {
        return biblioteca.front() == '_' ? arquivo.find(biblioteca) != std::string_view::npos
                                         : comeca(arquivo, biblioteca);
    });
}

// A frame the fast unwinder made up past a library without frame pointers, or code unloaded
// since.
bool desconhecido(const Quadro& quadro) { return quadro.modulo == "<unknown module>"; }

bool daBibliotecaC(const Quadro& quadro) { return comeca(nomeDoArquivo(quadro.modulo), "libc.so"); }

// "    #3 0x7f12 in g_type_register (/lib/libglib-2.0.so.0+0x1a2b)" or
// "    #3 0x7f12  (/lib/libfoo.so+0x1a2b)" or "    #3 0x5612 in foo() /src/x.cpp:12".
bool leQuadro(std::string_view linha, Quadro& quadro)
{
    const auto cerquilha = linha.find_first_not_of(" \t");
    if (cerquilha == std::string_view::npos || linha[cerquilha] != '#')
        return false;
    quadro.linha = std::string(linha.substr(cerquilha));
    std::string_view resto = linha.substr(cerquilha);
    const auto endereco = resto.find(" 0x");
    if (endereco == std::string_view::npos)
        return false;
    resto = resto.substr(endereco + 3);
    resto = resto.substr(std::min(resto.size(), resto.find(' ')));
    while (!resto.empty() && resto.front() == ' ')
        resto.remove_prefix(1);
    if (comeca(resto, "in ")) {
        resto.remove_prefix(3);
        // The module of a frame without a source line closes the line: "(path+0x...)".
        const auto abre = resto.rfind(" (");
        if (!resto.empty() && resto.back() == ')' && abre != std::string_view::npos
            && resto.find("+0x", abre) != std::string_view::npos) {
            quadro.funcao = std::string(resto.substr(0, abre));
            resto = resto.substr(abre + 1);
        } else {
            const auto espaco = resto.rfind(' ');
            quadro.funcao = std::string(espaco == std::string_view::npos ? resto : resto.substr(0, espaco));
            return true;
        }
    }
    if (comeca(resto, "(") && resto.back() == ')') {
        const auto mais = resto.rfind("+0x");
        quadro.modulo = std::string(resto.substr(1, (mais == std::string_view::npos ? resto.size() - 1 : mais) - 1));
    }
    return true;
}

} // namespace

std::vector<Vazamento> leRelatorio(std::string_view relatorio)
{
    std::vector<Vazamento> vazamentos;
    bool dentro = false;
    std::size_t inicio = 0;
    while (inicio <= relatorio.size()) {
        const auto fim = std::min(relatorio.size(), relatorio.find('\n', inicio));
        const std::string_view linha = relatorio.substr(inicio, fim - inicio);
        inicio = fim + 1;
        if (comeca(linha, "Direct leak") || comeca(linha, "Indirect leak")) {
            vazamentos.push_back({std::string(linha), {}});
            dentro = true;
            continue;
        }
        Quadro quadro;
        if (dentro && leQuadro(linha, quadro))
            vazamentos.back().quadros.push_back(std::move(quadro));
        else
            dentro = false;
        if (fim == relatorio.size())
            break;
    }
    return vazamentos;
}

bool daBiblioteca(const Vazamento& vazamento)
{
    const auto& quadros = vazamento.quadros;
    const auto alocou = std::find_if_not(quadros.begin(), quadros.end(), doSanitizer);
    const auto local = std::find_if_not(alocou, quadros.end(), embrulho);
    if (local == quadros.end()) {
        // The stack ends in a library's allocation wrapper: the fast unwinder stopped in a
        // library built without frame pointers, before any caller shows. Our code never calls
        // these wrappers (it allocates through new and Qt): the library's own.
        return alocou != quadros.end() && deBibliotecaListada(*std::prev(local));
    }
    // Code unloaded before the check (Mesa's driver, dlclosed at the end) was a library's:
    // our own code and our modules are never unloaded.
    if (deBibliotecaListada(*local) || desconhecido(*local))
        return true;
    if (std::any_of(kLocaisProprios.begin(), kLocaisProprios.end(),
                    [&](std::string_view funcao) { return local->funcao == funcao; }))
        return true;
    // GLib's formatted strings: vasprintf allocates and the unwinder stops inside the C
    // library, before the frame that would name GLib. Nothing of ours calls vasprintf.
    return local->funcao.find("vasprintf") != std::string::npos
           && std::all_of(std::next(local), quadros.end(), [](const Quadro& q) { return daBibliotecaC(q) || desconhecido(q); });
}

} // namespace vazamentos
