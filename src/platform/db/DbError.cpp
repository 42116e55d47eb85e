/*
 * Turns a database error number into a vb::VbError with a Portuguese description. raise() throws
 * what error() builds, and error() takes its text from describe(), so thrown and merely
 * constructed errors read the same. The functions keep no state and can be called in any order.
 */
#include "DbError.h"

namespace db {

namespace {

// `name` matters only to the cases whose text holds %1 and to the default; the other cases drop it
// silently. A case with %1 called without a name still yields its sentence, with empty quotes in
// it.
QString describe(int number, const QString& name)
{
    switch (number) {
    case ErrObjectNotSet:
        return QStringLiteral("Variável de objeto ou variável do bloco With não definida");
    case ErrInvalidArgument:
        return QStringLiteral("Argumento inválido.");
    case ErrNoCurrentIndex:
        return QStringLiteral("Operação inválida sem um índice atual.");
    case ErrUpdateWithoutEdit:
        return QStringLiteral("Update ou CancelUpdate sem AddNew ou Edit.");
    case ErrNoCurrentRecord:
        return QStringLiteral("Nenhum registro atual.");
    case ErrDuplicateValues:
        return QStringLiteral("As alterações pedidas na tabela não foram feitas porque criariam "
                              "valores repetidos no índice, na chave primária ou no relacionamento.");
    case ErrFileNotFound:
        // With `name` "a.mdb" the text ends in "o arquivo 'a.mdb'."
        return QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(name);
    case ErrReadOnly:
        return QStringLiteral("Não é possível atualizar. O banco de dados ou o objeto é somente leitura.");
    case ErrInvalidPassword:
        return QStringLiteral("Senha inválida.");
    case ErrNoTransaction:
        return QStringLiteral("Você tentou confirmar ou desfazer uma transação sem antes "
                              "iniciar uma transação.");
    case ErrInvalidPath:
        return QStringLiteral("'%1' não é um caminho válido.").arg(name);
    case ErrDiskOrNetwork:
        return QStringLiteral("Erro de disco ou de rede.");
    case ErrCannotOpenFile:
        return QStringLiteral("Não é possível abrir o arquivo '%1': permissão negada.").arg(name);
    case ErrTooFewParameters:
        return QStringLiteral("Parâmetros insuficientes. Era esperado 1.");
    case ErrTableNotFound:
        return QStringLiteral("Não foi possível encontrar a tabela ou consulta de entrada '%1'. "
                              "Verifique se ela existe e se o nome está escrito corretamente.").arg(name);
    case ErrSyntax:
        return QStringLiteral("Erro de sintaxe na expressão de consulta '%1'.").arg(name);
    case ErrDatabaseExists:
        return QStringLiteral("O banco de dados já existe.");
    case ErrLocked:
        return QStringLiteral("Não foi possível atualizar; bloqueado no momento.");
    case ErrNotSupported:
        return QStringLiteral("A operação não é suportada para este tipo de objeto.");
    case ErrRecordDeleted:
        return QStringLiteral("O registro foi excluído.");
    // Fields::require and Fields::check raise this without a name, so the message does not tell
    // which field was asked for.
    case ErrItemNotFound:
        return QStringLiteral("Item não encontrado nesta coleção.");
    // raiseDamaged in JetImport.cpp appends a space and its reason to this text, so it must stay a
    // complete sentence.
    case ErrUnrecognizedFormat:
        return QStringLiteral("Formato de banco de dados não reconhecido '%1'.").arg(name);
    case ErrDatabaseInUse:
        return QStringLiteral("Você tentou abrir um banco de dados que já está aberto exclusivamente "
                              "por outro usuário. Tente novamente quando o banco de dados estiver disponível.");
    case ErrObjectInvalid:
        return QStringLiteral("Objeto inválido ou não mais definido.");
    case ErrCriteriaTypeMismatch:
        return QStringLiteral("Tipos de dados incompatíveis na expressão de critério.");
    case ErrNotAnIndex:
        return QStringLiteral("'%1' não é um índice desta tabela.").arg(name);
    // ErrReserved has no case and lands here with every other unlisted number: `name` is then the
    // whole description, not a part of it.
    default:
        return name.isEmpty() ? QStringLiteral("Erro reservado.") : name;
    }
}

} // namespace

// Returns without throwing, so a caller can extend the description first.
vb::VbError error(int number, const QString& name) { return vb::VbError(number, describe(number, name)); }

// Declared [[noreturn]]: callers put no return after it, so it must throw on every path.
void raise(int number, const QString& name) { throw error(number, name); }

} // namespace db
