#include "Progresso.h"

#include "BancoNotas.h"
#include "model/TiposObjeto.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"
#include "platform/vb/VbError.h"

#include <QDebug>
#include <functional>
#include <tuple>
#include <unordered_map>

namespace {

// Runs one reading step; a step that fails is passed over.
void pula(const std::function<void()>& passo)
{
    try {
        passo();
    } catch (const vb::VbError&) {
    }
}

// The rows of a query read one at a time, with the fields of the current row by name
// (without letter case): a progress file may hold many rows, read once each.
class Linhas {
public:
    Linhas(db::Database& bd, const QString& sql) : m_st(bd.connection()->handle(), sql)
    {
        for (int i = 0; i < m_st.columnCount(); ++i)
            m_colunas.insert(m_st.columnName(i).trimmed().toLower(), i);
    }
    bool proxima() { return m_st.step(); }
    // A field of the current row; 3265 when the query has no field of that name.
    vb::Value operator()(const char* nome) const
    {
        const auto c = m_colunas.constFind(QString::fromLatin1(nome));
        if (c == m_colunas.cend())
            db::raise(db::ErrItemNotFound);
        return m_st.value(*c);
    }
    // Gives a field of the current row to `atribui`, unless the query has no such field or
    // it holds Null: a file made elsewhere leaves many fields empty, and reading them is
    // passed over without the cost of a failure on every row.
    template <class Atribui>
    void le(const char* nome, Atribui&& atribui) const
    {
        const auto c = m_colunas.constFind(QString::fromLatin1(nome));
        if (c == m_colunas.cend())
            return;
        const vb::Value valor = m_st.value(*c);
        if (!valor.isNull())
            pula([&] { atribui(valor); });
    }

private:
    db::Statement m_st;
    QHash<QString, int> m_colunas;
};

void carregaEstados(EstadoProgresso& p)
{
    // Only the rows the list can hold are read.
    Linhas campo(*p.objBdNotasCbt,
                 QStringLiteral("SELECT * FROM OBJ_PROJ_USU ORDER BY rowid LIMIT %1").arg(kMaxEstadosObjeto + 1));
    while (campo.proxima()) {
        if (static_cast<int>(p.vetEstadoObjetos.size()) > kMaxEstadosObjeto) {
            qWarning().noquote() << QStringLiteral("Arquivo de progresso %1: só os primeiros %2 estados de objetos são lidos")
                                        .arg(p.arquivo)
                                        .arg(kMaxEstadosObjeto);
            break;
        }
        EstadoObjeto e;
        campo.le("tela", [&](const vb::Value& v) { e.tela = v.toString(); });
        campo.le("indice", [&](const vb::Value& v) { e.indice = v.toLong(); });
        campo.le("tipoobj", [&](const vb::Value& v) { e.tipoobj = v.toByte(); });
        campo.le("desativado", [&](const vb::Value& v) { e.desativado = v.toByte(); });
        p.vetEstadoObjetos.push_back(std::move(e));
    }
}

// The texts of the answers read back, within their bounds (see Progresso.h).
struct OrcamentoTextos {
    qint64 bytesDocumentos = 0;
    int recusados = 0;
};

// The members of one answer from the current row; the essay document is read on its
// own, only when it fits the bounds.
void preencheResposta(db::Database& bd, const Linhas& campo, ExeObjeto& r, OrcamentoTextos& orcamento)
{
    campo.le("indice", [&](const vb::Value& v) { r.indice = v.toLong(); });
    campo.le("indice_obj", [&](const vb::Value& v) { r.indice_obj = v.toLong(); });
    campo.le("tipoobj", [&](const vb::Value& v) { r.tipoobj = v.toByte(); });
    campo.le("indice_par", [&](const vb::Value& v) { r.indice_par = v.toLong(); });
    // The drop target of a dragged piece (and the other end of a linked pair): the show
    // routines restore the learner's drops from it.
    campo.le("indice_soltar", [&](const vb::Value& v) { r.indice_soltar = v.toLong(); });
    campo.le("peso", [&](const vb::Value& v) { r.peso = static_cast<float>(v.toDouble()); });
    campo.le("certoerrado", [&](const vb::Value& v) { r.certoerrado = static_cast<float>(v.toDouble()); });
    campo.le("resposta", [&](const vb::Value& v) { r.resposta = v.toString(); });
    campo.le("alternativa_selecionada", [&](const vb::Value& v) { r.alternativa_selecionada = v.toByte(); });
    campo.le("pendente", [&](const vb::Value& v) { r.pendente = v.toByte(); });
    campo.le("pendente_arrl", [&](const vb::Value& v) { r.pendente_arrl = v.toByte(); });
    bool digitado = false;
    pula([&] {
        if (campo("tamanho_preenchimento").isNull())
            return;
        digitado = true;
        const vb::Value preenchimento = campo("preenchimento");
        if (preenchimento.isNull())
            ++orcamento.recusados;
        else
            r.textopreenchido = preenchimento.toString();
    });
    if (digitado)
        return;
    pula([&] {
        const vb::Value tamanho = campo("tamanho_documento");
        if (tamanho.isNull())
            return;
        // Characters of code-page 1252 text are a byte each; raw content counts as read.
        const qint64 bytes = static_cast<qint64>(tamanho.toDouble());
        if (bytes > kMaxBytesDocumentoLido || orcamento.bytesDocumentos + bytes > kMaxBytesDocumentosLidos) {
            ++orcamento.recusados;
            return;
        }
        auto documento = bd.openSnapshot(
            QStringLiteral("SELECT textopreenchido, unicode FROM TESTE_PROJ_USU WHERE rowid = ?"), {campo("linha")});
        if (documento->eof())
            return;
        orcamento.bytesDocumentos += bytes;
        int unicode = 0;
        pula([&] { unicode = documento->field(QStringLiteral("unicode")).toInteger(); });
        r.textotx = documentoGravado(documento->field(QStringLiteral("textopreenchido")).toString(),
                                     documento->bytes(QStringLiteral("textopreenchido")), unicode);
    });
}

// Whether a record read back holds an answer the learner gave. The file keeps no mark
// of it: a record the register did not hold before was written only because the learner
// answered (an exam-style test without an alternative chosen was not); one the register
// already held (an exam-style lesson lists every exercise at its start) is answered when
// the row carries what a recording leaves: a verdict, a target or partner, a text, a
// choice, a pending mark. A row without one is an exercise a lesson's end counted as
// wrong (or a wrong click on an object of an exam-style lesson).
bool respondida(const ExeObjeto& r, bool registrada)
{
    if (r.tipoobj == TipoObj::teste_vest)
        return r.alternativa_selecionada > 0;
    if (!registrada)
        return true;
    return r.certoerrado != 0.0f || r.indice_soltar > 0 || r.indice_par > 0 || !r.resposta.isEmpty() ||
           !r.textopreenchido.isEmpty() || !r.textotx.isEmpty() || r.alternativa_selecionada > 0 || r.pendente > 0 ||
           r.pendente_arrl > 0;
}

// The answers' table as it is read: its first rows (in the order they were written) up to
// the bound, grouped by screen code, letter case counting, in the order they were written;
// a typed text only up to its bound, the essay document as its size (read on its own).
QString consultaRespostas(db::Database& bd)
{
    QStringList campos;
    bool preenchimento = false, documento = false;
    for (const QString& c : bd.columnNames(QStringLiteral("TESTE_PROJ_USU"))) {
        const QString nome = c.trimmed().toLower();
        preenchimento = preenchimento || nome == QLatin1String("preenchimento");
        documento = documento || nome == QLatin1String("textopreenchido");
        if (nome != QLatin1String("preenchimento") && nome != QLatin1String("textopreenchido"))
            campos << db::quoteName(c);
    }
    if (preenchimento)
        campos << QStringLiteral("CASE WHEN length(preenchimento) <= %1 THEN preenchimento END AS preenchimento")
                      .arg(kMaxCaracteresPreenchimentoLido)
               << QStringLiteral("length(preenchimento) AS tamanho_preenchimento");
    if (documento)
        campos << QStringLiteral("length(textopreenchido) AS tamanho_documento");
    campos << QStringLiteral("rowid AS linha");
    return QStringLiteral("SELECT %1 FROM TESTE_PROJ_USU WHERE rowid IN (SELECT rowid FROM TESTE_PROJ_USU ORDER BY "
                          "rowid LIMIT %2) ORDER BY tela COLLATE BINARY, rowid")
        .arg(campos.join(QStringLiteral(", ")))
        .arg(kMaxRespostasLidas);
}

// A register entry's answers by kind, object and item: the position of the first one.
using ChaveResposta = std::tuple<uint8_t, int32_t, int32_t>;

struct HashChave {
    size_t operator()(const ChaveResposta& k) const noexcept
    {
        return qHashMulti(0, std::get<0>(k), std::get<1>(k), std::get<2>(k));
    }
};

void carregaRespostas(EstadoProgresso& p, ColExeTela& colExeTela)
{
    db::Database& bd = *p.objBdNotasCbt;
    if (bd.scalar(QStringLiteral("SELECT count(*) > %1 FROM (SELECT 1 FROM TESTE_PROJ_USU LIMIT %2)")
                      .arg(kMaxRespostasLidas)
                      .arg(kMaxRespostasLidas + 1))
            .toLong())
        qWarning().noquote() << QStringLiteral("Arquivo de progresso %1: só as primeiras %2 respostas são lidas")
                                    .arg(p.arquivo)
                                    .arg(kMaxRespostasLidas);
    // The register's screens by code (the first entry of each), kept up to date as
    // screens are added: a file may name many screens.
    std::unordered_map<QString, int32_t, db::HashTexto> telas;
    for (int32_t i = colExeTela.Count(); i >= 1; --i)
        if (const auto& tela = colExeTela.Item(i))
            telas[tela->codigo] = i;
    OrcamentoTextos orcamento;
    // The screen whose rows are being read, and its answers by kind, object and item.
    QString codigo;
    std::shared_ptr<ExeTela> tela;
    int32_t posicao = 0;
    std::unordered_map<ChaveResposta, int32_t, HashChave> respostasDaTela;
    const auto fechaTela = [&] {
        if (tela && posicao <= 0) {
            colExeTela.AddObj(tela);
            telas.try_emplace(codigo, colExeTela.Count());
        }
    };
    Linhas campo(bd, consultaRespostas(bd));
    while (campo.proxima()) {
        const QString codigoLinha = campo("tela").toString();
        if (!tela || codigoLinha != codigo) {
            fechaTela();
            codigo = codigoLinha;
            const auto achada = telas.find(codigo);
            posicao = achada == telas.end() ? 0 : achada->second;
            tela = posicao > 0 ? colExeTela.Item(posicao) : std::make_shared<ExeTela>();
            if (posicao <= 0)
                tela->codigo = codigo;
            respostasDaTela.clear();
            if (posicao > 0) {
                const ColExeObjetos& respostas = *tela->ColExeObjetos.get();
                for (int32_t i = respostas.Count(); i >= 1; --i)
                    if (const auto& r = respostas.Item(i))
                        respostasDaTela[{r->tipoobj, r->indice, r->indice_obj}] = i;
            }
        }
        pula([&] {
            ColExeObjetos& respostas = *tela->ColExeObjetos.get();
            int32_t n = 0;
            if (posicao > 0) {
                const auto r = respostasDaTela.find(
                    {campo("tipoobj").toByte(), campo("indice").toLong(), campo("indice_obj").toLong()});
                n = r == respostasDaTela.end() ? 0 : r->second;
            }
            std::shared_ptr<ExeObjeto> r = n > 0 ? respostas.Item(n) : std::make_shared<ExeObjeto>();
            preencheResposta(bd, campo, *r, orcamento);
            // The show routines and the check read whether the exercise was answered: a
            // drop, a link or a choice comes back done as the learner left it. A row is the
            // exercise's answer for good (the file keeps its first row): one that holds no
            // answer was counted as wrong, and comes back done too, marked so that the
            // screen tells the learner a new answer no longer counts; so does every exercise
            // the file holds a row of.
            r->gravada_sem_resposta = respondida(*r, n > 0) ? 0 : 1;
            r->gravada = 1;
            r->feito = 1;
            if (n <= 0) {
                respostas.AddObj(r);
                respostasDaTela.try_emplace({r->tipoobj, r->indice, r->indice_obj}, respostas.Count());
            }
        });
    }
    fechaTela();
    if (orcamento.recusados > 0)
        qWarning().noquote() << QStringLiteral("Arquivo de progresso %1: %2 textos gravados além do tamanho lido ficam de fora")
                                    .arg(p.arquivo)
                                    .arg(orcamento.recusados);
}

} // namespace

