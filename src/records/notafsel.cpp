/*
 * Shows the results of a lesson, lets the user be identified and a folder be chosen, and records
 * the grade in that user's file, after posting it to a server if the project names one and the
 * user agrees. mostraJanelaNotas drives it: construct, apply the project's look, fill the results,
 * show modally, return whether a grade was recorded. The labels are for display; saving and
 * posting take their numbers from m_nAcertos, m_nErros and m_nota, which the fill methods set
 * together with the texts. File, network and printing work is done by callbacks in ContextoNotas,
 * and a callback left empty is handled at its call.
 */
#include "notafsel.h"

#include "BancoNotas.h"
#include "GravaNota.h"
#include "frmSelUsu.h"

#include "platform/controls/FxLabel.h"
#include "platform/forms/EsperaAoLado.h"
#include "platform/system/WindowServices.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"

#include <QCloseEvent>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

constexpr int kLarguraJanela = 6645; // inner width, never changed
constexpr int kTitulo = 345;         // a title bar
constexpr int kBordas = 60;          // the fixed frame around the inner area

// "C:/notas" becomes "C:/notas/", while a path that already ends in "/" is returned unchanged.
QString comSeparador(const QString& pasta)
{
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

} // namespace

// Computes the places in twips from the project's parameters alone, touching no widget; posiciona
// applies them later.
LayoutNotas layoutNotas(const LTprojeto& p)
{
    LayoutNotas l;
    const bool estilizado = p.nota_padrao == 0;
    // The two looks read the flag differently: the project's own look is compact for any value but
    // 0, the designed look for exactly 1. A value of 2 is therefore compact in the first and full
    // in the second.
    const bool compacto = estilizado ? p.omite_lista_alunos != 0 : p.omite_lista_alunos == 1;
    // The designed look with the users list keeps its designed places and height.
    if (!estilizado && !compacto)
        return l;
    const bool titulo = p.nota_frm_titulo == 1;
    l.legenda = titulo;
    // Dropping the title bar shortens the outer height by what posiciona would otherwise subtract,
    // so the inner height stays the same. Compact with title: 3960 - 60 - 345 = 3555; without:
    // 3615 - 60 = 3555, equal to alturaVs. The full form gives 5625 in the same way.
    l.alturaJanela = (compacto ? 3960 : 6030) - (titulo ? 0 : kTitulo);
    l.alturaVs = compacto ? 3555 : 5625;
    l.listaVisivel = !compacto;
    // Leaving out the list moves the rest up: the folder line and the results heading by 2115
    // twips, the tree, the result lines and the buttons by 2145. Change the two values of a line
    // together to keep the spacing.
    l.topoArquivo = compacto ? 1005 : 3120;
    l.topoArvore = compacto ? 1260 : 3405;
    l.topoDesempenho = compacto ? 1260 : 3375;
    l.topoErros = compacto ? 1575 : 3720;
    l.topoAcertos = compacto ? 1830 : 3975;
    l.topoFinal = compacto ? 2100 : 4245;
    l.topoMinutos = compacto ? 2385 : 4530;
    // Zero sets the final grade and the minutes level with their captions; posiciona adds this
    // offset to those two values.
    l.desvioValores = 0;
    l.topoPend = compacto ? 2685 : 4830;
    l.topoBotoes = compacto ? 2955 : 5100;
    return l;
}

