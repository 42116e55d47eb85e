/*
 * Runs small shell scripts through ExecutaProgramasAuto and checks which ones ran, in what order,
 * and what was recorded about them. Each script appends a line to a log, which is the evidence of
 * a run, while the PROGRAMAS section of an ini file carries the record from one start to the next.
 * In a row, an unset field stands for a column the table lacks, and a Null value for an empty
 * cell. The last two tests read such rows from a project database with LeProgramasAuto, and one of
 * them also runs them from there.
 */
#include "startup/programasAuto.h"

#include "platform/system/Ini.h"
#include "support/ProjetoFixture.h"
#include "support/TestFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using vb::Value;

namespace {

// A row with the given fields; by default a program of the player's folder, run every
// time, waited for, not recorded.
ProgramaAutoLinha linha(const Value& programa, int verificaini = 0, int gravaini = 0, int modal = 1)
{
    // Each field assigned here holds a value, even if that value is Null, so a test that wants a
    // missing column has to call reset() on it.
    ProgramaAutoLinha l;
    l.programa = programa;
    l.verificaini = Value(int32_t(verificaini));
    l.copiapasta = Value(int32_t(0));
    l.pasta = Value::null();
    l.parametros = Value::null();
    l.modal = Value(int32_t(modal));
    l.gravaini = Value(int32_t(gravaini));
    return l;
}

// Player's folder, config folder and log sit side by side in one temporary folder. googletest
// builds a new fixture for each test, so no log line or ini record passes from one test to
// another.
class ProgramasAuto : public ::testing::Test {
protected:
    void SetUp() override
    {
        player = dir.filePath("player");
        QDir().mkpath(player);
        // The config folder is named here but not created, so a first start also has to cope with
        // its absence when it records a run.
        windows = dir.filePath("config") + "/";
        log = dir.filePath("log.txt");
        ini = ArquivoProgramasIni(windows);
    }

    // A script under the player's folder that logs its name and arguments, one line a run.
    void script(const QString& relative, const QByteArray& extra = {})
    {
        // `extra` goes before the echo, so a delay placed there holds back the log line. With no
        // arguments `$*` is empty and the line still ends in the space after the name, hence
        // "uma.sh " in the expectations.
        testfiles::writeScript(player + "/" + relative,
                               extra + "echo \"" + relative.toUtf8() + " $*\" >> '" + log.toUtf8() + "'\n");
    }

    void iniciar(const TabelaProgramasAuto& tabela)
    {
        ExecutaProgramasAuto(tabela, paths::PathMapper(player), windows);
    }

