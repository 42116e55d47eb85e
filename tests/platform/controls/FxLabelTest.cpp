/*
 * Checks FxLabel from the outside: what it draws, how it sizes itself, what it signals, how a
 * control array copies it and when its window is repainted. The drawing tests grab a widget into
 * an image and compare exact pixel colours, so they set the colours, sizes and borders the result
 * depends on. The copy test walks the properties Qt's meta-object system lists instead of naming
 * them, which brings a newly declared property under test by itself. The repaint test needs a
 * shown window and a settled event queue before its counts mean anything.
 */
#include "platform/controls/FxLabel.h"
#include "platform/forms/ControlArray.h"
#include "support/PinturasSobre.h"

#include <QImage>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace controls;

namespace {

// The grab also paints child widgets, so rendering a parent shows what a label on it lets through.
// RGB32 makes pixel() return opaque values that compare equal to qRgb().
QImage render(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Looks for an exact match, so blended pixels at the edges of letters do not count. Both bounds
// are inclusive because QRect's bottom() and right() name the last row and column; the area must
// lie inside the image.
bool containsColour(const QImage& img, const QRect& area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixel(x, y) == colour)
                return true;
    return false;
}

} // namespace

// With a border width of 2 the outer ring takes columns 0 and 1, the inner ring 2 and 3, and the
// background starts at 4.
TEST(FxLabel, PaintsBackgroundBorderRingsAndText)
{
    FxLabel label;
    label.resize(80, 40);
    label.setBackColor(QColor(0, 0, 200));
    label.setForeColor(QColor(255, 255, 0));
    label.setBorderWidth(2);
    label.setOuterColor(QColor(255, 255, 255));
    label.setInnerColor(QColor(128, 128, 128));
    label.setFont(QFont("DejaVu Sans", 12));
    label.setAlignment(Qt::AlignCenter);
    label.setCaption("Ok");
    const QImage img = render(label);
    EXPECT_EQ(img.pixel(0, 20), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(1, 20), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(2, 20), qRgb(128, 128, 128));
    EXPECT_EQ(img.pixel(3, 20), qRgb(128, 128, 128));
    EXPECT_EQ(img.pixel(4, 20), qRgb(0, 0, 200));
    EXPECT_EQ(img.pixel(79, 39), qRgb(255, 255, 255));
    EXPECT_TRUE(containsColour(img, QRect(25, 8, 30, 24), qRgb(255, 255, 0)));   // centred text
    // Columns 4 to 18 lie inside the rings but left of the centred text; a caption drawn from the
    // left edge would put yellow here.
    EXPECT_FALSE(containsColour(img, QRect(4, 4, 15, 32), qRgb(255, 255, 0)));
}

TEST(FxLabel, TransparentLabelShowsWhatLiesBelow)
{
    QWidget parent;
    parent.resize(60, 30);
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(0, 150, 0));
    parent.setPalette(pal);
    auto* label = new FxLabel(&parent);
    label->setGeometry(0, 0, 60, 30);
    label->setBackColor(QColor(200, 0, 0));
    label->setCaption("texto");
    // Shows first that the opaque label hides its parent, so that the green read later can only
    // come from the transparency.
    EXPECT_EQ(render(parent).pixel(50, 25), qRgb(200, 0, 0));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 90));
    label->setPicture(picture);
    label->setTransparent(true);   // neither colour nor picture is drawn
    EXPECT_EQ(render(parent).pixel(50, 25), qRgb(0, 150, 0));
}

// The 2 x 2 picture must reach the last pixel of a 40 x 20 label. A failed load returns false and
// also drops the picture held before, so the background colour comes back.
TEST(FxLabel, PictureIsStretchedOverTheBackground)
{
    QTemporaryDir dir;
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 10));
    const QString file = dir.filePath("botao.bmp");
    ASSERT_TRUE(picture.save(file));
    FxLabel label;
    label.resize(40, 20);
    label.setBackColor(QColor(200, 0, 0));
    EXPECT_TRUE(label.loadPicture(file));
    EXPECT_EQ(render(label).pixel(39, 19), qRgb(10, 200, 10));
    EXPECT_FALSE(label.loadPicture(dir.filePath("missing.bmp")));
    EXPECT_TRUE(label.picture().isNull());
    EXPECT_EQ(render(label).pixel(39, 19), qRgb(200, 0, 0));
}