// Builds the window ready to use in its designed look. The widgets are children of m_vs, so Qt
// destroys them with the window, and the context is kept by reference and must outlive it.
notafsel::notafsel(ContextoNotas& contexto, QWidget* parent) : QDialog(parent), m_contexto(contexto)
{
    const LTprojeto& p = m_contexto.projeto;
    setWindowTitle(kLegendaNotas);
    // A title bar without a close box: the buttons close the window.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    QFont fonte(kFonteDesenhoUsuarios);
    fonte.setPointSizeF(8.25);
    setFont(fonte);

    m_vs = new AreaSelecao(this);
    m_vs->cor = vb::toQColor(vb::vbButtonFace);
    const auto rotulo = [this](const QString& texto) { return new QLabel(texto, m_vs); };
    m_Label6 = rotulo(QStringLiteral("Selecione o usuário digitando o código ou nome para gravar sua nota"));
    m_label4 = rotulo(QStringLiteral("Código"));
    m_label2 = rotulo(QStringLiteral("Nome do aluno"));
    m_lbArq = rotulo(QStringLiteral("Gravar em:"));
    m_lbDesempenho = rotulo(QStringLiteral("Desempenho:"));
    m_Label1 = rotulo(QStringLiteral("Erros:"));
    // The result labels start blank and are filled by imprimeNotaTestes or preencheResultados.
    m_erros = rotulo(QString());
    m_Label3 = rotulo(QStringLiteral("Acertos:"));
    m_acertos = rotulo(QString());
    m_Label5 = rotulo(QStringLiteral("Nota Final:"));
    m_final = rotulo(QString());
    m_Label8 = rotulo(QStringLiteral("Tempo (min.):"));
    m_lbTotMin = rotulo(QString());
    m_lbPend = rotulo(QString());
    m_lista = new ListaUsuarios(m_vs, JanelaUsuarios::Notas, m_contexto.cadastro, m_contexto.servicos,
                                p.senha_gerencia, p.exportar_alunos);
    m_arvore = new ArvorePastas(m_vs, m_contexto.unidades);
    m_btnPrint = new controls::FxLabel(m_vs);
    m_btnGrava = new controls::FxLabel(m_vs);
    m_btnOk = new controls::FxLabel(m_vs);
    preparaBotaoUsuarios(*m_btnPrint, QStringLiteral("Imprime"));
    preparaBotaoUsuarios(*m_btnGrava, QStringLiteral("Grava"));
    preparaBotaoUsuarios(*m_btnOk, QStringLiteral("Ok"));
    connect(m_btnPrint, &controls::FxLabel::clicked, this, [this] { clicaImprime(); });
    connect(m_btnGrava, &controls::FxLabel::clicked, this, [this] { clicaGrava(); });
    connect(m_btnOk, &controls::FxLabel::clicked, this, [this] { clicaOk(); });
    // Has to come after the labels and the tree are created, since it styles the tree's Label7 as
    // well.
    estiloDesenho();

    // Loading: above every other window. A side database of users that cannot be opened
    // leaves the project's own users, read only: the window goes on.
    sys::JanelaSempreVisivel(this, true);
    m_lista->verificaBancoLocal();
    m_lbPend->setText(m_contexto.resultados.lAvaliacaoPendente ? kMsgQuestoesPendentes : QString());
    const std::optional<QString> pastaLocal = pastaNotasProjeto(p.grava_nota, m_contexto.pastaProjeto, sPathNota);
    // Without a usable folder the tree is given an empty path. The returned flag is not needed,
    // because this window keeps its tree either way, unlike frmSelUsu.
    m_arvore->AtualizaDir(pastaLocal.value_or(QString()));
    // The minutes are set here once; the methods that fill the results leave them alone.
    m_lbTotMin->setText(QString::number(m_contexto.resultados.nTotalMinutos));
    // Until the results are filled, a save records the counters.
    m_nAcertos = m_contexto.resultados.nTotalAcertos;
    m_nErros = m_contexto.resultados.nTotalErros;
    m_nota = m_contexto.resultados.nPorcentagemAcertos;
    // Places everything by the default layout; aplicaEstilo does it again once the project's
    // layout is known.
    posiciona();
}

// Gives each label its designed colours through the same aplicaEstiloTexto that the project's look
// uses, so aplicaEstilo can simply style the labels again afterwards.
void notafsel::estiloDesenho()
{
    // The designed colours: letters, background, and whether the background shows.
    const struct {
        QLabel* rotulo;
        int32_t letra;
        // Stored as opaque but passed on as the opposite, the transparency flag: true becomes 0
        // and false becomes 1.
        bool opaco;
    } desenho[] = {
        {m_lbDesempenho, vb::vbButtonText, false},
        {m_Label1, 0, false}, {m_erros, 0, false}, {m_Label3, 0, false}, {m_acertos, 0, false},
        {m_Label5, 0, false}, {m_final, 0, false}, {m_Label8, 0, false}, {m_lbTotMin, 0, false},
        {m_lbPend, 0xC00000, true},
        {m_Label6, 0, true}, {m_arvore->Label7, 0, true}, {m_lbArq, 0, true},
        {m_label4, vb::vbButtonText, true}, {m_label2, vb::vbButtonText, true},
    };
    for (const auto& d : desenho)
        aplicaEstiloTexto(*d.rotulo, EstiloTexto{d.letra, vb::vbButtonFace, QString(), 0, 0, 0, uint8_t(d.opaco ? 0 : 1)});
}

