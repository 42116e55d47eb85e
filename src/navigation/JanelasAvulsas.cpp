/*
 * Runs five small dialogs over the lesson: a film with its controls, the list of screens, the
 * saving of the grade, a copy of a rich text object and a picture window that prints itself. A
 * free function opens each one, building the window on the stack and handing it to the context's
 * showModal. Two of them take their input through the window's tag, which has to be set before
 * showing: the list reads it on a click, the text window when it is shown or activated. The
 * navigation context is the shared state: the list changes its current screen, while the grade
 * window reads its project and percentage.
 */
#include "navigation/JanelasAvulsas.h"
#include "navigation/Navegacao.h"
#include "navigation/NavegacaoInterna.h"

#include "loading/ContextoCarga.h"
#include "model/Modelo.h"
#include "platform/controls/FxVideo.h"
#include "platform/controls/TextoRico.h"
#include "platform/forms/Tag.h"
#include "platform/forms/VbTimer.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTreeView>
#include <QVBoxLayout>

using namespace navegacao;

namespace {

// Film commands and film events go through here one at a time, so each is its own step for
// vb::resumeNext, under one common label.
template <class F>
void passo(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "small windows");
}

bool ativacao(const QEvent* evento)
{
    return evento->type() == QEvent::Show || evento->type() == QEvent::WindowActivate;
}

// The title and the question of the salva window spell this name out themselves, so a change here
// has to be made there too.
const QString kNotaDat = QStringLiteral("nota.dat");

} // namespace

// janela --------------------------------------------------------------------------------

