/*
 * Finds the screens a lesson can reach and searches them for a word. The list starts from the
 * lesson's own screens and grows through the links of objects and of HTML pages until no new code
 * turns up. BuscaTelas then walks that list with a 1-based index, testing each screen's record,
 * labels and documents in that order and stopping at the first hit. Building the list and
 * searching it share one store of parsed documents. The list and the options with the word must be
 * set before a search, since an empty list finds nothing.
 */
#include "navigation/basBuscas.h"

#include "model/Buscas.h"
#include "platform/controls/LeituraTexto.h"
#include "platform/controls/TextoRico.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MousePointer.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "presentation/LigacoesTexto.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace {

// The order by indice matters to the label search: it decides which matching label of a screen
// counts as the first and which as the last.
const QString kTextosDaTela = QStringLiteral("select * from objtexto where tela=? and tipoobj=? order by tipoobj, indice");
constexpr int kTipoRotulo = 3;
constexpr int kTipoTexto = 18;
// How often the windows repaint while a search reads, in milliseconds.
constexpr qint64 kRespiroMs = 50;

// Runs a read of the project; a failing one counts as reading nothing.
template <class F>
void lendo(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "finding screens");
}

// The rows of `sql` for one bound set of values, each handed to `f` until it answers true.
template <class F>
void porLinha(db::Database& bd, const QString& sql, const db::Values& valores, F&& f)
{
    // The whole walk is one guarded read: a failure midway ends it, but whatever f collected from
    // earlier rows stays with the caller.
    lendo([&] {
        std::unique_ptr<db::Recordset> rs = bd.openSnapshot(sql, valores);
        while (!rs->eof()) {
            // Callbacks that gather rows answer false to see them all; those that look for one
            // match answer true to stop early.
            if (f(*rs))
                break;
            rs->moveNext();
        }
        rs->close();
    });
}

// The local file of a document named by the project (relative to the current folder, which
// is the player's folder); "" when it is remote, refused or missing.
QString arquivoLocal(const paths::PathMapper& mapa, const QString& nome)
{
    const QString limpo = nome.trimmed();
    if (limpo.isEmpty() || paths::PathMapper::isRemote(limpo))
        return QString();
    const QString local = mapa.mediaFile(limpo, QDir::currentPath());
    const QFileInfo info(local);
    // isFile turns a folder away, so a name that resolves to one gives "" just like a missing
    // file.
    return !local.isEmpty() && info.isFile() && info.isReadable() ? local : QString();
}

QString maiusculo(const QString& s)
{
    return s.toUpper();
}

} // namespace

// Looks at the last letters alone, in any case: "a.HTM" passes, while "a.htm#topo" ends in "opo"
// and does not.
bool nomeDePaginaHtml(const QString& nome)
{
    return nome.right(3).toUpper() == QLatin1String("HTM") || nome.right(4).toUpper() == QLatin1String("HTML");
}

// Gives the parsed document, or null when the file is missing or cannot be read. The result is
// shared and const, so a caller may hold it after the store is gone but must not change it.
std::shared_ptr<const QTextDocument> DocumentosLidos::documento(const QString& arquivo, int formato)
{
    const QString real = QFileInfo(arquivo).canonicalFilePath();
    if (real.isEmpty())
        return nullptr;
    // The canonical path makes two spellings of one file share an entry; the format is part of the
    // key because the same bytes parse differently under each.
    const auto chave = std::make_pair(real, formato);
    if (const auto it = m_lidos.find(chave); it != m_lidos.end())
        return it->second;
    ++m_leituras;
    QByteArray dados;
    auto doc = std::make_shared<QTextDocument>();
    std::shared_ptr<const QTextDocument> lido;
    if (controls::leArquivoTexto(real, dados) && controls::carregaDocumento(dados, formato, *doc))
        lido = std::move(doc);
    // A file that cannot be read is remembered as such; a document read is kept while the
    // bound allows.
    if (!lido || m_bytesGuardados + dados.size() <= m_bytesMaximos) {
        // A failed read takes no room, so it is remembered even when the store is full. With a
        // bound of 100 and 90 held, a document of 20 is returned but not kept, and is read again
        // next time; one of 10 still fits.
        m_bytesGuardados += lido ? dados.size() : 0;
        m_lidos.emplace(chave, lido);
    }
    return lido;
}

