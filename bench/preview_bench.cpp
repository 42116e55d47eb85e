// Previewing a screen of 100 objects in the screen list's box (offscreen): the clearing of
// the previous preview, the drawing (40 labels, 20 pictures, 15 lines, 15 rectangles and
// 10 message buttons, over a background picture) and the paint of the box.
#include "QtBenchMain.h"
#include "TrovoSchema.h"
#include "loading/ContextoCarga.h"
#include "loading/ObjetosTela.h"
#include "loading/TabelasProjeto.h"
#include "model/Modelo.h"
#include "navigation/Navegacao.h"
#include "navigation/PreviaTela.h"
#include "platform/db/ProjectDatabase.h"
#include "platform/forms/Dialogs.h"
#include "platform/media/MotorFilme.h"
#include "platform/media/Reprodutor.h"
#include "platform/paths/PathMapper.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A throwaway project holding the one screen T1, built whole in the constructor. The folder goes
// when the object does, so a Projeto must outlive whatever opens its path.
struct Projeto {
    QTemporaryDir dir;
    QString path;

    Projeto()
    {
        path = dir.filePath(QStringLiteral("trovo.mdb"));
        // One 320 by 240 picture serves 21 rows: the background's and those of the 20 picture
        // objects.
        QImage figura(320, 240, QImage::Format_RGB32);
        figura.fill(QColor(40, 120, 200));
        figura.save(dir.filePath(QStringLiteral("figura.png")));
        auto db = db::Database::open(path, db::OpenMode::Create);
        db->executeScript(QString::fromUtf8(schema::projectSql()));
        // One transaction spans all the inserts up to the commit at the end. Declared after db, it
        // is destroyed before the database it refers to.
        db::Transaction t(*db);
        const QString tela = QStringLiteral("T1");
        db->insertRow("tela", {{"codigo", tela}, {"largura", 800}, {"altura", 600}, {"cor", 16777215}, {"imagem", 1}});
        db->insertRow("objimagem",
                      {{"tela", tela},
                       {"tipoobj", vb::Value::byte(90)},
                       {"indice", 0},
                       {"posicao", vb::Value::byte(0)},
                       {"arquivo", "figura.png"}});
        // Runs on across the five kinds, so the 100 objects get positions 1 to 100 with no repeat:
        // labels 1 to 40, pictures 41 to 60, and so on.
        int posicao = 0;
        // Adds the place of grid slot i, ten to a row, to a copy of the columns given. Slot 43,
        // the third picture, lands at esquerdo 3 * 1200 = 3600 and topo 4 * 900 = 3600. A size of
        // 1100 by 800 leaves a gap of 100 both ways, so objects in different slots never overlap.
        const auto lugar = [](int i, db::Columns c) {
            c.push_back({"esquerdo", (i % 10) * 1200});
            c.push_back({"topo", (i / 10) * 900});
            c.push_back({"largura", 1100});
            c.push_back({"altura", 800});
            return c;
        };
        // Writes n objects of one kind, numbered from 1. colunas(i) gives the columns peculiar to
        // the kind and may insert rows of its own, which then go in before the object's row.
        const auto objeto = [&](const char* tipo, const char* tabela, int n, const auto& colunas) {
            for (int i = 1; i <= n; ++i) {
                db->insertRow("posicao", {{"tela", tela}, {"objeto", tipo}, {"indice", i}, {"posicao", ++posicao}});
                db::Columns c {{"tela", tela}, {"indice", i}};
                for (const auto& col : colunas(i))
                    c.push_back(col);
                db->insertRow(tabela, c);
            }
        };
        objeto("rotulo", "rotulos", 40, [&](int i) {
            db->insertRow("objtexto",
                          {{"tela", tela},
                           {"tipoobj", vb::Value::byte(3)},
                           {"indice", i},
                           {"posicao", vb::Value::byte(0)},
                           {"Texto", QStringLiteral("rótulo %1").arg(i)}});
            return lugar(i,
                         {{"fonte", "DejaVu Sans"},
                          {"tamanho", 12},
                          {"cor", 0},
                          {"cor_fundo", 16776960},
                          {"estilo", 1},
                          {"rotulo", 1},
                          {"borda", 1}});
        });
        objeto("imagem", "imagens", 20, [&](int i) {
            db->insertRow("objimagem",
                          {{"tela", tela},
                           {"tipoobj", vb::Value::byte(1)},
                           {"indice", i},
                           {"posicao", vb::Value::byte(0)},
                           {"arquivo", "figura.png"}});
            return lugar(40 + i, {{"imagem", 1}, {"borda", 1}});
        });
        // Lines have end points instead of a slot: they run across the whole grid at heights 400
        // to 6000, through the objects placed there.
        objeto("linha", "linhas", 15, [](int i) {
            return db::Columns {{"X1", 0},     {"Y1", i * 400},  {"X2", 12000}, {"Y2", i * 400},
                                {"estilo", 1}, {"espessura", 2}, {"cor", 255}};
        });
        objeto("retangulo", "retangulos", 15, [&](int i) {
            return lugar(60 + i, {{"estilo", 0}, {"espessura", 1}, {"cor", 65280}});
        });
        objeto("mensagem", "mensagens", 10, [&](int i) {
            return lugar(75 + i, {{"fonte", "DejaVu Sans"}, {"tamanho", 12}, {"titulo", "Ok"}, {"imagem", 0}});
        });
        t.commit();
    }
};

