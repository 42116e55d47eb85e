// Opening a project database: importing an Access file (rows per second) and opening a
// SQLite project file; and the indexed seek that loads one screen's rows, for projects
// of growing size.
#include "TrovoSchema.h"
#include "platform/db/ChildProcess.h"
#include "platform/db/JetImport.h"
#include "platform/db/ProjectDatabase.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableRecordset.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kNwind = QStringLiteral(TROVO_SHARED_DIR "/fixtures/jet/nwind.mdb");

void AccessImport(benchmark::State& state)
{
    if (!QFileInfo::exists(kNwind)) {
        state.SkipWithError("the Access test files are not here");
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        auto db = db::openProjectDatabase(kNwind);
        state.PauseTiming();
        rows = 0;
        for (const QString& table : db->tableNames())
            rows += db->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toLong();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);   // rows per second
    state.SetBytesProcessed(state.iterations() * QFileInfo(kNwind).size());
    state.counters["rows"] = static_cast<double>(rows);
}
// The file is read in a child process: wall-clock time, not this process's processor
// time, is the figure.
BENCHMARK(AccessImport)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the import's process costs by itself: its program started on a file that is not
// there, its answer (the failure) read and its end awaited.
void ChildProcessAlone(benchmark::State& state)
{
    db::ChildLimits limits;
    limits.memoryBytes = quint64(256) << 20;
    limits.seconds = 10;
    QTemporaryDir dir;
    const QStringList arguments{dir.filePath(QStringLiteral("none.mdb")), QStringLiteral("3"),
                                dir.filePath(QStringLiteral("tables.db"))};
    for (auto _ : state) {
        QFile::remove(arguments[2]);
        const auto outcome = db::runInChild(limits, db::importProgram(), arguments);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(ChildProcessAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// A SQLite project of `screens` screens with ten lines and ten texts each.
struct Project {
    QTemporaryDir dir;
    QString path;

    explicit Project(int screens)
    {
        path = dir.filePath(QStringLiteral("trovo.mdb"));
        auto db = db::Database::open(path, db::OpenMode::Create);
        db->executeScript(QString::fromUtf8(schema::projectSql()));
        db::Transaction t(*db);
        for (int s = 0; s < screens; ++s) {
            const QString tela = QStringLiteral("T%1").arg(s, 5, 10, QLatin1Char('0'));
            db->execute(QStringLiteral("INSERT INTO tela (codigo) VALUES (?)"), {vb::Value(tela)});
            for (int i = 1; i <= 10; ++i) {
                db->execute(QStringLiteral("INSERT INTO linhas (tela, indice, X1, Y1, X2, Y2, cor, espessura, estilo)"
                                           " VALUES (?, ?, 0, 0, 100, 100, 0, 1, 0)"),
                            {vb::Value(tela), vb::Value(i)});
                db->execute(QStringLiteral("INSERT INTO objtexto (tela, tipoobj, indice, posicao, Texto) VALUES (?, 18, ?, 0, ?)"),
                            {vb::Value(tela), vb::Value(i), vb::Value(QStringLiteral("texto %1").arg(i))});
            }
        }
        t.commit();
    }
};

void OpenSqliteProject(benchmark::State& state)
{
    Project project(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto db = db::openProjectDatabase(project.path);
        benchmark::DoNotOptimize(db);
    }
}
BENCHMARK(OpenSqliteProject)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

// One screen's rows through the table recordset: must not grow with the project.
void SeekScreenRows(benchmark::State& state)
{
    const int screens = static_cast<int>(state.range(0));
    Project project(screens);
    auto db = db::openProjectDatabase(project.path);
    auto linhas = db->openTable(QStringLiteral("linhas"));
    linhas->setIndex(QStringLiteral("linhas_pk"));
    int s = 0;
    for (auto _ : state) {
        const QString tela = QStringLiteral("T%1").arg(s++ % screens, 5, 10, QLatin1Char('0'));
        int rows = 0;
        linhas->seek(QStringLiteral(">="), {vb::Value(tela)});
        while (!linhas->eof() && linhas->field(QStringLiteral("tela")).toString() == tela) {
            ++rows;
            linhas->moveNext();
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(SeekScreenRows)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
