#pragma once
// Finding screens of the running project.
//
// The reachable screens: the lesson's screens, then every screen reached from a listed
// screen through its link objects and through the hyperlinks of its HTML texts (and of the
// HTML pages those link to), in order of discovery, each code once. The keyword search,
// the exercise register and the screen list all read links through the helpers here.
//
// The keyword search: a word typed in a search box is looked for in the listed screens,
// from the search position on (never wrapping round), in the fields the box's search
// object turns on: the screen's code, title, author, date, subject, topic and target
// audience, the texts of its labels and the documents of its text objects. Texts are
// compared in upper case (accented letters keep their accents, so accents count).
//
// Codes and link targets read from the project are always bound values of the queries.
#include "platform/paths/PathMapper.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace db { class Database; }
struct LTbusca;
class QTextDocument;

// The documents one search reads. Each file is read once, by its real place (a name that
// differs in letter case, or a link to it, is the same file), and only up to the size a
// text may have; later asks for the same file in the same format get the same document.
// The documents read stay at hand within a bound of bytes (`bytesGuardados`, of the files
// read); past it a document is handed out but not kept.
class DocumentosLidos {
public:
    // A search keeps 64 MiB of what it read (its steps read the same texts again).
    static constexpr int64_t kBytesGuardados = 64LL * 1024 * 1024;
    explicit DocumentosLidos(int64_t bytesGuardados = kBytesGuardados) : m_bytesMaximos(bytesGuardados) {}

    // The document of the local file `arquivo` read in `formato`; null when the file cannot
    // be read in that format.
    std::shared_ptr<const QTextDocument> documento(const QString& arquivo, int formato);
    // How many times a file was read.
    int leituras() const { return m_leituras; }

private:
    std::map<std::pair<QString, int>, std::shared_ptr<const QTextDocument>> m_lidos;
    int64_t m_bytesMaximos;
    int64_t m_bytesGuardados = 0;
    int m_leituras = 0;
};

// What one walk of the pages may take. A lesson's pages are a few hundred at most, each a
// few kilobytes; a lesson that names more, or larger ones, gets the screens its first pages
// link to, and no lesson holds the player reading for minutes (a page of 4 MiB takes about
// a second to read, so the bytes bound the walk to a few seconds, between pages the windows
// repaint).
struct LimitesPaginas {
    // The page names followed, each told apart by its exact spelling: every new spelling
    // is looked up on the disk once.
    int nomes = 1000;
    // The bytes of the pages read.
    qint64 bytes = 16LL * 1024 * 1024;
};

// Lets the windows repaint, the pointer busy, at most every 50 ms during a long read,
// while the user's input and the timers wait until it is over.
class Respiro {
public:
    void operator()();
    // The next call repaints whatever the time since the last.
    void logo() { m_desde.invalidate(); }

private:
    QElapsedTimer m_desde;
};

// Reads the screen links of HTML documents. Each document named by a text object or by a
// hyperlink is read once for the life of the reader, whatever spelling names it (letter
// case, a symbolic link: its real place); a missing file is passed over. The pages read
// stay within `limites` for the life of the reader; past them the pages are passed over,
// with a warning in the log. `passo` runs before each page is read.
class LeitorLigacoes {
public:
    // `documentos`: where the documents are read (a search shares its own); by default the
    // reader's.
    LeitorLigacoes(db::Database& bd, const paths::PathMapper& mapa, DocumentosLidos* documentos = nullptr,
                   const LimitesPaginas& limites = {}, std::function<void()> passo = {})
        : m_bd(bd), m_mapa(mapa), m_documentos(documentos ? *documentos : m_proprios), m_limites(limites),
          m_passo(std::move(passo))
    {
    }

    // The screen codes that the HTML documents of the text objects of `tela` link to (and
    // the pages those link to, not read before by this reader), in document order, as
    // many times as they are linked. `leuTextos` tells whether the screen has text objects.
    std::vector<QString> telasDosTextos(const QString& tela, bool* leuTextos = nullptr);

    // The targets of the hyperlinks of a document, in document order.
    static std::vector<QString> alvosDoDocumento(const QTextDocument& doc);

private:
    void acrescentaDocumento(const QString& nome);
    void corta(const QString& motivo);

    db::Database& m_bd;
    const paths::PathMapper& m_mapa;
    // The reader's own documents are not kept: it walks each page once, and a page of a
    // few megabytes takes many times as much memory once read.
    DocumentosLidos m_proprios{0};
    DocumentosLidos& m_documentos;
    LimitesPaginas m_limites;
    std::function<void()> m_passo;
    std::vector<QString> m_trabalho; // the work list: the pages' real places, in order of discovery
    QSet<QString> m_reais;           // the same, for a lookup that does not walk it
    QSet<QString> m_nomes;           // every page name met, compared exactly
    size_t m_lidos = 0;              // pages of the work list already read
    qint64 m_bytes = 0;              // bytes of the pages read
    bool m_cortado = false;          // a limit was reached
};

