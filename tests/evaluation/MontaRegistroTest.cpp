// Building the exercise register of an exam-style test project from the screens' exercise
// rows, binding the shown screen's entry, and the queries that walk the whole register.
#include "evaluation/MontaRegistro.h"

#include "RegistroTeste.h"

#include <tuple>
#include <vector>

namespace {

// (tipoobj, indice, indice_obj, feito) of every record of an entry, in order.
using Linha = std::tuple<int, int, int, int>;

// Flattens an entry into comparable tuples in register order, so one EXPECT_EQ on the result
// checks the number of records, their order and their fields together. Weight and mark are left
// out, so a test that cares about them has to read the records itself.
std::vector<Linha> linhas(const ExeTela& tela)
{
    std::vector<Linha> r;
    for (const auto& obj : *tela.ColExeObjetos)
        r.emplace_back(obj->tipoobj, obj->indice, obj->indice_obj, obj->feito);
    return r;
}

// licao() only fills the project's tables, the screen list and the project flags. No entry exists
// until a test calls one of the build functions.
class MontaRegistroTest : public RegistroTeste {
protected:
    // A lesson: T01 with five exercise rows (a many-to-one drag of three pictures, one of
    // them without a target), T02 whose rows are not exercises, T03 with a linking item,
    // and T09 reached only through a link.
    void licao()
    {
        projeto.addExercisePosition("T01", "teste", 1, 1);
        projeto.addExercisePosition("T01", "preenchimento", 2, 2);
        // One position row stands for the whole drag; the three arrastar_n rows below turn it into
        // three records that share index 3 and differ in indice_obj. Their orfa values are 0, 1
        // and absent, and only the 1 makes a record start as done.
        projeto.addExercisePosition("T01", "arrastar_n", 3, 3);
        projeto.insert("arrastar_n", {{"tela", "T01"}, {"indice", 3}, {"indice_obj", 1}, {"orfa", 0}});
        projeto.insert("arrastar_n", {{"tela", "T01"}, {"indice", 3}, {"indice_obj", 2}, {"orfa", 1}});
        projeto.insert("arrastar_n", {{"tela", "T01"}, {"indice", 3}, {"indice_obj", 3}});
        // Same index as the drag of T01 but on another screen: if the pictures were looked up by
        // index alone, T01 would get a fourth drag record.
        projeto.insert("arrastar_n", {{"tela", "T02"}, {"indice", 3}, {"indice_obj", 1}});
        projeto.addExercisePosition("T01", "animacao", 4, 4);
        projeto.addExercisePosition("T01", "teste_vest", 5, 5);
        // The two ways a row is not an exercise: exercicio is 0 here and absent in the next row.
        // T02 therefore gets no entry at all, not an empty one.
        projeto.insert("posicao", {{"tela", "T02"}, {"objeto", "teste"}, {"indice", 1}, {"posicao", 1}, {"exercicio", 0}});
        projeto.insert("posicao", {{"tela", "T02"}, {"objeto", "rotulo"}, {"indice", 1}, {"posicao", 2}});
        projeto.addExercisePosition("T03", "liga1", 1, 1);
        projeto.addExercisePosition("T09", "dissertativa", 1, 1);
        // Slot 0 is a filler, because the screens count from 1. T09 is left out on purpose, so
        // that it can only come from the search list.
        m.vetCodTelas = {QString(), "T01", "T02", "T03"};
        projetoAtual().codigo = "P1";
        projetoAtual().teste_vest = 1;
        // Needed by the pending-screen query, which answers with an empty code while this flag is
        // 0.
        projetoAtual().grava_teste_detalhe = 1;
    }
};

} // namespace

TEST_F(MontaRegistroTest, TheLessonsScreensWithExercisesGetOneEntryEachWithEveryObjectNotDone)
{
    licao();
    carregaExerciciosTelas(contexto(), m.vetCodTelas);

    ASSERT_EQ(m.colExeTela->Count(), 2);
    const ExeTela& t01 = *m.colExeTela->Item(1);
    EXPECT_EQ(t01.codigo, "T01");
    // Five position rows give six records: the drag row expands to three, the animation row to
    // none, and the other three rows to one each.
    EXPECT_EQ(linhas(t01), (std::vector<Linha>{
                               {7, 1, 0, 0},
                               {4, 2, 0, 0},
                               {23, 3, 1, 0},
                               {23, 3, 2, 1}, // belongs to no target: done
                               {23, 3, 3, 0},
                               // row 4, a kind no answer is recorded for: no record
                               {28, 5, 0, 0},
                           }));
    // Building in advance does not count as loading: entrou_link stays 0 until registraExeTela
    // meets the entry.
    EXPECT_EQ(t01.entrou_link, 0);
    EXPECT_EQ(t01.n_link, 0);
    // A new record carries no weight yet. The grade sums fill in the weight of an unanswered
    // exercise later, from its statement.
    for (const auto& obj : *t01.ColExeObjetos) {
        EXPECT_EQ(obj->peso, 0.0f);
        EXPECT_EQ(obj->certoerrado, 0.0f);
    }
    EXPECT_EQ(m.colExeTela->Item(2)->codigo, "T03");
    EXPECT_EQ(linhas(*m.colExeTela->Item(2)), (std::vector<Linha>{{15, 1, 0, 0}}));
    EXPECT_EQ(primeiraTelaPendente(m), "T01");
}

