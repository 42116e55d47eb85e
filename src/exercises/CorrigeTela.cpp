// The screen check's correction of the fill-in blanks and of both kinds of rotating
// picture: each item judged, counted, recorded and, when wrong, hidden until the kind's
// review message is closed.
#include "VerificaTela.h"
#include "VerificacaoInterna.h"

#include "model/TiposObjeto.h"

#include <algorithm>
#include <vector>

namespace verificacao {

namespace {

// A wrong item: counted; marked when unanswered items count as wrong, else hidden unless
// the screen omits the error marks.
template <class Esconde>
void marcaErrado(Verificacao& v, bool& lErrado, Esconde&& esconde)
{
    v.somaErro();
    lErrado = true;
    if (v.tela.errado_nrespondido == 1)
        v.nMarcaErro = 1;
    else if (v.tela.omiteindicacaoerro == 0 && !v.aoFechar)
        passo(esconde);
}

// The review message of a kind with wrong items, and its controls shown again. `certos`
// are the items that need no review: the right ones and those an earlier run recorded.
template <class Array>
void revisao(Verificacao& v, int32_t total, int32_t certos, const QString& som, const QString& textoTela,
             const QString& singular, const QString& plural, Array& array)
{
    if (certos >= total || v.tempoEsgotado() || v.tela.errado_nrespondido != 0 || v.exame())
        return;
    ponteiro(forms::MousePointer::Default);
    v.lMostrouRevisao = true;
    const int32_t errados = total - certos;
    v.mensagem(som, textoTela, errados == 1 ? singular : plural + QString::number(errados));
    if (v.tela.omiteindicacaoerro == 0)
        for (int32_t i = 1; i <= total; ++i)
            passo([&] { array[i]->setVisible(true); });
    v.nMarcaErro = 1;
    v.habilitaMenus();
}

QString valorPreenchimento(Verificacao& v, int32_t i)
{
    QString valor;
    passo([&] { valor = v.janela.preenchimento[i]->text(); });
    return valor;
}

} // namespace

void corrigePreenchimentos(Verificacao& v)
{
    const auto& col = v.m.atual.colPreenchimentos;
    const int32_t total = conta(col);
    v.nCertosPreenche = 0;
    v.lErradoPreenche = false;
    int32_t gravadasErradas = 0;
    for (int32_t i = 1; i <= total; ++i) {
        passo([&] {
            if (const ExeObjeto* g = v.gravada(TipoObj::preenchimento, i)) {
                ++(v.contaGravada(*g) ? v.nCertosPreenche : gravadasErradas);
                return;
            }
            const LTpreenchimento& p = *col->Item(i);
            const QString digitado = valorPreenchimento(v, i).trimmed();
            std::vector<QString> opcoes;
            for (int32_t k = 1; k <= p.OpcaoPreenche->Count(); ++k)
                opcoes.push_back(p.OpcaoPreenche->Item(k)->Texto.trimmed());
            const bool semOpcao = std::all_of(opcoes.begin(), opcoes.end(), [](const QString& o) { return o.isEmpty(); });

            if (digitado.isEmpty() && v.deixaNaoRespondidas())
                return; // not answered yet
            if (digitado.isEmpty() && !opcoes.empty() && !opcoes.front().isEmpty()) {
                // Left empty: wrong, but never hidden.
                v.somaErro();
                v.lErradoPreenche = true;
                if (v.tela.errado_nrespondido == 1)
                    v.nMarcaErro = 1;
                v.registra(TipoObj::preenchimento, i, 0, 0, {}, QString(), 0, 0, 0);
                return;
            }
            if (semOpcao) {
                ++v.nCertosPreenche;
                v.registra(TipoObj::preenchimento, i, 1, 0, {}, digitado, 0, 0, 0);
                return;
            }
            QString resposta = digitado;
            if (p.ignora_branco == 1) {
                resposta = tiraBrancos(resposta);
                for (QString& o : opcoes)
                    o = tiraBrancos(o);
            }
            if (p.caixa == 0) {
                resposta = resposta.toUpper();
                for (QString& o : opcoes)
                    o = o.toUpper();
            }
            bool certo = std::find(opcoes.begin(), opcoes.end(), resposta) != opcoes.end();
            if (certo && v.tela.sempreenchimentoigual == 1 && total >= 2) {
                for (int32_t j = 1; j <= total; ++j)
                    if (j != i && valorPreenchimento(v, j).trimmed() == digitado)
                        certo = false;
            }
            if (certo)
                ++v.nCertosPreenche;
            else
                marcaErrado(v, v.lErradoPreenche, [&] { v.janela.preenchimento[i]->setVisible(false); });
            // The text is kept as the learner typed it (trimmed): it comes back in the blank
            // when the screen is shown again; only the comparison above is normalised.
            v.registra(TipoObj::preenchimento, i, certo ? 1 : 0, 0, {}, digitado, 0, 0, 0);
        });
    }
    revisao(v, total, v.nCertosPreenche + gravadasErradas, v.tela.som_mensagem_revejapreenche, v.tela.mensagem_revejapreenche,
            QStringLiteral("Reveja preenchimento"), QStringLiteral("Reveja preenchimentos: "), v.janela.preenchimento);
}

namespace {

// One kind of rotating picture: right when the picture shown is the right one, or as an
// earlier run recorded it (those wrong ones added to `gravadasErradas`).
template <class Col, class Array>
int32_t corrigeGirasTipo(Verificacao& v, const std::shared_ptr<Col>& col, Array& array, uint8_t tipo, bool& lErrado,
                         int32_t& gravadasErradas)
{
    int32_t certos = 0;
    lErrado = false;
    for (int32_t i = 1; i <= conta(col); ++i) {
        passo([&] {
            if (const ExeObjeto* r = v.gravada(tipo, i)) {
                ++(v.contaGravada(*r) ? certos : gravadasErradas);
                return;
            }
            const auto& g = *col->Item(i);
            if (v.deixaNaoRespondidas() && !g.girada)
                return; // not turned while shown: no new answer
            const bool certo = g.qual_escolhi == static_cast<int32_t>(g.resposta);
            if (certo)
                ++certos;
            else
                marcaErrado(v, lErrado, [&] { array[i]->setVisible(false); });
            v.registra(tipo, i, certo ? 1 : 0, g.resposta, {}, {}, 0, 0, static_cast<uint8_t>(g.qual_escolhi));
        });
    }
    return certos;
}

} // namespace

void corrigeGiras(Verificacao& v)
{
    const auto& giras = v.m.atual.colGiras;
    int32_t gravadasErradas = 0;
    v.nCertosGira = corrigeGirasTipo(v, giras, v.janela.gira, TipoObj::gira, v.lErradoGira, gravadasErradas);
    revisao(v, conta(giras), v.nCertosGira + gravadasErradas, v.tela.som_mensagem_revejagira, v.tela.mensagem_revejagira,
            QStringLiteral("Reveja Dora Zurora"), QStringLiteral("Reveja Dora Zuroras: "), v.janela.gira);

    const auto& efeitos = v.m.atual.colGirasEfeito;
    int32_t efeitosGravadosErrados = 0;
    v.nCertosGiraEfeito = corrigeGirasTipo(v, efeitos, v.janela.gira_efeito, TipoObj::gira_efeito, v.lErradoGiraEfeito,
                                           efeitosGravadosErrados);
    revisao(v, conta(efeitos), v.nCertosGiraEfeito + efeitosGravadosErrados, v.tela.som_mensagem_revejagira, v.tela.mensagem_revejagira,
            QStringLiteral("Reveja Dora Zurora com efeito"), QStringLiteral("Reveja Dora Zuroras com efeito: "),
            v.janela.gira_efeito);
}

} // namespace verificacao
