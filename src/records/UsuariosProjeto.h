#pragma once
// The users of the project: the rows of table aluno of the project database, which the
// player never writes, with the changes that management made applied over them. Those
// changes live in a small encrypted side database of the player (one per machine user),
// keyed by the project database's file: a user added there appears after the project's
// users, a deleted one is left out, a changed one shows his new code and name.
//
// Codes compare without letter case, as the project database's unique index does.
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace db {
class Database;
}

// One user as the list shows him.
struct Usuario {
    QString codigo;
    QString nome;
    QString codigoProjeto; // his code in table aluno; empty for a user added by management
    qint64 idLocal = 0;    // his row in the side database, 0 when he has none
};

// A change that cannot be made: `duplicado` when the code already belongs to another user.
struct FalhaUsuarios : std::runtime_error {
    FalhaUsuarios(bool duplicado, const QString& motivo)
        : std::runtime_error(motivo.toStdString()), duplicado(duplicado) {}
    bool duplicado;
};

// Why the side database cannot be used.
struct FalhaBancoUsuarios {
    enum class Causa {
        Chave,    // the configured key does not open it
        Conteudo, // it opens, but is damaged or no users database of ours
        Acesso,   // it cannot be read at all (its mode, the disk)
    };
    QString arquivo;
    Causa causa = Causa::Conteudo;
    QString motivo; // the engine's words, for the console
};

// What the user is told of it: the file, and whether its key, its content or its reading failed.
QString mensagemFalhaBancoUsuarios(const FalhaBancoUsuarios& falha);

class CadastroUsuarios {
public:
    // `projeto`: the project database (read only; may be null or lack table aluno);
    // `banco`: the name that keys this project's changes (its file); `arquivoLocal` and
    // `senha`: the side database and its key. The side database is made on the first
    // change; reading needs none.
    CadastroUsuarios(db::Database* projeto, QString banco, QString arquivoLocal, QString senha);
    ~CadastroUsuarios();

    // The users in the order the list shows them: the project's rows in their stored
    // order, then the added ones in the order they were added. Rows that cannot be read
    // are passed over.
    std::vector<Usuario> le() const;

    // Why the side database cannot be used; nullopt when it can: it does not exist yet, or
    // it opens with the key and its table (when there is one) can be read.
    std::optional<FalhaBancoUsuarios> falhaLocal() const;

    // Adds a user; FalhaUsuarios (duplicado) when his code is taken.
    void inclui(const QString& codigo, const QString& nome);
    // Removes every user with the code.
    void exclui(const QString& codigo);
    // Gives the first user with the code `atual` a new code and name; FalhaUsuarios when
    // there is no such user or the new code belongs to another user.
    void altera(const QString& atual, const QString& codigo, const QString& nome);

private:
    db::Database& local();
    std::vector<Usuario> daProjeto() const;

    db::Database* m_projeto;
    QString m_banco;
    QString m_arquivoLocal;
    QString m_senha;
    std::unique_ptr<db::Database> m_local;
};
