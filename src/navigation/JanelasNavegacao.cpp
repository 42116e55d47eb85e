/*
 * Builds the player's small dialogs and runs them modally. An opener function creates the window
 * as a local object, hands it to the Dialogs service through showModal and, once that returns,
 * reads the outcome from the window's fields or from the navigation state. Each constructor
 * registers its buttons and menu commands in the base class, which presents them to the service as
 * one numbered list that can be read and pressed. Text that must outlive a window, such as the
 * notes, is kept in the shared state, because the window itself is destroyed when its opener
 * returns.
 */
#include "navigation/JanelasNavegacao.h"
#include "platform/paths/SafeRead.h"
#include "navigation/Navegacao.h"

#include "loading/ContextoCarga.h"
#include "model/Modelo.h"
#include "platform/paths/PathMapper.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MousePointer.h"
#include "platform/controls/FxImage.h"
#include "platform/forms/Tag.h"
#include "platform/system/Process.h"
#include "platform/vb/Value.h"
#include "startup/configuracao.h"
#include "window/controle.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QMenuBar>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Makes a text box with no parent; the form layout that receives it gives it one, and with it an
// owner. A maximo of 0 or less leaves the box at Qt's own limit. Otherwise the stored value is cut
// to fit: a 60 character title with maximo 50 shows its first 50 characters.
QLineEdit* caixa(const char* nome, const QString& valor, int maximo, bool habilitada = true)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    e->setText(maximo > 0 ? valor.left(maximo) : valor);
    e->setEnabled(habilitada);
    return e;
}

// A date that was never set (day 0, 30/12/1899) shows as an empty box.
QString textoData(double data) { return data == 0.0 ? QString() : vb::Value::date(data).toString(); }

// A code names the project or the screen: it shows whole, never cut to another code; only
// what is typed keeps to the box's length.
QLineEdit* caixaCodigo(const QString& codigo, bool habilitada = true)
{
    constexpr int kMaximo = 7;
    // The limit grows with the stored code: one of 4 characters gives a limit of 7, one of 10
    // gives a limit of 10, so caixa has nothing to cut.
    return caixa("txtcodigo", codigo, std::max<int>(kMaximo, int(codigo.size())), habilitada);
}

// A combo box with no list entries: only its text shows the stored value.
QComboBox* combo(const QString& valor)
{
    auto* c = new QComboBox;
    c->setObjectName(QStringLiteral("txtalvo"));
    // Must come before setEditText, which does nothing on a combo box that has no edit line yet.
    c->setEditable(true);
    c->setEditText(valor);
    return c;
}

// Only the stored value 1 ticks the box; 0, -1 or 2 all leave it clear. The box is disabled, so it
// reports the setting and cannot change it.
QCheckBox* marca(const char* nome, const QString& rotulo, int32_t valor)
{
    auto* m = new QCheckBox(rotulo);
    m->setObjectName(QString::fromLatin1(nome));
    m->setChecked(valor == 1);
    m->setEnabled(false);
    return m;
}

QLabel* amostraCor(const char* nome, int32_t cor)
{
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::Box);
    l->setFixedSize(40, 18);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    // The stored colour keeps red in its lowest byte, then green, then blue, the reverse of the
    // usual RRGGBB order. For example 0xFF8040 gives red 64, green 128 and blue 255. Bits above
    // the lowest 24 are masked away.
    p.setColor(QPalette::Window, QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF));
    l->setPalette(p);
    return l;
}

} // namespace

JanelaPequena::JanelaPequena(const QString& titulo, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(titulo);
    setModal(true);
}

// The order of this list is a contract with press: the position of a caption here is the index
// that activates it there. A window that adds a control outside m_botoes and m_comandos hides it
// from the Dialogs service.
forms::Question JanelaPequena::question() const
{
    QStringList botoes;
    for (QPushButton* b : m_botoes)
        botoes << b->text();
    for (QAction* a : m_comandos)
        botoes << a->text();
    return {windowTitle(), m_texto, botoes};
}