QRect notafsel::emPixels(int left, int top, int width, int height) const
{
    return m_twips.toPixels(left, top, width, height);
}

// Moves every widget to the places in m_layout, so it must run again whenever m_layout changes.
void notafsel::posiciona()
{
    const LayoutNotas& l = m_layout;
    // The layout holds the outer height, so the frame is taken off, and the title bar too when it
    // is shown: 6030 - 60 - 345 = 5625.
    const int interna = l.alturaJanela - kBordas - (l.legenda ? kTitulo : 0);
    posicionaTopoUsuarios(m_twips, *this, kLarguraJanela, interna, *m_vs, l.alturaVs, *m_Label6, *m_label4, *m_label2,
                          *m_lista, l.listaVisivel);
    posicionaGravarEm(*m_lbArq, emPixels(60, l.topoArquivo, 1020, 255), *m_arvore->Label7,
                      emPixels(1140, l.topoArquivo, 5415, 255));
    // The tree ends at 75 + 3285 = 3360 twips and the results start at 3600, so the two stand side
    // by side and may share the same heights.
    m_arvore->trPasta->setGeometry(emPixels(75, l.topoArvore, 3285, 2160));
    m_lbDesempenho->setGeometry(emPixels(3630, l.topoDesempenho, 1800, 255));
    m_Label1->setGeometry(emPixels(3630, l.topoErros, 1755, 255));
    m_erros->setGeometry(emPixels(5445, l.topoErros, 1155, 255));
    m_Label3->setGeometry(emPixels(3630, l.topoAcertos, 1755, 255));
    m_acertos->setGeometry(emPixels(5445, l.topoAcertos, 1155, 255));
    m_Label5->setGeometry(emPixels(3630, l.topoFinal, 1755, 255));
    m_final->setGeometry(emPixels(5445, l.topoFinal + l.desvioValores, 1155, 255));
    m_Label8->setGeometry(emPixels(3630, l.topoMinutos, 1755, 255));
    m_lbTotMin->setGeometry(emPixels(5445, l.topoMinutos + l.desvioValores, 1155, 255));
    m_lbPend->setGeometry(emPixels(3600, l.topoPend, 3000, 255));
    // The three buttons share one line and end at 5595 + 1005 = 6600 twips, just inside the inner
    // width of 6645.
    m_btnPrint->setGeometry(emPixels(3480, l.topoBotoes, 1005, 450));
    m_btnGrava->setGeometry(emPixels(4530, l.topoBotoes, 1005, 450));
    m_btnOk->setGeometry(emPixels(5595, l.topoBotoes, 1005, 450));
}