janela::janela(const QString& arquivo, media::FabricaMotorFilme fabrica)
    : JanelaPequena(QStringLiteral("Controle da Janela"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    QAction* sair = comandoMenu(layout, QStringLiteral("&Sair"));
    connect(sair, &QAction::triggered, this, [this] {
        ponteiro(MousePointer::Hourglass);
        accept();
    });

    // The film's picture above the control's commands: here the film has no window of its
    // own, so it shows in this one.
    TegommAvi = new controls::FxVideo;
    TegommAvi->setObjectName(QStringLiteral("TegommAvi"));
    // The engine factory is handed over before the load step below sets a file name or gives a
    // command.
    TegommAvi->setFabrica(std::move(fabrica));
    TegommAvi->setMinimumSize(232, 174);
    layout->addWidget(TegommAvi, 1);
    auto* comandos = new QHBoxLayout;
    // One string serves as the caption, the object name and the command. comando() compares it
    // exactly, so a caption changed to "&Play" would no longer match.
    for (const char* nome : {"Prev", "Play", "Stop"}) {
        auto* botao = new QPushButton(QString::fromLatin1(nome));
        botao->setObjectName(QString::fromLatin1(nome));
        // Push buttons in a QDialog are auto-default, so without this the Enter key could press
        // one of them.
        botao->setAutoDefault(false);
        const QString acao = botao->text();
        connect(botao, &QPushButton::clicked, this, [this, acao] { comando(acao); });
        comandos->addWidget(botao);
    }
    layout->addLayout(comandos);
    hsbPosition = new QScrollBar(Qt::Horizontal);
    hsbPosition->setObjectName(QStringLiteral("hsbPosition"));
    layout->addWidget(hsbPosition);

    // The timer is made here but enabled at the end of the constructor, after the bar has its
    // first range.
    StatusUpdate = new forms::VbTimer(false, 100, this);
    connect(StatusUpdate, &forms::VbTimer::tick, this, [this] { passo([&] { TegommAvi_StatusUpdate(); }); });
    connect(TegommAvi, &controls::FxVideo::NotifyEvent, this, [this] { passo([&] { TegommAvi_Done(); }); });

    // Load: the film opened halted at its start, the bar over its frames, the updates on.
    passo([&] {
        // The device, file name and Notify are set before the command that opens the film. They
        // share one step, so an exception in one of them skips the rest.
        TegommAvi->DeviceType = QStringLiteral("AVIVideo");
        TegommAvi->setFileName(arquivo);
        TegommAvi->Notify = true;
        TegommAvi->setCommand(3);
    });
    // The length may still be 0 here, giving a range of 0 to 0; the timer's handler widens it
    // later.
    hsbPosition->setRange(0, TegommAvi->Length());
    StatusUpdate->setEnabled(true);
}

void janela::TegommAvi_StatusUpdate()
{
    // The length becomes known once the engine has read the film.
    if (hsbPosition->maximum() != TegommAvi->Length())
        hsbPosition->setMaximum(TegommAvi->Length());
    // The maximum is corrected before the value because a scroll bar clamps its value to its
    // range: with a maximum still at 0, frame 40 would show as 0.
    hsbPosition->setValue(TegommAvi->CurrentFrame());
}

// Handles the film's notification, acting only when the film stands at its last position. A
// notification at frame 40 of 200 changes nothing, and the test for a length above 0 keeps an
// unread film, where 0 equals 0, from counting as finished. The bar is updated at once instead of
// waiting for the next tick.
void janela::TegommAvi_Done()
{
    // Played to its end: back to the start, ready to play again.
    if (TegommAvi->Length() > 0 && TegommAvi->CurrentFrame() == TegommAvi->Length()) {
        comando(QStringLiteral("Prev"));
        TegommAvi_StatusUpdate();
    }
}

// Shared by the buttons and by the end of the film. A name other than these three does nothing.
void janela::comando(const QString& nome)
{
    if (nome == QLatin1String("Prev"))
        passo([&] { TegommAvi->setCommand(13); });
    else if (nome == QLatin1String("Play"))
        passo([&] { TegommAvi->setCommand(7); });
    else if (nome == QLatin1String("Stop"))
        passo([&] { TegommAvi->setCommand(11); });
}

bool janela::event(QEvent* evento)
{
    // Becoming active restores the normal pointer, so an hourglass set before the window opened
    // does not stay on.
    if (evento->type() == QEvent::WindowActivate)
        ponteiro(MousePointer::Default);
    return JanelaPequena::event(evento);
}

void mostraJanelaFilme(ContextoNavegacao& c, int16_t nFilmeAtual, media::FabricaMotorFilme fabrica)
{
    // The item is dereferenced without a test, so the caller must pass the index of a film that
    // exists on the current screen.
    const LTfilme& filme = *c.modelo.atual.colFilmes->Item(nFilmeAtual);
    janela w(c.carga.mapa.mediaFile(filme.Filme), std::move(fabrica));
    c.dialogs.showModal(w);
}

// listate -------------------------------------------------------------------------------

listate::listate(ContextoNavegacao& c) : JanelaPequena(QStringLiteral("Lista de Telas")), m_c(c)
{
    // The title bar has no close button; both buttons below close the window the same way, because
    // the screen is changed by clicking a line and not by Ok.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Lista de Telas")));
    listela = new QListWidget;
    listela->setObjectName(QStringLiteral("listela"));
    layout->addWidget(listela, 1);
    auto* botoes = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Ok"));
    ok->setDefault(true);
    auto* sair = new QPushButton(QStringLiteral("&Sair"));
    botoes->addWidget(ok);
    botoes->addWidget(sair);
    layout->addLayout(botoes);
    m_botoes = {ok, sair};
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(sair, &QPushButton::clicked, this, &QDialog::accept);

    // Load: the lesson's screens in order, the shown one selected (lines from 1).
    const EstadoModelo& m = c.modelo;
    // Entry 0 of the vector is not listed, so row 0 shows screen 1. The size test stops the loop
    // when the vector is shorter than the total: with a total of 3 and a vector of 3 entries,
    // screens 1 and 2 are listed.
    for (int16_t i = 1; i <= m.nTotalTelas && static_cast<size_t>(i) < m.vetCodTelas.size(); ++i)
        listela->addItem(m.vetCodTelas[static_cast<size_t>(i)]);
    // Screen 5 selects row 4. A current screen past the total leaves the list without this
    // selection.
    if (m.nTelaAtual <= m.nTotalTelas)
        listela->setCurrentRow(m.nTelaAtual - 1);
    // itemClicked comes from a mouse click, not from setCurrentRow, so the initial selection does
    // not load a screen. Rows count from 0 and screens from 1, hence the + 1.
    connect(listela, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { listela_Click(listela->row(item) + 1); });
}

// Goes to the clicked screen, but only in a window tagged "controle"; with another tag the list is
// just for looking. The window stays open afterwards, so further screens can be chosen.
void listate::listela_Click(int linha)
{
    if (forms::tag(this) != QLatin1String("controle") || linha < 1 || linha > listela->count())
        return;
    // The model's current screen is updated before carregaPosicao is called with the same number.
    m_c.modelo.nTelaAtual = static_cast<int16_t>(linha);
    ponteiro(MousePointer::Hourglass);
    carregaPosicao(m_c, static_cast<int16_t>(linha));
    ponteiro(MousePointer::Default);
}

void mostraListate(ContextoNavegacao& c, const QString& tag)
{
    listate w(c);
    forms::setTag(&w, tag);
    c.dialogs.showModal(w);
}

// salva ---------------------------------------------------------------------------------

QString arquivoNotaEm(const QString& pasta)
{
    // A root folder already ends in a slash: "/" gives "/nota.dat", while "/aulas" gives
    // "/aulas/nota.dat".
    return pasta.endsWith(QLatin1Char('/')) ? pasta + kNotaDat : pasta + QLatin1Char('/') + kNotaDat;
}

salva::salva(ContextoNavegacao& c) : JanelaPequena(QStringLiteral("Gravar a Nota no Arquivo nota.dat")), m_c(c)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QHBoxLayout(this);
    // Folders only, from the root, starting at the current folder.
    m_pastas = new QFileSystemModel(this);
    m_pastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_pastas->setRootPath(QDir::rootPath());
    Dir1 = new QTreeView;
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(m_pastas);
    // Column 0 holds the folder name; the others are hidden, and so is the header.
    for (int coluna = 1; coluna < m_pastas->columnCount(); ++coluna)
        Dir1->hideColumn(coluna);
    Dir1->header()->hide();
    QFont negrito = Dir1->font();
    negrito.setBold(true);
    Dir1->setFont(negrito);
    layout->addWidget(Dir1, 1);
    // This needs the model already set on the tree, since the current index belongs to that model.
    escolhePasta(QDir::currentPath());

    auto* botoes = new QVBoxLayout;
    auto* cancela = new QPushButton(QStringLiteral("Cancela"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    botoes->addWidget(cancela);
    botoes->addWidget(ok);
    botoes->addStretch(1);
    layout->addLayout(botoes);
    m_botoes = {cancela, ok};
    // Cancela closes at once, while OK closes the window only after the file has been written.
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, [this] { OK_Click(); });
    // Design size 5550 by 3285 twips.
    setFixedSize(370, 219);
}

// Gives the path of the tree's current folder, or an empty text when there is none, which OK_Click
// reports as a path not found.
QString salva::pasta() const
{
    const QModelIndex atual = Dir1->currentIndex();
    return atual.isValid() ? m_pastas->filePath(atual) : QString();
}

void salva::escolhePasta(const QString& caminho)
{
    // A path the model cannot find gives an invalid index, which leaves the tree with no current
    // folder.
    const QModelIndex indice = m_pastas->index(caminho);
    Dir1->setCurrentIndex(indice);
    Dir1->scrollTo(indice);
}

// Writes the grade file into the chosen folder. An existing file is removed after the user agrees;
// a refusal or a failure returns with the window still open, so another folder can be tried.
void salva::OK_Click()
{
    // Restores the pointer before showing the error text for the number, because the hourglass is
    // on whenever this is called.
    const auto falha = [this](int numero) {
        ponteiro(MousePointer::Default);
        mensagem(m_c, vb::VbError(numero, vb::errorDescription(numero)).text());
    };
    ponteiro(MousePointer::Hourglass);
    const QString escolhida = pasta();
    if (escolhida.isEmpty())
        return falha(vb::ErrPathNotFound);
    const QString arquivo = arquivoNotaEm(escolhida);
    const QFileInfo existente(arquivo);
    // exists() follows a symbolic link and is false when its target is missing, so the link itself
    // is tested too.
    if (existente.exists() || existente.isSymLink()) {
        ponteiro(MousePointer::Default);
        const auto resposta = InputBox(m_c.dialogs, QStringLiteral("Já existe arquivo nota.dat neste local ! Apagar ?"));
        // Only a lone "s" or "S" agrees. No answer, an empty one or "sim" leaves the existing file
        // as it is.
        if (!resposta || (*resposta != QLatin1String("s") && *resposta != QLatin1String("S")))
            return;
        ponteiro(MousePointer::Hourglass);
        if (!QFile::remove(arquivo))
            return falha(vb::ErrPermissionDenied);
    }
    const LTprojeto& projeto = *m_c.modelo.objProjetoAtual;
    const QByteArray conteudo = conteudoArquivoNota(projeto.codigo, m_c.estado.nPorcentagemAcertos);
    // The cause is worked out after the failure: if the folder is still there, writing was denied;
    // otherwise the path has gone.
    if (!gravaArquivoNota(arquivo, conteudo))
        return falha(QFileInfo(escolhida).isDir() ? vb::ErrPermissionDenied : vb::ErrPathNotFound);
    ponteiro(MousePointer::Default);
    mensagem(m_c, QStringLiteral("Gravado o arquivo: ") + arquivo + QStringLiteral(" !"));
    accept();
}

void mostraSalva(ContextoNavegacao& c)
{
    salva w(c);
    c.dialogs.showModal(w);
}

// texor ---------------------------------------------------------------------------------

texor::texor(const controle& janela) : JanelaPequena(QStringLiteral("Texto")), m_janela(janela)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    QAction* sair = comandoMenu(layout, QStringLiteral("&Sair"));
    connect(sair, &QAction::triggered, this, &QDialog::accept);
    Text1 = new QPlainTextEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont negrito = Text1->font();
    negrito.setBold(true);
    Text1->setFont(negrito);
    layout->addWidget(Text1, 1);
    // Design size 8760 by 5955 twips.
    resize(584, 397);
}

