// What Remove does to the items behind a removed one, for every collection type of the
// model, and the failures of the adding members that leave a collection unchanged.
#include "model/Animacoes.h"
#include "model/Arrastar.h"
#include "model/ArrastarImagens.h"
#include "model/ArrastarN.h"
#include "model/Buscas.h"
#include "model/Filmes.h"
#include "model/FlashNavegadorProgramas.h"
#include "model/Gifs.h"
#include "model/Giras.h"
#include "model/Imagens.h"
#include "model/Liga.h"
#include "model/ListaObjetos.h"
#include "model/Preenchimentos.h"
#include "model/Rotulos.h"
#include "model/Testes.h"
#include "model/TextosMensagensFormas.h"

#include "NumeroDoErro.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Descriptor collections whose AddNew takes a Campos struct with nIndice and sKey.
template <typename C, bool Renumera>
struct PorCampos {
    using Col = C;
    // Tells RemovePolicy which outcome to expect after a removal by position: true when the items
    // behind the gap are lowered by one, false when they keep their numbers.
    static constexpr bool renumera = Renumera;
    static void adiciona(Col& col, int n, const QString& chave)
    {
        typename C::Campos c;
        // The cast follows each collection's own field type. A 16-bit field would already turn
        // 32768 into -32768 here, before AddNew could refuse it, so the overflow test needs
        // collections with a wider field.
        c.nIndice = static_cast<decltype(c.nIndice)>(n);
        c.sKey = chave;
        col.AddNew(c);
    }
    static int numero(const typename C::Item_t& item)
    {
        // Some descriptors keep the number in a position object, others directly on the item. The
        // choice is made at compile time and the branch not taken is never instantiated, so an
        // item type without posicao still compiles.
        if constexpr (requires { item.posicao->indice; })
            return item.posicao->indice;
        else
            return item.indice;
    }
};

struct PosicaoObjs {
    using Col = ColPosicaoObj;
    static constexpr bool renumera = false;
    static void adiciona(Col& col, int n, const QString& chave)
    {
        // n goes in twice, as the index within the kind and as the position in the list; numero
        // reads back the index alone.
        col.Add(QStringLiteral("imagem"), static_cast<int16_t>(n), static_cast<int16_t>(n), 0, true, chave);
    }
    static int numero(const LTposicaoObj& e) { return e.indice; }
};

struct FilmesWmp {
    using Col = ColFilmesWmp;
    static constexpr bool renumera = false;
    static void adiciona(Col& col, int n, const QString& chave)
    {
        LT_filme_wmp valores;
        // The number lives in the position object, so one has to exist before it can be written. A
        // new one for each call keeps the items from sharing a number.
        valores.posicao = std::make_shared<PosicaoObj>();
        valores.posicao->indice = static_cast<int16_t>(n);
        col.Add(valores, chave);
    }
    static int numero(const LT_filme_wmp& f) { return f.posicao->indice; }
};

struct Programas {
    using Col = ColProgramas;
    static constexpr bool renumera = false;
    static void adiciona(Col& col, int n, const QString& chave)
    {
        // The number travels as the text of arquivo, 3 as "3", and numero turns it back with
        // toInt.
        col.Add(QString::number(n), 0, 0, 0, 0, chave);
    }
    static int numero(const ObjPrograma& p) { return p.arquivo.toInt(); }
};

struct Figuras {
    using Col = FigurasAnim;
    static constexpr bool renumera = false;
    static void adiciona(Col& col, int n, const QString& chave)
    {
        // The byte is wide enough here: the tests that use this type number their items from 1 to
        // 5.
        col.Add(static_cast<uint8_t>(n), QString(), nullptr, chave);
    }
    static int numero(const ObjFiguraAnima& f) { return f.posicao; }
};

struct Caminho {
    using Col = Caminhamento;
    static constexpr bool renumera = false;
    // The two values after n are its multiples, so a mix-up of the arguments would show: item 2
    // goes in as 2, 20, 40 and must read back as 2.
    static void adiciona(Col& col, int n, const QString& chave) { col.Add(n, 10 * n, 20 * n, chave); }
    static int numero(const AnimCaminho& p) { return p.cam_indice; }
};

