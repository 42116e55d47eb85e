// Loading and showing a screen of N labels from a SQLite project in the real presentation
// window (offscreen), against the floor of the same number of plain QLabels that look the
// same, in a bare window as big as the screen already shown (the previous labels deleted
// each time): floor_same, run beside the benchmark and asked, after the player's screens
// of each size, for the median of as many floor screens of that size, so that the floor
// runs in a process of its own as an outside floor does (in the player's process it would
// pay for the player's heap and windows); and the load of a screen of 100
// objects from a project of 10 and of 2,000 screens, which must not grow with the number
// of screens.
//
// The labels are shown by the player's own show routines.
#include "QtBenchMain.h"
#include "RotulosChao.h"
#include "TrovoSchema.h"
#include "loading/ContextoCarga.h"
#include "loading/ObjetosTela.h"
#include "loading/TabelasProjeto.h"
#include "loading/apagaTela.h"
#include "loading/carregaTela.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/controls/FxLabel.h"
#include "platform/db/ProjectDatabase.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/Colors.h"
#include "presentation/Apresentacao.h"
#include "presentation/MostraMidia.h"
#include "presentation/MostraTela.h"
#include "startup/estadoInicio.h"
#include "window/EstadoExecucao.h"
#include "window/controle.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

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
                // The floor's label, in twips (15 to the pixel).
                const QRect g = chao::geometria(i);
                define("esquerdo", vb::Value(g.x() * 15));
                define("topo", vb::Value(g.y() * 15));
                define("largura", vb::Value(g.width() * 15));
                define("altura", vb::Value(g.height() * 15));
                define("fonte", vb::Value(chao::familia()));
                define("tamanho", vb::Value(chao::kPontos));
                define("cor", vb::Value(vb::fromQColor(chao::corLetra())));
                define("cor_fundo", vb::Value(vb::fromQColor(chao::corFundo())));
                define("estilo", vb::Value(1));   // the background colour is painted
                define("rotulo", vb::Value(1));
                db->execute(insereRotulo, valores);
                db->execute(QStringLiteral("INSERT INTO objtexto (tela, tipoobj, indice, posicao, Texto) VALUES (?, 3, ?, 0, ?)"),
                            {vb::Value(tela), vb::Value(i), vb::Value(chao::texto(i))});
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
    std::unique_ptr<chao::EsperaPintura> espera;

    explicit Player(const Projeto& p) : db(db::openProjectDatabase(p.path)), mapa(p.dir.path())
    {
        criaModelo(modelo, TamanhoDisplay{});
        janela = std::make_unique<controle>(modelo, execucao, ControleServicos{}, OpcoesControle{});
        modelo.objJanelaBase = janela.get();
        modelo.objJanelaAtual = janela.get();
        // The benchmark loads its screens itself: the first activation has no lesson to start.
        execucao.lPrimeiraAtivacao = false;
        janela->show();
        espera = std::make_unique<chao::EsperaPintura>(*janela);
        espera->espera();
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
    // second paint of the whole screen, left to whatever runs next.) The window's paint
    // is waited for as the floor waits for its own. Kept out of line so that a profile
    // can count it apart from the floor.
    [[gnu::noinline]] void mostra(const QString& codigo)
    {
        apagar_Tela(*carga);
        carregar_tela(*carga, codigo, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        espera->espera();
    }

    // Whether the shown screen's labels lie where the floor's lie and look as they look, in
    // a window as big.
    bool comoOChao(int n) const
    {
        if (janela->size() != QGuiApplication::primaryScreen()->geometry().size())
            return false;
        for (int i = 1; i <= n; ++i) {
            const auto* rotulo = qobject_cast<const controls::FxLabel*>(janela->controleObjeto(QStringLiteral("rotulo"), i));
            if (!rotulo || rotulo->geometry() != chao::geometria(i) || rotulo->caption() != chao::texto(i)
                || rotulo->backStyle() == 0 || rotulo->isTransparent() || rotulo->backColor() != chao::corFundo()
                || rotulo->foreColor() != chao::corLetra() || rotulo->font().family() != chao::familia()
                || rotulo->font().pointSize() != chao::kPontos)
                return false;
        }
        return true;
    }
};

double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// The floor: floor_same (beside this program), serving the median of a run of screens.
class ChaoExterno {
public:
    ChaoExterno()
    {
        m_processo.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/floor_same"));
        m_processo.setArguments({QStringLiteral("--serve")});
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start();
        m_processo.waitForStarted();
        // Its start-up (a QApplication, its fonts, its window shown) would otherwise run
        // beside the player's first screen, on the same processor when the benchmark is
        // pinned to one, and count in that screen's cold time.
        while (!m_processo.canReadLine())
            if (!m_processo.waitForReadyRead(30000))
                return;
        m_processo.readLine();
    }
    ~ChaoExterno()
    {
        m_processo.closeWriteChannel();
        if (!m_processo.waitForFinished(10000))
            m_processo.kill();
    }

    struct Medida {
        double medianaMs = -1.0; // negative when the floor does not answer
        double primeiraMs = -1.0;
    };
    // The median ms of `telas` floor screens of `n` labels after `aquecimento` not counted,
    // and the ms of the first of all.
    Medida mede(int n, int telas, int aquecimento)
    {
        m_processo.write(QByteArray::number(n) + ' ' + QByteArray::number(telas) + ' '
                         + QByteArray::number(aquecimento) + '\n');
        m_processo.waitForBytesWritten();
        while (!m_processo.canReadLine())
            if (!m_processo.waitForReadyRead(300000))
                return {};
        const QList<QByteArray> campos = m_processo.readLine().simplified().split(' ');
        bool ok = campos.size() == 2;
        Medida m;
        if (ok)
            m.medianaMs = campos.at(0).toDouble(&ok);
        if (ok)
            m.primeiraMs = campos.at(1).toDouble(&ok);
        return ok ? m : Medida{};
    }

private:
    QProcess m_processo;
};

// The screens of each size are shown as many times in the player as in the floor, and the
// first tenth of them (at least two) is left out of both medians alike: the first screens
// of a size pay for heap growth and caches. The first screen of all is reported apart, as
// cold_ms beside the floor's own first screen (floor_cold_ms); run alone in a process
// (--benchmark_filter=ShowScreenOfLabels/1000), it is the process's first screen, as the
// floor's is.
void ShowScreenOfLabels(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Projeto projeto(2, n);
    Player player(projeto);
    ChaoExterno chao;
    int s = 0;
    std::vector<double> mostraMs;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        player.mostra(Projeto::codigo(s));
        mostraMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        s = 1 - s;
    }
    if (player.modelo.atual.colRotulos->Count() != n) {
        state.SkipWithError("the screen did not load its labels");
        return;
    }
    if (!player.comoOChao(n)) {
        state.SkipWithError("the screen's labels do not lie where the floor's do or do not look the same");
        return;
    }
    const int telas = static_cast<int>(mostraMs.size());
    const int aquecimento = std::max(2, telas / 10);
    if (telas <= aquecimento) {
        state.SkipWithError("too few screens to leave the first ones out");
        return;
    }
    const ChaoExterno::Medida chaoMs = chao.mede(n, telas - aquecimento, aquecimento);
    if (chaoMs.medianaMs <= 0.0) {
        state.SkipWithError("the floor (floor_same --serve) did not answer");
        return;
    }
    // Medians, as floor_same reports: a screen that the loaded machine interrupted does not
    // weigh on them.
    const double playerMs = mediana(std::vector<double>(mostraMs.begin() + aquecimento, mostraMs.end()));
    state.counters["floor_ms"] = chaoMs.medianaMs;
    state.counters["player_ms"] = playerMs;
    state.counters["ratio"] = playerMs / chaoMs.medianaMs;
    state.counters["cold_ms"] = mostraMs.front();
    state.counters["floor_cold_ms"] = chaoMs.primeiraMs;
    state.counters["cold_ratio"] = mostraMs.front() / chaoMs.primeiraMs;
}
// As many screens of each size as floor_same shows alone in about a second.
BENCHMARK(ShowScreenOfLabels)->Arg(10)->Iterations(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ShowScreenOfLabels)->Arg(100)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ShowScreenOfLabels)->Arg(1000)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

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
