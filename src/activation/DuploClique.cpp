/*
 * Tells whether a double click enlarges a picture: one test, shared by both picture collections,
 * looks for anything the picture already does on a click, and a picture with nothing of its own
 * yields the name of its control array.
 */
#include "DuploClique.h"

#include "model/Imagens.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"

namespace {

template <class Colecao>
bool acaoPeloClique(const Colecao& imagens, int32_t Index)
{
    // An index outside 1 to Count is reported as acting, so the negated test in imagemAmpliada
    // ends in the empty string.
    if (Index < 1 || Index > imagens.Count())
        return true;
    const auto imagem = imagens.Item(Index);
    if (!imagem)
        return true;
    if (imagem->programa && imagem->programa->arquivo.size() > 3)
        return true;
    return imagem->funcao && (imagem->funcao->registra > 0 || imagem->funcao->avancar != 0);
}

} // namespace

QString imagemAmpliada(const EstadoModelo& modelo, uint8_t tipoobj, int32_t Index)
{
    if (tipoobj == TipoObj::imagem && modelo.atual.colImagens && !acaoPeloClique(*modelo.atual.colImagens, Index))
        return QStringLiteral("imagem");
    if (tipoobj == TipoObj::imagem_efeito && modelo.atual.colImagensEfeitos
        && !acaoPeloClique(*modelo.atual.colImagensEfeitos, Index))
        return QStringLiteral("imagem_efeito");
    return QString();
}
