/*
 * Builds the film window, opens its film while constructing and drives the video control by
 * numbered commands. A one-second timer starts the film; the control's signals then move the
 * position bar through valorBarra, while dragging the bar or pressing a toolbar button sends
 * commands the other way. Most steps run inside passo, so that an error in one does not stop those
 * after it.
 */
#include "JanelaFilme.h"

#include "platform/forms/MousePointer.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

#include <QAction>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>

namespace {

// Runs one step and passes over its failure. Whatever follows the failing statement in the same
// lambda is skipped, so actions that must not depend on each other go in separate calls.
template <class F>
void passo(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "film window");
}

// Design sizes in pixels (15 twips a pixel): the bar's width, its height and the toolbar's.
constexpr int kLarguraBarra = 3510 / 15;
// 255 / 15 gives 17 pixels; in the same way the bar is 234 wide and the toolbar 39 high.
constexpr int kAlturaBarra = 255 / 15;
constexpr int kAlturaToolbar = 585 / 15;

} // namespace

JanelaFilme::JanelaFilme(OpcoesJanelaFilme opcoes, QWidget* parent)
    : QDialog(parent), m_larguraBarra(kLarguraBarra)
{
    setWindowTitle(QStringLiteral("Filme"));
    setObjectName(QStringLiteral("JanelaFilme"));
    // No control box, no minimise button, a sizable border.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setPalette(QPalette(Qt::white));
    setAutoFillBackground(true);

    // The child widgets are made before the window gets its place, because resizeEvent lays them
    // out without testing the pointers.
    m_menus = new QMenuBar(this);
    QMenuBar* menus = m_menus;
    mnusair = menus->addAction(QStringLiteral("&Sair"));
    mnusair->setObjectName(QStringLiteral("mnusair"));
    QMenu* repete = menus->addMenu(QStringLiteral("&Repetição"));
    repete->setObjectName(QStringLiteral("mnurepete"));
    mnuloop = repete->addAction(QStringLiteral("Looping"));
    mnuloop->setObjectName(QStringLiteral("mnuloop"));
    mnuloop->setCheckable(true);
    menus->setNativeMenuBar(false);
    connect(mnusair, &QAction::triggered, this, [this] { accept(); });
    connect(mnuloop, &QAction::triggered, this, [this] { passo([&] { mnuloop_Click(); }); });

    FXVid1 = new controls::FxVideo(this);
    FXVid1->setObjectName(QStringLiteral("FXVid1"));
    // The factory goes in before the file name and the first command, so the control has it when
    // the film is opened.
    FXVid1->setFabrica(opcoes.fabrica);
    hsbPosition = new QScrollBar(Qt::Horizontal, this);
    hsbPosition->setObjectName(QStringLiteral("hsbPosition"));
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    const struct {
        const char* chave;
        QStyle::StandardPixmap figura;
    } botoes[] = {{"inicio", QStyle::SP_MediaSkipBackward}, {"fim", QStyle::SP_MediaSkipForward},
                  {"tocar", QStyle::SP_MediaPlay},          {"parar", QStyle::SP_MediaStop},
                  {"recuar", QStyle::SP_MediaSeekBackward}, {"avancar", QStyle::SP_MediaSeekForward}};
    for (const auto& b : botoes) {
        // The key serves as the button's text, its object name and the argument of
        // Toolbar1_ButtonClick, so it must match a string compared there; an unknown key does
        // nothing.
        const QString chave = QString::fromLatin1(b.chave);
        QAction* acao = Toolbar1->addAction(style()->standardIcon(b.figura), chave);
        acao->setObjectName(chave);
        connect(acao, &QAction::triggered, this, [this, chave] { Toolbar1_ButtonClick(chave); });
    }
    Timer1 = new forms::VbTimer(true, 1000, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &forms::VbTimer::tick, this, [this] { passo([&] { Timer1_Timer(); }); });
    connect(FXVid1, &controls::FxVideo::SignalEvent, this, [this] { passo([&] { FXVid1_Signal(); }); });
    // sliderMoved comes from the user's drag and not from setValue, so the bar following the film
    // does not send a position command back.
    connect(hsbPosition, &QScrollBar::sliderMoved, this, [this] { passo([&] { hsbPosition_Scroll(); }); });

    // Load: the window's place, the film, the bar, the sounds.
    setGeometry(opcoes.lugar.value_or(opcoes.lugarProjeto));
    passo([&] {
        FXVid1->VideoType = 0;
        FXVid1->DeviceType.clear();
        // The file name must be set before the command that follows it. An error in this group
        // leaves the rest of it undone, but the window is still built.
        FXVid1->setFileName(opcoes.arquivo);
        FXVid1->setCommand(3);
        FXVid1->SignalEvery = 1;
        FXVid1->setSignal(true);
    });
    hsbPosition->setMinimum(0);
    passo([&] { ajustaBarra(); });
    // The sound step is optional and runs last, after the attempt to open the film.
    if (opcoes.paraSons)
        passo([&] { opcoes.paraSons(); });
}