// Lists link targets in reading order. Repeats are kept when the same target is linked from
// separate places; listaTelasAlcancaveis drops them later.
std::vector<QString> LeitorLigacoes::alvosDoDocumento(const QTextDocument& doc)
{
    std::vector<QString> alvos;
    // One link may span several fragments (a bold word inside it): a fragment that goes on
    // where the previous one with the same target ended belongs to the same link.
    int fim = -1;
    QString anterior;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QTextCharFormat fmt = fr.charFormat();
            const QString alvo = fmt.isAnchor() ? fmt.anchorHref() : QString();
            // Fragments at 0-3 and 3-5 with one target give a single link, because the second
            // starts at 3 where the first ended. A link running into the next paragraph is listed
            // twice, as the paragraph break takes up one position.
            if (!alvo.isEmpty() && !(alvo == anterior && fr.position() == fim))
                alvos.push_back(alvo);
            // Updated for plain text too, where alvo is empty, so the same target met again after
            // it counts as a new link.
            anterior = alvo;
            fim = fr.position() + fr.length();
        }
    }
    return alvos;
}

void LeitorLigacoes::corta(const QString& motivo)
{
    // The flag keeps the warning to one per reader, even when both limits are hit.
    if (!m_cortado)
        qWarning().noquote() << QStringLiteral("A busca não segue mais páginas para achar as telas: %1").arg(motivo);
    m_cortado = true;
}

void LeitorLigacoes::acrescentaDocumento(const QString& nome)
{
    // A spelling met before costs nothing; a new one is looked up once, and a page that
    // another spelling already named is not walked again.
    if (m_nomes.contains(nome))
        return;
    if (m_nomes.size() >= m_limites.nomes) {
        corta(QStringLiteral("mais de %1 nomes de páginas").arg(m_limites.nomes));
        return;
    }
    // Noted before the file is looked up, so a name that leads nowhere is not looked up again
    // either.
    m_nomes.insert(nome);
    const QString arquivo = arquivoLocal(m_mapa, nome);
    const QString real = arquivo.isEmpty() ? QString() : QFileInfo(arquivo).canonicalFilePath();
    if (real.isEmpty() || m_reais.contains(real))
        return;
    m_reais.insert(real);
    m_trabalho.push_back(real);
}

// Returns the codes found in pages reached for the first time. The names, pages and byte count
// last as long as the reader, so a page shared by two screens yields its codes just for the first
// one asked. That suits a caller that joins the results of all screens, not one that needs the
// links of each screen.
std::vector<QString> LeitorLigacoes::telasDosTextos(const QString& tela, bool* leuTextos)
{
    std::vector<QString> telas;
    bool temTextos = false;
    porLinha(m_bd, kTextosDaTela, {tela, kTipoTexto}, [&](db::Recordset& rs) {
        temTextos = true;
        const QString nome = rs.field(QStringLiteral("Texto")).toString();
        if (nomeDePaginaHtml(nome))
            acrescentaDocumento(nome);
        return false;
    });
    if (leuTextos)
        *leuTextos = temTextos;
    if (!temTextos)
        return telas;
    // The work list grows while it is walked: linked pages are read in the same pass.
    while (m_lidos < m_trabalho.size()) {
        // The position moves on before any skip below, so a page passed over is never tried again.
        // The path is copied because acrescentaDocumento appends to this same container while the
        // page is handled.
        const QString arquivo = m_trabalho[m_lidos++];
        if (m_passo)
            m_passo();
        // A file larger than a text may be is not read at all (see DocumentosLidos).
        const qint64 tamanho = QFileInfo(arquivo).size();
        if (tamanho <= controls::kBytesTextoMaximos) {
            // Going over the limit skips this page but not the rest: a smaller page later in the
            // list may still fit.
            if (m_bytes + tamanho > m_limites.bytes) {
                corta(QStringLiteral("as páginas lidas chegaram a %1 bytes").arg(m_limites.bytes));
                continue;
            }
            m_bytes += tamanho;
        }
        const std::shared_ptr<const QTextDocument> doc = m_documentos.documento(arquivo, controls::formatoHtml);
        if (!doc)
            continue;
        for (const QString& alvo : alvosDoDocumento(*doc)) {
            QString codigo;
            if (codigoTelaDeLigacao(alvo, codigo)) {
                telas.push_back(codigo);
            } else {
                // Both prefixes tested are seven characters long, so one cut serves for the two.
                const QString inicio = alvo.left(7).toUpper();
                if (inicio != QLatin1String("HTTP://") && inicio != QLatin1String("MAILTO:") && nomeDePaginaHtml(alvo))
                    acrescentaDocumento(alvo);
            }
        }
    }
    return telas;
}