TEST_F(MontaRegistroTest, WithoutTheDrawTheSearchListBringsScreensReachedOnlyThroughLinks)
{
    licao();
    std::vector<QString> pedidos;
    // Records every request, so the comparison below proves both that the project's code is passed
    // and that the list is asked for exactly once.
    servicos.montaListaTelas = [&pedidos](const QString& codigo) {
        pedidos.push_back(codigo);
        return std::vector<QString>{"T01", "T02", "T03", "T09"};
    };
    carregaExercicios(contexto());

    EXPECT_EQ(pedidos, std::vector<QString>{"P1"});
    ASSERT_EQ(m.colExeTela->Count(), 3);
    EXPECT_EQ(m.colExeTela->Item(3)->codigo, "T09");
    EXPECT_EQ(linhas(*m.colExeTela->Item(3)), (std::vector<Linha>{{20, 1, 0, 0}}));
}

// The same call as in the test before, but with no montaListaTelas set here: the build falls back
// on vetCodTelas, and T09 stays out.
TEST_F(MontaRegistroTest, WithoutASearchListTheLessonsScreensAreRegistered)
{
    licao();
    carregaExercicios(contexto());
    ASSERT_EQ(m.colExeTela->Count(), 2);
    EXPECT_EQ(m.colExeTela->Item(2)->codigo, "T03");
}

TEST_F(MontaRegistroTest, AnEmptyListBuildsNothing)
{
    licao();
    // A list holding only the filler slot and a list without even that slot must both end without
    // an entry; the second has no element 0 to skip.
    carregaExerciciosTelas(contexto(), {QString()});
    carregaExerciciosTelas(contexto(), {});
    EXPECT_EQ(m.colExeTela->Count(), 0);
    EXPECT_EQ(primeiraTelaPendente(m), "");
}

TEST_F(MontaRegistroTest, ARowWithoutAnIndexIsPassedOverAndTheBuildGoesOn)
{
    projeto.addExercisePosition("T01", "teste", 1, 1);
    // No indice is given, so this row cannot become a record. The picture below without an
    // indice_obj is dropped in the same way although its drag row is valid, which leaves {23, 3,
    // 2} as the drag's only record.
    projeto.insert("posicao", {{"tela", "T01"}, {"objeto", "gira"}, {"posicao", 2}, {"exercicio", 1}});
    projeto.addExercisePosition("T01", "arrastar_n", 3, 3);
    projeto.insert("arrastar_n", {{"tela", "T01"}, {"indice", 3}, {"orfa", 0}});
    projeto.insert("arrastar_n", {{"tela", "T01"}, {"indice", 3}, {"indice_obj", 2}});
    projeto.addExercisePosition("T02", "gira", 1, 1);

    carregaExerciciosTelas(contexto(), {QString(), "T01", "T02"});

    ASSERT_EQ(m.colExeTela->Count(), 2);
    EXPECT_EQ(linhas(*m.colExeTela->Item(1)), (std::vector<Linha>{{7, 1, 0, 0}, {23, 3, 2, 0}}));
    EXPECT_EQ(linhas(*m.colExeTela->Item(2)), (std::vector<Linha>{{12, 1, 0, 0}}));
}