struct SequenciaAnimacao {
    using Col = RoboSeqAni;
    static constexpr bool renumera = false;
    static void adiciona(Col& col, int n, const QString& chave)
    {
        // The first argument stays 1 for every item; n is the second one and comes back as
        // indice_sequencia.
        col.Add(1, n, 0, QString(), 0, vb::Value(int32_t(0)), 0, chave);
    }
    static int numero(const ObjRoboSeqCmd& c) { return c.indice_sequencia; }
};

struct Comandos {
    using Col = ComandosClasse;
    // The items are of the same type as those of SequenciaAnimacao, yet here they are renumbered:
    // the policy belongs to the collection, not to the item.
    static constexpr bool renumera = true;
    static void adiciona(Col& col, int n, const QString& chave)
    {
        col.Add(1, n, 0, QString(), 0, vb::Value(int32_t(0)), vb::Value(int16_t(1)), chave);
    }
    static int numero(const ObjRoboSeqCmd& c) { return c.indice_sequencia; }
};

struct Sensor {
    using Col = RoboSensor;
    static constexpr bool renumera = true;
    static void adiciona(Col& col, int n, const QString& chave)
    {
        // No command list is given, so these cases look at the numbers of the categories alone;
        // RoboTest.cpp covers what happens to their commands.
        col.Add(n, 0.0f, 1.0f, QString(), 0, QString(), 0, nullptr, chave);
    }
    static int numero(const ObjRoboSensorClasses& c) { return c.classe; }
};

// The picture lists (option pictures, rotating pictures): a picture keeps its number.
struct ListaDeFiguras {
    using Col = ListaFiguras;
    static constexpr bool renumera = false;
    static void adiciona(Col& col, int n, const QString& chave) { col.Add(static_cast<uint8_t>(n), QString(), chave); }
    static int numero(const objFigura& f) { return f.posicao; }
};

struct Alternativas {
    using Col = alternativas;
    static constexpr bool renumera = false;
    // As with Programas, the number is carried as text and read back with toInt.
    static void adiciona(Col& col, int n, const QString& chave) { col.Add(QString::number(n), chave); }
    static int numero(const Alternativa_teste& a) { return a.alternativa.toInt(); }
};

// The accepted answers of a blank: an answer keeps its number.
struct Respostas {
    using Col = OpcaoPreenche;
    static constexpr bool renumera = false;
    static void adiciona(Col& col, int n, const QString& chave) { col.Add(static_cast<uint8_t>(n), QString(), chave); }
    static int numero(const ObjTexto& t) { return t.posicao; }
};

// Runs the same checks on any collection through its adapter T, which supplies the collection type
// Col, the flag renumera, and the functions adiciona and numero.
template <typename T>
class Renumeracao : public ::testing::Test {
protected:
    using Col = typename T::Col;

    // Four items numbered 1 to 4 under the keys "k1" to "k4".
    static Col quatroItens()
    {
        Col col;
        for (int n = 1; n <= 4; ++n)
            T::adiciona(col, n, QStringLiteral("k%1").arg(n));
        return col;
    }

    // Reads the numbers in iteration order, so one comparison checks which items are left, their
    // order and their numbers.
    static std::vector<int> numeros(const Col& col)
    {
        std::vector<int> r;
        for (const auto& item : col)
            r.push_back(T::numero(*item));
        return r;
    }
};

