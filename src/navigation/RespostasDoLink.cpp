#include "navigation/RespostasDoLink.h"

#include "navigation/Navegacao.h"
#include "navigation/NavegacaoInterna.h"

#include "model/Modelo.h"

#include <tuple>

namespace {

auto campos(const ExeObjeto& o)
{
    return std::tie(o.tipoobj, o.indice, o.indice_par, o.certoerrado, o.peso, o.indice_soltar, o.resposta,
                    o.textopreenchido, o.textotx, o.ntextotx, o.pendente, o.pendente_arrl, o.indice_obj, o.feito,
                    o.alternativa_selecionada);
}

bool iguais(const ExeObjeto& a, const ExeObjeto& b) { return campos(a) == campos(b); }

std::shared_ptr<ExeTela> entradaDe(const EstadoModelo& m, const QString& tela)
{
    if (!m.colExeTela || tela.isEmpty())
        return nullptr;
    const int32_t p = m.colExeTela->LocalizaTela(tela);
    return p > 0 ? m.colExeTela->Item(p) : nullptr;
}

std::vector<ExeObjeto> copia(const ColExeObjetos& col)
{
    std::vector<ExeObjeto> r;
    for (int32_t i = 1; i <= col.Count(); ++i)
        r.push_back(*col.Item(i));
    return r;
}

} // namespace

std::vector<RespostaDoLink> respostasAoFecharSemRegistrar(ContextoNavegacao& c, controle& janela)
{
    EstadoModelo& m = c.modelo;
    const std::shared_ptr<ExeTela> entrada = m.objTelaAtual ? entradaDe(m, m.objTelaAtual->codigo) : nullptr;
    if (!entrada || !c.servicos.registraRespostasAoFechar || entrada != m.objExeTelaAtual)
        return {};
    ColExeObjetos& col = *entrada->ColExeObjetos;
    const std::vector<ExeObjeto> antes = copia(col);
    navegacao::pula([&] { c.servicos.registraRespostasAoFechar(janela); });
    std::vector<RespostaDoLink> r;
    for (int32_t i = 1; i <= col.Count(); ++i) {
        const size_t k = static_cast<size_t>(i - 1);
        if (k >= antes.size())
            r.push_back({std::nullopt, *col.Item(i)});
        else if (!iguais(antes[k], *col.Item(i)))
            r.push_back({antes[k], *col.Item(i)});
    }
    // The entry goes back to what it held: the answers wait for a return or a recording.
    while (col.Count() > static_cast<int32_t>(antes.size()))
        col.Remove(col.Count());
    for (int32_t i = 1; i <= col.Count(); ++i)
        *col.Item(i) = antes[static_cast<size_t>(i - 1)];
    return r;
}

bool tomaRespostasDoLink(ContextoNavegacao& c)
{
    RespostasSalvas& s = c.estado.salvas;
    std::vector<RespostaDoLink> respostas;
    respostas.swap(s.respostasAoFechar);
    const std::shared_ptr<ExeTela> entrada = entradaDe(c.modelo, s.origem);
    if (!entrada || respostas.empty())
        return false;
    ColExeObjetos& col = *entrada->ColExeObjetos;
    for (const RespostaDoLink& r : respostas) {
        const int32_t p = col.localiza(r.depois.tipoobj, r.depois.indice, r.depois.indice_obj);
        if (!r.antes) {
            if (p == 0)
                col.AddObj(std::make_shared<ExeObjeto>(r.depois));
        } else if (p > 0 && iguais(*col.Item(p), *r.antes)) {
            *col.Item(p) = r.depois;
        }
    }
    return true;
}
