// Clearing wrong answers of the shown screen and the weighted sums of the screen and of the
// project, on the examples the grade summary depends on.
#include "evaluation/NotasRegistro.h"

#include "RegistroTeste.h"
#include "records/BancoNotas.h"

#include <QTemporaryDir>
#include <tuple>
#include <vector>

namespace {

// The counters start at -5, a value no calculation here produces, so a test can tell a counter
// that was written from one that was left alone.
class NotasRegistroTest : public RegistroTeste {
protected:
    // The counters as the grade summary holds them, with values left by an earlier run.
    int16_t acertos = -5, erros = -5, respostas = -5;
    float porcentagem = -5.0f;
    bool pendente = false;

    // Hands the fixture's own members over as the score, so the results are read from them
    // afterwards. No progress file is passed, which makes the whole register count.
    void calcula() { calculaNotaProjeto(contexto(), PlacarLicao{acertos, erros, respostas, porcentagem, pendente}); }

    // Needs a bound entry, since it reads objExeTelaAtual without checking it.
    std::vector<std::pair<int, float>> restantes() const
    {
        std::vector<std::pair<int, float>> r;
        for (const auto& obj : *m.objExeTelaAtual->ColExeObjetos)
            r.emplace_back(obj->indice, obj->certoerrado);
        return r;
    }
};

} // namespace

TEST_F(NotasRegistroTest, RemoveErradosKeepsTheRightAnswersInTheirOrderAndTheEssays)
{
    ExeTela& t = *entradaAtual("T01");
    registro(t, 7, 1, 1.0f);
    registro(t, 7, 2, 0.0f);
    registro(t, 15, 3, 1.0f);
    registro(t, 15, 4, 0.0f);
    registro(t, 20, 5, 0.0f);
    registro(t, 3, 6, 0.0f, 1.0f, 0);
    // The mark decides, not feito: label 3/6 goes although it was never answered. Essay 5 also has
    // mark 0 but stays, because its kind is exempt.
    removeErrados(m, "T01");
    EXPECT_EQ(restantes(), (std::vector<std::pair<int, float>>{{1, 1.0f}, {3, 1.0f}, {5, 0.0f}}));
}