// Pictures and labels marked as exercises: only a right-answer object (registra_imagem 2)
// waits for the learner's click; a wrong-answer object, one that answers nothing and a row
// whose object is missing leave nothing open.
TEST_F(MontaRegistroTest, OnlyRightAnswerObjectsAreRegisteredAsOpenExercises)
{
    struct Objeto {
        const char* tabela;
        const char* nome;
        int indice;
        int registra; // -1: no row of the object
    };
    // The value 3 shows that the test is for exactly 2, not for 2 or more. Pictures and labels
    // both get a 2 and a 1, at different indexes, so mixing up the two tables would change the
    // result.
    const Objeto objetos[] = {{"imagens", "imagem", 1, 2}, {"imagens", "imagem", 2, 1}, {"imagens", "imagem", 3, 0},
                              {"imagens", "imagem", 4, -1}, {"rotulos", "rotulo", 1, 1}, {"rotulos", "rotulo", 2, 2},
                              {"rotulos", "rotulo", 3, 3}};
    int posicao = 0;
    for (const Objeto& o : objetos) {
        projeto.addExercisePosition("T01", o.nome, o.indice, ++posicao);
        if (o.registra >= 0)
            projeto.insert(o.tabela, {{"tela", "T01"}, {"indice", o.indice}, {"registra_imagem", o.registra}});
    }
    // An ordinary exercise after all the passed-over rows, to show that skipping them does not end
    // the screen's build.
    projeto.addExercisePosition("T01", "teste", 1, ++posicao);
    // The same objects on another screen are not this screen's.
    projeto.insert("imagens", {{"tela", "T02"}, {"indice", 2}, {"registra_imagem", 2}});

    carregaExerciciosTelas(contexto(), {QString(), "T01"});

    ASSERT_EQ(m.colExeTela->Count(), 1);
    EXPECT_EQ(linhas(*m.colExeTela->Item(1)), (std::vector<Linha>{{1, 1, 0, 0}, {3, 2, 0, 0}, {7, 1, 0, 0}}));
}

// A screen whose rows marked as exercises are all of kinds no answer is recorded for (a
// picture with an effect, an animation, a misspelt name) has nothing waiting: the end neither
// offers it for review nor counts it wrong.
TEST_F(MontaRegistroTest, RowsOfKindsNoAnswerReachesLeaveNothingOpen)
{
    int posicao = 0;
    for (const char* nome : {"imagem_efeito", "animacao", "Teste"})
        projeto.addExercisePosition("T01", nome, 1, ++posicao);
    projeto.addExercisePosition("T02", "animacao", 1, ++posicao);
    projeto.addExercisePosition("T02", "gira", 2, ++posicao);

    carregaExerciciosTelas(contexto(), {QString(), "T01", "T02"});

    // Whether T01 gets an empty entry or none is left open; what matters is that it holds no
    // record. For the same reason T02 is searched by code below instead of by position.
    for (const auto& entrada : *m.colExeTela) {
        if (entrada->codigo == "T01") {
            EXPECT_EQ(entrada->ColExeObjetos->Count(), 0);
        }
    }
    const auto t02 = std::find_if(m.colExeTela->begin(), m.colExeTela->end(),
                                  [](const auto& e) { return e->codigo == "T02"; });
    // Stops the test before the iterator is dereferenced if T02 is missing.
    ASSERT_NE(t02, m.colExeTela->end());
    EXPECT_EQ(linhas(**t02), (std::vector<Linha>{{12, 2, 0, 0}}));
    (*t02)->ColExeObjetos->Item(1)->feito = 1;
    // With the only record of T02 done, an answer other than the empty code would mean that a row
    // of T01 had left something open.
    EXPECT_EQ(primeiraTelaPendente(m), "");
}

TEST_F(MontaRegistroTest, KindNamesAreComparedExactly)
{
    struct Caso {
        const char* nome;
        int tipo;
    };
    // Type 0 means that no answer is recorded for the name, so the build makes no record of it.
    // The zero cases cover a difference in case only, a name that merely starts like a known one,
    // and the empty name.
    for (const Caso& c : {Caso{"imagem", 1}, Caso{"rotulo", 3}, Caso{"preenchimento", 4}, Caso{"teste", 7},
                          Caso{"arrastar", 8}, Caso{"arrastar_imagem", 10}, Caso{"gira", 12},
                          Caso{"gira_efeito", 13}, Caso{"liga1", 15}, Caso{"dissertativa", 20},
                          Caso{"teste_vest", 28}, Caso{"Teste", 0}, Caso{"imagem_efeito", 0},
                          Caso{"animacao", 0}, Caso{"", 0}}) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TipoObjExercicio(c.nome), c.tipo);
    }
}