    QStringList execucoes() const
    {
        QFile f(log);
        // Without a log file no script has run yet, which counts as an empty list and not as an
        // error.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    bool esperarExecucoes(int n) const
    {
        // Polls because a program that is not waited for may log after iniciar() has returned. The
        // 30 seconds are a ceiling: the loop ends as soon as `n` lines are there.
        QDeadlineTimer deadline(30000);
        while (execucoes().size() < n && !deadline.hasExpired())
            QThread::msleep(20);
        return execucoes().size() >= n;
    }

    QTemporaryDir dir;
    QString player, windows, log, ini;
};

} // namespace

TEST_F(ProgramasAuto, OnceOrAlwaysAcrossStarts)
{
    script("uma.sh");
    script("sempre.sh");
    script("ate_marcar.sh");
    const std::vector<ProgramaAutoLinha> rows = {
        linha("uma.sh", 1, 1),          // once per computer
        linha("sempre.sh", 0, 1),       // recorded, but never checked: every start
        linha("ate_marcar.sh", 1, 0),   // checked, never recorded: every start
    };
    iniciar(rows);
    // The first start runs all three rows. In the second, uma.sh is skipped because it is both
    // checked and recorded, which leaves two more lines, five in all. The rows are modal, so the
    // log keeps the order of the table.
    iniciar(rows);
    EXPECT_EQ(execucoes(), QStringList({"uma.sh ", "sempre.sh ", "ate_marcar.sh ",
                                        "sempre.sh ", "ate_marcar.sh "}));
    EXPECT_EQ(sys::LeIni(ini, "PROGRAMAS", "uma.sh"), "S");
    EXPECT_EQ(sys::LeIni(ini, "PROGRAMAS", "ate_marcar.sh"), "");

    // Once the key is set (by another row or by hand) the checked row stops running.
    ASSERT_TRUE(sys::writeProfileString(ini, "Programas", "ATE_MARCAR.SH", "S"));
    QFile::remove(log);
    // The key was written as ATE_MARCAR.SH under Programas while the row says ate_marcar.sh, so
    // the skip also shows that section and key are matched without regard to letter case.
    iniciar(rows);
    EXPECT_EQ(execucoes(), QStringList({"sempre.sh "}));
}

TEST_F(ProgramasAuto, OnlyAnUpperCaseSCountsAsRun)
{
    script("p.sh");
    struct Case { const char* value; bool runs; };
    // Spaces after the S do not count, so "S  " still blocks the run, but a small s or a longer
    // word such as SIM does not.
    const Case cases[] = {{"s", true}, {"S  ", false}, {"N", true}, {"SIM", true}};
    for (const auto& c : cases) {
        QFile::remove(log);
        ASSERT_TRUE(sys::writeProfileString(ini, "PROGRAMAS", "p.sh", c.value));
        // With gravaini 0 the run itself leaves the value under test alone.
        iniciar(std::vector{linha("p.sh", 1, 0)});
        EXPECT_EQ(execucoes().size(), c.runs ? 1 : 0) << c.value;
    }
}

TEST_F(ProgramasAuto, AFailingProgramDoesNotStopTheNextOne)
{
    script("bom.sh");
    ProgramaAutoLinha semFechar = linha("ruim.sh", 1, 1);
    semFechar.parametros = Value("'aspas sem fim");
    // ausente.exe has no file, and ruim.sh gets parameters whose quote is not closed. bom.sh
    // stands after both, so it runs only if each failure ends with its own row.
    iniciar(std::vector{linha("ausente.exe", 1, 1), semFechar, linha("bom.sh", 1, 1)});
    EXPECT_EQ(execucoes(), QStringList({"bom.sh "}));
    EXPECT_EQ(sys::LeIni(ini, "PROGRAMAS", "bom.sh"), "S");
    // A program that could not be started is not recorded as run: it is tried again.
    EXPECT_EQ(sys::LeIni(ini, "PROGRAMAS", "ausente.exe"), "");
    EXPECT_EQ(sys::LeIni(ini, "PROGRAMAS", "ruim.sh"), "");
}

TEST_F(ProgramasAuto, FailuresBeforeTheFirstProgramEndTheWholeRun)
{
    script("a.sh");
    script("b.sh");
    // Marks a.sh as already run, so a checked row for it is skipped. The cases below use this to
    // show that a skipped row does not count as a first program.
    ASSERT_TRUE(sys::writeProfileString(ini, "PROGRAMAS", "a.sh", "S"));

    ProgramaAutoLinha semVerificaini = linha("b.sh");
    semVerificaini.verificaini.reset();   // a table without the field
    struct Case { const char* name; std::vector<ProgramaAutoLinha> rows; QStringList runs; };
    // What matters is whether a program has already run when the bad row is met. Before that, the
    // Null name or missing verificaini ends the run and even the good b.sh row after it is not
    // reached. Afterwards the run goes on: a row without verificaini still runs its program,
    // giving the second "b.sh ".
    const Case cases[] = {
        {"Null name before any run", {linha(Value::null(), 1), linha("b.sh")}, {}},
        {"missing field before any run", {linha("a.sh", 1), semVerificaini, linha("b.sh")}, {}},
        {"skipped row, then a Null name", {linha("a.sh", 1), linha(Value::null(), 1), linha("b.sh")}, {}},
        {"Null name after a run", {linha("b.sh"), linha(Value::null(), 1), linha("b.sh", 0, 0)}, {"b.sh ", "b.sh "}},
        {"missing field after a run", {linha("b.sh"), semVerificaini}, {"b.sh ", "b.sh "}},
    };
    for (const auto& c : cases) {
        QFile::remove(log);
        iniciar(c.rows);
        EXPECT_EQ(execucoes(), c.runs) << c.name;
    }
    // Nothing is checked after these two calls: they have to return without failing.
    iniciar(std::nullopt);                               // no table
    iniciar(std::vector<ProgramaAutoLinha>{});           // empty table
}

TEST_F(ProgramasAuto, FolderAndParameters)
{
    script("prog.sh");
    script("sub/prog.sh");
    ProgramaAutoLinha naSubpasta = linha("PROG.SH");   // letter case resolved on disk
    naSubpasta.copiapasta = Value::null();              // Null: the subfolder `pasta`
    naSubpasta.pasta = Value("SUB");
    // The quotes make one argument of the two words and are gone from the log, and $HOME arrives
    // as written because no shell expands the parameters.
    naSubpasta.parametros = Value("/q \"dois nomes\" $HOME");
    ProgramaAutoLinha semCopiapasta = linha("prog.sh");
    semCopiapasta.copiapasta.reset();                   // no field: the player's folder
    semCopiapasta.pasta = Value("sub");
    semCopiapasta.parametros = Value("");
    iniciar(std::vector{naSubpasta, semCopiapasta});
    EXPECT_EQ(execucoes(), QStringList({"sub/prog.sh /q dois nomes $HOME", "prog.sh "}));
}

TEST_F(ProgramasAuto, WaitsOnlyForModalPrograms)
{
    script("lento.sh", "sleep 1\n");
    // The script sleeps one second before it logs, so the log is still empty if the call returns
    // at once.
    iniciar(std::vector{linha("lento.sh", 0, 0, 0)});
    EXPECT_EQ(execucoes().size(), 0);   // started, not waited for
    // Lets the late line arrive before the next start; otherwise the count of 2 below could miss
    // it.
    EXPECT_TRUE(esperarExecucoes(1));
    iniciar(std::vector{linha("lento.sh", 0, 0, 1)});
    EXPECT_EQ(execucoes().size(), 2);   // waited for
}

TEST_F(ProgramasAuto, ProgramsOutsideThePlayersFolderAreRefusedAndLogged)
{
    // A program beside the player's folder, reachable by each name below if it were taken.
    const QString fora = dir.filePath("fora.sh");
    testfiles::writeScript(fora, "echo \"fora $*\" >> '" + log.toUtf8() + "'\n");
    script("dentro.sh");
    QString windowsName = fora;
    windowsName.replace('/', '\\');

    ProgramaAutoLinha subpastaAcima = linha("fora.sh", 0, 1);
    subpastaAcima.copiapasta = Value::null();
    subpastaAcima.pasta = Value("..");
    // Links inside the player's folder that lead out of it: to the program, to its folder.
    ASSERT_TRUE(QFile::link(fora, player + "/ligado.sh"));
    ASSERT_TRUE(QFile::link(dir.path(), player + "/sistema"));
    // Each of these rows has gravaini 1, so a name absent from the ini afterwards means that the
    // refusal was not recorded as a run.
    const std::vector<ProgramaAutoLinha> recusados = {
        linha("..\\fora.sh", 0, 1),
        linha("player\\..\\..\\fora.sh", 0, 1),
        linha(Value("C:" + windowsName), 0, 1),
        linha(Value("c:" + fora), 0, 1),
        linha(Value(windowsName), 0, 1),
        linha(Value(fora), 0, 1),
        subpastaAcima,
        linha("ligado.sh", 0, 1),
        linha("sistema\\fora.sh", 0, 1),
    };

    // The handler has to be a plain function pointer, so its lambda can't capture; a static list
    // is reachable without that. It outlives the test body, hence the clear() for a repeated run.
    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(
        [](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
            if (tipo == QtWarningMsg)
                avisos << texto;
        });
    std::vector<ProgramaAutoLinha> rows = recusados;
    rows.push_back(linha("dentro.sh", 0, 1));
    rows.back().parametros = Value("-x y");
    iniciar(rows);
    qInstallMessageHandler(anterior);

    // Only the program of the player's folder ran, and only it is recorded.
    EXPECT_EQ(execucoes(), QStringList({"dentro.sh -x y"}));
    EXPECT_EQ(sys::LeIni(ini, "PROGRAMAS", "dentro.sh"), "S");
    for (const ProgramaAutoLinha& r : recusados)
        EXPECT_EQ(sys::LeIni(ini, "PROGRAMAS", r.programa->toString()), "") << r.programa->toString().toStdString();
    // Each refusal is in the log, with the name it refused.
    ASSERT_EQ(avisos.size(), qsizetype(recusados.size())) << avisos.join('\n').toStdString();
    EXPECT_TRUE(avisos[2].contains("C:" + windowsName)) << avisos[2].toStdString();
    // Index 6 is subpastaAcima, whose name is just fora.sh: the message has to join the subfolder
    // and the name.
    EXPECT_TRUE(avisos[6].contains("..\\fora.sh")) << avisos[6].toStdString();
}

TEST(LeProgramasAuto, ReadsTheRowsFromTheProjectDatabase)
{
    ProjetoFixture projeto;
    projeto.insert("programas_auto", {{"programa", Value("instala.sh")}, {"verificaini", Value(int32_t(1))},
                                      {"copiapasta", Value(int32_t(0))}, {"parametros", Value("/q")},
                                      {"modal", Value(int32_t(1))}, {"gravaini", Value(int32_t(1))}});
    projeto.insert("programas_auto", {{"programa", Value("outro.sh")}});
    {
        const auto bd = projeto.openProject();
        const TabelaProgramasAuto tabela = LeProgramasAuto(*bd);
        ASSERT_TRUE(tabela.has_value());
        ASSERT_EQ(tabela->size(), 2u);
        const ProgramaAutoLinha& a = (*tabela)[0];
        EXPECT_EQ(a.programa->toString(), "instala.sh");
        EXPECT_EQ(a.verificaini->toLong(), 1);
        EXPECT_EQ(a.parametros->toString(), "/q");
        EXPECT_TRUE(a.pasta->isNull());
        EXPECT_TRUE((*tabela)[1].copiapasta->isNull());   // Null, not missing
    }

    // Run from the database: the program of the player's folder, recorded as run. The
    // open project database does not reach it.
    const QString log = projeto.folder() + "/log.txt";
    // The script counts those of its own open descriptors whose target contains "trovo" and logs
    // the number after its arguments, so "/q 0" means that none was inherited.
    testfiles::writeScript(projeto.folder() + "/instala.sh",
                           "abertos=$(for f in /proc/$$/fd/*; do readlink \"$f\"; done | grep -c trovo)\n"
                           "echo \"$* $abertos\" >> '" + log.toUtf8() + "'\n");
    QTemporaryDir config;
    const auto bd = projeto.openProject();
    int abertosAqui = 0;
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files))
        abertosAqui += fd.symLinkTarget().contains("trovo") ? 1 : 0;
    // Shows that the pattern does match the open database here; without it the script's 0 would
    // prove nothing.
    EXPECT_GT(abertosAqui, 0);   // the player holds the project database open
    ExecutaProgramasAuto(*bd, paths::PathMapper(projeto.folder()), config.path() + "/");
    EXPECT_EQ(testfiles::readText(log), "/q 0");
    EXPECT_EQ(sys::LeIni(config.path() + "/trovoprg.ini", "PROGRAMAS", "instala.sh"), "S");
}

TEST(LeProgramasAuto, MissingTableOrColumn)
{
    ProjetoFixture projeto;
    projeto.dropTable("programas_auto");
    {
        const auto bd = projeto.openProject();
        EXPECT_FALSE(LeProgramasAuto(*bd).has_value());
    }
    // The table comes back without copiapasta. That field must then be unset in the row, while
    // gravaini, a column left unfilled, must be present.
    projeto.database().executeScript(
        "CREATE TABLE programas_auto (programa TEXT, verificaini BYTE, pasta TEXT, parametros TEXT, "
        "modal BYTE, gravaini BYTE);");
    projeto.insert("programas_auto", {{"programa", Value("p.sh")}});
    const auto bd = projeto.openProject();
    const TabelaProgramasAuto tabela = LeProgramasAuto(*bd);
    ASSERT_TRUE(tabela.has_value());
    ASSERT_EQ(tabela->size(), 1u);
    EXPECT_FALSE((*tabela)[0].copiapasta.has_value());
    EXPECT_TRUE((*tabela)[0].gravaini.has_value());
}