TEST(FxLabel, AutoSizeFollowsTheWrappedText)
{
    FxLabel label;
    label.setFont(QFont("DejaVu Sans", 10));
    // A height of 5 is less than one line of text needs, so the check below proves that the label
    // grew.
    label.resize(300, 5);
    label.show();
    label.setCaption("uma linha");
    label.setAutoSize(true);
    const int oneLine = label.height();
    EXPECT_GT(oneLine, 5);
    label.setCaption("uma linha\nduas linhas");
    const int twoLines = label.height();
    EXPECT_GT(twoLines, oneLine);
    // Only the width changes here; the greater height shows that a resize fits the label again,
    // not just a new caption.
    label.resize(40, label.height());   // narrower: the words wrap onto more rows
    EXPECT_GT(label.height(), twoLines);
    label.setAutoSize(false);
    label.resize(300, 17);
    label.setCaption("outra\nmais\nainda");
    EXPECT_EQ(label.height(), 17);
}

// Each signal carries the position in the label's own coordinates as its first argument. The right
// button must leave the click count at 1.
TEST(FxLabel, ReportsClicksAndMovesWithThePosition)
{
    FxLabel label;
    label.resize(100, 50);
    label.show();
    QSignalSpy clicks(&label, &FxLabel::clicked);
    QSignalSpy moves(&label, &FxLabel::mouseMoved);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(30, 12));
    QTest::mouseMove(&label, QPoint(7, 9));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toPoint(), QPoint(30, 12));
    // More than one move may be delivered, so only the last one's position is checked.
    ASSERT_GE(moves.count(), 1);
    EXPECT_EQ(moves.last().at(0).toPoint(), QPoint(7, 9));
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(30, 12));
    EXPECT_EQ(clicks.count(), 1);
}

namespace {

// Values to try on a design property of this type until one differs from a new label's.
QList<QVariant> valoresDiferentes(QMetaType tipo)
{
    if (tipo == QMetaType::fromType<bool>())
        return {true, false};
    if (tipo == QMetaType::fromType<int>())
        return {1, 2, 3, 0x123456, 7, 0};
    // A single candidate is enough only while a new label's text properties hold something else.
    if (tipo == QMetaType::fromType<QString>())
        return {QStringLiteral("modelo")};
    if (tipo == QMetaType::fromType<QImage>()) {
        QImage figura(2, 2, QImage::Format_RGB32);
        figura.fill(Qt::red);
        return {figura};
    }
    // A design property of a type not listed above fails the test here until values are added for
    // it.
    ADD_FAILURE() << "no values to try for " << tipo.name();
    return {};
}

} // namespace