// Maps one index onto the two lists. With 1 button and 2 menu commands, index 0 clicks the button,
// while 1 and 2 trigger commands 0 and 1. A negative index, or one past the end, does nothing.
// Going through click and trigger runs the same connected handlers as a user's action.
void JanelaPequena::press(int index)
{
    const int nBotoes = static_cast<int>(m_botoes.size());
    if (index >= 0 && index < nBotoes)
        m_botoes[static_cast<size_t>(index)]->click();
    else if (index >= nBotoes && index < nBotoes + static_cast<int>(m_comandos.size()))
        m_comandos[static_cast<size_t>(index - nBotoes)]->trigger();
}

QAction* JanelaPequena::comandoMenu(QLayout* layout, const QString& titulo)
{
    auto* barra = qobject_cast<QMenuBar*>(layout->menuBar());
    // The first command finds no bar and makes one; later commands find it through the layout and
    // join it, so a window has a single bar.
    if (!barra) {
        barra = new QMenuBar;
        // Keeps the bar inside the dialog on desktops that would otherwise move it to a global
        // menu at the top of the screen.
        barra->setNativeMenuBar(false);
        layout->setMenuBar(barra);
    }
    QAction* comando = barra->addAction(titulo);
    // Commands are numbered in the order they are added, after the buttons, so changing the order
    // of the calls changes the indexes press expects.
    m_comandos.push_back(comando);
    return comando;
}

// mensa --------------------------------------------------------------------------------

mensa::mensa(const QString& texto, const QString& moldura) : JanelaPequena(QStringLiteral("Mensagem"))
{
    m_texto = texto;
    // Asking for a customised frame with just a title leaves out the close box, so the mouse can
    // close the window only through OK.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    auto* rotulo = new QLabel(texto);
    rotulo->setWordWrap(true);
    rotulo->setStyleSheet(QStringLiteral("background: white; color: #800000; font-weight: bold; padding: 8px;"));
    layout->addWidget(rotulo);
    auto* linha = new QHBoxLayout;
    auto* quadro = new QGroupBox(moldura);
    auto* escolhas = new QVBoxLayout(quadro);
    opSim = new QRadioButton(QStringLiteral("Sim"));
    opNao = new QRadioButton(QStringLiteral("Não"));
    escolhas->addWidget(opSim);
    escolhas->addWidget(opNao);
    // Both radio buttons sit in the same frame, so Qt keeps them exclusive. Starting on "Sim"
    // means that a window closed without a choice leaves sTelaRever as it was.
    opSim->setChecked(true);
    linha->addWidget(quadro);
    OK = new QPushButton(QStringLiteral("OK"));
    OK->setDefault(true);
    forms::setTag(OK, QStringLiteral("pendente"));
    linha->addWidget(OK);
    layout->addLayout(linha);
    m_botoes = {OK};
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    OK->setFocus();
}

void mostraMensa(ContextoNavegacao& c, const QString& /*titulo*/, const QString& texto, const QString& moldura)
{
    // The window names itself "Mensagem" whatever title the opener gave.
    mensa janela(texto, moldura);
    // The answer is taken from the radio button and not from how the dialog ended, so it must be
    // read while the window still exists.
    c.dialogs.showModal(janela);
    if (janela.opNao->isChecked())
        c.estado.sTelaRever.clear();
}

// Rascunho -----------------------------------------------------------------------------

