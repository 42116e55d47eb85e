/*
 * Reads the function rows of a screen and, for each, its owner's path, then adds the function,
 * loads its timer, marks its owner and copies its target's place. The last two steps look into the
 * collections the kind loaders filled, so those must be complete first. Failures are graded: a bad
 * value becomes 0, a bad path point or timer is skipped, while an unreadable path or a failed move
 * to the next row ends the loop.
 */
#include "carregaFuncoes.h"

#include "loading/CamposLinha.h"
#include "model/Funcoes.h"
#include "model/TiposObjeto.h"
#include "platform/vb/VbError.h"

#include <exception>

using namespace campos;

namespace {

// Gives false when the step failed. Most calls ignore the result; the row loop of CarregaFuncoes
// needs it to know whether it moved on.
template <typename Passo>
bool pula(Passo&& f)
{
    return vb::resumeNext(std::forward<Passo>(f), "object function loader");
}

// A field of the row as a number of its width; Null, or a value that does not fit, is 0.
template <typename T, typename Conversao>
T numero(const db::Recordset& rs, const char* nome, Conversao converte)
{
    // The field's lookup is inside the try as well, so a field that cannot be fetched also counts
    // as 0. A stored 300 read through byteDe gives 0, not a truncated 44.
    try {
        const vb::Value v = campo(rs, nome);
        return v.isNull() ? T(0) : T(converte(v));
    } catch (const std::exception&) {
        return T(0);
    }
}

uint8_t byteDe(const db::Recordset& rs, const char* nome)
{
    return numero<uint8_t>(rs, nome, [](const vb::Value& v) { return v.toByte(); });
}
int16_t inteiroDe(const db::Recordset& rs, const char* nome)
{
    return numero<int16_t>(rs, nome, [](const vb::Value& v) { return v.toInteger(); });
}
int32_t longDe(const db::Recordset& rs, const char* nome)
{
    return numero<int32_t>(rs, nome, [](const vb::Value& v) { return v.toLong(); });
}
float singleDe(const db::Recordset& rs, const char* nome)
{
    return numero<float>(rs, nome, [](const vb::Value& v) { return float(v.toDouble()); });
}
double doubleDe(const db::Recordset& rs, const char* nome)
{
    return numero<double>(rs, nome, [](const vb::Value& v) { return v.toDouble(); });
}

// Item `indice` of a kind's collection, or null when the collection holds no such item.
template <typename Col>
auto itemDe(const std::shared_ptr<Col>& col, int32_t indice) -> decltype(col->Item(1))
{
    // Items count from 1: with three items, 1 to 3 are accepted, while 0 (what a Null indice
    // becomes) and 4 give null. Callers can therefore pass indices straight from the database.
    if (!col || indice < 1 || indice > col->Count())
        return nullptr;
    return col->Item(indice);
}

// An owner that is not in the collection is passed over, and its function stays loaded all the
// same.
template <typename Col>
void marca(const std::shared_ptr<Col>& col, int32_t indice)
{
    if (auto d = itemDe(col, indice))
        d->funcao_obj = 1;
}

// The owners of these five kinds learn that they own a function.
void marcaDono(NivelModelo& n, uint8_t tipoobj, int32_t indice)
{
    switch (tipoobj) {
    case TipoObj::rotulo: marca(n.colRotulos, indice); break;
    case TipoObj::imagem: marca(n.colImagens, indice); break;
    case TipoObj::imagem_efeito: marca(n.colImagensEfeitos, indice); break;
    case TipoObj::filme_tela: marca(n.colFilmesTela, indice); break;
    case TipoObj::animacao: marca(n.colAnimas, indice); break;
    default: break;
    }
}

template <typename Col>
void copiaLugar(const std::shared_ptr<Col>& col, int32_t indice, ObjFuncao& f)
{
    const auto d = itemDe(col, indice);
    // Without a target or its posicao the four fields of f are left untouched.
    if (!d || !d->posicao)
        return;
    f.esquerdo = d->posicao->X;
    f.topo = d->posicao->Y;
    f.largura = d->posicao->largura;
    f.altura = d->posicao->altura;
}

// The target's place and size as loaded, for the kinds that have one; 0 otherwise.
void guardaLugarAlvo(NivelModelo& n, ObjFuncao& f)
{
    switch (f.tipoobj_altera) {
    case TipoObj::rotulo: copiaLugar(n.colRotulos, f.indice_altera, f); break;
    case TipoObj::imagem: copiaLugar(n.colImagens, f.indice_altera, f); break;
    case TipoObj::imagem_efeito: copiaLugar(n.colImagensEfeitos, f.indice_altera, f); break;
    case TipoObj::texto: copiaLugar(n.colTextos, f.indice_altera, f); break;
    case TipoObj::filme: copiaLugar(n.colFilmes, f.indice_altera, f); break;
    case TipoObj::filme_tela: copiaLugar(n.colFilmesTela, f.indice_altera, f); break;
    case TipoObj::animacao: copiaLugar(n.colAnimas, f.indice_altera, f); break;
    case TipoObj::anigif: copiaLugar(n.colGifs, f.indice_altera, f); break;
    case TipoObj::flash: copiaLugar(n.colFlashes, f.indice_altera, f); break;
    default: break;
    }
}

// The owner's path on the screen, in ascending cam_indice; a point with an empty value
// is left out. Fails when the points cannot be read.
std::shared_ptr<Caminhamento> leCaminho(ContextoCarga& c, const QString& codigo, uint8_t tipoobj, int32_t indice)
{
    // An owner without points gets an empty path, not a null one.
    auto caminho = std::make_shared<Caminhamento>();
    auto pontos = c.objBdProjeto.openSnapshot(
        QStringLiteral("select * from objcaminho where tela=? and tipoobj=? and indice=? order by cam_indice"),
        {codigo, int32_t(tipoobj), indice});
    // Only the reading of a point is guarded. A failing moveNext leaves this method by exception,
    // so the loop cannot stay on one point, and CarregaFuncoes then stops.
    for (; !pontos->eof(); pontos->moveNext())
        pula([&] {
            // All three values are converted before Add runs, so a point with one bad value is
            // dropped whole.
            caminho->Add(campo(*pontos, "cam_indice").toLong(), campo(*pontos, "cam_x").toLong(),
                         campo(*pontos, "cam_y").toLong());
        });
    pontos->close();
    return caminho;
}

} // namespace

