/*
 * Keeps a screen's ballot in two database files, a main file and its copy, which stay open in the
 * shared ContextoUrna while votes are written. PreparaContagemVotos comes first: it makes the
 * files when needed, opens them and levels the copy with the main file. ContaVoto then counts
 * votes without a voter, while AtualizaTelaVoto, CancelaVoto and votoNaEntrada record, withdraw
 * and restore the vote of the voter identified in the window. The writes run through grava, one
 * transaction per file, the main file before the copy, so the copy can be rebuilt from it. When
 * preparation fails, the screen's arquivo_contagem is emptied, and the voter functions take that
 * as a screen without a ballot.
 */
#include "Urna.h"

#include "frmConsist.h"
#include "loading/ArquivoUrna.h"
#include "model/Animacoes.h"
#include "model/Projeto.h"
#include "model/Tela.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Tag.h"
#include "records/BancoNotas.h"
#include "platform/forms/MousePointer.h"
#include "platform/vb/Dates.h"
#include "platform/vb/VbError.h"
#include "records/BancoNotas.h"
#include "window/controle.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace {

// Codes and identifications are at most 20 characters, counters 32-bit, as the fields of
// the files always were; texts compare without letter case.
const char* const kEsquema =
    "CREATE TABLE votos_urna (urna VARCHAR(20) CHECK (length(urna) <= 20),"
    " zona VARCHAR(20) CHECK (length(zona) <= 20), nomeurna VARCHAR(50) CHECK (length(nomeurna) <= 50));"
    "CREATE TABLE votos_soma ("
    " projeto VARCHAR(20) COLLATE NOCASE CHECK (length(projeto) <= 20),"
    " tela VARCHAR(20) COLLATE NOCASE CHECK (length(tela) <= 20),"
    " contador INTEGER CHECK (contador BETWEEN -2147483648 AND 2147483647),"
    " consistencia INTEGER CHECK (consistencia BETWEEN -2147483648 AND 2147483647),"
    " CONSTRAINT votos_soma PRIMARY KEY (projeto, tela));"
    "CREATE TABLE votos_objetos ("
    " projeto VARCHAR(20) COLLATE NOCASE CHECK (length(projeto) <= 20),"
    " tela VARCHAR(20) COLLATE NOCASE CHECK (length(tela) <= 20),"
    " indice INTEGER CHECK (indice BETWEEN -2147483648 AND 2147483647),"
    " contador INTEGER CHECK (contador BETWEEN -2147483648 AND 2147483647),"
    " CONSTRAINT votos_objetos PRIMARY KEY (projeto, tela, indice));"
    "CREATE TABLE votos_individuos ("
    " projeto VARCHAR(20) COLLATE NOCASE CHECK (length(projeto) <= 20),"
    " tela VARCHAR(20) COLLATE NOCASE CHECK (length(tela) <= 20),"
    " indice INTEGER CHECK (indice BETWEEN -2147483648 AND 2147483647),"
    " individuo VARCHAR(20) COLLATE NOCASE CHECK (length(individuo) <= 20),"
    " data DATETIME, hora DATETIME,"
    " CONSTRAINT votos_individuos PRIMARY KEY (projeto, tela, individuo));";

// Every write of a ballot file reaches the disk before it counts as done.
void gravacaoSegura(db::Database& bd) { bd.execute(QStringLiteral("PRAGMA synchronous = FULL")); }

// A failed opening leaves as a VbError for the caller to sort out. The synchronous setting belongs
// to the connection and is not stored in the file, so it has to be given again at every opening.
std::unique_ptr<db::Database> abre(const ContextoUrna& u, const QString& arquivo)
{
    auto bd = db::Database::open(arquivo, db::OpenMode::ReadWriteUntrusted, u.senhaUrna);
    gravacaoSegura(*bd);
    return bd;
}

