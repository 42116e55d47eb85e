#pragma once
// The exam-style test loader: the rows of table `testes_vest` of a screen, in the order of
// their `indice`, become the LTteste_vest of colTestes_vest, numbered by the collection's
// Count + 1; each test's rows of `testes_vest_alt`, in the order of their `indice_obj`,
// become its alternatives, numbered 1, 2, 3 within it and carrying the test's number,
// and join the level's run colAlternativas_vest as the test is added. A test whose
// `imagem` is above 0 gets its two option pictures (code 28, positions 1 and 2).
//
// An alternative's content is the rich text as the rich-text box loads it from memory:
// with the test's `unicode` 1 the stored text in code page 1252 (a character it lacks
// becomes "?"); otherwise the stored bytes as they are (a text column's text in code page
// 1252). Both queries take the screen code and the test's number as bound values.
#include "loading/ContextoCarga.h"
#include "platform/db/Recordset.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The content of the current row's `alternativa` by the test's `unicode` flag; a Null
// content is an empty alternative.
QByteArray BytesAlternativa(const db::Recordset& rs, uint8_t unicode);
// The rows of `testes_vest_alt` of test `indice` of screen `tela`, in the order of their
// `indice_obj`, each alternative read no further than its screen can still show it (within
// what `leitura` says; the caller charges it with each alternative it takes).
std::unique_ptr<db::Recordset> AbreAlternativasVest(db::Database& bd, const QString& tela, const vb::Value& indice,
                                                    const controls::LeituraNaTela& leitura);

// Reads the exam-style tests of screen `codigo`. A tests query that cannot be run (the
// table missing) goes to the caller before anything is loaded; after it every failing
// step is passed over: a test whose `resposta` or `distancia_h` cannot be read is not
// added (nor its alternatives to the run) and the next takes its number; an alternative
// whose place or `estilofundo` cannot be read is not added but uses its number; an
// alternatives query that cannot be run leaves the test without alternatives. Null gives
// borda 1, barrarolamento 0, unicode 0; every alternative's cor_fundo is white.
void CarregaTestesVest(ContextoCarga& c, const QString& codigo);

// Registers CarregaTestesVest for the kind name "teste_vest".
void registraCarregadorTestesVest(ContextoCarga& c);
