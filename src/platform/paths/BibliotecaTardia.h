#pragma once
// A system library the player opens at its first use rather than links: each such library
// brings libraries of its own (TLS, Kerberos, BLAS, PulseAudio, SDL...) whose loading would
// slow every start of the player. The library is found by its soname, as the dynamic loader
// finds it; its functions go into a table of pointers of their own types. A library that is
// missing, or lacks a function, is said once as a warning and the feature is off.
//
// A table is a struct made from an X-macro that lists its functions:
//
//     #define FUNCOES_CURL(X) X(curl_easy_init) X(curl_easy_cleanup)
//     struct FuncoesCurl { TROVO_TABELA_FUNCOES(FUNCOES_CURL) };
//     paths::TabelaTardia<FuncoesCurl> curl(QStringLiteral("Downloads"), QStringLiteral("curl"), 4);
//     if (curl.abre()) curl.curl_easy_init();
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

class QLibrary;

// A member pointer to the library function `f`, of f's own type (from the library's header).
#define TROVO_DECLARA_FUNCAO(f) decltype(&::f) f = nullptr;
// Inside a table's resolve(r): the member `f` found in the opened library.
#define TROVO_RESOLVE_FUNCAO(f) r.resolve(f, #f);
// The members of a table of the functions that LISTA names, and the resolve() that fills them.
#define TROVO_TABELA_FUNCOES(LISTA)                                                                \
    LISTA(TROVO_DECLARA_FUNCAO)                                                                    \
    void resolve(paths::BibliotecaTardia::Resolvedor& r) { LISTA(TROVO_RESOLVE_FUNCAO) }

namespace paths {

class BibliotecaTardia {
public:
    // Finds the functions of the opened library; the names it lacks are kept.
    class Resolvedor {
    public:
        template <class F>
        void resolve(F& funcao, const char* nome)
        {
            funcao = reinterpret_cast<F>(busca(nome));
        }

    private:
        friend class BibliotecaTardia;
        explicit Resolvedor(QLibrary& biblioteca) : m_biblioteca(biblioteca) {}
        void (*busca(const char* nome))();
        QLibrary& m_biblioteca;
        QStringList m_faltam;
    };

    // `rotulo` starts the warnings (the feature: "MIDI", "Downloads"...); `nome` is the
    // library's name without "lib" and ".so" ("curl"), `versao` the major version of its
    // soname (libcurl.so.4). A name with a '/' is a file's path.
    BibliotecaTardia(QString rotulo, QString nome, int versao);
    BibliotecaTardia(const BibliotecaTardia&) = delete;
    BibliotecaTardia& operator=(const BibliotecaTardia&) = delete;

    // The file name the loader looks for: libcurl.so.4.
    QString soname() const;

    // Whether the loader would find the library, without loading it: the folders of
    // LD_LIBRARY_PATH, the loader's cache (/etc/ld.so.cache) and the system's library
    // folders. Cheap enough for the player's start.
    bool encontrada() const;

    // Opens the library and has `resolve` fill the table, the first time; later calls give
    // the first answer. False (said once) when the library cannot be opened or lacks one of
    // the functions. Thread-safe; the library stays open to the end of the process.
    bool abre(const std::function<void(Resolvedor&)>& resolve);

    // Why abre() failed (read after it returned); empty while it has not failed.
    QString erro() const;

private:
    QString m_rotulo;
    QString m_nome;
    int m_versao;
    std::once_flag m_uma;
    bool m_aberta = false;
    QString m_erro;
};

// A library's table of functions (made with TROVO_TABELA_FUNCOES) with its loader: the
// functions are called on the table once abre() has said true.
template <class Funcoes>
class TabelaTardia : public Funcoes {
public:
    TabelaTardia(QString rotulo, QString nome, int versao) : m_biblioteca(std::move(rotulo), std::move(nome), versao) {}

    bool abre()
    {
        return m_biblioteca.abre([this](BibliotecaTardia::Resolvedor& r) { Funcoes::resolve(r); });
    }
    const BibliotecaTardia& biblioteca() const { return m_biblioteca; }

private:
    BibliotecaTardia m_biblioteca;
};

} // namespace paths