TEST_F(MontaRegistroTest, LoadingAScreenTwiceKeepsOneEntryWithItsAnswers)
{
    m.nPilhaLinks = 0;
    registraExeTela(m, "T01");
    ASSERT_EQ(m.colExeTela->Count(), 1);
    // Keeps the pointer, so that the second load can be checked for binding this very object and
    // not an equal new one.
    const auto primeira = m.objExeTelaAtual;
    EXPECT_EQ(primeira->codigo, "T01");
    EXPECT_EQ(primeira->entrou_link, 1);
    EXPECT_EQ(primeira->n_link, 0);
    registro(*primeira, 7, 1, 1.0f);
    // Set by hand to the value marcaEntrouLink gives. Loading the screen again must not put it
    // back to 1, although n_link does follow the new link depth of 3.
    primeira->entrou_link = 2;

    registraExeTela(m, "T02");
    EXPECT_EQ(m.colExeTela->Count(), 2);
    m.nPilhaLinks = 3;
    registraExeTela(m, "T01");
    EXPECT_EQ(m.colExeTela->Count(), 2);
    EXPECT_EQ(m.objExeTelaAtual, primeira);
    EXPECT_EQ(primeira->n_link, 3);
    EXPECT_EQ(primeira->entrou_link, 2);
    EXPECT_EQ(primeira->ColExeObjetos->Count(), 1);
}

// The entry already exists when the screen loads, so registraExeTela has to reuse it: the count
// stays 1 while entrou_link and n_link are brought up to date.
TEST_F(MontaRegistroTest, AScreenBuiltInAdvanceIsMarkedLoadedWhenItLoads)
{
    novaEntrada("T01");
    m.nPilhaLinks = 1;
    registraExeTela(m, "T01");
    EXPECT_EQ(m.colExeTela->Count(), 1);
    EXPECT_EQ(m.objExeTelaAtual->entrou_link, 1);
    EXPECT_EQ(m.objExeTelaAtual->n_link, 1);
}

TEST_F(MontaRegistroTest, TheFirstPendingScreenIsTheFirstEntryHoldingARecordNotDone)
{
    projetoAtual().grava_teste_detalhe = 1;
    auto t1 = novaEntrada("T01");
    registro(*t1, 7, 1, 1.0f, 1.0f, 1);
    // Wrong but done, so not pending: the query looks at feito, not at the mark.
    registro(*t1, 4, 2, 0.0f, 1.0f, 1);
    novaEntrada("T02"); // no records: never pending
    auto t3 = novaEntrada("T03");
    registro(*t3, 7, 1, 1.0f, 1.0f, 1);
    registro(*t3, 28, 2, 0.0f, 1.0f, 0);
    auto t4 = novaEntrada("T04");
    registro(*t4, 7, 1, 0.0f, 1.0f, 0);
    // T03 and T04 both hold a record not done, and the earlier entry wins. One open record is
    // enough, even after a finished one.
    EXPECT_EQ(primeiraTelaPendente(m), "T03");

    // A project that keeps counts alone registers no answers: nothing is pending there.
    projetoAtual().grava_teste_detalhe = 0;
    EXPECT_EQ(primeiraTelaPendente(m), "");
    projetoAtual().grava_teste_detalhe = 1;
    m.colExeTela.reset();
    EXPECT_EQ(primeiraTelaPendente(m), "");
}

TEST_F(MontaRegistroTest, MarcaEntrouLinkTurnsOnlyLoadedEntriesWithAnswersIntoTwo)
{
    struct Caso {
        uint8_t antes;
        bool comRespostas;
        uint8_t depois;
    };
    // Only the first case changes. An entry never loaded stays 0 even with answers, a loaded one
    // without answers stays 1, and 2 is final.
    const std::vector<Caso> casos = {{1, true, 2}, {1, false, 1}, {0, true, 0}, {2, true, 2}, {2, false, 2}};
    for (const Caso& c : casos) {
        auto tela = novaEntrada("T", c.antes);
        if (c.comRespostas)
            registro(*tela, 7, 1);
    }
    marcaEntrouLink(m);
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.colExeTela->Item(int32_t(i + 1))->entrou_link, casos[i].depois);
    }
    m.colExeTela.reset();
    // Has no expectation of its own: the call must simply cope with a register that is gone.
    marcaEntrouLink(m);
}

// False needs three things at once: solicitaident on, an entry with n_link above 0, and records in
// that entry. The steps below add them one at a time, then take the identification away again. The
// answer on T01 never matters, since its n_link is 0.
TEST_F(MontaRegistroTest, VerificaTelasLinkIsFalseOnlyForAnIdentifiedUserWithAnswersOnALinkedScreen)
{
    auto sequencia = novaEntrada("T01", 1, 0);
    registro(*sequencia, 7, 1);
    auto ligada = novaEntrada("T05", 1, 2);

    projetoAtual().solicitaident = 0;
    EXPECT_TRUE(verificaTelasLink(m));
    projetoAtual().solicitaident = 1;
    EXPECT_TRUE(verificaTelasLink(m));
    registro(*ligada, 4, 1);
    EXPECT_FALSE(verificaTelasLink(m));
    projetoAtual().solicitaident = 0;
    EXPECT_TRUE(verificaTelasLink(m));
}