using TiposDeColecao = ::testing::Types<
    PorCampos<ColRotulos, true>, PorCampos<ColImagens, true>,
    PorCampos<ColImagensEfeitos, true>, PorCampos<ColTextos, true>,
    PorCampos<ColMensagens, true>, PorCampos<ColLinhas, true>,
    PorCampos<ColRetangulos, true>, PorCampos<ColBuscas, true>, PorCampos<ColFilmes, true>,
    PorCampos<ColFilmesTela, true>, PorCampos<ColFlashes, true>,
    PorCampos<ColIEbrowsers, true>, PorCampos<ColGifs, true>, PorCampos<ColGif, false>,
    PorCampos<ColAnimas, true>, FilmesWmp, Programas, Figuras, Caminho, SequenciaAnimacao,
    Comandos, Sensor, PosicaoObjs, PorCampos<ColArrastar, true>, PorCampos<ColSoltar, true>,
    PorCampos<ColArrastarImagens, true>, PorCampos<ColSoltarImagens, true>,
    PorCampos<ColSoltarN, true>, PorCampos<ColLiga1, true>, PorCampos<ColLiga2, true>,
    PorCampos<ColGiras, true>, PorCampos<ColGirasEfeito, true>, PorCampos<ColTestes, true>,
    PorCampos<ColPreenchimentos, true>, PorCampos<ColDissertativas, true>, ListaDeFiguras,
    Alternativas, Respostas>;
TYPED_TEST_SUITE(Renumeracao, TiposDeColecao);

// Removing position 2 from 1, 2, 3, 4 leaves 1, 3, 4; a renumbering collection then lowers the
// items behind the gap, giving 1, 2, 3. A removal by key leaves 1, 3, 4 in both kinds of
// collection.
TYPED_TEST(Renumeracao, RemovePolicy)
{
    const bool r = TypeParam::renumera;
    // The last position gives the same result under both policies, as nothing stands behind it.
    // "K2" must find the item stored under "k2", since letter case does not count in keys, and a
    // number inside a Variant counts as a position, not as a key.
    struct Caso {
        const char* descricao;
        IndiceChave k;
        int erro;
        std::vector<int> esperado;
    } casos[] = {
        {"middle position", 2, 0, r ? std::vector<int>{1, 2, 3} : std::vector<int>{1, 3, 4}},
        {"first position", 1, 0, r ? std::vector<int>{1, 2, 3} : std::vector<int>{2, 3, 4}},
        {"last position", 4, 0, {1, 2, 3}},
        {"by key, not the last", QStringLiteral("K2"), 0, {1, 3, 4}},
        {"by a Variant position", vb::Value(int16_t(2)), 0,
         r ? std::vector<int>{1, 2, 3} : std::vector<int>{1, 3, 4}},
        {"position 0", 0, vb::ErrSubscript, {1, 2, 3, 4}},
        {"position beyond Count", 5, vb::ErrSubscript, {1, 2, 3, 4}},
        {"unknown key", QStringLiteral("k9"), vb::ErrInvalidCall, {1, 2, 3, 4}},
    };
    for (const Caso& c : casos) {
        // Each case starts from four new items, so no removal carries over into the next case.
        auto col = this->quatroItens();
        EXPECT_EQ(numeroDoErro([&] { col.Remove(c.k); }), c.erro) << c.descricao;
        // Checked after the failing cases too: a Remove that raises an error must leave all four
        // items and their numbers as they were.
        EXPECT_EQ(this->numeros(col), c.esperado) << c.descricao;
    }
}

TYPED_TEST(Renumeracao, DuplicateKeyAddsNothing)
{
    auto col = this->quatroItens();
    // "K3" collides with the stored "k3" because keys ignore letter case. The number 5 is new, so
    // the key alone causes the failure.
    EXPECT_EQ(numeroDoErro([&] { TypeParam::adiciona(col, 5, QStringLiteral("K3")); }),
              vb::ErrDuplicateKey);
    EXPECT_EQ(this->numeros(col), (std::vector<int>{1, 2, 3, 4}));
}

TYPED_TEST(Renumeracao, ClsRenumbersNothing)
{
    auto col = this->quatroItens();
    // Holding the item keeps it alive after cls has emptied the collection, so that its number can
    // still be read.
    const auto segundo = col.Item(2);
    col.cls();
    EXPECT_EQ(col.Count(), 0);
    EXPECT_EQ(TypeParam::numero(*segundo), 2);
}