// Column names are trimmed and upper-cased before the comparison, so `campo` must be passed in
// capitals. A missing table raises an error instead of giving false; a caller needs a catch for
// it.
bool temCampo(db::Database& bd, const QString& tabela, const QString& campo)
{
    if (!bd.hasTable(tabela))
        db::raise(db::ErrTableNotFound, tabela);
    for (const QString& nome : bd.columnNames(tabela))
        if (nome.trimmed().toUpper() == campo)
            return true;
    return false;
}

// An old copy kept aside under its name with the moment it was set aside.
bool guardaCopiaAntiga(const QString& copia, const QDateTime& agora)
{
    // The link test is needed because exists() follows links: a link to a missing target counts as
    // absent there but still occupies the name. With the name free there is nothing to set aside,
    // which is success.
    if (!QFileInfo::exists(copia) && !QFileInfo(copia).isSymLink())
        return true;
    QString base = copia;
    if (base.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive))
        base.chop(4);
    const QString marca = agora.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // The first free name is taken: votos.mdb becomes votos_ plus the moment, then the same with
    // -1, -2 and so on up to -99. Names in use are skipped, so an earlier set-aside copy is not
    // lost.
    for (int n = 0; n < 100; ++n) {
        const QString destino =
            base + QLatin1Char('_') + marca + (n ? QStringLiteral("-%1").arg(n) : QString()) + QStringLiteral(".mdb");
        if (QFileInfo::exists(destino) || QFileInfo(destino).isSymLink())
            continue;
        return QFile::rename(copia, destino);
    }
    // All hundred names were taken. The copy stays where it is and CriaBancoVotos gives up before
    // making anything.
    return false;
}

// Creates `pasta` (a folder of this machine) when its parent exists; the records root and
// a drive letter's folder in it belong to the player and are made when missing.
void criaPasta(const ContextoUrna& u, const QString& nome, const QString& pasta)
{
    static const QRegularExpression drive(QStringLiteral("^\\s*([A-Za-z]):\\\\"));
    const QString raiz = u.mapa.gradesRoot();
    if (!raiz.isEmpty())
        paths::makePrivatePath(raiz);
    if (const auto m = drive.match(nome); m.hasMatch())
        if (const auto pastaDrive = u.mapa.gradesPath(m.captured(1) + QStringLiteral(":\\")))
            paths::makePrivatePath(*pastaDrive);
    // The one folder the lesson names; a missing folder above it is not made.
    const QString limpa = QDir::cleanPath(pasta);
    // cleanPath has removed a trailing slash by now; with it, absolutePath would name the folder
    // itself and not its parent. Nothing is reported from here, so the caller checks afterwards
    // whether the folder exists.
    if (QFileInfo(QFileInfo(limpa).absolutePath()).isDir())
        paths::makePrivatePath(limpa);
}

// The option's animation of the shown screen; null outside the collection.
std::shared_ptr<LTanimacao> animacao(const ContextoUrna& u, int32_t n)
{
    // Options are numbered from 1, as the collection is: with 4 animations, 0 and 5 both give
    // null.
    const auto& col = u.modelo.atual.colAnimas;
    if (!col || n < 1 || n > col->Count())
        return nullptr;
    return col->Item(n);
}

} // namespace

ContextoUrna::~ContextoUrna() = default;

// The run may supply its own clock, so the moments written to the ballot go through here and not
// straight to the system time.
QDateTime ContextoUrna::agora() const { return servicos.agora ? servicos.agora() : QDateTime::currentDateTime(); }

void ContextoUrna::mensagem(const QString& texto) const
{
    if (servicos.exibeMensagem)
        servicos.exibeMensagem(texto);
}

