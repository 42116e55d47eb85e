/*
 * Builds a modal rich-text editor window in two kinds, one for a general text and one for an essay
 * answer, and runs its menus, toolbar, swatches and printing. An opener constructs the window,
 * lets carrega() copy the source box into TXTextControl1 and then shows it. Commands act on that
 * control, while the shared context supplies the dialogs, colours and messages and holds a pointer
 * to the open window. Closing goes through done(), where a changed essay is handed back by the
 * atualizaTx callback. Files loaded or inserted in part are remembered, so that saving can refuse
 * to overwrite them.
 */
#include "editor/EditorRico.h"

#include "editor/Amostra.h"
#include "editor/DialogosComuns.h"
#include "editor/DialogosFormato.h"
#include "editor/frmLocalizar.h"
#include "platform/forms/FechoSobreModal.h"
#include "platform/forms/MousePointer.h"
#include "platform/system/ArquivoPdf.h"
#include "platform/vb/Colors.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

namespace editor {

namespace {

constexpr int kPixel = 15; // twips per pixel of the window's design

// Integer division drops any remainder; the design's sizes are multiples of 15, so nothing is
// lost: 8145 twips give 543 pixels.
int px(int twips) { return twips / kPixel; }

// Takes the kind of the next action to undo. A kind without a caption of its own, including 0 for
// nothing to undo, gets the plain word.
QString legendaDesfazer(int tipo)
{
    switch (tipo) {
    case desfazDigitacao: return QStringLiteral("Desfazer digitação");
    case desfazExclusao: return QStringLiteral("Desfazer exclusão");
    case desfazFormatacao: return QStringLiteral("Desfazer formatação");
    default: return QStringLiteral("Desfazer");
    }
}

QString legendaRefazer(int tipo)
{
    // Redo kinds are the undo kinds shifted by kRefazer, so a new kind needs a case here and one
    // in legendaDesfazer().
    switch (tipo) {
    case desfazDigitacao + kRefazer: return QStringLiteral("Refazer entrada");
    case desfazExclusao + kRefazer: return QStringLiteral("Refazer exclusão");
    case desfazFormatacao + kRefazer: return QStringLiteral("Refazer formatação");
    default: return QStringLiteral("Refazer");
    }
}

// A swatch with its caption on a grey panel.
Amostra* amostraComLegenda(QHBoxLayout* faixa, QWidget* pai, const QString& legenda, int32_t cor, QLabel*& rotulo)
{
    // The grey panel holds just the caption. The swatch is a sibling laid out after it, so the
    // panel's palette does not reach it. `rotulo` hands the label back to the caller.
    auto* painel = new QWidget(pai);
    painel->setAutoFillBackground(true);
    QPalette p = painel->palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    painel->setPalette(p);
    auto* l = new QHBoxLayout(painel);
    l->setContentsMargins(3, 3, 3, 3);
    rotulo = new QLabel(legenda, painel);
    l->addWidget(rotulo);
    faixa->addWidget(painel);
    auto* amostra = new Amostra(pai, cor);
    amostra->setFixedSize(px(345), px(315));
    faixa->addWidget(amostra);
    return amostra;
}

// `erro` (a sentence that names the file `nome`) without the name, so that a message that
// names the file before it says so once: "A figura X não pode ser lida: …" becomes "A figura
// não pode ser lida: …".
QString semONome(const QString& erro, const QString& nome)
{
    QString semNome = erro;
    // Cutting the name out of the middle leaves two spaces side by side; simplified() joins them
    // into one and trims the ends.
    semNome.replace(nome, QString());
    return semNome.simplified();
}

} // namespace

// Widgets are created in order of need: the ruler takes the text control by reference, the menus
// need barraMenus, and the button bar needs both its toolbar and the text control. Widgets that
// belong to one kind of window stay null in the other, so code that touches the scroll-bar boxes
// or btnOK must test essay() first.
EditorRico::EditorRico(ContextoEditor& ctx, int tipo, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_tipo(tipo)
{
    setObjectName(essay() ? QStringLiteral("frmTxDissert") : QStringLiteral("frmCfgTx"));
    setWindowTitle(essay() ? QStringLiteral("Dissertativa") : QStringLiteral("Texto"));
    // The learner's keys Alt+F4 in his essay close the lesson, as in every box over it.
    setProperty(forms::kAltF4FechaLicao, essay());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    move(px(1140), px(1800));
    resize(px(8145), px(4905));
    // The openers keep the window on the stack, so Qt must not delete it when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    barraMenus = new QMenuBar(this);
    layout->setMenuBar(barraMenus);

    TXTextControl1 = new TextoEditor(this);
    TXTextControl1->setObjectName(QStringLiteral("TXTextControl1"));

    // The button bar strip: formatting buttons, the scroll-bar boxes and the swatches.
    auto* faixa = new QWidget(this);
    auto* faixaLayout = new QVBoxLayout(faixa);
    faixaLayout->setContentsMargins(2, 2, 2, 2);
    TXButtonBar1 = new QToolBar(faixa);
    faixaLayout->addWidget(TXButtonBar1);
    auto* linha = new QHBoxLayout;
    if (!essay()) {
        ckHScroll = new QCheckBox(QStringLiteral("Barra de rolamento horizontal"), faixa);
        ckVScroll = new QCheckBox(QStringLiteral("Barra de rolamento vertical"), faixa);
        linha->addWidget(ckHScroll);
        linha->addWidget(ckVScroll);
    }
    linha->addStretch();
    QLabel* lbLetra = nullptr;
    QLabel* lbFundo = nullptr;
    picCorL = amostraComLegenda(linha, faixa, QStringLiteral("Cor da letra:"), 0x000000, lbLetra);
    picCorF = amostraComLegenda(linha, faixa, QStringLiteral("Cor do fundo:"), 0xFFFFFF, lbFundo);
    picCorL->setObjectName(QStringLiteral("picCorL"));
    picCorF->setObjectName(QStringLiteral("picCorF"));
    // The last swatch keeps the window's edge at a distance, as the first box does.
    linha->addSpacing(px(120));
    faixaLayout->addLayout(linha);
    layout->addWidget(faixa);

    // The ruler is bound to this text control for as long as it exists. It is added to the layout
    // before the control, which puts it above the text; the control's stretch of 1 gives it the
    // spare height.
    TXRuler1 = new Regua(*TXTextControl1, this);
    layout->addWidget(TXRuler1);
    layout->addWidget(TXTextControl1, 1);

    TXStatusBar1 = new QStatusBar(this);
    // The dialog already has its own size grip, so the status bar's is turned off.
    TXStatusBar1->setSizeGripEnabled(false);
    if (essay()) {
        auto* picStatus = new QWidget(this);
        picStatus->setObjectName(QStringLiteral("picStatus"));
        picStatus->setFixedHeight(px(570));
        auto* l = new QHBoxLayout(picStatus);
        l->setContentsMargins(0, 0, 4, 0);
        l->addWidget(TXStatusBar1, 1);
        btnOK = new QPushButton(QStringLiteral("OK"), picStatus);
        QFont negrito = btnOK->font();
        negrito.setBold(true);
        btnOK->setFont(negrito);
        // Without this the dialog could treat Enter as a click on OK.
        btnOK->setAutoDefault(false);
        btnOK->setFixedSize(px(705), px(405));
        l->addWidget(btnOK);
        layout->addWidget(picStatus);
        connect(btnOK, &QPushButton::clicked, this, &EditorRico::btnOK_Click);
    } else {
        TXStatusBar1->setFixedHeight(px(390));
        layout->addWidget(TXStatusBar1);
    }
    // The status line: line and column of the caret.
    connect(TXTextControl1, &QTextEdit::cursorPositionChanged, this, [this] {
        const QTextCursor c = TXTextControl1->textCursor();
        TXStatusBar1->showMessage(QStringLiteral("Linha %1  Coluna %2  Zoom %3%")
                                      .arg(c.blockNumber() + 1)
                                      .arg(c.positionInBlock() + 1)
                                      .arg(TXTextControl1->zoom()));
    });

    montaMenus();
    montaBarraBotoes();
    // Comes after the menus and the bar are filled, because the size hint it reads depends on
    // them.
    cabeNaTela();

    // One of the two marks of a change that guardaRedacao() reads; the other is the document's own
    // modified flag.
    connect(TXTextControl1, &TextoEditor::alterado, this, [this] { lAlterou = true; });
    connect(TXTextControl1, &controls::TextoRico::botaoPressionado, this, &EditorRico::TXTextControl1_MouseDown);
    connect(picCorF, &forms::PictureBox::clicked, this, &EditorRico::picCorF_Click);
    connect(picCorL, &forms::PictureBox::clicked, this, &EditorRico::picCorL_Click);
    // The window filters its own events, so that eventFilter() sees its activation.
    installEventFilter(this);

    // Registers the window in the shared context for as long as it lives; the destructor takes the
    // pointer out again.
    if (essay())
        m_ctx.frmTxDissert = this;
    else
        m_ctx.frmCfgTx = this;
}

void EditorRico::cabeNaTela()
{
    // Where it was designed, as wide and tall as its bars and boxes ask (the design's size was
    // for smaller letters), and wholly on the screen: moved back from its right or bottom edge,
    // no larger than the screen.
    QRect janela(pos(), size().expandedTo(sizeHint()));
    if (const QScreen* tela = screen()) {
        const QRect livre = tela->availableGeometry();
        // The size is cut before the position is corrected, so the moves below work with the final
        // width and height. For example, a window 900 wide at x = 76 on a screen 800 wide becomes
        // 800 wide with its right edge at 875; moving that edge to 799 puts the left one at 0.
        janela.setSize(janela.size().boundedTo(livre.size()));
        if (janela.right() > livre.right())
            janela.moveRight(livre.right());
        if (janela.bottom() > livre.bottom())
            janela.moveBottom(livre.bottom());
        // The top left corner is settled last and wins over the other edges, which keeps the title
        // bar and the menus within reach.
        janela.moveTopLeft(QPoint(std::max(janela.left(), livre.left()), std::max(janela.top(), livre.top())));
    }
    move(janela.topLeft());
    resize(janela.size());
}

EditorRico::~EditorRico()
{
    // Clears the context's pointer just when it still names this window, so a window registered
    // later under the same kind keeps its place.
    if (m_ctx.frmTxDissert == this)
        m_ctx.frmTxDissert = nullptr;
    if (m_ctx.frmCfgTx == this)
        m_ctx.frmCfgTx = nullptr;
}

void EditorRico::montaMenus()
{
    // Adds an action to a menu, names it and connects it. `acao` may be a member function of this
    // class or a lambda, since connect() takes either with this window as the receiver.
    const auto item = [this](QMenu* menu, const QString& nome, const QString& legenda, auto acao) {
        QAction* a = menu->addAction(legenda);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, acao);
        return a;
    };
    QMenu* mnuFile = barraMenus->addMenu(QStringLiteral("&Arquivo"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFile_SaveAs = item(mnuFile, QStringLiteral("mnuFile_SaveAs"), QStringLiteral("Salvar &como..."),
                          &EditorRico::mnuFile_SaveAs_Click);
    mnuFile->addSeparator();
    mnuArqImp = item(mnuFile, QStringLiteral("mnuArqImp"), QStringLiteral("Imprimir"), &EditorRico::FilePrint);
    mnuFile->addSeparator();
    // Leaves through reject() and so through done(), which means that a changed essay is written
    // back here too.
    mnuArqFim = item(mnuFile, QStringLiteral("mnuArqFim"), QStringLiteral("Fim"), [this] { reject(); });

    mnuEdit = barraMenus->addMenu(QStringLiteral("&Editar"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    // The undo and redo captions and their enabled state are worked out when the menu opens, so
    // the texts given below are just starting values.
    connect(mnuEdit, &QMenu::aboutToShow, this, &EditorRico::mnuEdit_Click);
    mnuUndo = item(mnuEdit, QStringLiteral("mnuUndo"), QStringLiteral("Desfazer"), [this] { TXTextControl1->desfaz(); });
    mnuRedo = item(mnuEdit, QStringLiteral("mnuRedo"), QStringLiteral("Repetir"), [this] { TXTextControl1->refaz(); });
    mnuEdit->addSeparator();
    // The code passed to areaTransferencia() picks the operation: 1 cuts, 2 copies, 3 pastes.
    mnuEdit_Cut = item(mnuEdit, QStringLiteral("mnuEdit_Cut"), QStringLiteral("Recor&tar"),
                       [this] { TXTextControl1->areaTransferencia(1); });
    mnuEdit_Copy = item(mnuEdit, QStringLiteral("mnuEdit_Copy"), QStringLiteral("&Copiar"),
                        [this] { TXTextControl1->areaTransferencia(2); });
    mnuEdit_Paste = item(mnuEdit, QStringLiteral("mnuEdit_Paste"), QStringLiteral("C&olar"),
                         [this] { TXTextControl1->areaTransferencia(3); });
    mnuEdit->addSeparator();
    mnuEditFind = item(mnuEdit, QStringLiteral("mnuEditFind"), QStringLiteral("Localizar..."),
                       [this] { mostraLocalizar(m_ctx.dialogs, *TXTextControl1, false); });
    mnuEditRepla = item(mnuEdit, QStringLiteral("mnuEditRepla"), QStringLiteral("Substituir..."),
                        [this] { mostraLocalizar(m_ctx.dialogs, *TXTextControl1, true); });
    mnuEdit->addSeparator();
    mnuSelTudo = item(mnuEdit, QStringLiteral("mnuSelTudo"), QStringLiteral("Selecionar tudo"),
                      &EditorRico::mnuSelTudo_Click);
    mnuSelTudo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuSelTudo->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the window as well ties Ctrl+A to the whole window, whichever of its
    // widgets has the focus.
    addAction(mnuSelTudo);

    QMenu* mnuInserir = barraMenus->addMenu(QStringLiteral("&Inserir"));
    mnuInserir->setObjectName(QStringLiteral("mnuInserir"));
    mnuInsText = item(mnuInserir, QStringLiteral("mnuInsText"), QStringLiteral("Texto..."), &EditorRico::mnuInsText_Click);
    mnuInsImg = item(mnuInserir, QStringLiteral("mnuInsImg"), QStringLiteral("Imagem..."), &EditorRico::mnuInsImg_Click);
    // The format dialogs are passed as plain functions; dialogoFormato() supplies the context and
    // the kind of window.
    mnuInsTabela = item(mnuInserir, QStringLiteral("mnuInsTabela"), QStringLiteral("Tabela..."),
                        [this] { dialogoFormato(mostraFrmTableDlg); });

    QMenu* mnuFormat = barraMenus->addMenu(QStringLiteral("F&ormatar"));
    mnuFormat->setObjectName(QStringLiteral("mnuFormat"));
    mnuFormat_Character = item(mnuFormat, QStringLiteral("mnuFormat_Character"), QStringLiteral("Fonte..."),
                               [this] { dialogoFormato(mostraFrmFonte); });
    mnuFormat_Paragraph = item(mnuFormat, QStringLiteral("mnuFormat_Paragraph"), QStringLiteral("Paragrafo..."),
                               [this] { dialogoFormato(mostraFrmParag); });
    mnuFormat_corfundo = item(mnuFormat, QStringLiteral("mnuFormat_corfundo"), QStringLiteral("Cor do fundo..."),
                              &EditorRico::mnuFormat_corfundo_Click);
    mnuFormat_documento = item(mnuFormat, QStringLiteral("mnuFormat_documento"), QStringLiteral("Documento"),
                               [this] { dialogoFormato(mostraFrmPagina); });
}

void EditorRico::montaBarraBotoes()
{
    // The lambdas copy this pointer, which is valid as long as they are: the control is a child of
    // the same window as the bar.
    TextoEditor* t = TXTextControl1;
    auto* fonte = new QFontComboBox(TXButtonBar1);
    TXButtonBar1->addWidget(fonte);
    // textActivated comes from a choice by the user and not from a change made in code, so setting
    // the box from code would leave the text's font alone.
    connect(fonte, &QFontComboBox::textActivated, t, [t](const QString& nome) { t->setFonte(nome); });
    const auto botao = [this](const QString& legenda, auto acao) {
        QAction* a = TXButtonBar1->addAction(legenda, this, acao);
        return a;
    };
    QFont f;
    // The three style buttons read the current state at the moment of the click: a state of 0
    // becomes 1, and a non-zero one becomes 0.
    QAction* n = botao(QStringLiteral("N"), [t] { t->setNegrito(t->negrito() ? 0 : 1); });
    f.setBold(true);
    n->setFont(f);
    QAction* i = botao(QStringLiteral("I"), [t] { t->setItalico(t->italico() ? 0 : 1); });
    // Starts from a fresh font, so that the bold of the previous button does not carry over to
    // this one.
    f = QFont();
    f.setItalic(true);
    i->setFont(f);
    QAction* s = botao(QStringLiteral("S"), [t] { t->setSublinhado(t->sublinhado() ? 0 : 1); });
    f = QFont();
    f.setUnderline(true);
    s->setFont(f);
    TXButtonBar1->addSeparator();
    // The alignment codes do not follow the order of the buttons: 0 is left, 1 right, 2 centred
    // and 3 justified.
    botao(QStringLiteral("Esq"), [t] { t->setAlinhamento(0); });
    botao(QStringLiteral("Cen"), [t] { t->setAlinhamento(2); });
    botao(QStringLiteral("Dir"), [t] { t->setAlinhamento(1); });
    botao(QStringLiteral("Just"), [t] { t->setAlinhamento(3); });
}

// Fills the editor from the source box without changing that box. It runs after construction and
// before the window is shown, and ends with the undo list and both change marks cleared, so that a
// text merely opened does not count as edited.
void EditorRico::carrega(const controls::TextoRico* fonte)
{
    lAlterou = false;
    m_arquivosParciais.clear();
    TextoEditor& t = *TXTextControl1;
    // With no source the control keeps the empty document and the settings it was built with; the
    // swatches keep black and white.
    if (!fonte) {
        t.Tag.clear();
        t.esqueceDesfazer();
        return;
    }
    picCorF->setBackColorVb(fonte->backColorVb());
    picCorL->setBackColorVb(vb::fromQColor(fonte->palette().color(QPalette::Text)));
    // The page settings, then the document through memory in the boxes' own format, which
    // takes them as it is laid out: each setting given to a document already there would
    // lay the whole text out again.
    t.setPaginaLargura(fonte->pageWidth() * kPixel);
    t.setMargemInferior(fonte->pageMarginB() * kPixel);
    t.setMargemEsquerda(fonte->pageMarginL() * kPixel);
    t.setMargemDireita(fonte->pageMarginR() * kPixel);
    t.setMargemSuperior(fonte->pageMarginT() * kPixel);
    t.carrega(fonte->SaveToMemory(controls::formatoProprio), controls::formatoProprio);
    // A transparent source (style 0) keeps its colour out of the editor's background. In the text
    // editor the tag "trans" records the transparency, and an opaque source clears it.
    if (fonte->backStyle() == 0) {
        if (!essay())
            t.Tag = QStringLiteral("trans");
    } else {
        t.setBackColorVb(fonte->backColorVb());
        if (!essay())
            t.Tag.clear();
    }
    if (!essay()) {
        const int barras = fonte->scrollBars();
        // The value is 0 for no bars, 1 for horizontal, 2 for vertical and 3 for both. So 1 ticks
        // just the horizontal box, 2 just the vertical one, and 3 ticks both.
        ckVScroll->setChecked(barras != 0 && barras != 1);
        ckHScroll->setChecked(barras != 0 && barras != 2);
    }
    // A freshly opened editor has nothing to undo.
    t.esqueceDesfazer();
    // Reset a second time because the loading above may itself have reported a change; a mark left
    // set would make an untouched essay be written back on closing.
    lAlterou = false;
    t.document()->setModified(false);
    // The warning is shown even when the text did not come from a file; in that case there is no
    // path to protect from saving.
    if (fonte->textoParcial()) {
        if (!fonte->arquivoLido().isEmpty())
            m_arquivosParciais << fonte->arquivoLido();
        mensagem(kMsgTextoParcial);
    }
}

void EditorRico::mensagem(const QString& texto)
{
    // The message callback is optional; without one the text is dropped.
    if (m_ctx.exibeMensagem)
        m_ctx.exibeMensagem(kTituloMensagem, texto);
}

QString EditorRico::arquivoParcial(const QString& nome) const
{
    // Compares canonical paths, so a relative path or a symbolic link to the same file is still
    // recognised. Both files must exist: the canonical path of a missing file is empty, and two
    // empty paths would count as equal. The result is the name as it was first recorded, for use
    // in the message.
    const QFileInfo destino(nome);
    if (!destino.exists())
        return QString();
    for (const QString& parcial : m_arquivosParciais) {
        const QFileInfo origem(parcial);
        if (origem.exists() && origem.canonicalFilePath() == destino.canonicalFilePath())
            return parcial;
    }
    return QString();
}

void EditorRico::mnuFile_SaveAs_Click()
{
    const std::optional<ArquivoEscolhido> escolha =
        m_ctx.comuns.salvarComo(this, QStringLiteral("Savar como"), kFiltroDocumentos);
    if (!escolha || escolha->nome.isEmpty())
        return;
    QString nome = escolha->nome;
    // A name without an ending takes the ending of the chosen filter.
    if (QFileInfo(nome).suffix().isEmpty()) {
        const QString extensao = extensaoDoFiltro(kFiltroDocumentos, escolha->filtro);
        if (!extensao.isEmpty())
            nome += (nome.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + extensao;
    }
    // The text the editor holds in part is never written over the whole one.
    if (const QString parcial = arquivoParcial(nome); !parcial.isEmpty()) {
        mensagem(kMsgGravacaoParcialRecusada.arg(parcial));
        return;
    }
    // The format follows from the name's ending and not from the chosen filter. An ending without
    // a known format gives 0, and Save() is then not called at all.
    const int formato = controls::formatoPorNome(nome);
    if (formato == 0 || !TXTextControl1->Save(nome, formato))
        mensagem(kMsgErroGravando);
}

void EditorRico::FilePrint()
{
    // The page count is needed before the dialog opens, as its upper limit, and serves again as
    // the last page when no range is chosen.
    const int ultima = TXTextControl1->numeroPaginas();
    QPrinter impressora(QPrinter::HighResolution);
    const std::optional<EscolhaImpressao> escolha = m_ctx.comuns.imprimir(this, impressora, ultima);
    if (!escolha)
        return;
    int de = 1;
    int ate = ultima;
    if (escolha->intervalo) {
        de = escolha->de;
        ate = escolha->ate;
    }
    // A print that did not reach its printer or file is said, never passed over as printed;
    // a file is written through the safe write, as any file the player writes.
    const auto imprime = [&](QPrinter& p) { return imprimePaginas(p, escolha->copias, de, ate); };
    const bool pdf = !escolha->arquivoPdf.isEmpty();
    const bool impresso = pdf ? sys::imprimePdf(impressora, escolha->arquivoPdf, imprime) : imprime(impressora);
    if (!impresso && m_ctx.exibeMensagem)
        m_ctx.exibeMensagem(kTituloMensagem, kMsgErroImprimindo.arg(pdf ? escolha->arquivoPdf : impressora.printerName()));
}

bool EditorRico::imprimePaginas(QPrinter& impressora, int copias, int de, int ate)
{
    QPainter painter;
    bool primeira = true;
    // Copies come out collated: two copies of pages 3 to 4 print as 3, 4, 3, 4.
    for (int copia = 1; copia <= copias; ++copia) {
        for (int n = de; n <= ate; ++n) {
            // The painter starts with the first page, which needs no newPage(); calling it there
            // would put out a blank sheet. Later pages ask for a new sheet before they are drawn.
            if (primeira) {
                if (!painter.begin(&impressora))
                    return false;
            } else if (!impressora.newPage()) {
                return false;
            }
            primeira = false;
            // The painter in twips, from the sheet's top left corner.
            painter.save();
            const QRectF folha = impressora.paperRect(QPrinter::DevicePixel);
            const QRectF pagina = impressora.pageRect(QPrinter::DevicePixel);
            // The printer's origin is the corner of the printable area. If that area starts 100
            // dots in from the sheet's edge, the shift is -100 and brings the origin back to the
            // edge.
            painter.translate(folha.left() - pagina.left(), folha.top() - pagina.top());
            // There are 1440 twips to an inch. At 600 dots per inch the factor is about 0.417, so
            // 1440 twips cover 600 dots.
            painter.scale(impressora.resolution() / 1440.0, impressora.resolution() / 1440.0);
            TXTextControl1->pintaPagina(painter, n);
            painter.restore();
        }
    }
    // If the range or the number of copies is empty, the painter was never started and the result
    // is true. Otherwise success also depends on end(), which finishes the output.
    return primeira || painter.end();
}

void EditorRico::mnuEdit_Click()
{
    // A kind of 0 means there is nothing to undo or redo: the item takes its plain caption and is
    // disabled.
    const int desfazer = TXTextControl1->proximoDesfazer();
    const int refazer = TXTextControl1->proximoRefazer();
    mnuUndo->setText(legendaDesfazer(desfazer));
    mnuUndo->setEnabled(desfazer != 0);
    mnuRedo->setText(legendaRefazer(refazer));
    mnuRedo->setEnabled(refazer != 0);
}

void EditorRico::mnuSelTudo_Click()
{
    // The previous pointer is kept and put back, so a pointer set by other code survives this
    // command.
    const forms::MousePointer antes = forms::mousePointer();
    forms::setMousePointer(forms::MousePointer::Hourglass);
    TXTextControl1->selectAll();
    forms::setMousePointer(antes);
}

void EditorRico::mnuInsText_Click()
{
    const std::optional<ArquivoEscolhido> escolha = m_ctx.comuns.abrir(this, QStringLiteral("Abrir"), kFiltroDocumentos);
    if (!escolha)
        return;
    // A name whose ending gives no known format inserts nothing and shows no message.
    const int formato = controls::formatoPorNome(escolha->nome);
    if (formato == 0)
        return;
    bool parcial = false;
    QString erro;
    if (!TXTextControl1->insereArquivo(escolha->nome, formato, &parcial, &erro)) {
        mensagem(erro);
    } else if (parcial) {
        // From here on the editor holds just part of this file, so saving over it is refused even
        // though the editor was opened on another text.
        m_arquivosParciais << escolha->nome;
        mensagem(kMsgInseridoParcial.arg(escolha->nome));
    }
}

void EditorRico::mnuInsImg_Click()
{
    const std::optional<ArquivoEscolhido> escolha =
        m_ctx.comuns.abrir(this, QStringLiteral("Inserir Imagem"), TextoEditor::filtroImagens());
    if (!escolha)
        return;
    // An empty result means the picture went in; otherwise it is the sentence that explains the
    // failure.
    const QString erro = TXTextControl1->insereImagem(escolha->nome);
    // The message names the file once: the failure's own sentence leaves its name out.
    if (!erro.isEmpty() && m_ctx.exibeMensagem)
        m_ctx.exibeMensagem(kTituloMensagem, QStringLiteral("Erro inserindo figura: ") + escolha->nome
                                                 + QStringLiteral(". Erro ") + semONome(erro, escolha->nome));
}

void EditorRico::mnuFormat_corfundo_Click()
{
    const int antes = TXTextControl1->backColorVb();
    const std::optional<int> cor = m_ctx.comuns.cor(this, QStringLiteral("Cor do fundo"), antes);
    // A cancelled dialog and an unchanged colour both leave the document as it is.
    if (!cor || *cor == antes)
        return;
    TXTextControl1->setBackColorVb(*cor);
}

int EditorRico::escolheCor(Amostra& amostra)
{
    const int32_t antes = amostra.BackColor();
    const int32_t cor = EscolheCor(m_ctx.cores, &amostra, this);
    // Folds a cancelled choice (negative) and the colour already shown into -1, so the callers
    // have a single test for nothing to do. Black is 0 and therefore a valid choice.
    return cor < 0 || cor == antes ? -1 : cor;
}

void EditorRico::picCorF_Click()
{
    const int cor = escolheCor(*picCorF);
    if (cor < 0)
        return;
    picCorF->setBackColorVb(cor);
    // The style is set to 1 first, since a background of style 0 is transparent and carrega() may
    // have loaded a text from such a box.
    TXTextControl1->setBackStyle(1);
    TXTextControl1->setBackColorVb(cor);
}

void EditorRico::picCorL_Click()
{
    const int cor = escolheCor(*picCorL);
    if (cor < 0)
        return;
    picCorL->setBackColorVb(cor);
    TXTextControl1->setCorLetra(cor);
}

void EditorRico::btnOK_Click()
{
    // OK writes the answer back even when nothing changed, unlike the other ways of closing, which
    // go by the change marks.
    if (atualizaTx)
        atualizaTx();
    accept();
}

void EditorRico::TXTextControl1_MouseDown(int botao)
{
    // `botao` is tested as a bit mask in which 2 is the right button; other buttons leave the zoom
    // alone.
    if ((botao & 2) == 0)
        return;
    // Whatever zoom is not 100 goes back to 100, so just the step from 100 leads to 50.
    TXTextControl1->setZoom(TXTextControl1->zoom() == 100 ? 50 : 100);
}

void EditorRico::dialogoFormato(void (*abre)(ContextoEditor&, int))
{
    // The dialog is not given this window, just its kind and the context in which the constructor
    // registered it.
    abre(m_ctx, m_tipo);
}

forms::Question EditorRico::question() const
{
    // The order of the captions is what press() relies on: in the essay 0 is OK and 1 is Fim,
    // while the text editor has Fim alone at 0.
    return forms::Question{windowTitle(), TXTextControl1->toPlainText(),
                           essay() ? QStringList{QStringLiteral("OK"), QStringLiteral("Fim")}
                                   : QStringList{QStringLiteral("Fim")}};
}

void EditorRico::press(int index)
{
    // Index 0 means OK just in the essay; the remaining choices close through reject().
    if (essay() && index == 0)
        btnOK_Click();
    else
        reject();
}

void EditorRico::guardaRedacao()
{
    // Either change mark is enough. Both stay set afterwards, so another call hands the answer
    // over again and `atualizaTx` must bear being repeated.
    if (essay() && (lAlterou || TXTextControl1->document()->isModified()) && atualizaTx)
        atualizaTx();
}

void EditorRico::done(int r)
{
    // The essay editor writes a changed answer back whichever way it closes.
    guardaRedacao();
    QDialog::done(r);
}

bool EditorRico::eventFilter(QObject* objeto, QEvent* evento)
{
    // Resets the pointer when the window becomes active, so an hourglass left by the code that
    // opened it does not stay over the text. The event is passed on, not consumed.
    if (objeto == this && evento->type() == QEvent::WindowActivate)
        forms::setMousePointer(forms::MousePointer::Default);
    return QDialog::eventFilter(objeto, evento);
}

void mostraFrmCfgTx(ContextoEditor& ctx, const controls::TextoRico* fonte, QWidget* pai)
{
    // `atualizaTx` stays empty here, so what is typed goes no further than the files the user
    // saves or prints.
    EditorRico janela(ctx, kTipoTexto, pai);
    janela.carrega(fonte);
    ctx.dialogs.showModal(janela);
}

void mostraFrmTxDissert(ContextoEditor& ctx, const controls::TextoRico& fonte, const std::function<void()>& atualizaTx,
                        QWidget* pai)
{
    EditorRico janela(ctx, kTipoDissertativa, pai);
    // Set before the window is shown, since a close without it would drop the answer. The callback
    // takes no arguments and must find the text itself; the window is alive and registered in the
    // context whenever it runs.
    janela.atualizaTx = atualizaTx;
    janela.carrega(&fonte);
    ctx.dialogs.showModal(janela);
}

} // namespace editor