Rascunho::Rascunho(ContextoNavegacao& c) : JanelaPequena(QStringLiteral("Rascunho")), m_c(c)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    auto* layout = new QHBoxLayout(this);
    calculadora = new QPushButton(QStringLiteral("="));
    calculadora->setToolTip(QStringLiteral("Calculadora"));
    calculadora->setFixedSize(45, 30);
    layout->addWidget(calculadora, 0, Qt::AlignTop);
    Text1 = new QPlainTextEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    QFont f = Text1->font();
    f.setBold(true);
    Text1->setFont(f);
    Text1->setPlainText(c.estado.textoRascunho);
    layout->addWidget(Text1, 1);
    sair = new QPushButton(QStringLiteral("&Sair"));
    layout->addWidget(sair, 0, Qt::AlignBottom);
    // Index 0 is "&Sair" and index 1 the calculator, although the calculator comes first on the
    // screen. Code that presses by index depends on this order.
    m_botoes = {sair, calculadora};
    connect(sair, &QPushButton::clicked, this, [this] {
        // Hidden only: its text stays for the next opening.
        m_c.estado.textoRascunho = Text1->toPlainText();
        accept();
    });
    // The pad opens ready for typing.
    Text1->setFocus();
    // The click count lives in the navigation state, so it carries on when the pad is closed and
    // reopened. Click 1 starts the calculator without looking for a running one. From click 2 on,
    // the pad first tries to bring it to the front, and starts it again only if that service is
    // not set or returns false. The service must be tested before it is called, since calling an
    // empty std::function throws.
    connect(calculadora, &QPushButton::clicked, this, [this] {
        EstadoNavegacao& e = m_c.estado;
        e.cliquesCalculadora += 1;
        const ServicosNavegacao& s = m_c.servicos;
        if (e.cliquesCalculadora == 1 || !s.frenteCalculadora || !s.frenteCalculadora()) {
            if (s.iniciaCalculadora)
                s.iniciaCalculadora();
        }
    });
}

// Escape arrives here as well as the close box, since QDialog sends both to reject. Only the
// "&Sair" button goes through accept and saves the text.
void Rascunho::reject()
{
    // The close box unloads the window: the text is lost.
    fechouPelaCaixa = true;
    m_c.estado.textoRascunho.clear();
    QDialog::reject();
}

void mostraRascunho(ContextoNavegacao& c)
{
    // The constructor fills the pad from textoRascunho, and the way it is closed either saves or
    // clears that same field, so there is nothing to read back here.
    Rascunho janela(c);
    c.dialogs.showModal(janela);
}

bool iniciaCalculadora(const QString& arquivoIni)
{
    const QString programa = LeConfiguracaoPlayer(arquivoIni, QStringLiteral("programas"),
                                                  QStringLiteral("calculadora"), kCalculadoraPadrao);
    // The program and its arguments, split into words as a shell would split them but
    // run without one: ';', '|' or '$' are ordinary characters of a word.
    const auto palavras = sys::splitWords(programa);
    // A command line that could not be split, or that held no words, has no first word to run, so
    // this test must come before the list is used.
    if (!palavras || palavras->isEmpty())
        return false;
    // The first word is the program and the rest are its arguments: "calc -a b" runs calc with
    // "-a" and "b". A single word gives an empty argument list.
    return sys::startProgram(sys::Command{palavras->first(), palavras->mid(1), {}});
}

void descarregaJanelasPequenas(ContextoNavegacao& c)
{
    // Clearing the stored text is enough, because the pad reads it each time it is built. The
    // calculator's click count is left as it is.
    c.estado.textoRascunho.clear();
}

// Definition windows -------------------------------------------------------------------

QString fotoProfessor(db::Database& bd, const QString& autor)
{
    // The author's name is a bound value: an apostrophe in it is only a character.
    auto rs = bd.openSnapshot(QStringLiteral("select * from professor where nome = ?"), {autor});
    // Stays empty both when no row matches and when the row's foto is null, so the caller has one
    // case to handle. Errors from the database are not caught here; mostraDefAula deals with them.
    QString foto;
    if (!rs->eof()) {
        const vb::Value v = rs->field(QStringLiteral("foto"));
        if (!v.isNull())
            foto = v.toString();
    }
    rs->close();
    return foto;
}