void CarregaEstadoUsuario(EstadoProgresso& p, ColExeTela& colExeTela)
{
    p.vetEstadoObjetos.assign(1, EstadoObjeto{});
    if (!p.objBdNotasCbt)
        return;
    pula([&] { carregaEstados(p); });
    pula([&] { carregaRespostas(p, colExeTela); });
}

int16_t EstadoObjetoUsuario(const EstadoProgresso& p, const QString& tela, uint8_t tipoobj, int32_t indice)
{
    for (size_t i = 1; i < p.vetEstadoObjetos.size(); ++i) {
        const EstadoObjeto& e = p.vetEstadoObjetos[i];
        if (e.tela == tela && e.tipoobj == tipoobj && e.indice == indice)
            return e.desativado;
    }
    return -1;
}

std::optional<uint8_t> defineEstadoObjeto(EstadoProgresso& p, const QString& tela, uint8_t tipoobj, int32_t indice,
                                          uint8_t desativado)
{
    if (p.vetEstadoObjetos.empty())
        p.vetEstadoObjetos.emplace_back();
    for (size_t i = 1; i < p.vetEstadoObjetos.size(); ++i) {
        EstadoObjeto& e = p.vetEstadoObjetos[i];
        if (e.tela == tela && e.indice == indice && e.tipoobj == tipoobj) {
            const uint8_t anterior = e.desativado;
            e.desativado = desativado;
            return anterior;
        }
    }
    if (static_cast<int>(p.vetEstadoObjetos.size()) <= kMaxEstadosObjeto)
        p.vetEstadoObjetos.push_back(EstadoObjeto{tela, tipoobj, indice, desativado});
    return std::nullopt;
}
