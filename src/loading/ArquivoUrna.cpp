/*
 * Builds ballot file names, maps them to this machine and sums an option's votes in SQL.
 */
#include "ArquivoUrna.h"

#include "platform/db/Database.h"

QString NomeBancoVotos(const QString& pasta, const QString& codigo, bool copia)
{
    // No separator is added: "D:\votos\" and "T1" give "D:\votos\T1.mdb".
    return pasta.trimmed() + codigo.trimmed() + (copia ? QStringLiteral("_copia.mdb") : QStringLiteral(".mdb"));
}

std::optional<QString> ArquivoBancoVotos(const paths::PathMapper& mapa, const QString& nome)
{
    return mapa.gradesPath(nome);
}

int32_t VotosOpcao(db::Database& urna, const QString& projeto, const QString& tela, int32_t indice)
{
    const vb::Value soma = urna.scalar(
        QStringLiteral("SELECT sum(contador) FROM votos_objetos WHERE projeto = ? AND tela = ? AND indice = ?"),
        {projeto, tela, indice});
    // SUM over no rows yields Null, which toLong would refuse.
    if (soma.isNull())
        return 0;
    return static_cast<int32_t>(soma.toLong());
}
