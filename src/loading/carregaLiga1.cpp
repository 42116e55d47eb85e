#include "carregaLiga1.h"

#include "loading/CamposLinha.h"
#include "loading/Efeitos.h"
#include "model/TiposObjeto.h"

using namespace campos;

namespace {

// The values both sides read, in the order of the row: the effects and the sound, then
// (after the first side's screen settings) the picture, the place and the line.
struct LeituraLiga {
    ContextoCarga& c;
    const db::TableRecordset& rs;
    uint8_t tipo;

    int32_t indice() const { return campo(rs, "indice").toLong(); }

    void efeitosESom(CamposLiga& a) const
    {
        a.efeitoFx = std::make_shared<PropriedadesFx>();
        LeEfeitosTransparencia(*a.efeitoFx, rs);
        if (ligado(rs, "som"))
            a.som = ArquivoSomObjeto(c.objetos, c.mapa, tipo, indice()).toString();
    }

    void figuraELinha(CamposLiga& a, int32_t posicao) const
    {
        if (ligado(rs, "imagem"))
            a.arquivo = ArquivoImagemObjeto(c.objetos, c.mapa, tipo, indice(), 0).toString();
        a.nIndice = posicao;
        lugar(rs, a);
        a.borda = byteOu0(rs, "borda");
        a.cor_linha = longOu0(rs, "cor_linha");
        a.espessura_linha = inteiroOu0(rs, "espessura_linha");
        a.estilo_linha = inteiroOu0(rs, "estilo_linha");
        a.liga_anterior = byteOu0(rs, "liga_anterior");
        a.liga_primeiro = byteOu0(rs, "liga_primeiro");
        a.associasom_obj = byteOu0(rs, "associasom_obj");
    }
};

// A screen setting taken from the rows: once 1, it stays 1 for the screen and its items;
// before that each row gives its own value to both.
uint8_t regraDaTela(uint8_t& daTela, const db::TableRecordset& rs, const char* nome)
{
    if (daTela != 1)
        daTela = byteOu0(rs, nome);
    return daTela;
}

} // namespace

void CarregaLiga1(ContextoCarga& c, const QString& codigo)
{
    LTtela& tela = *c.modelo.objTelaAtual;
    ColLiga1& primeiros = *c.modelo.atual.colLiga1;
    PercorreTela(c.tabelas.objRsLiga1.get(), codigo, [&](const db::TableRecordset& rs) {
        const LeituraLiga l{c, rs, TipoObj::liga1};
        ColLiga1::Campos a;
        l.efeitosESom(a);
        a.clicar = regraDaTela(tela.clicar, rs, "clicar");
        a.liga_errado = regraDaTela(tela.liga_errado, rs, "liga_errado");
        l.figuraELinha(a, primeiros.Count() + 1);
        a.desabilita_liga2 = byteOu0(rs, "desabilita_liga2");
        primeiros.AddNew(a);
    });

    ColLiga2& segundos = *c.modelo.atual.colLiga2;
    PercorreTela(c.tabelas.objRsLiga2.get(), codigo, [&](const db::TableRecordset& rs) {
        const LeituraLiga l{c, rs, TipoObj::liga2};
        ColLiga2::Campos a;
        l.efeitosESom(a);
        l.figuraELinha(a, segundos.Count() + 1);
        segundos.AddNew(a);
    });
}

void registraCarregadorLiga1(ContextoCarga& c) { registraCarregador(c, QStringLiteral("liga1"), CarregaLiga1); }
