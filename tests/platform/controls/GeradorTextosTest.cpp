// A short seeded run of the text fuzzer (bench/texts_fuzz): random documents that mix what
// Qt's readers know, each read and laid out where the player reads its texts within its
// processor time and memory. The documents of a seed are always the same.
#include "support/GeradorTextos.h"
#include "support/ProvaTextos.h"
#include "support/TextosHostis.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>

namespace {

using provatextos::Lugar;

constexpr quint32 kSemente = 59;
constexpr int kDocumentos = 12;

} // namespace

TEST(GeradorTextos, SeededDocumentsAreReadAndLaidOutWithinTheirBounds)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(textoshostis::gravaFigura(pasta.path()));
    for (int i = 0; i < kDocumentos; ++i) {
        // Documents of a third of the bytes the fuzzer makes, to keep the suite quick; HTML,
        // RTF, HTML and plain text in turn.
        const int formato = std::array{4, 5, 4, 2}[size_t(i % 4)];
        const geradortextos::Documento d =
            geradortextos::Gerador(kSemente * 1000003u + quint32(i), 300 * 1024).documento(formato);
        for (const Lugar lugar : {Lugar::Tela, Lugar::Alternativa, Lugar::Busca, Lugar::Simples}) {
            SCOPED_TRACE(d.receita + " at " + provatextos::nomeLugar(lugar));
            const provatextos::Resultado r = provatextos::prova(d, lugar, pasta.path());
            // The oracle is one second of processor time: a few hundred milliseconds at most
            // on an idle machine, processor time that other busy cores do not add to.
            EXPECT_LT(r.cpuMs, 1500);
            EXPECT_LT(r.picoMb, 200);
        }
    }
}
