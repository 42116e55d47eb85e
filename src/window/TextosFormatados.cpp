// The window's members that put formatted texts into the essay boxes and the alternative
// boxes of vestibular tests. Documents move between boxes in the boxes' own format (3):
// the editor, the exercise register and the project's alternatives all keep that one.
#include "controle.h"

#include "platform/vb/VbError.h"

namespace {

template <class F>
void passo(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "formatted texts");
}

template <class T>
T* elemento(forms::ControlArray<T>& array, int indice)
{
    return array.IsLoaded(indice) ? array[indice] : nullptr;
}

} // namespace

void controle::AtualizaTx()
{
    controls::TextoRico* editor = m_servicos.editorDissertativa ? m_servicos.editorDissertativa() : nullptr;
    controls::TextoRico* caixa = elemento(Dissertativa, modelo.nIndiceObjAtual);
    if (!editor || !caixa)
        return;
    QByteArray documento;
    passo([&] { documento = editor->SaveToMemory(controls::formatoProprio); });
    passo([&] {
        if (!documento.isEmpty())
            caixa->LoadFromMemory(documento, controls::formatoProprio);
    });
    passo([&] { caixa->setPageMarginR(editor->pageMarginR()); });
    passo([&] { caixa->setPageMarginL(editor->pageMarginL()); });
    passo([&] { caixa->setPageMarginB(editor->pageMarginB()); });
    passo([&] { caixa->setPageMarginT(editor->pageMarginT()); });
    passo([&] { caixa->setBorderStyle(editor->borderStyle()); });
    passo([&] { caixa->setBackColorVb(editor->backColorVb()); });
}

void controle::AtualizaTxDissert(int32_t n, int16_t nD)
{
    std::optional<QByteArray> resposta;
    passo([&] {
        if (m_servicos.respostaDissertativa)
            resposta = m_servicos.respostaDissertativa(n);
    });
    controls::TextoRico* caixa = elemento(Dissertativa, nD);
    if (caixa && resposta && !resposta->isEmpty())
        passo([&] { caixa->LoadFromMemory(*resposta, controls::formatoProprio); });
}

void controle::AtualizaTxVest(const std::vector<QByteArray>& vAlternativas, int16_t nIndIni, uint8_t nScr,
                              int16_t nB, uint8_t nBack)
{
    // At most five alternatives, and only those the test has: a box past them belongs to
    // the next test of the screen and is left as it is.
    const int quantas = std::min<int>(5, static_cast<int>(vAlternativas.size()));
    for (int i = 1; i <= quantas; ++i) {
        const int k = nIndIni + i - 1;
        controls::TextoRico* caixa = elemento(alter_vest, k);
        if (!caixa)
            continue;
        const QByteArray& documento = vAlternativas.at(static_cast<size_t>(i - 1));
        // The box is hidden while its text loads and keeps the size the display gave it.
        const QSize tamanho = caixa->size();
        passo([&] { caixa->hide(); });
        passo([&] {
            if (!documento.isEmpty())
                caixa->LoadFromMemory(documento, controls::formatoProprio);
        });
        passo([&] { caixa->resize(tamanho); });
        passo([&] { caixa->show(); });
        passo([&] { caixa->setScrollBars(nScr); });
        passo([&] {
            if (forms::PictureBox* opcao = elemento(alter_vest_opt, k))
                opcao->move(opcao->x(), caixa->y());
        });
        passo([&] { caixa->setBackStyle(nBack); });
        passo([&] { caixa->setBorderStyle(nB); });
        passo([&] { caixa->setPageWidth(0); });
    }
}
