#include "BancoNotas.h"

#include "platform/db/Database.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/VbError.h"

#include <QFile>
#include <QStringList>

namespace {

// The tables of both kinds, fields in order. Codes and screen codes compare without
// letter case; the other texts exactly.
const char* const kProjUsu =
    "CREATE TABLE PROJ_USU ("
    " codigo_aula VARCHAR(20) COLLATE NOCASE, codigo_aluno VARCHAR(12) COLLATE NOCASE,"
    " codigo_aluno2 VARCHAR(12) COLLATE NOCASE, atualizar BYTE, data DATETIME, materia VARCHAR(20),"
    " nome VARCHAR(50), assunto VARCHAR(30), alvo VARCHAR(20), nota SINGLE, pendente BYTE,"
    " erros INTEGER, acertos INTEGER, total_minutos INTEGER, grava_teste_detalhe BYTE);";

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

// Every write of a learner's file reaches the disk before it counts as done.
void gravacaoSegura(db::Database& bd) { bd.execute(QStringLiteral("PRAGMA synchronous = FULL")); }

bool cria(const QString& arquivo, const QString& senha, TipoBancoNotas tipo)
{
    try {
        auto bd = db::Database::open(arquivo, db::OpenMode::Create, senha);
        gravacaoSegura(*bd);
        db::Transaction t(*bd);
        bd->executeScript(QString::fromLatin1(kProjUsu) + testeProjUsu(tipo));
        if (tipo == TipoBancoNotas::Progresso)
            bd->executeScript(QString::fromLatin1(kTabelasProgresso));
        t.commit();
        bd->close();
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

QString nomeComparavel(const QString& nome) { return nome.trimmed().toUpper(); }

bool valida(const QString& arquivo, const QString& senha, TipoBancoNotas tipo)
{
    try {
        // Opened for writing when it can be: a recording cut short (power lost, process
        // killed) left its journal beside the file, and only a writer rolls it back.
        std::unique_ptr<db::Database> bd;
        try {
            bd = db::Database::open(arquivo, db::OpenMode::ReadWrite, senha);
        } catch (const vb::VbError&) {
            bd = db::Database::open(arquivo, db::OpenMode::ReadOnly, senha);
        }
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
                bool todos = true;
                for (const QString& c : camposTeste)
                    todos = todos && campos.contains(c);
                teste = teste || todos;
            }
        }
        bd->close();
        return proj && teste && aluno2 && (tipo == TipoBancoNotas::Notas || obj);
    } catch (const vb::VbError&) {
        return false;
    }
}

bool temCampo(db::Database& bd, const QString& tabela, const QString& campo)
{
    for (const QString& c : bd.columnNames(tabela)) {
        if (nomeComparavel(c) == nomeComparavel(campo))
            return true;
    }
    return false;
}

} // namespace

vb::Value textoOuNulo(const QString& texto) { return texto.isEmpty() ? vb::Value::null() : vb::Value(texto); }

QString NomeArquivoNotas(const QString& pasta, const QString& codigoUsuario, const QString& codigoProjeto)
{
    return pasta + codigoUsuario.leftJustified(12, QLatin1Char(' ')) + codigoProjeto + QStringLiteral(".mdb");
}

bool CodigoSeguroParaArquivo(const QString& codigo)
{
    if (codigo.contains(QLatin1String("..")))
        return false;
    for (const QChar c : codigo) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

bool ArquivoDeAccess(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray cabecalho = f.read(32);
    return cabecalho.mid(4, 15) == "Standard Jet DB" || cabecalho.mid(4, 15) == "Standard ACE DB";
}

bool CriaBancoNotas(const QString& arquivo, const QString& senha) { return cria(arquivo, senha, TipoBancoNotas::Notas); }

bool CriaBancoNotasCBT(const QString& arquivo, const QString& senha)
{
    return cria(arquivo, senha, TipoBancoNotas::Progresso);
}

bool ValidaBancoNotas(const QString& arquivo, const QString& senha)
{
    return valida(arquivo, senha, TipoBancoNotas::Notas);
}

bool ValidaBancoNotasCBT(const QString& arquivo, const QString& senha)
{
    return valida(arquivo, senha, TipoBancoNotas::Progresso);
}

std::unique_ptr<db::Database> AbreBancoNotas(const QString& arquivo, const QString& senha)
{
    auto bd = db::Database::open(arquivo, db::OpenMode::ReadWrite, senha);
    gravacaoSegura(*bd);
    return bd;
}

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
    const auto documento = [&] { return vb::Value(vb::decodeCp1252(r.textotx)); };
    if (progresso) {
        campos.emplace_back(QStringLiteral("pendente"), vb::Value::byte(r.pendente));
        if (!r.textopreenchido.isEmpty())
            campos.emplace_back(QStringLiteral("preenchimento"), vb::Value(r.textopreenchido));
        else if (!r.textotx.isEmpty())
            campos.emplace_back(QStringLiteral("textopreenchido"), documento());
        // A file made by another program may lack the pending mark of links.
        if (temCampo(bd, QStringLiteral("TESTE_PROJ_USU"), QStringLiteral("pendente_arrl")))
            campos.emplace_back(QStringLiteral("pendente_arrl"), vb::Value::byte(r.pendente_arrl));
    } else {
        campos.emplace_back(QStringLiteral("pendente"), vb::Value::byte(dissertativa ? 1 : 0));
        if (dissertativa)
            campos.emplace_back(QStringLiteral("textopreenchido"),
                                r.textotx.isEmpty() ? vb::Value::null() : documento());
        else
            campos.emplace_back(QStringLiteral("preenchimento"), vb::Value(r.textopreenchido));
    }
    bd.insertRow(QStringLiteral("TESTE_PROJ_USU"), campos);
}

QByteArray documentoGravado(const QString& texto, const QByteArray& bruto, int unicode)
{
    return unicode == 1 ? vb::encodeCp1252Lossy(texto) : bruto;
}
