#include "evaluation/NotasRegistro.h"

#include "evaluation/MontaRegistro.h"
#include "model/TiposObjeto.h"
#include "records/RespostasDoTrecho.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

#include <cmath>

namespace {

// Sums are whole ten-thousandths of a weight point.
constexpr double kUnidades = 10000.0;

int64_t unidades(double valor) { return std::llround(valor * kUnidades); }

struct Somas {
    int64_t acertos = 0;
    int64_t erros = 0;
    bool dissertativa = false; // an essay was met
};

// Adds one answer to the sums of an entry of screen `tela`.
void pesaResposta(ContextoRegistro& c, const QString& tela, ExeObjeto& obj, Somas& s)
{
    // A written essay waits for the teacher; one never written (or emptied) is unanswered.
    if (obj.tipoobj == TipoObj::dissertativa && obj.feito == 1) {
        s.dissertativa = true;
        return;
    }
    if (obj.certoerrado != 0.0f) {
        s.acertos += unidades(double(obj.peso) * double(obj.certoerrado));
    } else if (obj.feito == 1) {
        s.erros += unidades(obj.peso);
    } else {
        // Not answered: wrong, with the weight of its statement on its own screen.
        obj.peso = EnunciadoTela(c.objBdProjeto, tela, obj.tipoobj, obj.indice).peso;
        s.erros += unidades(obj.peso);
    }
}

// Adds the answers of an entry, in list order; `tela` is the screen whose statements give
// the weights of the answers not given.
void pesaEntrada(ContextoRegistro& c, const QString& tela, ExeTela& entrada, Somas& s)
{
    if (!entrada.temRespostas())
        return;
    ColExeObjetos& objetos = *entrada.ColExeObjetos;
    const int32_t n = objetos.Count();
    for (int32_t i = 1; i <= n; ++i)
        pesaResposta(c, tela, *objetos.Item(i), s);
}

// A sum rounded half to even into a counter; a value outside 16 bits leaves it as it was.
void arredonda(int64_t soma, int16_t& contador)
{
    vb::resumeNext([&] { contador = vb::CInt(double(soma) / kUnidades); }, "score counter");
}

// floor(a / b) for b > 0.
int64_t divideAbaixo(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Removes, from the last position to the first, the wrong answers that `remove` accepts.
template <typename Criterio>
void removeErradosSe(EstadoModelo& m, Criterio remove)
{
    if (!m.objExeTelaAtual || !m.objExeTelaAtual->temRespostas())
        return;
    ColExeObjetos& objetos = *m.objExeTelaAtual->ColExeObjetos;
    for (int32_t i = objetos.Count(); i >= 1; --i) {
        const ExeObjeto& obj = *objetos.Item(i);
        if (obj.certoerrado == 0.0f && obj.gravada == 0 && remove(obj))
            objetos.Remove(i);
    }
}

} // namespace

void limpaRespostasTela(EstadoModelo& m, const QString&)
{
    if (!m.objExeTelaAtual || !m.objExeTelaAtual->temRespostas())
        return;
    // The answers an earlier run recorded stay: a new try cannot change them.
    ColExeObjetos& objetos = *m.objExeTelaAtual->ColExeObjetos;
    for (int32_t i = objetos.Count(); i >= 1; --i)
        if (objetos.Item(i)->gravada == 0)
            objetos.Remove(i);
}

void removeErradosTipos(EstadoModelo& m, const QString&, const TiposErrados& t)
{
    removeErradosSe(m, [&t](const ExeObjeto& obj) {
        switch (obj.tipoobj) {
        case TipoObj::preenchimento: return t.preenchimento;
        case TipoObj::gira: return t.gira;
        case TipoObj::gira_efeito: return t.gira_efeito;
        case TipoObj::teste: return t.teste;
        case TipoObj::arrastar: return t.arrastar;
        case TipoObj::arrastar_imagem: return t.arrastar_imagem;
        case TipoObj::arrastar_n: return t.arrastar_n;
        case TipoObj::teste_vest: return t.teste_vest;
        default: return false;
        }
    });
}

void removeErrados(EstadoModelo& m, const QString&)
{
    removeErradosSe(m, [](const ExeObjeto& obj) { return obj.tipoobj != TipoObj::dissertativa; });
}

void calculaNotaTela(ContextoRegistro& c, const QString& tela, float& acertos, float& erros)
{
    erros = 0.0f;
    acertos = 0.0f;
    if (!c.modelo.objExeTelaAtual)
        return;
    Somas s;
    pesaEntrada(c, tela, *c.modelo.objExeTelaAtual, s);
    acertos = static_cast<float>(double(s.acertos) / kUnidades);
    erros = static_cast<float>(double(s.erros) / kUnidades);
}

void calculaNotaProjeto(ContextoRegistro& c, PlacarLicao placar, db::Database* progresso)
{
    const EstadoModelo& m = c.modelo;
    Somas s;
    if (progresso && m.colExeTela && m.objProjetoAtual) {
        for (const RespostaDoTrecho& r :
             respostasDoTrecho(*progresso, *m.colExeTela, m.objProjetoAtual->codigo, m.lFimLicao))
            pesaResposta(c, r.tela->codigo, *r.resposta, s);
    } else if (m.colExeTela) {
        // An identified user's answers on screens reached through links are recorded
        // apart: then only the screens marked as loaded (and not yet recorded) count.
        const bool soCarregadas = m.objProjetoAtual && m.objProjetoAtual->solicitaident == 1 && !verificaTelasLink(m);
        const int32_t n = m.colExeTela->Count();
        for (int32_t i = 1; i <= n; ++i) {
            ExeTela& entrada = *m.colExeTela->Item(i);
            if (soCarregadas && entrada.entrou_link != 1)
                continue;
            pesaEntrada(c, entrada.codigo, entrada, s);
        }
    }
    if (s.dissertativa)
        placar.lAvaliacaoPendente = true;

    const int64_t total = s.acertos + s.erros;
    if (total > 0) {
        arredonda(s.acertos, placar.nTotalAcertos);
        arredonda(s.erros, placar.nTotalErros);
        arredonda(total, placar.nTotalRespostas);
        placar.nPorcentagemAcertos = static_cast<float>(divideAbaixo(100 * s.acertos, total));
    } else {
        placar.nTotalAcertos = 0;
        placar.nTotalErros = 0;
        placar.nTotalRespostas = 0;
        placar.nPorcentagemAcertos = 0.0f;
    }
}
