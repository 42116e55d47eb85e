#include "navigation/RespostasDoLink.h"

#include "navigation/Navegacao.h"
#include "navigation/NavegacaoInterna.h"

#include "evaluation/RegistraResposta.h"
#include "model/Modelo.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <tuple>
#include <utility>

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

// The essay documents the held close wrote for record `r` that no record of the screen's
// entry holds (the held record is not taken: answered again since, or put back on the
// screen): they hold no answer of his, and leave the grades folder.
void retiraCopiasNaoTomadas(const RespostaDoLink& r, const ColExeObjetos* col)
{
    for (const QString& copia : r.depois.copiasDissertativa) {
        bool tomada = r.antes && r.antes->copiasDissertativa.contains(copia);
        for (int32_t i = 1; col && i <= col->Count() && !tomada; ++i)
            tomada = col->Item(i)->copiasDissertativa.contains(copia);
        if (!tomada && QFileInfo(copia).isFile())
            QFile::remove(copia);
    }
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
    // An essay the close forgets keeps its document until a road takes the held answers:
    // a return that puts them back leaves it recorded, with its document.
    const bool mantidas = std::exchange(m.lCopiasMantidas, true);
    navegacao::pula([&] { c.servicos.registraRespostasAoFechar(janela); });
    m.lCopiasMantidas = mantidas;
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
    for (const ExeObjeto& o : antes)
        if (col.localiza(o.tipoobj, o.indice, o.indice_obj) == 0)
            r.push_back({o, o, true});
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

ContagemAoFechar contagemAoFecharSemContar(ContextoNavegacao& c, controle& janela)
{
    EstadoModelo& m = c.modelo;
    if (!m.objProjetoAtual || m.objProjetoAtual->grava_teste_detalhe == 1 || !c.servicos.registraRespostasAoFechar)
        return {};
    return contagemDoFechoSemContar(m, [&] { navegacao::pula([&] { c.servicos.registraRespostasAoFechar(janela); }); });
}

bool tomaRespostasDoLink(ContextoNavegacao& c)
{
    RespostasSalvas& s = c.estado.salvas;
    EstadoModelo& m = c.modelo;
    const int32_t acertos = std::exchange(s.nAcertosAoFechar, 0);
    const int32_t erros = std::exchange(s.nErrosAoFechar, 0);
    m.nTotalAcertos = static_cast<int16_t>(m.nTotalAcertos + acertos);
    m.nTotalErros = static_cast<int16_t>(m.nTotalErros + erros);
    // Counted now: should he come back to them, they are not counted again.
    const bool contagem = acertos != 0 || erros != 0;
    s.contada = s.contada || contagem;
    s.contados.merge(s.contadosAoFechar);
    s.contadosAoFechar.clear();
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
            else
                retiraCopiasNaoTomadas(r, &col);
        } else if (p == 0 || !iguais(*col.Item(p), *r.antes)) {
            retiraCopiasNaoTomadas(r, &col);
        } else {
            // An essay the close forgot (taken out, or not done again) loses its documents now.
            if (r.retirada || (r.antes->feito != 0 && r.depois.feito == 0))
                removeCopiasDissertativa(col, p);
            if (r.retirada)
                col.Remove(p);
            else
                *col.Item(p) = r.depois;
        }
    }
    return true;
}

void largaRespostasDoLink(ContextoNavegacao& c, RespostasSalvas& s)
{
    const std::shared_ptr<ExeTela> entrada = entradaDe(c.modelo, s.origem);
    for (const RespostaDoLink& r : s.respostasAoFechar)
        retiraCopiasNaoTomadas(r, entrada ? entrada->ColExeObjetos.get().get() : nullptr);
    s.respostasAoFechar.clear();
    s.nAcertosAoFechar = 0;
    s.nErrosAoFechar = 0;
    s.contadosAoFechar.clear();
}
