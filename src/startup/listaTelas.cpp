/*
 * Builds the list of screen codes for a lesson. MontaListaTelas reads the rows with LeTelasDaAula,
 * lets HaSorteio decide between a draw and the full sequence, and stores the result in the model
 * before any exercises are registered, because the registration after a draw reads that list. A
 * failed read yields an empty list, which HaSorteio turns down, so the lesson then has no screens.
 */
#include "startup/listaTelas.h"

#include "model/Modelo.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "startup/frmMsg.h"
#include "startup/registroExercicios.h"

#include <QApplication>
#include <QLabel>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>

namespace {

// The total is stored as an int16_t, so reading stops at 32767 screens to keep that cast from
// overflowing.
constexpr int kMaxTelas = std::numeric_limits<int16_t>::max();

bool temColuna(db::Database& bd, const QString& tabela, const QString& coluna)
{
    const QStringList colunas = bd.columnNames(tabela);
    return colunas.contains(coluna, Qt::CaseInsensitive);
}

} // namespace

std::vector<TelaDaAula> LeTelasDaAula(db::Database& bd, const QString& codigoProjeto)
{
    std::vector<TelaDaAula> telas;
    try {
        // An older tela table without the field: every screen is drawable.
        const QString desabilita = temColuna(bd, QStringLiteral("tela"), QStringLiteral("desabilita_sorteio"))
            ? QStringLiteral("b.desabilita_sorteio")
            : QStringLiteral("0");
        // The placeholder %1 receives one of the two fixed texts above, so the query has two
        // columns in both cases and the loop can read them by position.
        const auto rs = bd.openSnapshot(
            QStringLiteral("select a.codigo_tela, %1 as desabilita_sorteio"
                           "  from aula_tela a, tela b"
                           " where a.codigo_aula = ?"
                           "   and a.codigo_tela = b.codigo"
                           " order by a.sequencia")
                .arg(desabilita),
            {vb::Value(codigoProjeto)});
        for (; !rs->eof() && static_cast<int>(telas.size()) < kMaxTelas; rs->moveNext()) {
            const vb::Value codigo = rs->field(0);
            const vb::Value flag = rs->field(1);
            TelaDaAula t;
            t.codigo = codigo.isNull() ? QString() : codigo.toString();
            // A null or empty flag counts as 0, which leaves the screen among those to draw from.
            t.fixa = !flag.isNull() && !flag.isEmpty() && !flag.vbEquals(vb::Value(int32_t(0)));
            telas.push_back(t);
        }
    } catch (const vb::VbError&) {
        telas.clear();   // the list is never built from a failed query
    }
    return telas;
}

bool HaSorteio(const std::vector<TelaDaAula>& telas, int sorteio)
{
    const auto fixas = std::count_if(telas.begin(), telas.end(), [](const TelaDaAula& t) { return t.fixa; });
    // With 10 screens of which 3 are fixed, 5 is drawn; 3 is not, since the fixed screens already
    // fill it, nor is 11, which exceeds the screens there are.
    return sorteio >= 1 && sorteio <= static_cast<int>(telas.size()) && fixas < sorteio;
}

std::vector<QString> SorteiaTelas(const std::vector<TelaDaAula>& telas, int sorteio, const SorteioTelas& como)
{
    std::vector<QString> lista;   // the fixed screens, then the drawn ones
    std::vector<QString> resto;   // the screens still to draw from
    for (const TelaDaAula& t : telas)
        (t.fixa ? lista : resto).push_back(t.codigo);

    std::function<double()> aleatorio = como.aleatorio;
    if (!aleatorio) {
        // std::function copies its target, so the generator is held by a shared pointer: copies
        // advance one sequence, and the lambda can change it without being mutable.
        auto gerador = std::make_shared<std::mt19937_64>(
            static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        aleatorio = [gerador] { return std::uniform_real_distribution<double>(0.0, 1.0)(*gerador); };
    }
    auto pausa = como.pausa;
    if (!pausa)
        pausa = [](std::chrono::milliseconds ms) { QThread::msleep(static_cast<unsigned long>(ms.count())); };

    const QString texto = QStringLiteral("Sorteando telas");
    auto status = std::make_unique<frmMsg>();
    status->lbMsg->setText(texto);
    status->show();
    // The default pause blocks the thread, so pending events are handled now to let the window
    // appear; later texts rely on repaint.
    QApplication::processEvents();

    int faltam = sorteio - static_cast<int>(lista.size());
    int contador = 0;
    while (faltam > 0 && !resto.empty()) {
        ++contador;
        status->lbMsg->setText(texto + QLatin1Char(' ') + QString::number(contador));
        status->lbMsg->repaint();
        pausa(como.intervalo);

        const auto tamanho = static_cast<double>(resto.size());
        // With 4 screens left, 0.75 picks index 3. The limit to the last index covers a source
        // that returns exactly 1.0, which would point past the end.
        const auto r = std::min(static_cast<size_t>(std::floor(aleatorio() * tamanho)), resto.size() - 1);
        // The code is copied before the erase, and the erase is what keeps a screen from being
        // drawn twice.
        lista.push_back(resto[r]);
        resto.erase(resto.begin() + static_cast<std::ptrdiff_t>(r));
        if (resto.empty())
            break;
        --faltam;
    }
    status.reset();
    return lista;
}

void MontaListaTelas(db::Database& bd, const QString& codigoProjeto, EstadoModelo& modelo,
                     const RegistroExercicios& registro, const SorteioTelas& como)
{
    const std::vector<TelaDaAula> telas = LeTelasDaAula(bd, codigoProjeto);
    const LTprojeto& projeto = *modelo.objProjetoAtual;

    std::vector<QString> codigos;
    const bool sorteia = HaSorteio(telas, projeto.telas_sorteio);
    if (sorteia) {
        codigos = SorteiaTelas(telas, projeto.telas_sorteio, como);
    } else {
        for (const TelaDaAula& t : telas)
            codigos.push_back(t.codigo);
    }

    // Element 0 stays an empty filler because the list is walked from 1; nTotalTelas does not
    // count it.
    modelo.vetCodTelas.assign(1, QString());
    modelo.vetCodTelas.insert(modelo.vetCodTelas.end(), codigos.begin(), codigos.end());
    modelo.nTotalTelas = static_cast<int16_t>(codigos.size());

    if (projeto.teste_vest == 1) {
        if (!sorteia && registro.carregaExercicios)
            registro.carregaExercicios();
        else if (sorteia && registro.carregaExerciciosTelas)
            registro.carregaExerciciosTelas(modelo.vetCodTelas);
    }
}