// Group by gives each link of the screen once. With soIda, links marked as return links are left
// out.
std::vector<QString> ligacoesObjetos(db::Database& bd, const QString& tela, bool soIda)
{
    const QString sql = soIda
        ? QStringLiteral("select link from objlink where tela=? and linkretorno=0 group by link having link is not null")
        : QStringLiteral("select link from objlink where tela=? group by link");
    std::vector<QString> links;
    porLinha(bd, sql, {tela}, [&](db::Recordset& rs) {
        const vb::Value v = rs.field(QStringLiteral("link"));
        // Blank links are dropped, but the others keep their text as stored, outer spaces
        // included.
        if (!v.isNull() && !v.toString().trimmed().isEmpty())
            links.push_back(v.toString());
        return false;
    });
    return links;
}

// The lesson's own screens come first, then the linked ones in the order they are met. With A and
// B in the lesson, A linking to C and C back to A, the list is A, B, C and the walk ends, since a
// known code is not added twice. Codes are not checked against the screen table, so a link to a
// screen that does not exist is listed too.
std::vector<QString> listaTelasAlcancaveis(db::Database& bd, const paths::PathMapper& mapa,
                                           const QString& codigoProjeto, DocumentosLidos* documentos,
                                           const std::function<void()>& passo, const LimitesPaginas& limites)
{
    std::vector<QString> lista;
    QSet<QString> listados; // the codes of the list, for an exact lookup that does not walk it
    const auto acrescenta = [&](const QString& codigo) {
        if (!codigo.trimmed().isEmpty() && !listados.contains(codigo)) {
            listados.insert(codigo);
            lista.push_back(codigo);
        }
    };
    porLinha(bd, QStringLiteral("select distinct codigo_tela from aula_tela where codigo_aula=?"), {codigoProjeto},
             [&](db::Recordset& rs) {
                 const vb::Value v = rs.field(QStringLiteral("codigo_tela"));
                 if (!v.isNull())
                     acrescenta(v.toString());
                 return false;
             });
    // The list grows while it is walked, so it closes over every link.
    LeitorLigacoes leitor(bd, mapa, documentos, limites, passo);
    for (size_t i = 0; i < lista.size(); ++i) {
        if (passo)
            passo();
        // A copy, not a reference: acrescenta may make the vector move its elements while this
        // screen is still in use. The loop goes by index for the same reason.
        const QString tela = lista[i];
        for (const QString& link : ligacoesObjetos(bd, tela, false))
            acrescenta(link);
        for (const QString& codigo : leitor.telasDosTextos(tela))
            acrescenta(codigo);
    }
    return lista;
}

// An option is on when its column holds exactly 1; any other value leaves it off.
OpcoesBusca OpcoesBusca::de(const LTbusca& b)
{
    OpcoesBusca o;
    o.codigo = b.busca_codigo == 1;
    o.titulo = b.busca_titulo == 1;
    o.autor = b.busca_autor == 1;
    o.data = b.busca_data == 1;
    o.materia = b.busca_materia == 1;
    o.assunto = b.busca_assunto == 1;
    o.alvo = b.busca_alvo == 1;
    o.textos = b.busca_textos == 1;
    o.rotulos = b.busca_rotulos == 1;
    o.navegacao = b.exibe_navegacao == 1;
    return o;
}

