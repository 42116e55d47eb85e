/*
 * Finds the code of the project to run and copies that project's row of descricao into the project
 * record. SelecionaProjeto supplies the code, which CarregaDescricao needs for its query, so it
 * comes first. Each field passes through campo, which turns a failed read into nullopt, and
 * converte, which turns a failed conversion into false; simples, comPadrao and protegido differ
 * only in what they then store. A query that cannot be opened or has no row comes back as a
 * message and a reason in ResultadoProjeto, not as an exception.
 */
#include "startup/selecaoProjeto.h"

#include "model/Modelo.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "startup/configuracao.h"
#include "startup/estadoInicio.h"
#include "startup/registroExercicios.h"

#include <cfloat>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// A field of the current row; nullopt when the row has no such field.
std::optional<vb::Value> campo(const db::Recordset& rs, const char* nome)
{
    // The recordset raises a VbError for a column the table lacks; catching it here lets a
    // descricao table with fewer columns still load, each caller choosing what absence means.
    try {
        return rs.field(QString::fromLatin1(nome));
    } catch (const vb::VbError&) {
        return std::nullopt;
    }
}

// Runs a conversion; false when it fails.
template <typename F>
bool semFalha(F&& conversao)
{
    // Only VbError counts as a failed conversion; other exceptions pass through to the caller.
    try {
        conversao();
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

// The value converted to the property's type; false when the conversion fails (Null,
// a text that is no number, a number outside the type's range).
bool converte(const vb::Value& v, QString& destino) { return semFalha([&] { destino = v.toString(); }); }
// The conversion raises before the assignment takes place, so a failure leaves destino untouched:
// 300 does not fit a uint8_t, gives false and keeps the old byte.
bool converte(const vb::Value& v, uint8_t& destino) { return semFalha([&] { destino = v.toByte(); }); }
bool converte(const vb::Value& v, int16_t& destino) { return semFalha([&] { destino = v.toInteger(); }); }
bool converte(const vb::Value& v, int32_t& destino) { return semFalha([&] { destino = v.toLong(); }); }

// Read as a double first so that the range can be tested before narrowing: 1e39 is a valid double
// but exceeds FLT_MAX (about 3.4e38), and casting it to float would be undefined.
bool converte(const vb::Value& v, float& destino)
{
    double d = 0.0;
    if (!semFalha([&] { d = v.toDouble(); }) || std::fabs(d) > FLT_MAX)
        return false;
    destino = static_cast<float>(d);
    return true;
}

// Dates: the record's date is a count of days.
struct Data {
    // The wrapper gives dates their own converte overload. It is passed by value, but its
    // reference member writes straight into the caller's double.
    double& dias;
};
bool converte(const vb::Value& v, Data destino) { return semFalha([&] { destino.dias = v.toDate(); }); }

// Plain and not-Null fields: stored when present, not Null and convertible; otherwise
// the property keeps its value.
template <typename T>
void simples(const db::Recordset& rs, const char* nome, T&& destino)
{
    // T is deduced as a reference for the record's fields, hence decay_t to get a local copy to
    // convert into.
    if (const auto v = campo(rs, nome); v && !v->isNull()) {
        std::decay_t<T> valor = destino;
        if (converte(*v, valor))
            destino = valor;
    }
}

// For a double variable this non-template overload wins over the template, so a double field
// passed to simples is read as a date, not as a plain number.
void simples(const db::Recordset& rs, const char* nome, double& dias)
{
    if (const auto v = campo(rs, nome); v && !v->isNull())
        converte(*v, Data{dias});
}

// Fields with a default: a Null or absent field gives the default; a value that does not
// convert leaves the property as it is.
template <typename T, typename P>
void comPadrao(const db::Recordset& rs, const char* nome, T& destino, const P& padrao)
{
    const auto v = campo(rs, nome);
    if (!v || v->isNull()) {
        destino = T(padrao);
        return;
    }
    // Starting from the present value matters only for the type; the property is written solely
    // after a successful conversion. A numeric field holding the text "abc" therefore keeps its
    // value, while Null would have given the default.
    T valor = destino;
    if (converte(*v, valor))
        destino = valor;
}

// Guarded fields: any failure (absent, Null, no conversion) gives the default.
template <typename T, typename P>
void protegido(const db::Recordset& rs, const char* nome, T& destino, const P& padrao)
{
    // Null needs no test of its own, because converte refuses it like any other unusable value.
    const auto v = campo(rs, nome);
    T valor{};
    destino = (v && converte(*v, valor)) ? valor : T(padrao);
}

// voto_entrada decides for the whole voting group. When it is absent, Null or 0 the other columns
// are not even read: a row with voto_entrada 0 and voto_alterar 1 leaves voto_alterar 0 in the
// record.
void leVotacao(const db::Recordset& rs, LTprojeto& p)
{
    const auto entrada = campo(rs, "voto_entrada");
    const bool semVotacao = !entrada || entrada->isNull() || entrada->vbEquals(vb::Value(int32_t(0)));
    if (semVotacao) {
        p.voto_entrada = 0;
        p.voto_tempoconfirmacao = 0.0f;
        p.voto_tituloentrada.clear();
        p.voto_cor_borda = 0;
        p.voto_avancar = 0;
        p.voto_senhainicio = 0;
        p.voto_alterar = 0;
        return;
    }
    // With voting on, a Null or absent column of the group keeps what the record already held; it
    // is not reset to 0.
    simples(rs, "voto_entrada", p.voto_entrada);
    simples(rs, "voto_tempoconfirmacao", p.voto_tempoconfirmacao);
    simples(rs, "voto_tituloentrada", p.voto_tituloentrada);
    simples(rs, "voto_cor_borda", p.voto_cor_borda);
    simples(rs, "voto_avancar", p.voto_avancar);
    simples(rs, "voto_senhainicio", p.voto_senhainicio);
    simples(rs, "voto_alterar", p.voto_alterar);
}

void leDescricao(const db::Recordset& rs, LTprojeto& p)
{
    simples(rs, "nome", p.nome);
    simples(rs, "autor", p.autor);
    simples(rs, "data", p.data);
    simples(rs, "assunto", p.assunto);
    simples(rs, "materia", p.materia);
    simples(rs, "alvo", p.alvo);
    simples(rs, "grava_nota", p.grava_nota);
    simples(rs, "grava_notaurl", p.grava_notaurl);
    simples(rs, "oculta_avaliacao", p.oculta_avaliacao);
    simples(rs, "omite_avaliacao", p.omite_avaliacao);
    comPadrao(rs, "exportar_alunos", p.exportar_alunos, QStringLiteral("N"));
    comPadrao(rs, "grava_teste_detalhe", p.grava_teste_detalhe, 0);
    comPadrao(rs, "versao", p.versao, QString());
    // The column and the property have different names here: porcentagem_acertos fills acertos.
    comPadrao(rs, "porcentagem_acertos", p.acertos, 0);
    comPadrao(rs, "omite_lista_alunos", p.omite_lista_alunos, 0);
    leVotacao(rs, p);
    // Read outside leVotacao, so it is taken from the row even when voting is off.
    comPadrao(rs, "voto_tela_origem", p.voto_tela_origem, QString());
    simples(rs, "n_telas", p.n_telas);

    // The zone and its name are read together: a failure in either empties both.
    QString zona;
    // Both texts are converted into locals and stored only once both have succeeded; a zona of
    // "12" beside a Null nomezona leaves the two properties empty.
    QString nomezona;
    const auto z = campo(rs, "zona");
    const auto nz = campo(rs, "nomezona");
    if (z && nz && converte(*z, zona) && converte(*nz, nomezona)) {
        p.zona = zona;
        p.nomezona = nomezona;
    } else {
        p.zona.clear();
        p.nomezona.clear();
    }

    protegido(rs, "solicitaident", p.solicitaident, 0);
    protegido(rs, "clipcontrols", p.clipcontrols, 0);
    protegido(rs, "somduplo", p.somduplo, 0);
    protegido(rs, "telas_sorteio", p.telas_sorteio, 0);
    protegido(rs, "navega_speech", p.navega_speech, 0);
    protegido(rs, "teste_vest", p.teste_vest, 0);
    protegido(rs, "senha_gerencia", p.senha_gerencia, QString());
    protegido(rs, "grava_dissert_ext", p.grava_dissert_ext, 0);
}

} // namespace

ResultadoProjeto SelecionaProjeto(db::Database& bd, const ConfiguracaoSite& site,
                                  const RegistroExercicios& registro)
{
    const QString naoPreparado = QStringLiteral("Projeto não foi preparado para ser autoexecutado");
    vb::Value valor;
    try {
        const auto rs = bd.openSnapshot(QStringLiteral("select * from autoexecutar"));
        if (rs->eof())
            return {QString(), naoPreparado, QStringLiteral("a tabela autoexecutar não tem linha")};
        // A missing autoexecutar column raises here and is reported by the same catch as a table
        // that cannot be opened.
        valor = rs->field(QStringLiteral("autoexecutar"));
    } catch (const vb::VbError& e) {
        return {QString(), naoPreparado, QStringLiteral("a tabela autoexecutar não pode ser lida: ") + e.text()};
    }
    if (valor.isNull() || valor.isEmpty())
        return {QString(), naoPreparado, QStringLiteral("a coluna autoexecutar não nomeia projeto")};

    QString codigo;
    if (!converte(valor, codigo))
        return {QString(), naoPreparado, QStringLiteral("a coluna autoexecutar não traz código de projeto")};
    if (codigo == QLatin1String("bloqueado"))
        return {QString(), QStringLiteral("O ") + site.sLabelProfessor + QStringLiteral(" bloqueou este módulo !"),
                QStringLiteral("a coluna autoexecutar diz \"bloqueado\"")};

    // Reached only after every refusal above, so a blocked or unprepared project leaves the
    // register as it was. The test is needed because calling an empty std::function throws.
    if (registro.cls)
        registro.cls();
    // The code has not been looked up in descricao yet; CarregaDescricao finds out whether its row
    // exists.
    return {codigo, QString(), QString()};
}

ResultadoProjeto CarregaDescricao(db::Database& bd, const QString& codigo, EstadoModelo& modelo,
                                  EstadoInicio& estado)
{
    const QString naoEncontrado = QStringLiteral("Projeto não encontrado !");
    std::unique_ptr<db::Recordset> rs;
    try {
        rs = bd.openSnapshot(QStringLiteral("select * from descricao where codigo = ?"), {vb::Value(codigo)});
    } catch (const vb::VbError& e) {
        return {codigo, naoEncontrado, QStringLiteral("a tabela descricao não pode ser lida: ") + e.text()};
    }
    if (!rs || rs->eof())
        return {codigo, naoEncontrado, QStringLiteral("a tabela descricao não tem linha do projeto \"%1\"").arg(codigo)};

    // State and record change only from here on, once a row is known to exist, so a failed lookup
    // leaves both as they were.
    estado.lRespostaPendente = false;
    estado.nLinkRever = 0;
    LTprojeto& p = *modelo.objProjetoAtual;
    // The code comes from the argument, not from the row; leDescricao does not touch it.
    p.codigo = codigo;
    leDescricao(*rs, p);
    return {codigo, QString(), QString()};
}
