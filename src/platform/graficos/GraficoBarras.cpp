/*
 * Finds the chart library, resolves its exported function and keeps the engine that function
 * returns; a missing file or a failed load logs a warning and gives null, which callers must test
 * for.
 */
#include "platform/graficos/GraficoBarras.h"

#include "platform/paths/ModuloProprio.h"

namespace graficos {

namespace {

constexpr char kNomeBiblioteca[] = "libtrovograficos.so";

const Motor* carregaUmaVez()
{
    // The build tree's copy: the library is built with the player (CMakeLists.txt).
    const QString arquivo = paths::localizaModulo(QString::fromLatin1(kNomeBiblioteca), "TROVO_BIBLIOTECA_GRAFICOS",
                                                  QStringLiteral(TROVO_BIBLIOTECA_GRAFICOS_CONSTRUIDA));
    if (arquivo.isEmpty()) {
        qWarning("Charts are off: %s was not found", kNomeBiblioteca);
        return nullptr;
    }
    QString erro;
    const auto funcao = reinterpret_cast<TrovoMotorGraficosFuncao>(paths::abreModulo(arquivo, TROVO_MOTOR_GRAFICOS_FUNCAO, &erro));
    if (!funcao) {
        qWarning("Charts are off: %s", qPrintable(erro));
        return nullptr;
    }
    return funcao();
}

} // namespace

const Motor* motorGraficos()
{
    // The initializer runs once even when several threads ask together, and its null is kept too:
    // a failed load is not tried again.
    static const Motor* const motor = carregaUmaVez();
    return motor;
}

} // namespace graficos