bool texor::event(QEvent* evento)
{
    // The text is read again at each show or activation, which replaces whatever was in the box.
    if (ativacao(evento))
        leTexto();
    return JanelaPequena::event(evento);
}

void texor::leTexto()
{
    ponteiro(MousePointer::Default);
    bool ok = false;
    // The tag holds the object's index in decimal, as mostraTexor writes it. A tag that is not a
    // number, or a control that is not a rich text, ends in the empty box below.
    const int indice = forms::tag(this).toInt(&ok);
    const auto* origem = ok ? qobject_cast<const controls::TextoRico*>(m_janela.controleObjeto(QStringLiteral("Texto"), indice))
                            : nullptr;
    if (!origem) {
        // No such text object on the screen: the box stays empty.
        Text1->clear();
        return;
    }
    // The text, then the font name, size and colour of its first character (those of the
    // box when the text sets none).
    Text1->setPlainText(origem->toPlainText());
    QTextCursor cursor(origem->document());
    // charFormat describes the character just before the cursor, so the cursor steps over the
    // first one. In an empty text it cannot move, and the fallbacks below fill in what is unset.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    const QTextCharFormat formato = cursor.charFormat();
    const QStringList familias = formato.fontFamilies().toStringList();
    QFont fonte = Text1->font();
    fonte.setFamily(familias.isEmpty() ? origem->font().family() : familias.first());
    // A point size of 0 means the format sets none, so the size of the source box is used.
    fonte.setPointSizeF(formato.fontPointSize() > 0 ? formato.fontPointSize() : origem->font().pointSizeF());
    // The copy is bold whatever the source's weight, as in the constructor.
    fonte.setBold(true);
    Text1->setFont(fonte);
    QPalette cores = Text1->palette();
    cores.setColor(QPalette::Text, formato.foreground().style() != Qt::NoBrush ? formato.foreground().color()
                                                                                : origem->palette().color(QPalette::Text));
    Text1->setPalette(cores);
}