// The members' order matters: they are destroyed from last to first, so previa goes before the
// surface, navigation, loader and database it was built on.
struct Lista {
    std::unique_ptr<db::Database> db;
    paths::PathMapper mapa;
    EstadoModelo modelo;
    ObjetosTela objetos;
    TabelasProjeto tabelas;
    EstadoNavegacao estado;
    forms::ScriptedDialogs dialogs;
    std::unique_ptr<ContextoCarga> carga;
    std::unique_ptr<ContextoNavegacao> nav;
    SuperficiePrevia superficie;
    std::unique_ptr<PreviaTela> previa;

    explicit Lista(const Projeto& p) : db(db::openProjectDatabase(p.path)), mapa(p.dir.path())
    {
        criaModelo(modelo, TamanhoDisplay {1024 * 15.0, 768 * 15.0, 15.0, 15.0});
        carga = std::make_unique<ContextoCarga>(*db, mapa, modelo, objetos, tabelas);
        nav = std::make_unique<ContextoNavegacao>(modelo, *carga, estado, dialogs);
        superficie.resize(316, 224);
        superficie.show();
        // Shared by every sound output the factory makes, and kept alive by the lambda that
        // captures it.
        auto registro = std::make_shared<QStringList>();
        previa = std::make_unique<PreviaTela>(
            *nav, superficie,
            PreviaTela::Fabricas {
                [registro](const QString& n) { return std::make_unique<media::SaidaGravada>(n, registro); },
                media::FabricaGravada {}.fabrica()});
    }

    void mostra()
    {
        previa->apagar_Tela_();
        previa->carregar_tela_(QStringLiteral("T1"));
        QApplication::processEvents();
        // processEvents leaves deferred deletions pending, so they are carried out here. Otherwise
        // objects given to deleteLater would pile up from round to round and their cost would
        // escape the measure.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void BM_PreviaTela100(benchmark::State& state)
{
    Projeto projeto;
    Lista lista(projeto);
    // Shown once uncounted, so that each measured round has a full preview to clear and first-time
    // costs stay out.
    lista.mostra();
    for (auto _ : state)
        lista.mostra();
    state.counters["elementos"] = lista.previa->nRotulos + lista.previa->nImagens + lista.previa->nLinhas
        + lista.previa->nRetangulos + lista.previa->nMensagens;
}
BENCHMARK(BM_PreviaTela100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return executaBenchmarksQt(argc, argv);
}