// Meant to run before the window is shown: changing window flags on a visible Qt widget hides it.
void notafsel::aplicaEstilo()
{
    const LTprojeto& p = m_contexto.projeto;
    m_layout = layoutNotas(p);
    // This depends on the layout and not on nota_padrao, as the designed look without the users
    // list can lose its title bar too. The emptied title is also what question() then reports.
    if (!m_layout.legenda) {
        setWindowTitle(QString());
        setWindowFlag(Qt::FramelessWindowHint, true);
    }
    // Any other value keeps the colours that estiloDesenho set in the constructor.
    if (p.nota_padrao == 0) {
        aplicaEstiloArea(*m_vs, p.nota_frm_imagem, p.nota_cor_fundo, m_contexto.imagem);
        aplicaEstiloBotao(*m_btnGrava,
                          EstiloBotao{p.nota_btngra_cor_int, p.nota_btngra_cor_ext, p.nota_btngra_borda,
                                      p.nota_btngra_cor_char, p.nota_btngra_tamanho, p.nota_btngra_semtexto,
                                      p.nota_btngra_imagem},
                          QStringLiteral("Grava"), m_contexto.imagem);
        aplicaEstiloBotao(*m_btnOk,
                          EstiloBotao{p.nota_btnok_cor_int, p.nota_btnok_cor_ext, p.nota_btnok_borda,
                                      p.nota_btnok_cor_char, p.nota_btnok_tamanho, p.nota_btnok_semtexto,
                                      p.nota_btnok_imagem},
                          QStringLiteral("Ok"), m_contexto.imagem);
        aplicaEstiloBotao(*m_btnPrint,
                          EstiloBotao{p.nota_btnimp_cor_int, p.nota_btnimp_cor_ext, p.nota_btnimp_borda,
                                      p.nota_btnimp_cor_char, p.nota_btnimp_tamanho, p.nota_btnimp_semtexto,
                                      p.nota_btnimp_imagem},
                          QStringLiteral("Imprime"), m_contexto.imagem);
        // The message text's colour is a number held as a value, taken as a whole number;
        // a value that is no number keeps the designed colour.
        int32_t corMensagem = 0xC00000;
        try {
            corMensagem = p.nota_txmsg_cor.toLong();
        } catch (const vb::VbError&) {
        }
        aplicaEstiloTexto(*m_lbPend, EstiloTexto{corMensagem, p.nota_txmsg_cor_fundo, p.nota_txmsg_fonte,
                                                 p.nota_txmsg_negrito, p.nota_txmsg_italico, p.nota_txmsg_tamanho,
                                                 p.nota_txmsg_trans});
        const EstiloTexto notas{p.nota_txnot_cor,     p.nota_txnot_cor_fundo, p.nota_txnot_fonte, p.nota_txnot_negrito,
                                p.nota_txnot_italico, p.nota_txnot_tamanho,   p.nota_txnot_trans};
        // Captions and values of the results share one style, while the pending-questions message
        // above has its own.
        for (QLabel* texto : {m_lbDesempenho, m_Label1, m_Label3, m_Label5, m_Label8, m_erros, m_acertos, m_final,
                              m_lbTotMin})
            aplicaEstiloTexto(*texto, notas);
        const EstiloTexto titulos{p.nota_txtit_cor,     p.nota_txtit_cor_fundo, p.nota_txtit_fonte, p.nota_txtit_negrito,
                                  p.nota_txtit_italico, p.nota_txtit_tamanho,   p.nota_txtit_trans};
        for (QLabel* texto : {m_Label6, m_label4, m_label2, m_arvore->Label7, m_lbArq})
            aplicaEstiloTexto(*texto, titulos);
        aplicaEstiloTabela(*m_lista->DataAlu, p.nota_txtab_cor_fundo, p.nota_txtab_fonte, p.nota_txtab_negrito,
                           p.nota_txtab_italico, p.nota_txtab_tamanho);
    }
    // Needed in both looks, because m_layout was replaced above.
    posiciona();
}

// Fills the results for projects that record test details: with nothing answered the three labels
// are blank rather than "0", and the numbers to be saved become 0.
void notafsel::imprimeNotaTestes()
{
    const ResultadosLicao& r = m_contexto.resultados;
    if (int16_t(r.nTotalAcertos + r.nTotalErros) <= 0) {
        m_acertos->clear();
        m_erros->clear();
        m_final->clear();
        m_nAcertos = 0;
        m_nErros = 0;
        m_nota = 0;
        return;
    }
    m_acertos->setText(QString::number(r.nTotalAcertos));
    m_erros->setText(QString::number(r.nTotalErros));
    // The percentage is formatted with one decimal and the decimal sign of the default locale,
    // while preencheResultados uses Str and no fixed pattern.
    m_final->setText(vb::Format(vb::Value(r.nPorcentagemAcertos), QStringLiteral("0.0"), QLocale()) +
                     QLatin1Char('%'));
    m_nAcertos = r.nTotalAcertos;
    m_nErros = r.nTotalErros;
    m_nota = r.nPorcentagemAcertos;
}

