#include "frmSelUsu.h"

#include "platform/controls/FxLabel.h"
#include "platform/system/WindowServices.h"
#include "platform/vb/Colors.h"

#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int kLarguraJanela = 6630;  // inner width, never changed
constexpr int kTitulo = 345;          // a title bar
constexpr int kBordas = 150;          // the fixed frame around the inner area
constexpr int kMargemBotoes = 45;     // below the lower button
const QString kLegenda = QStringLiteral("Localização do arquivo de notas");

QString comSeparador(const QString& pasta)
{
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

} // namespace

LayoutSelecaoUsuario layoutSelecaoUsuario(const LTprojeto& p, bool lExistePath)
{
    LayoutSelecaoUsuario l;
    const bool listaOmitida = p.omite_lista_alunos != 0;
    if (p.cbt_padrao == 0) {
        const bool titulo = p.cbt_frm_titulo == 1;
        l.legenda = titulo;
        l.alturaJanela = (listaOmitida ? 3960 : 6030) - (titulo ? 0 : kTitulo);
        l.alturaVs = listaOmitida ? 3555 : 5625;
        l.listaVisivel = !listaOmitida;
        l.topoArquivo = listaOmitida ? 1005 : 3120;
        l.topoArvore = listaOmitida ? 1260 : 3405;
        l.btnOk.setY(listaOmitida ? 2385 : 4485);
        l.btnCancela.setY(listaOmitida ? 1800 : 3885);
    }
    if (lExistePath) {
        // The folder tree is not needed: the window is cut below the list (or the boxes),
        // the two buttons side by side. The title flag chooses the height in either look.
        const bool titulo = p.cbt_frm_titulo == 1;
        l.alturaJanela = (listaOmitida ? 2355 : 4395) - (titulo ? 0 : kTitulo);
        l.alturaVs = listaOmitida ? 1995 : 4065;
        const int topo = listaOmitida ? 1350 : 3465;
        l.btnOk = QPoint(5520, topo);
        l.btnCancela = QPoint(135, topo);
    }
    return l;
}

frmSelUsu::frmSelUsu(ContextoSelecaoUsuario& contexto, QWidget* parent) : QDialog(parent), m_contexto(contexto)
{
    const LTprojeto& p = m_contexto.projeto;
    setWindowTitle(kLegenda);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    QFont fonte(kFonteDesenhoUsuarios);
    fonte.setPointSizeF(8.25);
    fonte.setBold(true);
    setFont(fonte);

    m_vs = new AreaSelecao(this);
    m_vs->cor = vb::toQColor(vb::vbButtonFace);
    m_Label6 = new QLabel(QStringLiteral("Selecione o usuário digitando o código ou nome para gravar sua nota"), m_vs);
    m_label4 = new QLabel(QStringLiteral("Código"), m_vs);
    m_label2 = new QLabel(QStringLiteral("Nome do aluno"), m_vs);
    m_lbArq = new QLabel(QStringLiteral("Gravar em:"), m_vs);
    m_lista = new ListaUsuarios(m_vs, JanelaUsuarios::Identificacao, m_contexto.cadastro, m_contexto.servicos,
                                p.senha_gerencia, p.exportar_alunos);
    m_arvore = new ArvorePastas(m_vs, m_contexto.unidades);
    m_btnCancela = new controls::FxLabel(m_vs);
    m_btnOk = new controls::FxLabel(m_vs);
    preparaBotaoUsuarios(*m_btnCancela, QStringLiteral("Cancela"));
    preparaBotaoUsuarios(*m_btnOk, QStringLiteral("Ok"));
    connect(m_btnOk, &controls::FxLabel::clicked, this, [this] { clicaOk(); });
    connect(m_btnCancela, &controls::FxLabel::clicked, this, [this] { clicaCancela(); });

    // Loading: above every other window. A side database of users that cannot be opened
    // leaves the project's own users, read only: the window goes on.
    sys::JanelaSempreVisivel(this, true);
    m_lista->verificaBancoLocal();
    const std::optional<QString> pastaLocal = pastaNotasProjeto(p.grava_nota, m_contexto.pastaProjeto, sPathNota);
    lExistePath = m_arvore->AtualizaDir(pastaLocal.value_or(QString()));
    posiciona();
}

QRect frmSelUsu::emPixels(int left, int top, int width, int height) const
{
    return m_twips.toPixels(left, top, width, height);
}

void frmSelUsu::posiciona()
{
    const LayoutSelecaoUsuario& l = m_layout;
    // The buttons always lie inside the window, whose designed height leaves the lower one
    // a pixel short when the window is shortened.
    const int botoes = std::max(l.btnOk.y(), l.btnCancela.y()) + 450 + kMargemBotoes;
    const int interna = std::max(l.alturaJanela - kBordas - (l.legenda ? kTitulo : 0), botoes);
    posicionaTopoUsuarios(m_twips, *this, kLarguraJanela, interna, *m_vs, l.alturaVs, *m_Label6, *m_label4, *m_label2,
                          *m_lista, l.listaVisivel);
    posicionaGravarEm(*m_lbArq, emPixels(135, l.topoArquivo, 780, 195), *m_arvore->Label7,
                      emPixels(1080, l.topoArquivo, 5415, 270));
    m_arvore->trPasta->setGeometry(emPixels(75, l.topoArvore, 4845, 2100));
    // Shortened on the project's folder, the window offers no tree: "Gravar em:" shows it.
    m_arvore->trPasta->setVisible(!lExistePath);
    m_btnCancela->setGeometry(emPixels(l.btnCancela.x(), l.btnCancela.y(), 1005, 450));
    m_btnOk->setGeometry(emPixels(l.btnOk.x(), l.btnOk.y(), 1005, 450));
}

