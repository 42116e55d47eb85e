/*
 * Creates, switches and releases the state of the nesting levels. Opening a level raises
 * nNivelAtual and grows the arrays so that the level number is also the index; closing it empties
 * the top element, lowers the number and cuts the arrays back. Neither step touches the current
 * references, so each must be followed by selecionaTela and selecionaJanela, which read
 * nNivelAtual. Records and collections are shared pointers, so a change made through the current
 * references shows in the level's own objects.
 */
#include "Modelo.h"

#include "platform/vb/Conversions.h"

NivelModelo NivelModelo::novo()
{
    NivelModelo n;
    n.colImagens = std::make_shared<ColImagens>();
    n.colImagensEfeitos = std::make_shared<ColImagensEfeitos>();
    n.colTextos = std::make_shared<ColTextos>();
    n.colRotulos = std::make_shared<ColRotulos>();
    n.colFilmesTela = std::make_shared<ColFilmesTela>();
    n.colFilmesWmp = std::make_shared<ColFilmesTela>();
    n.colFilmes = std::make_shared<ColFilmes>();
    n.colMensagens = std::make_shared<ColMensagens>();
    n.colAnimas = std::make_shared<ColAnimas>();
    n.colGifs = std::make_shared<ColGifs>();
    n.colFlashes = std::make_shared<ColFlashes>();
    n.colIEbrowsers = std::make_shared<ColIEbrowsers>();
    n.colBuscas = std::make_shared<ColBuscas>();
    n.colLinhas = std::make_shared<ColLinhas>();
    n.colRetangulos = std::make_shared<ColRetangulos>();
    n.colArrastar = std::make_shared<ColArrastar>();
    n.colSoltar = std::make_shared<ColSoltar>();
    n.colArrastarImagens = std::make_shared<ColArrastarImagens>();
    n.colSoltarImagens = std::make_shared<ColSoltarImagens>();
    n.colArrastarN = std::make_shared<ColArrastarN>();
    n.colSoltarN = std::make_shared<ColSoltarN>();
    n.colGiras = std::make_shared<ColGiras>();
    n.colGirasEfeito = std::make_shared<ColGirasEfeito>();
    n.colLiga1 = std::make_shared<ColLiga1>();
    n.colLiga2 = std::make_shared<ColLiga2>();
    n.colTestes = std::make_shared<ColTestes>();
    n.colPreenchimentos = std::make_shared<ColPreenchimentos>();
    n.colDissertativas = std::make_shared<ColDissertativas>();
    n.colAlternativas_vest = std::make_shared<ColAlternativas_vest>();
    // Takes the very list stored in this level's colAlternativas_vest, so that one has to be
    // created first; a separate instance would leave the two out of step.
    n.colTestes_vest = std::make_shared<ColTestes_vest>(n.colAlternativas_vest);
    n.colPosicaoObj = std::make_shared<ColPosicaoObj>();
    n.colFuncao = std::make_shared<ColFuncao>();
    return n;
}

void criaModelo(EstadoModelo& m, const TamanhoDisplay& display)
{
    m.colecoesBase = NivelModelo::novo();
    m.objTelaBase = std::make_shared<LTtela>();
    m.objTelaBase->imagem = std::make_shared<objFigura>();
    m.objRoboSeqUsu = std::make_shared<RoboSeqAni>();
    m.colExeTela = std::make_shared<ColExeTela>();
    // Stored for child windows, which take their size from it in empilhaTela.
    m.display = display;
    m.objTelaBase->largura = larguraDisplayPixels(display);
    m.objTelaBase->altura = alturaDisplayPixels(display);
    m.objTelaBase->cor = 0xFFFFFF;
    m.objProjetoAtual = std::make_shared<LTprojeto>();
    m.objProjetoAtual->msg_padrao = 1;
    m.objProjetoAtual->nota_padrao = 1;
    m.objProjetoAtual->cbt_padrao = 1;
    // Comes last because it copies the references of objTelaBase and colecoesBase, which must
    // exist by then.
    selecionaTela(m);
}

