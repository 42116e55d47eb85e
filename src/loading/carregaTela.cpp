#include "carregaTela.h"

#include "loading/ArquivoWeb.h"
#include "loading/ConfigTela.h"
#include "loading/FalhasTela.h"
#include "loading/carregaObjetosSimples.h"
#include "loading/carregaRotulos.h"
#include "platform/db/DbError.h"
#include "platform/forms/MousePointer.h"
#include "platform/system/Memoria.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/FalhasDaAula.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <algorithm>
#include <exception>

void registraCarregador(ContextoCarga& c, const QString& nome, void (*carregador)(ContextoCarga&, const QString&))
{
    ContextoCarga* ctx = &c;
    c.carregadores.registra(nome, [ctx, carregador](const QString& codigo) { carregador(*ctx, codigo); });
}

JanelaTela* ContextoCarga::janelaAtual() const
{
    return dynamic_cast<JanelaTela*>(modelo.objJanelaAtual);
}

namespace {

constexpr int kMaxNomes = 32767;

db::Database& banco(ContextoCarga& c)
{
    return c.objBdProjeto;
}

template <typename Ponteiro>
auto& aberto(const Ponteiro& rs)
{
    if (!rs)
        db::raise(db::ErrObjectNotSet);
    return *rs;
}

// The three failure regimes of one load.
class Carga {
public:
    Carga(ContextoCarga& c, const QString& codigo) : m_c(c)
    {
        m_falhas.setOnde(FalhasTela::onde(codigo, c.objBdProjeto.path()));
    }

    // Steps up to the opening of the object list: the failure is handled (message by
    // number) and the load goes on with the next step. False when the step failed.
    template <typename Passo>
    bool passo(Passo&& f)
    {
        if (m_encerrado)
            return false;
        try {
            f();
            return true;
        } catch (const vb::VbError& e) {
            falha(e.number, e.text());
        } catch (const std::exception& e) {
            falha(0, QStringLiteral("0:") + QString::fromUtf8(e.what()));
        }
        return false;
    }

    // From the object list on: a failure closes the backdrop and the load goes on.
    template <typename Passo>
    bool segundo(Passo&& f)
    {
        if (m_encerrado)
            return false;
        try {
            f();
            return true;
        } catch (const std::exception&) {
            escondeFundo();
        }
        return false;
    }

    // The player is ending: no further step runs.
    bool encerrado() const { return m_encerrado; }

private:
    void escondeFundo()
    {
        if (m_c.servicos.escondeFundo)
            m_c.servicos.escondeFundo();
    }

    void falha(int numero, const QString& texto)
    {
        escondeFundo();
        if (m_falhas.trata(numero, texto))
            m_encerrado = true;
    }

    ContextoCarga& m_c;
    FalhasTela m_falhas{[this](const QString& texto) {
                            if (m_c.servicos.exibeMensagem)
                                m_c.servicos.exibeMensagem(texto);
                        },
                        [this] {
                            if (m_c.servicos.encerraPlayer)
                                m_c.servicos.encerraPlayer();
                        }};
    bool m_encerrado = false;
};

// Steps 7 to 9: the `tela` row into the new record, which opens a child level or is
// copied into the current level's record.
void leRegistroTela(ContextoCarga& c, Carga& carga, const QString& codigo, const std::shared_ptr<LTtela>& nova)
{
    carga.passo([&] {
        c.objRsTela.reset();
        c.objRsTela = banco(c).openSnapshot(QStringLiteral("select * from tela where codigo=?"), {codigo});
    });
    // A test that fails counts as holding.
    bool temLinha = true;
    carga.passo([&] { temLinha = !aberto(c.objRsTela).eof(); });
    if (temLinha) {
        carga.passo([&] {
            const vb::Value v = aberto(c.objRsTela).fieldRef("apagar_antes");
            nova->apagar_antes = (v.isNull() || v.toDouble() == 0.0) ? 0 : 1;
        });
        bool mesmaTela = true;
        carga.passo([&] {
            mesmaTela = aberto(c.objRsTela).fieldRef("codigo").toString().toUpper() == codigo.toUpper();
        });
        if (mesmaTela) {
            carga.passo([&] { ConfigTela(c, aberto(c.objRsTela), *nova); });
        }
        if (nova->tela_filha != 0) {
            // The movements of the object functions of the screen below stop while the
            // child screen covers it.
            carga.passo([&] {
                if (JanelaTela* janela = c.janelaAtual())
                    janela->paraTimersMoveObj();
            });
            carga.passo([&] { empilhaTela(c.modelo, nova); });
        } else {
            carga.passo([&] {
                if (!c.modelo.objTelaAtual)
                    db::raise(db::ErrObjectNotSet);
                copiaTela(*nova, *c.modelo.objTelaAtual);
            });
        }
        carga.passo([&] { selecionaTela(c.modelo); });
    }
    carga.passo([&] { aberto(c.objRsTela).close(); });
}

// Steps 10 to 12: the object list into colPosicaoObj; gives the distinct kind names in the
// order of their first appearance.
std::vector<QString> leListaObjetos(ContextoCarga& c, Carga& carga, const QString& codigo)
{
    std::vector<QString> nomes;
    const bool aberta = carga.passo([&] {
        c.objRsPosicao.reset();
        c.objRsPosicao = banco(c).openSnapshot(QStringLiteral("select * from posicao where tela=? order by posicao"),
                                               {vb::Trim(codigo)});
    });
    // A list that cannot be opened is taken as empty.
    if (!aberta || !c.objRsPosicao)
        return nomes;
    db::Recordset& rs = *c.objRsPosicao;
    while (!carga.encerrado() && !rs.eof()) {
        carga.segundo([&] {
            const QString nome = vb::Trim(rs.fieldRef("objeto").toString());
            const int16_t indice = rs.fieldRef("indice").toInteger();
            const int16_t posicao = rs.fieldRef("posicao").toInteger();
            const vb::Value exercicio = rs.fieldRef("exercicio");
            aberto(c.modelo.atual.colPosicaoObj)
                .Add(nome, indice, posicao, exercicio.isNull() ? uint8_t(0) : exercicio.toByte(), c.lExisteIE);
        });
        carga.segundo([&] {
            const QString nome = vb::Trim(rs.fieldRef("objeto").toString());
            if (std::find(nomes.begin(), nomes.end(), nome) == nomes.end() && nomes.size() < size_t(kMaxNomes))
                nomes.push_back(nome);
        });
        // A row that cannot be left ends the list.
        if (!carga.segundo([&] { rs.moveNext(); }))
            break;
    }
    return nomes;
}

} // namespace