void CarregaFuncoes(ContextoCarga& c, const QString& codigo)
{
    NivelModelo& nivel = c.modelo.atual;
    if (!nivel.colFuncao)
        return;
    ColFuncao& col = *nivel.colFuncao;
    std::unique_ptr<db::Recordset> rs;
    try {
        rs = c.objBdProjeto.openSnapshot(QStringLiteral("select * from objfuncao where tela=?"), {codigo});
    } catch (const std::exception&) {
        return;
    }
    // Restarts in each call and counts the rows added by it, whereas total below is the size of
    // the whole collection.
    int16_t n = 0;
    while (!rs->eof()) {
        const uint8_t tipoobj = byteDe(*rs, "tipoobj");
        const int32_t indice = longDe(*rs, "indice");
        std::shared_ptr<Caminhamento> caminho;
        try {
            caminho = leCaminho(c, codigo, tipoobj, indice);
        } catch (const std::exception&) {
            // Leaves before the row is counted or added, so no function exists without its path;
            // the recordset is still closed after the loop.
            break;
        }
        // No step between the count and the Add is skipped on failure, which keeps the numbers in
        // step with the rows added.
        ++n;
        const std::shared_ptr<ObjFuncao> f =
            col.Add(tipoobj, indice, inteiroDe(*rs, "funcao"), caminho, byteDe(*rs, "tipoobj_altera"),
                    longDe(*rs, "indice_altera"), byteDe(*rs, "parar"), singleDe(*rs, "duracao"),
                    singleDe(*rs, "temporefresh"), doubleDe(*rs, "angulo"));
        f->indice_funcao = n;
        f->fimAnima = -1;
        // Read after the Add, so it is the position of the function just added, which the window
        // needs to load its timer.
        const int total = col.Count();
        // With no current window, or with a timer that fails to load, the function still stays in
        // the collection.
        pula([&] {
            if (JanelaTela* janela = c.janelaAtual())
                janela->carregaTimerMoveObj(total);
        });
        // Owner and target are separate objects: the owner gets the mark, while the target's place
        // is copied into the function.
        marcaDono(nivel, tipoobj, indice);
        guardaLugarAlvo(nivel, *f);
        // After a failed move the recordset may still stand on the same row, and going on could
        // add that row again without end.
        if (!pula([&] { rs->moveNext(); }))
            break;
    }
    pula([&] { rs->close(); });
}

void registraCarregadorFuncoes(ContextoCarga& c)
{
    // The stored function keeps the context's address, so the context must stay alive and in place
    // for as long as the service can be called.
    ContextoCarga* ctx = &c;
    c.servicos.CarregaFuncoes = [ctx](const QString& codigo) { CarregaFuncoes(*ctx, codigo); };
}
