#pragma once
// Which project runs and its description. Table autoexecutar names the project of the
// database (or forbids running it with the word "bloqueado"); the project's row of table
// descricao gives its identity and its run options, copied into the project record once
// at start.
#include <QString>

namespace db {
class Database;
}
struct ConfiguracaoSite;
struct EstadoInicio;
struct EstadoModelo;
struct RegistroExercicios;

// The outcome of a start-up step that may stop the start-up: when `mensagem` is not empty
// the start-up shows it in a plain message box and stops; `motivo` says for the console
// what in the database led to it.
struct ResultadoProjeto {
    QString codigo;     // the project code, as stored
    QString mensagem;
    QString motivo;
    bool ok() const { return mensagem.isEmpty(); }
};

// Project selection: the first row of autoexecutar. A table that cannot be read, without
// rows, or a Null value gives "Projeto não foi preparado para ser autoexecutado"; the
// value "bloqueado" (exactly, letter case included) gives "O " + sLabelProfessor +
// " bloqueou este módulo !". Otherwise the exercise register is emptied and the code is
// the value as stored.
ResultadoProjeto SelecionaProjeto(db::Database& bd, const ConfiguracaoSite& site,
                                  const RegistroExercicios& registro);

// Project description: the descricao row of the code into objProjetoAtual, with the
// rules by which Null and absent fields keep the record's value or take a default. No
// readable row gives "Projeto não encontrado !". On success lRespostaPendente is False,
// nLinkRever 0 and the record's codigo the code. The code is a bound value of the query.
ResultadoProjeto CarregaDescricao(db::Database& bd, const QString& codigo, EstadoModelo& modelo,
                                  EstadoInicio& estado);
