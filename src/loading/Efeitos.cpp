/*
 * Copies the effect columns of one row into a PropriedadesFx, with one template body serving both
 * kinds of recordset. The public overloads wrap the row in a column reader and pass it to the
 * reader they need. Both readers share bordasECores and hand it a step runner, which decides
 * whether a failing column ends the reading or is passed over.
 */
#include "Efeitos.h"

#include "loading/CamposLinha.h"
#include "platform/vb/VbError.h"

namespace {

// The reader of a row's columns by name, in place where the recordset lends them.
template <typename Rs>
auto colunas(const Rs& rs)
{
    // The reader keeps a reference to the recordset, so it must not outlive it; decltype(auto)
    // passes on a lent value without a copy.
    return [&rs](const char* nome) -> decltype(auto) { return campos::campo(rs, nome); };
}

// Conversions of a column into a member: as stored (a Null fails), 0 when Null, or only
// when not Null.
void semTeste(int16_t& m, const vb::Value& v) { m = v.toInteger(); }
void semTeste(int32_t& m, const vb::Value& v) { m = v.toLong(); }
// The member's type picks the conversion and so the accepted range: 300 fails for a uint8_t member
// but fits an int16_t one.
void semTeste(uint8_t& m, const vb::Value& v) { m = v.toByte(); }

template <typename T>
void zeroSeNulo(T& m, const vb::Value& v)
{
    // Only a Null gives 0; a missing column fails in the column lookup, before this test, and the
    // member keeps its value.
    if (v.isNull())
        m = 0;
    else
        semTeste(m, v);
}

template <typename T>
void seNaoNulo(T& m, const vb::Value& v)
{
    if (!v.isNull())
        semTeste(m, v);
}

// The borders and colours both readers read, in their common order.
template <typename Coluna, typename Passo>
void bordasECores(PropriedadesFx& fx, const Coluna& col, Passo&& passo)
{
    // Each lookup sits inside its step, so that the runner also covers a missing column, not just
    // a failed conversion.
    passo([&] { zeroSeNulo(fx.cor_borda_interna1, col("cor_borda_interna1")); });
    passo([&] { zeroSeNulo(fx.cor_borda_interna2, col("cor_borda_interna2")); });
    passo([&] { zeroSeNulo(fx.estilo_borda_interna, col("estilo_borda_interna")); });
    passo([&] { semTeste(fx.espessura_borda_interna, col("espessura_borda_interna")); });
    passo([&] { zeroSeNulo(fx.cor_borda_central, col("cor_borda_central")); });
    passo([&] { zeroSeNulo(fx.cor_fundo, col("cor_fundo")); });
    passo([&] { zeroSeNulo(fx.cor_borda_externa1, col("cor_borda_externa1")); });
    passo([&] { zeroSeNulo(fx.cor_borda_externa2, col("cor_borda_externa2")); });
    passo([&] { semTeste(fx.estilo_borda_externa, col("estilo_borda_externa")); });
    passo([&] { semTeste(fx.espessura_borda_externa, col("espessura_borda_externa")); });
    passo([&] { seNaoNulo(fx.granulacao, col("granulacao")); });
}

template <typename Coluna>
void leEfeitos(PropriedadesFx& fx, const Coluna& col, uint8_t comEfeito)
{
    // Runs the step with no catch: the first failure leaves leEfeitos and the later columns stay
    // unread.
    const auto direto = [](auto&& passo) { passo(); };
    // Without the request the column is not even looked up, so a table lacking it can still be
    // read.
    if (comEfeito == 1)
        seNaoNulo(fx.efeito, col("efeito"));
    semTeste(fx.espessura_borda, col("borda"));
    bordasECores(fx, col, direto);
}

template <typename Coluna>
void leEfeitosTransparencia(PropriedadesFx& fx, const Coluna& col)
{
    // Each column on its own: a failing one is passed over.
    const auto continua = [](auto&& passo) {
        // The conversion finishes before the assignment, so a failure here leaves the member
        // untouched.
        try {
            passo();
        } catch (const vb::VbError&) {
        }
    };
    continua([&] { seNaoNulo(fx.efeito, col("efeito")); });
    continua([&] { seNaoNulo(fx.delay, col("delay")); });
    bordasECores(fx, col, continua);
    continua([&] { seNaoNulo(fx.transparente, col("transparente")); });
    continua([&] { seNaoNulo(fx.cor_transparente, col("cor_transparente")); });
}

} // namespace

void LeEfeitos(PropriedadesFx& fx, const db::Recordset& rs, uint8_t comEfeito) { leEfeitos(fx, colunas(rs), comEfeito); }

void LeEfeitos(PropriedadesFx& fx, const db::TableRecordset& rs, uint8_t comEfeito)
{
    leEfeitos(fx, colunas(rs), comEfeito);
}

void LeEfeitosTransparencia(PropriedadesFx& fx, const db::Recordset& rs) { leEfeitosTransparencia(fx, colunas(rs)); }

void LeEfeitosTransparencia(PropriedadesFx& fx, const db::TableRecordset& rs)
{
    leEfeitosTransparencia(fx, colunas(rs));
}
