/*
 * Reads the text and weight of one screen object's statement from the project database, turning a
 * failed read into the default result instead of an exception.
 */
#include "evaluation/ContextoRegistro.h"

#include "platform/db/Recordset.h"

#include <exception>

namespace {

const QString kEnunciado =
    QStringLiteral("select enunciado, peso from objenunciado where tela=? and tipoobj=? and indice=?");

} // namespace

Enunciado EnunciadoTela(db::Database& objBdProjeto, const QString& tela, uint8_t tipoobj, int32_t indice)
{
    try {
        // The values fill the question marks of kEnunciado in order, so both must change together.
        const auto linha =
            objBdProjeto.openSnapshot(kEnunciado, {tela, vb::Value(int32_t(tipoobj)), vb::Value(indice)});
        if (linha->eof())
            return Enunciado{};
        const vb::Value texto = linha->field(QStringLiteral("enunciado"));
        const vb::Value peso = linha->field(QStringLiteral("peso"));
        // Null columns are replaced separately: a null text keeps the row's weight.
        return Enunciado{texto.isNull() ? QString() : texto.toString(),
                         peso.isNull() ? 0.0f : static_cast<float>(peso.toDouble())};
    } catch (const std::exception&) {
        // Statements that cannot be read count as none.
        return Enunciado{};
    }
}
