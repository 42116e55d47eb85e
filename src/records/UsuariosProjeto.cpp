/*
 * Lists and edits a project's users without writing to the project database. Changes are kept as
 * rows of usuario_alterado in a side file, and le() replays them in rowid order over the rows of
 * aluno. inclui, exclui and altera first call le() to find their user or a taken code, then write
 * through local(), which opens or creates the side file and keeps the connection. Until that
 * happens, le() opens the file read only for the length of one call. Database errors while writing
 * reach the caller as FalhaUsuarios.
 */
#include "UsuariosProjeto.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The script runs each time local() opens the file, hence IF NOT EXISTS. No column is unique: a
// project user who is changed twice has two rows, and their order tells which one holds.
const QString kEsquema = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS usuario_alterado ("
    " banco TEXT NOT NULL,"
    " codigo_projeto TEXT,"   // the changed or deleted row of aluno; NULL for an added user
    " codigo TEXT,"
    " nome TEXT,"
    " excluido INTEGER NOT NULL DEFAULT 0)");

bool mesmoCodigo(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString texto(const db::Recordset& rs, const QString& campo)
{
    // A column that cannot be read gives an empty text, so a table without it still yields its
    // users.
    try {
        return rs.field(campo).toString();
    } catch (const vb::VbError&) {
        return QString();
    }
}

} // namespace

CadastroUsuarios::CadastroUsuarios(db::Database* projeto, QString banco, QString arquivoLocal, QString senha)
    : m_projeto(projeto), m_banco(std::move(banco)), m_arquivoLocal(std::move(arquivoLocal)), m_senha(std::move(senha))
{
}

// Defined here, where db::Database is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to delete it.
CadastroUsuarios::~CadastroUsuarios() = default;

db::Database& CadastroUsuarios::local()
{
    if (!m_local) {
        // Asked before opening, because the answer picks the mode and tells whether the folder may
        // have to be made first.
        const bool existe = QFileInfo::exists(m_arquivoLocal);
        if (!existe)
            QDir().mkpath(QFileInfo(m_arquivoLocal).absolutePath());
        // If opening raises, m_local stays null and the next call tries again.
        m_local = db::Database::open(m_arquivoLocal, existe ? db::OpenMode::ReadWrite : db::OpenMode::Create, m_senha);
        m_local->executeScript(kEsquema);
    }
    return *m_local;
}

std::vector<Usuario> CadastroUsuarios::daProjeto() const
{
    std::vector<Usuario> usuarios;
    if (!m_projeto || !m_projeto->hasTable(QStringLiteral("aluno")))
        return usuarios;
    try {
        auto rs = m_projeto->openSnapshot(QStringLiteral("SELECT * FROM aluno"));
        for (; !rs->eof(); rs->moveNext()) {
            const QString codigo = texto(*rs, QStringLiteral("codigo"));
            // The code is stored twice: codigo may be replaced by a change, while codigoProjeto
            // stays the key by which later changes find this user. The 0 says that no side row
            // applies yet.
            usuarios.push_back(Usuario{codigo, texto(*rs, QStringLiteral("nome")), codigo, 0});
        }
    } catch (const vb::VbError&) {
    }
    // After a failure midway, the users read so far are still returned.
    return usuarios;
}

std::optional<FalhaBancoUsuarios> CadastroUsuarios::falhaLocal() const
{
    // A connection already open, or a file not made yet, counts as no failure, and nothing is
    // opened to test it.
    if (m_local || !QFileInfo::exists(m_arquivoLocal))
        return std::nullopt;
    try {
        const auto bd = db::Database::open(m_arquivoLocal, db::OpenMode::ReadOnly, m_senha);
        // WHERE 0 returns no rows, but the engine still has to resolve the table and its columns,
        // so a missing column is found without reading any user.
        if (bd->hasTable(QStringLiteral("usuario_alterado")))
            bd->openSnapshot(QStringLiteral("SELECT banco, codigo_projeto, codigo, nome, excluido "
                                            "FROM usuario_alterado WHERE 0"));
        return std::nullopt;
    } catch (const vb::VbError& e) {
        using Causa = FalhaBancoUsuarios::Causa;
        // Only a wrong key and the two open or disk errors have causes of their own; any other
        // error number counts as bad content.
        const Causa causa = e.number == db::ErrInvalidPassword ? Causa::Chave
                            : e.number == db::ErrCannotOpenFile || e.number == db::ErrDiskOrNetwork
                                ? Causa::Acesso
                                : Causa::Conteudo;
        return FalhaBancoUsuarios{m_arquivoLocal, causa, e.text()};
    }
}

