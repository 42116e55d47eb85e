// The answer lookups of the register: what each finds on the bound entry, their not-found
// values, and that nothing is found while no entry is bound.
#include "evaluation/BuscaResposta.h"

#include "RegistroTeste.h"

namespace {

class BuscaRespostaTest : public RegistroTeste {
protected:
    // The shown screen's answers, as (kind, index, item).
    void respostas()
    {
        ExeTela& t = *entradaAtual("T01");
        registro(t, 7, 2).resposta = "B";                      // 1
        registro(t, 8, 2).indice_soltar = 4;                   // 2
        registro(t, 23, 5, 0, 1, 1, 1).indice_soltar = 7;      // 3
        registro(t, 23, 5, 0, 1, 1, 2).indice_soltar = 8;      // 4
        ExeObjeto& preenche = registro(t, 4, 3);               // 5
        preenche.textopreenchido = "sol";
        preenche.resposta = "outro";
        registro(t, 12, 3).alternativa_selecionada = 2;        // 6
        registro(t, 28, 4).alternativa_selecionada = 0;        // 7
        registro(t, 28, 6).alternativa_selecionada = 3;        // 8
        registro(t, 10, 9).indice_soltar = 40000;              // 9
        registro(t, 7, 2).resposta = "C";                      // 10: a later twin
    }
};

} // namespace

TEST_F(BuscaRespostaTest, WithNoEntryBoundEveryLookupGivesItsNotFoundValue)
{
    novaEntrada("T01");
    ASSERT_FALSE(m.objExeTelaAtual);
    EXPECT_FALSE(existeResposta(m, 7, 1, 0));
    EXPECT_EQ(localizaResposta(m, 7, 1, 0), -1);
    EXPECT_EQ(localizaRespostaTela(nullptr, 7, 1, 0), -1);
    EXPECT_EQ(alternativaSelecionada(m, 12, 1), -1);
    EXPECT_EQ(alternativaSelecionadaVest(m, 1), 0);
    EXPECT_EQ(indiceSoltar(m, 8, 1), -1);
    EXPECT_EQ(textoResposta(m, 4, 1), "");
    EXPECT_EQ(localizaExeTela(m, "T02"), 0);
    m.colExeTela.reset();
    EXPECT_EQ(localizaExeTela(m, "T01"), 0);
}

TEST_F(BuscaRespostaTest, RecordsAreFoundByKindIndexAndItem)
{
    respostas();
    struct Caso {
        int tipo, indice, item;
        int posicao;
    };
    for (const Caso& c : {Caso{7, 2, 0, 1}, Caso{8, 2, 0, 2}, Caso{23, 5, 2, 4}, Caso{23, 5, 1, 3},
                          Caso{23, 5, 0, -1}, Caso{4, 3, 0, 5}, Caso{4, 2, 0, -1}, Caso{9, 2, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << c.tipo << "," << c.indice << "," << c.item);
        EXPECT_EQ(localizaResposta(m, uint8_t(c.tipo), c.indice, c.item), c.posicao);
        EXPECT_EQ(existeResposta(m, uint8_t(c.tipo), c.indice, c.item), c.posicao != -1);
        EXPECT_EQ(localizaRespostaTela(m.objExeTelaAtual.get(), uint8_t(c.tipo), c.indice, c.item), c.posicao);
    }
}

TEST_F(BuscaRespostaTest, FieldLookupsReadTheFirstRecordOfTheKindAndIndex)
{
    respostas();
    struct Caso {
        int tipo, indice;
        int alternativa, soltar;
        const char* texto;
    };
    for (const Caso& c : {
             Caso{8, 2, 0, 4, ""},       // the kind must match: not the test of index 2
             Caso{7, 2, 0, 0, "B"},      // the first of two twins
             Caso{23, 5, 0, 7, ""},      // the first item of the object
             Caso{4, 3, 0, 0, "sol"},    // a blank gives its typed text, not resposta
             Caso{12, 3, 2, 0, ""},      // another kind gives no text
             Caso{10, 9, 0, -1, ""},     // a partner beyond 16 bits is not given
             Caso{7, 9, -1, -1, ""},     // absent
         }) {
        SCOPED_TRACE(testing::Message() << c.tipo << "," << c.indice);
        EXPECT_EQ(alternativaSelecionada(m, uint8_t(c.tipo), c.indice), c.alternativa);
        EXPECT_EQ(indiceSoltar(m, uint8_t(c.tipo), c.indice), c.soltar);
        EXPECT_EQ(textoResposta(m, uint8_t(c.tipo), c.indice), c.texto);
    }
}

TEST_F(BuscaRespostaTest, AnExamTestWithoutAChoiceReadsLikeNoRecord)
{
    respostas();
    EXPECT_EQ(alternativaSelecionadaVest(m, 4), 0);
    EXPECT_EQ(alternativaSelecionadaVest(m, 6), 3);
    EXPECT_EQ(alternativaSelecionadaVest(m, 7), 0);
}

TEST_F(BuscaRespostaTest, ScreenCodesMatchExactly)
{
    novaEntrada("T01");
    novaEntrada("t02");
    novaEntrada("T02");
    struct Caso {
        const char* codigo;
        int posicao;
    };
    for (const Caso& c : {Caso{"T01", 1}, Caso{"t01", 0}, Caso{"T01 ", 0}, Caso{"T02", 3}, Caso{"t02", 2}}) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(localizaExeTela(m, c.codigo), c.posicao);
    }
}