// Starts a fresh document store, so pages changed since the last list are read again. The search
// index is left as it was; posicionaIndiceBusca brings it back within the new list.
void BuscaTelas::montaListaTelas(const QString& codigoProjeto)
{
    m_documentos = std::make_unique<DocumentosLidos>();
    m_respiro.logo();
    m_lista = listaTelasAlcancaveis(m_bd, m_mapa, codigoProjeto, m_documentos.get(), [this] { m_respiro(); });
}

DocumentosLidos& BuscaTelas::documentos()
{
    // A search step without a list built first still reads each document once.
    if (!m_documentos)
        m_documentos = std::make_unique<DocumentosLidos>();
    return *m_documentos;
}

// Lets windows repaint at most once per 50 ms: a call 30 ms after the last returns at once. User
// input stays queued meanwhile, so a click cannot act in the middle of a search. The clock
// restarts after the events are handled, so their own time does not count.
void Respiro::operator()()
{
    if (m_desde.isValid() && m_desde.elapsed() < kRespiroMs)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
    m_desde.start();
}

void BuscaTelas::carregaOpcoes(const OpcoesBusca& opcoes, const QString& palavra)
{
    m_opcoes = opcoes;
    m_palavra = palavra;
}

// Looks backwards from the current index, so a screen further on is not found and the index stays
// where it was. After a failed search over 5 screens the index is 6; it is first pulled back to 5,
// then the walk goes down to 1.
void BuscaTelas::posicionaIndiceBusca(const QString& tela)
{
    if (m_indice > getNumTelas())
        m_indice = getNumTelas();
    for (int32_t i = m_indice; i >= 1; --i) {
        if (m_lista[static_cast<size_t>(i - 1)] == tela) {
            m_indice = i;
            return;
        }
    }
}

bool BuscaTelas::contem(const QString& valor) const
{
    // An empty word occurs in every value that is not empty.
    return !valor.isEmpty() && maiusculo(valor).contains(maiusculo(m_palavra));
}

// The first enabled field that matches, in the order below, fills achado; later ones are passed
// over once achou is set. With no field option on, the table is not queried at all.
bool BuscaTelas::testaCampos(const QString& tela, AchadoBusca& achado)
{
    const OpcoesBusca& o = m_opcoes;
    if (!(o.codigo || o.titulo || o.autor || o.data || o.materia || o.assunto || o.alvo))
        return false;
    bool achou = false;
    porLinha(m_bd, QStringLiteral("select * from tela where codigo=?"), {tela}, [&](db::Recordset& rs) {
        const auto campo = [&](bool ligado, const char* nome, const QString& titulo) {
            if (!ligado || achou)
                return;
            const vb::Value v = rs.field(QString::fromLatin1(nome));
            if (v.isNull() || !contem(v.toString()))
                return;
            achou = true;
            achado.campo = titulo;
            achado.texto = v.toString();
        };
        campo(o.codigo, "codigo", QStringLiteral("Código"));
        campo(o.titulo, "titulo", QStringLiteral("Título"));
        campo(o.autor, "autor", QStringLiteral("Autor"));
        // Dates must match as whole days, not as part of a text: both sides go through the same
        // pattern, which drops any time of day.
        if (o.data && !achou) {
            const vb::Value d = rs.field(QStringLiteral("data"));
            const QString padrao = QStringLiteral("dd/mm/yyyy");
            if (!d.isNull() && vb::Format(vb::Value(m_palavra), padrao) == vb::Format(d, padrao)) {
                achou = true;
                achado.campo = QStringLiteral("Data");
                achado.texto = vb::Format(d, padrao);
            }
        }
        campo(o.materia, "materia", captions.materia);
        campo(o.assunto, "assunto", QStringLiteral("Assunto"));
        campo(o.alvo, "alvo", captions.classe);
        return true;
    });
    return achou;
}