namespace votos {

// No row gives nullopt, while a row whose option is null gives 0, so a caller can tell a voter who
// has not voted from one whose option is unknown. The primary key allows one row per voter and
// screen, and the NOCASE columns make the codes match whatever their letter case.
std::optional<int32_t> opcaoDoEleitor(db::Database& bd, const QString& projeto, const QString& tela,
                                      const QString& individuo)
{
    auto rs = bd.openSnapshot(
        QStringLiteral("SELECT indice FROM votos_individuos WHERE projeto = ? AND tela = ? AND individuo = ?"),
        {projeto, tela, individuo});
    if (rs->eof())
        return std::nullopt;
    const vb::Value v = rs->field(QStringLiteral("indice"));
    return v.isNull() ? 0 : v.toLong();
}

// Adds one to the screen's total and one to the option's count, inserting a row where the update
// finds none. A first vote for option 3 gives total 1 and option 3 at 1; a second for option 5
// gives total 2 and each option at 1. The two tables must change together, so call it inside a
// transaction. The stored consistencia is that of the latest vote.
void somaVoto(db::Database& bd, const QString& projeto, const QString& tela, int32_t n, int32_t consistencia)
{
    if (bd.execute(QStringLiteral("UPDATE votos_soma SET contador = coalesce(contador, 0) + 1, consistencia = ?"
                                  " WHERE projeto = ? AND tela = ?"),
                   {consistencia, projeto, tela}) == 0)
        bd.execute(QStringLiteral("INSERT INTO votos_soma (projeto, tela, contador, consistencia) VALUES (?, ?, 1, ?)"),
                   {projeto, tela, consistencia});
    if (bd.execute(QStringLiteral("UPDATE votos_objetos SET contador = coalesce(contador, 0) + 1"
                                  " WHERE projeto = ? AND tela = ? AND indice = ?"),
                   {projeto, tela, n}) == 0)
        bd.execute(QStringLiteral("INSERT INTO votos_objetos (projeto, tela, indice, contador) VALUES (?, ?, ?, 1)"),
                   {projeto, tela, n});
}

// Undoes the counting part of somaVoto: one less for option n and one less for the screen's total.
// It leaves the voter's own row alone, which apagaEleitor removes.
void retiraVoto(db::Database& bd, const QString& projeto, const QString& tela, int32_t n)
{
    const QString soma = QStringLiteral("votos_soma WHERE projeto = ? AND tela = ?");
    const QString objeto = QStringLiteral("votos_objetos WHERE projeto = ? AND tela = ? AND indice = ?");
    // Each text holds a table and its condition, split at WHERE to build the UPDATE and used whole
    // for the DELETE, so both statements reach the same row. A counter going from 1 to 0 takes its
    // row with it; one going from 2 to 1 stays.
    for (const auto& [onde, chave] : {std::pair{objeto, db::Values{projeto, tela, n}}, std::pair{soma, db::Values{projeto, tela}}}) {
        if (bd.execute(QStringLiteral("UPDATE ") + onde.section(QStringLiteral(" WHERE "), 0, 0) +
                           QStringLiteral(" SET contador = contador - 1 WHERE ") +
                           onde.section(QStringLiteral(" WHERE "), 1),
                       chave) > 0)
            bd.execute(QStringLiteral("DELETE FROM ") + onde + QStringLiteral(" AND contador = 0"), chave);
    }
}

// Writes the voter's row and then counts the vote. The insert comes first and fails on the primary
// key when the voter already has a row here, so an earlier vote must be removed beforehand; inside
// grava that failure also leaves the counters unchanged.
void registraVoto(db::Database& bd, const QString& projeto, const QString& tela, const QString& individuo,
                  int32_t n, int32_t consistencia, const QDateTime& quando)
{
    // The moment is a number of days with the time as its fraction. 45000.75 is stored as data
    // 45000 and hora 0.75, which is 18:00.
    const double dias = vb::fromDateTime(quando);
    bd.execute(QStringLiteral("INSERT INTO votos_individuos (projeto, tela, indice, individuo, data, hora)"
                              " VALUES (?, ?, ?, ?, ?, ?)"),
               {projeto, tela, n, individuo, vb::Value::date(std::floor(dias)), vb::Value::date(dias - std::floor(dias))});
    somaVoto(bd, projeto, tela, n, consistencia);
}

// Removes just the voter's row and tells whether there was one. The counters still include the
// vote until retiraVoto is called, and that needs the option read before this row goes.
bool apagaEleitor(db::Database& bd, const QString& projeto, const QString& tela, const QString& individuo)
{
    return bd.execute(QStringLiteral("DELETE FROM votos_individuos WHERE projeto = ? AND tela = ? AND individuo = ?"),
                      {projeto, tela, individuo}) > 0;
}

} // namespace votos

