/*
 * Appends answer records and finds records and screens by linear search, giving 1-based positions
 * so that 0 can mean not found.
 */
#include "model/ExeTela.h"

std::shared_ptr<ExeObjeto> ColExeObjetos::Add(const ExeObjeto& campos, const QString& sKey)
{
    auto obj = std::make_shared<ExeObjeto>(campos);
    // The copy brings the caller's chosen alternative along, so it is cleared before the record is
    // appended.
    obj->alternativa_selecionada = 0;
    return anexa(std::move(obj), sKey);
}

int32_t ColExeObjetos::localiza(uint8_t tipoobj, int32_t indice, int32_t indice_obj) const
{
    int32_t posicao = 0;
    for (const auto& obj : *this) {
        // Counted before the null test, so an empty slot still takes up a position.
        ++posicao;
        if (obj && obj->tipoobj == tipoobj && obj->indice == indice && obj->indice_obj == indice_obj)
            return posicao;
    }
    return 0;
}

int32_t ColExeTela::LocalizaTela(const QString& cTela) const
{
    int32_t posicao = 0;
    for (const auto& tela : *this) {
        ++posicao;
        if (tela && tela->codigo == cTela)
            return posicao;
    }
    return 0;
}

void ColExeTela::marcaEntrouLink()
{
    for (const auto& entrada : *this) {
        // Entries at 0 or already at 2 stay as they are, so a repeated call changes nothing.
        if (entrada && entrada->temRespostas() && entrada->entrou_link == 1)
            entrada->entrou_link = 2;
    }
}
