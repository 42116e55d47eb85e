/*
 * Builds a throwaway SQLite project in a temporary folder and fills it row by row for tests. The
 * constructor creates the database and its schema, so the helpers can insert at once through the
 * one writable connection the fixture keeps. The helpers put the key columns in front of the
 * caller's and pass the row to insert, and objects also have their kind translated into a table
 * name. A test then opens the same file over a second connection with openProject, while the
 * fixture is still alive.
 */
#include "ProjetoFixture.h"

#include "TrovoSchema.h"

#include <QDir>
#include <QStringList>
#include <map>
#include <stdexcept>

ProjetoFixture::ProjetoFixture()
{
    // QTemporaryDir does not throw when it cannot create the folder; it only reports it here, so
    // the check must come before the path is used.
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary player folder");
    m_db = db::Database::open(databasePath(), db::OpenMode::Create);
    // A test's file needs no protection against power loss: skip the waits for the disk.
    m_db->execute(QStringLiteral("PRAGMA synchronous = OFF"));
    db::Transaction creation(*m_db);
    m_db->executeScript(QString::fromUtf8(schema::projectSql()));
    creation.commit();
}

// Members are destroyed in reverse order of declaration: m_db closes the file first, then m_dir
// removes the folder. Swapping them in the class would remove a folder whose database is still
// open.
ProjetoFixture::~ProjetoFixture() = default;

QString ProjetoFixture::folder() const { return m_dir.path(); }

QString ProjetoFixture::databasePath() const { return QDir(m_dir.path()).filePath(QStringLiteral("trovo.mdb")); }

qint64 ProjetoFixture::insert(const QString& table, const Columns& columns) { return m_db->insertRow(table, columns); }

void ProjetoFixture::addScreen(const QString& code, const Columns& columns)
{
    // The caller's columns are appended, not merged, so a codigo among them would stand twice in
    // the row.
    Columns row{{QStringLiteral("codigo"), code}};
    row.insert(row.end(), columns.begin(), columns.end());
    insert(QStringLiteral("tela"), row);
}

void ProjetoFixture::addObject(const QString& screen, const QString& kind, int index, int position, const Columns& columns)
{
    // Looked up before the first insert, so an unknown kind throws without leaving a posicao row
    // behind.
    const QString table = tableOfKind(kind);
    insert(QStringLiteral("posicao"), {{QStringLiteral("tela"), screen},
                                       {QStringLiteral("objeto"), kind},
                                       {QStringLiteral("indice"), index},
                                       {QStringLiteral("posicao"), position}});
    // Screen and index tie the two rows together: screen "T1", kind "rotulo", index 2, position 5
    // gives posicao (T1, rotulo, 2, 5) and a rotulos row with tela T1 and indice 2.
    Columns row{{QStringLiteral("tela"), screen}, {QStringLiteral("indice"), index}};
    row.insert(row.end(), columns.begin(), columns.end());
    insert(table, row);
}

// The kind is stored as given, without the check against tableOfKind that addObject makes.
void ProjetoFixture::addExercisePosition(const QString& screen, const QString& kind, int index, int position)
{
    insert(QStringLiteral("posicao"), {{QStringLiteral("tela"), screen},
                                       {QStringLiteral("objeto"), kind},
                                       {QStringLiteral("indice"), index},
                                       {QStringLiteral("posicao"), position},
                                       {QStringLiteral("exercicio"), 1}});
}

// The kind goes in as a number in tipoobj here, whereas posicao.objeto holds its name.
void ProjetoFixture::addPayload(const QString& table, const QString& screen, int kindCode, int index, const Columns& columns)
{
    Columns row{{QStringLiteral("tela"), screen}, {QStringLiteral("tipoobj"), kindCode}, {QStringLiteral("indice"), index}};
    row.insert(row.end(), columns.begin(), columns.end());
    insert(table, row);
}