// Shows the project without changing it: several boxes accept typing, but the project is taken as
// const and mostraDefAula reads nothing back from the window.
defaula::defaula(const LTprojeto& p, const RotulosDefinicao& r, const QString& arquivoFoto)
    : JanelaPequena(QStringLiteral("Definição do Projeto"))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    txtcodigo = caixaCodigo(p.codigo, false);
    txtnome_aula = caixa("txtnome_aula", p.nome, 50);
    txtautor = caixa("txtautor", p.autor, 30);
    txtalvo = combo(p.alvo);
    txtdata = caixa("txtdata", textoData(p.data), 10);
    txtmateria = caixa("txtmateria", p.materia, 20);
    txtassunto = caixa("txtassunto", p.assunto, 30);
    txtn_telas = new QLabel(QString::number(p.n_telas));
    txtn_telas->setObjectName(QStringLiteral("txtn_telas"));
    txtn_telas->setFrameShape(QFrame::Box);
    txtn_telas->setStyleSheet(QStringLiteral("background: white;"));
    form->addRow(QStringLiteral("Código"), txtcodigo);
    form->addRow(QStringLiteral("Título do Projeto"), txtnome_aula);
    form->addRow(r.professor, txtautor);
    form->addRow(QStringLiteral("Data"), txtdata);
    form->addRow(r.classe, txtalvo);
    form->addRow(r.materia, txtmateria);
    form->addRow(QStringLiteral("Assunto"), txtassunto);
    form->addRow(QStringLiteral("Nº Telas"), txtn_telas);
    layout->addLayout(form);

    foto = new QLabel;
    foto->setObjectName(QStringLiteral("foto"));
    foto->setFixedSize(82, 86);
    foto->setScaledContents(true);
    const QImage lida = paths::readImage(arquivoFoto);
    QPixmap imagem = QPixmap::fromImage(lida);
    comFoto = !lida.isNull();
    // An empty path or an unreadable file gives a null image, and a plain grey picture takes its
    // place. The label scales its contents, so the 84 by 96 filling is drawn at the label's fixed
    // 82 by 86. comFoto tells the two cases apart.
    if (!comFoto) {
        imagem = QPixmap(84, 96);
        imagem.fill(QColor(192, 192, 192));
    }
    foto->setPixmap(imagem);
    layout->addWidget(foto);

    auto* avaliacao = new QGroupBox(QStringLiteral("Avaliação"));
    // Disabling the frame disables the four options inside it, yet setChecked still works on them,
    // so they can show the stored setting.
    avaliacao->setEnabled(false);
    auto* opcoes = new QHBoxLayout(avaliacao);
    Option1 = new QRadioButton(QStringLiteral("Avalia"));
    oculta2 = new QRadioButton(QStringLiteral("Oculta(mostra nota final)"));
    oculta = new QRadioButton(QStringLiteral("Oculta"));
    omite = new QRadioButton(QStringLiteral("Omite"));
    for (QRadioButton* b : {Option1, oculta2, oculta, omite})
        opcoes->addWidget(b);
    if (p.oculta_avaliacao == 2)
        oculta2->setChecked(true);
    else if (p.oculta_avaliacao == 1)
        oculta->setChecked(true);
    else
        Option1->setChecked(true);
    // This must follow the choice above. The four options exclude each other, so checking "Omite"
    // clears whichever was set: with oculta_avaliacao 2 and omite_avaliacao 1, only "Omite" ends
    // up checked.
    if (p.omite_avaliacao == 1)
        omite->setChecked(true);
    layout->addWidget(avaliacao);
    grava_nota = caixa("grava_nota", QString(), 100, false);
    auto* grava = new QFormLayout;
    grava->addRow(QStringLiteral("Grava Avaliação"), grava_nota);
    layout->addLayout(grava);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    m_botoes = {ok};
    connect(ok, &QPushButton::clicked, this, [this] {
        // The pointer is put back to normal before this window is shown, not after, so the
        // hourglass set by OK is still on when mostraDefAula returns.
        forms::setMousePointer(forms::MousePointer::Hourglass);
        accept();
    });
}