// The descriptor collections whose index is converted to a 16-bit Integer.
template <typename T>
class IndiceDezesseisBits : public Renumeracao<T> {};
using TiposComIndiceLong = ::testing::Types<
    PorCampos<ColRotulos, true>, PorCampos<ColImagens, true>,
    PorCampos<ColImagensEfeitos, true>, PorCampos<ColTextos, true>,
    PorCampos<ColMensagens, true>, PorCampos<ColRetangulos, true>,
    PorCampos<ColBuscas, true>, PorCampos<ColFilmes, true>, PorCampos<ColFilmesTela, true>,
    PorCampos<ColFlashes, true>, PorCampos<ColIEbrowsers, true>, PorCampos<ColGifs, true>,
    PorCampos<ColGif, false>, PorCampos<ColAnimas, true>, PorCampos<ColArrastar, true>,
    PorCampos<ColSoltar, true>, PorCampos<ColArrastarImagens, true>, PorCampos<ColSoltarImagens, true>,
    PorCampos<ColSoltarN, true>, PorCampos<ColLiga1, true>, PorCampos<ColLiga2, true>,
    PorCampos<ColGiras, true>, PorCampos<ColGirasEfeito, true>, PorCampos<ColTestes, true>,
    PorCampos<ColPreenchimentos, true>, PorCampos<ColDissertativas, true>>;
TYPED_TEST_SUITE(IndiceDezesseisBits, TiposComIndiceLong);

// A 16-bit Integer runs from -32768 to 32767. The first value beyond each end must raise an
// overflow and add nothing, while the two limits themselves must be stored unchanged.
TYPED_TEST(IndiceDezesseisBits, OverflowAddsNothing)
{
    auto col = this->quatroItens();
    for (int n : {32768, -32769}) {
        EXPECT_EQ(numeroDoErro([&] { TypeParam::adiciona(col, n, QString()); }), vb::ErrOverflow);
        EXPECT_EQ(col.Count(), 4);
    }
    TypeParam::adiciona(col, 32767, QString());
    TypeParam::adiciona(col, -32768, QString());
    // The limits stand behind the first four items in the order they were added: the collection
    // does not sort by number.
    EXPECT_EQ(this->numeros(col), (std::vector<int>{1, 2, 3, 4, 32767, -32768}));
}

// The item at the given position is lowered as well. After a removal at position 2, the first item
// that stood behind the gap is the one now at 2, so passing the removed position reaches exactly
// the items to lower.
TEST(Renumeracao, ReorganizeHelpersStartAtTheGivenPosition)
{
    ColLinhas linhas;
    ComandosClasse comandos;
    ColRotulos rotulos;
    // Steps of ten tell the two possible methods apart: lowering turns 10, 20, 30 into 10, 19, 29,
    // while numbering by position would give 1, 2, 3.
    for (int n = 1; n <= 3; ++n) {
        ColLinhas::Campos l;
        l.nIndice = static_cast<int16_t>(10 * n);
        linhas.AddNew(l);
        comandos.Add(1, 10 * n, 0, QString(), 0, vb::Value(int32_t(0)), vb::Value(int32_t(0)));
        ColRotulos::Campos r;
        r.nIndice = 10 * n;
        rotulos.AddNew(r);
    }
    // The numbers are lowered whatever they were, not recomputed from the positions.
    linhas.reorganizaIndiceLinha(2);
    renumeraSequencia(comandos, 2);
    renumeraPosicao(rotulos, 2);
    for (int p = 1; p <= 3; ++p) {
        // Position 1 lies before the start and keeps 10; position 2 goes from 20 to 19 and
        // position 3 from 30 to 29.
        const int esperado = p == 1 ? 10 : 10 * p - 1;
        EXPECT_EQ(linhas.Item(p)->indice, esperado);
        EXPECT_EQ(comandos.Item(p)->indice_sequencia, esperado);
        EXPECT_EQ(rotulos.Item(p)->posicao->indice, esperado);
    }
}

} // namespace