TEST(FxLabel, AnArraysElementTakesEveryDesignPropertyOfItsTemplateAsTheMetaObjectCopyDoes)
{
    QWidget janela;
    forms::ControlArray<FxLabel> rotulos(QStringLiteral("rotulo"), &janela);
    FxLabel& modelo = *rotulos[0];
    const FxLabel novo;
    const QMetaObject& meta = FxLabel::staticMetaObject;
    std::vector<QMetaProperty> propriedades;
    // Starting at QWidget's property count skips what QWidget and QObject declare and leaves the
    // label's own design properties.
    for (int i = QWidget::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i)
        propriedades.push_back(meta.property(i));
    ASSERT_GE(propriedades.size(), 30u);
    // The template differs from a new label in every design property, so that one left
    // out of the copy shows.
    for (const QMetaProperty& p : propriedades) {
        const QVariant inicial = p.read(&novo);
        for (const QVariant& valor : valoresDiferentes(p.metaType())) {
            p.write(&modelo, valor);
            // The value is read back because a setter may not keep what it is given. For a
            // property that starts at 1, writing 1 changes nothing, so the loop goes on to 2 and
            // stops there.
            if (p.read(&modelo) != inicial)
                break;
        }
    }
    // A separate pass, since writing one property may alter another written earlier.
    for (const QMetaProperty& p : propriedades)
        EXPECT_NE(p.read(&modelo), p.read(&novo)) << p.name();
    modelo.setGeometry(5, 6, 70, 20);
    forms::setTag(&modelo, QStringLiteral("etiqueta"));

    // Loaded only after the template has its properties, geometry and tag, as the element is
    // compared with that state.
    const FxLabel* elemento = rotulos.Load(1);
    FxLabel pelaMeta;
    forms::copyProperties(modelo, pelaMeta);
    for (const QMetaProperty& p : propriedades) {
        EXPECT_EQ(p.read(elemento), p.read(&modelo)) << p.name();
        EXPECT_EQ(p.read(elemento), p.read(&pelaMeta)) << p.name();
    }
    // The place and size as the template's, then fitted to the text as the meta-object copy fits it.
    EXPECT_EQ(elemento->pos(), modelo.pos());
    // Compared with the meta-object copy and not with the template, whose size was set by hand
    // after its properties.
    EXPECT_EQ(elemento->size(), pelaMeta.size());
    EXPECT_EQ(forms::tag(elemento), QStringLiteral("etiqueta"));
    // isHidden() tells the element's own state; isVisible() would be false anyway, as the window
    // is never shown.
    EXPECT_TRUE(elemento->isHidden());
}


// A label that covers its rectangle with an opaque colour is repainted without its window
// being painted beneath it; one that lets what lies below show, or that has run a
// transition, has the window painted beneath it first.
TEST(FxLabel, TheWindowIsPaintedBeneathALabelOnlyWhereTheLabelLetsItShow)
{
    struct Caso {
        const char* nome;
        // A plain function pointer suffices because the lambdas below capture nothing.
        void (*prepara)(FxLabel&);
        bool janelaPintadaPorBaixo;
    };
    const Caso casos[] = {
        {"opaque background", [](FxLabel& l) { l.setBackColor(QColor(0, 0, 200)); }, false},
        {"transparent", [](FxLabel& l) { l.setTransparent(true); }, true},
        {"no background colour", [](FxLabel& l) { l.setBackStyle(0); }, true},
        {"background colour with alpha", [](FxLabel& l) { l.setBackColor(QColor(0, 0, 200, 128)); }, true},
        {"has run a transition", [](FxLabel& l) { l.setNotify(true); }, true},
        {"transparent, then opaque again", [](FxLabel& l) { l.setTransparent(true); l.setTransparent(false); }, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QWidget janela;
        janela.setAutoFillBackground(true);
        janela.resize(200, 100);
        auto* rotulo = new FxLabel(&janela);
        rotulo->setGeometry(20, 20, 80, 30);
        rotulo->setCaption(QStringLiteral("rótulo"));
        caso.prepara(*rotulo);
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        PinturasSobre pinturasRotulo(*rotulo, rotulo->rect());
        // The same area for both counters, each in its widget's own coordinates: rect() for the
        // label, geometry() for the window.
        PinturasSobre pinturasJanela(janela, rotulo->geometry());
        // The first paint and a transition's frames are over before the repaint.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rotulo->animacao().feito() || !rotulo->animacao().feito()->ativo(); }, 5000));
        // Delivers paints still queued, so that the counts cleared next record only the update()
        // that follows.
        QCoreApplication::processEvents();
        pinturasRotulo.vezes = 0;
        pinturasJanela.vezes = 0;
        rotulo->update();
        // update() merely schedules a paint, so the window's count is read once the label's has
        // risen.
        ASSERT_TRUE(QTest::qWaitFor([&] { return pinturasRotulo.vezes > 0; }, 5000));
        EXPECT_EQ(pinturasJanela.vezes > 0, caso.janelaPintadaPorBaixo);
        // What shows of an opaque label is its own colour (the corner holds no text).
        if (!caso.janelaPintadaPorBaixo) {
            // The label's bottom right pixel is (99, 49) in the window, so the point read is (97,
            // 47).
            EXPECT_EQ(janela.grab().toImage().pixelColor(rotulo->geometry().bottomRight() - QPoint(2, 2)),
                      rotulo->backColor());
        }
    }
}
