// Reading RTF documents of growing size: the reader's time must grow linearly with the
// size. Each run reads the document into a fresh QTextDocument and lays it out once at a
// fixed width, as the rich-text box shows it. Then the hostile texts (support/TextosHostis.h),
// read by their format's reader within the bounds of a text and laid out whole the same way.
#include "platform/controls/RtfReader.h"
#include "platform/controls/TextoRico.h"
#include "QtBenchMain.h"
#include "support/RtfGrande.h"
#include "support/TextosHostis.h"

#include <QApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

void le(benchmark::State& state, rtfgrande::Tipo tipo)
{
    const QByteArray rtf = rtfgrande::documento(qsizetype(state.range(0)) * 1024, tipo);
    for (auto _ : state) {
        QTextDocument doc;
        controls::leRtf(rtf, doc);
        doc.setTextWidth(600);
        benchmark::DoNotOptimize(doc.size());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.SetComplexityN(rtf.size());
}

void LessonText(benchmark::State& state) { le(state, rtfgrande::Tipo::Licao); }
void DamagedLessonText(benchmark::State& state) { le(state, rtfgrande::Tipo::Danificado); }
void OneLargeTable(benchmark::State& state) { le(state, rtfgrande::Tipo::Tabela); }

// Hostile text number range(0), read and laid out whole at 400 pixels.
void HostileText(benchmark::State& state)
{
    const textoshostis::Texto texto = textoshostis::textos().at(size_t(state.range(0)));
    state.SetLabel(texto.nome);
    for (auto _ : state) {
        QTextDocument doc;
        controls::carregaDocumento(texto.dados, texto.formato, doc);
        doc.setTextWidth(400);
        benchmark::DoNotOptimize(doc.size());
    }
}

} // namespace

// Sizes in kilobytes, up to 1 MB (the table stays under the document's cell limit).
BENCHMARK(LessonText)->RangeMultiplier(2)->Range(128, 1024)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(DamagedLessonText)->RangeMultiplier(2)->Range(128, 1024)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(OneLargeTable)->RangeMultiplier(2)->Range(128, 512)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(HostileText)->DenseRange(0, int(textoshostis::textos().size()) - 1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return executaBenchmarksQt(argc, argv); }
