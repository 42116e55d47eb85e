#include "apagaTela.h"

#include "model/TiposObjeto.h"
#include "platform/forms/MousePointer.h"
#include "platform/system/Memoria.h"
#include "platform/vb/VbError.h"

#include <exception>
#include <vector>

namespace {

// The number of controls a clearing unloads from which the window is repainted once, whole.
constexpr size_t kControlesDeUmaPintura = 200;

template <typename Passo>
void pula(Passo&& f)
{
    vb::resumeNext(std::forward<Passo>(f), "screen clearing");
}

// The screen's own sound flag of the next screen: true when the clearing may stop the
// sounds (the next screen has no sound of its own).
bool proximaSemSom(ContextoCarga& c, const QString& proxima)
{
    try {
        auto rs = c.objBdProjeto.openSnapshot(
            QStringLiteral("select codigo,som,som_looping,som_antes,som_fim from tela where codigo=?"), {proxima});
        bool semSom = true;
        if (!rs->eof()) {
            const vb::Value som = rs->field(QStringLiteral("som"));
            semSom = som.isNull() || som.toDouble() != 1.0;
        }
        rs->close();
        return semSom;
    } catch (const std::exception&) {
        // The row cannot be read: taken as a screen with a sound of its own.
        return false;
    }
}

void esvaziaColecoes(NivelModelo& n)
{
    // In the order of the clearing; the function collections join here with their type.
    const auto cls = [](auto& col) {
        pula([&col] {
            if (!col)
                vb::raise(vb::ErrObjectRequired);
            col->cls();
        });
    };
    cls(n.colImagens);
    cls(n.colImagensEfeitos);
    cls(n.colTextos);
    cls(n.colRotulos);
    cls(n.colFilmesTela);
    cls(n.colFilmes);
    cls(n.colMensagens);
    cls(n.colAnimas);
    cls(n.colGifs);
    cls(n.colFlashes);
    cls(n.colIEbrowsers);
    cls(n.colBuscas);
    cls(n.colLinhas);
    cls(n.colRetangulos);
    cls(n.colFilmesWmp);
    cls(n.colArrastar);
    cls(n.colSoltar);
    cls(n.colArrastarImagens);
    cls(n.colSoltarImagens);
    cls(n.colArrastarN);
    cls(n.colSoltarN);
    cls(n.colGiras);
    cls(n.colGirasEfeito);
    cls(n.colLiga1);
    cls(n.colLiga2);
    cls(n.colTestes);
    cls(n.colPreenchimentos);
    cls(n.colDissertativas);
    cls(n.colTestes_vest); // empties colAlternativas_vest first
    cls(n.colPosicaoObj);
    cls(n.colFuncao);
}

void zeraTela(LTtela& t)
{
    t.anima_marcado = 0;
    if (t.imagem)
        t.imagem->arquivo.clear();
    t.som.clear();
    t.som_autoexec = 0;
    t.som_antes = 0;
    t.filme_autoexec.clear();
    t.programa_autoexec.clear();
    t.rotulo_marcado = 0;
}

void zeraTelaLigacoes(LTtela& t)
{
    t.liga_ponto_inicial = 0;
    t.liga_ponto_atual = 0;
    t.som_fim = 0;
    t.clicar = 0;
    t.liga_errado = 0;
    t.sequencia_objetos = 0;
    t.posi_sequencia_objetos = 0;
}

} // namespace

bool CortaSomAoSair(ContextoCarga& c)
{
    const LTtela* tela = c.modelo.objTelaAtual.get();
    if (!tela || tela->cortar_som != 1)
        return false;
    bool para = true;
    if (!c.modelo.sProximaTela.isEmpty())
        para = proximaSemSom(c, c.modelo.sProximaTela);
    return tela->som_fim == 1 || para;
}

