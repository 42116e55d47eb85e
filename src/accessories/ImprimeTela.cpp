#include "ImprimeTela.h"

#include "RenderizaTela.h"
#include "rptObjeto.h"

#include "model/Modelo.h"
#include "platform/forms/Tag.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <QApplication>
#include <QClipboard>
#include <QPrinter>
#include <QPrinterInfo>

Impressao::Impressao() = default;
Impressao::~Impressao() = default;

rptObjeto& Impressao::relatorio()
{
    if (!m_relatorio) {
        m_relatorio = std::make_unique<rptObjeto>();
        // The preview's own file dialog unless a chooser is given.
        m_relatorio->escolheArquivoPdf = [this, dialogo = m_relatorio->escolheArquivoPdf] {
            return arquivoPdf ? arquivoPdf() : dialogo();
        };
        m_relatorio->avisaFalha = [this, caixa = m_relatorio->avisaFalha](const QString& texto) {
            avisaFalha ? avisaFalha(texto) : caixa(texto);
        };
    }
    return *m_relatorio;
}

void imprimeTela(Impressao& impressao, controle& janela)
{
    const renderizacao::TelaGravada tela = renderizacao::grava(janela, renderizacao::Membro::Impressao);
    rptObjeto& r = impressao.relatorio();
    r.mostraFigura(tela.figura, tela.tamanho);
    r.exibeModal();
}

void imprimeJanela(Impressao& impressao, controle& janela)
{
    const renderizacao::TelaGravada tela = renderizacao::grava(janela, renderizacao::Membro::Impressao);
    rptObjeto& r = impressao.relatorio();
    r.mostraFigura(tela.figura, tela.tamanho);
    r.imprime();
}

namespace {

// The picture of the object of the menu's family at the index; throws 340 when that
// element is not loaded.
QImage figuraDoObjeto(controle& janela, const QString& familia, int indice)
{
    if (familia == QLatin1String("anima"))
        return janela.anima[indice]->picture();
    if (familia == QLatin1String("imagem"))
        return janela.imagem[indice]->picture();
    return janela.imagem_efeito[indice]->picture();
}

bool ehFiguraDeMenu(const QString& familia)
{
    return familia == QLatin1String("anima") || familia == QLatin1String("imagem") ||
           familia == QLatin1String("imagem_efeito");
}

} // namespace

namespace {

// One item of the object menu on the window of the current level: `acao` runs with the
// menu's family and the object's index when an index is set; the menu's Tag is emptied
// afterwards. False when nothing ran to its end (another level, or a failure passed over).
bool itemDoMenu(const EstadoModelo& modelo, controle& janela,
                const std::function<void(const QString& familia, int indice)>& acao)
{
    if (!janela.nivelCorrente())
        return false;
    bool feito = true;
    try {
        if (modelo.nIndiceObjAtual > 0)
            acao(forms::tag(janela.menuObjetos), modelo.nIndiceObjAtual);
    } catch (const vb::VbError&) {
        feito = false;
    }
    forms::setTag(janela.menuObjetos, QString());
    return feito;
}

} // namespace

void mnCopiaObj_Click(const EstadoModelo& modelo, controle& janela, const std::function<void(const QString&)>& mensagem)
{
    const bool feito = itemDoMenu(modelo, janela, [&](const QString& familia, int indice) {
        QClipboard* area = QApplication::clipboard();
        if (ehFiguraDeMenu(familia)) {
            const QImage figura = figuraDoObjeto(janela, familia, indice);
            area->clear();
            area->setImage(figura);
        } else if (familia == QLatin1String("rotulo")) {
            const QString texto = janela.rotulo[indice]->caption();
            area->clear();
            area->setText(texto);
        } else {
            area->clear();
        }
    });
    if (feito && mensagem)
        mensagem(kMsgCopiado);
}

void mnImprimeObj_Click(Impressao& impressao, const EstadoModelo& modelo, controle& janela)
{
    itemDoMenu(modelo, janela, [&](const QString& familia, int indice) {
        rptObjeto& r = impressao.relatorio();
        if (ehFiguraDeMenu(familia)) {
            r.mostraFiguraObjeto(figuraDoObjeto(janela, familia, indice));
        } else if (familia == QLatin1String("rotulo")) {
            const controls::FxLabel* l = janela.rotulo[indice];
            const vb::Twips& t = janela.twips();
            r.mostraRotulo(int(t.toTwips(l->width())), int(t.toTwips(l->height())), l->caption());
        } else {
            r.preparaToolbar();
        }
        r.exibeModal();
    });
}
