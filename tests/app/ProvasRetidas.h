// The two exam-style tests of the grade lesson's "n_prova" screen: their rows in the
// progress file, and the option pictures that show them chosen right.
#pragma once

#include "support/OraculoNotas.h"

#include <gtest/gtest.h>

namespace oraculo {

inline Chave prova(int32_t indice) { return {QStringLiteral("n_prova"), TipoObj::teste_vest, indice, 0}; }

// The rows of the two exam-style tests the progress file holds.
inline std::map<Chave, float> linhasDasProvas(const Gravado& g)
{
    std::map<Chave, float> r;
    for (const int32_t indice : {1, 2})
        if (const auto k = g.linhas.find(prova(indice)); k != g.linhas.end())
            r.insert(*k);
    return r;
}

// The first test's second alternative and the second test's third shown chosen, no other.
inline void esperaEscolhasCertasMostradas(controle& janela)
{
    const QImage& escolhida = janela.opt2->picture();
    const QImage& livreDeEscolha = janela.opt1->picture();
    ASSERT_NE(escolhida, livreDeEscolha);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("option picture " + std::to_string(k));
        ASSERT_TRUE(janela.alter_vest_opt.IsLoaded(k));
        EXPECT_EQ(janela.alter_vest_opt[k]->picture(), k == 2 || k == 6 ? escolhida : livreDeEscolha);
    }
}

} // namespace oraculo
