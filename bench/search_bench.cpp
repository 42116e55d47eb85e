// The keyword search over a project of N screens, each in the lesson with a label and a
// text object whose HTML page links to the next screen: the time from the search's start
// (the list of reachable screens built again, as every search does) to its first hit, with
// the hit on the first screen of the list and on the last.
#include "QtBenchMain.h"
#include "TrovoSchema.h"
#include "navigation/basBuscas.h"
#include "platform/db/ProjectDatabase.h"
#include "platform/paths/PathMapper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString codigo(int s)
{
    return QStringLiteral("t%1").arg(s, 5, 10, QLatin1Char('0'));
}

struct Projeto {
    QTemporaryDir dir;
    QString path;

    explicit Projeto(int telas)
    {
        path = dir.filePath(QStringLiteral("trovo.mdb"));
        auto db = db::Database::open(path, db::OpenMode::Create);
        db->executeScript(QString::fromUtf8(schema::projectSql()));
        db::Transaction t(*db);
        for (int s = 0; s < telas; ++s) {
            const QString tela = codigo(s);
            const QString pagina = QStringLiteral("p%1.htm").arg(s);
            db->execute(QStringLiteral("INSERT INTO tela (codigo, titulo) VALUES (?, ?)"),
                        {vb::Value(tela), vb::Value(QStringLiteral("Tela número %1").arg(s))});
            db->execute(QStringLiteral("INSERT INTO aula_tela (codigo_aula, codigo_tela, sequencia) VALUES ('P', ?, ?)"),
                        {vb::Value(tela), vb::Value(s + 1)});
            db->execute(QStringLiteral("INSERT INTO objtexto (tela, tipoobj, indice, Texto) VALUES (?, 3, 1, ?)"),
                        {vb::Value(tela), vb::Value(QStringLiteral("Um rótulo da tela %1").arg(s))});
            db->execute(QStringLiteral("INSERT INTO objtexto (tela, tipoobj, indice, Texto) VALUES (?, 18, 1, ?)"),
                        {vb::Value(tela), vb::Value(pagina)});
            QFile f(dir.filePath(pagina));
            f.open(QIODevice::WriteOnly);
            f.write(QStringLiteral("<html><body><p>Texto %1</p><a href=\"%2.LTTROVO\">próxima</a></body></html>")
                        .arg(s)
                        .arg(codigo((s + 1) % telas))
                        .toUtf8());
        }
        t.commit();
        db->close();
    }
};

// Arguments: the number of screens; 0 = the hit is on the first screen, 1 = on the last.
void PrimeiroAchado(benchmark::State& state)
{
    const int telas = static_cast<int>(state.range(0));
    Projeto projeto(telas);
    const QString antes = QDir::currentPath();
    QDir::setCurrent(projeto.dir.path());
    auto bd = db::openProjectDatabase(projeto.path);
    paths::PathMapper mapa(projeto.dir.path());
    OpcoesBusca opcoes;
    opcoes.titulo = opcoes.rotulos = opcoes.textos = true;
    const QString palavra = QStringLiteral("rótulo da tela %1").arg(state.range(1) == 0 ? 0 : telas - 1);
    for (auto _ : state) {
        BuscaTelas busca(*bd, mapa);
        busca.montaListaTelas(QStringLiteral("P"));
        busca.setIndiceBusca(1);
        busca.carregaOpcoes(opcoes, palavra);
        if (!busca.buscaProxima())
            state.SkipWithError("no hit");
    }
    QDir::setCurrent(antes);
}
BENCHMARK(PrimeiroAchado)
    ->Args({200, 0})
    ->Args({2000, 0})
    ->Args({200, 1})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return executaBenchmarksQt(argc, argv); }
