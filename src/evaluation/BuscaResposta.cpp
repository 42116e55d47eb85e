/*
 * Answers questions about the learner's recorded answers without changing them. Lookups with an
 * item index go through localizaRespostaTela, while those for a whole object take the first match
 * of primeiraDoObjeto. Returned record pointers belong to the model and must not be deleted.
 */
#include "evaluation/BuscaResposta.h"

#include "model/TiposObjeto.h"

#include <limits>

namespace {

// The first record of the bound entry of (kind, object index), whatever its item index.
const ExeObjeto* primeiraDoObjeto(const EstadoModelo& m, uint8_t tipoobj, int32_t indice)
{
    // The collection is only dereferenced after temRespostas has confirmed the entry, and null
    // records in it are skipped.
    if (!m.objExeTelaAtual || !m.objExeTelaAtual->temRespostas())
        return nullptr;
    for (const auto& obj : *m.objExeTelaAtual->ColExeObjetos) {
        if (obj && obj->tipoobj == tipoobj && obj->indice == indice)
            return obj.get();
    }
    return nullptr;
}

} // namespace

int32_t localizaExeTela(const EstadoModelo& m, const QString& codigo)
{
    return m.colExeTela ? m.colExeTela->LocalizaTela(codigo) : 0;
}

int32_t localizaRespostaTela(const ExeTela* tela, uint8_t tipoobj, int32_t indice, int32_t indiceObj)
{
    if (!tela || !tela->temRespostas())
        return -1;
    const int32_t posicao = tela->ColExeObjetos->localiza(tipoobj, indice, indiceObj);
    // The collection reports absence as 0, which becomes -1 here; any other position passes
    // unchanged and can be given to Item.
    return posicao == 0 ? -1 : posicao;
}

int32_t localizaResposta(const EstadoModelo& m, uint8_t tipoobj, int32_t indice, int32_t indiceObj)
{
    return localizaRespostaTela(m.objExeTelaAtual.get(), tipoobj, indice, indiceObj);
}

bool existeResposta(const EstadoModelo& m, uint8_t tipoobj, int32_t indice, int32_t indiceObj)
{
    return localizaResposta(m, tipoobj, indice, indiceObj) != -1;
}

bool respostaDada(const EstadoModelo& m, uint8_t tipoobj, int32_t indice, int32_t indiceObj)
{
    const int32_t posicao = localizaResposta(m, tipoobj, indice, indiceObj);
    if (posicao == -1)
        return false;
    // A position other than -1 proves that an entry is bound and has records, so neither pointer
    // needs another test.
    const ExeObjeto* obj = m.objExeTelaAtual->ColExeObjetos->Item(posicao).get();
    return obj && obj->feito == 1;
}

const ExeObjeto* respostaGravada(const EstadoModelo& m, uint8_t tipoobj, int32_t indice, int32_t indiceObj)
{
    const int32_t posicao = localizaResposta(m, tipoobj, indice, indiceObj);
    if (posicao == -1)
        return nullptr;
    const ExeObjeto* obj = m.objExeTelaAtual->ColExeObjetos->Item(posicao).get();
    // gravada is tested apart from feito: an answer that respostaDada accepts may still give null
    // here.
    return obj && obj->gravada == 1 ? obj : nullptr;
}

int16_t alternativaSelecionada(const EstadoModelo& m, uint8_t tipoobj, int32_t indice)
{
    const ExeObjeto* obj = primeiraDoObjeto(m, tipoobj, indice);
    // The wider return type keeps -1 distinct from every byte value, 255 included.
    return obj ? int16_t(obj->alternativa_selecionada) : int16_t(-1);
}

uint8_t alternativaSelecionadaVest(const EstadoModelo& m, int32_t indice)
{
    const ExeObjeto* obj = primeiraDoObjeto(m, TipoObj::teste_vest, indice);
    return obj ? obj->alternativa_selecionada : 0;
}

int16_t indiceSoltar(const EstadoModelo& m, uint8_t tipoobj, int32_t indice)
{
    const ExeObjeto* obj = primeiraDoObjeto(m, tipoobj, indice);
    // An unchecked cast could turn 40000 into -25536, so values beyond 16 bits are reported as
    // absent.
    if (!obj || obj->indice_soltar > std::numeric_limits<int16_t>::max() ||
        obj->indice_soltar < std::numeric_limits<int16_t>::min())
        return -1;
    return static_cast<int16_t>(obj->indice_soltar);
}

QString textoResposta(const EstadoModelo& m, uint8_t tipoobj, int32_t indice)
{
    const ExeObjeto* obj = primeiraDoObjeto(m, tipoobj, indice);
    if (!obj)
        return QString();
    // The kind asked for selects the field, since each of these two kinds keeps its text in a
    // different one.
    if (tipoobj == TipoObj::teste)
        return obj->resposta;
    if (tipoobj == TipoObj::preenchimento)
        return obj->textopreenchido;
    return QString();
}
