#pragma once
// The site settings of the project database (table cl_cfg) and the player's own settings
// file trovoview.ini in its configuration folder.
//
// cl_cfg names the words the school uses for itself, for teacher, student, three levels of
// grouping and subject, the two values of the ballot box (the password that ends a ballot
// and the voter identification that marks a cancelled vote), the votes folder and the
// folder remote media are downloaded into. Only the first row counts; every value has a
// default, so a table without rows still gives a working player.
//
// trovoview.ini holds values that must not be built into the program: the default
// end-of-voting password lives there (section [senhas], key fimvoto, "92" when absent or
// empty). Secrets read from it are never logged or shown. Its section [internet] bounds the
// downloads of remote media: tempo_limite, the seconds a transfer may last (30), and
// tamanho_maximo, the bytes a file may have (200 MB). Its section [pastas] names the grades
// root, notas (see PastaRaizNotas); its section [usuarios] the side database of the users,
// arquivo (see ArquivoUsuarios).
#include "platform/net/Transfer.h"

#include <QString>

namespace db {
class Database;
}

// The site settings, read once at start and not changed afterwards.
struct ConfiguracaoSite {
    QString sLabelEmpresa;
    QString sLabelProfessor;
    QString sLabelAluno;
    QString sLabelClasse1;
    QString sLabelClasse2;
    QString sLabelClasse3;
    QString sLabelMateria;
    QString sSenhaFimVoto;     // ends a ballot when typed exactly; never empty
    QString sPathVotos;
    QString sVotoCancelado;    // the voter identification of a cancelled vote
    QString sPathArqInternet;  // download folder, ending in a separator (or empty)
    net::TransferLimits limitesDownload;   // from trovoview.ini
};

// Where the settings come from besides the project database.
struct AmbienteConfiguracao {
    QString pastaPlayer;       // the player's folder (default of sPathVotos)
    QString pastaTemporaria;   // default download folder, ending in a separator
    QString arquivoIni;        // the player's settings file trovoview.ini
};

// The player's folder with the system's temporary folder and the settings file of the
// configuration folder.
AmbienteConfiguracao ambienteConfiguracao(const QString& pastaPlayer);

// trovoview.ini in the player's configuration folder.
QString ArquivoConfiguracaoPlayer();

// A value of the player's settings file: the key's value with surrounding blanks removed,
// or `padrao` when the file, the section or the key is absent or the value is empty.
QString LeConfiguracaoPlayer(const QString& arquivoIni, const QString& secao, const QString& chave,
                             const QString& padrao);

// The end-of-voting password used when cl_cfg gives none: [senhas] fimvoto, else "92".
QString SenhaFimVotoPadrao(const QString& arquivoIni);

// The password of the screens' ballot databases (encrypted): [senhas] urna, else the
// password the ballot databases of existing projects are made with. Never logged or shown.
QString SenhaUrna(const QString& arquivoIni);

// The keys of the learners' grade files and progress files: [senhas] notas and
// [senhas] progresso, else the passwords those files were always made with. Never logged
// or shown.
QString SenhaNotas(const QString& arquivoIni);
QString SenhaProgresso(const QString& arquivoIni);

// The side database of the users that management adds, changes or deletes (the project
// database is never written): [usuarios] arquivo, else "usuarios.mdb" in the player's data
// folder; and its key, [senhas] usuarios, else the player's own. The key is never logged
// or shown.
QString ArquivoUsuarios(const QString& arquivoIni);
QString SenhaUsuarios(const QString& arquivoIni);

// The home page of the web browser boxes (their "Origem" button): [navegador] origem; ""
// when it is not set, and each box then goes back to its own starting address.
QString PaginaInicialNavegador(const QString& arquivoIni);

// The grades root: the folder below which the grade files a lesson names are written,
// [pastas] notas, else the folder "notas" of the player's data folder.
QString PastaRaizNotas(const QString& arquivoIni);

// The limits of a download: [internet] tempo_limite in seconds and tamanho_maximo in
// bytes; a key that is absent, empty or not a whole number above 0 keeps its default.
net::TransferLimits LimitesDownload(const QString& arquivoIni);

// The defaults of the settings when cl_cfg gives nothing.
ConfiguracaoSite ConfiguracaoPadrao(const AmbienteConfiguracao& ambiente);

// CarregaConfiguracao: reads the first row of cl_cfg into `site`, the download folder
// included. Each field is read on its own: a table that cannot be read, a table without
// rows, a missing field or a Null field gives that field's default. Labels and the two
// ballot values are taken trimmed of blanks; the votes folder and the download folder as
// stored, the download folder with its final separator added. A password that is empty
// after trimming gives the default password as well.
void CarregaConfiguracao(db::Database& bd, const AmbienteConfiguracao& ambiente, ConfiguracaoSite& site);