// As with the project window, nothing typed here reaches the screen's data. Boxes without a field
// of their own, such as txtautor or tentativas, can be found only by their object names, so
// renaming one breaks any lookup by name.
deftela::deftela(const LTtela& t, const RotulosDefinicao& r) : JanelaPequena(QStringLiteral("Definição de Tela"))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QHBoxLayout(this);
    auto* form = new QFormLayout;
    txtcodigo = caixaCodigo(t.codigo);
    txtnome_tela = caixa("txtnome_tela", t.titulo, 50);
    txtalvo = combo(t.alvo);
    form->addRow(QStringLiteral("Código"), txtcodigo);
    form->addRow(QStringLiteral("Título da Tela"), txtnome_tela);
    form->addRow(r.professor, caixa("txtautor", t.autor, 30));
    form->addRow(QStringLiteral("Data"), caixa("txtdata", textoData(t.data), 10));
    form->addRow(r.classe, txtalvo);
    form->addRow(r.materia, caixa("txtmateria", t.materia, 20));
    form->addRow(QStringLiteral("Assunto"), caixa("txtassunto", t.assunto, 30));
    tempo_tela = caixa("tempo_tela", QString::number(t.tempo_tela), 20, false);
    form->addRow(QStringLiteral("Tempo"), tempo_tela);
    form->addRow(QStringLiteral("Tentativas"), caixa("tentativas", QString::number(t.tentativas_avancar), 20, false));
    form->addRow(QStringLiteral("% Acertos"), caixa("txtacertos", QString::number(t.porcentagem_acertos), 20, false));
    nX = caixa("nX", QString::number(t.largura), 20, false);
    nY = caixa("nY", QString::number(t.altura), 20, false);
    form->addRow(QStringLiteral("Resolução X:"), nX);
    form->addRow(QStringLiteral("Resolução Y:"), nY);
    layout->addLayout(form);

    auto* direita = new QVBoxLayout;
    menu = marca("menu", QStringLiteral("Menu Invisível"), t.menu_invisivel);
    bloqueia = marca("bloqueia", QStringLiteral("Bloqueia Recuar"), t.bloqueia_recuo);
    direita->addWidget(menu);
    direita->addWidget(bloqueia);
    direita->addWidget(marca("paletas", QStringLiteral("Altera Paletas de Cor"), t.paletas));
    direita->addWidget(marca("cortar_som", QStringLiteral("Cortar Som ao Sair"), t.cortar_som));
    direita->addWidget(marca("apagar_antes", QStringLiteral("Apagar Tela Antes"), t.apagar_antes));
    direita->addWidget(marca("avalia", QStringLiteral("Avalia Hiperlink"), t.avalia_hiperlink));
    borda_selecao = marca("borda_selecao", QStringLiteral("Borda Seleção"), t.borda_selecao);
    direita->addWidget(borda_selecao);
    auto* cores = new QFormLayout;
    cor_rotulo_hiperlink = amostraCor("cor_rotulo_hiperlink", t.cor_rotulo_hiperlink);
    cores->addRow(QStringLiteral("Cor Rótulo com Hiperlink"), cor_rotulo_hiperlink);
    cores->addRow(QStringLiteral("Cor Borda Seleção"), amostraCor("cor_borda_selecao", t.cor_borda_selecao));
    cores->addRow(QStringLiteral("Cor Letra Rótulo Móvel"), amostraCor("cor_rotulo_movel", t.cor_rotulo_movel));
    cores->addRow(QStringLiteral("Cor Fundo Rótulo Móvel"),
                  amostraCor("cor_fundo_rotulo_movel", t.cor_fundo_rotulo_movel));
    direita->addLayout(cores);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    direita->addWidget(ok, 0, Qt::AlignRight);
    layout->addLayout(direita);
    m_botoes = {ok};
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    txtcodigo->setFocus();
}

void mostraDefAula(ContextoNavegacao& c, const RotulosDefinicao& rotulos)
{
    // A project must be loaded before this is called, since the pointer is used without a test.
    // mostraDefTela, by contrast, opens nothing when there is no current screen.
    const LTprojeto& projeto = *c.modelo.objProjetoAtual;
    QString foto;
    try {
        foto = fotoProfessor(c.carga.objBdProjeto, projeto.autor);
    } catch (const std::exception&) {
        // A project database without the table professor: the placeholder photo.
    }
    // Only a real name is turned into a file of this machine. An empty one passes on as it is and
    // leads the window to its grey placeholder.
    if (!foto.isEmpty())
        foto = c.carga.mapa.mediaFile(foto);
    defaula janela(projeto, rotulos, foto);
    forms::setMousePointer(forms::MousePointer::Default);
    c.dialogs.showModal(janela);
}

void mostraDefTela(ContextoNavegacao& c, const RotulosDefinicao& rotulos)
{
    if (!c.modelo.objTelaAtual)
        return;
    deftela janela(*c.modelo.objTelaAtual, rotulos);
    c.dialogs.showModal(janela);
}

