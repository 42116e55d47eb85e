/*
 * Loads the web browser boxes of a screen and settles the address each one opens.
 * CarregaIEBrowsers passes each row's stored address through EnderecoNavegador before filling the
 * rest and adding the box. ProjetoTemNavegador is a separate query on the whole database and needs
 * no screen loaded.
 */
#include "carregaNavegadores.h"

#include "loading/CamposLinha.h"
#include "model/FlashNavegadorProgramas.h"

using namespace campos;

QString EnderecoNavegador(const paths::PathMapper& mapa, const vb::Value& endereco)
{
    // Null is answered before the conversion to text below.
    if (endereco.isNull())
        return QStringLiteral(" ");
    const QString texto = endereco.toString();
    if (texto.contains(QLatin1Char(':')) || texto.left(4).toUpper() == QLatin1String("HTTP") ||
        texto.left(3).toUpper() == QLatin1String("FTP"))
        return texto;
    // A bare name such as aula.htm passes none of the tests above and becomes a path in the
    // player's folder.
    return CompletaCaminho(mapa, texto);
}

void CarregaIEBrowsers(ContextoCarga& c, const QString& codigo)
{
    ColIEbrowsers& col = *c.modelo.atual.colIEbrowsers;
    PercorreTela(c.tabelas.objRsIExplorer.get(), codigo, [&](const db::TableRecordset& rs) {
        ColIEbrowsers::Campos a;
        a.endereco = EnderecoNavegador(c.mapa, campo(rs, "endereco"));
        a.nIndice = col.Count() + 1;
        lugar(rs, a);
        a.botaonavega = campo(rs, "botaonavega").toByte();
        a.editaurl = campo(rs, "editaurl").toByte();
        col.AddNew(a);
    });
}

bool ProjetoTemNavegador(db::Database& bd)
{
    // The query yields the constant 1 for a row, so a Null result can only mean that the table is
    // empty.
    return !bd.scalar(QStringLiteral("select 1 from iexplorer limit 1")).isNull();
}

void registraCarregadorNavegadores(ContextoCarga& c)
{
    registraCarregador(c, QStringLiteral("iebrowser"), CarregaIEBrowsers);
}