void ProjetoFixture::addSettings(const Columns& columns) { insert(QStringLiteral("cl_cfg"), columns); }

void ProjetoFixture::addProject(const QString& code, const Columns& columns)
{
    insert(QStringLiteral("autoexecutar"), {{QStringLiteral("autoexecutar"), code}});
    Columns row{{QStringLiteral("codigo"), code}};
    row.insert(row.end(), columns.begin(), columns.end());
    insert(QStringLiteral("descricao"), row);
}

// Writes only the link; the project and the screen rows come from addProject and addScreen.
void ProjetoFixture::addLessonScreen(const QString& project, const QString& screen, int sequence)
{
    insert(QStringLiteral("aula_tela"), {{QStringLiteral("codigo_aula"), project},
                                         {QStringLiteral("codigo_tela"), screen},
                                         {QStringLiteral("sequencia"), sequence}});
}

void ProjetoFixture::dropTable(const QString& table)
{
    // SQL cannot bind a table name as a parameter, so it is quoted and placed in the statement's
    // text.
    m_db->execute(QStringLiteral("DROP TABLE %1").arg(db::quoteName(table)));
}

QString ProjetoFixture::tableOfKind(const QString& kind)
{
    // Table names follow no single rule (rotulo gives rotulos, anigif gives gifanimado, liga1
    // stays liga1), so each kind needs its own entry. The match is exact, including case.
    static const std::map<QString, QString> tables = {
        {QStringLiteral("rotulo"), QStringLiteral("rotulos")},
        {QStringLiteral("imagem"), QStringLiteral("imagens")},
        {QStringLiteral("imagem_efeito"), QStringLiteral("imagens_efeitos")},
        {QStringLiteral("texto"), QStringLiteral("textos")},
        {QStringLiteral("preenchimento"), QStringLiteral("preenchimentos")},
        {QStringLiteral("retangulo"), QStringLiteral("retangulos")},
        {QStringLiteral("filme"), QStringLiteral("filmes")},
        {QStringLiteral("filme_tela"), QStringLiteral("filmes_tela")},
        {QStringLiteral("mensagem"), QStringLiteral("mensagens")},
        {QStringLiteral("gira"), QStringLiteral("giras")},
        {QStringLiteral("gira_efeito"), QStringLiteral("giras_efeitos")},
        {QStringLiteral("arrastar"), QStringLiteral("arrastar")},
        {QStringLiteral("teste"), QStringLiteral("testes")},
        {QStringLiteral("linha"), QStringLiteral("linhas")},
        {QStringLiteral("arrastar_imagem"), QStringLiteral("arrastar_imagens")},
        {QStringLiteral("anigif"), QStringLiteral("gifanimado")},
        {QStringLiteral("iebrowser"), QStringLiteral("iexplorer")},
        {QStringLiteral("animacao"), QStringLiteral("animacoes")},
        {QStringLiteral("liga1"), QStringLiteral("liga1")},
        {QStringLiteral("dissertativa"), QStringLiteral("dissertativa")},
        {QStringLiteral("busca"), QStringLiteral("buscas")},
        {QStringLiteral("flash"), QStringLiteral("flash")},
        {QStringLiteral("arrastar_n"), QStringLiteral("arrastar_n")},
        {QStringLiteral("soltar"), QStringLiteral("soltar")},
        {QStringLiteral("soltar_imagem"), QStringLiteral("soltar_imagens")},
        {QStringLiteral("soltar_n"), QStringLiteral("soltar_n")},
        {QStringLiteral("liga2"), QStringLiteral("liga2")},
        {QStringLiteral("teste_vest"), QStringLiteral("testes_vest")},
    };
    const auto it = tables.find(kind);
    if (it == tables.end())
        throw std::invalid_argument("no table of object kind " + kind.toStdString() + " in the schema");
    return it->second;
}

std::unique_ptr<db::Database> ProjetoFixture::openProject() const { return db::openProjectDatabase(databasePath()); }