// desor ---------------------------------------------------------------------------------

desor::desor(const controle& janela, const QString& sTipoObjAtual)
    : JanelaPequena(QStringLiteral("Imagem em Tamanho Original")), m_janela(janela), m_tipo(sTipoObjAtual)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // This window has no push buttons, so "&Sair" is index 0 for the Dialogs service.
    QAction* sair = comandoMenu(layout, QStringLiteral("&Sair"));
    imagem = new QLabel;
    imagem->setObjectName(QStringLiteral("Picture"));
    // Natural size from the top left corner: a larger picture is cut at the right and
    // bottom edges, and only resizing the window by its border shows more.
    imagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without this the label would ask for the full size of its picture, and the window could not
    // be made smaller than the picture. Ignoring the size hint is what lets the edges cut it.
    imagem->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    imagem->setAutoFillBackground(true);
    imagem->setBackgroundRole(QPalette::Base);
    layout->addWidget(imagem, 1);
    // Design size 6480 by 5475 twips.
    resize(432, 365);
    connect(sair, &QAction::triggered, this, &QDialog::accept);
}

// Gives a null image when the last reading found no picture.
QImage desor::Picture() const
{
    return imagem->pixmap().toImage();
}

bool desor::event(QEvent* evento)
{
    // Opening the window can bring both events, so the picture may be read twice in a row; the
    // second reading simply replaces the first. It runs before the base class handles the event,
    // so the label is up to date by then.
    if (evento->type() == QEvent::Show || evento->type() == QEvent::WindowActivate)
        leImagem();
    return JanelaPequena::event(evento);
}

void desor::leImagem()
{
    // The element of the object's control array whose index is the Tag; the window shows
    // nothing when it is not loaded.
    const QString array = m_tipo == QStringLiteral("imagem") ? m_tipo : QStringLiteral("imagem_efeito");
    bool ok = false;
    // The Tag is text, so it is converted first: "3" selects element 3, while a Tag that is not a
    // whole number clears ok and no element is looked up.
    const int indice = forms::tag(this).toInt(&ok);
    const auto* origem = ok ? qobject_cast<const controls::FxImage*>(m_janela.controleObjeto(array, indice)) : nullptr;
    // qobject_cast gives null both for a missing element and for one that is not an FxImage. The
    // label is then emptied, so a picture from an earlier activation does not stay on view.
    imagem->setPixmap(origem ? QPixmap::fromImage(origem->naturalPicture()) : QPixmap());
}

void mostraDesor(ContextoNavegacao& c, const controle& janela, const QString& tipo, int indice)
{
    c.modelo.sTipoObjAtual = tipo;
    desor janelaImagem(janela, tipo);
    // The index must be in the Tag before showModal, because the first reading happens when the
    // window appears, not in the constructor.
    forms::setTag(&janelaImagem, QString::number(indice));
    c.dialogs.showModal(janelaImagem);
}

// Input box -----------------------------------------------------------------------------

CaixaEntrada::CaixaEntrada(const QString& prompt) : JanelaPequena(QCoreApplication::applicationName())
{
    m_texto = prompt;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(prompt));
    texto = new QLineEdit;
    layout->addWidget(texto);
    auto* botoes = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* cancela = new QPushButton(QStringLiteral("Cancelar"));
    ok->setDefault(true);
    botoes->addWidget(ok);
    botoes->addWidget(cancela);
    layout->addLayout(botoes);
    m_botoes = {ok, cancela};
    // Only this path sets confirmada, and it does so before closing. Cancelar, Escape and the
    // close box all leave it false.
    connect(ok, &QPushButton::clicked, this, [this] {
        confirmada = true;
        accept();
    });
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> InputBox(forms::Dialogs& dialogs, const QString& prompt)
{
    CaixaEntrada caixa(prompt);
    dialogs.showModal(caixa);
    // An empty answer and a cancelled one stay distinct: OK on an empty box returns an empty
    // string, while cancelling returns nullopt. Callers should test for a value before looking at
    // the text.
    if (!caixa.confirmada)
        return std::nullopt;
    return caixa.texto->text();
}
