#include "MostraTela.h"

#include "Apresentacao.h"
#include "AvisoRespostasGravadas.h"
#include "MostraObjetos.h"
#include "PreparaJanela.h"
#include "Sequencia.h"

#include "common/Auxiliares.h"
#include "loading/FalhasTela.h"
#include "model/Modelo.h"
#include "platform/forms/MousePointer.h"
#include "platform/vb/VbError.h"
#include "startup/estadoInicio.h"
#include "startup/frmFundo.h"
#include "window/controle.h"

namespace {

enum class Desfecho { Continua, Encerra };

class Tratador {
public:
    explicit Tratador(ContextoApresentacao& ctx) : m_ctx(ctx)
    {
        if (ctx.modelo.objTelaAtual)
            m_falhas.setOnde(FalhasTela::onde(ctx.modelo.objTelaAtual->codigo,
                                              ctx.mapa ? ctx.mapa->toLocal(QStringLiteral("trovo.mdb")) : QString()));
    }

    // Runs one step; true when it ran to its end. After failure 3043 `encerrado` is set
    // and nothing more may run.
    template <class F>
    bool executa(F&& passo)
    {
        try {
            passo();
            return true;
        } catch (const vb::VbError& e) {
            trata(e.number, e.description);
        } catch (const std::exception& e) {
            trata(vb::ErrInvalidCall, QString::fromUtf8(e.what()));
        }
        return false;
    }

    bool encerrado() const { return m_encerrado; }

private:
    void trata(int numero, const QString& descricao)
    {
        fechaFundo(m_ctx.inicio);
        if (m_falhas.trata(numero, QString::number(numero) + QLatin1Char(':') + descricao))
            m_encerrado = true;
    }

    ContextoApresentacao& m_ctx;
    FalhasTela m_falhas{[this](const QString& texto) {
                            if (m_ctx.servicos.exibeMensagem)
                                m_ctx.servicos.exibeMensagem(kTituloMensagem, texto);
                        },
                        [this] {
                            if (m_ctx.servicos.encerraPlayer)
                                m_ctx.servicos.encerraPlayer();
                        }};
    bool m_encerrado = false;
};


const LTtela& tela(ContextoApresentacao& ctx)
{
    if (!ctx.modelo.objTelaAtual)
        vb::raise(91);
    return *ctx.modelo.objTelaAtual;
}

} // namespace

void mostraTela(ContextoApresentacao& ctx)
{
    Tratador t(ctx);
    forms::setMousePointer(forms::MousePointer::Hourglass);

    // The screen-time timer stays off until the preparation sets it for this screen.
    t.executa([&] { janelaDoNivel(ctx).Timer3->setEnabled(false); });
    if (t.encerrado())
        return;
    // A jump that does not check the screen shows its exercises solved; the check that
    // leaves it later must know, whatever the navigation mode is by then.
    if (LTtela* mostrada = ctx.modelo.objTelaAtual.get())
        mostrada->solucoes_mostradas = ctx.modelo.nModoNavegacao == 2 && mostrada->avalia_hiperlink == 0;
    t.executa([&] { preparaJanelaTela(ctx); });
    if (t.encerrado())
        return;
    t.executa([&] { if (ctx.servicos.preparaSoltarImagem) ctx.servicos.preparaSoltarImagem(); });
    if (t.encerrado())
        return;
    ctx.lSequenciaObjetos = true;

    // How the objects appear. A failing test leads to what it guards when it holds.
    uint8_t sequencia = 0;
    t.executa([&] { sequencia = tela(ctx).sequencia_objetos; });
    if (t.encerrado())
        return;
    if (sequencia == 0) {
        t.executa([&] { mostraObjetos(ctx, 1); });
    } else {
        int32_t total = 1;
        if (!t.executa([&] { total = ctx.modelo.atual.colPosicaoObj->Count(); }) && t.encerrado())
            return;
        if (total > 0) {
            bool temporizado = true;
            if (!t.executa([&] { temporizado = TipoTemporizado(ctx.modelo.atual.colPosicaoObj->Item(1)->tipoobj); })
                && t.encerrado())
                return;
            t.executa([&] {
                if (temporizado)
                    mostraProximoObjeto(ctx);
                else
                    mostraObjetos(ctx, 1);
            });
        } else {
            ctx.lSequenciaObjetos = false;
        }
    }
    if (t.encerrado())
        return;
    t.executa([&] { avisaRespostasGravadas(ctx); });
    if (t.encerrado())
        return;
    forms::setMousePointer(forms::MousePointer::Default);
}
