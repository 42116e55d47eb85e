/*
 * Runs MontaListaTelas against a small project database and checks which screens a lesson gets:
 * the whole sequence, or the fixed screens followed by a random draw. The usual path is that
 * telas() fills the tables, then monta() sets the draw options on the current project, opens the
 * database and returns the codes left in the model. The hooks in como and registro supply the
 * random numbers and record pauses, status texts and exercise registration. Those records add up
 * across calls within one test, so a test that calls monta() more than once compares running
 * totals or clears them.
 */
#include "startup/listaTelas.h"

#include "model/Modelo.h"
#include "startup/frmMsg.h"
#include "startup/registroExercicios.h"
#include "support/ProjetoFixture.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>

using vb::Value;

namespace {

// The status windows that are open.
std::vector<frmMsg*> janelasDeStatus()
{
    std::vector<frmMsg*> janelas;
    // Qt lists hidden top-level widgets here too, so an empty result means the window is gone, not
    // merely hidden.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* m = dynamic_cast<frmMsg*>(w))
            janelas.push_back(m);
    }
    return janelas;
}

// The constructor wires the hooks to the members below, and the lambdas capture this, so they read
// the current state of those members when they are called.
class ListaTelas : public ::testing::Test {
protected:
    ListaTelas()
    {
        // monta() dereferences modelo.objProjetoAtual, so the model has to be built first.
        criaModelo(modelo, TamanhoDisplay{});
        registro.carregaExercicios = [this] { ++doProjeto; };
        registro.carregaExerciciosTelas = [this](const std::vector<QString>& telas) { daAula.push_back(telas); };
        como.aleatorio = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(gerador); };
        // The pause returns at once, which keeps the tests fast, and it is the one moment at which
        // the status window can be seen: its text is collected here, while the draw is still
        // running.
        como.pausa = [this](std::chrono::milliseconds ms) {
            pausas.push_back(ms);
            for (frmMsg* m : janelasDeStatus()) {
                if (m->isVisible())
                    textos.push_back(m->lbMsg->text());
            }
        };
    }

    // Screens T01..Tnn of project "aula1", in sequencia order; those in `fixas` are
    // excluded from the draw.
    void telas(int n, const std::set<int>& fixas = {})
    {
        for (int i = 1; i <= n; ++i) {
            // Two digits with a leading zero, so 3 gives "T03" and sorting the codes as text
            // matches their numeric order.
            const QString codigo = QString("T%1").arg(i, 2, 10, QLatin1Char('0'));
            f.addScreen(codigo, {{"desabilita_sorteio", fixas.count(i) ? 1 : 0}});
            f.addLessonScreen("aula1", codigo, i * 10);
        }
    }

    // Builds the lesson and returns its codes without slot 0. The model's list counts from 1: slot
    // 0 holds an empty string and nTotalTelas leaves it out, so 5 screens make a vector of 6.
    std::vector<QString> monta(int sorteio, int testeVest = 0, const QString& projeto = "aula1")
    {
        modelo.objProjetoAtual->telas_sorteio = static_cast<int16_t>(sorteio);
        modelo.objProjetoAtual->teste_vest = static_cast<uint8_t>(testeVest);
        auto bd = f.openProject();
        MontaListaTelas(*bd, projeto, modelo, registro, como);
        EXPECT_EQ(modelo.nTotalTelas + 1, static_cast<int>(modelo.vetCodTelas.size()));
        EXPECT_EQ(modelo.vetCodTelas.at(0), "");
        return {modelo.vetCodTelas.begin() + 1, modelo.vetCodTelas.end()};
    }

    static std::vector<QString> codigos(std::initializer_list<int> numeros)
    {
        std::vector<QString> v;
        for (int i : numeros)
            v.push_back(QString("T%1").arg(i, 2, 10, QLatin1Char('0')));
        return v;
    }

    ProjetoFixture f;
    EstadoModelo modelo;
    RegistroExercicios registro;
    SorteioTelas como;
    // A fixed seed makes the draws repeatable from run to run.
    std::mt19937 gerador{20240502};
    int doProjeto = 0;
    std::vector<std::vector<QString>> daAula;
    std::vector<std::chrono::milliseconds> pausas;
    QStringList textos;
};