// Whether a stored name ends in "HTM" or "HTML" (letter case ignored).
bool nomeDePaginaHtml(const QString& nome);

// The targets of the link objects of a screen, each once, blanks-only ones left out;
// `soIda` leaves out the return links.
std::vector<QString> ligacoesObjetos(db::Database& bd, const QString& tela, bool soIda);

// The project's reachable screens (see above), each code once by exact comparison. The
// documents are read in `documentos` (by default once for this list), within `limites`
// for the whole list; `passo` runs before each screen is walked and each page is read.
std::vector<QString> listaTelasAlcancaveis(db::Database& bd, const paths::PathMapper& mapa,
                                           const QString& codigoProjeto, DocumentosLidos* documentos = nullptr,
                                           const std::function<void()>& passo = {},
                                           const LimitesPaginas& limites = {});

// The on/off options of a search, copied from a search object (on when the byte is 1).
struct OpcoesBusca {
    bool codigo = false, titulo = false, autor = false, data = false, materia = false, assunto = false,
         alvo = false, textos = false, rotulos = false, navegacao = false;
    static OpcoesBusca de(const LTbusca& b);
};

// What the results window shows of a hit.
struct AchadoBusca {
    QString tela;      // the screen's code (the window's title is "Tela: " + it)
    QString palavra;   // the word searched
    QString campo;     // the name of the field the word was found in
    QString texto;     // the field's text (a screen field or a label)
    QString documento; // the file of the document found (a text object), else ""
    int formato = 0;   // the document's format code
    std::shared_ptr<const QTextDocument> lido; // that document as the search read it
};

// The captions of the subject and school-year fields, from the settings.
struct CaptionsBusca {
    QString materia = QStringLiteral("Matéria");
    QString classe = QStringLiteral("Série");
};

// The search state and its operations, one for the whole player. A search reads each
// document once, from the list's build to the last step of its results window; while it
// reads, now and then the windows repaint (the pointer busy), while the user's input and
// the timers wait until it is over.
class BuscaTelas {
public:
    BuscaTelas(db::Database& bd, const paths::PathMapper& mapa) : m_bd(bd), m_mapa(mapa) {}

    CaptionsBusca captions;
    // Called with each hit when the options ask for the results window.
    std::function<void(const AchadoBusca&)> mostraAchado;

    // Begins a search: the list is built again and the documents will be read anew.
    void montaListaTelas(const QString& codigoProjeto);
    // The search is over: the documents it read are let go.
    void encerra() { m_documentos.reset(); }
    // How many times the present search read a file.
    int leituras() const { return m_documentos ? m_documentos->leituras() : 0; }
    // A search from a box is being carried out (the list built, the results window open).
    bool emCurso = false;
    const std::vector<QString>& lista() const { return m_lista; } // position i at [i - 1]
    void setIndiceBusca(int32_t posicao) { m_indice = posicao; }
    int32_t getIndiceBusca() const { return m_indice; }
    int32_t getNumTelas() const { return static_cast<int32_t>(m_lista.size()); }
    QString getTelaEncontrada() const { return m_encontrada; }
    void avancaIndiceBusca() { ++m_indice; }
    // The word and options of a search box.
    void carregaOpcoes(const OpcoesBusca& opcoes, const QString& palavra);
    const OpcoesBusca& opcoes() const { return m_opcoes; }
    QString palavra() const { return m_palavra; }
    // Back to the screen `tela`: the (clamped) position moves down to its entry.
    void posicionaIndiceBusca(const QString& tela);
    // Forward search from the search position; true when a screen was found.
    bool buscaProxima();
    // Re-tests one screen and shows again why it was found.
    void buscaAnterior(const QString& tela);

private:
    enum class Modo { primeiro, ultimoRotulo };
    // The tests of one screen; true on a hit, with `achado` filled.
    bool testaTela(const QString& tela, Modo modo, AchadoBusca& achado);
    bool testaCampos(const QString& tela, AchadoBusca& achado);
    bool testaRotulos(const QString& tela, Modo modo, AchadoBusca& achado);
    bool testaDocumentos(const QString& tela, AchadoBusca& achado);
    bool contem(const QString& valor) const;
    DocumentosLidos& documentos();

    db::Database& m_bd;
    const paths::PathMapper& m_mapa;
    std::vector<QString> m_lista;
    int32_t m_indice = 0;
    QString m_encontrada;
    QString m_palavra;
    OpcoesBusca m_opcoes;
    std::unique_ptr<DocumentosLidos> m_documentos;
    Respiro m_respiro;
};