void mostraTexor(ContextoNavegacao& c, const controle& janela, int indice)
{
    texor w(janela);
    forms::setTag(&w, QString::number(indice));
    c.dialogs.showModal(w);
}

// formfoto ------------------------------------------------------------------------------

void imprimeImagem(QWidget* pai, const QImage& imagem)
{
    QPrinter impressora;
    QPrintDialog escolha(&impressora, pai);
    // Cancelling returns before a painter is opened on the printer, so no print job starts.
    if (escolha.exec() != QDialog::Accepted)
        return;
    QPainter pintor(&impressora);
    const QRect pagina = pintor.viewport();
    // Scales the picture up or down to the largest size that fits without distortion, from the top
    // left corner. A picture of 448 by 389 on a page of 4480 by 6000 grows ten times, to 4480 by
    // 3890.
    const QSize tamanho = imagem.size().scaled(pagina.size(), Qt::KeepAspectRatio);
    pintor.drawImage(QRect(pagina.topLeft(), tamanho), imagem);
}

formfoto::formfoto(ImprimeImagem imprime) : JanelaPequena(QStringLiteral("Fotografia em Tamanho Original"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    QAction* imprimir = comandoMenu(layout, QStringLiteral("&Imprimir"));
    QAction* sair = comandoMenu(layout, QStringLiteral("&Sair"));
    // What is printed is a grab of this window as it stands, at its current size. The printing
    // function is held by the connection, and an empty one makes the command do nothing.
    connect(imprimir, &QAction::triggered, this, [this, imprime = std::move(imprime)] {
        if (imprime)
            imprime(this, grab().toImage());
    });
    connect(sair, &QAction::triggered, this, &QDialog::accept);
    // Design size 6720 by 5835 twips.
    resize(448, 389);
}

void mostraFormFoto(ContextoNavegacao& c, ImprimeImagem imprime)
{
    formfoto w(std::move(imprime));
    c.dialogs.showModal(w);
}
