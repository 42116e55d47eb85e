// Clicks and double clicks of the controls, from the mouse events the window system sends.
#include "support/CliqueDuplo.h"
#include "platform/controls/AnimatedGif.h"
#include "platform/controls/FxImage.h"
#include "platform/controls/FxLabel.h"
#include "platform/controls/FxVideo.h"
#include "platform/controls/MediaPlayer.h"
#include "platform/controls/Painel3D.h"

#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace controls;

namespace {

// A control and what it reports, in the order it reports it.
struct Controle {
    std::unique_ptr<QWidget> widget;
    QStringList eventos;
};

// W is named by the caller, while the signal types are deduced from the arguments. Leaving out the
// second signal makes DblClick std::nullptr_t, which marks a control that reports clicks alone.
template <typename W, typename Click, typename DblClick = std::nullptr_t>
Controle faz(Click click, DblClick dblClick = nullptr)
{
    Controle c;
    // Kept under its own type because the signals belong to W, and the QWidget pointer in Controle
    // no longer shows them.
    auto* w = new W;
    c.widget.reset(w);
    QStringList* eventos = &c.eventos;
    QObject::connect(w, click, w, [eventos] { *eventos << "Click"; });
    // Decided at compile time: with a nullptr in place of a signal, this connect would not
    // compile.
    if constexpr (!std::is_same_v<DblClick, std::nullptr_t>)
        QObject::connect(w, dblClick, w, [eventos] { *eventos << "DblClick"; });
    // The size fixes what the tests' points mean: (20, 20) falls inside the 100 by 80 control,
    // (150, 20) 50 pixels past its right edge.
    w->setGeometry(0, 0, 100, 80);
    w->show();
    return c;
}

struct Caso {
    const char* nome;
    // Builds a new control on each call, so a test starts every row with no events recorded.
    std::function<Controle()> cria;
    // Must agree with whether cria passes a second signal to faz, since the expected list is
    // chosen by it.
    bool temDblClick;
};

const Caso kCasos[] = {
    {"FX label", [] { return faz<FxLabel>(&FxLabel::clicked); }, false},
    {"FX picture", [] { return faz<FxImage>(&FxImage::clicked, &FxImage::doubleClicked); }, true},
    {"FX film", [] { return faz<FxVideo>(&FxVideo::Click, &FxVideo::DblClick); }, true},
    {"media-player box", [] { return faz<MediaPlayer>(&MediaPlayer::Click, &MediaPlayer::DblClick); }, true},
    {"3-D panel", [] { return faz<Painel3D>(&Painel3D::clicked); }, false},
    {"animated picture", [] { return faz<AnimatedGif>(&AnimatedGif::clicked); }, false},
};

} // namespace

TEST(Clique, ADoubleClickGivesOneClickThenTheDoubleClick)
{
    for (const Caso& caso : kCasos) {
        Controle c = caso.cria();
        teste::cliqueDuplo(c.widget.get(), QPoint(20, 20));
        // The whole list is compared, so a second "Click" or a reversed order fails too.
        const QStringList esperado = caso.temDblClick ? QStringList{"Click", "DblClick"} : QStringList{"Click"};
        EXPECT_EQ(c.eventos, esperado) << caso.nome << ": " << c.eventos.join(", ").toStdString();
    }
}

TEST(Clique, AClickIsTheLeftButtonPressedAndLetGoOverTheControl)
{
    for (const Caso& caso : kCasos) {
        Controle c = caso.cria();
        QWidget* w = c.widget.get();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_EQ(c.eventos, QStringList{"Click"}) << caso.nome;
        // Let go outside the control, or with another button: no click.
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(150, 20));
        QTest::mouseClick(w, Qt::RightButton, {}, QPoint(20, 20));
        // The list is never cleared: it still holds the first click alone, and one wrongly
        // reported by either gesture above would be a second entry.
        EXPECT_EQ(c.eventos, QStringList{"Click"}) << caso.nome;
        // A later click, with no double-click press between, is a click of its own.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(20, 20));
        // The extra parentheses keep the macro from taking the comma inside the braces as an
        // argument separator.
        EXPECT_EQ(c.eventos, (QStringList{"Click", "Click"})) << caso.nome;
    }
}
