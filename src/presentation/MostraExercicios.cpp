/*
 * Ties exercise kinds to the way their objects are counted and shown, and sets up the keyboard
 * order of the fill-in boxes. registraMostraExercicios fills ctx.rotinas with one entry per kind:
 * a function that counts the kind's collection in a given level, and one that shows the object of
 * index n. focaPreenchimentos works only on boxes already loaded, so it has to come after their
 * showing.
 */
#include "MostraExercicios.h"

#include "Apresentacao.h"

#include "model/Arrastar.h"
#include "model/ArrastarImagens.h"
#include "model/ArrastarN.h"
#include "model/Buscas.h"
#include "model/Giras.h"
#include "model/Liga.h"
#include "model/Modelo.h"
#include "model/Preenchimentos.h"
#include "model/Testes.h"
#include "model/TiposObjeto.h"
#include "window/controle.h"

#include <QLineEdit>

namespace {

// Takes a pointer to member, so the collection is looked up in the level handed in at each call; a
// level where it is not set counts 0.
template <class Col>
std::function<int32_t(const NivelModelo&)> conta(std::shared_ptr<Col> NivelModelo::*colecao)
{
    return [colecao](const NivelModelo& nivel) { return nivel.*colecao ? (nivel.*colecao)->Count() : 0; };
}

} // namespace

void focaPreenchimentos(ContextoApresentacao& ctx)
{
    const int32_t total = ctx.modelo.atual.colPreenchimentos ? ctx.modelo.atual.colPreenchimentos->Count() : 0;
    if (total < 1)
        return;
    controle& janela = janelaDoNivel(ctx);
    QWidget* anterior = nullptr;
    for (int32_t i = 1; i <= total; ++i) {
        // A box that is not loaded is left out of the chain: with only 1 and 3 loaded, Tab goes
        // from 1 to 3.
        if (!janela.preenchimento.IsLoaded(i))
            continue;
        QWidget* caixa = janela.preenchimento[i];
        if (anterior)
            QWidget::setTabOrder(anterior, caixa);
        anterior = caixa;
    }
    // When box 1 is not loaded the focus stays where it was, even if later boxes are loaded.
    if (janela.preenchimento.IsLoaded(1))
        janela.preenchimento[1]->setFocus();
}

void registraMostraExercicios(ContextoApresentacao& ctx)
{
    // The routines hold ctx by reference, so it must outlive their registration.
    auto rotina = [&ctx](void (*mostra)(ContextoApresentacao&, int16_t)) {
        return [&ctx, mostra](int16_t n) { mostra(ctx, n); };
    };
    RegistroMostra& r = ctx.rotinas;
    r.registra(TipoObj::teste, {conta(&NivelModelo::colTestes), rotina(mostraTeste)});
    r.registra(TipoObj::teste_vest, {conta(&NivelModelo::colTestes_vest), rotina(mostraTesteVest)});
    // A pair is registered once, under its piece: mostraArrastar(n) also loads and shows gap n.
    r.registra(TipoObj::arrastar, {conta(&NivelModelo::colArrastar), rotina(mostraArrastar)});
    r.registra(TipoObj::preenchimento, {conta(&NivelModelo::colPreenchimentos), rotina(mostraPreenchimento)});
    r.registra(TipoObj::dissertativa, {conta(&NivelModelo::colDissertativas), rotina(mostraDissertativa)});
    r.registra(TipoObj::gira, {conta(&NivelModelo::colGiras), rotina(mostraGira)});
    r.registra(TipoObj::gira_efeito, {conta(&NivelModelo::colGirasEfeito), rotina(mostraGiraEfeito)});
    r.registra(TipoObj::busca, {conta(&NivelModelo::colBuscas), rotina(mostraBusca)});
    r.registra(TipoObj::liga1, {conta(&NivelModelo::colLiga1), rotina(mostraLiga)});
    r.registra(TipoObj::arrastar_imagem, {conta(&NivelModelo::colArrastarImagens), rotina(mostraArrastarImagem)});
    r.registra(TipoObj::arrastar_n, {conta(&NivelModelo::colArrastarN), rotina(mostraArrastarN)});
}
