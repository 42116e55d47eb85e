#pragma once
// The lesson: the list of screen codes the presentation window walks (vetCodTelas, from
// element 1, with nTotalTelas), built once at start from the project's rows of aula_tela
// in sequencia order. A project may ask for a random lesson of telas_sorteio screens:
// the screens excluded from the draw in table tela (desabilita_sorteio not 0) always take
// part and come first, in sequencia order; the rest is drawn from the other screens, in
// the order drawn. An exam-style test (teste_vest 1) registers its exercises in advance.
#include <QString>
#include <chrono>
#include <functional>
#include <vector>

namespace db {
class Database;
}
struct EstadoModelo;
struct RegistroExercicios;

// One screen of the lesson as read: its code and whether it is excluded from the draw.
struct TelaDaAula {
    QString codigo;
    bool fixa = false;
    bool operator==(const TelaDaAula&) const = default;
};

// How the draw takes its chances and its time.
struct SorteioTelas {
    // Uniform values in [0, 1). Empty: a generator seeded from the clock at each draw.
    std::function<double()> aleatorio;
    // The pause after each drawn screen's status text. Empty: a blocking sleep.
    std::function<void(std::chrono::milliseconds)> pausa;
    std::chrono::milliseconds intervalo{200};
};

// The project's screens in sequencia order (the code is a bound value of the query). A
// tela table without desabilita_sorteio counts every screen as drawable; a query that
// cannot be run otherwise gives no screens. A screen without its tela row is left out.
std::vector<TelaDaAula> LeTelasDaAula(db::Database& bd, const QString& codigoProjeto);

// Whether a lesson of `sorteio` screens is drawn from these: at least one, no more than
// the screens there are, and more than the fixed ones.
bool HaSorteio(const std::vector<TelaDaAula>& telas, int sorteio);

// The draw: the fixed screens in their order, then screens drawn from the others until
// the lesson has `sorteio` screens, showing "Sorteando telas" and then "Sorteando telas 1",
// "Sorteando telas 2" ... in the status window (repainted at once, with the pause after
// each text). Call it only when HaSorteio says so.
std::vector<QString> SorteiaTelas(const std::vector<TelaDaAula>& telas, int sorteio, const SorteioTelas& como);

// Builds vetCodTelas and nTotalTelas of the model for the project, drawing when the
// project asks for it, and registers the exercises of an exam-style test: of the whole
// project without a draw, of the lesson after one.
void MontaListaTelas(db::Database& bd, const QString& codigoProjeto, EstadoModelo& modelo,
                     const RegistroExercicios& registro, const SorteioTelas& como = {});
