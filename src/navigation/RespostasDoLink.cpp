#include "navigation/RespostasDoLink.h"

#include "navigation/Navegacao.h"
#include "navigation/NavegacaoInterna.h"

#include "model/Modelo.h"

#include <algorithm>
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
    std::vector<std::shared_ptr<ExeObjeto>> itens;
    for (int32_t i = 1; i <= col.Count(); ++i)
        itens.push_back(col.Item(i));
    navegacao::pula([&] { c.servicos.registraRespostasAoFechar(janela); });
    // Each record as the close left it beside the same answer before it (the close may also
    // have taken a record out: an essay emptied).
    std::vector<RespostaDoLink> r;
    for (int32_t i = 1; i <= col.Count(); ++i) {
        const ExeObjeto& depois = *col.Item(i);
        const auto k = std::find_if(antes.begin(), antes.end(), [&](const ExeObjeto& o) {
            return o.tipoobj == depois.tipoobj && o.indice == depois.indice && o.indice_obj == depois.indice_obj;
        });
        if (k == antes.end())
            r.push_back({std::nullopt, depois});
        else if (!iguais(*k, depois))
            r.push_back({*k, depois});
    }
    // The entry goes back to what it held, record for record: the answers wait for a
    // return or a recording.
    while (col.Count() > 0)
        col.Remove(col.Count());
    for (size_t k = 0; k < itens.size(); ++k) {
        *itens[k] = antes[k];
        col.AddObj(itens[k]);
    }
    return r;
}

void contagemAoFecharSemContar(ContextoNavegacao& c, controle& janela, RespostasSalvas& s)
{
    EstadoModelo& m = c.modelo;
    if (!m.objProjetoAtual || m.objProjetoAtual->grava_teste_detalhe == 1 || !c.servicos.registraRespostasAoFechar)
        return;
    const int16_t acertos = m.nTotalAcertos, erros = m.nTotalErros;
    const bool contada = m.lTelaContada;
    navegacao::pula([&] { c.servicos.registraRespostasAoFechar(janela); });
    s.acertosAoFechar = m.nTotalAcertos - acertos;
    s.errosAoFechar = m.nTotalErros - erros;
    m.nTotalAcertos = acertos;
    m.nTotalErros = erros;
    m.lTelaContada = contada;
}

bool tomaRespostasDoLink(ContextoNavegacao& c)
{
    RespostasSalvas& s = c.estado.salvas;
    const bool contagem = s.acertosAoFechar != 0 || s.errosAoFechar != 0;
    if (contagem) {
        EstadoModelo& m = c.modelo;
        m.nTotalAcertos = static_cast<int16_t>(m.nTotalAcertos + s.acertosAoFechar);
        m.nTotalErros = static_cast<int16_t>(m.nTotalErros + s.errosAoFechar);
        s.acertosAoFechar = 0;
        s.errosAoFechar = 0;
        // Counted now: should he come back to them, they are not counted again.
        s.contada = true;
    }
    std::vector<RespostaDoLink> respostas;
    respostas.swap(s.respostasAoFechar);
    const std::shared_ptr<ExeTela> entrada = entradaDe(c.modelo, s.origem);
    if (!entrada || respostas.empty())
        return contagem;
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