void JanelaFilme::ajustaBarra()
{
    // The range is touched only when the length differs from it. A length of 1240 gives a small
    // step of 12; a length of 40 would round to 0, so the step is raised to 1.
    const int32_t comprimento = FXVid1->Length();
    if (hsbPosition->maximum() != comprimento) {
        hsbPosition->setMaximum(comprimento);
        hsbPosition->setSingleStep(std::max(1, int(vb::CLng(comprimento / 100.0))));
    }
}

void JanelaFilme::valorBarra(int32_t valor)
{
    // The length becomes known once the film has been read.
    ajustaBarra();
    // setValue cuts the value to the bar's range, so without the adjustment above a frame past the
    // old maximum would stop short.
    hsbPosition->setValue(valor);
}

void JanelaFilme::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // From the top: the menus, the film, the position bar, the toolbar.
    const int alturaMenus = m_menus->sizeHint().height();
    m_menus->setGeometry(0, 0, width(), alturaMenus);
    const int h = height() - alturaMenus;
    const int w = width();
    // The film takes what the fixed strips leave, never less than 0. In a window 500 high with
    // menus of 20, the film gets 424 from y 20, the bar starts at 444 and the toolbar at 461. The
    // bar keeps its design width however wide the window is.
    FXVid1->setGeometry(0, alturaMenus, w, std::max(0, h - kAlturaBarra - kAlturaToolbar));
    hsbPosition->setGeometry(0, alturaMenus + h - kAlturaBarra - kAlturaToolbar, m_larguraBarra, kAlturaBarra);
    Toolbar1->setGeometry(0, height() - kAlturaToolbar, w, kAlturaToolbar);
}

bool JanelaFilme::event(QEvent* e)
{
    // A pointer shape set before the window opened is put back as soon as the window becomes
    // active; the event still goes on to QDialog.
    if (e->type() == QEvent::WindowActivate)
        forms::setMousePointer(forms::MousePointer::Default);
    return QDialog::event(e);
}

void JanelaFilme::Timer1_Timer()
{
    // The same two commands, in the same order, as the "tocar" button.
    FXVid1->setCommand(11);
    FXVid1->setCommand(7);
    // Makes the start happen once. A command that throws skips this line, and the timer stays
    // enabled.
    Timer1->setEnabled(false);
}

void JanelaFilme::Toolbar1_ButtonClick(const QString& chave)
{
    controls::FxVideo& v = *FXVid1;
    if (chave == QLatin1String("inicio")) {
        passo([&] { v.setCommand(13); });
        passo([&] { valorBarra(0); });
    } else if (chave == QLatin1String("fim")) {
        passo([&] {
            // Frames count from 0: with a length of 100 the target is 99, while the bar goes to
            // its maximum, 100. TargetFrame has to be set before command 14.
            v.TargetFrame = v.Length() - 1;
            v.setCommand(14);
        });
        passo([&] { valorBarra(v.Length()); });
    } else if (chave == QLatin1String("tocar")) {
        passo([&] { v.setCommand(11); });
        passo([&] { v.setCommand(7); });
    } else if (chave == QLatin1String("parar")) {
        passo([&] { v.setCommand(6); });
    } else if (chave == QLatin1String("recuar")) {
        // Stops at the first frame, so the target below cannot become negative: from frame 1 it is
        // 0.
        if (v.CurrentFrame() <= 0)
            return;
        passo([&] {
            v.TargetFrame = v.CurrentFrame() - 1;
            v.setCommand(14);
        });
        // The bar takes the frame the control reports, not the one asked for, so it stays right if
        // the move failed.
        passo([&] { valorBarra(v.CurrentFrame()); });
    } else if (chave == QLatin1String("avancar")) {
        if (v.CurrentFrame() >= v.Length())
            return;
        passo([&] {
            v.TargetFrame = v.CurrentFrame() + 1;
            v.setCommand(14);
        });
        passo([&] { valorBarra(v.CurrentFrame()); });
    }
}

void JanelaFilme::hsbPosition_Scroll()
{
    FXVid1->TargetFrame = hsbPosition->value();
    FXVid1->setCommand(14);
}

void JanelaFilme::FXVid1_Signal()
{
    // Going through valorBarra also gives the bar its range once the film's length is known.
    valorBarra(FXVid1->CurrentFrame());
}

// Qt changes a checkable action's state before it emits triggered, so isChecked already gives the
// new choice.
void JanelaFilme::mnuloop_Click()
{
    // The check mark flips; the film repeats while it is shown.
    FXVid1->Repeat = mnuloop->isChecked();
}