void frmSelUsu::aplicaEstilo()
{
    const LTprojeto& p = m_contexto.projeto;
    m_layout = layoutSelecaoUsuario(p, lExistePath);
    if (p.cbt_padrao == 0) {
        if (!m_layout.legenda) {
            setWindowTitle(QString());
            setWindowFlag(Qt::FramelessWindowHint, true);
        }
        aplicaEstiloArea(*m_vs, p.cbt_frm_imagem, p.cbt_cor_fundo, m_contexto.imagem);
        aplicaEstiloBotao(*m_btnCancela,
                          EstiloBotao{p.cbt_btncan_cor_int, p.cbt_btncan_cor_ext, p.cbt_btncan_borda,
                                      p.cbt_btncan_cor_char, p.cbt_btncan_tamanho, p.cbt_btncan_semtexto,
                                      p.cbt_btncan_imagem},
                          QStringLiteral("Cancela"), m_contexto.imagem);
        aplicaEstiloBotao(*m_btnOk,
                          EstiloBotao{p.cbt_btnok_cor_int, p.cbt_btnok_cor_ext, p.cbt_btnok_borda, p.cbt_btnok_cor_char,
                                      p.cbt_btnok_tamanho, p.cbt_btnok_semtexto, p.cbt_btnok_imagem},
                          QStringLiteral("Ok"), m_contexto.imagem);
        const EstiloTexto titulos{p.cbt_txtit_cor,     p.cbt_txtit_cor_fundo, p.cbt_txtit_fonte, p.cbt_txtit_negrito,
                                  p.cbt_txtit_italico, p.cbt_txtit_tamanho,   p.cbt_txtit_trans};
        for (QLabel* texto : {m_Label6, m_label4, m_label2, m_arvore->Label7, m_lbArq})
            aplicaEstiloTexto(*texto, titulos);
        aplicaEstiloTabela(*m_lista->DataAlu, p.cbt_txtab_cor_fundo, p.cbt_txtab_fonte, p.cbt_txtab_negrito,
                           p.cbt_txtab_italico, p.cbt_txtab_tamanho);
    }
    posiciona();
}

forms::Question frmSelUsu::question() const
{
    return forms::Question{windowTitle(), m_Label6->text(), {m_btnCancela->caption(), m_btnOk->caption()}};
}

void frmSelUsu::press(int index)
{
    if (index == 0)
        clicaCancela();
    else if (index == 1)
        clicaOk();
}

void frmSelUsu::mensagem(const QString& texto)
{
    if (m_contexto.servicos.mensagem)
        m_contexto.servicos.mensagem(kTituloUsuarios, texto);
}

void frmSelUsu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_lista->text2->setFocus();
}

void frmSelUsu::keyPressEvent(QKeyEvent* event)
{
    // Esc does not leave unidentified (which would end the player): Cancel does.
    if (!engoleEsc(*event))
        QDialog::keyPressEvent(event);
}

void frmSelUsu::done(int resultado)
{
    // Closed otherwise than by an accepted OK: nobody is identified.
    if (!m_aceito)
        lCancelouIdent = true;
    QDialog::done(resultado);
}

void frmSelUsu::clicaOk()
{
    LTprojeto& p = m_contexto.projeto;
    ListaUsuarios& l = *m_lista;
    const bool soDaLista = p.exportar_alunos == QLatin1String("S");
    if (soDaLista && !l.lUsuarioValido) {
        mensagem(kMsgNomeValido);
        l.Text1->setFocus();
        return;
    }
    const QString codigo = l.text2->text();
    if (codigo.isEmpty()) {
        mensagem(kMsgDigiteNome);
        l.text2->setFocus();
        return;
    }
    if (soDaLista && !l.usuarios().empty() && (!l.atual() || l.atual()->codigo != codigo)) {
        mensagem(kMsgDigiteCodigo);
        return;
    }
    // The file goes to the folder shown in "Gravar em:": the project's own folder (as this
    // machine has it, below the grades root) or the folder the user chose in the tree.
    const QString mostrada = comSeparador(m_arvore->Label7->text());
    if (!p.grava_nota.isEmpty() && !lExistePath)
        p.grava_nota = mostrada;
    if (!m_contexto.abreProgresso || !m_contexto.abreProgresso(mostrada, !lExistePath, codigo))
        return;
    sCodigoAluno = codigo;
    if (p.grava_dissert_ext == 1 && p.grava_nota.isEmpty())
        p.grava_nota = mostrada;
    m_aceito = true;
    lCancelouIdent = false;
    accept();
}

void frmSelUsu::clicaCancela()
{
    lCancelouIdent = true;
    reject();
}

ResultadoSelecao mostraSelecaoUsuario(ContextoSelecaoUsuario& contexto)
{
    frmSelUsu janela(contexto);
    janela.aplicaEstilo();
    contexto.servicos.dialogs.showModal(janela);
    return ResultadoSelecao{janela.lCancelouIdent, janela.sCodigoAluno};
}
