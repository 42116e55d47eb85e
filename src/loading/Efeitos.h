#pragma once
// The effect settings of objects drawn by the FX controls (transition effect, delay,
// borders and their colours, background colour, grain, transparent colour) are columns
// of the object's own row, under the same names in every object table that has them.
// The two readers copy them from the row a loader's recordset is on into the
// PropriedadesFx (a new one per row) that the loader hands to its collection. Neither
// moves the recordset.
//
// Columns: efeito, delay, borda (-> espessura_borda), cor_borda_interna1,
// cor_borda_interna2, estilo_borda_interna, espessura_borda_interna, cor_borda_central,
// cor_fundo, cor_borda_externa1, cor_borda_externa2, estilo_borda_externa,
// espessura_borda_externa, granulacao, transparente, cor_transparente.
#include "model/ObjetosAuxiliares.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableRecordset.h"

#include <cstdint>

// Labels (asking for the effect: comEfeito 1) and films on the screen (not asking). Reads,
// in this order: efeito (only with comEfeito 1, and only when not Null), borda, the inner
// colours and style (0 when Null), espessura_borda_interna, the central, background and
// outer colours (0 when Null), estilo_borda_externa, espessura_borda_externa, granulacao
// (when not Null). It stops at the first failure (a missing column, a Null in a column
// read without a Null test, a value that does not fit) and raises it to the loader: the
// members read before keep their new values, the later ones their old.
void LeEfeitos(PropriedadesFx& fx, const db::Recordset& rs, uint8_t comEfeito);
void LeEfeitos(PropriedadesFx& fx, const db::TableRecordset& rs, uint8_t comEfeito);

// Effect pictures, animations and the pictures of the exercises. Reads efeito, delay
// (when not Null), the inner colours and style (0 when Null), espessura_borda_interna, the
// central, background and outer colours (0 when Null), the outer style and thickness, then
// granulacao, transparente and cor_transparente (each when not Null). Each column is read
// on its own: one that fails leaves its member as it was and the next is still read, so a
// table that lacks some columns gives those members 0. It raises nothing.
void LeEfeitosTransparencia(PropriedadesFx& fx, const db::Recordset& rs);
void LeEfeitosTransparencia(PropriedadesFx& fx, const db::TableRecordset& rs);
