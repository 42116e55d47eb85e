#include "RespostasDoTrecho.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"

#include <map>
#include <tuple>

namespace {

// An exercise as the file tells it apart: the screen code compares as its column does
// (letter case of ASCII letters not counting), then kind, index and item.
using Chave = std::tuple<QString, int32_t, int32_t, int32_t>;

QString semCaixa(const QString& tela)
{
    QString r = tela;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

} // namespace

std::vector<RespostaDoTrecho> respostasDoTrecho(db::Database& progresso, const ColExeTela& registro,
                                                const QString& codigoAula, bool fimDaLicao)
{
    // The candidates, in register order; a second record of one exercise is not another
    // answer.
    std::vector<RespostaDoTrecho> candidatas;
    std::map<Chave, size_t> posicao;
    for (const auto& tela : registro) {
        if (!tela || !tela->temRespostas())
            continue;
        for (const auto& r : *tela->ColExeObjetos.get()) {
            if (!r || (r->feito != 1 && !fimDaLicao))
                continue;
            if (posicao.emplace(Chave{semCaixa(tela->codigo), r->tipoobj, r->indice, r->indice_obj}, candidatas.size())
                    .second)
                candidatas.push_back({tela, r});
        }
    }
    if (candidatas.empty())
        return candidatas;

    // One pass over the project's rows marks the exercises the file holds already: a file
    // of any size is read once, and only the candidates are kept in memory.
    std::vector<bool> gravada(candidatas.size(), false);
    try {
        auto rs = progresso.openSnapshot(
            QStringLiteral("SELECT tela, tipoobj, indice, indice_obj FROM TESTE_PROJ_USU WHERE codigo_aula = ?"),
            {codigoAula});
        for (; !rs->eof(); rs->moveNext()) {
            const auto it = posicao.find(Chave{semCaixa(rs->field(0).toString()), rs->field(1).toLong(),
                                               rs->field(2).toLong(), rs->field(3).toLong()});
            if (it != posicao.end())
                gravada[it->second] = true;
        }
    } catch (const vb::VbError&) {
        // What the file holds cannot be told: nothing is taken, so nothing is written or
        // counted twice.
        return {};
    }
    std::vector<RespostaDoTrecho> trecho;
    for (size_t i = 0; i < candidatas.size(); ++i)
        if (!gravada[i])
            trecho.push_back(candidatas[i]);
    return trecho;
}