void carregar_tela(ContextoCarga& c, const QString& codigo, int16_t mostrar)
{
    // The lesson's faults are said once a screen.
    vb::novaTelaDasFalhas(codigo);
    Carga carga(c, codigo);
    ServicosCarga& s = c.servicos;
    if (c.transferencias)
        c.transferencias->novaTela();

    // 1 to 3.
    auto nova = std::make_shared<LTtela>();
    nova->imagem = std::make_shared<objFigura>();
    forms::setMousePointer(forms::MousePointer::Hourglass);
    c.modelo.lContadorAtivo = false;

    // 4. The player's folder becomes the current folder.
    carga.passo([&] {
        if (!QDir::setCurrent(c.mapa.playerFolder()))
            vb::raise(vb::ErrPathNotFound);
    });

    // 5. The payload snapshots of the screen.
    carga.passo([&] { AbreObjetosTela(c.objetos, c.tabelas, banco(c), codigo, s.escondeFundo); });

    // 6. The exercise register entry, in projects that record details.
    carga.passo([&] {
        const auto& projeto = c.modelo.objProjetoAtual;
        if (projeto && projeto->grava_teste_detalhe == 1 && s.registraExeTela)
            s.registraExeTela(codigo);
    });

    // 7 to 9.
    leRegistroTela(c, carga, codigo, nova);

    // 10 to 12.
    const std::vector<QString> nomes = leListaObjetos(c, carga, codigo);

    // 13. One loader per kind, in the order of first appearance.
    for (const QString& nome : nomes) {
        if (nome == QStringLiteral("iebrowser") && !c.lExisteIE)
            continue;
        if (const CarregadorTipo* carregador = c.carregadores.carregador(nome))
            carga.segundo([&] { (*carregador)(codigo); });
    }

    // 14 to 16.
    carga.segundo([&] {
        if (s.CarregaFuncoes)
            s.CarregaFuncoes(codigo);
    });
    carga.segundo([&] { FechaObjetosTela(c.objetos); });
    carga.segundo([&] {
        if (c.objRsPosicao)
            c.objRsPosicao->close();
    });
    if (carga.encerrado())
        return;

    if (mostrar != 0) {
        // 18. A child screen gets its level's window, without the lesson's menus.
        carga.segundo([&] {
            if (c.modelo.objTelaAtual && c.modelo.objTelaAtual->tela_filha == 1) {
                selecionaJanela(c.modelo);
                if (JanelaTela* janela = c.janelaAtual())
                    janela->carregaJanelaFilha();
            }
        });
        // 19.
        carga.segundo([&] {
            if (s.mostraTela)
                s.mostraTela();
        });
        // 20 to 25. The ballot's part, on a screen with an active vote counter in a project
        // whose voters identify on entry; its failures are passed over silently.
        const auto& projeto = c.modelo.objProjetoAtual;
        if (projeto && projeto->voto_entrada == 1 && c.modelo.lContadorAtivo && s.votoNaEntrada)
            vb::resumeNext([&] { s.votoNaEntrada(*nova); }, "vote on entry");
    }

    // 26.
    forms::setMousePointer(forms::MousePointer::Default);
    // What the replaced screen freed goes back to the system once the new one is up, so
    // that a long lesson does not keep the freed pages of every screen it passed.
    if (mostrar != 0)
        devolveMemoriaLivreDepois();
}

void registraCarregadoresBasicos(ContextoCarga& c)
{
    ContextoCarga* ctx = &c;
    c.carregadores.registra(QStringLiteral("rotulo"), [ctx](const QString& codigo) { CarregaRotulos(*ctx, codigo); });
    c.carregadores.registra(QStringLiteral("texto"), [ctx](const QString& codigo) { CarregaTextos(*ctx, codigo); });
    c.carregadores.registra(QStringLiteral("retangulo"),
                            [ctx](const QString& codigo) { CarregaRetangulos(*ctx, codigo); });
    c.carregadores.registra(QStringLiteral("mensagem"),
                            [ctx](const QString& codigo) { CarregaMensagens(*ctx, codigo); });
    c.carregadores.registra(QStringLiteral("linha"), [ctx](const QString& codigo) { CarregaLinhas(*ctx, codigo); });
    c.carregadores.registra(QStringLiteral("busca"), [ctx](const QString& codigo) { CarregaBuscas(*ctx, codigo); });
}