void apagar_Tela(ContextoCarga& c)
{
    EstadoModelo& m = c.modelo;
    JanelaTela* janela = c.janelaAtual();
    const auto naJanela = [janela](auto&& passo) {
        if (janela)
            pula([&] { passo(*janela); });
    };

    // 1 to 5: a failure here is shown and ends the clearing.
    try {
        forms::setMousePointer(forms::MousePointer::Hourglass);
        if (janela) {
            janela->desligaTimerVoto();
            janela->limpaMenuObjetos();
        }
        m.lTempoEsgotado = 0;
    } catch (const vb::VbError& e) {
        forms::setMousePointer(forms::MousePointer::Default);
        if (c.servicos.exibeMensagem)
            c.servicos.exibeMensagem(e.text());
        return;
    }

    // 6. The sound rule.
    naJanela([&c](JanelaTela& j) {
        if (CortaSomAoSair(c))
            j.ParaSons();
    });

    // The films halt and close; the position slider goes.
    naJanela([](JanelaTela& j) { j.fechaFilmes(); });

    // 7, 8. The timers of the animations and of the label sensors (the counts taken once).
    if (janela) {
        int total = 0;
        pula([&] { total = m.atual.colAnimas->Count(); });
        for (int i = 1; i <= total; ++i)
            naJanela([i](JanelaTela& j) { j.descarregaAnimacao(i); });
        total = 0;
        pula([&] { total = m.atual.colRotulos->Count(); });
        for (int i = 1; i <= total; ++i)
            naJanela([i](JanelaTela& j) { j.descarregaSensor(i); });
    }
    // The movements of the object functions end with their screen.
    naJanela([](JanelaTela& j) { j.paraTimersMoveObj(); });

    // 9 to 14. The rendered background, the moving label, the kind words, the frames.
    naJanela([](JanelaTela& j) { j.FechaHandle(); });
    naJanela([](JanelaTela& j) { j.escondeRotulo(); });
    c.vetTagsObjetos = tagsObjetos();
    naJanela([](JanelaTela& j) { j.escondeMolduras(); });

    // 15. Every object control whose Tag is one of the kind words, compared exactly.
    // Many controls are unloaded with one repaint of the window: past a few hundred, adding
    // each one's place to the region to repaint costs more than repainting the whole window
    // (on a screen of ten labels, the whole window cost more than their places).
    naJanela([&c](JanelaTela& j) {
        std::vector<ControleCarregado> controles = j.controlesCarregados();
        std::erase_if(controles, [&c](const ControleCarregado& controle) {
            return !controle.Unload || !c.vetTagsObjetos.contains(controle.Tag, Qt::CaseSensitive);
        });
        const auto descarrega = [&controles] {
            for (const ControleCarregado& controle : controles)
                pula(controle.Unload);
        };
        if (controles.size() >= kControlesDeUmaPintura)
            j.descarregaDeUmaVez(descarrega);
        else
            descarrega();
    });

    // 17. The lesson state and the run-time fields of the screen.
    m.sTipoObjAtual.clear();
    m.nErrosArrastar = 0;
    m.nErrosArrastarN = 0;
    m.nErrosTela = 0;
    m.esqueceContagemDaTela();
    m.nRegistrados = 0;
    m.nTotalRegistra = 0;
    if (m.objTelaAtual)
        zeraTela(*m.objTelaAtual);
    m.lDispensaAvaliacao = 0;
    if (m.objTelaAtual)
        zeraTelaLigacoes(*m.objTelaAtual);

    // 18, 19.
    naJanela([](JanelaTela& j) { j.zeraEstadoTela(); });
    m.nIndiceLinkFala = 0;
    m.nTipoLinkFala = TipoObj::rotulo;

    // 20. The collections of the level.
    esvaziaColecoes(m.atual);

    // 21. The ballot databases of a screen that kept a ballot.
    pula([&] {
        if (m.objTelaAtual && !m.objTelaAtual->arquivo_contagem.isEmpty() && c.servicos.fechaBancosVoto)
            c.servicos.fechaBancosVoto();
    });

    // 22. Leaving a child screen: its window goes and the parent level is current again.
    if (m.objTelaAtual && m.objTelaAtual->tela_filha == 1) {
        naJanela([](JanelaTela& j) { j.Unload(); });
        pula([&m] { desempilhaTela(m); });
        pula([&m] { selecionaTela(m); });
        pula([&m] { selecionaJanela(m); });
    }

    // The pictures the style drew for the cleared screen's controls.
    esvaziaDesenhosGuardados();

    // 23.
    forms::setMousePointer(forms::MousePointer::Default);
}
