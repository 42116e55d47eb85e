// A short seeded run of the text fuzzer (bench/texts_fuzz): random documents that mix what
// Qt's readers know, each read and laid out where the player reads its texts (boxes,
// alternatives, the search, the hint, a screen of every kind of box) within its processor
// time and memory. The documents of a seed are always the same.
#include "support/GeradorTextos.h"
#include "support/ProvaTextos.h"
#include "support/TextosHostis.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

using provatextos::Lugar;

constexpr quint32 kSemente = 59;
constexpr int kDocumentos = 12;

// The documents the fuzzer found took over a second or 200 MB somewhere the player reads
// texts, by their seed and index, and what made them cost.
const struct Achado {
    quint32 semente;
    int indice;
    const char* custo;
    bool trinta = false; // found on thirty boxes of one screen (the other places are quicker)
    // found at this place of its own (the screen's other places are quicker), or none
    std::optional<Lugar> lugar = std::nullopt;
} kAchados[] = {
    {1, 2, "27,534 pictures in one paragraph after 57,184 selectors"},
    {1, 16, "25,843 floating pictures in one paragraph"},
    {1, 18, "2,701 pictures in one paragraph after a long word"},
    {1, 45, "4,965 pictures in one paragraph"},
    {1, 50, "1,847 pictures in one paragraph after a table"},
    {1, 163, "pictures after a style sheet of 13,240 selectors"},
    {1, 182, "1,312 floating pictures in one paragraph"},
    {2, 0, "3,778 selectors before 2,075 elements, on thirty boxes", true},
    {2, 71, "a style sheet of 105,435 selectors of every kind"},
    {5, 134, "a list of 10,233 items nested eight deep"},
    {9, 32, "28,775 pictures matched by 5,471 selectors of their name"},
    {8, 30, "25,634 RTF groups, on thirty boxes", true},
    {3, 70, "12,587 elements with style attributes, on thirty boxes", true},
    {3, 130, "an RTF word of 57,155 characters, on thirty boxes", true},
    {4, 40, "11,029 RTF groups and 247 rows, on thirty boxes", true},
    {11, 154, "3,759 paragraphs under margins of three million pixels from a style sheet, past the height"},
    {35, 30, "13,652 RTF groups and 1,155 floating pictures that cannot be read, on thirty boxes", true},
    {1, 18, "an HTML text of 2,701 pictures as the text of thirty drag pieces, read as HTML", false, Lugar::Pecas},
};

} // namespace

TEST(GeradorTextos, EachDocumentFoundIsReadAndLaidOutWithinItsBounds)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(textoshostis::gravaFigura(pasta.path()));
    for (const Achado& a : kAchados) {
        const geradortextos::Documento d = geradortextos::documento(a.semente, a.indice);
        for (const Lugar lugar : {Lugar::Tela, Lugar::Alternativa, Lugar::Busca, Lugar::Simples, Lugar::Trinta,
                                  Lugar::Pecas}) {
            if ((lugar == Lugar::Trinta && !a.trinta) || (lugar == Lugar::Pecas && a.lugar != Lugar::Pecas))
                continue;
            SCOPED_TRACE(std::string(a.custo) + " at " + provatextos::nomeLugar(lugar));
            const provatextos::Resultado r = provatextos::prova(d, lugar, pasta.path());
            EXPECT_LT(r.cpuMs, 1500);
            EXPECT_LT(r.picoMb, 200);
        }
    }
}

TEST(GeradorTextos, SeededDocumentsAreReadAndLaidOutWithinTheirBounds)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(textoshostis::gravaFigura(pasta.path()));
    for (int i = 0; i < kDocumentos; ++i) {
        // Documents of a third of the bytes the fuzzer makes, to keep the suite quick; HTML,
        // RTF, HTML and plain text in turn.
        const int formato = std::array{4, 5, 4, 2}[size_t(i % 4)];
        const geradortextos::Documento d = geradortextos::documento(kSemente, i, 300 * 1024, formato);
        for (const Lugar lugar : {Lugar::Tela, Lugar::Alternativa, Lugar::Busca, Lugar::Simples, Lugar::Dica,
                                  Lugar::TelaMista}) {
            SCOPED_TRACE(d.receita + " at " + provatextos::nomeLugar(lugar));
            const provatextos::Resultado r = provatextos::prova(d, lugar, pasta.path());
            // The oracle is one second of processor time: a few hundred milliseconds at most
            // on an idle machine, processor time that other busy cores do not add to.
            EXPECT_LT(r.cpuMs, 1500);
            EXPECT_LT(r.picoMb, 200);
        }
    }
}

// The same run in the letters of other writing systems (scripts written without spaces,
// ideographs, scripts outside the basic plane, and mixes of them), and on a screen of thirty
// choice alternatives, which share the bounds of one text.
TEST(GeradorTextos, SeededDocumentsInOtherScriptsAreReadAndLaidOutWithinTheirBounds)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(textoshostis::gravaFigura(pasta.path()));
    for (int i = 0; i < kDocumentos; ++i) {
        const int formato = std::array{4, 2, 5, 4}[size_t(i % 4)];
        const geradortextos::Documento d = geradortextos::documentoEmEscritas(kSemente, i, 300 * 1024, formato);
        for (const Lugar lugar : {Lugar::Tela, Lugar::Alternativa, Lugar::Busca, Lugar::Simples, Lugar::TrintaAlternativas,
                                  Lugar::Dica, Lugar::TelaMista}) {
            SCOPED_TRACE(d.receita + " at " + provatextos::nomeLugar(lugar));
            const provatextos::Resultado r = provatextos::prova(d, lugar, pasta.path());
            EXPECT_LT(r.cpuMs, 1500);
            EXPECT_LT(r.picoMb, 200);
        }
    }
}
