/*
 * Translates kind names into their codes through a constant table and supplies the list of control
 * tags. The two lists are separate: the tags also hold words without a row in the table, such as
 * "guiav" and "soltar". Neither is derived from the other, so a new kind has to be entered in each
 * list that should know it.
 */
#include "TiposObjeto.h"

#include <array>

namespace {
// nome points at a string literal, which lives as long as the program, so the table owns nothing.
// Its size is written out and has to grow with each row added.
struct NomeTipo {
    const char16_t* nome;
    uint8_t codigo;
};

// In the order of comparison; the names are distinct, so the order does not change a result.
constexpr std::array<NomeTipo, 25> kNomesTipos{{
    {u"rotulo", TipoObj::rotulo},
    {u"imagem", TipoObj::imagem},
    {u"imagem_efeito", TipoObj::imagem_efeito},
    {u"texto", TipoObj::texto},
    {u"preenchimento", TipoObj::preenchimento},
    {u"linha", TipoObj::linha},
    {u"retangulo", TipoObj::retangulo},
    {u"filme", TipoObj::filme},
    {u"filme_tela", TipoObj::filme_tela},
    {u"filme_wmp", TipoObj::filme_wmp},
    {u"mensagem", TipoObj::mensagem},
    {u"iebrowser", TipoObj::iebrowser},
    {u"anigif", TipoObj::anigif},
    {u"gira", TipoObj::gira},
    {u"gira_efeito", TipoObj::gira_efeito},
    {u"arrastar", TipoObj::arrastar},
    {u"teste", TipoObj::teste},
    {u"arrastar_imagem", TipoObj::arrastar_imagem},
    {u"animacao", TipoObj::animacao},
    {u"liga1", TipoObj::liga1},
    {u"dissertativa", TipoObj::dissertativa},
    {u"busca", TipoObj::busca},
    {u"flash", TipoObj::flash},
    {u"arrastar_n", TipoObj::arrastar_n},
    {u"teste_vest", TipoObj::teste_vest},
}};
} // namespace

// Takes the first equal row. "teste" gives 7, while "soltar" gives 0 although TipoObj has a code 9
// for it, because that code is only a payload key and has no row here.
uint8_t TipoObjDoNome(const QString& nome, bool lExisteIE)
{
    for (const NomeTipo& t : kNomesTipos) {
        if (nome == QStringView(t.nome)) {
            // Without the browser the answer is the same 0 as for an unknown name, so a caller
            // cannot tell the two cases apart.
            if (t.codigo == TipoObj::iebrowser && !lExisteIE)
                return 0;
            return t.codigo;
        }
    }
    return 0;
}

const QStringList& tagsObjetos()
{
    // Built on the first call and shared by all later ones; the reference given out stays valid
    // until the program ends.
    static const QStringList tags{
        QStringLiteral("imagem"),          QStringLiteral("texto"),
        QStringLiteral("rotulo"),          QStringLiteral("preenchimento"),
        QStringLiteral("teste"),           QStringLiteral("alternativa"),
        QStringLiteral("linha"),           QStringLiteral("retangulo"),
        QStringLiteral("guiav"),           QStringLiteral("guiah"),
        QStringLiteral("arrastar"),        QStringLiteral("soltar"),
        QStringLiteral("filme"),           QStringLiteral("mensagem"),
        QStringLiteral("ponto"),           QStringLiteral("gira"),
        QStringLiteral("imagem_efeito"),   QStringLiteral("gira_efeito"),
        QStringLiteral("casca"),           QStringLiteral("arrastar_imagem"),
        QStringLiteral("soltar_imagem"),   QStringLiteral("filme_tela"),
        QStringLiteral("timer_filme"),     QStringLiteral("anigif"),
        QStringLiteral("iebrowser"),       QStringLiteral("barbrowser"),
        QStringLiteral("animacao"),        QStringLiteral("liga1"),
        QStringLiteral("liga2"),           QStringLiteral("linha_liga"),
        QStringLiteral("dissertativa"),    QStringLiteral("busca"),
        QStringLiteral("flash"),           QStringLiteral("arrastar_n"),
        QStringLiteral("soltar_n"),        QStringLiteral("teste_vest"),
        QStringLiteral("filme_wmp"),
    };
    return tags;
}
