// Loading and showing a screen of N labels from a SQLite project in the real presentation
// window (offscreen), against the floor of the same number of plain QLabels with the same
// geometry in a bare widget already shown (the previous labels deleted each time); and the load of a screen of 100 objects from a project of 10
// and of 2,000 screens, which must not grow with the number of screens.
//
// The labels are shown by the player's own show routines.
#include "QtBenchMain.h"
#include "TrovoSchema.h"
#include "loading/ContextoCarga.h"
#include "loading/ObjetosTela.h"
#include "loading/TabelasProjeto.h"
#include "loading/apagaTela.h"
#include "loading/carregaTela.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/db/ProjectDatabase.h"
#include "platform/paths/PathMapper.h"
#include "presentation/Apresentacao.h"
#include "presentation/MostraMidia.h"
#include "presentation/MostraTela.h"
#include "startup/estadoInicio.h"
#include "window/EstadoExecucao.h"
#include "window/controle.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

// A SQLite project of `telas` screens, each with `rotulos` labels in a grid.
struct Projeto {
    QTemporaryDir dir;
    QString path;

    Projeto(int telas, int rotulos)
    {
        path = dir.filePath(QStringLiteral("trovo.mdb"));
        auto db = db::Database::open(path, db::OpenMode::Create);
        db->executeScript(QString::fromUtf8(schema::projectSql()));
        const QStringList colunas = db->columnNames(QStringLiteral("rotulos"));
        const QString insereRotulo = QStringLiteral("INSERT INTO rotulos (%1) VALUES (%2)")
                                         .arg(colunas.join(QLatin1Char(',')), QStringList(colunas.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        db::Transaction t(*db);
        for (int s = 0; s < telas; ++s) {
            const QString tela = codigo(s);
            db->execute(QStringLiteral("INSERT INTO tela (codigo, altura, largura, cor) VALUES (?, 600, 800, 16777215)"),
                        {vb::Value(tela)});
            for (int i = 1; i <= rotulos; ++i) {
                db->execute(QStringLiteral("INSERT INTO posicao (tela, objeto, indice, posicao, exercicio) VALUES (?, 'rotulo', ?, ?, 0)"),
                            {vb::Value(tela), vb::Value(i), vb::Value(i)});
                // Every column of the label row is given (0 where the benchmark needs no value).
                std::vector<vb::Value> valores(colunas.size(), vb::Value(0));
                auto define = [&](const char* nome, const vb::Value& v) { valores[colunas.indexOf(QLatin1String(nome))] = v; };
                define("tela", vb::Value(tela));
                define("indice", vb::Value(i));
                define("esquerdo", vb::Value((i % 12) * 64));
                define("topo", vb::Value((i / 12 % 28) * 21));
                define("largura", vb::Value(60));
                define("altura", vb::Value(20));
                define("fonte", vb::Value(QStringLiteral("DejaVu Sans")));
                define("tamanho", vb::Value(10));
                define("cor_fundo", vb::Value(16776960));
                define("rotulo", vb::Value(1));
                db->execute(insereRotulo, valores);
                db->execute(QStringLiteral("INSERT INTO objtexto (tela, tipoobj, indice, posicao, Texto) VALUES (?, 3, ?, 0, ?)"),
                            {vb::Value(tela), vb::Value(i), vb::Value(QStringLiteral("rótulo %1").arg(i))});
            }
        }
        t.commit();
    }

    static QString codigo(int s) { return QStringLiteral("T%1").arg(s, 5, 10, QLatin1Char('0')); }
};

// The player's loading and showing on one project, with its window.
struct Player {
    std::unique_ptr<db::Database> db;
    paths::PathMapper mapa;
    EstadoModelo modelo;
    EstadoExecucao execucao;
    EstadoInicio inicio;
    TabelasProjeto tabelas;
    ObjetosTela objetos;
    bool lSequenciaObjetos = false;
    std::unique_ptr<controle> janela;
    std::unique_ptr<ContextoCarga> carga;
    std::unique_ptr<ContextoApresentacao> apresentacao;

    explicit Player(const Projeto& p) : db(db::openProjectDatabase(p.path)), mapa(p.dir.path())
    {
        criaModelo(modelo, TamanhoDisplay{});
        janela = std::make_unique<controle>(modelo, execucao, ControleServicos{}, OpcoesControle{});
        modelo.objJanelaBase = janela.get();
        modelo.objJanelaAtual = janela.get();
        // The benchmark loads its screens itself: the first activation has no lesson to start.
        execucao.lPrimeiraAtivacao = false;
        janela->show();
        AbreTabelasProjeto(tabelas, *db);
        carga = std::make_unique<ContextoCarga>(*db, mapa, modelo, objetos, tabelas);
        registraCarregadoresBasicos(*carga);
        apresentacao = std::make_unique<ContextoApresentacao>(modelo, inicio, lSequenciaObjetos);
        carga->servicos.mostraTela = [this] { mostraTela(*apresentacao); };
        registraMostraMidia(*apresentacao);
    }

    // Clears the shown screen, loads and shows the next one, and lets the window paint.
    // The controls the clearing unloaded are deleted first, as the player's event loop
    // deletes them when the click that changed the screen returns to it: it delivers the
    // deletions before the repaint, which has a lower priority, so one paint covers both
    // the new screen and the place of the old controls. (A bare processEvents() outside
    // any event loop leaves them for ever; deleting them after the paint would make a
    // second paint of the whole screen, left to whatever runs next.) Kept out of line so
    // that a profile can count it apart from the floor.
    [[gnu::noinline]] void mostra(const QString& codigo)
    {
        apagar_Tela(*carga);
        carregar_tela(*carga, codigo, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

// Floor: N plain labels with the same geometry created and shown in a window already
// shown, the previous screen's labels deleted first, as a screen change does.
class Chao {
public:
    Chao()
    {
        m_janela.resize(800, 600);
        m_janela.show();
        QApplication::processEvents();
    }

    [[gnu::noinline]] double mostra(int n)
    {
        const auto inicio = std::chrono::steady_clock::now();
        qDeleteAll(m_rotulos);
        m_rotulos.clear();
        for (int i = 1; i <= n; ++i) {
            auto* l = new QLabel(QStringLiteral("rótulo %1").arg(i), &m_janela);
            l->setGeometry((i % 12) * 64, (i / 12 % 28) * 21, 60, 20);
            l->show();
            m_rotulos.push_back(l);
        }
        QApplication::processEvents();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    }

private:
    QWidget m_janela;
    QList<QLabel*> m_rotulos;
};

void ShowScreenOfLabels(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Projeto projeto(2, n);
    Player player(projeto);
    Chao chao;
    int s = 0;
    double chaoTotal = 0.0;
    double mostraTotal = 0.0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        player.mostra(Projeto::codigo(s));
        mostraTotal += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
        s = 1 - s;
        state.PauseTiming();
        chaoTotal += chao.mostra(n);
        state.ResumeTiming();
    }
    if (player.modelo.atual.colRotulos->Count() != n)
        state.SkipWithError("the screen did not load its labels");
    const double floorMs = chaoTotal / static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = mostraTotal / chaoTotal;
}
BENCHMARK(ShowScreenOfLabels)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loading (without showing) a screen of 100 objects, for projects of 10 and 2,000 screens.
void LoadScreenOf100(benchmark::State& state)
{
    const int telas = static_cast<int>(state.range(0));
    Projeto projeto(telas, 100);
    Player player(projeto);
    int s = 0;
    for (auto _ : state) {
        player.modelo.atual.colRotulos->cls();
        player.modelo.atual.colPosicaoObj->cls();
        carregar_tela(*player.carga, Projeto::codigo(s), 0);
        s = (s + 7) % telas;
    }
}
BENCHMARK(LoadScreenOf100)->Arg(10)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return executaBenchmarksQt(argc, argv); }
