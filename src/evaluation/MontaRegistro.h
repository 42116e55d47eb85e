#pragma once
// Building the exercise register and the queries that walk it whole.
//
// In an exam-style test project (teste_vest 1) the start-up fills the empty register
// once with every exercise object of the lesson's screens, each marked as not done, so
// that the end of the lesson can offer the first screen that still has one. The screen
// loader binds the entry of each screen it loads while the project records answer details.
#include "evaluation/ContextoRegistro.h"

#include <QString>
#include <cstdint>
#include <vector>

// The kind code the builders give the kind name of a posicao row, compared exactly: the
// exercise kinds and the display objects that count a click as an answer. Any other name
// gives 0.
uint8_t TipoObjExercicio(const QString& objeto);

// Appends one entry per screen of `telas` (in order) that has posicao rows marked
// exercicio = 1: one record per exercise object (tipoobj by TipoObjExercicio, indice,
// feito 0; a picture or label only when it is a right-answer object, registra_imagem 2),
// and for a many-to-one drag ("arrastar_n") one record of kind 23 per picture
// of the object (indice_obj, feito 1 for a picture that belongs to no target: orfa 1).
// A screen whose rows cannot be read is passed over, and so is a row without an index;
// the other screens and rows are still registered.
void registraExerciciosTelas(ContextoRegistro& c, const std::vector<QString>& telas);

// carregaExercicios: the screens of the project's search list (montaListaTelas for the
// project's code), so that screens reached only through links get entries too.
void carregaExercicios(ContextoRegistro& c);

// carregaExerciciosTelas: the lesson's screens as drawn, vetCodTelas from element 1.
void carregaExerciciosTelas(ContextoRegistro& c, const std::vector<QString>& vetCodTelas);

// The binding of the entry of a screen being loaded (the loader calls it only while the
// project records answer details): the entry of that code, or a new one appended with
// entrou_link 1; its n_link becomes nPilhaLinks and an entrou_link of 0 becomes 1. The
// entry becomes objExeTelaAtual; its records stay as they are.
void registraExeTela(EstadoModelo& m, const QString& codigo);

// The code of the first entry holding a record not done (feito 0), in position order;
// "" when there is none or there is no register.
QString primeiraTelaPendente(const EstadoModelo& m);

// Every entry holding at least one record whose entrou_link is 1 gets 2; other marks stay.
void marcaEntrouLink(EstadoModelo& m);

// False (0) when the project identifies its user (solicitaident 1) and an entry reached
// through links (n_link above 0) holds records; True (-1) otherwise.
bool verificaTelasLink(const EstadoModelo& m);