QString mensagemFalhaBancoUsuarios(const FalhaBancoUsuarios& falha)
{
    QString causa;
    // Without a default branch, a compiler with that warning enabled points out a new Causa that
    // has no text here.
    switch (falha.causa) {
    case FalhaBancoUsuarios::Causa::Chave:
        causa = QStringLiteral("a senha configurada não abre este arquivo.");
        break;
    case FalhaBancoUsuarios::Causa::Conteudo:
        causa = QStringLiteral("o arquivo está danificado ou não é um banco de usuários.");
        break;
    case FalhaBancoUsuarios::Causa::Acesso:
        causa = QStringLiteral("o arquivo não pode ser lido.");
        break;
    }
    // The closing sentence matches le(), which returns only the project's users when the side file
    // cannot be opened.
    return QStringLiteral("Não foi possível abrir o banco de dados de usuários ") + falha.arquivo +
           QStringLiteral(": ") + causa + QStringLiteral(" A lista mostra somente os usuários do projeto.");
}

std::vector<Usuario> CadastroUsuarios::le() const
{
    std::vector<Usuario> usuarios = daProjeto();
    std::unique_ptr<db::Database> leitura;
    // An open connection is used again, so the list includes what this object has just written.
    db::Database* bd = m_local.get();
    if (!bd && QFileInfo::exists(m_arquivoLocal)) {
        try {
            leitura = db::Database::open(m_arquivoLocal, db::OpenMode::ReadOnly, m_senha);
            bd = leitura.get();
        } catch (const vb::VbError&) {
            return usuarios;
        }
    }
    if (!bd || !bd->hasTable(QStringLiteral("usuario_alterado")))
        return usuarios;
    try {
        // The star does not include rowid, so it is selected by name; altera and exclui need it to
        // reach the row. The order by rowid replays the changes as they were made.
        auto rs = bd->openSnapshot(QStringLiteral("SELECT rowid AS id, * FROM usuario_alterado WHERE banco = ? "
                                                  "ORDER BY rowid"),
                                   {vb::Value(m_banco)});
        // Added users wait here until every change has been applied, and then go in after the
        // project's users.
        std::vector<Usuario> incluidos;
        for (; !rs->eof(); rs->moveNext()) {
            const qint64 id = rs->field(QStringLiteral("id")).toLong();
            const vb::Value origem = rs->field(QStringLiteral("codigo_projeto"));
            const bool excluido = rs->field(QStringLiteral("excluido")).toLong() != 0;
            const QString codigo = texto(*rs, QStringLiteral("codigo"));
            const QString nome = texto(*rs, QStringLiteral("nome"));
            // No project code means that the row is itself a user and not a change to one.
            if (origem.isNull()) {
                incluidos.push_back(Usuario{codigo, nome, QString(), id});
                continue;
            }
            // The last change of a project row wins.
            for (auto it = usuarios.begin(); it != usuarios.end();) {
                // The match is on the project's code, since codigo may already be new. If user 12
                // became 15 and then 18, both rows carry 12, and the second finds him although he
                // is now listed as 15.
                if (!mesmoCodigo(it->codigoProjeto, origem.toString())) {
                    ++it;
                } else if (excluido) {
                    // Once erased he is out of the list, so no other row for the same project code
                    // can bring him back. erase returns the next position, which is why this
                    // branch does not advance.
                    it = usuarios.erase(it);
                } else {
                    it->codigo = codigo;
                    it->nome = nome;
                    it->idLocal = id;
                    ++it;
                }
            }
        }
        usuarios.insert(usuarios.end(), incluidos.begin(), incluidos.end());
    } catch (const vb::VbError&) {
    }
    return usuarios;
}