bool BuscaTelas::testaRotulos(const QString& tela, Modo modo, AchadoBusca& achado)
{
    if (!m_opcoes.rotulos)
        return false;
    bool achou = false;
    // With labels 1 and 3 matching, Modo::primeiro stops at 1, while the other mode reads on and
    // lets 3 overwrite it.
    porLinha(m_bd, kTextosDaTela, {tela, kTipoRotulo}, [&](db::Recordset& rs) {
        const vb::Value v = rs.field(QStringLiteral("Texto"));
        if (v.isNull() || !contem(v.toString()))
            return false;
        achou = true;
        achado.campo = QStringLiteral("Objeto rótulo");
        achado.texto = v.toString();
        // The re-test shows the last matching label of the screen.
        return modo == Modo::primeiro;
    });
    return achou;
}

bool BuscaTelas::testaDocumentos(const QString& tela, AchadoBusca& achado)
{
    if (!m_opcoes.textos)
        return false;
    bool achou = false;
    porLinha(m_bd, kTextosDaTela, {tela, kTipoTexto}, [&](db::Recordset& rs) {
        const QString nome = rs.field(QStringLiteral("Texto")).toString();
        // A file with an unknown ending is passed over: no format reads it.
        const int formato = controls::formatoPorNome(nome);
        const QString arquivo = arquivoLocal(m_mapa, nome);
        // An empty word never matches a document, though it matches any field or label that has
        // text.
        if (formato == 0 || arquivo.isEmpty() || m_palavra.isEmpty())
            return false;
        m_respiro();
        std::shared_ptr<const QTextDocument> doc = documentos().documento(arquivo, formato);
        // QTextDocument::find ignores case by default and looks within one paragraph at a time, so
        // a phrase split over two is not found.
        if (!doc || doc->find(m_palavra).isNull())
            return false;
        achou = true;
        achado.campo = QStringLiteral("Objeto texto");
        achado.texto.clear();
        achado.documento = arquivo;
        achado.formato = formato;
        // The result holds the document itself, so it can be shown even after a new list replaces
        // the store.
        achado.lido = std::move(doc);
        return true;
    });
    return achou;
}

// Clears the result of any earlier test, then stops at the first kind of match. Documents come
// last, so files are opened just when neither the record nor the labels matched.
bool BuscaTelas::testaTela(const QString& tela, Modo modo, AchadoBusca& achado)
{
    achado = AchadoBusca{};
    achado.tela = tela;
    achado.palavra = m_palavra;
    return testaCampos(tela, achado) || testaRotulos(tela, modo, achado) || testaDocumentos(tela, achado);
}

// Tests from the screen at m_indice onwards, that screen included. After a hit on screen 3 the
// index stays at 3, so another call tests 3 again unless the index is moved first.
bool BuscaTelas::buscaProxima()
{
    m_encontrada.clear();
    forms::setMousePointer(forms::MousePointer::Hourglass);
    m_respiro.logo(); // the busy pointer shows at once
    bool achou = false;
    for (int32_t i = std::max(m_indice, 1); i <= getNumTelas(); ++i) {
        m_respiro();
        const QString tela = m_lista[static_cast<size_t>(i - 1)];
        AchadoBusca achado;
        if (testaTela(tela, Modo::primeiro, achado)) {
            // The callback runs before m_encontrada and m_indice are set, so during it they still
            // show no screen found and the old position.
            if (m_opcoes.navegacao && mostraAchado)
                mostraAchado(achado);
            m_encontrada = tela;
            m_indice = i;
            achou = true;
            break;
        }
    }
    // One past the end marks an exhausted list: a further call tests nothing until the index is
    // moved back.
    if (!achou)
        m_indice = getNumTelas() + 1;
    forms::setMousePointer(forms::MousePointer::Default);
    return achou;
}

// Tests the one screen given, with the word and options already loaded, and reports its last
// matching label. The index and the found screen stay as they are.
void BuscaTelas::buscaAnterior(const QString& tela)
{
    AchadoBusca achado;
    if (testaTela(tela, Modo::ultimoRotulo, achado) && m_opcoes.navegacao && mostraAchado)
        mostraAchado(achado);
}