std::shared_ptr<LTtela> selecionaTela(EstadoModelo& m)
{
    if (m.nNivelAtual != 0) {
        const auto n = static_cast<size_t>(m.nNivelAtual);
        // Both arrays are checked before either reference is set, so a failure leaves the current
        // screen and collections as they were. A negative level is tested by itself, since the
        // cast turns it into a huge index.
        if (m.nNivelAtual < 0 || n >= m.vetTelasNivel.size() || n >= m.vetColecoesNivel.size())
            vb::raise(vb::ErrSubscript);
        m.objTelaAtual = m.vetTelasNivel[n];
        // Copies the pointers, not the collections: items added through atual land in the level's
        // own set.
        m.atual = m.vetColecoesNivel[n];
    } else {
        m.objTelaAtual = m.objTelaBase;
        m.atual = m.colecoesBase;
    }
    return m.objTelaAtual;
}

// With 15 twips a pixel, 15360 twips give 1024 pixels, and 37.5 twips, which is 2.5 pixels, give
// 2.
int32_t larguraDisplayPixels(const TamanhoDisplay& d) { return vb::CLng(d.larguraTwips / d.twipsPorPixelX); }

int32_t alturaDisplayPixels(const TamanhoDisplay& d) { return vb::CLng(d.alturaTwips / d.twipsPorPixelY); }

void selecionaJanela(EstadoModelo& m)
{
    if (m.nNivelAtual != 0) {
        const auto n = static_cast<size_t>(m.nNivelAtual);
        if (m.nNivelAtual < 0 || n >= m.vetJanelasNivel.size())
            vb::raise(vb::ErrSubscript);
        // A plain pointer that owns nothing; vetJanelasNivel keeps the window alive. It is null
        // for a level opened without a window.
        m.objJanelaAtual = m.vetJanelasNivel[n].get();
    } else {
        m.objJanelaAtual = m.objJanelaBase;
    }
}

void empilhaTela(EstadoModelo& m, std::shared_ptr<LTtela> tela)
{
    m.nNivelAtual = static_cast<int16_t>(m.nNivelAtual + 1);
    const auto n = static_cast<size_t>(m.nNivelAtual);
    // The first child level gives n = 1 and a size of 2, with element 0 left empty.
    m.vetTelasNivel.resize(n + 1);
    m.vetTelasNivel[n] = std::move(tela);
    m.vetColecoesNivel.resize(n + 1);
    m.vetColecoesNivel[n] = NivelModelo::novo();

    // Grown even when no window can be made, so that selecionaJanela finds a null entry at this
    // level instead of raising a subscript error.
    m.vetJanelasNivel.resize(n + 1);
    if (!m.criaJanelaNivel)
        return;
    std::shared_ptr<JanelaNivel> janela = m.criaJanelaNivel();
    m.vetJanelasNivel[n] = janela;
    if (!janela)
        return;
    janela->defineTamanhoTwips(m.display.larguraTwips, m.display.alturaTwips);
    janela->setPosiControle(vb::Value(m.nNivelAtual));
    if (m.objJanelaBase)
        janela->setTag(m.objJanelaBase->Tag());
}

void desempilhaTela(EstadoModelo& m)
{
    if (m.nNivelAtual <= 0)
        return;
    const auto topo = static_cast<size_t>(m.nNivelAtual);
    if (topo < m.vetTelasNivel.size())
        m.vetTelasNivel[topo].reset();
    // A default NivelModelo holds null pointers, unlike novo(), so this only lets go of the
    // level's collections.
    if (topo < m.vetColecoesNivel.size())
        m.vetColecoesNivel[topo] = NivelModelo();
    m.nNivelAtual = static_cast<int16_t>(m.nNivelAtual - 1);
    const auto n = static_cast<size_t>(m.nNivelAtual);
    m.vetTelasNivel.resize(n + 1);
    m.vetColecoesNivel.resize(n + 1);
    // Only ever shortens the array; dropping the entry releases the model's hold on the window.
    if (m.vetJanelasNivel.size() > n + 1)
        m.vetJanelasNivel.resize(n + 1);
}

void liberaModelo(EstadoModelo& m)
{
    m.atual = NivelModelo();
    // The picture goes from the record itself, so every other holder of this screen record loses
    // it too.
    if (m.objTelaAtual)
        m.objTelaAtual->imagem.reset();
    m.objTelaAtual.reset();
    m.objProjetoAtual.reset();
    m.objRoboSeqUsu.reset();
    m.colExeTela.reset();
}
