/*
 * Names, checks, creates and opens the learner's database files, and converts answers to and from
 * their rows. PreparaBancoNotas is the way in for a file about to be written: it checks an
 * existing file with confere and makes a missing or empty one with cria. AbreBancoNotas then opens
 * it without checking the layout, so the check has to come first. Both kinds share the same code,
 * and TipoBancoNotas picks the tables, the fields required and the way an answer is stored.
 * Failures while checking or creating become a state or false, while those of opening and
 * inserting reach the caller as exceptions.
 */
#include "BancoNotas.h"
#include "platform/paths/SafeRead.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/VbError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <optional>

namespace {

// The tables of both kinds, fields in order. Codes and screen codes compare without
// letter case; the other texts exactly.
const char* const kProjUsu =
    "CREATE TABLE PROJ_USU ("
    " codigo_aula VARCHAR(20) COLLATE NOCASE, codigo_aluno VARCHAR(12) COLLATE NOCASE,"
    " codigo_aluno2 VARCHAR(12) COLLATE NOCASE, atualizar BYTE, data DATETIME, materia VARCHAR(20),"
    " nome VARCHAR(50), assunto VARCHAR(30), alvo VARCHAR(20), nota SINGLE, pendente BYTE,"
    " erros INTEGER, acertos INTEGER, total_minutos INTEGER, grava_teste_detalhe BYTE);";

// The two kinds differ in one field at the end: %1 becomes ", pendente_arrl BYTE" for Progresso
// and nothing for Notas.
QString testeProjUsu(TipoBancoNotas tipo)
{
    return QStringLiteral(
               "CREATE TABLE TESTE_PROJ_USU ("
               " codigo_aula VARCHAR(20) COLLATE NOCASE, codigo_aluno VARCHAR(12) COLLATE NOCASE,"
               " tela VARCHAR(20) COLLATE NOCASE, tipoobj BYTE, indice INTEGER, indice_obj INTEGER,"
               " indice_par INTEGER, peso SINGLE, pendente BYTE, certoerrado SINGLE, indice_soltar INTEGER,"
               " resposta VARCHAR(1), textopreenchido LONGTEXT, alternativa_selecionada BYTE,"
               " preenchimento VARCHAR(100), unicode BYTE%1);")
        .arg(tipo == TipoBancoNotas::Progresso ? QStringLiteral(", pendente_arrl BYTE") : QString());
}

const char* const kTabelasProgresso =
    "CREATE TABLE OBJ_PROJ_USU ("
    " tela VARCHAR(20) COLLATE NOCASE, tipoobj BYTE, indice INTEGER, desativado BYTE);"
    "CREATE TABLE LINK_PROJ_USU ("
    " tela VARCHAR(20) COLLATE NOCASE, titulo VARCHAR(50), erros INTEGER, acertos INTEGER,"
    " total_minutos INTEGER, nota SINGLE);";

// Table and field names are compared in this form on both sides, so " Peso" and "PESO" are the
// same name.
QString nomeComparavel(const QString& nome) { return nome.trimmed().toUpper(); }

// Every write of a learner's file reaches the disk before it counts as done.
void gravacaoSegura(db::Database& bd) { bd.execute(QStringLiteral("PRAGMA synchronous = FULL")); }

// The file is opened for writing when it can be: a recording cut short (power lost,
// process killed) left its journal beside the file, and only a writer rolls it back. Its
// triggers never run, whoever put them there.
std::unique_ptr<db::Database> abreParaConferir(const QString& arquivo, const QString& senha)
{
    try {
        return db::Database::open(arquivo, db::OpenMode::ReadWriteUntrusted, senha);
    } catch (const vb::VbError& e) {
        // Opening read-only would not help with a wrong key, and confere needs this error number
        // to answer SenhaErrada. Other failures, such as a file without write permission, get the
        // second try; if that fails too, its error goes to the caller.
        if (e.number == db::ErrInvalidPassword)
            throw;
        return db::Database::open(arquivo, db::OpenMode::ReadOnlyUntrusted, senha);
    }
}

// The schema objects of a file that the player never makes: triggers, views, virtual
// tables and indexes of its own (an index the engine makes for a key constraint has no
// SQL and is allowed with its table). Gives a description of the first one, or nothing.
QString objetoEstranho(db::Database& bd)
{
    // A virtual table is listed in sqlite_master with type 'table', so only its SQL text tells it
    // apart. The last condition refuses any type outside the four known ones. One row is enough,
    // since a single foreign object rejects the file.
    auto rs = bd.openSnapshot(QStringLiteral(
        "SELECT CASE WHEN type = 'table' THEN 'virtual table' ELSE type END AS type, name FROM sqlite_master"
        " WHERE type IN ('trigger', 'view')"
        " OR (type = 'index' AND sql IS NOT NULL) OR (type = 'table' AND sql LIKE 'CREATE VIRTUAL%')"
        " OR type NOT IN ('table', 'index', 'trigger', 'view') LIMIT 1"));
    if (rs->eof())
        return QString();
    return QStringLiteral("o arquivo tem o objeto %1 \"%2\", que o visualizador nunca cria")
        .arg(rs->field(QStringLiteral("type")).toString(), rs->field(QStringLiteral("name")).toString());
}

// Goes from the cheapest question to the most detailed: does the key open it, does it hold
// anything, does it hold foreign objects, does it have the tables and fields. The first bad answer
// ends the check, and an error while reading counts as NaoCorresponde with the error's text.
ConferenciaBanco confere(const QString& arquivo, const QString& senha, TipoBancoNotas tipo)
{
    using E = ConferenciaBanco::Estado;
    std::unique_ptr<db::Database> bd;
    try {
        bd = abreParaConferir(arquivo, senha);
    } catch (const vb::VbError& e) {
        if (e.number == db::ErrInvalidPassword)
            return {E::SenhaErrada, QStringLiteral("a chave configurada não abre o arquivo")};
        return {E::NaoCorresponde, e.text()};
    }
    try {
        // A file that holds nothing at all (cut short while it was first made) has
        // nothing to lose: it is made again.
        if (bd->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toLong() == 0)
            return {E::NaoCriado, QStringLiteral("o arquivo não tem nenhuma tabela")};
        if (const QString estranho = objetoEstranho(*bd); !estranho.isEmpty())
            return {E::NaoCorresponde, estranho};
        // Each flag records one requirement met, so the order of the tables in the file does not
        // matter.
        bool proj = false, aluno2 = false, teste = false, obj = false;
        const QStringList camposTeste{"PESO", "PENDENTE", "INDICE_PAR", "INDICE_OBJ", "ALTERNATIVA_SELECIONADA",
                                      "PREENCHIMENTO", "UNICODE"};
        for (const QString& tabela : bd->tableNames()) {
            const QString nome = nomeComparavel(tabela);
            QStringList campos;
            for (const QString& campo : bd->columnNames(tabela))
                campos << nomeComparavel(campo);
            if (nome == QLatin1String("PROJ_USU")) {
                proj = true;
                aluno2 = aluno2 || campos.contains(QStringLiteral("CODIGO_ALUNO2"));
            } else if (nome == QLatin1String("OBJ_PROJ_USU")) {
                obj = true;
            } else if (nome == QLatin1String("TESTE_PROJ_USU")) {
                // The seven fields must all be in the same table; a TESTE_PROJ_USU with six of
                // them leaves the flag false.
                bool todos = true;
                for (const QString& c : camposTeste)
                    todos = todos && campos.contains(c);
                teste = teste || todos;
            }
        }
        // Closed before the verdict, so a caller can open the file at once, and inside the try, so
        // an error on closing also rejects it.
        bd->close();
        // LINK_PROJ_USU and the field pendente_arrl are not required even for Progresso, which is
        // why insereResposta looks for that field before writing it.
        if (proj && teste && aluno2 && (tipo == TipoBancoNotas::Notas || obj))
            return {E::Valido, QString()};
        return {E::NaoCorresponde, tipo == TipoBancoNotas::Notas
                                       ? QStringLiteral("faltam tabelas ou campos de um arquivo de notas")
                                       : QStringLiteral("faltam tabelas ou campos de um arquivo de progresso")};
    } catch (const vb::VbError& e) {
        return {E::NaoCorresponde, e.text()};
    }
}

// The tables are made inside the callback that createWhole runs, so an error in either script
// makes the whole creation fail. The reason is dropped here: callers learn only that it failed.
bool cria(const QString& arquivo, const QString& senha, TipoBancoNotas tipo)
{
    try {
        db::Database::createWhole(
            arquivo, senha,
            [tipo](db::Database& bd) {
                bd.executeScript(QString::fromLatin1(kProjUsu) + testeProjUsu(tipo));
                if (tipo == TipoBancoNotas::Progresso)
                    bd.executeScript(QString::fromLatin1(kTabelasProgresso));
            },
            {}, [&] { return db::holdsNothing(arquivo, senha); });
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

// Reads the column list at each call, so the answer fits the file that is open now.
bool temCampo(db::Database& bd, const QString& tabela, const QString& campo)
{
    for (const QString& c : bd.columnNames(tabela)) {
        if (nomeComparavel(c) == nomeComparavel(campo))
            return true;
    }
    return false;
}

} // namespace

// Only a text of length zero becomes Null; one made of blanks is stored as it is.
vb::Value textoOuNulo(const QString& texto) { return texto.isEmpty() ? vb::Value::null() : vb::Value(texto); }

// The folder must bring its own final separator. With "/notas/", "ana" and "AULA1", the code gets
// nine blanks and the name is "/notas/ana         AULA1.mdb". The padding is part of the name, so
// leaving it out would miss existing files.
QString NomeArquivoNotas(const QString& pasta, const QString& codigoUsuario, const QString& codigoProjeto)
{
    return pasta + codigoUsuario.leftJustified(12, QLatin1Char(' ')) + codigoProjeto + QStringLiteral(".mdb");
}

bool CodigoSeguroParaArquivo(const QString& codigo)
{
    // Two dots together are refused anywhere in the code, so "a..b" fails as well as "..".
    if (codigo.contains(QLatin1String("..")) || paths::onlyDotsAndBlanks(codigo) || paths::holdsHiddenCharacters(codigo))
        return false;
    for (const QChar c : codigo) {
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

// False also covers a file that cannot be opened, so it does not prove that the file is of another
// format.
bool ArquivoDeAccess(const QString& arquivo)
{
    QFile f(arquivo);
    if (!paths::openForReading(f))
        return false;
    const QByteArray cabecalho = f.read(32);
    // The signature is 15 characters long and starts after the first four bytes. A file shorter
    // than 19 bytes gives a shorter piece, which matches neither text.
    return cabecalho.mid(4, 15) == "Standard Jet DB" || cabecalho.mid(4, 15) == "Standard ACE DB";
}

bool CriaBancoNotas(const QString& arquivo, const QString& senha) { return cria(arquivo, senha, TipoBancoNotas::Notas); }

bool CriaBancoNotasCBT(const QString& arquivo, const QString& senha)
{
    return cria(arquivo, senha, TipoBancoNotas::Progresso);
}

ConferenciaBanco ConfereBancoNotas(const QString& arquivo, const QString& senha, TipoBancoNotas tipo)
{
    return confere(arquivo, senha, tipo);
}

ConferenciaBanco PreparaBancoNotas(const QString& arquivo, const QString& senha, TipoBancoNotas tipo,
                                   const std::function<void()>& antesDeCriar)
{
    // The file there, checked; nothing when there is none or it holds nothing yet.
    const auto existente = [&]() -> std::optional<ConferenciaBanco> {
        // A folder with this name also counts as no file; the creation is then tried.
        if (!QFileInfo(arquivo).isFile())
            return std::nullopt;
        ConferenciaBanco c = confere(arquivo, senha, tipo);
        if (c.estado == ConferenciaBanco::NaoCriado)
            return std::nullopt;
        // A file with the wrong key or another layout is returned as found, so PreparaBancoNotas
        // goes no further and does not try to create over it.
        return c;
    };
    if (auto c = existente())
        return *c;
    // Runs only when a creation is about to be tried, and before its result is known, so it may
    // run although the creation then fails.
    if (antesDeCriar)
        antesDeCriar();
    if (cria(arquivo, senha, tipo))
        return {ConferenciaBanco::Valido, QString()};
    // Another player started for the same learner at the same moment may have made the
    // file between the check and the making: that file is the learner's, checked as any.
    if (auto c = existente())
        return *c;
    return {ConferenciaBanco::NaoCriado, QStringLiteral("o arquivo não pode ser criado")};
}

bool ValidaBancoNotas(const QString& arquivo, const QString& senha)
{
    // The reason found is dropped; callers that must tell a wrong key from a wrong layout need
    // ConfereBancoNotas.
    return confere(arquivo, senha, TipoBancoNotas::Notas).estado == ConferenciaBanco::Valido;
}

bool ValidaBancoNotasCBT(const QString& arquivo, const QString& senha)
{
    return confere(arquivo, senha, TipoBancoNotas::Progresso).estado == ConferenciaBanco::Valido;
}

std::unique_ptr<db::Database> AbreBancoNotas(const QString& arquivo, const QString& senha)
{
    auto bd = db::Database::open(arquivo, db::OpenMode::ReadWriteUntrusted, senha);
    // SQLite keeps this setting per connection and not in the file, so it has to be given again at
    // each opening.
    gravacaoSegura(*bd);
    return bd;
}

// Builds the fields common to both kinds first, then adds those that depend on the kind. A field
// left out of the list stays Null in the row, since the tables declare no defaults.
void insereResposta(db::Database& bd, TipoBancoNotas tipo, const QString& codigoAula, const QString& codigoAluno,
                    const QString& tela, const ExeObjeto& r)
{
    const bool progresso = tipo == TipoBancoNotas::Progresso;
    db::Columns campos{
        {QStringLiteral("codigo_aula"), textoOuNulo(codigoAula)},
        {QStringLiteral("codigo_aluno"), textoOuNulo(codigoAluno)},
        {QStringLiteral("tela"), textoOuNulo(tela)},
        {QStringLiteral("tipoobj"), vb::Value::byte(r.tipoobj)},
        {QStringLiteral("indice"), vb::Value(r.indice)},
        {QStringLiteral("indice_obj"), vb::Value(r.indice_obj)},
        {QStringLiteral("indice_par"), vb::Value(r.indice_par)},
        {QStringLiteral("peso"), vb::Value(r.peso)},
        {QStringLiteral("certoerrado"), vb::Value(r.certoerrado)},
        {QStringLiteral("indice_soltar"), vb::Value(r.indice_soltar)},
        {QStringLiteral("resposta"), vb::Value(r.resposta)},
        {QStringLiteral("alternativa_selecionada"), vb::Value::byte(r.alternativa_selecionada)},
        {QStringLiteral("unicode"), vb::Value::byte(1)},
    };
    const bool dissertativa = r.tipoobj == 20;
    // A function, so that the document is decoded only in the branches that store it.
    const auto documento = [&] { return vb::Value(vb::decodeCp1252(r.textotx)); };
    if (progresso) {
        // The typed text comes first: an answer with both a typed text and a document keeps only
        // the text here. With neither, both fields stay Null.
        campos.emplace_back(QStringLiteral("pendente"), vb::Value::byte(r.pendente));
        if (!r.textopreenchido.isEmpty())
            campos.emplace_back(QStringLiteral("preenchimento"), vb::Value(r.textopreenchido));
        else if (!r.textotx.isEmpty())
            campos.emplace_back(QStringLiteral("textopreenchido"), documento());
        // A file made by another program may lack the pending mark of links.
        if (temCampo(bd, QStringLiteral("TESTE_PROJ_USU"), QStringLiteral("pendente_arrl")))
            campos.emplace_back(QStringLiteral("pendente_arrl"), vb::Value::byte(r.pendente_arrl));
    } else {
        // The answer's own pendente is not used for grades: type 20 always gets 1 and the others
        // 0.
        campos.emplace_back(QStringLiteral("pendente"), vb::Value::byte(dissertativa ? 1 : 0));
        if (dissertativa)
            campos.emplace_back(QStringLiteral("textopreenchido"),
                                r.textotx.isEmpty() ? vb::Value::null() : documento());
        else
            campos.emplace_back(QStringLiteral("preenchimento"), vb::Value(r.textopreenchido));
    }
    bd.insertRow(QStringLiteral("TESTE_PROJ_USU"), campos);
}

// Undoes the decoding in insereResposta: the byte E9 was stored as "é" and comes back as E9. Any
// value of unicode other than 1 returns the raw bytes untouched, so the caller must pass both
// forms of the field.
QByteArray documentoGravado(const QString& texto, const QByteArray& bruto, int unicode)
{
    return unicode == 1 ? vb::encodeCp1252Lossy(texto) : bruto;
}