TEST_F(ListaTelas, WithoutADrawTheLessonIsEveryScreenInSequence)
{
    struct Caso {
        const char* nome;
        int total;
        std::set<int> fixas;
        int sorteio;
    };
    // A draw needs more screens asked for than are fixed, and no more than exist. With 5 fixed and
    // 5 asked there is nothing left to draw, so all 10 screens stay.
    const Caso casos[] = {
        {"no draw asked", 10, {}, 0},
        {"more screens asked than there are", 10, {}, 11},
        {"more fixed than drawn", 10, {1, 2, 3, 4, 5, 6}, 5},
        {"as many fixed as drawn", 10, {2, 4, 6, 8, 10}, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The database lives as long as the test, so the rows of the previous case must go before
        // the same codes are added again.
        f.database().execute("DELETE FROM tela");
        f.database().execute("DELETE FROM aula_tela");
        telas(c.total, c.fixas);
        textos.clear();
        EXPECT_EQ(monta(c.sorteio), codigos({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        EXPECT_TRUE(textos.isEmpty());
        EXPECT_TRUE(janelasDeStatus().empty());
    }
}

TEST_F(ListaTelas, FixedScreensComeFirstThenTheDrawnOnes)
{
    telas(10, {3, 7, 10});   // a fixed screen late in the sequence still comes first
    const std::vector<QString> aula = monta(5);
    // Stops the test here on a wrong size, since the iterators below step 3 entries in.
    ASSERT_EQ(aula.size(), 5u);
    EXPECT_EQ(std::vector<QString>(aula.begin(), aula.begin() + 3), codigos({3, 7, 10}));
    // A set drops repeats, so a size of 2 also proves that the two drawn screens differ.
    const std::set<QString> sorteadas(aula.begin() + 3, aula.end());
    EXPECT_EQ(sorteadas.size(), 2u);
    const std::vector<QString> livres = codigos({1, 2, 4, 5, 6, 8, 9});
    for (const QString& t : sorteadas)
        EXPECT_NE(std::find(livres.begin(), livres.end(), t), livres.end()) << t.toStdString();
}

TEST_F(ListaTelas, DrawTakesThePoolEntryTheRandomValuePicks)
{
    telas(6, {2});
    // u = 0 takes the first of the pool, u close to 1 the last; the pool closes up.
    std::vector<double> valores{0.0, 0.999, 0.5};
    // Hands out the values in order. Three screens are drawn (4 asked, 1 fixed), so three values
    // are enough; another call would read from an empty vector.
    como.aleatorio = [&valores] {
        const double u = valores.front();
        valores.erase(valores.begin());
        return u;
    };
    // The position is the value times the pool size, cut to a whole number: 0.0 * 5 gives 0 (T01),
    // 0.999 * 4 gives 3 (T06), 0.5 * 3 gives 1 (T04). The fixed T02 stands before them.
    EXPECT_EQ(monta(4), codigos({2, 1, 6, 4}));   // pool 1 3 4 5 6, then 3 4 5 6, then 3 4 5
}

TEST_F(ListaTelas, StatusWindowCountsTheDrawnScreensAndCloses)
{
    telas(10, {1, 2, 3});
    monta(5);
    // 5 asked less 3 fixed leaves 2 draws, with one text and one pause of 200 ms for each.
    EXPECT_EQ(textos, QStringList({"Sorteando telas 1", "Sorteando telas 2"}));
    EXPECT_EQ(pausas, std::vector<std::chrono::milliseconds>(2, std::chrono::milliseconds(200)));
    EXPECT_TRUE(janelasDeStatus().empty());
}

TEST_F(ListaTelas, DrawOfEveryScreenWithNoneFixedShufflesTheWholeList)
{
    telas(8);
    const std::vector<QString> aula = monta(8);
    // Sorting a copy shows that the draw is a permutation: nothing lost and nothing repeated.
    std::vector<QString> ordenada = aula;
    std::sort(ordenada.begin(), ordenada.end());
    EXPECT_EQ(ordenada, codigos({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NE(aula, ordenada);   // this seed does not give the sequence back
    EXPECT_EQ(textos.size(), 8);
}

TEST_F(ListaTelas, SeededDrawsRepeatAndTheClockSeededDrawIsAValidLesson)
{
    telas(10, {5});
    const std::vector<QString> primeira = monta(4);
    // Puts the generator back to its starting seed; the first lesson has already used up some of
    // its numbers.
    gerador.seed(20240502);
    EXPECT_EQ(monta(4), primeira);

    como.aleatorio = nullptr;   // seeded from the clock
    const std::vector<QString> aula = monta(4);
    ASSERT_EQ(aula.size(), 4u);
    EXPECT_EQ(aula.front(), "T05");
    EXPECT_EQ(std::set<QString>(aula.begin(), aula.end()).size(), 4u);
}

TEST_F(ListaTelas, ScreensWithoutDrawFlagFieldAreDrawable)
{
    // Rebuilds the table without the desabilita_sorteio column, so the flag cannot be read from it
    // at all.
    f.dropTable("tela");
    f.database().executeScript("CREATE TABLE tela (codigo VARCHAR(50));");
    for (int i = 1; i <= 4; ++i) {
        f.addScreen(QString("T%1").arg(i, 2, 10, QLatin1Char('0')));
        f.addLessonScreen("aula1", QString("T%1").arg(i, 2, 10, QLatin1Char('0')), i);
    }
    EXPECT_EQ(monta(0), codigos({1, 2, 3, 4}));
    EXPECT_EQ(monta(2).size(), 2u);
    // Both texts come from the second lesson, as the first one makes no draw.
    EXPECT_EQ(textos.size(), 2);
}

TEST_F(ListaTelas, NullDrawFlagCountsAsDrawable)
{
    f.addScreen("A", {{"desabilita_sorteio", Value::null()}});
    f.addScreen("B", {{"desabilita_sorteio", 1}});
    f.addScreen("C", {{"desabilita_sorteio", 0}});
    f.addLessonScreen("aula1", "A", 1);
    f.addLessonScreen("aula1", "B", 2);
    f.addLessonScreen("aula1", "C", 3);
    auto bd = f.openProject();
    // Reads the list directly to see the flag itself: true marks a fixed screen, and a Null gives
    // false just as 0 does.
    EXPECT_EQ(LeTelasDaAula(*bd, "aula1"),
              (std::vector<TelaDaAula>{{"A", false}, {"B", true}, {"C", false}}));
}

TEST_F(ListaTelas, OnlyTheProjectsScreensWithTheirRecordsInSequenceOrder)
{
    f.addScreen("C");
    f.addScreen("A");
    f.addScreen("X");
    f.addLessonScreen("aula1", "C", 30);
    f.addLessonScreen("aula1", "A", 10);
    f.addLessonScreen("aula1", "SEM_TELA", 20);   // no tela row: left out
    f.addLessonScreen("outra", "X", 5);
    f.addLessonScreen("d'água", "X", 1);
    EXPECT_EQ(monta(0), (std::vector<QString>{"A", "C"}));
    // The apostrophe in the project code must not break the query that looks it up.
    EXPECT_EQ(monta(0, 0, "d'água"), (std::vector<QString>{"X"}));
}

TEST_F(ListaTelas, FailedQueryGivesAnEmptyLesson)
{
    telas(3);
    // Without this table the lesson cannot be read. The checks in monta() still hold: the list
    // keeps its empty slot 0 and the total is 0.
    f.dropTable("aula_tela");
    EXPECT_TRUE(monta(2).empty());
    EXPECT_EQ(modelo.nTotalTelas, 0);
}

TEST_F(ListaTelas, ExamStyleTestRegistersTheProjectOrTheDrawnLesson)
{
    telas(6, {1});
    // An exam-style test with no draw registers the exercises of the whole project, through the
    // hook without arguments.
    monta(0, 1);
    EXPECT_EQ(doProjeto, 1);
    EXPECT_TRUE(daAula.empty());

    monta(3, 1);
    EXPECT_EQ(doProjeto, 1);
    ASSERT_EQ(daAula.size(), 1u);
    // With a draw, the hook gets the list as the model holds it, including the empty slot 0.
    EXPECT_EQ(daAula[0], modelo.vetCodTelas);

    monta(3, 0);   // not an exam-style test: nothing registered
    EXPECT_EQ(doProjeto, 1);
    EXPECT_EQ(daAula.size(), 1u);
}

TEST(SorteioTelas, DrawDecision)
{
    // Two of the four are fixed, so only 3 and 4 lead to a draw: 2 leaves nothing to pick and 5 is
    // more than there are.
    const std::vector<TelaDaAula> telas{{"A", true}, {"B", false}, {"C", false}, {"D", true}};
    struct Caso {
        int sorteio;
        bool sorteia;
    };
    for (const Caso c : {Caso{0, false}, Caso{-1, false}, Caso{2, false}, Caso{3, true}, Caso{4, true},
                         Caso{5, false}}) {
        EXPECT_EQ(HaSorteio(telas, c.sorteio), c.sorteia) << c.sorteio;
    }
    EXPECT_FALSE(HaSorteio({}, 1));
}

} // namespace