// The plain fill: zero hits and zero errors are shown as "0", with no blank case as in
// imprimeNotaTestes.
void notafsel::preencheResultados()
{
    const ResultadosLicao& r = m_contexto.resultados;
    m_acertos->setText(QString::number(r.nTotalAcertos));
    m_erros->setText(QString::number(r.nTotalErros));
    m_final->setText(vb::Str(vb::Value(r.nPorcentagemAcertos)) + QLatin1Char('%'));
    m_nAcertos = r.nTotalAcertos;
    m_nErros = r.nTotalErros;
    m_nota = r.nPorcentagemAcertos;
}

// The order of the captions must match the indices that press handles: 0 prints, 1 records, 2 is
// OK.
forms::Question notafsel::question() const
{
    return forms::Question{windowTitle(), m_Label6->text(),
                           {m_btnPrint->caption(), m_btnGrava->caption(), m_btnOk->caption()}};
}

void notafsel::press(int index)
{
    if (index == 0)
        clicaImprime();
    else if (index == 1)
        clicaGrava();
    else if (index == 2)
        clicaOk();
}

void notafsel::mensagem(const QString& texto)
{
    if (m_contexto.servicos.mensagem)
        m_contexto.servicos.mensagem(kTituloUsuarios, texto);
}

// With no callback to ask through, the answer is no: nothing is posted, and an empty code returns
// the user to its box instead of closing.
bool notafsel::pergunta(const QString& texto)
{
    return m_contexto.servicos.pergunta && m_contexto.servicos.pergunta(kTituloUsuarios, texto);
}

// The one way out for the buttons. m_fechando is set before done so that a close event arriving
// meanwhile is accepted by closeEvent. The dialog's result is Accepted once a grade has been
// recorded, even by an earlier click.
void notafsel::fecha()
{
    m_fechando = true;
    done(m_gravou ? QDialog::Accepted : QDialog::Rejected);
}

void notafsel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_lista->text2->setFocus();
}

