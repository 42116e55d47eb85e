#pragma once
// The look of three dialogs, set per project by name and value rows of table objprojeto:
// the message box (msg_...), the grades window (nota_...) and the user-selection window
// (cbt_...). Each recognised name sets the project record's property of the same name
// and switches its dialog to the project's style (its flag msg_padrao, nota_padrao or
// cbt_padrao becomes 0). Also the standard styles of the grades and user windows, and the
// reset of the project record at the end of the run.
#include <QString>

namespace db {
class Database;
}
struct EstadoInicio;
struct EstadoModelo;
struct LTprojeto;

// CarregaParametrosProjeto: reads the rows of the project (the code is a bound value of
// the query). Without rows the three standard styles are written. Each row's parametro,
// in lower case and not trimmed, names one of the 101 style properties; its valor is
// converted by the property's type: texts trimmed of blanks, numbers read as Val reads
// them and rounded half to even (nota_txmsg_cor keeps the Double); a Null valor or a
// number outside the type's range leaves the property as it is, but the group still
// takes the project's style. Later rows win over earlier ones. A font size left 0 in a
// group that takes the project's style is taken as 8. A table that cannot be read
// changes nothing.
void CarregaParametrosProjeto(db::Database& bd, const QString& projeto, LTprojeto& objProjetoAtual);

// The standard style of the grades window (nota_padrao 1 and its values).
void padraoNota(LTprojeto& projeto);

// The standard style of the user-selection window (cbt_padrao 1 and its values).
void padraoCbt(LTprojeto& projeto);

// LimpaProjeto: clears lRespostaPendente and nLinkRever, resets the project's identity,
// recording and voting fields (the date becomes `hoje`; styles and passwords are kept)
// and deletes every file downloaded during the run, each on its own, emptying the list.
void LimpaProjeto(EstadoModelo& modelo, EstadoInicio& estado, double hoje);
// The same with today's date.
void LimpaProjeto(EstadoModelo& modelo, EstadoInicio& estado);

// Deletes every file listed in vetArqBaixados (one that cannot be deleted is skipped) and
// empties the list. LimpaProjeto ends with it; the main window's unload calls it again.
void ApagaArquivosBaixados(EstadoInicio& estado);