void CadastroUsuarios::inclui(const QString& codigo, const QString& nome)
{
    // Only users in the current list count, so the code of a deleted user can be given out again.
    for (const Usuario& u : le())
        if (mesmoCodigo(u.codigo, codigo))
            throw FalhaUsuarios(true, QStringLiteral("duplicate values: the code is taken"));
    try {
        // codigo_projeto is left out and stays NULL, which is how le() recognises an added user.
        local().insertRow(QStringLiteral("usuario_alterado"), {{QStringLiteral("banco"), vb::Value(m_banco)},
                                                               {QStringLiteral("codigo"), vb::Value(codigo)},
                                                               {QStringLiteral("nome"), vb::Value(nome)}});
    } catch (const vb::VbError& e) {
        throw FalhaUsuarios(false, e.text());
    }
}

void CadastroUsuarios::exclui(const QString& codigo)
{
    // If nobody has the code, the loop below writes nothing and no failure is raised.
    const std::vector<Usuario> usuarios = le();
    try {
        db::Database& bd = local();
        bd.beginTransaction();
        try {
            for (const Usuario& u : usuarios) {
                if (!mesmoCodigo(u.codigo, codigo))
                    continue;
                // An added user exists only as his side row, so deleting it removes him. A project
                // user may have a side row too, so the empty project code is what tells them
                // apart; he gets a further row marked excluido, because aluno is never written.
                if (u.codigoProjeto.isEmpty() && u.idLocal != 0) {
                    bd.execute(QStringLiteral("DELETE FROM usuario_alterado WHERE rowid = ?"), {vb::Value(static_cast<int32_t>(u.idLocal))});
                } else {
                    bd.insertRow(QStringLiteral("usuario_alterado"),
                                 {{QStringLiteral("banco"), vb::Value(m_banco)},
                                  {QStringLiteral("codigo_projeto"), vb::Value(u.codigoProjeto)},
                                  {QStringLiteral("excluido"), vb::Value(int32_t{1})}});
                }
            }
            bd.commit();
        } catch (...) {
            // Any exception, of whatever type, closes the transaction before going on. Several
            // users with the same code are therefore removed together or not at all.
            bd.rollback();
            throw;
        }
    } catch (const vb::VbError& e) {
        throw FalhaUsuarios(false, e.text());
    }
}

void CadastroUsuarios::altera(const QString& atual, const QString& codigo, const QString& nome)
{
    const std::vector<Usuario> usuarios = le();
    // Points into usuarios, so that vector must stay alive and unchanged until the last use of
    // alvo.
    const Usuario* alvo = nullptr;
    for (const Usuario& u : usuarios)
        if (!alvo && mesmoCodigo(u.codigo, atual))
            alvo = &u;
    if (!alvo)
        throw FalhaUsuarios(false, QStringLiteral("the user is no longer in the list"));
    // The user himself is skipped by address, so he can keep his code while his name changes, or
    // go from "ana" to "Ana".
    for (const Usuario& u : usuarios)
        if (&u != alvo && mesmoCodigo(u.codigo, codigo))
            throw FalhaUsuarios(true, QStringLiteral("duplicate values: the code is taken"));
    try {
        db::Database& bd = local();
        // An added user is rewritten in his own row. A project user gets a new row for each
        // change, always under his original project code, and le() lets the latest one hold.
        if (alvo->codigoProjeto.isEmpty()) {
            bd.execute(QStringLiteral("UPDATE usuario_alterado SET codigo = ?, nome = ? WHERE rowid = ?"),
                       {vb::Value(codigo), vb::Value(nome), vb::Value(static_cast<int32_t>(alvo->idLocal))});
        } else {
            bd.insertRow(QStringLiteral("usuario_alterado"), {{QStringLiteral("banco"), vb::Value(m_banco)},
                                                              {QStringLiteral("codigo_projeto"), vb::Value(alvo->codigoProjeto)},
                                                              {QStringLiteral("codigo"), vb::Value(codigo)},
                                                              {QStringLiteral("nome"), vb::Value(nome)}});
        }
    } catch (const vb::VbError& e) {
        throw FalhaUsuarios(false, e.text());
    }
}