TEST_F(NotasRegistroTest, RemoveErradosTiposRemovesWrongAnswersOfTheFlaggedKindsOnly)
{
    struct Caso {
        const char* nome;
        TiposErrados tipos;
        std::vector<int> restam; // indexes
    };
    // (kind, index): wrong 4/1, 12/2, 13/3, 7/4, 8/5, 10/6, 23/7, 28/8; right 7/9; wrong
    // link 15/10, essay 20/11 and clicked label 3/12.
    const std::vector<int> tipos = {4, 12, 13, 7, 8, 10, 23, 28};
    TiposErrados so_teste;
    so_teste.teste = true;
    // Even with all eight flags set, 10, 11 and 12 remain, because no flag covers links, essays or
    // labels; 9 remains because it is right. The flag for tests alone removes 4 but not 8, the
    // exam test.
    TiposErrados todos{true, true, true, true, true, true, true, true};
    TiposErrados arrastos;
    arrastos.arrastar = arrastos.arrastar_imagem = arrastos.arrastar_n = true;
    const std::vector<Caso> casos = {
        {"none", TiposErrados{}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"tests", so_teste, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"drags", arrastos, {1, 2, 3, 4, 8, 9, 10, 11, 12}},
        {"all eight", todos, {9, 10, 11, 12}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The register outlives each case, so it is emptied and the entry built and bound anew;
        // otherwise records of the previous case would show up in the result.
        m.colExeTela->cls();
        ExeTela& t = *entradaAtual("T01");
        for (size_t i = 0; i < tipos.size(); ++i)
            registro(t, uint8_t(tipos[i]), int32_t(i + 1), 0.0f);
        registro(t, 7, 9, 1.0f);
        registro(t, 15, 10, 0.0f);
        registro(t, 20, 11, 0.0f);
        registro(t, 3, 12, 0.0f);
        removeErradosTipos(m, "T01", c.tipos);
        std::vector<int> restam;
        for (const auto& [indice, certo] : restantes())
            restam.push_back(indice);
        EXPECT_EQ(restam, c.restam);
    }
}

// The entry exists and its code matches, yet nothing is removed: the three functions work on the
// bound entry and do not look one up by code. Once it is bound, the same call empties it.
TEST_F(NotasRegistroTest, ClearingWithoutABoundEntryDoesNothing)
{
    auto t = novaEntrada("T01");
    registro(*t, 7, 1, 0.0f);
    removeErrados(m, "T01");
    removeErradosTipos(m, "T01", TiposErrados{true, true, true, true, true, true, true, true});
    limpaRespostasTela(m, "T01");
    EXPECT_EQ(t->ColExeObjetos->Count(), 1);

    m.objExeTelaAtual = t;
    limpaRespostasTela(m, "T01");
    EXPECT_EQ(t->ColExeObjetos->Count(), 0);
}

TEST_F(NotasRegistroTest, TheScreensSumsWeighRightWrongAndUnansweredAndSkipEssays)
{
    projeto.addPayload("objenunciado", "T01", 4, 3, {{"peso", 2}});
    ExeTela& t = *entradaAtual("T01");
    // Start at -1, so that the zeros below prove the sums are written even when only an essay is
    // present.
    float certos = -1.0f, errados = -1.0f;
    registro(t, 20, 1, 0.0f, 4.0f);
    calculaNotaTela(contexto(), "T01", certos, errados);
    EXPECT_EQ(certos, 0.0f);
    EXPECT_EQ(errados, 0.0f);

    registro(t, 7, 1, 1.0f, 1.5f);
    registro(t, 8, 2, 0.0f, 0.5f, 1);
    // Shares index 3 with the statement of kind 4 but keeps its own 0.5: a statement belongs to a
    // kind and an index together.
    registro(t, 8, 3, 0.0f, 0.5f, 1);
    ExeObjeto& semResposta = registro(t, 4, 3, 0.0f, 0.0f, 0);
    calculaNotaTela(contexto(), "T01", certos, errados);
    EXPECT_EQ(certos, 1.5f);
    EXPECT_EQ(errados, 3.0f); // 0.5 + 0.5 + the statement's 2
    // The weight found in the statement is also stored in the record, not just added to the sum.
    EXPECT_EQ(semResposta.peso, 2.0f);

    m.objExeTelaAtual.reset();
    calculaNotaTela(contexto(), "T01", certos, errados);
    EXPECT_EQ(certos, 0.0f);
    EXPECT_EQ(errados, 0.0f);
}

TEST_F(NotasRegistroTest, TheProjectsCountersFollowTheWeightedSums)
{
    struct Resposta {
        float certo, peso;
        uint8_t feito;
    };
    struct Caso {
        const char* nome;
        std::vector<Resposta> respostas;
        int acertos, erros, respostas_;
        float porcentagem;
    };
    // Weights are summed before rounding: two halves give 1 right, not 0. A sum of 2.5 gives 2
    // while 0.7 gives 1, so an exact half is not rounded up there. With factor 0.5 and weight 2
    // the right sum is 1, and the lost half is not added to the wrong ones, which stay at 1. An
    // empty register gives 0 percent instead of a division by zero.
    const std::vector<Caso> casos = {
        {"two right of weight 1.5", {{1, 1.5f, 1}, {1, 1.5f, 1}}, 3, 0, 3, 100.0f},
        {"one right of weight 2.5", {{1, 2.5f, 1}}, 2, 0, 2, 100.0f},
        {"two halves right, one wrong", {{1, 0.5f, 1}, {1, 0.5f, 1}, {0, 1.0f, 1}}, 1, 1, 2, 50.0f},
        {"one right of three", {{1, 1, 1}, {0, 1, 1}, {0, 1, 1}}, 1, 2, 3, 33.0f},
        {"seven tenths right", {{1, 0.7f, 1}, {0, 0.3f, 1}}, 1, 0, 1, 70.0f},
        {"an unanswered exercise weighs 1", {{1, 1, 1}, {0, 0, 0}}, 1, 1, 2, 50.0f},
        {"a factor other than 1", {{0.5f, 2, 1}, {0, 1, 1}}, 1, 1, 2, 50.0f},
        {"nothing weighed", {}, 0, 0, 0, 0.0f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m.colExeTela->cls();
        // Added without being bound: the project's sums walk the register and do not depend on the
        // shown screen.
        ExeTela& t = *novaEntrada("T01");
        int32_t i = 0;
        for (const Resposta& r : c.respostas)
            registro(t, 7, ++i, r.certo, r.peso, r.feito);
        calcula();
        EXPECT_EQ(acertos, c.acertos);
        EXPECT_EQ(erros, c.erros);
        EXPECT_EQ(respostas, c.respostas_);
        EXPECT_EQ(porcentagem, c.porcentagem);
        EXPECT_FALSE(pendente);
    }
}

TEST_F(NotasRegistroTest, EssaysAloneLeaveTheCountersAtZeroAndTheEvaluationPending)
{
    // The essay's weight of 3 reaches none of the counters; its only effect is to set pendente.
    registro(*novaEntrada("T01"), 20, 1, 0.0f, 3.0f);
    calcula();
    EXPECT_EQ(acertos, 0);
    EXPECT_EQ(erros, 0);
    EXPECT_EQ(respostas, 0);
    EXPECT_EQ(porcentagem, 0.0f);
    EXPECT_TRUE(pendente);

    // The flag is never cleared here.
    m.colExeTela->cls();
    calcula();
    EXPECT_TRUE(pendente);
}

TEST_F(NotasRegistroTest, AnUnansweredExerciseTakesTheWeightOfItsOwnScreensStatement)
{
    projeto.addPayload("objenunciado", "T01", 7, 1, {{"peso", 5}});
    projeto.addPayload("objenunciado", "T02", 7, 1, {{"peso", 3}});
    // The bound screen has a statement for the same kind and index with weight 5. Taking the
    // weight from the shown screen instead of the record's own would give 5 for both records
    // below.
    entradaAtual("T01");
    ExeObjeto& outra = registro(*novaEntrada("T02"), 7, 1, 0.0f, 0.0f, 0);
    ExeObjeto& semEnunciado = registro(*novaEntrada("T03"), 7, 1, 0.0f, 0.0f, 0);
    registro(*novaEntrada("T04"), 7, 1, 1.0f, 4.0f);
    calcula();
    EXPECT_EQ(outra.peso, 3.0f);
    EXPECT_EQ(semEnunciado.peso, 1.0f);
    EXPECT_EQ(acertos, 4);
    // 3 from the statement of T02 plus the default 1 for T03, which has none. Against 4 right,
    // that makes 50 percent.
    EXPECT_EQ(erros, 4);
    EXPECT_EQ(porcentagem, 50.0f);
}

TEST_F(NotasRegistroTest, AnIdentifiedUserWithAnswersOnLinkedScreensCountsOnlyLoadedScreens)
{
    projetoAtual().solicitaident = 1;
    // The weights 1, 10 and 100 show in the total which entries were counted. Only entrou_link 1
    // passes, so both the entry never loaded and the one already at 2 drop out.
    registro(*novaEntrada("T01", 1, 0), 7, 1, 1.0f, 1.0f);
    registro(*novaEntrada("T02", 0, 0), 7, 1, 1.0f, 10.0f);
    registro(*novaEntrada("T03", 2, 0), 7, 1, 1.0f, 100.0f);
    registro(*novaEntrada("T04", 1, 1), 7, 1, 0.0f, 1.0f);
    calcula();
    EXPECT_EQ(acertos, 1);
    EXPECT_EQ(erros, 1);

    // Without answers on a linked screen every entry counts.
    m.colExeTela->Item(4)->ColExeObjetos->cls();
    calcula();
    // 1 + 10 + 100: with the linked answer gone, the filter on entrou_link no longer applies.
    EXPECT_EQ(acertos, 111);
    EXPECT_EQ(erros, 0);
}

TEST_F(NotasRegistroTest, ACounterBeyond16BitsKeepsItsPreviousValue)
{
    ExeTela& t = *novaEntrada("T01");
    // 40000 does not fit an int16_t, whose limit is 32767. Each counter is handled on its own:
    // right and total keep -5, while the wrong counter still takes its 1.
    registro(t, 7, 1, 1.0f, 40000.0f);
    registro(t, 7, 2, 0.0f, 1.0f);
    calcula();
    EXPECT_EQ(acertos, -5);
    EXPECT_EQ(respostas, -5);
    EXPECT_EQ(erros, 1);
    // 40000 of 40001 is 99.9975 percent, cut to 99 rather than rounded to 100. It comes from the
    // sums, not from the counters that kept -5.
    EXPECT_EQ(porcentagem, 99.0f);
}

// With the learner's progress file open the counters are those of the stretch: the answers
// the file does not hold yet, given since the last recording; an exercise still without an
// answer waits, and counts (as wrong, with its weight) only at the lesson's end.
TEST_F(NotasRegistroTest, WithAProgressFileOnlyWhatTheNextRecordingTakesIsCounted)
{
    // Declared before progresso and so destroyed after it: the folder is still there when the
    // file's handle is released.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("U01         P01.mdb");
    ASSERT_TRUE(CriaBancoNotasCBT(arquivo, "senha"));
    auto progresso = AbreBancoNotas(arquivo, "senha");
    projetoAtual().codigo = "P01";
    // Weight 3 differs from the 1 stored in the unanswered record 28/4 below, which makes visible
    // which of the two is used.
    projeto.insert("objenunciado", {{"tela", "T01"}, {"tipoobj", 28}, {"indice", 4}, {"peso", 3.0}});
    ExeTela& t = *entradaAtual("T01");
    registro(t, 7, 1, 1.0f);
    registro(t, 7, 2, 0.0f);
    registro(t, 20, 3, 0.0f);             // an essay: never counted
    registro(t, 28, 4, 0.0f, 1.0f, 0);    // not answered yet
    // Recorded by an earlier stretch: counted there.
    ExeObjeto gravada = *t.ColExeObjetos->Item(1);
    insereResposta(*progresso, TipoBancoNotas::Progresso, "P01", "U01", "T01", gravada);
    // A second record of one exercise is not a second answer.
    registro(t, 7, 2, 0.0f);

    calculaNotaProjeto(contexto(), PlacarLicao{acertos, erros, respostas, porcentagem, pendente}, progresso.get());
    // Exercise 7/1 is already in the file, 7/2 counts once despite its two records, and 28/4 still
    // waits, so one wrong answer is left. The essay sets pendente here too.
    EXPECT_EQ(std::make_tuple(acertos, erros, respostas, porcentagem), std::make_tuple(0, 1, 1, 0.0f));
    EXPECT_TRUE(pendente);

    m.lFimLicao = true;
    calculaNotaProjeto(contexto(), PlacarLicao{acertos, erros, respostas, porcentagem, pendente}, progresso.get());
    // The one wrong answer plus the statement's 3 for the unanswered 28/4 gives 4.
    EXPECT_EQ(std::make_tuple(acertos, erros, respostas), std::make_tuple(0, 4, 4)) << "the end weighs it as wrong";

    // Without the file the whole register counts, as for a learner no file follows.
    m.lFimLicao = false;
    calcula();
    // Now 7/1 counts as right, and both records of 7/2 count as wrong: 1 + 1 + 3 makes 5 wrong and
    // 6 in all. Duplicates are merged only when a progress file is passed.
    EXPECT_EQ(std::make_tuple(acertos, erros, respostas), std::make_tuple(1, 5, 6));
}
