#pragma once
// The frame the preview loaders share, for the loaders of every kind (display and
// exercise kinds alike): reading a row's fields as the loaders convert them, placing an
// element at a row's place in the screen's twips, fonts and text colours, and the walk
// that loads one element per row of a kind's table.
#include "navigation/PreviaTela.h"

#include "navigation/NavegacaoInterna.h"

#include "platform/db/Recordset.h"
#include "platform/forms/ControlArray.h"
#include "platform/vb/Value.h"

#include <QPalette>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

namespace previa {

// A field of the row; one the table lacks (older projects lack some of the settings the
// preview reads) counts as Null, so its setting is left out as for a Null.
vb::Value campo(const db::Recordset& rs, const char* nome);
// A place or size as a Single; Null fails (94).
double sng(const vb::Value& v);
// "field > 0" and "field = n": Null is neither.
bool positivo(const vb::Value& v);
bool igual(const vb::Value& v, double n);
// A text that must be there: Null fails (94).
QString texto(const vb::Value& v);
int32_t corOuZero(const vb::Value& v);
// The text of a field or lookup; "" for Null.
QString nomeDe(const vb::Value& v);
// The text objtexto holds for an object a box of the preview shows as plain text ("" for a
// Null), read no further than the preview can still show it and charged to its reading.
QString textoMostrado(ObjetosTela& objetos, uint8_t tipoobj, int32_t indice, uint8_t posicao);
// A name beginning "HTTP:" or "FTP:", in any letter case.
bool remoto(const QString& nome);

// Calls `aplica` with the field's value only when it is not Null.
template <class F>
void seHouver(const vb::Value& v, F&& aplica)
{
    if (!v.isNull())
        aplica(v);
}

// The row's topo, esquerdo, largura and altura, a Null failing (94).
void posiciona(PreviaTela& p, QWidget& e, const db::Recordset& rs);
// The same four each set alone, a failing one skipped (the template's value stays).
void posicionaPulando(PreviaTela& p, QWidget& e, const db::Recordset& rs);
// The font's name and size in points, each when given (a size of 0 or less is left out).
void poeFonte(QWidget& e, const QString* nome, const double* pontos);
void corDoTexto(QWidget& e, QPalette::ColorRole papel, int32_t cor);

// The border and background settings of an FX control from the row, each by its member
// name and 0 for a Null: cor_borda_interna1, cor_borda_interna2, estilo_borda_interna,
// espessura_borda_interna, cor_borda_central, cor_fundo, cor_borda_externa1,
// cor_borda_externa2, estilo_borda_externa, espessura_borda_externa, in this order.
void bordasFx(QObject& e, const db::Recordset& rs);

// The picture route of an FX element: the payload picture's file (fetched first when
// remote) read into Picture when its name ends exactly in ".bmp", a missing or unreadable
// one failing; any other name handed to FileName, the element reading it itself.
void rotaFiguraFx(PreviaTela& p, controls::FxImage& e, uint8_t tipoobj, int32_t indice, uint8_t posicao,
                  const QString& codigo, const QString& prefixo, int16_t k);

// A file on an FX element: read into Picture when its name ends exactly in ".bmp" (a
// missing or unreadable one failing), else handed to FileName for the element to read.
void poeArquivoFx(PreviaTela& p, controls::FxImage& e, const QString& arquivo);

// The row's delay (when given) and effect: an effect value switches the effects on and
// is set; true when the row has one.
bool efeitoDaLinha(controls::FxImage& e, const db::Recordset& rs);

// For the loaders that skip their failing steps: the snapshot of `sql` (the screen code
// bound to its "?"), or none when it cannot be opened, and the loader ends at once.
std::unique_ptr<db::Recordset> abreOuNada(PreviaTela& p, const char* sql, const QString& codigo);

// The loader frame: the rows of `sql` (the screen code bound to its "?"), each in the
// next element of `array` (its counter raised first, past 32767 failing; its kind name
// given as it is loaded), set up by `poe`(element, row, index). A failure ends the walk
// at its row.
template <class T, class F>
void cadaElemento(PreviaTela& p, const char* sql, const QString& codigo, int16_t& contador,
                  forms::ControlArray<T>& array, const char* tipo, F&& poe)
{
    auto rs = p.abre(QString::fromLatin1(sql), codigo);
    while (!rs->eof()) {
        const int16_t n = PreviaTela::proximo(contador);
        poe(*array.Load(n, QString::fromLatin1(tipo)), *rs, n);
        rs->moveNext();
    }
    rs->close();
}

} // namespace previa