bool CriaBancoVotos(ContextoUrna& u, const QString& arquivo, const QString& copia)
{
    // The old copy has to leave its name before a new one is written there. If the creation fails
    // afterwards, the old copy remains under its set-aside name.
    try {
        if (!guardaCopiaAntiga(copia, u.agora()))
            return false;
        // The main file takes its name last: a creation cut short leaves no main file, and
        // the next showing makes both again.
        db::Database::createWhole(
            arquivo, u.senhaUrna, [](db::Database& bd) { bd.executeScript(QString::fromLatin1(kEsquema)); },
            [&](db::Database& bd) { bd.backupTo(copia, u.senhaUrna); },
            [&] { return db::holdsNothing(arquivo, u.senhaUrna); });
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

namespace {

// A refused key has its own value because its message names the file, while other failures are
// reported by the folder.
enum class AberturaUrna { Aberta, Falhou, SenhaErrada };

// AbreBancoVotos, telling a key that does not open a file (`recusado` then names it)
// from any other failure.
AberturaUrna abreBancos(ContextoUrna& u, const LTtela& tela, QString* recusado)
{
    // The names are built from the screen's field as it stands, so PreparaContagemVotos completes
    // the folder with its final backslash before calling this.
    const QString pasta = tela.arquivo_contagem;
    const QString nomes[] = {NomeBancoVotos(pasta, tela.codigo), NomeBancoVotos(pasta, tela.codigo, true)};
    std::unique_ptr<db::Database>* bancos[] = {&u.objBdVotos, &u.objBdVotosCopia};
    // The two arrays run in parallel: 0 is the main file and 1 the copy. The first failure ends
    // the loop, so a wrong key on the main file is reported before the copy is tried.
    for (int i = 0; i < 2; ++i) {
        try {
            const auto arquivo = ArquivoBancoVotos(u.mapa, nomes[i]);
            if (!arquivo)
                return AberturaUrna::Falhou;
            *bancos[i] = abre(u, *arquivo);
        } catch (const vb::VbError& e) {
            if (e.number != db::ErrInvalidPassword)
                return AberturaUrna::Falhou;
            if (recusado)
                *recusado = nomes[i];
            return AberturaUrna::SenhaErrada;
        }
    }
    // The columns are checked in the main file only, as a sign that it really is a ballot. A
    // missing table raises an error in temCampo and ends in the catch, with the same result as a
    // missing column.
    try {
        if (!temCampo(*u.objBdVotos, QStringLiteral("votos_soma"), QStringLiteral("PROJETO")) ||
            !temCampo(*u.objBdVotos, QStringLiteral("votos_urna"), QStringLiteral("NOMEURNA"))) {
            fechaBancosVoto(u);
            return AberturaUrna::Falhou;
        }
        return AberturaUrna::Aberta;
    } catch (const vb::VbError&) {
        return AberturaUrna::Falhou;
    }
}

// Whether the copy holds what the main file holds: every row of the ballot's tables.
bool copiaIgual(db::Database& principal, db::Database& copia)
{
    for (const char* nome : {"votos_urna", "votos_soma", "votos_objetos", "votos_individuos"}) {
        const QString tabela = QString::fromLatin1(nome);
        const qsizetype colunas = principal.columnNames(tabela).size();
        // A table absent from the main file has no columns and counts as a difference, as does
        // another number of columns in the copy.
        if (colunas == 0 || copia.columnNames(tabela).size() != colunas)
            return false;
        // Sorting by every column position, "1, 2, 3, 4" for votos_soma, lets the two files be
        // read side by side even when their rows were inserted in a different order.
        QStringList ordem;
        for (qsizetype i = 1; i <= colunas; ++i)
            ordem << QString::number(i);
        const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tabela, ordem.join(QStringLiteral(", ")));
        const auto a = principal.openSnapshot(sql);
        const auto b = copia.openSnapshot(sql);
        for (; !a->eof() && !b->eof(); a->moveNext(), b->moveNext()) {
            for (int i = 0; i < colunas; ++i)
                if (!(a->field(i) == b->field(i)))
                    return false;
        }
        // The loop stops as soon as one side ends; rows left on the other side mean a vote that
        // only one file has.
        if (!a->eof() || !b->eof())
            return false;
    }
    return true;
}

// A copy that differs from the main file (a vote cut off between the two files' writes
// leaves it one behind) is made again from the main file, whole; the main file is always
// written first, so it holds every vote. False when it could not be.
bool igualaCopia(ContextoUrna& u, const QString& copia)
{
    try {
        if (copiaIgual(*u.objBdVotos, *u.objBdVotosCopia))
            return true;
        qWarning().noquote() << QStringLiteral("Ballot copy %1 differs from its main file: made again from it").arg(copia);
        // The copy's connection is closed before the file is written over, and the empty pointer
        // tells the next block to open it again. When the comparison itself failed, the connection
        // is still there and is kept.
        u.objBdVotosCopia.reset();
        u.objBdVotos->backupTo(copia, u.senhaUrna);
    } catch (const vb::VbError& e) {
        qWarning().noquote() << QStringLiteral("Ballot copy %1 not made level with its main file: %2").arg(copia, e.text());
    }
    // The copy as it now is (made again, or as it was when that failed) is written on.
    try {
        if (!u.objBdVotosCopia)
            u.objBdVotosCopia = abre(u, copia);
        // Compared again instead of trusting the backup: the result says how the copy stands now,
        // after success and after failure alike.
        return copiaIgual(*u.objBdVotos, *u.objBdVotosCopia);
    } catch (const vb::VbError&) {
        return false;
    }
}

} // namespace

// Both files stay open in `u` on success, until fechaBancosVoto. Which file refused the key is not
// passed on.
bool AbreBancoVotos(ContextoUrna& u, const LTtela& tela) { return abreBancos(u, tela, nullptr) == AberturaUrna::Aberta; }

// Harmless when nothing is open, so it can be called at any moment and more than once.
void fechaBancosVoto(ContextoUrna& u)
{
    u.objBdVotos.reset();
    u.objBdVotosCopia.reset();
}

// Works as a chain: the first problem found fills `falha`, the later steps are skipped, and one
// message is shown at the end. Success leaves both files open and shows nothing, unless the copy
// could not be levelled.
void PreparaContagemVotos(ContextoUrna& u, LTtela& tela)
{
    QString pasta = tela.arquivo_contagem.trimmed();
    if (!pasta.endsWith(QLatin1Char('\\'))) {
        pasta += QLatin1Char('\\');
        tela.arquivo_contagem = pasta;
    }
    QString falha;
    // A message shows the folder's hidden characters written out (a lesson names it).
    const QString pastaDita = paths::showHiddenCharacters(pasta);
    const auto local = ArquivoBancoVotos(u.mapa, pasta);
    const auto principal = ArquivoBancoVotos(u.mapa, NomeBancoVotos(pasta, tela.codigo));
    const auto copia = ArquivoBancoVotos(u.mapa, NomeBancoVotos(pasta, tela.codigo, true));
    if (!CodigoSeguroParaArquivo(tela.codigo)) {
        // The screen's code names the ballot's files: the code is what is wrong, not the folder.
        falha = kMsgCodigoInvalidoArquivo.arg(paths::showHiddenCharacters(tela.codigo));
    } else if (!local || !principal || !copia) {
        falha = kMsgPastaVotos.arg(pastaDita);
    } else {
        // A main file that holds nothing (its making was cut short) is made again.
        bool criar = !QFileInfo(*local).isDir() || !QFileInfo::exists(*principal)
                     || db::holdsNothing(*principal, u.senhaUrna);
        // `criar` was decided before the folder is made, so a new folder leads to new files. The
        // second test is the only way to learn whether criaPasta succeeded.
        if (!QFileInfo(*local).isDir()) {
            criaPasta(u, pasta, *local);
            if (!QFileInfo(*local).isDir())
                falha = kMsgPastaVotos.arg(pastaDita);
        }
        if (falha.isEmpty() && criar && !CriaBancoVotos(u, *principal, *copia))
            falha = kMsgCriaVotos.arg(pastaDita);
        QString recusado;
        if (falha.isEmpty()) {
            switch (abreBancos(u, tela, &recusado)) {
            case AberturaUrna::Aberta:
                // The ballot goes on even with a copy behind, as after a copy's failed write.
                if (!igualaCopia(u, *copia)) {
                    // The background is hidden before the message, here and at the end of the
                    // function, and both times only when the run supplied that service.
                    if (u.servicos.escondeFundo)
                        u.servicos.escondeFundo();
                    u.mensagem(kMsgCopiaDesigual.arg(pastaDita));
                }
                break;
            case AberturaUrna::Falhou:
                falha = kMsgAbreVotos.arg(pastaDita);
                break;
            case AberturaUrna::SenhaErrada:
                qWarning().noquote() << QStringLiteral("Ballot file refused: %1: the configured key does not open it")
                                            .arg(recusado);
                falha = kMsgSenhaNaoAbre.arg(recusado);
                break;
            }
        }
    }
    if (falha.isEmpty())
        return;
    if (u.servicos.escondeFundo)
        u.servicos.escondeFundo();
    u.mensagem(falha);
    // From here on the screen has no ballot file: AtualizaTelaVoto skips the recording,
    // CancelaVoto returns at once and votoNaEntrada restores nothing.
    tela.arquivo_contagem.clear();
}

namespace {

// One write of a vote in one file, whole or not at all.
bool grava(std::unique_ptr<db::Database>& bd, const std::function<void(db::Database&)>& passos)
{
    // A file that is not open gives false without running `passos`. An error inside `passos` skips
    // the commit, so none of its writes remain; a plain early return from it still commits, with
    // whatever it had done by then.
    try {
        if (!bd || !bd->isOpen())
            return false;
        db::Transaction t(*bd);
        passos(*bd);
        t.commit();
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

// The counter message of option n, when it has one.
void mensagemContador(const ContextoUrna& u, int32_t n)
{
    // The text is trimmed only to see whether there is one; it is shown as it was written.
    if (const auto a = animacao(u, n); a && !a->mensagem_contador.trimmed().isEmpty()) {
        forms::setMousePointer(forms::MousePointer::Default);
        u.mensagem(a->mensagem_contador);
    }
}

} // namespace

void ContaVoto(ContextoUrna& u, controle& janela, int32_t Index)
{
    forms::setMousePointer(forms::MousePointer::Default);
    const auto& tela = u.modelo.objTelaAtual;
    const auto& projeto = u.modelo.objProjetoAtual;
    if (!tela || !projeto)
        return;
    // A screen with a consistencia wants the voter identified first. The keypad receives the
    // option in its Tag, and nothing is counted here.
    if (tela->consistencia_contagem != 0) {
        frmConsist teclado(u, janela);
        teclado.Tag = QString::number(Index);
        if (u.servicos.mostraModal)
            u.servicos.mostraModal(teclado);
        return;
    }
    const QString P = projeto->codigo, T = tela->codigo;
    const int32_t consistencia = tela->consistencia_contagem;
    const auto conta = [&](db::Database& bd) { votos::somaVoto(bd, P, T, Index, consistencia); };
    // The main file goes first and its failure leaves the copy untouched, so the copy can fall
    // behind but not get ahead. If only the copy fails, the vote stands in the main file and
    // igualaCopia evens them out at the next preparation.
    if (!grava(u.objBdVotos, conta)) {
        u.mensagem(kMsgGravaVoto);
        return;
    }
    if (!grava(u.objBdVotosCopia, conta)) {
        u.mensagem(kMsgGravaCopia);
        return;
    }
    mensagemContador(u, Index);
}

// Records option n for the voter identified in the window; without one nothing happens. Both files
// get the change, and what the main file held before decides what is done in the copy.
void AtualizaTelaVoto(ContextoUrna& u, controle& janela, int32_t n)
{
    const auto& tela = u.modelo.objTelaAtual;
    const auto& projeto = u.modelo.objProjetoAtual;
    if (janela.sIdentEleitor.isEmpty() || !tela || !projeto)
        return;
    // A screen without a ballot file keeps its counts in memory only (the project
    // database is read-only for the run).
    if (!tela->arquivo_contagem.isEmpty()) {
        const QString P = projeto->codigo, T = tela->codigo, eleitor = janela.sIdentEleitor;
        const int32_t consistencia = tela->consistencia_contagem;
        // Filled inside the transaction and used after it, both for the decision to stop and for
        // the work on the copy.
        std::optional<int32_t> anterior;
        const bool principal = grava(u.objBdVotos, [&](db::Database& bd) {
            anterior = votos::opcaoDoEleitor(bd, P, T, eleitor);
            // The vote stands when changes are not allowed or the option is the same. Otherwise a
            // voter moving from option 2 to 5 takes one from option 2, gives one to option 5 and
            // leaves the screen's total as it was.
            if (anterior && (projeto->voto_alterar == 0 || *anterior == n))
                return;
            if (anterior) {
                // The old vote goes out completely before the new one is recorded; with the
                // voter's row still there, registraVoto would fail on the primary key.
                votos::retiraVoto(bd, P, T, *anterior);
                votos::apagaEleitor(bd, P, T, eleitor);
            }
            votos::registraVoto(bd, P, T, eleitor, n, consistencia, u.agora());
        });
        if (!principal) {
            u.mensagem(kMsgErroVoto);
            return;
        }
        // A voter who voted keeps his vote: silently when he chose the same option again.
        if (anterior && (projeto->voto_alterar == 0 || *anterior == n)) {
            if (*anterior != n)
                u.mensagem(kMsgVotoRealizado);
            return;
        }
        const bool copia = grava(u.objBdVotosCopia, [&](db::Database& bd) {
            // The option to take out is the one the main file held, not one read from the copy.
            if (anterior) {
                votos::apagaEleitor(bd, P, T, eleitor);
                votos::retiraVoto(bd, P, T, *anterior);
            }
            // A copy that already has a row for this voter, though the main file had none, keeps
            // it: inserting a second would break the primary key and fail the whole write.
            if (!votos::opcaoDoEleitor(bd, P, T, eleitor))
                votos::registraVoto(bd, P, T, eleitor, n, consistencia, u.agora());
        });
        if (!copia) {
            u.mensagem(kMsgErroVotoCopia);
            return;
        }
    }
    // Reached after both files are written, and also straight away on a screen without a ballot
    // file, so the voter gets the counter message either way.
    mensagemContador(u, n);
}

void CancelaVoto(ContextoUrna& u, controle& janela)
{
    const auto& tela = u.modelo.objTelaAtual;
    const auto& projeto = u.modelo.objProjetoAtual;
    if (janela.sIdentEleitor.isEmpty() || !tela || tela->arquivo_contagem.isEmpty() || !projeto)
        return;
    // Stopped ahead of the writes, so it stays off even when one of them fails and the function
    // returns early.
    janela.TimerVoto->setEnabled(false);
    forms::setTag(janela.TimerVoto, QStringLiteral("1"));
    const QString P = projeto->codigo, T = tela->codigo, eleitor = janela.sIdentEleitor;
    int32_t anterior = 0;
    if (!grava(u.objBdVotos, [&](db::Database& bd) {
            // The option is read before the row is deleted, since the row is its only record. No
            // vote and a null option both give 0, and then no counter is touched.
            anterior = votos::opcaoDoEleitor(bd, P, T, eleitor).value_or(0);
            votos::apagaEleitor(bd, P, T, eleitor);
            if (anterior > 0)
                votos::retiraVoto(bd, P, T, anterior);
        })) {
        u.mensagem(kMsgErroVoto);
        return;
    }
    if (!grava(u.objBdVotosCopia, [&](db::Database& bd) {
            // The copy's own option is preferred, so its counters stay true to its rows: with 4 in
            // the main file and 2 in the copy, the copy takes one from option 2. If the voter is
            // missing from the copy, the main file's option is used.
            const int32_t naCopia = votos::opcaoDoEleitor(bd, P, T, eleitor).value_or(anterior);
            votos::apagaEleitor(bd, P, T, eleitor);
            if (naCopia > 0)
                votos::retiraVoto(bd, P, T, naCopia);
        })) {
        u.mensagem(kMsgErroVotoCopia);
        return;
    }
    // The window forgets the vote only after both files have let it go; after a failed write the
    // selection and its frame stay.
    janela.nVotoSel = 0;
    janela.lConfirmouVoto = false;
    janela.ShapeVotos->hide();
    forms::setMousePointer(forms::MousePointer::Default);
    u.mensagem(kMsgVotoCancelado);
}

// Runs as a screen is entered, with two separate outcomes: an identified voter gets an earlier
// vote back, and without one the keypad is asked for through `mostraTeclado`.
void votoNaEntrada(ContextoUrna& u, controle& janela, const LTtela& tela, const std::function<void()>& mostraTeclado)
{
    const auto& projeto = u.modelo.objProjetoAtual;
    if (!projeto)
        return;
    // The identified voter's vote on this screen comes back, framed and confirmed.
    if (!tela.arquivo_contagem.isEmpty() && !janela.sIdentEleitor.isEmpty() && u.objBdVotos) {
        try {
            const int32_t n =
                votos::opcaoDoEleitor(*u.objBdVotos, projeto->codigo, tela.codigo, janela.sIdentEleitor).value_or(0);
            const auto& col = u.modelo.atual.colAnimas;
            // The stored option may exceed the number of animations the screen has now; such a
            // vote is left in the file and not shown.
            if (n > 0 && col && n <= col->Count()) {
                janela.nVotoSel = n;
                janela.lConfirmouVoto = true;
                janela.molduraVoto(n, projeto->voto_cor_borda);
                janela.armaTimerVoto(projeto->voto_tempoconfirmacao);
            }
        } catch (const vb::VbError&) {
            // A ballot that cannot be read restores nothing.
        }
    }
    if (!janela.sIdentEleitor.isEmpty())
        return;
    if (u.servicos.escondeFundo)
        u.servicos.escondeFundo();
    if (mostraTeclado)
        mostraTeclado();
    // Tested after the keypad has returned, so a screen time started here does not run while the
    // voter is still typing. It needs voto_entrada 1 and a time above zero, and a timer already
    // running is not started again.
    if (!janela.Timer3->enabled() && projeto->voto_entrada == 1 && tela.tempo_tela > 0)
        janela.Timer3->setEnabled(true);
}
