/*
 * Carries a table row's values onto the preview's elements. A field is read by name, converted by
 * one of the small readers, then set as a place, font, colour, border, effect or picture. The
 * readers differ in how they take a Null: some raise, others give 0, false or an empty text, so
 * the choice of reader decides whether a row can fail. Failures go up to the caller, except where
 * a step is wrapped to be skipped or to give no recordset.
 */
#include "navigation/PreviaQuadro.h"

#include "presentation/FiguraFx.h"
#include "platform/vb/Colors.h"
#include "platform/vb/VbError.h"

#include <utility>

using navegacao::pula;
using vb::Value;

namespace previa {

using Lado = SuperficiePrevia::Lado;

Value campo(const db::Recordset& rs, const char* nome)
{
    try {
        return rs.field(QString::fromLatin1(nome));
    } catch (const vb::VbError& e) {
        // 3265 is the data library's "item not found in this collection"; other errors still reach
        // the caller.
        if (e.number != 3265)
            throw;
        return Value::null();
    }
}

double sng(const Value& v)
{
    // Narrowing to float rounds as a Single does: 0.1 comes back as about 0.1000000015.
    return static_cast<float>(v.toDouble());
}

bool positivo(const Value& v)
{
    return !v.isNull() && v.toDouble() > 0.0;
}

bool igual(const Value& v, double n)
{
    return !v.isNull() && v.toDouble() == n;
}

QString texto(const Value& v)
{
    if (v.isNull())
        vb::raise(94);
    return v.toString();
}

int32_t corOuZero(const Value& v)
{
    return v.isNull() ? 0 : v.toLong();
}

QString nomeDe(const Value& v)
{
    return v.isNull() ? QString() : v.toString();
}

QString textoMostrado(ObjetosTela& objetos, uint8_t tipoobj, int32_t indice, uint8_t posicao)
{
    const QString texto = nomeDe(TextoObjeto(objetos, tipoobj, indice, posicao));
    // Charged by length in UTF-16 units, before the text is handed over; a Null charges 0.
    objetos.leitura.cobraCaracteres(texto.size());
    return texto;
}

bool remoto(const QString& nome)
{
    return nome.left(5).toUpper() == QStringLiteral("HTTP:") || nome.left(4).toUpper() == QStringLiteral("FTP:");
}

void posiciona(PreviaTela& p, QWidget& e, const db::Recordset& rs)
{
    // All four are read before the element is touched, so a Null in altura leaves it unmoved.
    const double topo = sng(campo(rs, "topo"));
    const double esquerdo = sng(campo(rs, "esquerdo"));
    const double largura = sng(campo(rs, "largura"));
    const double altura = sng(campo(rs, "altura"));
    p.picCorpo_.posiciona(e, topo, esquerdo, largura, altura);
}

void posicionaPulando(PreviaTela& p, QWidget& e, const db::Recordset& rs)
{
    const std::pair<const char*, Lado> lados[]
        = {{"topo", Lado::Topo}, {"esquerdo", Lado::Esquerdo}, {"largura", Lado::Largura}, {"altura", Lado::Altura}};
    // One guard per side: if largura fails, topo and esquerdo stay set and altura is still tried.
    for (const auto& [nome, lado] : lados)
        pula([&] { p.picCorpo_.poe(e, lado, sng(campo(rs, nome))); });
}

void poeFonte(QWidget& e, const QString* nome, const double* pontos)
{
    // Starts from the element's own font, so a part not given keeps its present value.
    QFont f = e.font();
    if (nome)
        f.setFamily(*nome);
    if (pontos && *pontos > 0.0)
        f.setPointSizeF(*pontos);
    e.setFont(f);
}

void corDoTexto(QWidget& e, QPalette::ColorRole papel, int32_t cor)
{
    QPalette pal = e.palette();
    pal.setColor(papel, vb::toQColor(cor, pal));
    e.setPalette(pal);
}

void rotaFiguraFx(PreviaTela& p, controls::FxImage& e, uint8_t tipoobj, int32_t indice, uint8_t posicao,
                  const QString& codigo, const QString& prefixo, int16_t k)
{
    // An empty name leaves the element's picture as it was.
    const QString arquivo = p.arquivoRota(tipoobj, indice, posicao, codigo, prefixo, k);
    if (!arquivo.isEmpty())
        poeArquivoFx(p, e, arquivo);
}

void poeArquivoFx(PreviaTela& p, controls::FxImage& e, const QString& arquivo)
{
    if (mostra::vaiParaPicture(arquivo, mostra::RegraFiguraFx::CopiaBmpMinusculo))
        p.carregaFigura(e, arquivo);
    else
        e.setFileName(arquivo);
}

bool efeitoDaLinha(controls::FxImage& e, const db::Recordset& rs)
{
    // Independent of the effect: a row with only a delay sets it and still returns false.
    seHouver(campo(rs, "delay"), [&](const Value& v) { e.setDelay(v.toLong()); });
    const Value efeito = campo(rs, "efeito");
    if (efeito.isNull())
        return false;
    e.setFxEnabled(true);
    e.setEffect(efeito.toInteger());
    return true;
}

std::unique_ptr<db::Recordset> abreOuNada(PreviaTela& p, const char* sql, const QString& codigo)
{
    try {
        return p.abre(QString::fromLatin1(sql), codigo);
    } catch (const vb::VbError&) {
        return nullptr;
    }
}

void bordasFx(QObject& e, const db::Recordset& rs)
{
    static const std::pair<const char*, const char*> campos[]
        = {{"cor_borda_interna1", "BInnerColor1"},      {"cor_borda_interna2", "BInnerColor2"},
           {"estilo_borda_interna", "BInnerStyle"},     {"espessura_borda_interna", "BInnerWidth"},
           {"cor_borda_central", "BorderColor"},        {"cor_fundo", "TBackColor"},
           {"cor_borda_externa1", "BOuterColor1"},      {"cor_borda_externa2", "BOuterColor2"},
           {"estilo_borda_externa", "BOuterStyle"},     {"espessura_borda_externa", "BOuterWidth"}};
    // A Null or absent field writes 0 over the template's value instead of keeping it.
    for (const auto& [nome, membro] : campos)
        e.setProperty(membro, corOuZero(campo(rs, nome)));
}

} // namespace previa