void notafsel::closeEvent(QCloseEvent* event)
{
    // Only the window's buttons close it: the grade is not dropped by the system's close.
    if (m_fechando)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

// QDialog would answer Esc by rejecting the dialog, which would close the window without passing
// through fecha.
void notafsel::keyPressEvent(QKeyEvent* event)
{
    if (!engoleEsc(*event))
        QDialog::keyPressEvent(event);
}

// Runs in a fixed order: check the user, post if wanted, prepare the file, write the grade, offer
// the choice of projects, close. A failed check, transfer, preparation or write shows a message
// and returns with the window still open, so the user can try again.
void notafsel::clicaGrava()
{
    const LTprojeto& p = m_contexto.projeto;
    ListaUsuarios& l = *m_lista;
    const QString codigo = l.text2->text();
    // A code was typed but the list does not hold it as a valid user.
    if (!codigo.isEmpty() && !l.lUsuarioValido) {
        mensagem(kMsgNotasDigiteNomeCodigo);
        l.Text1->setFocus();
        return;
    }
    // Without a code nothing can be recorded, so the user either confirms leaving without a record
    // or goes back to the code box.
    if (codigo.isEmpty()) {
        if (pergunta(kPerguntaCodigoNaoInformado))
            fecha();
        else
            l.text2->setFocus();
        return;
    }
    // When users come from the project's list, the typed code must be that of the current row. The
    // test is skipped for an empty list, which has no row to compare with.
    if (p.exportar_alunos == QLatin1String("S") && !l.usuarios().empty() && (!l.atual() || l.atual()->codigo != codigo)) {
        mensagem(kMsgDigiteCodigo);
        return;
    }
    bool postou = false;
    // Posting comes before the file is touched, so a failed transfer leaves no grade written.
    // Without an address, or if the user declines, the grade goes to the file alone.
    if (!p.grava_notaurl.isEmpty() && pergunta(kPerguntaEnviaNota)) {
        // Stays empty when the transfer fails and also when there is no callback to post with, so
        // both are treated as failure below.
        std::optional<QString> resposta;
        if (m_contexto.posta) {
            // The transfer runs beside under the hourglass: the window keeps painting and
            // answering meanwhile, up to the transfer's time limit.
            const NotaPostada nota{codigo, p.codigo, double(m_nota), m_nAcertos, m_nErros,
                                   m_contexto.resultados.nTotalMinutos};
            const auto posta = m_contexto.posta;
            // The work captures resposta and nota by reference, so this call must not return
            // before the work has ended.
            forms::esperaAoLado([&] { resposta = posta(nota); });
        }
        if (!resposta) {
            // The transfer failed: nothing is written and the window stays open.
            mensagem(kMsgErroEnviandoNota);
            return;
        }
        postou = true;
        mensagem(*resposta);
    }
    // The file is prepared in the folder shown in "Gravar em:", whether it came from the project
    // or from the tree. A missing callback counts as a file that could not be created.
    const ArquivoNotasPreparado a = m_contexto.preparaArquivo
                                        ? m_contexto.preparaArquivo(comSeparador(m_arvore->Label7->text()), codigo)
                                        : ArquivoNotasPreparado{false, QString(), kMsgNaoCriouArquivo};
    if (!a.pronto) {
        mensagem(a.mensagem);
        return;
    }
    if (!m_contexto.grava || !m_contexto.grava(a.arquivo, codigo, m_nota, m_nAcertos, m_nErros)) {
        mensagem(kMsgNaoAtualizou + a.arquivo);
        return;
    }
    // Set as soon as the grade is written, so mostraJanelaNotas reports it whatever happens with
    // the choice of projects below.
    m_gravou = true;
    mensagem(kMsgAvaliacaoGravada + a.arquivo);
    if (m_contexto.marcaProjetos && !m_contexto.marcaProjetos(a.arquivo)) {
        // The grade is recorded; only the choice of the projects to send failed.
        qWarning().noquote() << "Os projetos a enviar não puderam ser mostrados para" << a.arquivo;
        // After a posting the window stays open here; without one the failure is just logged and
        // the window closes as usual.
        if (postou) {
            mensagem(kMsgErroEnviandoNota);
            return;
        }
    }
    fecha();
}

void notafsel::clicaOk()
{
    // OK records when a code was typed or the project names a grades folder; in the second case an
    // empty code leads to the question in clicaGrava. With neither, it just closes.
    if (!m_lista->text2->text().isEmpty() || !m_contexto.projeto.grava_nota.isEmpty())
        clicaGrava();
    else
        fecha();
}

void notafsel::clicaImprime()
{
    if (m_contexto.imprime)
        m_contexto.imprime(*this);
}

// Returns false when the printer cannot be painted on or the painting does not end properly.
bool imprimeJanelaNotas(QWidget& janela, QPrinter& impressora)
{
    // Rendered straight into a printer the widgets would become one bitmap; recorded as
    // drawing commands first, their texts stay texts in the print. The recording keeps
    // its size on any device; a window wider than the page is shrunk to its width.
    QPicture figura;
    {
        // The inner block destroys this painter and so completes the recording before it is played
        // back.
        QPainter gravador(&figura);
        janela.render(&gravador, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    }
    QPainter painter(&impressora);
    if (!painter.isActive())
        return false;
    // The printable area inside the margins, in the printer's own pixels.
    const QRectF pagina = impressora.pageLayout().paintRectPixels(impressora.resolution());
    // The window's width as printed: 443 pixels recorded at 96 dpi take 443 * 600 / 96, about 2769
    // pixels, on a 600 dpi printer.
    const double largura = double(janela.width()) * impressora.resolution() / figura.logicalDpiX();
    // Capped at 1, so a small window is not enlarged. For a width of 2769, a page of 4500 pixels
    // gives 1 and a page of 2000 gives about 0.72.
    const double escala = std::min(1.0, pagina.width() / largura);
    painter.scale(escala, escala);
    painter.drawPicture(0, 0, figura);
    return painter.end();
}

bool mostraJanelaNotas(ContextoNotas& contexto)
{
    notafsel janela(contexto);
    // Look and results must both be in place before showModal, which returns after the window has
    // closed.
    janela.aplicaEstilo();
    if (contexto.projeto.grava_teste_detalhe == 1)
        janela.imprimeNotaTestes();
    else
        janela.preencheResultados();
    contexto.servicos.dialogs.showModal(janela);
    // Tells whether a grade was written to the file, not which button closed the window.
    return janela.gravou();
}
