/*
 * Builds each source or target whole through its template, then appends it.
 */
#include "ArrastarImagens.h"

void ColArrastarImagens::AddNew(const Campos& c) { anexa(novaFonteImagem<LTarrastar_imagem>(c), c.sKey); }

void ColSoltarImagens::AddNew(const Campos& c) { anexa(novoAlvoImagem<LTsoltar_imagem>(c), c.sKey); }
