// The shown screen rendered into a picture: a screen of 100 objects (labels opaque and
// transparent, pictures, rotating pictures, lines and rectangles) in the real presentation
// window (offscreen), against the Qt floor of painting the same widgets with
// QWidget::render into an image of the body's size.
#include "QtBenchMain.h"

#include "accessories/RenderizaTela.h"
#include "model/Modelo.h"
#include "window/EstadoExecucao.h"
#include "window/controle.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Tela100 {
    EstadoModelo modelo;
    EstadoExecucao execucao;
    std::unique_ptr<controle> janela;

    Tela100()
    {
        criaModelo(modelo, TamanhoDisplay{});
        janela = std::make_unique<controle>(modelo, execucao, ControleServicos{}, OpcoesControle{});
        modelo.objJanelaBase = janela.get();
        modelo.objJanelaAtual = janela.get();
        janela->picCorpo->resize(800, 600);
        janela->picCorpo->setBackColor(QColor(240, 240, 230));
        QImage figura(60, 40, QImage::Format_RGB32);
        figura.fill(QColor(200, 80, 40));
        for (int i = 1; i <= 100; ++i) {
            const QRect r((i % 10) * 80, (i / 10) * 55, 70, 45);
            switch (i % 5) {
            case 0:
            case 1: {
                controls::FxLabel* l = janela->rotulo.Load(i, QStringLiteral("rotulo"));
                l->setGeometry(r);
                l->setCaption(QStringLiteral("Rótulo %1").arg(i));
                l->setBackColor(Qt::yellow);
                l->setBackStyle(i % 5 == 0 ? 0 : 1);
                l->show();
                break;
            }
            case 2: {
                controls::FxImage* c = janela->imagem.Load(i, QStringLiteral("imagem"));
                c->setGeometry(r);
                c->setPicture(figura);
                c->show();
                break;
            }
            case 3: {
                forms::Line* l = janela->linha.Load(i, QStringLiteral("linha"));
                l->setPoints(r.topLeft(), r.bottomRight());
                l->show();
                break;
            }
            default: {
                forms::Shape* s = janela->retangulo.Load(i, QStringLiteral("retangulo"));
                s->setGeometry(r);
                s->setBackStyle(1);
                s->setBackColor(Qt::cyan);
                s->show();
                break;
            }
            }
        }
    }
};

// Made once and kept to the end of the program (the window must not outlive the
// application at exit).
Tela100& tela()
{
    static Tela100* t = new Tela100;
    return *t;
}

void RenderizaTela100(benchmark::State& state)
{
    Tela100& t = tela();
    for (auto _ : state) {
        QImage i = renderizacao::renderiza(*t.janela, renderizacao::Membro::Captura);
        benchmark::DoNotOptimize(i.constBits());
    }
}
BENCHMARK(RenderizaTela100)->Unit(benchmark::kMillisecond);

void PisoQtRender100(benchmark::State& state)
{
    Tela100& t = tela();
    for (auto _ : state) {
        QImage i(t.janela->picCorpo->size(), QImage::Format_RGB32);
        t.janela->picCorpo->render(&i);
        benchmark::DoNotOptimize(i.constBits());
    }
}
BENCHMARK(PisoQtRender100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return executaBenchmarksQt(argc, argv); }
